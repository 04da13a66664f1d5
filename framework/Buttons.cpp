/*
 * Mouse, drawing and value logic for controls whose value is changed by the owner, not by the
 * click. A press goes first to the listener, which may consume it; otherwise the control takes the
 * mouse capture, and later moves and releases count only while it still holds that capture. The
 * two push buttons share their press logic through free functions that work on a reference to the
 * button's own pressed mark. Drawing picks a strip frame or colours from the current state, so a
 * reported value shows only once the owner answers with SetValue. Create must succeed before use
 * and leaves the control disabled.
 */
#include "framework/Buttons.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

using y5::ControlHeight;
using y5::ControlWidth;
using y5::StoreClamped;
constexpr auto Holds = y5::HoldsCapture;

void ClearRect(CJelDrawContext* context, const JelRect& r) {
    context->ClearRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// One frame of a vertical strip at the control's rectangle; a frame is one control height tall.
void DrawFrame(CJelDrawContext* context, const CJelControl& control, CJelBmp* strip, int frame, float opacity) {
    if (!strip)
        return;
    const JelRect& r = control.GetRect();
    // The step down the strip is the control's own height: frame 3 of a control 20 high starts at
    // row 60. A height given in a descriptor must therefore match one frame of the strip, or parts
    // of neighbouring frames show.
    const int srcY = frame * ControlHeight(control);
    if (opacity >= 1.0f)
        context->DrawBitmap(r, strip, 0, srcY);
    else
        context->DrawBitmapAlpha(r, strip, 0, srcY, opacity);
}

JelColor ScaleAlpha(JelColor color, float opacity) {
    const auto alpha = static_cast<uint32_t>(static_cast<float>(color >> 24) * opacity);
    return (color & 0x00FFFFFFu) | (std::min<uint32_t>(alpha, 255) << 24);
}

// The push logic shared by the bitmap and the text button: the pressed mark follows the pointer
// while the button holds the capture, and a release over the button reports its value.
bool PushDown(CJelControl& control, uint32_t& pressed, CJelMouse* mouse, int x, int y, int modifiers) {
    // The listener is asked before any state changes, so a press it consumes leaves the capture
    // and the mark as they were.
    CJelControlListener* listener = control.GetListener();
    if (listener && listener->OnLButtonDown(&control, x, y, modifiers))
        return true;
    // Capture first: taking it again from ourselves ends the previous press before this one starts.
    y5::TakeMouse(control, mouse);
    pressed = kJelPressFlag;
    control.SetDirty(true);
    return true;
}

bool PushMove(CJelControl& control, uint32_t& pressed, CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = control.GetListener();
    if (listener && listener->OnMouseMove(&control, x, y, modifiers))
        return true;
    if (!Holds(mouse, &control))
        return false;
    // The pointer position is relative to the control, and the far edges lie outside: with a width
    // of 40, x = 39 is inside and x = 40 is not.
    const bool inside = x >= 0 && x < ControlWidth(control) && y >= 0 && y < ControlHeight(control);
    const uint32_t mark = inside ? kJelPressFlag : 0;
    // Only crossing the edge redraws. The capture is kept outside, so coming back before the
    // release arms the button again.
    if (mark != pressed) {
        pressed = mark;
        control.SetDirty(true);
    }
    return true;
}

bool PushUp(CJelControl& control, uint32_t& pressed, CJelMouse* mouse) {
    if (!Holds(mouse, &control))
        return false;
    if (pressed) {
        // Cleared before the report, so a listener that asks IsPressed() or draws the button finds
        // it up.
        pressed = 0;
        if (CJelControlListener* listener = control.GetListener())
            listener->OnValueChanged(&control, control.GetValue());
        control.SetDirty(true);
    }
    // Released last, so the listener hears the value while the button still has the capture. The
    // mark is already 0 by then, and the capture loss has nothing left to cancel.
    mouse->ReleaseCapture();
    return true;
}

// Losing the capture cancels the press silently; a push button's value is reported from PushUp
// alone.
bool PushLost(CJelControl& control, uint32_t& pressed) {
    pressed = 0;
    control.SetDirty(true);
    return true;
}

} // namespace

