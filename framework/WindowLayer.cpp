/*
 * Keeps one rectangle of a window with its own offscreen bitmap and a list of controls, and passes
 * mouse and drag events on to those controls in their own coordinates. Create makes the bitmap,
 * places the layer and joins the window; Destroy gives up focus and capture, detaches the controls
 * and forgets the window. rect_ is in view coordinates, and its size follows that of the bitmap.
 * The calls that change the layer's life, place or visibility hold CJelUiLock and nest within each
 * other, so the lock must allow the same thread to take it again.
 */
#include "framework/WindowLayer.h"

#include <algorithm>

#include "framework/Control.h"
#include "framework/Locks.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"

CJelWindowLayer::CJelWindowLayer() {
    CJelUiLock lock;
}

CJelWindowLayer::~CJelWindowLayer() {
    CJelUiLock lock;
    // Virtual calls made from a destructor stop at this class, so a derived class that needs its
    // own hooks to run must call Destroy before its destructor ends.
    if (created_)
        Destroy();
    delete offscreen_;
}

// Goes from screen to view to layer: a view point of (70, 30) in a layer at (50, 20) becomes (20,
// 10). Before creation the point comes back unchanged, and without a window it is taken to be in
// view coordinates already.
JelPoint CJelWindowLayer::ToLayer(int screenX, int screenY) const {
    JelPoint p{screenX, screenY};
    if (created_) {
        if (window_)
            window_->ScreenToView(p);
        p.x -= rect_.left;
        p.y -= rect_.top;
    }
    return p;
}

// Controls in insertion order, then the layer itself. While this layer holds the mouse capture
// its own handler takes every event, whatever control lies under the pointer.
template <typename Local, typename Own> bool CJelWindowLayer::Dispatch(int x, int y, Local local, Own own) {
    CJelMouse* mouse = CJelMouse::Get();
    if (!mouse || mouse->GetCapture() != static_cast<CJelMouseListener*>(this)) {
        // Where controls overlap, the one added first is asked first. The index and the size are
        // read afresh on each pass because a handler may change the list. A control that returns
        // false leaves the event to later controls and in the end to the layer.
        for (size_t i = 0; i < controls_.size(); ++i) {
            CJelControl* control = controls_[i];
            if (!control->IsVisible() || !control->IsEnabled() || !control->Contains(x, y))
                continue;
            if (local(control, x - control->GetRect().left, y - control->GetRect().top))
                return true;
        }
    }
    return own();
}

#define Y5_JEL_LAYER_HANDLER(name)                                                                                     \
    bool CJelWindowLayer::Dispatch##name(CJelMouse* mouse, int x, int y, int modifiers) {                             \
        return Dispatch(                                                                                               \
            x, y, [&](CJelControl* c, int cx, int cy) { return c->On##name(mouse, cx, cy, modifiers); },               \
            [&] { return On##name(mouse, x, y, modifiers); });                                                         \
    }                                                                                                                  \
    bool CJelWindowLayer::Handle##name(CJelMouse* mouse, int screenX, int screenY, int modifiers) {                   \
        const JelPoint p = ToLayer(screenX, screenY);                                                                  \
        return Dispatch##name(mouse, p.x, p.y, modifiers);                                                             \
    }
// The window calls the Dispatch forms with layer coordinates; the Handle forms take a screen
// point, convert it and join the same path.
Y5_JEL_MOUSE_EVENTS(Y5_JEL_LAYER_HANDLER)
#undef Y5_JEL_LAYER_HANDLER

bool CJelWindowLayer::DispatchMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers) {
    return Dispatch(
        x, y, [&](CJelControl* c, int cx, int cy) { return c->OnMouseWheel(mouse, cx, cy, axis, delta, modifiers); },
        [&] { return OnMouseWheel(mouse, x, y, axis, delta, modifiers); });
}

bool CJelWindowLayer::HandleMouseWheel(CJelMouse* mouse, int screenX, int screenY, int axis, int delta,
                                       int modifiers) {
    const JelPoint p = ToLayer(screenX, screenY);
    return DispatchMouseWheel(mouse, p.x, p.y, axis, delta, modifiers);
}

