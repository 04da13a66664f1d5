/*
 * Runs the in-place text entry and the arrow-key steps for controls that add their own drawing and
 * mouse handling. While editing_ is set, keys, characters and idle ticks go to the engine, which
 * calls back here to commit, cancel or redraw; otherwise an arrow proposes a value through
 * OnValueChanged. Commit and cancel both finish in EndEditing, whereas a lost key focus clears
 * editing_ directly.
 */
#include "editor/kit/QRVEntryControl.h"

#include <algorithm>

#include "framework/ControlHelpers.h"

CQRVEntryControl::CQRVEntryControl() : engine_(std::make_unique<CJelEditTextEngine>(this)) {}

CQRVEntryControl::~CQRVEntryControl() = default;

void CQRVEntryControl::SetValue(int value, bool redraw) {
    y5::StoreClamped(*this, value, GetMin(), GetMax(), redraw);
}

void CQRVEntryControl::TakeCapture(CJelMouse* mouse) {
    // Taking the capture again would first report it lost to this control.
    if (mouse && !y5::HoldsCapture(mouse, this))
        mouse->SetCapture(this);
    ApplyCursor();
}

void CQRVEntryControl::EndEditing() {
    // Cleared before the focus changes, so that a DoKillKeyFocus arising from that finds nothing
    // left to end.
    editing_ = false;
    SetKeyFocus(-1);
    SetDirty(true);
}

void CQRVEntryControl::OnTextEngineCommit(CJelEditTextEngine*) {
    // A copy: the listener's answer may replace the engine's text.
    std::string text = engine_->GetText();
    AdjustCommittedText(text);
    if (CJelControlListener* listener = GetListener())
        listener->OnDataChanged(this, text.c_str());
    // Asked again because the listener may have ended the entry in its answer.
    if (editing_)
        EndEditing();
}

void CQRVEntryControl::OnTextEngineCancel(CJelEditTextEngine*) {
    if (editing_)
        EndEditing();
}

void CQRVEntryControl::OnTextEngineRedraw(CJelEditTextEngine*) {
    SetDirty(true);
}

void CQRVEntryControl::DoKillKeyFocus() {
    if (!editing_)
        return;
    editing_ = false; // the typed text is dropped without a report
    SetDirty(true);
}

bool CQRVEntryControl::DoKeyDown(int character, int, int modifiers) {
    if (y5::HoldsCapture(CJelMouse::Get(), this))
        return false;
    if (editing_) {
        if (character < 32 || character == 127) {
            engine_->OnKeyDown(character, modifiers);
            return true;
        }
        return false;
    }
    int step = 0;
    if (character == kJelCharRight || character == kJelCharUp)
        step = KeyStep();
    else if (character == kJelCharLeft || character == kJelCharDown)
        step = -KeyStep();
    else
        return false;
    // At the end of the range the clamped step equals the current value: nothing is proposed, yet
    // the key still counts as handled.
    const int value = std::clamp(GetValue() + step, GetMin(), std::max(GetMin(), GetMax()));
    if (value != GetValue())
        if (CJelControlListener* listener = GetListener())
            listener->OnValueChanged(this, value);
    return true;
}

bool CQRVEntryControl::DoSecondaryKeyDown(int character, int virtualKey, int modifiers) {
    return DoKeyDown(character, virtualKey, modifiers);
}

bool CQRVEntryControl::DoChar(int character) {
    if (!editing_)
        return false;
    engine_->InputChar(character);
    return true;
}

void CQRVEntryControl::OnIdle(uint32_t tick) {
    if (editing_)
        engine_->OnIdle(tick);
    CJelControl::OnIdle(tick);
}

void CQRVEntryControl::FillRect(CJelDrawContext* context, JelColor color, int x, int y, int w, int h) {
    context->SetFillColor(color);
    context->FillRoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                           0.0f);
}

void CQRVEntryControl::DrawCornerMarks(CJelDrawContext* context, int fl, int ft, int fr, int fb, int length) {
    const int m = length;
    // The bars are 4 thick and the upright ones add 8 to that, which matches a length of 12. The
    // right-hand bars end at fr, but the bottom ones start at fb and reach 4 pixels below it.
    const JelRect marks[8] = {{fl, ft, m, 4}, {fl, ft + 4, 4, 8}, {fr - m, ft, m, 4}, {fr - 4, ft + 4, 4, 8},
                              {fl, fb, m, 4}, {fl, fb - 8, 4, 8}, {fr - m, fb, m, 4}, {fr - 4, fb - 8, 4, 8}};
    for (const JelRect& mark : marks) // (x, y, width, height)
        FillRect(context, GetFocusColor(), mark.left, mark.top, mark.right, mark.bottom);
}
