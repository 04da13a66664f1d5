/*
 * Turns mouse, drag and idle calls into listener calls and drawing for four small controls. A
 * ghost's press opens when it captures the mouse and closes in the capture-loss handler, so a
 * release and a loss for another reason end it the same way. The display's value starts or stops
 * its blinking, idle time moves the phase and swaps the fill colour, and drawing only paints the
 * current fill. Create has to succeed before a control is used, and the bitmaps named in the
 * descriptors must outlive the controls that draw them.
 */
#include "editor/kit/Y5Controls.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr JelColor kShadowColor = 0xFF151616;
constexpr int kCcCells = 11; // the controller-number glyph strip: digits and "-"

} // namespace

// --- CY5CtrlSwitch ---

bool CY5CtrlSwitch::OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    const bool taken = listener && listener->OnLButtonUp(this, x, y, modifiers);
    // The capture is tested after the listener has run, since the owner may have changed it.
    // Without the capture, the owner's answer decides whether the release counts as handled.
    if (y5::HoldsCapture(mouse, this)) {
        mouse->ReleaseCapture();
        return true;
    }
    return taken;
}

bool CY5CtrlSwitch::OnMouseMove(CJelMouse*, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener())
        listener->OnMouseMove(this, x, y, modifiers);
    // The move counts as handled whatever the owner answers, and even when there is no listener.
    return true;
}

bool CY5CtrlSwitch::OnCtrlDragEnter(void*, const CJelDragData* items, int x, int y, int modifiers, int* effect) {
    CJelControlListener* listener = GetListener();
    // The owner alone accepts or refuses a drag. Without a listener the answer is false and the
    // effect is left as it came in.
    return listener && listener->OnDragEnter(this, items, x, y, modifiers, effect);
}

bool CY5CtrlSwitch::OnCtrlDragOver(void*, const CJelDragData* items, int x, int y, int modifiers, int* effect) {
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDragOver(this, items, x, y, modifiers, effect);
}

bool CY5CtrlSwitch::OnCtrlDragLeave(void*) {
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDragLeave(this);
}

bool CY5CtrlSwitch::OnCtrlDrop(void*, const CJelDragData* items, int x, int y, int modifiers, int* effect) {
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDrop(this, items, x, y, modifiers, effect);
}

bool CY5CtrlSwitch::DoChar(int) {
    return false;
}

// --- CY5CtrlGhost ---

bool CY5CtrlGhost::Create(const GhostRect* rect, ControlKind kind, int index) {
    if (!rect)
        return false;
    rect_ = *rect;
    CJelControl::Create(rect_.x, rect_.y, rect_.w, rect_.h, ControlTag{kind, index});
    pressed_ = 0;
    // A new ghost starts disabled and reports no clicks until its owner enables it.
    Enable(false);
    return true;
}

bool CY5CtrlGhost::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    // A click on a disabled ghost is swallowed: it counts as handled, but the listener hears
    // nothing.
    if (!IsEnabled())
        return true;
    CJelControlListener* listener = GetListener();
    if (listener) {
        // The focus changes before the owner may take the press.
        if (TakesFocusOnClick())
            SetKeyFocus(0);
        else
            KillKeyFocus(nullptr);
        // When the owner takes the press, no capture and no edit begin, so the later release finds
        // no capture and does nothing.
        if (listener->OnLButtonDown(this, x, y, modifiers))
            return true;
    }
    // A press that arrives while the ghost already holds the mouse keeps the existing capture.
    if (mouse && !y5::HoldsCapture(mouse, this))
        mouse->SetCapture(this);
    ApplyCursor();
    pressed_ = kJelPressFlag;
    if (listener) {
        listener->OnBeginEdit(this);
        // The flag is added only to the reported number; the stored value stays as it was. With a
        // value of 0 the listener receives the flag alone.
        listener->OnValueChanged(this, static_cast<int>(static_cast<uint32_t>(GetValue()) | kJelPressFlag));
    }
    return true;
}

bool CY5CtrlGhost::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    // The second click of a quick pair is a full press of its own, so fast clicking loses none.
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CY5CtrlGhost::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    if (!IsEnabled() || !y5::HoldsCapture(mouse, this))
        return false;
    mouse->ReleaseCapture(); // the capture loss ends the press
    return true;
}