bool CJelWindowLayer::Create(int x, int y, int width, int height, CJelWindow* window) {
    CJelUiLock lock;
    // A layer created again at its former size draws into the bitmap it had; otherwise this throws
    // before anything changes when the bitmap cannot be made.
    if (!offscreen_ || offscreen_->GetBitmap()->GetWidth() != width || offscreen_->GetBitmap()->GetHeight() != height) {
        auto* offscreen = new CJelOffscreenContext(width, height);
        delete offscreen_;
        offscreen_ = offscreen;
    }
    SetRect(&rect_, x, y, x + width, y + height);
    window_ = window;
    created_ = true;
    // A layer already in this window's stack keeps its position there, as AddLayer turns it away.
    if (window)
        window->AddLayer(this, false);
    // Runs last, so that the hook finds the bitmap, rectangle and window in place. If it returns
    // false the layer still counts as created.
    return OnCreate();
}

bool CJelWindowLayer::Destroy() {
    CJelUiLock lock;
    if (!created_)
        return false;
    // Focus and capture go first, so that input is no longer aimed at the layer while it is taken
    // apart. They stay given up even when OnDestroy refuses and the layer lives on.
    if (window_)
        window_->KillKeyFocus(this);
    if (CJelKey::Get() && CJelKey::Get()->GetListener() == this)
        CJelKey::ReleaseFocus();
    CJelMouse* mouse = CJelMouse::Get();
    if (mouse && mouse->GetCapture() == static_cast<CJelMouseListener*>(this))
        mouse->ReleaseCapture();
    if (!OnDestroy())
        return false;
    // Needs created_ and window_ still set, as Hide uses both to mark the area for the next flush.
    Hide(false);
    RemoveAllControls();
    // The offscreen stays with the object, for a later creation at the same size.
    window_ = nullptr;
    rect_ = JelRect{};
    created_ = false;
    return true;
}

bool CJelWindowLayer::Resize(int width, int height, bool redraw) {
    CJelUiLock lock;
    if (!created_)
        return false;
    // Read before the bitmap changes, because GetWidth and GetHeight report the bitmap's size.
    const int oldWidth = GetWidth();
    const int oldHeight = GetHeight();
    // The hook gets pointers and may adjust the size; what it leaves there is used from here on.
    OnResizing(&width, &height);
    if (!offscreen_->Resize(width, height))
        return false;
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
    OnResized(width, height);
    if (redraw && window_) {
        // Covers the old and the new extent, so that the strip given up by a shrinking side is
        // redrawn: 200 x 100 resized to 150 x 120 redraws 200 x 120.
        const JelRect both{rect_.left, rect_.top, rect_.left + std::max(oldWidth, width),
                           rect_.top + std::max(oldHeight, height)};
        window_->InvalidateNow(&both);
    }
    return true;
}

bool CJelWindowLayer::Move(int x, int y, bool redraw) {
    CJelUiLock lock;
    if (!created_)
        return false;
    const JelRect old = rect_;
    // The hook may change the target position before it is applied.
    OnMoving(&x, &y);
    SetRect(&rect_, x, y, x + GetWidth(), y + GetHeight());
    OnMoved(rect_.left, rect_.top, rect_.right, rect_.bottom);
    if (window_ && visible_) {
        // Both places need a redraw: a 100 x 50 layer moved from (0, 0) to (30, 10) marks
        // {0,0,130,60}. Here `redraw` chooses between at once and the next flush, whereas in
        // Resize false means no redraw request.
        JelRect both{};
        UnionRect(&both, &old, &rect_);
        window_->Invalidate(&both, redraw);
    }
    return false;
}

bool CJelWindowLayer::Show(bool redraw) {
    CJelUiLock lock;
    if (!created_)
        return false;
    visible_ = true;
    // With `redraw` false the rectangle is still marked, but it waits for the window's next flush;
    // Hide does the same.
    if (window_)
        window_->Invalidate(&rect_, redraw);
    return true;
}

