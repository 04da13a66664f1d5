/*
 * Turns presses, drags and double clicks on a meter and a number box into values proposed to the
 * listener, and paints the value the owner has set. A press records dragState_, the last point and
 * accumulator_, a running drag position; OnMouseMove adds each movement to it and Report sends the
 * value it falls on. OnBeginEdit opens an edit at the press and OnCaptureLost closes it with
 * OnEndEdit, so OnLButtonUp only has to give the capture back. Create comes first, since it fills
 * d_ and styles the text engine.
 */
#include "editor/kit/QRVCtrlValueBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "editor/kit/KitClock.h"
#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr int kShift = 1;

} // namespace

CQRVCtrlValueBar::~CQRVCtrlValueBar() {
    if (IsCreated())
        CQRVCtrlValueBar::Destroy();
}

bool CQRVCtrlValueBar::Create(const ValueBarDescriptor* d, ControlKind kind, int index) {
    if (!d || !d->barBitmap || !d->meterBitmap || !d->glyphBitmap)
        return false;
    d_ = *d;
    // Zero in a size field means it is derived here. The order matters: the text box is computed
    // from charWidth and fontSize, so these are settled first; 3 digits of 7 pixels give a box 21
    // wide. A glyph bitmap 1536 high gives a font size of 12.
    if (d_.meterW == 0)
        d_.meterW = d_.meterBitmap->GetWidth();
    if (d_.meterH == 0)
        d_.meterH = d_.meterBitmap->GetHeight();
    if (d_.charWidth == 0)
        d_.charWidth = d_.glyphBitmap->GetWidth();
    if (d_.fontSize == 0)
        d_.fontSize = d_.glyphBitmap->GetHeight() / 128;
    if (d_.textW == 0)
        d_.textW = d_.digits * d_.charWidth;
    if (d_.textH == 0)
        d_.textH = d_.fontSize;
    SetMin(d_.min);
    SetMax(d_.max);
    dragState_ = 0;
    editing_ = false;
    engine_->SetStyle(d_.textW, d_.textH, kSelectionColor, kCaretColor, kFont, d_.fontSize);
    CJelControl::Create(d_.x, d_.y, d_.w, d_.h, ControlTag{kind, index});
    Enable(false);
    SetDirty(true);
    return true;
}

void CQRVCtrlValueBar::Destroy() {
    dragState_ = 0;
    editing_ = false;
    Disable(false);
    CJelControl::Destroy();
}

bool CQRVCtrlValueBar::InMeter(int x, int y) const {
    // Two pixels of tolerance above the meter and four below.
    return x >= d_.meterX && x < d_.meterX + d_.meterW && y >= d_.meterY - 2 && y < d_.meterY + d_.meterH + 4;
}

bool CQRVCtrlValueBar::InNumber(int x, int y) const {
    return x >= d_.textX && x < d_.textX + d_.textW && y >= d_.textY && y < d_.textY + d_.textH;
}

// Drawing

void CQRVCtrlValueBar::FormatNumber(char* out, int size, int value, int digits, bool sign) {
    // The sign takes one of the digits, so 3 digits leave a zero-padded width of 2. That width is
    // a minimum: 120 still prints in full as +120.
    if (sign)
        std::snprintf(out, static_cast<size_t>(size), "%c%0*d", value < 0 ? '-' : '+', std::max(digits - 1, 0),
                      std::abs(value));
    else
        std::snprintf(out, static_cast<size_t>(size), "%0*d", std::max(digits, 0), value);
}

// Scales the distance from the origin in integer arithmetic, with p as the origin's pixel. With a
// range of 0 to 127, origin 0 and a meter 254 wide, value 64 lights 254 * 64 / 127 = 128 pixels.
// Comparing the origin with GetMax and GetMin keeps the divisors from being zero.
void CQRVCtrlValueBar::GetLitSpan(int value, int* start, int* width) const {
    const int range = GetMax() - GetMin();
    const int p = range != 0 ? (d_.origin - GetMin()) * d_.meterW / range : 0;
    int lit = 0;
    if (value > d_.origin && GetMax() != d_.origin)
        lit = (d_.meterW - p) * (value - d_.origin) / (GetMax() - d_.origin);
    else if (value < d_.origin && GetMin() != d_.origin)
        lit = (d_.meterW - p) * (value - d_.origin) / (GetMin() - d_.origin);
    *start = value < d_.origin ? p - lit : p;
    *width = lit + (d_.sign == 1 ? 1 : 0);
    if (range == 0)
        *width = 0;
}