// --- CJelCtrlButton ---

bool CJelCtrlButton::Create(const ButtonDescriptor* descriptor, ControlKind kind, int index) {
    if (!descriptor)
        return false;
    descriptor_ = *descriptor;
    // At least one state, so the height division below never divides by 0.
    const int states = std::max(descriptor_.stateCount, 1);
    CJelBmp* strip = descriptor_.frameBitmap;
    // Sizes left at 0 come from the strip, and the stored copy receives the result, so
    // GetDescriptor() returns the real size. A strip 240 high with 3 states gives 240 / (2 * 3) =
    // 40; without a strip the size stays 0.
    if (descriptor_.w == 0)
        descriptor_.w = strip ? strip->GetWidth() : 0;
    if (descriptor_.h == 0)
        descriptor_.h = strip ? strip->GetHeight() / (2 * states) : 0;
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    pressed_ = 0;
    Enable(false);
    return true;
}

// Colour 0 means no fill at all: Draw then leaves the cleared rectangle as it is.
void CJelCtrlButton::SetBackgroundColor(JelColor color) {
    if (color == backgroundColor_)
        return;
    backgroundColor_ = color;
    SetDirty(true);
}

bool CJelCtrlButton::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    return PushDown(*this, pressed_, mouse, x, y, modifiers);
}

// The second click of a quick pair counts as a full press, so two fast clicks can give two
// reports.
bool CJelCtrlButton::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlButton::OnLButtonUp(CJelMouse* mouse, int, int, int) { return PushUp(*this, pressed_, mouse); }

bool CJelCtrlButton::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    return PushMove(*this, pressed_, mouse, x, y, modifiers);
}

bool CJelCtrlButton::OnCaptureLost(CJelMouse*) { return PushLost(*this, pressed_); }

void CJelCtrlButton::Destroy() {
    descriptor_ = ButtonDescriptor{};
    pressed_ = 0;
    CJelControl::Destroy();
}

void CJelCtrlButton::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    // Clearing comes first because the layers above may be translucent and would otherwise blend
    // with the previous picture. Fill, background bitmap and frame then go on in that order, each
    // able to cover the one before.
    ClearRect(context, r);
    if (backgroundColor_ != 0) {
        context->SetFillColor(backgroundColor_);
        context->FillRoundRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (descriptor_.backgroundBitmap)
        context->DrawBitmap(r, descriptor_.backgroundBitmap, descriptor_.backgroundSourceX,
                            descriptor_.backgroundSourceY);
    // Each state owns two neighbouring frames, normal then pressed: value 2 is frame 4, and frame
    // 5 while pressed.
    DrawFrame(context, *this, descriptor_.frameBitmap, GetValue() * 2 + (pressed_ ? 1 : 0), GetDrawOpacity());
    if (IsEnabled() && HasKeyFocus())
        DrawFocusFrame(context);
}

void CJelCtrlButton::SetValue(int value, bool redraw) {
    // The highest value is the last state, so 3 states allow 0 to 2.
    StoreClamped(*this, value, 0, descriptor_.stateCount - 1, redraw);
}

// --- CJelCtrlTextButton ---

bool CJelCtrlTextButton::Create(const TextButtonDescriptor* descriptor, ControlKind kind, int index) {
    if (!descriptor)
        return false;
    descriptor_ = *descriptor;
    // Null strings are replaced here, so Draw can use both names without testing them.
    fontName_ = descriptor->fontName ? descriptor->fontName : "Arial";
    label_ = descriptor->label ? descriptor->label : "";
    // The copy points at our own strings, which outlive the caller's.
    descriptor_.fontName = fontName_.c_str();
    descriptor_.label = label_.c_str();
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    pressed_ = 0;
    Enable(false);
    return true;
}

bool CJelCtrlTextButton::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    return PushDown(*this, pressed_, mouse, x, y, modifiers);
}

bool CJelCtrlTextButton::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlTextButton::OnLButtonUp(CJelMouse* mouse, int, int, int) { return PushUp(*this, pressed_, mouse); }