bool CJelWindowLayer::Hide(bool redraw) {
    CJelUiLock lock;
    if (!created_)
        return false;
    visible_ = false;
    if (window_)
        window_->Invalidate(&rect_, redraw);
    return true;
}

// There is no check for duplicates: a control added twice is listed twice and is offered events
// twice. The layer does not delete its controls.
bool CJelWindowLayer::AddControl(CJelControl* control, bool redraw) {
    if (!control)
        return false;
    control->SetLayer(this);
    controls_.push_back(control);
    control->SetDirty(true);
    if (redraw)
        control->Update(true, true);
    return true;
}

void CJelWindowLayer::Detach(CJelControl* control) {
    control->DropKeyFocus();
    control->DetachLayer(this);
}

bool CJelWindowLayer::RemoveControl(CJelControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return false;
    Detach(control);
    control->SetLayer(nullptr);
    // The hooks may have changed the list; erase the first entry wherever it is now.
    it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end())
        controls_.erase(it);
    return true;
}

void CJelWindowLayer::RemoveAllControls() {
    while (!controls_.empty()) {
        CJelControl* last = controls_.back();
        // Taken off the list before its hooks run, so the loop moves on whatever they do, and a
        // RemoveControl for it from a hook finds nothing.
        controls_.pop_back();
        Detach(last);
    }
}

// Takes layer coordinates: {5,5,15,15} in a layer at (50, 20) becomes {55,25,65,35} in the view.
// The request goes to the window at once, while InvalidateRect can also leave it for the next
// flush.
void CJelWindowLayer::InvalidateLayerRect(const JelRect& r) {
    if (!created_ || !window_)
        return;
    const JelRect moved{r.left + rect_.left, r.top + rect_.top, r.right + rect_.left, r.bottom + rect_.top};
    window_->InvalidateNow(&moved);
}

void CJelWindowLayer::InvalidateLayer() {
    if (created_ && window_)
        window_->InvalidateNow(&rect_);
}

void CJelWindowLayer::OnDetachWindow(CJelWindow* window) {
    // Null drops the focus whoever holds it, so a control of this layer cannot keep it after the
    // layer has left.
    if (window)
        window->KillKeyFocus(nullptr);
    window_ = nullptr;
}

// A drag reaches visible controls whether they are enabled or not; each control's drag-target flag
// records that it was told of the enter, so that it is told of the leave exactly once.
bool CJelWindowLayer::HandleDragEnter(void* source, const CJelDragData* items, int screenX, int screenY,
                                      int modifiers, int* effect) {
    const JelPoint p = ToLayer(screenX, screenY);
    for (CJelControl* c : controls_) {
        if (!c->IsVisible() || !c->Contains(p.x, p.y))
            continue;
        // Set before the call and kept when the control declines, so a declining control also
        // hears of the leave. The drag handlers must not add or remove controls, as these loops
        // iterate over the list directly.
        c->SetDragTarget(true);
        if (c->OnCtrlDragEnter(source, items, p.x - c->GetRect().left, p.y - c->GetRect().top, modifiers, effect))
            return true;
    }
    return OnLayerDragEnter(source, items, p.x, p.y, modifiers, effect);
}

// Goes through the whole list even after a control has handled the drag, because later controls
// may still be owed a leave. The first visit to a control counts as its enter, and overs follow
// from the next call on.
bool CJelWindowLayer::HandleDragOver(void* source, const CJelDragData* items, int screenX, int screenY,
                                     int modifiers, int* effect) {
    const JelPoint p = ToLayer(screenX, screenY);
    bool handled = false;
    for (CJelControl* c : controls_) {
        if (!c->IsVisible())
            continue;
        const bool inside = c->Contains(p.x, p.y);
        if (!inside && c->IsDragTarget()) {
            c->OnCtrlDragLeave(source);
            c->SetDragTarget(false);
        } else if (inside && !handled) {
            const int cx = p.x - c->GetRect().left, cy = p.y - c->GetRect().top;
            if (!c->IsDragTarget()) {
                c->SetDragTarget(true);
                handled = c->OnCtrlDragEnter(source, items, cx, cy, modifiers, effect);
            } else {
                handled = c->OnCtrlDragOver(source, items, cx, cy, modifiers, effect);
            }
        }
    }
    return handled || OnLayerDragOver(source, items, p.x, p.y, modifiers, effect);
}

