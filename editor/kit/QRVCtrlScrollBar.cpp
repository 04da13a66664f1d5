/*
 * Lays out a scroll bar with two end buttons and a proportional thumb, and turns mouse input into
 * proposed values. Layout caches the track, thumb and travel lengths from the range, page and
 * control size, and drawing, hit testing and dragging all work from them. Press records the part
 * hit in pressed_; OnMouseMove then drags the thumb, OnIdle repeats the other parts, and
 * OnCaptureLost ends the action. New values go through Propose to the listener, so the thumb moves
 * only after the owner calls SetValue.
 */
#include "editor/kit/QRVCtrlScrollBar.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

bool CQRVCtrlScrollBar::Create(const ScrollBarDescriptor* descriptor, ControlKind kind, int index) {
    if (!descriptor || !descriptor->buttonBitmap)
        return false;
    d_ = *descriptor;
    // The four images are stacked vertically in both orientations, so only a vertical bar divides
    // by 4; a horizontal one takes the full width as the button's length.
    buttonSize_ = d_.vertical ? d_.buttonBitmap->GetHeight() / 4 : d_.buttonBitmap->GetWidth();
    // The base setters are called by name because this class's own run Layout, which needs the
    // control rectangle created below.
    CJelControl::SetMin(d_.min);
    CJelControl::SetMax(d_.max);
    CJelControl::SetValue(d_.min, false);
    CJelControl::Create(d_.x, d_.y, d_.w, d_.h, ControlTag{kind, index});
    Enable(false);
    SetDirty(true);
    Layout();
    return true;
}

void CQRVCtrlScrollBar::Destroy() {
    pressed_ = kNone;
    CJelControl::Destroy();
    Disable(false);
    SetDirty(false);
}

int CQRVCtrlScrollBar::Extent() const {
    return d_.vertical ? y5::ControlHeight(*this) : y5::ControlWidth(*this);
}

bool CQRVCtrlScrollBar::Layout() {
    // With a range of 0 to 30, a page of 10 and a track of 200, count is 31, span is 40, the thumb
    // is 10 * 200 / 40 = 50 and the travel is 150, provided kMinThumb is not larger.
    const int count = GetMax() - GetMin() + 1;
    const int along = d_.vertical ? Extent() - d_.insetTop - d_.insetBottom : Extent() - d_.insetLeft - d_.insetRight;
    const int track = along - 2 * buttonSize_;
    thickness_ = d_.vertical ? y5::ControlWidth(*this) - d_.insetLeft - d_.insetRight
                             : y5::ControlHeight(*this) - d_.insetTop - d_.insetBottom;
    const int span = GetMax() - GetMin() + d_.page;
    int thumb = count == 0 || span == 0 ? track : d_.page * track / span;
    // The track limit is applied last, so on a very short bar it wins over kMinThumb and the
    // travel never becomes negative.
    thumb = std::min(std::max(thumb, kMinThumb), track);
    const int travel = track - thumb;
    // The setters use this result to redraw only when the geometry has really changed.
    const bool changed = count != count_ || track != track_ || thumb != thumb_ || travel != travel_;
    count_ = count;
    track_ = track;
    thumb_ = thumb;
    travel_ = travel;
    return changed;
}

void CQRVCtrlScrollBar::SetMin(int value) {
    CJelControl::SetMin(value);
    if (Layout())
        SetDirty(true);
}

void CQRVCtrlScrollBar::SetMax(int value) {
    CJelControl::SetMax(value);
    if (Layout())
        SetDirty(true);
}

void CQRVCtrlScrollBar::SetPage(int page) {
    d_.page = page;
    if (Layout())
        SetDirty(true);
}

void CQRVCtrlScrollBar::SetValue(int value, bool redraw) {
    // No Layout is needed: the value affects only the thumb's position, which GetThumbStart works
    // out on demand.
    y5::StoreClamped(*this, value, GetMin(), GetMax(), redraw);
}

