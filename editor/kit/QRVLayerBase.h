// Base of every editor layer: a window layer that listens to its own controls and knows the host
// and the layer manager that made it. The manager drives the redraw protocol on each idle pass:
// OnPreIdle, then OnDraw when the needs-redraw mark was set (the layer paints its offscreen), then
// OnIdle; a suspended layer is skipped. Drawing happens only there, never in a host notification.
#pragma once

#include <cstdint>

#include "framework/Control.h"
#include "framework/WindowLayer.h"

template <typename THost, typename TManager> class CQRVLayerBase : public CJelWindowLayer, public CJelControlListener {
public:
    CQRVLayerBase() = default;

    // The rectangle, in window coordinates (bitmap pixels), at which the manager creates the layer.
    virtual void GetLayerRect(JelRect* rect) = 0;
    // The whole layer into the window's dirty set, deferred to the end of the idle pass.
    using CJelWindowLayer::Invalidate;
    virtual void Invalidate() { CJelWindowLayer::Invalidate(false); }
    virtual void OnPreIdle() {}
    virtual void OnIdle(uint32_t /*elapsedMs*/) {}
    // Paints the background and the static parts into the offscreen.
    virtual void OnDraw() {}

    void SetHost(THost* host) { host_ = host; }
    THost* GetHost() const { return host_; }
    void SetLayerManager(TManager* manager) { manager_ = manager; }
    TManager* GetLayerManager() const { return manager_; }
    void SetIdleSuspended(bool suspended) { idleSuspended_ = suspended; }
    bool IsIdleSuspended() const { return idleSuspended_; }
    void SetNeedsRedraw(bool needs) { needsRedraw_ = needs; }
    bool NeedsRedraw() const { return needsRedraw_; }

protected:
    THost* host_ = nullptr;
    TManager* manager_ = nullptr;
    bool idleSuspended_ = false;
    bool needsRedraw_ = false;
};
