/*
 * Keeps a control's rectangle and state flags, and routes mouse, key and focus events between the
 * window layer, the control and its listener. Mouse events arrive in screen coordinates, pass
 * through FromScreen and reach the control's handlers relative to its top left corner. Key and
 * focus events go to the listener first, then to the control's own Do hooks. Showing, hiding,
 * moving or changing focus draws nothing at once: flags are set, and a later Update turns them
 * into a Draw or Erase on the layer's offscreen. Create must come first, since Show, Hide, Move,
 * Resize, Enable and SetKeyFocus do nothing without it.
 */
#include "framework/Control.h"

#include <algorithm>

#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"

namespace y5 {

float AccelerationFactor(uint32_t* lastEventTime, uint32_t now, int modifiers) {
    const uint32_t previous = *lastEventTime;
    // Unsigned, so a clock that went back gives a huge difference; the now > previous test below
    // keeps that out.
    const uint32_t dt = now - previous;
    *lastEventTime = now;
    float factor = 1.0f;
    // A gap of 200 ms gives 0.25. Gaps beyond 1600 ms stay at 0.03125, which is also what a first
    // event gets when the stored time is still 0 and the clock is past 1600.
    if (now > previous && dt >= 101)
        factor = 50.0f / static_cast<float>(std::min<uint32_t>(dt, 1600));
    // Replaces the time-based factor instead of scaling it, though the event time has already been
    // stored for the next call.
    if (modifiers & 1) // Shift: the fine step
        factor = 0.1f;
    return factor;
}

} // namespace y5

CJelControl::~CJelControl() {
    // Derived parts are already gone here, so only the base cleanup can run; created_ skips it
    // after an earlier Destroy.
    if (created_)
        CJelControl::Destroy();
}

template <typename Local> bool CJelControl::FromScreen(int screenX, int screenY, Local local) {
    JelPoint p{screenX, screenY};
    if (layer_)
        layer_->ScreenToLayer(p);
    // With the rectangle at (100, 40), the layer point (110, 45) becomes (10, 5). Without a layer
    // the incoming point is taken as a layer point.
    return local(p.x - rect_.left, p.y - rect_.top);
}

bool CJelControl::HandleLButtonDown(CJelMouse* mouse, int screenX, int screenY, int modifiers) {
    return enabled_ &&
           FromScreen(screenX, screenY, [&](int x, int y) { return OnLButtonDown(mouse, x, y, modifiers); });
}

bool CJelControl::HandleLButtonDblClk(CJelMouse* mouse, int screenX, int screenY, int modifiers) {
    return enabled_ &&
           FromScreen(screenX, screenY, [&](int x, int y) { return OnLButtonDblClk(mouse, x, y, modifiers); });
}

bool CJelControl::HandleLButtonUp(CJelMouse* mouse, int screenX, int screenY, int modifiers) {
    return enabled_ &&
           FromScreen(screenX, screenY, [&](int x, int y) { return OnLButtonUp(mouse, x, y, modifiers); });
}

bool CJelControl::HandleMouseMove(CJelMouse* mouse, int screenX, int screenY, int modifiers) {
    return FromScreen(screenX, screenY, [&](int x, int y) { return OnMouseMove(mouse, x, y, modifiers); });
}

bool CJelControl::Create(int x, int y, int width, int height, ControlTag tag) {
    SetRect(&rect_, x, y, x + width, y + height);
    frameRect_ = rect_;
    UpdateFrameRect();
    tag_ = tag;
    dirty_ = true;
    created_ = true;
    return true;
}

// The caller must have checked that layer_ is not null.
void CJelControl::ReleaseFocusOfLayer() {
    layer_->KillKeyFocus(this);
    keyFocusIndex_ = -1;
    SetDirty(true);
}

// Focus, key listening and mouse capture are given up before the control leaves its layer, so none
// of them keeps pointing at it.
void CJelControl::Destroy() {
    if (created_ && layer_)
        ReleaseFocusOfLayer();
    if (CJelKey::Get() && CJelKey::Get()->GetListener() == this)
        CJelKey::ReleaseFocus();
    CJelMouse* mouse = CJelMouse::Get();
    if (mouse && mouse->GetCapture() == static_cast<CJelMouseListener*>(this))
        mouse->ReleaseCapture();
    if (layer_)
        layer_->RemoveControl(this);
    rect_ = JelRect{};
    frameRect_ = JelRect{};
    created_ = false;
}

