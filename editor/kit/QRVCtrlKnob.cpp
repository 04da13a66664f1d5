/*
 * Turns presses and drags into proposed values or in-place text editing, and paints the knob in
 * layers. A press in the meter or text box announces OnBeginEdit and takes the capture, moves feed
 * accumulator_, and losing the capture reports OnEndEdit and OnEditFinished. Proposals leave
 * through OnValueChanged and are not stored here, so the ring moves when the owner sets the value.
 * While editing_ is set, presses inside the text box and drags go to the text engine instead.
 * Create has to come first, because hit tests and drawing read descriptor_ and the sizes derived
 * from it.
 */
#include "editor/kit/QRVCtrlKnob.h"

#include <algorithm>
#include <cmath>

#include "editor/kit/KitClock.h"
#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr int kShift = 1;
// Characters the text engine reports for "+" and "-" typed on some keyboards.
constexpr char kPlusCode = 2, kMinusCode = 4;

// A wedge from angle `from` clockwise to `to`; nothing when that sweep is empty.
void Wedge(CJelDrawContext* context, JelColor color, float cx, float cy, float r, float from, float to) {
    // Angles decrease clockwise, so the sweep is from - to: 225 to 90 paints 135.
    if (from - to <= 0.0f)
        return;
    context->SetFillColor(color);
    context->FillArc(cx, cy, r, from, from - to);
}

} // namespace

CQRVCtrlKnob::~CQRVCtrlKnob() {
    if (IsCreated())
        CQRVCtrlKnob::Destroy();
}

bool CQRVCtrlKnob::Create(const KnobDescriptor* d, ControlKind kind, int index) {
    if (!d || !d->coverBitmap || !d->meterBitmap)
        return false;
    descriptor_ = *d;
    SetMin(d->min);
    SetMax(d->max);
    centreValue_ = d->centreValue;
    subValue_ = 0;
    meterW_ = d->meterBitmap->GetWidth();
    meterH_ = d->meterBitmap->GetHeight();
    CJelBmp* glyphs = d->glyphBitmap;
    charWidth_ = d->charWidth != 0 ? d->charWidth : (glyphs ? glyphs->GetWidth() : 0);
    // Without an explicit size the glyph sheet supplies it. Its height is divided into 128 rows,
    // so a sheet 1792 high gives 14.
    fontSize_ = d->fontSize != 0 ? d->fontSize : (glyphs ? glyphs->GetHeight() / 128 : 0);
    // Both a glyph sheet and room for at least one character are needed; otherwise SetText and
    // DrawText do nothing.
    hasText_ = glyphs && d->textLength >= 1;
    valueText_.clear();
    if (hasText_)
        valueText_.reserve(static_cast<size_t>(d->textLength) + 1);
    const int w = d->w != 0 ? d->w : d->coverBitmap->GetWidth();
    const int h = d->h != 0 ? d->h : d->coverBitmap->GetHeight();
    descriptor_.w = w;
    descriptor_.h = h;
    CJelControl::Create(d->x, d->y, w, h, ControlTag{kind, index});
    // The text box runs from its origin to the right and bottom edges of the knob until
    // SetTextBoxSize changes it: a width of 60 with textBoxX 10 gives 50.
    textBoxW_ = w - d->textBoxX;
    textBoxH_ = h - d->textBoxY;
    editing_ = false;
    dragState_ = 0;
    Enable(false);
    SetDirty(true);
    // This comes after the font size and the box size have been worked out, since it hands both to
    // the engine.
    StyleEngineBox(textBoxW_, textBoxH_);
    return true;
}

void CQRVCtrlKnob::StyleEngineBox(int width, int height) {
    engine_->SetStyle(width, height, kSelectionColor, kCaretColor, kFont, fontSize_);
}

void CQRVCtrlKnob::SetTextBoxSize(int width, int height) {
    textBoxW_ = width;
    textBoxH_ = height;
    StyleEngineBox(width, height);
}

void CQRVCtrlKnob::Destroy() {
    valueText_.clear();
    hasText_ = false;
    editing_ = false;
    dragState_ = 0;
    CJelControl::Destroy();
}

// Geometry

float CQRVCtrlKnob::AngleOf(int value) const {
    // Linear from startAngle at the minimum to endAngle at the maximum: with 225, -45 and a range
    // of 0 to 100, value 50 gives 90. An empty range gives startAngle instead of dividing by zero.
    const int range = GetMax() - GetMin();
    const float t = range != 0 ? static_cast<float>(value - GetMin()) / static_cast<float>(range) : 0.0f;
    return descriptor_.startAngle + (descriptor_.endAngle - descriptor_.startAngle) * t;
}

