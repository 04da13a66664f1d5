/*
 * Turns a value into a light that decays with time, drawn from a vertical strip of frames.
 * SetValue only loads countdown_; OnIdle derives frame_ from it and then lets it run down, and
 * Draw shows frame_ over the background. The countdown runs only while the control is enabled:
 * disabling selects the extra last image, and enabling derives the frame from the countdown again.
 */
#include "editor/kit/QRVCtrlFlash.h"

#include <algorithm>

#include "framework/Bitmap.h"

bool CQRVCtrlFlash::Create(const FlashDescriptor* descriptor, ControlKind kind, int index) {
    if (!descriptor || !descriptor->strip || !descriptor->backgroundBitmap || descriptor->frameCount < 1 ||
        descriptor->step < 1)
        return false;
    d_ = *descriptor;
    values_.assign(d_.frameCount, 0);
    if (d_.values)
        std::copy(d_.values, d_.values + d_.frameCount, values_.begin());
    d_.values = nullptr;
    countdown_ = 0;
    const int w = d_.w != 0 ? d_.w : d_.strip->GetWidth();
    const int h = d_.h != 0 ? d_.h : d_.strip->GetHeight() / (d_.frameCount + 1);
    CJelControl::Create(d_.x, d_.y, w, h, ControlTag{kind, index});
    CJelControl::SetMin(0);
    CJelControl::SetMax(d_.frameCount);
    Enable(false);
    SetDirty(true);
    return true;
}

void CQRVCtrlFlash::Destroy() {
    values_.clear();
    CJelControl::Destroy();
}

void CQRVCtrlFlash::SetValue(int value, bool redraw) {
    // With step 50 and value 3 this gives 149: frame 2 first, then frame 1 once the countdown is
    // below 100. Value 0 gives -1, which counts as 0 when the frame is derived.
    countdown_ = d_.step * std::clamp(value, 0, d_.frameCount) - 1;
    if (redraw && IsEnabled())
        SetDirty(true);
}

void CQRVCtrlFlash::OnIdle(uint32_t elapsed) {
    if (IsEnabled()) {
        // The frame is taken before elapsed is subtracted, so a long tick cannot swallow the first
        // image of a new flash.
        const int frame = std::max(countdown_, 0) / d_.step;
        if (frame != frame_) {
            frame_ = frame;
            SetDirty(true);
        }
        if (countdown_ >= 1)
            countdown_ = std::max(countdown_ - static_cast<int32_t>(elapsed), 0);
    }
    CJelControl::OnIdle(elapsed);
}

void CQRVCtrlFlash::DoEnable(bool redraw) {
    frame_ = std::max(countdown_, 0) / std::max(d_.step, 1);
    if (redraw)
        SetDirty(true);
}

void CQRVCtrlFlash::DoDisable(bool redraw) {
    frame_ = d_.frameCount; // the disabled image
    if (redraw)
        SetDirty(true);
}

void CQRVCtrlFlash::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible() || !d_.strip)
        return;
    const JelRect& r = GetRect();
    context->ClearRect(r);
    context->DrawBitmap(r, d_.backgroundBitmap, d_.backgroundSourceX, d_.backgroundSourceY);
    context->DrawBitmap(r, d_.strip, 0, frame_ * (r.bottom - r.top));
}
