// The framework base of every panel: a fixed rectangle on a page layer, painted from one
// background bitmap, that knows the host and the layer, keeps the list of the controls it made,
// listens to them and runs the create/destroy and idle/refresh protocol. A refresh requested for
// later happens on the next idle pass, so host notifications never draw.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Control.h"

class CJelBmp;
class CJelWindowLayer;
class CY5EditorHost;

class CQRVControlContainer : public CJelControlListener {
public:
    CQRVControlContainer() = default;
    ~CQRVControlContainer() override = default;

    CQRVControlContainer(const CQRVControlContainer&) = delete;
    CQRVControlContainer& operator=(const CQRVControlContainer&) = delete;

    // rect is left, top, right, bottom in the layer. Stores the four, starts an empty control list
    // and returns OnCreate.
    bool Create(CJelWindowLayer* layer, CY5EditorHost* host, const JelRect& rect, CJelBmp* background);
    // OnDestroy, then the control list, rect, background, host and layer are cleared.
    void Destroy();

    // OnPreIdle; a pending refresh (OnRefresh, then Invalidate); OnPostIdle.
    virtual void Idle(uint32_t elapsedMs);
    // false: on the next Idle (twice before it still gives one refresh); true: at once.
    virtual void RequestRefresh(bool now);
    // The whole layer, deferred to the end of the idle pass.
    virtual void Invalidate();
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnPreIdle(uint32_t /*elapsedMs*/) {}
    virtual void OnPostIdle(uint32_t /*elapsedMs*/) {}
    virtual void OnRefresh() {}

    CY5EditorHost* GetHost() const { return host_; }
    CJelWindowLayer* GetLayer() const { return layer_; }
    CJelBmp* GetBackground() const { return background_; }
    // The panel's rectangle; its x, y, width and height follow.
    const JelRect& GetRect() const { return rect_; }
    int32_t GetRectWidth() const { return rect_.right - rect_.left; }
    int32_t GetRectHeight() const { return rect_.bottom - rect_.top; }
    bool IsRefreshPending() const { return refreshPending_; }
    // Every control the panel's factories made, in the order they were made.
    const std::vector<CJelControl*>& GetControls() const { return controls_; }

protected:
    void AddToControlList(CJelControl* control) { controls_.push_back(control); }
    void RemoveFromControlList(CJelControl* control);

private:
    CY5EditorHost* host_ = nullptr;
    CJelWindowLayer* layer_ = nullptr;
    CJelBmp* background_ = nullptr;
    JelRect rect_{};
    bool refreshPending_ = false;
    std::vector<CJelControl*> controls_;
};