bool CJelWindowLayer::HandleDragLeave(void* source) {
    for (CJelControl* c : controls_)
        if (c->IsVisible() && c->IsDragTarget())
            c->OnCtrlDragLeave(source);
    // Clears hidden controls too, so that a flag left from this drag does not turn the next enter
    // into an over.
    for (CJelControl* c : controls_)
        c->SetDragTarget(false);
    return OnLayerDragLeave(source);
}

bool CJelWindowLayer::HandleDrop(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                                 int* effect) {
    const JelPoint p = ToLayer(screenX, screenY);
    bool taken = false;
    for (CJelControl* c : controls_) {
        if (!c->IsVisible() || !c->Contains(p.x, p.y))
            continue;
        if (c->OnCtrlDrop(source, items, p.x - c->GetRect().left, p.y - c->GetRect().top, modifiers, effect)) {
            // The control that took the drop is cleared here so that the loop below does not send
            // it a leave; other controls still flagged get one, hidden or not.
            c->SetDragTarget(false);
            taken = true;
            break;
        }
    }
    for (CJelControl* c : controls_) {
        if (c->IsDragTarget()) {
            c->OnCtrlDragLeave(source);
            c->SetDragTarget(false);
        }
    }
    return taken || OnLayerDrop(source, items, p.x, p.y, modifiers, effect);
}

// Before creation the bitmap may not exist, and after Destroy it is kept but no longer counts,
// hence 0 in both cases.
int CJelWindowLayer::GetWidth() const {
    return created_ ? offscreen_->GetBitmap()->GetWidth() : 0;
}

int CJelWindowLayer::GetHeight() const {
    return created_ ? offscreen_->GetBitmap()->GetHeight() : 0;
}

void CJelWindowLayer::Invalidate(bool now) {
    if (created_ && window_)
        window_->Invalidate(&rect_, now);
}

void CJelWindowLayer::InvalidateRect(const JelRect& r, bool now) {
    if (!created_ || !window_)
        return;
    const JelRect moved{r.left + rect_.left, r.top + rect_.top, r.right + rect_.left, r.bottom + rect_.top};
    window_->Invalidate(&moved, now);
}

void CJelWindowLayer::InvalidateRect(int x, int y, int width, int height, bool now) {
    InvalidateRect(JelRect{x, y, x + width, y + height}, now);
}

// Reports a layer that is not created, where ToLayer would quietly return the same point.
bool CJelWindowLayer::ScreenToLayer(JelPoint& p) const {
    if (!created_)
        return false;
    p = ToLayer(p.x, p.y);
    return true;
}

// Undoes ToLayer in the opposite order, layer offset first. Without a window the result stays in
// view coordinates and the call still returns true.
bool CJelWindowLayer::LayerToScreen(JelPoint& p) const {
    if (!created_)
        return false;
    p.x += rect_.left;
    p.y += rect_.top;
    if (window_)
        window_->ViewToScreen(p);
    return true;
}

// Focus belongs to the window, so this does nothing for a layer that is in none.
void CJelWindowLayer::SetKeyFocus(CJelKeyFocusListener* listener) {
    if (window_)
        window_->SetKeyFocus(listener);
}

void CJelWindowLayer::KillKeyFocus(CJelKeyFocusListener* listener) {
    if (window_)
        window_->KillKeyFocus(listener);
}

bool CJelWindowLayer::HasKeyFocus(CJelKeyFocusListener* listener) const {
    return window_ && window_->HasKeyFocus(listener);
}
