// A window: one platform view that shows an ordered stack of layers. It owns no pixels: each layer
// draws into its own offscreen and a draw request copies the visible layers back to front. Mouse
// events go to the layers front to back, drags back to front. Redraws go to the platform at once
// or are collected and flushed once per idle tick.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/Utilities.h"

typedef struct _cairo cairo_t;
class CJelDrawContext;
class CJelWindowLayer;

namespace y5 {
class JelView;
}

enum JelInvalidateMode : int32_t { kJelInvalidateUnion = 0, kJelInvalidateList = 1 };
enum JelLayerOrderMode : int32_t { kJelLayerToFront = 0, kJelLayerToBack = 1, kJelLayerForward = 2, kJelLayerBackward = 3 };
enum JelDropEffect : int32_t { kJelDropNone = 0, kJelDropMove = 1, kJelDropCopy = 2, kJelDropLink = 3 };

class CJelWindow : public CJelMouseListener, public CJelDragListener {
public:
    CJelWindow();
    ~CJelWindow() override;

    CJelWindow(const CJelWindow&) = delete;
    CJelWindow& operator=(const CJelWindow&) = delete;

    // Local handlers, in view coordinates: offered to the visible layers containing the point, front
    // to back; the window itself never handles a mouse event.
#define Y5_JEL_WINDOW_HANDLER(name)                                                                                    \
    bool On##name(CJelMouse* mouse, int x, int y, int modifiers) override;                                            \
    bool Handle##name(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;                            \
    bool Handle##name(CJelMouse* mouse) override;
    Y5_JEL_MOUSE_EVENTS(Y5_JEL_WINDOW_HANDLER)
#undef Y5_JEL_WINDOW_HANDLER
    bool OnMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers) override;
    bool HandleMouseWheel(CJelMouse* mouse, int screenX, int screenY, int axis, int delta, int modifiers) override;

    virtual bool IsMouseInside() { return false; }
    // The pointer left the content view, whatever it was over.
    virtual void OnMouseLeave() {}
    // r null: the whole content view. Nothing while the window is closed.
    virtual void InvalidateNow(const JelRect* r);
    // r null: the client rectangle.
    virtual void AddDirtyRect(const JelRect* r);
    virtual void FlushDirtyRects();
    virtual void GetClientRect(JelRect* out);
    virtual bool SetClientSize(int /*width*/, int /*height*/) { return false; }
    virtual bool OnCreate() { return true; }
    // Detaches and removes every layer, front first.
    virtual void OnDestroy();
    virtual void DeleteThis() { delete this; }
    virtual void DrawLayers(CJelDrawContext* context, const JelRect& r);

    // Drags, offered to every visible layer back to front whatever its rectangle, then to the
    // window's own handlers in view coordinates.
    bool HandleDragEnter(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                         int* effect) override;
    bool HandleDragOver(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                        int* effect) override;
    bool HandleDrop(void* source, const CJelDragData* items, int screenX, int screenY, int modifiers,
                    int* effect) override;
    bool HandleDragLeave(void* source) override;
    virtual bool OnWindowDragEnter(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnWindowDragOver(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnWindowDrop(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnWindowDragLeave(void*) { return false; }

    // Index 0 is the back layer. The window does not own its layers.
    bool AddLayer(CJelWindowLayer* layer, bool redraw);
    bool RemoveLayer(CJelWindowLayer* layer, bool redraw);
    void RemoveAllLayers(bool redraw);
    int GetLayerIndex(const CJelWindowLayer* layer) const;
    int GetLayerCount() const { return static_cast<int>(layers_.size()); }
    CJelWindowLayer* GetLayer(int index) const { return layers_[static_cast<size_t>(index)]; }
    bool ChangeLayerOrder(CJelWindowLayer* layer, int mode, bool redraw);

    void Invalidate(const JelRect* r, bool now);
    void SetInvalidateMode(int mode);
    int GetInvalidateMode() const { return invalidateMode_; }
    const JelRect& GetDirtyUnion() const { return dirtyUnion_; }
    const std::vector<JelRect>& GetDirtyList() const { return dirtyList_; }

    void SetKeyFocus(CJelKeyFocusListener* listener);
    void KillKeyFocus(CJelKeyFocusListener* listener);
    bool HasKeyFocus(CJelKeyFocusListener* listener) const;
    CJelKeyFocus* GetKeyFocus() const { return keyFocus_; }

    bool ScreenToView(JelPoint& p) const;
    bool ViewToScreen(JelPoint& p) const;
    // Lets the content view take drops of file names and of the private drag type / stops it.
    void RegisterDragTypes();
    void UnregisterDragTypes();

    // One draw request of the content view: (x, y, width, height) is the platform's dirty region in
    // view coordinates; the layers are composed over a rectangle grown by 2.5 on each side.
    void DrawRect(cairo_t* context, double x, double y, double width, double height);
    // The framework rectangle DrawRect composes for that region, in a view of the given height.
    static JelRect DirtyRegionToRect(double x, double y, double width, double height);

    y5::JelView* GetContentView() const { return contentView_; }
    void* GetParentHandle() const { return parentHandle_; }
    int* GetDropEffect() { return &dropEffect_; }

    // Attaches the platform views of an open window (the container is the content view's own
    // on-screen frame here), or detaches them with (nullptr, nullptr). The window does not delete
    // the view; its opener does.
    void SetPlatformViews(void* parent, y5::JelView* content);

private:
    template <typename Call> bool DispatchMouse(int x, int y, Call call);

    void* parentHandle_ = nullptr;
    std::vector<CJelWindowLayer*> layers_;
    JelRect dirtyUnion_{};
    std::vector<JelRect> dirtyList_;
    int32_t invalidateMode_ = kJelInvalidateUnion;
    CJelKeyFocus* keyFocus_ = nullptr;
    int32_t dropEffect_ = kJelDropNone;
    void* platformParent_ = nullptr;
    y5::JelView* contentView_ = nullptr;
};