bool CY5CtrlGhost::OnCaptureLost(CJelMouse*) {
    // The press is cleared before the listener is called, so an owner that asks IsPressed from its
    // handler already sees it released. The plain value then goes out before the edit closes.
    pressed_ = 0;
    if (CJelControlListener* listener = GetListener()) {
        listener->OnValueChanged(this, GetValue());
        listener->OnEndEdit(this);
    }
    return true;
}

bool CY5CtrlGhost::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    if (IsEnabled())
        if (CJelControlListener* listener = GetListener())
            listener->OnRButtonDown(this, x, y, modifiers);
    return true;
}

bool CY5CtrlGhost::OnMouseMove(CJelMouse*, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (IsEnabled() && listener)
        listener->OnMouseMove(this, x, y, modifiers);
    // A disabled ghost with a listener still answers true, although the move is not passed on.
    return listener != nullptr;
}

void CY5CtrlGhost::ResetParam() {
    rect_ = GhostRect{};
    pressed_ = 0;
}

void CY5CtrlGhost::Destroy() {
    // The base is destroyed first, while the rectangle and press state are still there; they are
    // cleared afterwards.
    CJelControl::Destroy();
    ResetParam();
}

void CY5CtrlGhost::Draw(CJelDrawContext*, bool) {
    // An invisible click area: the owner's bitmap under it shows what it does.
}

// --- CY5CtrlCCDisplay ---

bool CY5CtrlCCDisplay::Create(const CCDisplayDescriptor* d, ControlKind kind, int index) {
    if (!d || !d->glyphBitmap || d->textLength < 1)
        return false;
    descriptor_ = *d;
    text_.clear();
    // Zero in a size field means it is derived, and the cell comes first because the box is built
    // from it. A strip 8 wide and 132 high gives a cell of 8 by 12, and a text length of 3 then
    // gives a box of 24 by 12.
    if (descriptor_.cellWidth == 0)
        descriptor_.cellWidth = d->glyphBitmap->GetWidth();
    descriptor_.cellHeight = d->glyphBitmap->GetHeight() / kCcCells;
    if (descriptor_.w == 0)
        descriptor_.w = descriptor_.textLength * descriptor_.cellWidth;
    if (descriptor_.h == 0)
        descriptor_.h = descriptor_.cellHeight;
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    // The base setter is used because the class's own one does nothing more when the value is
    // already 0. The fill and the phase are therefore set by hand below.
    CJelControl::SetValue(0, false);
    currentFill_ = descriptor_.fillColor;
    phase_ = 0;
    // Neither Draw nor OnIdle of this class looks at the enabled state, so being disabled does not
    // change how the box is painted.
    Enable(false);
    return true;
}

void CY5CtrlCCDisplay::Destroy() {
    text_.clear();
    descriptor_ = CCDisplayDescriptor{};
    CJelControl::Destroy();
}

void CY5CtrlCCDisplay::DrawBackground(CJelDrawContext* context) {
    // The rectangle is cleared even without a background bitmap, so that old text does not remain
    // under the new.
    context->ClearRect(GetRect());
    if (descriptor_.backgroundBitmap)
        context->DrawBitmap(GetRect(), descriptor_.backgroundBitmap, descriptor_.backgroundX, descriptor_.backgroundY);
}

void CY5CtrlCCDisplay::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    DrawBackground(context);
    context->SetFillColor(currentFill_);
    // The fill stays one pixel inside the box on every side, leaving room for the frame. A box 40
    // wide gets a fill 38 wide.
    context->FillRoundRect(static_cast<float>(r.left + 1), static_cast<float>(r.top + 1), static_cast<float>(w - 2),
                           static_cast<float>(h - 2), 0.0f);
    context->SetLineWidth(1.0f);
    context->SetStrokeColor(descriptor_.textColor);
    // The size is one less than the box so that the right and bottom lines fall on its last
    // pixels. For a box from 10 to 50 they run at 49.
    context->StrokeRoundRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(w - 1),
                             static_cast<float>(h - 1), 0.0f);
    // The shadow lines cover the frame's right and bottom edges, so they must be drawn after it.
    context->SetStrokeColor(kShadowColor);
    context->MoveTo(r.right - 1, r.top);
    context->LineTo(r.right - 1, r.bottom - 1);
    context->MoveTo(r.left, r.bottom - 1);
    context->LineTo(r.right - 1, r.bottom - 1);
    // The text is drawn with a font; the glyph strip only served to work out the size of the box.
    context->DrawTextBox(r.left, r.top, w, h, text_.c_str(), "Menlo", descriptor_.textColor, 0, false, kFontSize);
}

