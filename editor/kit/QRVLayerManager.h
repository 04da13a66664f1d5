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
    virtual void SetMode(uint32_t newMode, uint32_t previousMode) { OnSetMode(newMode, previousMode); }
    virtual void SetPage(uint32_t newPage, uint32_t previousPage) { OnSetPage(newPage, previousPage); }

    virtual bool OnOpen(CY5Host* host, CJelWindow* window) { return true; }
    virtual void OnClose() {}
    virtual void OnIdle(uint32_t elapsedMs) {}
    virtual void OnInvalidateAll() {}
    virtual void OnSetMode(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnSetPage(uint32_t newPage, uint32_t previousPage) {}

    CY5Host* GetHost() const { return host_; }
    CJelWindow* GetWindow() const { return window_; }

protected:
    CY5Host* host_ = nullptr;
    CJelWindow* window_ = nullptr;
    uint32_t elapsedMs_ = 1;
    uint32_t lastIdleMs_ = 0;
};