void CQRVCtrlValueBar::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    context->ClearRect(r);
    context->DrawBitmap(r, d_.barBitmap, d_.barX, d_.barY);
    int start = 0, width = 0;
    // start is both the offset on screen and the source column, so the lit part uncovers the
    // matching piece of the meter bitmap.
    GetLitSpan(GetValue(), &start, &width);
    if (width > 0)
        context->DrawBitmap(r.left + d_.meterX + start, r.top + d_.meterY, width, d_.meterH, d_.meterBitmap, start, 0);
    if (d_.digits > 0) {
        const int x = r.left + d_.textX, y = r.top + d_.textY;
        if (editing_) {
            engine_->Draw(context, x, y, d_.textW, d_.textH);
        } else {
            char text[16];
            FormatNumber(text, sizeof text, GetValue(), d_.digits, d_.sign != 0);
            context->DrawTextBox(x, y, d_.textW, d_.textH, text, kFont, kTextColor, 0, false,
                                 static_cast<float>(d_.fontSize));
        }
    }
    if (HasKeyFocus())
        DrawFocusFrame(context);
    // Drawn last so that the veil also covers the number and the focus marks.
    if (!IsEnabled() && veil_ != 0)
        FillRect(context, veil_, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CQRVCtrlValueBar::DrawFocusFrame(CJelDrawContext* context) {
    if (!context || !IsCreated() || !IsVisible() || GetFocusColor() == 0)
        return;
    const JelRect& r = GetRect();
    int fl, ft, fr, fb;
    if (GetKeyFocusIndex() == kFocusNumber) {
        fl = r.left + d_.textX - marks_.numberMargin;
        ft = r.top + d_.textY - marks_.numberMargin;
        fr = fl + d_.textW + marks_.numberMargin;
        fb = ft + d_.textH + marks_.numberMargin;
    } else if (GetKeyFocusIndex() == kFocusMeter) {
        fl = r.left + d_.meterX - marks_.meterLeft;
        ft = r.top + d_.meterY - marks_.meterTop;
        fr = fl + d_.meterW + marks_.meterRight;
        fb = ft + d_.meterH + marks_.meterBottom;
    } else {
        return;
    }
    DrawCornerMarks(context, fl, ft, fr, fb, 4 * marks_.markSize);
}

// Mouse

void CQRVCtrlValueBar::TakeFocus(int index) {
    if (TakesFocusOnClick())
        SetKeyFocus(index);
    else
        KillKeyFocus(nullptr);
}

// Compares with the last value sent, not with GetValue, because the owner may not have set the
// proposal back. The upper bound is raised to at least the minimum, as std::clamp needs ordered
// bounds.
void CQRVCtrlValueBar::Report(int value) {
    value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
    if (value == lastReported_)
        return;
    lastReported_ = value;
    if (CJelControlListener* listener = GetListener())
        listener->OnValueChanged(this, value);
}

float CQRVCtrlValueBar::Acceleration() {
    return y5::AccelerationFactor(&lastEventTime_, y5::KitTickMs(), 0);
}

bool CQRVCtrlValueBar::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    // Restarts the clock for Acceleration, so the first move is timed from this press and not from
    // an earlier drag.
    lastEventTime_ = y5::KitTickMs();
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    if (InMeter(x, y)) {
        if (listener)
            listener->OnBeginEdit(this);
        dragState_ = 1;
        // EndEditing clears the key focus, so it has to run before TakeFocus gives it to the
        // meter. The typed text is dropped without a report.
        if (editing_)
            EndEditing();
        TakeFocus(kFocusMeter);
        TakeCapture(mouse);
        // Splits the meter into one equal cell per value: with 0 to 127 on 256 pixels, offset 100
        // gives 128 * 100 / 256 = 50. The product is 64-bit so that a wide range times the offset
        // does not overflow.
        const int64_t steps = static_cast<int64_t>(GetMax() - GetMin() + 1) * (x - d_.meterX);
        const int value = std::clamp(GetMin() + static_cast<int>(steps / std::max(d_.meterW, 1)), GetMin(),
                                     std::max(GetMin(), GetMax()));
        if (value != GetValue() && listener)
            listener->OnValueChanged(this, value);
        lastPoint_ = JelPoint{x, y};
        lastReported_ = value;
        // Starts in the middle of a step, so that truncation gives the same value back before any
        // movement: with pixelsPerStep 2, value 50 starts at 101, and 101 / 2 truncates to 50.
        accumulator_ = d_.pixelsPerStep * (static_cast<float>(value) + 0.5f);
        return true;
    }
    if (InNumber(x, y)) {
        if (listener)
            listener->OnBeginEdit(this);
        dragState_ = 2;
        TakeFocus(kFocusNumber);
        TakeCapture(mouse);
        if (editing_) {
            engine_->OnLButtonDown(mouse, x - d_.textX, y - d_.textY, modifiers);
            return true;
        }
        lastPoint_ = JelPoint{x, y};
        lastReported_ = GetValue();
        accumulator_ = (d_.valueScale * static_cast<float>(GetValue()) + 0.5f) * d_.pixelsPerStep;
        return true;
    }
    return false;
}