void CY5CtrlCCDisplay::Erase(CJelDrawContext* context, bool) {
    if (context)
        DrawBackground(context);
}

void CY5CtrlCCDisplay::OnIdle(uint32_t tick) {
    CJelControl::OnIdle(tick);
    // The phase stands still while the value is 0, and SetValue sets it back to 0 when blinking
    // starts.
    if (GetValue() != 1)
        return;
    const uint32_t half = kBlinkPeriod / 2;
    const uint32_t next = (phase_ + tick) % kBlinkPeriod;
    JelColor fill = currentFill_;
    // The fill changes only when the phase passes into the other half. From 240 a tick of 20 gives
    // 260 and the normal fill; from 490 it wraps to 10 and gives the blink fill.
    if (phase_ < half && next >= half)
        fill = descriptor_.fillColor;
    else if (phase_ >= half && next < half)
        fill = descriptor_.blinkFillColor;
    phase_ = next;
    // A repaint is requested only when the colour really changes, not on every idle call.
    if (fill != currentFill_) {
        currentFill_ = fill;
        SetDirty(true);
    }
}

void CY5CtrlCCDisplay::SetValue(int value, bool redraw) {
    const int on = value != 0 ? 1 : 0;
    // Setting 1 again during a blink leaves the phase alone, so repeated updates do not disturb
    // the rhythm. A real change to 1 starts with the blink fill at phase 0.
    if (on != GetValue()) {
        CJelControl::SetValue(on, redraw);
        currentFill_ = on ? descriptor_.blinkFillColor : descriptor_.fillColor;
        phase_ = 0;
    }
    if (redraw)
        SetDirty(true);
}

void CY5CtrlCCDisplay::SetText(const char* text, bool redraw) {
    text_.assign(text ? text : "");
    // Longer text is cut at the end: with a text length of 3, "1234" becomes "123". Null becomes
    // empty text.
    if (text_.size() > static_cast<size_t>(descriptor_.textLength))
        text_.resize(static_cast<size_t>(descriptor_.textLength));
    if (redraw)
        SetDirty(true);
}

// --- CY5CtrlKnob ---

bool CY5CtrlKnob::Create(const Y5KnobDescriptor* d, ControlKind kind, int index) {
    if (!d || !d->knob.coverBitmap)
        return false;
    // The descriptor is constant, so a copy takes the outer record's place and size over whatever
    // the inner knob record holds.
    KnobDescriptor knob = d->knob;
    knob.x = d->x;
    knob.y = d->y;
    knob.w = d->w;
    knob.h = d->h;
    if (!CQRVCtrlKnob::Create(&knob, kind, index))
        return false;
    // The background is stored only once the base knob exists, so a failed Create leaves the
    // earlier one in place.
    background_ = d->backgroundBitmap;
    backgroundX_ = d->backgroundX;
    backgroundY_ = d->backgroundY;
    const JelRect& r = GetRect();
    // The box is styled from the rectangle the control really has, which is why this follows the
    // base Create.
    StyleEngineBox(r.right - r.left, r.bottom - r.top);
    return true;
}

void CY5CtrlKnob::DrawBackground(CJelDrawContext* context) {
    // The two offsets pick the piece of the owner's picture that lies under the knob. Without a
    // bitmap nothing is painted here.
    if (background_)
        context->DrawBitmap(GetRect(), background_, backgroundX_, backgroundY_);
}

void CY5CtrlKnob::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    // The area is emptied first so that the previous knob position cannot show through the new
    // drawing.
    context->ClearRect(GetRect());
    DrawKnob(context, kDisabledVeil);
}