int CQRVCtrlScrollBar::GetThumbStart() const {
    const int start = InsetBefore() + buttonSize_;
    // Fewer than two values leave nowhere to go, and the test also keeps the divisor below from
    // being zero.
    if (!CanScroll() || count_ < 2)
        return start;
    const int value = std::clamp(GetValue(), GetMin(), std::max(GetMin(), GetMax()));
    // Multiplying before dividing keeps the precision: with a travel of 150 and 31 values, value
    // 15 lies 150 * 15 / 30 = 75 past the start.
    return start + travel_ * (value - GetMin()) / (count_ - 1);
}

CQRVCtrlScrollBar::Part CQRVCtrlScrollBar::HitTest(int c) const {
    // c runs along the bar from the control's own edge. Positions beyond either end match no
    // button and count as page areas, so a held page press still works with the pointer outside
    // the bar.
    if (c >= 0 && c < buttonSize_)
        return kFirstButton;
    if (c >= Extent() - buttonSize_ && c < Extent())
        return kSecondButton;
    const int start = GetThumbStart();
    if (c < start)
        return kPageBefore;
    return c < start + thumb_ ? kThumb : kPageAfter;
}

void CQRVCtrlScrollBar::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    context->ClearRect(r);
    if (d_.backgroundBitmap)
        context->DrawBitmap(r, d_.backgroundBitmap, d_.backgroundSourceX, d_.backgroundSourceY);
    const bool live = IsEnabled() && CanScroll();
    JelColor color = d_.thumbColor;
    // The alpha is the top byte: shifting halves it and the mask drops the bit that crosses into
    // the colour, so 0x80 becomes 0x40.
    if (!live)
        color = ((color >> 1) & 0x7f000000) | (color & 0xffffff); // half the alpha
    const int start = GetThumbStart();
    context->SetFillColor(color);
    if (d_.vertical)
        context->FillRoundRect(static_cast<float>(r.left + d_.insetLeft), static_cast<float>(r.top + start),
                               static_cast<float>(thickness_), static_cast<float>(thumb_), 0.0f);
    else
        context->FillRoundRect(static_cast<float>(r.left + start), static_cast<float>(r.top + d_.insetTop),
                               static_cast<float>(thumb_), static_cast<float>(thickness_), 0.0f);
    // The four button images are stacked: first, first pressed, second, second pressed.
    CJelBmp* buttons = d_.buttonBitmap;
    const int imageW = buttons->GetWidth(), imageH = buttons->GetHeight() / 4;
    const float opacity = live ? 1.0f : 0.5f;
    const int first = pressed_ == kFirstButton ? 1 : 0, second = pressed_ == kSecondButton ? 3 : 2;
    const int endX = d_.vertical ? r.left : r.right - buttonSize_;
    const int endY = d_.vertical ? r.bottom - buttonSize_ : r.top;
    context->DrawBitmapAlpha(r.left, r.top, imageW, imageH, buttons, 0, first * imageH, opacity);
    context->DrawBitmapAlpha(endX, endY, imageW, imageH, buttons, 0, second * imageH, opacity);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CQRVCtrlScrollBar::Propose(int value) {
    value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
    // Nothing is sent when clamping leads back to the current value, so a button held at the end
    // of the range stays silent.
    if (value != GetValue() && GetListener())
        GetListener()->OnValueChanged(this, value);
}