bool CJelCtrlTextButton::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    return PushMove(*this, pressed_, mouse, x, y, modifiers);
}

bool CJelCtrlTextButton::OnCaptureLost(CJelMouse*) { return PushLost(*this, pressed_); }

void CJelCtrlTextButton::Destroy() {
    // The descriptor goes first: its pointers refer to the two strings changed below and must not
    // outlast their contents.
    descriptor_ = TextButtonDescriptor{};
    fontName_ = "Arial";
    label_.clear();
    pressed_ = 0;
    CJelControl::Destroy();
}

void CJelCtrlTextButton::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    ClearRect(context, r);
    // The background keeps full opacity; only the fill and the label fade with the control.
    if (descriptor_.backgroundBitmap)
        context->DrawBitmap(r, descriptor_.backgroundBitmap, descriptor_.backgroundSourceX,
                            descriptor_.backgroundSourceY);
    const float opacity = GetDrawOpacity();
    // With no strip to choose from, the pressed mark swaps the colours, and the opacity is worked
    // into their alpha.
    context->SetFillColor(ScaleAlpha(pressed_ ? descriptor_.pressedFillColor : descriptor_.fillColor, opacity));
    context->FillRoundRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(w),
                           static_cast<float>(h), static_cast<float>(descriptor_.cornerRadius));
    const JelColor text = ScaleAlpha(pressed_ ? descriptor_.pressedTextColor : descriptor_.textColor, opacity);
    context->DrawTextBox(r.left, r.top, w, h, label_.c_str(), fontName_.c_str(), text, 0, false,
                         static_cast<float>(descriptor_.fontSize));
    if (IsEnabled() && HasKeyFocus())
        DrawFocusFrame(context);
}

// The value is stored for the owner and for the report on release; Draw does not read it.
void CJelCtrlTextButton::SetValue(int value, bool redraw) { StoreClamped(*this, value, 0, 1, redraw); }

// --- CJelCtrlSwitch ---

bool CJelCtrlSwitch::Create(const SwitchDescriptor* descriptor, ControlKind kind, int index) {
    // A strip and at least one state are required, which also keeps frameCount_ above 0 for the
    // height division below.
    if (!descriptor || !descriptor->frameBitmap || descriptor->stateCount < 1)
        return false;
    frameBitmap_ = descriptor->frameBitmap;
    backgroundBitmap_ = descriptor->backgroundBitmap;
    backgroundSourceX_ = descriptor->backgroundSourceX;
    backgroundSourceY_ = descriptor->backgroundSourceY;
    stateCount_ = descriptor->stateCount;
    oneFramePerState_ = descriptor->oneFramePerState;
    disabledFrame_ = descriptor->disabledFrame;
    // Every Create turns the space toggle on, so SetSpaceToggle(false) has to come after it.
    spaceToggle_ = 1;
    // The disabled look takes up a whole state's worth of frames. With 3 states and a disabled
    // look, paired frames make (3 + 1) * 2 = 8, so a strip 320 high gives a control 40 high; with
    // one frame per state there are 4 frames and the height is 80.
    frameCount_ = (stateCount_ + (disabledFrame_ ? 1 : 0)) * (oneFramePerState_ ? 1 : 2);
    const int w = descriptor->w != 0 ? descriptor->w : frameBitmap_->GetWidth();
    const int h = descriptor->h != 0 ? descriptor->h : frameBitmap_->GetHeight() / frameCount_;
    CJelControl::Create(descriptor->x, descriptor->y, w, h, ControlTag{kind, index});
    pressed_ = 0;
    SetMin(0);
    SetMax(stateCount_ - 1);
    SetDirty(true);
    Enable(false);
    return true;
}

// For callers such as DoChar that are not handed the mouse object.
bool CJelCtrlSwitch::HoldsCapture() const { return Holds(CJelMouse::Get(), this); }