// Takes coordinates relative to the control, not to the layer. The right and bottom edges are
// outside.
bool CQRVCtrlKnob::InMeter(int x, int y) const {
    return x >= descriptor_.meterX && x < descriptor_.meterX + meterW_ && y >= descriptor_.meterY &&
           y < descriptor_.meterY + meterH_;
}

bool CQRVCtrlKnob::InTextBox(int x, int y) const {
    return x >= descriptor_.textBoxX && x < descriptor_.textBoxX + textBoxW_ && y >= descriptor_.textBoxY &&
           y < descriptor_.textBoxY + textBoxH_;
}

JelRect CQRVCtrlKnob::GetTextBox() const {
    const JelRect& r = GetRect();
    const int left = r.left + descriptor_.textBoxX, top = r.top + descriptor_.textBoxY;
    return JelRect{left, top, left + textBoxW_, top + textBoxH_};
}

// Drawing

void CQRVCtrlKnob::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    context->ClearRect(GetRect());
    DrawKnob(context, veil_);
}

void CQRVCtrlKnob::DrawKnob(CJelDrawContext* context, JelColor veil) {
    const JelRect& r = GetRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    DrawBackground(context);
    // The meter is cut at the control's right and bottom edges, so a larger bitmap does not paint
    // over its neighbours.
    const int meterW = std::min(meterW_, w - descriptor_.meterX), meterH = std::min(meterH_, h - descriptor_.meterY);
    context->DrawBitmap(r.left + descriptor_.meterX, r.top + descriptor_.meterY, meterW, meterH,
                        descriptor_.meterBitmap, 0, 0);
    // The half pixel puts the centre of the arcs in the middle of a pixel rather than on its
    // corner.
    const float cx = static_cast<float>(r.left) + descriptor_.centreX + 0.5f;
    const float cy = static_cast<float>(r.top) + descriptor_.centreY + 0.5f;
    if (GetMax() != GetMin()) {
        DrawRing(context, cx, cy);
        DrawSubValue(context, cx, cy);
    }
    // The veil goes over the meter and ring but under the cover, which therefore keeps its full
    // colours. DrawText veils its own box, because the text is painted later.
    if (!IsEnabled() && veil != 0)
        FillRect(context, veil, r.left, r.top, w, h);
    context->DrawBitmap(r, descriptor_.coverBitmap, 0, 0);
    DrawText(context, veil);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

// The unlit parts of the ring: from the start to the lit segment and from it to the end. A lit
// segment narrower than two gaps becomes a marker of exactly two gaps around its middle, so the
// value shows even at the centre value.
void CQRVCtrlKnob::DrawRing(CJelDrawContext* context, float cx, float cy) {
    const int lo = std::min(centreValue_, GetValue()), hi = std::max(centreValue_, GetValue());
    float a = AngleOf(lo), b = AngleOf(hi);
    const float gap = descriptor_.gap;
    // With both values at angle 90 and a gap of 3, a and b become 93 and 87, which leaves 6 lit.
    // Without this the two unlit wedges would meet and hide the value.
    if (a - b < 2.0f * gap) {
        const float mid = (a + b) / 2.0f;
        a = mid + gap;
        b = mid - gap;
    }
    Wedge(context, descriptor_.ringColor, cx, cy, descriptor_.radius, descriptor_.startAngle, a);
    Wedge(context, descriptor_.ringColor, cx, cy, descriptor_.radius, b, descriptor_.endAngle);
}

// The second value: the segment between it and the value, shortened by the gap at both ends, and
// a marker one value step and two gaps wide at the second value itself.
void CQRVCtrlKnob::DrawSubValue(CJelDrawContext* context, float cx, float cy) {
    if (subValue_ == GetValue() || (descriptor_.subArcColor == 0 && descriptor_.subMarkerColor == 0))
        return;
    const float gap = descriptor_.gap;
    // The gap is taken off both ends here, so close values can make a and b cross; the test below
    // then widens the segment to two gaps again.
    float a = AngleOf(std::min(subValue_, GetValue())) - gap;
    float b = AngleOf(std::max(subValue_, GetValue())) + gap;
    if (a - b < 2.0f * gap) {
        const float mid = (a + b) / 2.0f;
        a = mid + gap;
        b = mid - gap;
    }
    Wedge(context, descriptor_.subArcColor, cx, cy, descriptor_.radius, a, b);
    // AngleOf is linear, so the first step stands for all of them. A sweep of 270 over 100 steps
    // gives 2.7, and a gap of 3 makes the marker 8.7 wide.
    const float step = std::fabs(AngleOf(GetMin() + 1) - AngleOf(GetMin()));
    const float from = AngleOf(subValue_) + gap;
    Wedge(context, descriptor_.subMarkerColor, cx, cy, descriptor_.radius, from, from - (step + 2.0f * gap));
}

void CQRVCtrlKnob::DrawText(CJelDrawContext* context, JelColor veil) {
    if (!hasText_)
        return;
    const JelRect box = GetTextBox();
    if (editing_) {
        engine_->Draw(context, box.left, box.top, textBoxW_, textBoxH_);
    } else {
        // DrawTextBox centres with 0 and left-aligns with 1.
        const int align = textAlign_ == kKnobTextCentred ? 0 : 1;
        context->DrawTextBox(box.left, box.top, textBoxW_, textBoxH_, valueText_.c_str(), kFont, kTextColor, align,
                             false, static_cast<float>(fontSize_));
    }
    if (IsEnabled())
        return;
    if (veil != 0)
        FillRect(context, veil, box.left, box.top, textBoxW_, textBoxH_);
    if (disabledTextFill_ != 0)
        FillRect(context, disabledTextFill_, box.left, box.top, textBoxW_, textBoxH_);
}

void CQRVCtrlKnob::DrawFocusFrame(CJelDrawContext* context) {
    if (!context || !IsCreated() || !IsVisible() || GetFocusColor() == 0)
        return;
    int fl, ft, fr, fb;
    if (editing_) {
        const JelRect box = GetTextBox();
        fl = box.left - 2;
        ft = box.top - 2;
        fr = box.right;
        fb = box.bottom;
    } else {
        const JelRect& r = GetRect();
        fl = r.left;
        ft = r.top;
        fr = r.right - 4;
        fb = r.bottom - 4;
    }
    DrawCornerMarks(context, fl, ft, fr, fb, 12);
}

// Values and texts

void CQRVCtrlKnob::SetSubValue(int value, bool redraw) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With an inverted range the result is the minimum.
    value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
    if (value == subValue_)
        return;
    subValue_ = value;
    if (redraw)
        SetDirty(true);
}