bool CQRVCtrlScrollBar::Press(CJelMouse* mouse, int x, int y, int modifiers, bool doubleClick) {
    CJelControlListener* listener = GetListener();
    if (listener && (doubleClick ? listener->OnLButtonDblClk(this, x, y, modifiers)
                                 : listener->OnLButtonDown(this, x, y, modifiers)))
        return true;
    // The mouse is taken even when the bar is disabled or cannot scroll; pressed_ then stays
    // kNone, and moves and idle ticks do nothing with it.
    y5::TakeMouse(*this, mouse);
    pressed_ = kNone;
    if (!IsEnabled() || !CanScroll())
        return true;
    const int c = d_.vertical ? y : x;
    lastC_ = c;
    switch (HitTest(c)) {
    case kThumb:
        pressed_ = kThumb;
        // The thumb's position at the press is the base for the drag, so it does not jump to
        // centre itself on the pointer.
        dragStart_ = GetThumbStart();
        break;
    case kSecondButton:
        pressed_ = kSecondButton;
        // The first step happens at once and the next only after kFirstRepeatMs, so a short click
        // moves by exactly one.
        countdown_ = kFirstRepeatMs;
        SetDirty(true);
        Propose(GetValue() + 1);
        break;
    case kFirstButton:
        pressed_ = kFirstButton;
        countdown_ = kFirstRepeatMs;
        SetDirty(true);
        Propose(GetValue() - 1);
        break;
    case kPageBefore:
        pressed_ = kPageBefore;
        countdown_ = kFirstRepeatMs;
        Propose(GetValue() - d_.page);
        break;
    case kPageAfter:
        pressed_ = kPageAfter;
        countdown_ = kFirstRepeatMs;
        Propose(GetValue() + d_.page);
        break;
    default:
        break;
    }
    return true;
}

bool CQRVCtrlScrollBar::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    return Press(mouse, x, y, modifiers, false);
}

bool CQRVCtrlScrollBar::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return Press(mouse, x, y, modifiers, true);
}

// One repeat at most per idle tick, however long the tick was.
void CQRVCtrlScrollBar::OnIdle(uint32_t elapsed) {
    if (pressed_ != kNone && pressed_ != kThumb && countdown_ >= 1) {
        countdown_ -= static_cast<int32_t>(elapsed);
        if (countdown_ < 1) {
            // An overshoot of up to 29 ms is taken off the next interval to keep the rate even: 10
            // left and a tick of 25 give kRepeatMs - 15. A longer one is dropped, so a stall
            // causes no burst.
            countdown_ = countdown_ < -29 ? kRepeatMs : kRepeatMs + countdown_;
            switch (pressed_) {
            case kSecondButton:
                Propose(GetValue() + 1);
                break;
            case kFirstButton:
                Propose(GetValue() - 1);
                break;
            default:
                // A page repeat stops once the thumb has passed the pointer.
                if (HitTest(lastC_) == pressed_)
                    Propose(GetValue() + (pressed_ == kPageAfter ? d_.page : -d_.page));
                break;
            }
        }
    }
    CJelControl::OnIdle(elapsed);
}

bool CQRVCtrlScrollBar::OnMouseMove(CJelMouse*, int x, int y, int modifiers) {
    if (GetListener() && GetListener()->OnMouseMove(this, x, y, modifiers))
        return true;
    const int c = d_.vertical ? y : x;
    if (pressed_ == kPageBefore || pressed_ == kPageAfter) {
        lastC_ = c;
    } else if (pressed_ == kThumb) {
        // start is kept unclamped in dragStart_, so after an overshoot the thumb moves back only
        // once the pointer has returned. Only the offset is limited to the travel.
        const int start = dragStart_ + (c - lastC_);
        const int offset = std::clamp(start - InsetBefore() - buttonSize_, 0, std::max(travel_, 0));
        // The reverse of GetThumbStart: offset 80 in a travel of 150 with 31 values gives 80 * 30
        // / 150 = 16. Without travel the minimum is proposed, which avoids dividing by zero.
        Propose(travel_ < 1 ? GetMin() : GetMin() + offset * (count_ - 1) / travel_);
        lastC_ = c;
        dragStart_ = start;
    }
    return true;
}

bool CQRVCtrlScrollBar::OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) {
    if (GetListener() && GetListener()->OnLButtonUp(this, x, y, modifiers))
        return true;
    if (y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    return true;
}

bool CQRVCtrlScrollBar::OnCaptureLost(CJelMouse*) {
    if (GetListener() && GetListener()->OnEditFinished(this))
        return true;
    // This stops the repeats in OnIdle, and the redraw shows a pressed button released again.
    pressed_ = kNone;
    SetDirty(true);
    return true;
}
