/*
 * Turns a vertical drag into proposed values and draws the strip frame that matches the stored
 * value. A press opens an edit on the listener, notes the start point and takes the mouse; the
 * moves that follow work out dragValue_ and pass changes to OnValueChanged. The drag does not
 * store the value itself, so the picture changes when SetValue is called, not by the drag alone.
 * Letting go of the button just releases the capture, and OnCaptureLost closes the edit.
 */
#include "framework/Wheel.h"

#include <algorithm>
#include <cstdint>

#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

bool CJelCtrlWheel::Create(const WheelDescriptor* descriptor, ControlKind kind, int index) {
    if (!descriptor || !descriptor->frameBitmap || descriptor->frameCount < 1 || descriptor->stepPerPixel < 1 ||
        descriptor->max < descriptor->min)
        return false;
    descriptor_ = *descriptor;
    if (descriptor_.w == 0)
        descriptor_.w = descriptor_.frameBitmap->GetWidth();
    // A strip 6400 pixels high with 64 frames gives a height of 100. Draw steps through the strip
    // by the control's height, so a height given in the descriptor must be that of one frame.
    if (descriptor_.h == 0)
        descriptor_.h = descriptor_.frameBitmap->GetHeight() / descriptor_.frameCount;
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    SetMin(descriptor_.min);
    SetMax(descriptor_.max);
    SetDirty(true);
    // A layer passes mouse events to enabled controls only, so a new wheel cannot be dragged until
    // it is enabled.
    Enable(false);
    return true;
}

bool CJelCtrlWheel::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    if (listener) {
        listener->OnBeginEdit(this);
        int value = 0;
        if ((modifiers & 2) && listener->GetDefaultValue(this, &value)) // Command: back to the default
            SetValue(value, true);
    }
    point_ = JelPoint{x, y};
    // Read after the reset to the default, so that the drag goes on from the value now stored.
    dragValue_ = lastReported_ = GetValue();
    y5::TakeMouse(*this, mouse);
    return true;
}

bool CJelCtrlWheel::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlWheel::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    if (!y5::HoldsCapture(mouse, this))
        return false;
    const bool fine = (modifiers & 1) != 0; // Shift: one unit per pixel
    const int64_t step = fine ? 1 : descriptor_.stepPerPixel;
    int64_t value = dragValue_;
    if (!fine && value % step != 0) {
        // Snap to the step grid first, towards the direction of the drag.
        value -= value % step;
        // With a step of 10 and a value of 47, one pixel up gives 40, then 50; one pixel down
        // gives 40, 50, then 40.
        if (y > point_.y)
            value += step;
    }
    value += static_cast<int64_t>(point_.y - y) * step;
    value = std::clamp<int64_t>(value, descriptor_.min, descriptor_.max);
    dragValue_ = static_cast<int32_t>(value);
    if (dragValue_ != lastReported_) {
        lastReported_ = dragValue_;
        if (listener)
            listener->OnValueChanged(this, dragValue_);
    }
    // The anchor moves even when the value was clamped, so a drag past a limit builds up no
    // overshoot and the first pixel back counts.
    point_ = JelPoint{x, y};
    return true;
}

bool CJelCtrlWheel::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    if (!y5::HoldsCapture(mouse, this))
        return false;
    mouse->ReleaseCapture(); // the capture loss ends the drag
    return true;
}

bool CJelCtrlWheel::OnCaptureLost(CJelMouse*) {
    if (CJelControlListener* listener = GetListener()) {
        // Proposed before OnEndEdit, so that the return still belongs to the edit.
        if (descriptor_.returnOnRelease)
            listener->OnValueChanged(this, descriptor_.returnValue);
        listener->OnEndEdit(this);
    }
    return true;
}

void CJelCtrlWheel::Destroy() {
    CJelControl::Destroy();
    descriptor_ = WheelDescriptor{};
}

int CJelCtrlWheel::GetFrameIndex() const {
    const int64_t v = reversed_ ? descriptor_.max - GetValue() : GetValue();
    const int64_t range = static_cast<int64_t>(descriptor_.max) - descriptor_.min + 1;
    if (range < 1)
        return 0;
    // With values 0 to 127 and 64 frames, 127 gives 127 * 64 / 128 = 63 and 64 gives 32; reversed,
    // 127 gives frame 0.
    const int64_t frame = (v - descriptor_.min) * descriptor_.frameCount / range;
    return static_cast<int>(std::clamp<int64_t>(frame, 0, std::max(descriptor_.frameCount - 1, 0)));
}

void CJelCtrlWheel::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    const int w = r.right - r.left;
    const int s = sectionHeight_ == -1 ? r.bottom - r.top : sectionHeight_;
    context->ClearRect(r.left, r.top, w, s);
    if (descriptor_.backgroundBitmap) {
        context->DrawBitmap(r.left, r.top, w, s, descriptor_.backgroundBitmap, descriptor_.backgroundSourceX,
                            descriptor_.backgroundSourceY);
    } else {
        context->SetFillColor(0xFF000000);
        context->FillRoundRect(r.left, r.top, w, s);
    }
    context->DrawBitmap(r.left, r.top, w, s, descriptor_.frameBitmap, 0, GetFrameIndex() * (r.bottom - r.top));
}

void CJelCtrlWheel::SetValue(int value, bool redraw) {
    y5::StoreClamped(*this, value, descriptor_.min, descriptor_.max, redraw);
}

void CJelCtrlWheel::SetReversed(bool reversed) { reversed_ = reversed ? 1 : 0; }

void CJelCtrlWheel::SetSectionHeight(int height) { sectionHeight_ = height; }
