// A layer of a window: a rectangle of the window with its own offscreen image, a list of controls
// (not owned) and its own handlers for what no control takes. A layer is created hidden; only
// Show makes it drawn and reachable by the mouse.
#pragma once

#include <vector>

#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/Utilities.h"

class CJelControl;
class CJelOffscreenContext;
class CJelWindow;

class CJelWindowLayer : public CJelMouseListener,
                        public CJelKeyListener,
                        public CJelDragListener,
                        public CJelKeyFocusListener {
public:
    CJelWindowLayer();
    ~CJelWindowLayer() override;

    CJelWindowLayer(const CJelWindowLayer&) = delete;
    CJelWindowLayer& operator=(const CJelWindowLayer&) = delete;

    // Screen-coordinate entries convert to layer coordinates and dispatch; the mouse-only forms
    // return false.
#define Y5_JEL_LAYER_HANDLER(name)                                                                                     \
    bool Handle##name(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;                            \
    bool Handle##name(CJelMouse*) override { return false; }                                                          \
    virtual bool Dispatch##name(CJelMouse* mouse, int x, int y, int modifiers);
    Y5_JEL_MOUSE_EVENTS(Y5_JEL_LAYER_HANDLER)
#undef Y5_JEL_LAYER_HANDLER
    bool HandleMouseWheel(CJelMouse* mouse, int screenX, int screenY, int axis, int delta, int modifiers) override;
    virtual bool DispatchMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers);

    // Throws "Failed to create offscreen bitmap." when the offscreen cannot be made.
    virtual bool Create(int x, int y, int width, int height, CJelWindow* window);
    virtual bool Destroy();
    virtual bool Resize(int width, int height, bool redraw);
    // Always false, also when the layer moved.
    virtual bool Move(int x, int y, bool redraw);
    virtual bool Show(bool redraw);
    virtual bool Hide(bool redraw);
    virtual bool AddControl(CJelControl* control, bool redraw);
    virtual bool RemoveControl(CJelControl* control);
    virtual void RemoveAllControls();
    virtual void InvalidateLayerRect(const JelRect& r);
    virtual void InvalidateLayer();
    virtual bool OnCreate() { return true; }
    // False refuses the destruction.
    virtual bool OnDestroy() { return true; }
    virtual void OnDetachWindow(CJelWindow* window);
    virtual void OnResizing(int* /*width*/, int* /*height*/) {}
    virtual void OnResized(int /*width*/, int /*height*/) {}
    virtual void OnMoving(int* /*x*/, int* /*y*/) {}
    virtual void OnMoved(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}

    // The layer's own drag handlers, in layer coordinates, when no control took the event.
    virtual bool OnLayerDragEnter(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnLayerDragOver(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnLayerDrop(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnLayerDragLeave(void*) { return false; }
    bool HandleDragEnter(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                         int* effect) override;
    bool HandleDragOver(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                        int* effect) override;
    bool HandleDrop(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                    int* effect) override;
    bool HandleDragLeave(void* source) override;

    int GetWidth() const;
    int GetHeight() const;
    void Invalidate(bool now);
    void InvalidateRect(const JelRect& r, bool now);
    void InvalidateRect(int x, int y, int width, int height, bool now);
    bool ScreenToLayer(JelPoint& p) const;
    bool LayerToScreen(JelPoint& p) const;
    void SetKeyFocus(CJelKeyFocusListener* listener);
    void KillKeyFocus(CJelKeyFocusListener* listener);
    bool HasKeyFocus(CJelKeyFocusListener* listener) const;

    bool IsCreated() const { return created_; }
    bool IsVisible() const { return visible_; }
    const JelRect& GetRect() const { return rect_; }
    bool Contains(int x, int y) const {
        return x >= rect_.left && x < rect_.right && y >= rect_.top && y < rect_.bottom;
    }
    CJelWindow* GetWindow() const { return window_; }
    void SetWindow(CJelWindow* window) { window_ = window; }
    CJelOffscreenContext* GetOffscreen() const {
        return created_ ? offscreen_ : nullptr;
    }
    const std::vector<CJelControl*>& GetControls() const { return controls_; }

private:
    template <typename Local, typename Own> bool Dispatch(int x, int y, Local local, Own own);
    JelPoint ToLayer(int screenX, int screenY) const;
    void Detach(CJelControl* control);

    bool created_ = false;
    JelRect rect_{};
    CJelWindow* window_ = nullptr;
    CJelOffscreenContext* offscreen_ = nullptr;
    bool visible_ = false;
    std::vector<CJelControl*> controls_;
};