bool CQRVCtrlValueBar::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && (InMeter(x, y) || InNumber(x, y)))
        listener->OnMouseMove(this, x, y, modifiers);
    // Moves over the bar reach the listener without the capture too, but only a held capture
    // drags, so a leftover dragState_ has no effect here.
    if (!y5::HoldsCapture(mouse, this))
        return false;
    const float span = static_cast<float>(GetMax() - GetMin() + 1);
    if (dragState_ == 1) {
        const int dx = x - lastPoint_.x;
        if (dx == 0)
            return true;
        // Without shift and at an acceleration of 1, crossing the whole meter covers the whole
        // span: 128 values on 256 pixels take 2 pixels each. With shift, one value takes
        // pixelsPerStep pixels.
        if (modifiers & kShift)
            accumulator_ += static_cast<float>(dx);
        else
            accumulator_ += Acceleration() * d_.pixelsPerStep * static_cast<float>(dx) * span /
                            static_cast<float>(std::max(d_.meterW, 1));
        // Only the reported value is clamped; accumulator_ runs on past the ends, so a drag beyond
        // the range has to come back before the value changes.
        Report(static_cast<int>(std::trunc(accumulator_ / d_.pixelsPerStep)));
    } else if (dragState_ == 2) {
        if (editing_) {
            engine_->OnMouseMove(mouse, x - d_.textX, y - d_.textY, modifiers);
            return true;
        }
        const int dy = lastPoint_.y - y;
        if (dy == 0)
            return true;
        if (modifiers & kShift)
            accumulator_ += d_.fineIncrement * static_cast<float>(dy);
        else
            accumulator_ += Acceleration() * d_.pixelsPerStep * static_cast<float>(dy);
        Report(static_cast<int>(std::trunc(accumulator_ / (d_.pixelsPerStep * d_.valueScale))));
    }
    lastPoint_ = JelPoint{x, y};
    return true;
}

bool CQRVCtrlValueBar::OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener(); listener && listener->OnLButtonUp(this, x, y, modifiers))
        return true;
    if (y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    return true;
}

bool CQRVCtrlValueBar::OnCaptureLost(CJelMouse*) {
    CJelControlListener* listener = GetListener();
    if (listener)
        listener->OnEndEdit(this);
    if (listener && listener->OnEditFinished(this))
        return true;
    dragState_ = 0;
    return true;
}

bool CQRVCtrlValueBar::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    if (InMeter(x, y))
        return OnLButtonDown(mouse, x, y, modifiers);
    if (!InNumber(x, y))
        return false;
    if (CJelControlListener* listener = GetListener())
        listener->OnLButtonDblClk(this, x, y, modifiers);
    // Takes the focus whatever TakesFocusOnClick says, because the entry is fed by keys and
    // DoKillKeyFocus ends it.
    SetKeyFocus(kFocusNumber);
    if (!editing_) {
        char text[16];
        // Without padding or plus sign: a value drawn as +06 is offered for editing as 6.
        std::snprintf(text, sizeof text, "%d", GetValue());
        BeginTextEdit(text);
    }
    return true;
}

bool CQRVCtrlValueBar::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener())
        listener->OnRButtonDown(this, x, y, modifiers);
    return true;
}

// Text entry and keys

void CQRVCtrlValueBar::BeginTextEdit(const char* text) {
    if (editing_)
        return;
    editing_ = true;
    if (text)
        engine_->SetText(text);
    // Read after SetText, so that caret and selection fit the text the engine holds, also when a
    // null text left its own in place.
    const int length = engine_->GetLength();
    engine_->SetCaret(length);
    engine_->SetSelection(0, length);
    SetDirty(true);
}
