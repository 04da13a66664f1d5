/*
 * Holds a panel's layer, host and control list from Create to Destroy, and runs refreshes through
 * OnRefresh, either at once or at the next Idle.
 */
#include "editor/kit/QRVControlContainer.h"

#include <algorithm>

#include "framework/WindowLayer.h"

bool CQRVControlContainer::Create(CJelWindowLayer* layer, CY5EditorHost* host, const JelRect& rect,
                                  CJelBmp* background) {
    layer_ = layer;
    host_ = host;
    rect_ = rect;
    background_ = background;
    controls_.clear();
    return OnCreate();
}

void CQRVControlContainer::Destroy() {
    // Runs while layer_, host_ and controls_ are still set, so the hook can use them.
    OnDestroy();
    controls_.clear();
    controls_.shrink_to_fit();
    rect_ = JelRect{};
    background_ = nullptr;
    host_ = nullptr;
    layer_ = nullptr;
}

void CQRVControlContainer::Idle(uint32_t elapsedMs) {
    OnPreIdle(elapsedMs);
    if (refreshPending_) {
        // Cleared first, so a deferred request made inside OnRefresh survives to the next Idle.
        refreshPending_ = false;
        OnRefresh();
        Invalidate();
    }
    OnPostIdle(elapsedMs);
}

void CQRVControlContainer::RequestRefresh(bool now) {
    if (!now) {
        refreshPending_ = true;
        return;
    }
    // Cancels a queued refresh, so Idle does not repeat this one.
    refreshPending_ = false;
    OnRefresh();
    Invalidate();
}

void CQRVControlContainer::Invalidate() {
    if (layer_)
        layer_->Invalidate(false);
}

void CQRVControlContainer::RemoveFromControlList(CJelControl* control) {
    // Drops duplicates too; the control itself is not deleted.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}
