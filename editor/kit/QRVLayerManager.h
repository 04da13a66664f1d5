// Base of the editor's layer manager: keeps the host and the window while the editor is open,
// measures the time between idle passes, takes the host's requests (CY5EditorRequests) and
// forwards its operations to hooks that the product's manager overrides.
#pragma once

#include <cstdint>

#include "plugin/Y5EditorRequests.h"

class CJelWindow;
class CY5EditorHost;

class CQRVLayerManager : public CY5EditorRequests {
public:
    CQRVLayerManager() = default;
    virtual ~CQRVLayerManager() = default;

    CQRVLayerManager(const CQRVLayerManager&) = delete;
    CQRVLayerManager& operator=(const CQRVLayerManager&) = delete;

    // Stores both and calls OnOpen; when that fails, host and window are cleared again.
    virtual bool Open(CY5EditorHost* host, CJelWindow* window);
    virtual void Close();
    virtual void Idle(); // OnIdle with the milliseconds since the last pass (unsigned arithmetic)

    // The host's requests.
    void InvalidateAll() override { OnInvalidateAll(); }
    void InvalidatePageLayers() override { OnInvalidatePageLayers(); }
    // The product's manager shows the browser kind on its next idle pass.
    void OpenBrowserKind(int32_t kind) override { OnOpenBrowserKind(kind); }
    void SetMode(uint32_t newMode, uint32_t previousMode) override { OnSetMode(newMode, previousMode); }
    void SetPage(uint32_t newPage, uint32_t previousPage) override { OnSetPage(newPage, previousPage); }

    virtual bool OnOpen(CY5EditorHost* host, CJelWindow* window) { return true; }
    virtual void OnClose() {}
    virtual void OnIdle(uint32_t elapsedMs) {}
    virtual void OnInvalidateAll() {}
    virtual void OnInvalidatePageLayers() {}
    virtual void OnOpenBrowserKind(int32_t kind) {}
    virtual void OnSetMode(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnSetPage(uint32_t newPage, uint32_t previousPage) {}

    // The host's controller-learn display state, copied here so the controller-map views can draw
    // it: -1 no learn display, 0 shown, 1 a panel waits for a controller.
    void SetControllerLearnState(int32_t state) override { controllerLearnState_ = state; }
    int32_t GetControllerLearnState() const { return controllerLearnState_; }
    // Ends the learn display: the state becomes -1 and, when a controller-map view highlights a
    // learn target, the host's learning is switched off.
    void HideControlMapView() override;
    // Whether a controller-map view highlights a learn target; the product's manager knows.
    virtual bool IsLearnTargetHighlighted() const { return false; }

    // Requests of the host to show the About layer or the card picker; the product's manager
    // applies them on its next idle pass.
    void SetAboutLayerRequest(bool show) override { aboutLayerRequest_ = show; }
    bool GetAboutLayerRequest() const { return aboutLayerRequest_; }
    void SetCardLayerRequest(bool show) override { cardLayerRequest_ = show; }
    bool GetCardLayerRequest() const { return cardLayerRequest_; }

    CY5EditorHost* GetHost() const { return host_; }
    CJelWindow* GetWindow() const { return window_; }

protected:
    CY5EditorHost* host_ = nullptr;
    CJelWindow* window_ = nullptr;
    uint32_t elapsedMs_ = 1;
    uint32_t lastIdleMs_ = 0;
    int32_t controllerLearnState_ = -1;
    bool aboutLayerRequest_ = false;
    bool cardLayerRequest_ = false;
};
