// What the knob and the value bar share: a value clamped to the control's range, the arrow keys
// that propose a step up or down, an in-place text entry held in an owned text engine (Return
// reports the text, Escape and the loss of the key focus drop it), the veil over a disabled
// control and the corner marks of the focus frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Control.h"
#include "framework/EditTextEngine.h"

class CQRVEntryControl : public CJelControl, public CJelEditTextEngineListener {
public:
    static constexpr JelColor kDefaultVeil = 0x7F000000;

    CQRVEntryControl();
    ~CQRVEntryControl() override;

    void SetValue(int value, bool redraw) override;
    void DoKillKeyFocus() override;
    // Ignored while the control holds the mouse; while editing, control characters go to the
    // engine and printable ones follow through DoChar; otherwise the arrows step the value.
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoSecondaryKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoChar(int character) override;
    void OnIdle(uint32_t tick) override;

    void OnTextEngineRedraw(CJelEditTextEngine* engine) override;
    void OnTextEngineCommit(CJelEditTextEngine* engine) override;
    void OnTextEngineCancel(CJelEditTextEngine* engine) override;

    // The veil over the disabled control (0 none) and the characters text entry accepts.
    void SetVeilColor(JelColor color) { veil_ = color; }
    JelColor GetVeilColor() const { return veil_; }
    void SetValidChars(const char* characters) { engine_->SetValidChars(characters); }
    bool IsEditing() const { return editing_; }
    CJelEditTextEngine* GetEngine() const { return engine_.get(); }

protected:
    // The look of the value text and of its entry.
    static constexpr JelColor kSelectionColor = 0x7F7F7FFF;
    static constexpr JelColor kCaretColor = 0xFFFFFFFF;
    static constexpr JelColor kTextColor = 0xFFFFFFFF;
    static constexpr const char* kFont = "Menlo";

    // The amount one arrow key proposes.
    virtual int KeyStep() const { return 1; }
    // The committed text as the listener gets it.
    virtual void AdjustCommittedText(std::string& /*text*/) {}
    void EndEditing();
    void TakeCapture(CJelMouse* mouse);
    static void FillRect(CJelDrawContext* context, JelColor color, int x, int y, int w, int h);
    // The eight corner marks of a focus frame around (fl, ft) .. (fr, fb), each arm `length` long.
    void DrawCornerMarks(CJelDrawContext* context, int fl, int ft, int fr, int fb, int length);

    bool editing_ = false;
    std::unique_ptr<CJelEditTextEngine> engine_;
    JelColor veil_ = kDefaultVeil;
};
