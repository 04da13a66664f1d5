/*
 * Routes input from one platform view to a stack of layers and composes their bitmaps when the
 * view asks to be drawn. Screen points are converted to view points here, and mouse events reach a
 * layer in its own coordinates, while drags keep screen coordinates for the layer to convert.
 * Redraw requests either go straight to the view or wait in dirtyUnion_ or dirtyList_ until
 * FlushDirtyRects. Most of this depends on contentView_: between SetPlatformViews(nullptr,
 * nullptr) and the next attach, redraws, focus requests and conversions do nothing.
 */
#include "framework/Window.h"

#include <algorithm>
#include <cairo.h>
#include <new>
#include <stdexcept>

#include "framework/DrawContext.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/WindowLayer.h"

namespace {

// Shared edges count as covered, so a rectangle covers its equal and AddDirtyRect drops exact
// duplicates.
bool Covers(const JelRect& outer, const JelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

} // namespace

CJelWindow::CJelWindow() : keyFocus_(new CJelKeyFocus) {}

CJelWindow::~CJelWindow() {
    delete keyFocus_;
}

// Takes view coordinates and hands `call` the layer with the point relative to its top left
// corner: (120, 50) over a layer at (100, 40) arrives as (20, 10). A layer that returns false lets
// the event through to the next one behind it.
template <typename Call> bool CJelWindow::DispatchMouse(int x, int y, Call call) {
    // Front to back; a handler may change the stack, so the walk re-checks the count.
    for (int i = GetLayerCount() - 1; i >= 0; --i) {
        // If the handler of layer 2 removes two of three layers and declines the event, index 1 is
        // now past the end and is skipped, and the walk goes on at 0.
        if (i >= GetLayerCount())
            continue;
        CJelWindowLayer* layer = layers_[static_cast<size_t>(i)];
        if (!layer->IsVisible() || !layer->Contains(x, y))
            continue;
        if (call(layer, x - layer->GetRect().left, y - layer->GetRect().top))
            return true;
    }
    return false;
}

// Defines two forms of each event. On takes view coordinates and goes straight to the layers.
// Handle takes screen coordinates and first records the window, both points and the modifiers in
// the mouse state, where the mouse-only forms find them. Without a content view the conversion
// leaves the point as it was.
#define Y5_JEL_WINDOW_HANDLER(name)                                                                                    \
    bool CJelWindow::On##name(CJelMouse* mouse, int x, int y, int modifiers) {                                        \
        return DispatchMouse(x, y, [&](CJelWindowLayer* layer, int lx, int ly) {                                       \
            return layer->Dispatch##name(mouse, lx, ly, modifiers);                                                    \
        });                                                                                                            \
    }                                                                                                                  \
    bool CJelWindow::Handle##name(CJelMouse* mouse, int screenX, int screenY, int modifiers) {                        \
        JelPoint p{screenX, screenY};                                                                                  \
        if (mouse) {                                                                                                   \
            mouse->state.eventWindow = this;                                                                           \
            mouse->state.screen = p;                                                                                   \
            JelPoint view = p;                                                                                         \
            ScreenToView(view);                                                                                        \
            mouse->state.view = view;                                                                                  \
            mouse->state.modifiers = modifiers;                                                                        \
        }                                                                                                              \
        ScreenToView(p);                                                                                               \
        return On##name(mouse, p.x, p.y, modifiers);                                                                   \
    }
Y5_JEL_MOUSE_EVENTS(Y5_JEL_WINDOW_HANDLER)
#undef Y5_JEL_WINDOW_HANDLER

