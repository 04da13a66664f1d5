// The editor's text field: names, the panels' numeric value boxes, the browser's name and search
// fields. Outside an edit it shows a display text set by its owner; during an in-place edit an
// owned text engine holds and draws the text. Return reports the edited text, Escape or the loss
// of the key focus drops it. In drag-value mode a vertical drag or the arrow keys propose integer
// values. The field never changes its own value or display text in answer to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Control.h"
#include "framework/EditTextEngine.h"

class CJelBmp;
class CJelOffscreenContext;

// What Create and CreateValueEdit read. Create reads up to fillColor (and the integer step);
// CreateValueEdit reads everything but the integer step.
struct EditTextDescriptor {
    int32_t x, y;
    int32_t w, h;        // 0: m_iColumns x cell width (value form: plus 1), m_iLines x cell height
    CJelBmp* m_pBmpChar; // required; supplies the default cell size
    CJelBmp* background; // or null
    int32_t backgroundX, backgroundY;
    int32_t cellWidth;  // 0: the character bitmap's width
    int32_t cellHeight; // 0: the character bitmap's height / 128; also the font size in points
    int32_t m_iLines;   // at least 1
    int32_t m_iColumns; // at least 1
    int32_t min, max;
    int32_t step; // integer step of the arrow keys and plain drags
    JelColor selectionColor;
    JelColor fillColor; // 0: no fill
    JelColor caretColor;
    float coarseStep, fineStep; // value change per pixel of a value drag, without and with Shift
};

class CJelCtrlCharEditText : public CJelControl, public CJelEditTextEngineListener {
public:
    CJelCtrlCharEditText();
    ~CJelCtrlCharEditText() override;

    using CJelControl::Create;
    // Plain mode; false, with the field not created, for a bad descriptor.
    bool Create(const EditTextDescriptor* descriptor, ControlKind kind, int index);
    // Drag-value mode, with a frame margin of 3 and the key focus taken on a press.
    bool CreateValueEdit(const EditTextDescriptor* descriptor, ControlKind kind, int index);

    void OnTextEngineRedraw(CJelEditTextEngine* engine) override;
    void OnTextEngineCommit(CJelEditTextEngine* engine) override;
    void OnTextEngineCancel(CJelEditTextEngine* engine) override;
    void OnTextEngineCut(CJelEditTextEngine* engine, const char* text) override;
    void OnTextEngineCopy(CJelEditTextEngine* engine, const char* text) override;
    void OnTextEnginePaste(CJelEditTextEngine* engine) override;

    virtual bool EditLButtonDown(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool EditLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool EditLButtonUp(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool EditMouseMove(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool DragValueLButtonDown(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool DragValueLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool DragValueLButtonUp(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool DragValueMouseMove(CJelMouse* mouse, int x, int y, int modifiers);
    virtual bool DragValueCaptureLost(CJelMouse* mouse);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void Erase(CJelDrawContext* context, bool now) override;
    void OnIdle(uint32_t tick) override;
    const char* GetText() const override;
    void SetText(const char* text, bool redraw) override;
    void DoKillKeyFocus() override;
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoSecondaryKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoChar(int character) override;

    // Takes the key focus and starts an edit of the text (null: the display text) with the caret
    // at its end; false when an edit was already running.
    bool BeginEdit(const char* text);
    void SelectAll();

    bool IsEditing() const { return editing_; }
    bool IsDragValueMode() const { return dragValueMode_; }
    bool GetDoubleClickEdits() const { return doubleClickEdits_; }
    void SetDoubleClickEdits(bool edits) { doubleClickEdits_ = edits; }
    // The picture under the field, cut at (x, y) (null: none); drawn at the next draw.
    void SetBackground(CJelBmp* bitmap, int32_t x, int32_t y) {
        background_ = bitmap;
        backgroundX_ = x;
        backgroundY_ = y;
        SetDirty(true);
    }
    JelColor GetTextColor() const { return textColor_; }
    void SetTextColor(JelColor color) { textColor_ = color; }
    const std::string& GetFontName() const { return fontName_; }
    void SetFontName(const char* name) { fontName_ = name ? name : ""; }
    int GetCellWidth() const { return cellWidth_; }
    int GetCellHeight() const { return cellHeight_; }
    int GetStep() const { return step_; }
    CJelEditTextEngine* GetEngine() const { return engine_.get(); }

private:
    static constexpr int kValueFrameMargin = 3;

    // Checks the descriptor and takes the fields both forms share; false leaves the field untouched.
    bool Setup(const EditTextDescriptor* descriptor, ControlKind kind, int index, bool valueForm);
    bool HoldsCapture() const;
    void Capture();
    void ReleaseCaptureIfHeld();
    void TakeOrDropFocusOnPress();
    void EndEdit();
    void PaintBackground(CJelDrawContext* context);

    CJelBmp* charBitmap_ = nullptr;
    CJelBmp* background_ = nullptr;
    int32_t backgroundX_ = 0;
    int32_t backgroundY_ = 0;
    int32_t cellWidth_ = 0;
    int32_t cellHeight_ = 0;
    int32_t lines_ = 1;
    int32_t columns_ = 1;
    int32_t step_ = 1;
    JelColor fillColor_ = 0;
    float coarseStep_ = 1.0f;
    float fineStep_ = 0.1f;
    JelColor textColor_ = 0xFF000000;
    std::string fontName_ = "Menlo";
    std::string displayText_;
    bool dragValueMode_ = false;
    bool editing_ = false;
    bool doubleClickEdits_ = true;
    JelPoint lastPoint_{0, 0};
    int32_t dragValue_ = 0;
    int32_t lastReportedValue_ = 0;
    float floatDragValue_ = 0.0f;
    std::unique_ptr<CJelOffscreenContext> displayOffscreen_;
    std::unique_ptr<CJelEditTextEngine> engine_;
};
