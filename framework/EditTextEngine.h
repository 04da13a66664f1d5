// The single-line text editor behind every in-place text entry: it keeps the text, the caret and
// the selection, filters typed characters, blinks the caret, hit-tests clicks against a monospaced
// cell grid and draws itself. It is not a control: its owner (a control) feeds it input and
// receives its reports. Clipboard work is handed to the owner. Positions, lengths and cells count
// bytes, one byte per character.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/DrawContext.h"

class CJelEditTextEngine;
class CJelMouse;
class CJelOffscreenContext;

namespace y5 {

// A transparent offscreen of exactly width x height: the kept one cleared, or a new one when the
// size changed. False (and no offscreen) when it cannot be made.
bool PrepareOffscreen(std::unique_ptr<CJelOffscreenContext>& offscreen, int width, int height);

} // namespace y5

class CJelEditTextEngineListener {
public:
    virtual ~CJelEditTextEngineListener() = default;
    virtual void OnTextEngineTextChanged(CJelEditTextEngine*) {}
    virtual void OnTextEngineCaretMoved(CJelEditTextEngine*, int /*caret*/) {}
    virtual void OnTextEngineSelectionChanged(CJelEditTextEngine*, int /*start*/, int /*end*/) {}
    // The drawn state changed: the owner marks itself dirty.
    virtual void OnTextEngineRedraw(CJelEditTextEngine*) = 0;
    virtual void OnTextEngineCommit(CJelEditTextEngine*) = 0; // Return
    virtual void OnTextEngineCancel(CJelEditTextEngine*) = 0; // Escape
    // Command+X and Command+C hand over the selected characters; the engine's text is unchanged.
    virtual void OnTextEngineCut(CJelEditTextEngine*, const char* /*text*/) {}
    virtual void OnTextEngineCopy(CJelEditTextEngine*, const char* /*text*/) {}
    virtual void OnTextEnginePaste(CJelEditTextEngine*) {}
};

class CJelEditTextEngine {
public:
    static constexpr JelColor kDefaultSelectionColor = 0xFF3F3F7F;
    static constexpr JelColor kDefaultCaretColor = 0xFFFFFFFF;
    static constexpr JelColor kDefaultTextColor = 0xFFFFFFFF;

    // Reports go to the listener (not owned); a null listener silences them.
    explicit CJelEditTextEngine(CJelEditTextEngineListener* listener);
    virtual ~CJelEditTextEngine();

    CJelEditTextEngine(const CJelEditTextEngine&) = delete;
    CJelEditTextEngine& operator=(const CJelEditTextEngine&) = delete;

    // Font size in points. The cell metrics are not measured again.
    void SetStyle(int boxWidth, int boxHeight, JelColor selectionColor, JelColor caretColor, const char* fontName,
                  int fontSize);
    // Null or empty accepts every character of code 32 or more again.
    void SetValidChars(const char* characters);
    // Caret and an empty selection at the end of the new text.
    void SetText(const char* text);
    // Ignored outside 0..length; the selection is kept.
    void SetCaret(int position);
    // Accepted for 0 <= start < length and start < end <= length; the caret is kept.
    void SetSelection(int start, int end);

    virtual void InputChar(int character);
    // key: the character of the key event (8 Backspace, 13 Return, 27 Escape, 28..31 arrows left,
    // right, up, down, letters); modifiers: JelModifierFlags. The letter commands need Command alone.
    void OnKeyDown(int key, int modifiers);
    // Owner-local coordinates; each returns true.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers);
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers);
    bool EndDrag();
    // One caret-blink step per call, whatever the elapsed milliseconds.
    void OnIdle(uint32_t elapsed);
    // Draws text, selection and caret left-aligned into the target at (x, y).
    void Draw(CJelDrawContext* context, int x, int y, int width, int height);

    const char* GetText() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    int GetCaret() const { return caret_; }
    int GetSelectionStart() const { return selStart_; }
    int GetSelectionEnd() const { return selEnd_; }
    bool HasSelection() const { return selEnd_ > selStart_; }
    bool IsCaretVisible() const { return blink_ >= kBlinkVisibleFrom; }

    // Written directly by owners.
    void SetTextColor(JelColor color) { textColor_ = color; }
    JelColor GetTextColor() const { return textColor_; }
    // 0 left, 1 centre, 2 right: used by owners for their own display; the engine draws left-aligned.
    void SetAlignment(int alignment) { alignment_ = alignment; }
    int GetAlignment() const { return alignment_; }
    void SetFontSize(int points) { fontSize_ = points; }
    int GetFontSize() const { return fontSize_; }
    const std::string& GetFontName() const { return fontName_; }
    // The cell grid in pixels, valid once measured by Draw.
    bool AreMetricsValid() const { return metricsValid_; }
    int GetTextXOffset() const { return textXOffset_; }
    int GetCellWidth() const { return cellWidth_; }

private:
    static constexpr int kBlinkPeriod = 1000;
    static constexpr int kBlinkStep = 20;
    static constexpr int kBlinkVisibleFrom = 500;

    void Redraw();
    void TextChanged();
    void CaretMoved();
    void SelectionChanged();
    void DeleteSelection();
    void ShiftLeft();
    void ShiftRight();
    void MoveLeft();
    void MoveRight();
    void SelectAll();
    // The selected characters, empty without a selection.
    std::string SelectedText() const;
    int HitPosition(int x) const;
    void MeasureCells();

    CJelEditTextEngineListener* listener_;
    std::string text_;
    std::optional<std::string> validChars_;
    int32_t caret_ = 0;
    int32_t selStart_ = 0;
    int32_t selEnd_ = 0;
    int32_t blink_ = 0; // 0..999
    JelColor selectionColor_ = kDefaultSelectionColor;
    JelColor caretColor_ = kDefaultCaretColor;
    JelColor textColor_ = kDefaultTextColor;
    int32_t dragAnchor_ = -1;
    int32_t alignment_ = 0;
    std::unique_ptr<CJelOffscreenContext> offscreen_;
    int32_t boxWidth_ = 0;
    int32_t boxHeight_ = 0;
    std::string fontName_;
    int32_t fontSize_ = 8;
    bool metricsValid_ = false;
    int32_t textXOffset_ = 0;
    int32_t cellWidth_ = 0;
};