void CQRVCtrlKnob::SetText(const char* text, bool redraw) {
    if (!hasText_)
        return;
    valueText_.assign(text ? text : "");
    if (valueText_.size() > static_cast<size_t>(descriptor_.textLength))
        valueText_.resize(static_cast<size_t>(descriptor_.textLength));
    if (editing_)
        engine_->SetText(text ? text : "");
    if (redraw)
        SetDirty(true);
}

void CQRVCtrlKnob::SetBitmap(CJelBmp* bitmap, bool redraw) {
    // Only the image changes; the control's size and text box stay as they were set before.
    descriptor_.coverBitmap = bitmap;
    if (redraw)
        SetDirty(true);
}

// Mouse

bool CQRVCtrlKnob::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    const bool inMeter = InMeter(x, y);
    if (!inMeter && !InTextBox(x, y))
        return false;
    CJelControlListener* listener = GetListener();
    // A listener that returns true takes the press over: no edit begins and the capture is not
    // taken here.
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    if (listener)
        listener->OnBeginEdit(this);
    dragState_ = inMeter ? 1 : 2;
    lastMoveTime_ = y5::KitTickMs();
    // A press inside the box belongs to the engine, which expects coordinates relative to the text
    // box. A press in the meter outside it ends the editing and goes on as a normal drag.
    if (editing_) {
        if (InTextBox(x, y)) {
            TakeCapture(mouse);
            engine_->OnLButtonDown(mouse, x - descriptor_.textBoxX, y - descriptor_.textBoxY, modifiers);
            return true;
        }
        EndEditing();
    }
    lastReported_ = GetValue();
    // The drag starts from the current value and keeps fractions, so small movements add up: from
    // 64 with a factor of 0.5, 3 pixels give 65.5 and one more gives 66.
    accumulator_ = static_cast<float>(GetValue());
    lastPoint_ = JelPoint{x, y};
    TakeCapture(mouse);
    if (TakesFocusOnClick())
        SetKeyFocus(0);
    else
        KillKeyFocus(nullptr);
    return true;
}