// Of the mouse-only forms the window answers the two single presses the bridge sends that way.
bool CJelWindow::HandleLButtonDown(CJelMouse* mouse) {
    // Uses the view point and modifiers already in the mouse state, so these must have been filled
    // in for this event before the call.
    return mouse && OnLButtonDown(mouse, mouse->state.view.x, mouse->state.view.y, mouse->state.modifiers);
}
bool CJelWindow::HandleRButtonDown(CJelMouse* mouse) {
    return mouse && OnRButtonDown(mouse, mouse->state.view.x, mouse->state.view.y, mouse->state.modifiers);
}
bool CJelWindow::HandleLButtonDblClk(CJelMouse*) { return false; }
bool CJelWindow::HandleLButtonUp(CJelMouse*) { return false; }
bool CJelWindow::HandleRButtonDblClk(CJelMouse*) { return false; }
bool CJelWindow::HandleRButtonUp(CJelMouse*) { return false; }
bool CJelWindow::HandleMButtonDown(CJelMouse*) { return false; }
bool CJelWindow::HandleMButtonDblClk(CJelMouse*) { return false; }
bool CJelWindow::HandleMButtonUp(CJelMouse*) { return false; }
bool CJelWindow::HandleMouseMove(CJelMouse*) { return false; }

bool CJelWindow::OnMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers) {
    return DispatchMouse(x, y, [&](CJelWindowLayer* layer, int lx, int ly) {
        return layer->DispatchMouseWheel(mouse, lx, ly, axis, delta, modifiers);
    });
}

// Unlike the button and move forms, this leaves the mouse state untouched; the point travels in
// the arguments alone.
bool CJelWindow::HandleMouseWheel(CJelMouse* mouse, int screenX, int screenY, int axis, int delta, int modifiers) {
    JelPoint p{screenX, screenY};
    ScreenToView(p);
    return OnMouseWheel(mouse, p.x, p.y, axis, delta, modifiers);
}

void CJelWindow::InvalidateNow(const JelRect* r) {
    if (!parentHandle_ || !contentView_)
        return;
    contentView_->MarkForRedraw(r);
}

// List mode keeps partly overlapping rectangles apart, which redraws less area but costs more
// calls. With {0,0,50,50} stored, {10,10,20,20} is dropped and {0,0,100,100} takes its place.
// Union mode grows one rectangle: {10,10,20,20} and {50,5,60,15} become {10,5,60,20}.
void CJelWindow::AddDirtyRect(const JelRect* given) {
    JelRect r{};
    if (given)
        r = *given;
    else
        GetClientRect(&r);
    if (invalidateMode_ == kJelInvalidateList) {
        for (JelRect& entry : dirtyList_) {
            if (Covers(entry, r))
                return;
            if (Covers(r, entry)) {
                entry = r;
                return;
            }
        }
        dirtyList_.push_back(r);
        return;
    }
    // A union without width means nothing is pending; it is replaced rather than merged so that
    // its zero corner cannot stretch the result.
    if (dirtyUnion_.right <= dirtyUnion_.left)
        dirtyUnion_ = r;
    else
        UnionRect(&dirtyUnion_, &dirtyUnion_, &r);
}

void CJelWindow::FlushDirtyRects() {
    if (invalidateMode_ == kJelInvalidateUnion) {
        const JelRect r = dirtyUnion_;
        // Cleared before the call, so that a rectangle added while InvalidateNow runs is kept for
        // the next flush.
        dirtyUnion_ = JelRect{};
        if (r.right > r.left && r.bottom > r.top)
            InvalidateNow(&r);
        return;
    }
    // InvalidateNow must not add to dirtyList_ from inside this loop, since growing the vector
    // would invalidate the iteration. Without a view the pending rectangles are discarded.
    if (contentView_)
        for (const JelRect& r : dirtyList_)
            InvalidateNow(&r);
    dirtyList_.clear();
}

// Leaves `out` untouched when there is no view, which is why the callers here start from a zeroed
// rectangle.
void CJelWindow::GetClientRect(JelRect* out) {
    if (!out || !contentView_)
        return;
    SetRect(out, 0, 0, contentView_->Width(), contentView_->Height());
}

// Must run while the content view is still attached, or UnregisterDragTypes has no view to turn
// drops off for.
void CJelWindow::OnDestroy() {
    RemoveAllLayers(false);
    UnregisterDragTypes();
}

