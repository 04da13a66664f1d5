// Base of the editor's layer manager: keeps the host and the window while the editor is open,
// measures the time between idle passes and forwards its operations to hooks that the product's
// manager overrides.
#pragma once

#include <cstdint>

class CJelWindow;
class CY5Host;

class CQRVLayerManager {
public:
    CQRVLayerManager() = default;
    virtual ~CQRVLayerManager() = default;

    CQRVLayerManager(const CQRVLayerManager&) = delete;
    CQRVLayerManager& operator=(const CQRVLayerManager&) = delete;

    // Stores both and calls OnOpen; when that fails, host and window are cleared again.
    virtual bool Open(CY5Host* host, CJelWindow* window);
    virtual void Close();
    virtual void Idle(); // OnIdle with the milliseconds since the last pass (unsigned arithmetic)
    virtual void InvalidateAll() { OnInvalidateAll(); }
    // Marks only the page layers (left and right) for redraw: after a load made from the page itself.
    virtual void InvalidatePageLayers() { OnInvalidatePageLayers(); }
    // The browser the host asks for, -1..8 (-1: none); the product's manager shows it on its next
    // idle pass.
    virtual void OpenBrowserKind(int32_t kind) { OnOpenBrowserKind(kind); }
    virtual void SetMode(uint32_t newMode, uint32_t previousMode) { OnSetMode(newMode, previousMode); }
    virtual void SetPage(uint32_t newPage, uint32_t previousPage) { OnSetPage(newPage, previousPage); }

    virtual bool OnOpen(CY5Host* host, CJelWindow* window) { return true; }
    virtual void OnClose() {}
    virtual void OnIdle(uint32_t elapsedMs) {}
    virtual void OnInvalidateAll() {}
    virtual void OnInvalidatePageLayers() {}
    virtual void OnOpenBrowserKind(int32_t kind) {}
    virtual void OnSetMode(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnSetPage(uint32_t newPage, uint32_t previousPage) {}

    // The host's controller-learn display state, copied here so the controller-map views can draw
    // it: -1 no learn display, 0 shown, 1 a panel waits for a controller.
    void SetControllerLearnState(int32_t state) { controllerLearnState_ = state; }
    int32_t GetControllerLearnState() const { return controllerLearnState_; }
    // Ends the learn display: the state becomes -1 and, when a controller-map view highlights a
    // learn target, the host's learning is switched off.
    virtual void HideControlMapView();
    // Whether a controller-map view highlights a learn target; the product's manager knows.
    virtual bool IsLearnTargetHighlighted() const { return false; }

    // Requests of the host to show the About layer or the card picker; the product's manager
    // applies them on its next idle pass.
    void SetAboutLayerRequest(bool show) { aboutLayerRequest_ = show; }
    bool GetAboutLayerRequest() const { return aboutLayerRequest_; }
    void SetCardLayerRequest(bool show) { cardLayerRequest_ = show; }
    bool GetCardLayerRequest() const { return cardLayerRequest_; }

    CY5Host* GetHost() const { return host_; }
    CJelWindow* GetWindow() const { return window_; }

protected:
    CY5Host* host_ = nullptr;
    CJelWindow* window_ = nullptr;
    uint32_t elapsedMs_ = 1;
    uint32_t lastIdleMs_ = 0;
    int32_t controllerLearnState_ = -1;
    bool aboutLayerRequest_ = false;
    bool cardLayerRequest_ = false;
};