bool CJelControl::Move(int x, int y, bool redraw) {
    if (!created_)
        return false;
    // The old width and height are carried over. The rectangle changes even without a layer,
    // although the result is then false.
    SetRect(&rect_, x, y, x + (rect_.right - rect_.left), y + (rect_.bottom - rect_.top));
    UpdateFrameRect();
    if (redraw && layer_)
        SetDirty(true);
    return layer_ != nullptr;
}

bool CJelControl::Resize(int width, int height, bool redraw) {
    if (!created_)
        return false;
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
    UpdateFrameRect();
    if (redraw && layer_)
        SetDirty(true);
    return layer_ != nullptr;
}

void CJelControl::Draw(CJelDrawContext* context, bool) {
    if (context && visible_)
        context->ClearRect(static_cast<float>(rect_.left), static_cast<float>(rect_.top),
                           static_cast<float>(rect_.right - rect_.left), static_cast<float>(rect_.bottom - rect_.top));
}

void CJelControl::DrawFocusFrame(CJelDrawContext* context) {
    if (!context || !created_ || !visible_ || focusColor_ == 0)
        return;
    const int l = rect_.left, t = rect_.top, r = rect_.right, b = rect_.bottom;
    if (frameMargin_ == 0) {
        // Corner brackets: a 12 x 4 bar and a 4 x 8 bar at each corner.
        const JelRect bars[8] = {
            {l, t, 12, 4},          {l, t + 4, 4, 8},          {r - 16, t, 12, 4},     {r - 8, t + 4, 4, 8},
            {l, b - 4, 12, 4},      {l, b - 12, 4, 8},         {r - 16, b - 4, 12, 4}, {r - 8, b - 12, 4, 8},
        };
        context->SetFillColor(focusColor_);
        for (const JelRect& bar : bars) // (x, y, width, height)
            context->FillRoundRect(bar.left, bar.top, bar.right, bar.bottom);
        return;
    }
    // Rings outside the rectangle, the outermost the most opaque.
    const uint32_t alpha = focusColor_ >> 24;
    context->SetLineWidth(1.0f);
    for (int i = 1; i <= frameMargin_; ++i) {
        // Multiplying before dividing keeps the integer steps: margin 3 and alpha 255 give 85, 170
        // and 255. The margin cannot be 0 here, as the bracket branch has returned.
        const uint32_t ringAlpha = static_cast<uint32_t>(i) * alpha / static_cast<uint32_t>(frameMargin_);
        context->SetStrokeColor((focusColor_ & 0x00FFFFFFu) | (ringAlpha << 24));
        context->StrokeRoundRect(l - i, t - i, (r - l) + 2 * i, (b - t) + 2 * i);
    }
}

void CJelControl::Update(bool force, bool now) {
    if (!layer_)
        return;
    // Copied before drawing, because a Draw that destroys the control would clear both rectangles.
    const JelRect region = frameMargin_ != 0 ? frameRect_ : rect_;
    if (visible_) {
        if (!dirty_ && !force)
            return;
        // Cleared before Draw, so a control that marks itself dirty while drawing is drawn again
        // at the next Update.
        dirty_ = false;
        Draw(layer_->GetOffscreen(), now);
    } else {
        // Force has no effect on a hidden control; only a pending erase gets through.
        if (!erasePending_)
            return;
        erasePending_ = false;
        Erase(layer_->GetOffscreen(), now);
    }
    // Drawing may have removed the control from its layer.
    if (layer_)
        layer_->InvalidateRect(region, now);
}

void CJelControl::Show(bool redraw) {
    if (!created_)
        return;
    visible_ = true;
    if (redraw)
        SetDirty(true);
}

void CJelControl::Hide(bool redraw) {
    if (!created_)
        return;
    // Only the change from visible to hidden requests an erase, so repeated calls do not erase
    // again. The request stands even when redraw is false.
    if (visible_) {
        visible_ = false;
        erasePending_ = true;
    }
    if (redraw)
        SetDirty(true);
}

void CJelControl::OnSetKeyFocus(CJelKeyFocus*) {
    SetDirty(true);
    if (listener_)
        listener_->OnSetKeyFocus(this);
    DoSetKeyFocus();
}

void CJelControl::OnKillKeyFocus(CJelKeyFocus*) {
    // Reset before the listener is told, so it already reads -1 from GetKeyFocusIndex.
    keyFocusIndex_ = -1;
    SetDirty(true);
    if (listener_)
        listener_->OnKillKeyFocus(this);
    DoKillKeyFocus();
}