void CJelWindow::DrawLayers(CJelDrawContext* context, const JelRect& r) {
    for (CJelWindowLayer* layer : layers_) {
        if (!layer->IsVisible() || !layer->GetOffscreen())
            continue;
        // The source offset turns the view position into a position in the layer's bitmap: a
        // region starting at x = 30 reads a layer at x = 10 from column 20. It is negative when
        // the region starts left of or above the layer.
        layer->GetOffscreen()->CopyTo(context, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                      r.left - layer->GetRect().left, r.top - layer->GetRect().top);
    }
}

// Drags go back to front and reach every visible layer, whatever its rectangle: a layer may take a
// drag anywhere over the window.
#define Y5_JEL_WINDOW_DRAG(name)                                                                                       \
    bool CJelWindow::Handle##name(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,   \
                                  int* effect) {                                                                       \
        for (size_t i = 0; i < layers_.size(); ++i)                                                                    \
            if (layers_[i]->IsVisible() && layers_[i]->Handle##name(source, items, screenX, screenY, modifiers, effect)) \
                return true;                                                                                           \
        JelPoint p{screenX, screenY};                                                                                  \
        ScreenToView(p);                                                                                               \
        return OnWindow##name(source, items, p.x, p.y, modifiers, effect);                                             \
    }
// The layers get screen coordinates because they convert the point themselves. The first one that
// returns true ends the walk, and the window's own handler runs when none does.
Y5_JEL_WINDOW_DRAG(DragEnter)
Y5_JEL_WINDOW_DRAG(DragOver)
Y5_JEL_WINDOW_DRAG(Drop)
#undef Y5_JEL_WINDOW_DRAG

bool CJelWindow::HandleDragLeave(void* source) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i]->IsVisible() && layers_[i]->HandleDragLeave(source))
            return true;
    return OnWindowDragLeave(source);
}

bool CJelWindow::AddLayer(CJelWindowLayer* layer, bool redraw) {
    if (!layer || GetLayerIndex(layer) >= 0)
        return false;
    try {
        // Reserving first means that the push_back below cannot fail, so a shortage of memory
        // leaves both the stack and the layer unchanged.
        layers_.reserve(layers_.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    layers_.push_back(layer);
    layer->SetWindow(this);
    if (redraw) {
        JelRect client{};
        GetClientRect(&client);
        InvalidateNow(&client);
    }
    return true;
}

bool CJelWindow::RemoveLayer(CJelWindowLayer* layer, bool redraw) {
    const int index = GetLayerIndex(layer);
    if (index < 0)
        return false;
    // The hook runs while the layer is still in the stack and the window is still usable, so that
    // it can give up the key focus.
    layer->OnDetachWindow(this);
    // The hook may have changed the stack; take out the entry wherever it is now.
    auto it = std::find(layers_.begin(), layers_.end(), layer);
    if (it != layers_.end())
        layers_.erase(it);
    if (layers_.empty())
        layers_.shrink_to_fit();
    if (redraw) {
        JelRect client{};
        GetClientRect(&client);
        InvalidateNow(&client);
    }
    return true;
}

// Runs until the stack is empty, so layers that a detach hook adds are removed as well. The front
// layer is looked up again after its hook because the hook may already have taken it out.
void CJelWindow::RemoveAllLayers(bool redraw) {
    while (!layers_.empty()) {
        CJelWindowLayer* front = layers_.back();
        front->OnDetachWindow(this);
        auto it = std::find(layers_.begin(), layers_.end(), front);
        if (it != layers_.end())
            layers_.erase(it);
    }
    layers_.shrink_to_fit();
    if (redraw) {
        JelRect client{};
        GetClientRect(&client);
        InvalidateNow(&client);
    }
}

int CJelWindow::GetLayerIndex(const CJelWindowLayer* layer) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == layer)
            return static_cast<int>(i);
    return -1;
}