bool CJelCtrlSwitch::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    // Tested before the listener is asked, so a disabled switch reports no left press.
    if (!IsEnabled())
        return false;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    if (TakesFocusOnClick())
        SetKeyFocus(0);
    else
        KillKeyFocus(nullptr);
    // Must precede the mark: if this switch already held the capture, the loss runs OnCaptureLost,
    // which clears pressed_ and closes the earlier edit before the new one opens.
    y5::TakeMouse(*this, mouse);
    pressed_ = kJelPressFlag;
    SetDirty(true);
    if (listener) {
        listener->OnBeginEdit(this);
        // The stored value is unchanged; the flag only tells the owner that a press has started on
        // it.
        listener->OnValueChanged(this, static_cast<int>(static_cast<uint32_t>(GetValue()) | kJelPressFlag));
    }
    return true;
}

bool CJelCtrlSwitch::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlSwitch::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    if (!Holds(mouse, this))
        return false;
    mouse->ReleaseCapture(); // the capture loss ends the press
    return true;
}

bool CJelCtrlSwitch::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    return listener && listener->OnRButtonDown(this, x, y, modifiers);
}

bool CJelCtrlSwitch::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    // The pressed mark is not tied to the pointer position here: leaving the switch does not
    // cancel the press, unlike on the push buttons.
    return Holds(mouse, this);
}

// The single end of every press, whether by release or because the capture went elsewhere. The
// mark is cleared first, then the plain value and OnEndEdit close what OnLButtonDown opened.
bool CJelCtrlSwitch::OnCaptureLost(CJelMouse*) {
    pressed_ = 0;
    SetDirty(true);
    if (CJelControlListener* listener = GetListener()) {
        listener->OnValueChanged(this, GetValue());
        listener->OnEndEdit(this);
    }
    return true;
}

// The bitmaps are only forgotten, not deleted; this class does not own them.
void CJelCtrlSwitch::ResetParam() {
    frameBitmap_ = nullptr;
    backgroundBitmap_ = nullptr;
    backgroundSourceX_ = backgroundSourceY_ = 0;
    stateCount_ = 0;
    oneFramePerState_ = disabledFrame_ = spaceToggle_ = 0;
    frameCount_ = 0;
    pressed_ = 0;
}

void CJelCtrlSwitch::Destroy() {
    CJelControl::Destroy();
    ResetParam();
}

void CJelCtrlSwitch::SetBitmap(CJelBmp* bitmap, bool redraw) {
    if (!bitmap || bitmap == frameBitmap_)
        return;
    // Size and frameCount_ are not worked out again, which is why the new strip must have the old
    // layout.
    frameBitmap_ = bitmap;
    if (redraw)
        SetDirty(true);
}

// The disabled look sits behind all the states: with 3 states it is frame 3, or frame 6 when
// frames are paired. Otherwise value 1 gives frame 1 for single frames, and 2 or, while pressed, 3
// for pairs.
int CJelCtrlSwitch::GetFrameIndex() const {
    if (!IsEnabled() && disabledFrame_)
        return oneFramePerState_ ? stateCount_ : stateCount_ * 2;
    if (oneFramePerState_)
        return GetValue();
    return GetValue() * 2 + (pressed_ ? 1 : 0);
}

void CJelCtrlSwitch::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    ClearRect(context, r);
    if (backgroundBitmap_)
        context->DrawBitmap(r, backgroundBitmap_, backgroundSourceX_, backgroundSourceY_);
    // A strip with its own disabled frame shows it at full opacity.
    const float opacity = (!IsEnabled() && disabledFrame_) ? 1.0f : GetDrawOpacity();
    DrawFrame(context, *this, frameBitmap_, GetFrameIndex(), opacity);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CJelCtrlSwitch::SetValue(int value, bool redraw) {
    // The mark is compared apart from the value, so a change of the pressed look alone still asks
    // for a redraw.
    const uint32_t mark = (static_cast<uint32_t>(value) & kJelPressFlag) ? kJelPressFlag : 0;
    if (mark != pressed_) {
        pressed_ = mark;
        if (redraw)
            SetDirty(true);
    }
    // A value with the press flag is negative and so stores the minimum.
    StoreClamped(*this, value, GetMin(), GetMax(), redraw);
}