bool CQRVCtrlKnob::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && (InMeter(x, y) || InTextBox(x, y)))
        listener->OnMouseMove(this, x, y, modifiers);
    if (dragState_ == 0 || !y5::HoldsCapture(mouse, this))
        return false;
    if (editing_) {
        engine_->OnMouseMove(mouse, x - descriptor_.textBoxX, y - descriptor_.textBoxY, modifiers);
        return true;
    }
    const int dy = lastPoint_.y - y; // upwards is positive
    if (dy != 0) {
        float factor = (modifiers & kShift) ? descriptor_.fineDragFactor : descriptor_.dragFactor;
        const uint32_t now = y5::KitTickMs();
        // Unsigned subtraction stays right when the tick counter wraps. Up to 100 ms the factor is
        // used whole; 200 ms scales it by 50/200, a quarter, and from 1600 ms on it stays at 1/32.
        const uint32_t dt = now - lastMoveTime_;
        lastMoveTime_ = now;
        // Slow movements change the value less per pixel; 101 ms and more count as slow.
        if (dt >= 101)
            factor = factor * 50.0f / static_cast<float>(std::min<uint32_t>(dt, 1600));
        accumulator_ = std::fmaf(factor, static_cast<float>(dy), accumulator_);
        // The accumulator itself is not clamped: after an overshoot the value comes back only once
        // the pointer has.
        const double clamped = std::clamp(static_cast<double>(std::trunc(accumulator_)), static_cast<double>(GetMin()),
                                          static_cast<double>(std::max(GetMin(), GetMax())));
        // Clamping came first and in double, which holds every 32-bit integer exactly, so this
        // conversion cannot overflow however far the pointer went.
        const int value = static_cast<int>(clamped);
        if (value != lastReported_) {
            // Compared with the last proposal rather than GetValue, so an owner that refuses a
            // value is not asked again until the drag reaches another one.
            lastReported_ = value;
            if (listener)
                listener->OnValueChanged(this, value);
        }
    }
    lastPoint_ = JelPoint{x, y};
    return true;
}

bool CQRVCtrlKnob::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    // Only the capture is given up here; the edit is closed in OnCaptureLost, which also serves a
    // capture lost in other ways.
    if (y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    return true;
}

bool CQRVCtrlKnob::OnCaptureLost(CJelMouse*) {
    if (editing_)
        engine_->EndDrag();
    CJelControlListener* listener = GetListener();
    // Every OnBeginEdit of a press is matched, editing or not.
    if (listener)
        listener->OnEndEdit(this);
    // Cleared between the two notifications: OnEndEdit can still read from GetDragState where the
    // press began, while OnEditFinished sees 0.
    dragState_ = 0;
    if (listener)
        listener->OnEditFinished(this);
    return true;
}

bool CQRVCtrlKnob::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    // Outside the text box the second click of a pair then counts as an ordinary press, so quick
    // repeated drags are not lost.
    if (textBoxOnlyDoubleClick_ && !InTextBox(x, y))
        return OnLButtonDown(mouse, x, y, modifiers);
    if (CJelControlListener* listener = GetListener(); listener && listener->OnLButtonDblClk(this, x, y, modifiers))
        return true;
    BeginTextEdit(valueText_.c_str());
    // BeginTextEdit leaves the text and caret alone when editing is already under way, so the
    // caret and the full selection are set here for both cases.
    const int length = engine_->GetLength();
    engine_->SetCaret(length);
    engine_->SetSelection(0, length);
    SetDirty(true);
    return true;
}

bool CQRVCtrlKnob::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener())
        listener->OnRButtonDown(this, x, y, modifiers);
    return true;
}

// Text entry

void CQRVCtrlKnob::BeginTextEdit(const char* text) {
    // Focus index 1 stands for text entry and 0 for the knob as a whole. The focus is claimed even
    // if editing_ is already set, but not requested twice.
    if (!(HasKeyFocus() && GetKeyFocusIndex() == 1))
        SetKeyFocus(1);
    if (editing_)
        return;
    editing_ = true;
    if (text)
        engine_->SetText(text);
    engine_->SetCaret(engine_->GetLength());
    SetDirty(true);
}

void CQRVCtrlKnob::AdjustCommittedText(std::string& text) {
    if (!text.empty() && text[0] == kPlusCode)
        text[0] = '+';
    else if (!text.empty() && text[0] == kMinusCode)
        text[0] = '-';
}