// Moving to either end keeps the order of the others: with A B C D from back to front, B to front
// gives A C D B and C to back gives C A B D. A step past either end, or an unknown mode, changes
// nothing but still returns true and redraws if asked. A layer that is not in the stack gives
// false.
bool CJelWindow::ChangeLayerOrder(CJelWindowLayer* layer, int mode, bool redraw) {
    try {
        const int index = GetLayerIndex(layer);
        if (index < 0)
            throw std::runtime_error("Layer is not found.");
        auto at = layers_.begin() + index;
        switch (mode) {
        case kJelLayerToFront:
            std::rotate(at, at + 1, layers_.end());
            break;
        case kJelLayerToBack:
            std::rotate(layers_.begin(), at, at + 1);
            break;
        case kJelLayerForward:
            if (index + 1 < GetLayerCount())
                std::swap(*at, *(at + 1));
            break;
        case kJelLayerBackward:
            if (index > 0)
                std::swap(*at, *(at - 1));
            break;
        default:
            break;
        }
        if (redraw) {
            JelRect client{};
            GetClientRect(&client);
            InvalidateNow(&client);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CJelWindow::Invalidate(const JelRect* r, bool now) {
    if (now)
        InvalidateNow(r);
    else
        AddDirtyRect(r);
}

// Rectangles already collected stay in the store of the old mode, which FlushDirtyRects reads only
// in that mode, so flush before switching. Unknown modes are ignored.
void CJelWindow::SetInvalidateMode(int mode) {
    if (mode == kJelInvalidateUnion || mode == kJelInvalidateList)
        invalidateMode_ = mode;
}

void CJelWindow::SetKeyFocus(CJelKeyFocusListener* listener) {
    if (contentView_)
        keyFocus_->SetFocus(listener, contentView_);
}

// Null takes the focus from whoever has it; a listener can give up only its own, so a late call
// does not disturb a newer holder.
void CJelWindow::KillKeyFocus(CJelKeyFocusListener* listener) {
    if (!listener || keyFocus_->GetFocus() == listener)
        keyFocus_->KillFocus();
}

bool CJelWindow::HasKeyFocus(CJelKeyFocusListener* listener) const {
    // The first test makes a null listener give false even when nobody has the focus.
    return keyFocus_->GetFocus() && keyFocus_->GetFocus() == listener;
}

// Returns false and leaves the point as it was when no view is attached.
bool CJelWindow::ScreenToView(JelPoint& p) const {
    return contentView_ && contentView_->ScreenToView(p);
}

bool CJelWindow::ViewToScreen(JelPoint& p) const {
    return contentView_ && contentView_->ViewToScreen(p);
}

JelRect CJelWindow::DirtyRegionToRect(double x, double y, double width, double height) {
    // Grown by 2.5 so that the scaled, filtered copy of a neighbouring pixel is redrawn too.
    JelRect r{};
    // The casts cut towards zero: x = 10, y = 20, width 30 and height 40 give left 7, top 17,
    // right 42 and bottom 17 + 40 + 5 = 62. At x = 0 the left edge is -2.
    r.left = static_cast<int32_t>(x - 2.5);
    r.top = static_cast<int32_t>(y - 2.5);
    r.right = static_cast<int32_t>(x + width + 2.5);
    r.bottom = static_cast<int32_t>(static_cast<double>(r.top) + height + 5.0);
    return r;
}

void CJelWindow::DrawRect(cairo_t* context, double x, double y, double width, double height) {
    if (!context)
        return;
    // The block ends the life of drawContext before cairo_restore, so that its destructor still
    // works within the saved state and the caller gets its cairo state back as it was.
    cairo_save(context);
    {
        const int viewHeight = contentView_ ? contentView_->Height() : 0;
        CJelDrawContext drawContext(context, static_cast<float>(viewHeight));
        drawContext.SetWidth(contentView_ ? contentView_->Width() : 0);
        DrawLayers(&drawContext, DirtyRegionToRect(x, y, width, height));
    }
    cairo_restore(context);
}

void CJelWindow::RegisterDragTypes() {
    if (contentView_)
        contentView_->AcceptDrops(true);
}

void CJelWindow::UnregisterDragTypes() {
    if (contentView_)
        contentView_->AcceptDrops(false);
}

// Set both together: InvalidateNow needs the parent as well as the view, while the coordinate
// conversions need just the view.
void CJelWindow::SetPlatformViews(void* parent, y5::JelView* content) {
    parentHandle_ = parent;
    platformParent_ = parent;
    contentView_ = content;
}