bool CJelControl::OnKeyDown(CJelKeyFocus*, int character, int virtualKey, int modifiers) {
    if (listener_ && listener_->OnKeyDown(this, character, virtualKey, modifiers))
        return true;
    return DoKeyDown(character, virtualKey, modifiers);
}

bool CJelControl::OnSecondaryKeyDown(CJelKeyFocus*, int character, int virtualKey, int modifiers) {
    if (listener_ && listener_->OnSecondaryKeyDown(this, character, virtualKey, modifiers))
        return true;
    return DoSecondaryKeyDown(character, virtualKey, modifiers);
}

bool CJelControl::OnKeyUp(CJelKeyFocus*, int character, int virtualKey, int modifiers) {
    if (listener_ && listener_->OnKeyUp(this, character, virtualKey, modifiers))
        return true;
    return DoKeyUp(character, virtualKey, modifiers);
}

bool CJelControl::OnChar(CJelKeyFocus*, int character) {
    if (listener_ && listener_->OnChar(this, character))
        return true;
    return DoChar(character);
}

bool CJelControl::HitTest(CJelKeyFocus*, int screenX, int screenY) {
    JelPoint p{screenX, screenY};
    if (layer_)
        layer_->ScreenToLayer(p);
    // Contains compares with rect_, which is in layer coordinates, so the control's origin is not
    // subtracted here.
    return Contains(p.x, p.y);
}

void CJelControl::Enable(bool redraw) {
    if (!created_ || enabled_)
        return;
    // Set before the hook, so DoEnable already sees the new state; the test above makes it run
    // once per change.
    enabled_ = true;
    DoEnable(redraw);
    if (redraw)
        SetDirty(true);
}

void CJelControl::Disable(bool redraw) {
    if (!created_ || !enabled_)
        return;
    enabled_ = false;
    DoDisable(redraw);
    if (redraw)
        SetDirty(true);
}

void CJelControl::SetKeyFocus(int index) {
    if (!created_ || !layer_)
        return;
    if (index == -1)
        layer_->KillKeyFocus(this);
    else
        layer_->SetKeyFocus(this);
    // Stored after the layer call, so a focus callback that resets the index during that call
    // cannot undo it.
    keyFocusIndex_ = index;
    SetDirty(true);
}

void CJelControl::KillKeyFocus(CJelKeyFocusListener* listener) {
    if (!created_ || !layer_)
        return;
    layer_->KillKeyFocus(listener);
    // This control's index is reset even when the listener passed in is another one.
    keyFocusIndex_ = -1;
    SetDirty(true);
}

bool CJelControl::HasKeyFocus() const {
    return layer_ && layer_->HasKeyFocus(const_cast<CJelControl*>(this));
}

void CJelControl::DropKeyFocus() {
    if (created_ && layer_)
        ReleaseFocusOfLayer();
}

void CJelControl::SetFrameMargin(int margin) {
    // Never negative, which the frame rectangle and the ring loop rely on.
    frameMargin_ = std::max(margin, 0);
    UpdateFrameRect();
}

// Has to run after each change of rect_ or the margin. With margin 3, a control spanning 10 to 60
// gets a frame from 7 to 63.
void CJelControl::UpdateFrameRect() {
    SetRect(&frameRect_, rect_.left - frameMargin_, rect_.top - frameMargin_, rect_.right + frameMargin_,
            rect_.bottom + frameMargin_);
}

// The reverse of FromScreen: the control's origin is added first, then the layer converts. Without
// a layer the point stays in layer coordinates.
bool CJelControl::ControlToScreen(JelPoint& p) const {
    p.x += rect_.left;
    p.y += rect_.top;
    if (layer_)
        layer_->LayerToScreen(p);
    return true;
}

void CJelControl::ApplyCursor() {
    // A negative id leaves the current cursor alone.
    if (cursorId_ >= 0)
        if (CJelMouse* mouse = CJelMouse::Get())
            mouse->SetCursor(cursorId_);
}

float CJelControl::GetAccelerationFactor() {
    // Shares lastEventTime_ with GetAcceleratedStep, so calling both for one event makes the
    // second see almost no gap and return 1.0.
    return y5::AccelerationFactor(&lastEventTime_, GetTickCountMs(), 0);
}

float CJelControl::GetAcceleratedStep(int step, int modifiers) {
    // A step of 4 after 200 ms gives 1.0, and with Shift 0.4; the fraction is left to the caller.
    return y5::AccelerationFactor(&lastEventTime_, GetTickCountMs(), modifiers) * static_cast<float>(step);
}