// Reports the press without storing anything or touching pressed_; the owner decides what follows.
// It stays quiet while the mouse holds the switch, so no second press is reported in the middle of
// the first.
bool CJelCtrlSwitch::DoChar(int character) {
    if (character == ' ' && spaceToggle_ && !HoldsCapture())
        if (CJelControlListener* listener = GetListener())
            listener->OnValueChanged(this, static_cast<int>(static_cast<uint32_t>(GetValue()) | kJelPressFlag));
    return false;
}

// --- CJelCtrlSlideSwitch ---

bool CJelCtrlSlideSwitch::Create(const SwitchDescriptor* descriptor, ControlKind kind, int index) {
    // Without a position there is nothing to slide between, and the default height divides by it.
    if (!descriptor || !descriptor->frameBitmap || descriptor->stateCount < 1)
        return false;
    descriptor_ = *descriptor;
    if (descriptor_.w == 0)
        descriptor_.w = descriptor_.frameBitmap->GetWidth();
    // One frame per position, each showing the whole control: a strip 240 high with 4 positions
    // gives 60.
    if (descriptor_.h == 0)
        descriptor_.h = descriptor_.frameBitmap->GetHeight() / descriptor_.stateCount;
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    SetMin(0);
    SetMax(descriptor_.stateCount - 1);
    SetDirty(true);
    Enable(false);
    return true;
}

// Turns a height in the control into a position and reports it if it differs from the stored
// value. With height 90 and 3 positions a step is 30: y = 10 gives 2, y = 45 gives 1 and y = 80
// gives 0.
void CJelCtrlSlideSwitch::ProposePosition(int y) {
    int step = ControlHeight(*this) / std::max(descriptor_.stateCount, 1);
    // A control with fewer pixels than positions would otherwise divide by 0 below.
    if (step == 0)
        step = 1;
    // The clamp covers drags beyond the ends, as y = 100 gives 2 - 3 = -1 and becomes 0. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const int position = std::clamp(GetMax() - y / step, 0, std::max(GetMax(), 0));
    if (position != GetValue())
        if (CJelControlListener* listener = GetListener())
            listener->OnValueChanged(this, position);
}

bool CJelCtrlSlideSwitch::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    if (!IsEnabled())
        return false;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    y5::TakeMouse(*this, mouse);
    // OnBeginEdit has to come before the first proposal, since the press itself may already move
    // the switch to the pointer.
    if (listener)
        listener->OnBeginEdit(this);
    ProposePosition(y);
    return true;
}

bool CJelCtrlSlideSwitch::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlSlideSwitch::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    if (!Holds(mouse, this))
        return false;
    // The edit is closed by the release itself, while the capture is still held; CJelCtrlSwitch
    // does this from its capture loss instead.
    if (CJelControlListener* listener = GetListener())
        listener->OnEndEdit(this);
    mouse->ReleaseCapture();
    return true;
}

bool CJelCtrlSlideSwitch::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    return listener && listener->OnRButtonDown(this, x, y, modifiers);
}

bool CJelCtrlSlideSwitch::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    if (!Holds(mouse, this))
        return false;
    ProposePosition(y);
    return true;
}

void CJelCtrlSlideSwitch::Destroy() {
    CJelControl::Destroy();
    // This leaves a state count of 0, which ProposePosition and Draw allow for with their lower
    // limits.
    descriptor_ = SwitchDescriptor{};
}

void CJelCtrlSlideSwitch::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    ClearRect(context, r);
    if (descriptor_.backgroundBitmap)
        context->DrawBitmap(r, descriptor_.backgroundBitmap, descriptor_.backgroundSourceX,
                            descriptor_.backgroundSourceY);
    // Held to the strip's own frames, since the control's range is kept separately from the
    // descriptor.
    const int frame = std::clamp(GetValue(), 0, std::max(descriptor_.stateCount - 1, 0));
    DrawFrame(context, *this, descriptor_.frameBitmap, frame, GetDrawOpacity());
}

void CJelCtrlSlideSwitch::SetValue(int value, bool redraw) { StoreClamped(*this, value, GetMin(), GetMax(), redraw); }
