// The part of a control that its layer relies on: its rectangle in layer coordinates, its
// visibility, enabled and drag-target flags, its local event handlers and its redraw marks.
#pragma once

#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/Utilities.h"

class CJelWindowLayer;

class CJelControl : public CJelMouseListener, public CJelKeyFocusListener {
public:
    CJelControl() = default;
    ~CJelControl() override = default;

    CJelControl(const CJelControl&) = delete;
    CJelControl& operator=(const CJelControl&) = delete;

    const JelRect& GetRect() const { return rect_; }
    void SetRect(const JelRect& r) { rect_ = r; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsDragTarget() const { return dragTarget_; }
    void SetDragTarget(bool target) { dragTarget_ = target; }
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }
    CJelWindowLayer* GetLayer() const { return layer_; }
    void SetLayer(CJelWindowLayer* layer) { layer_ = layer; }
    bool Contains(int x, int y) const {
        return x >= rect_.left && x < rect_.right && y >= rect_.top && y < rect_.bottom;
    }

    // Drag handlers in control coordinates.
    virtual bool OnCtrlDragEnter(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnCtrlDragOver(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnCtrlDragLeave(void*) { return false; }
    virtual bool OnCtrlDrop(void*, const CJelDragData*, int, int, int, int*) { return false; }

    // Draws a dirty control into its layer and marks its rectangle for the window.
    virtual void Update(bool /*force*/, bool /*now*/) {}
    // Gives up the window's key focus when this control holds it.
    virtual void DropKeyFocus();
    virtual void DetachLayer(CJelWindowLayer* layer) {
        if (layer_ == layer)
            layer_ = nullptr;
    }

private:
    JelRect rect_{};
    CJelWindowLayer* layer_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    bool dragTarget_ = false;
    bool dirty_ = false;
};
