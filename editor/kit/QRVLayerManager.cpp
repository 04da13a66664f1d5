#include "editor/kit/QRVLayerManager.h"

#include "framework/Utilities.h"

bool CQRVLayerManager::Open(CY5Host* host, CJelWindow* window) {
    host_ = host;
    window_ = window;
    const bool opened = OnOpen(host, window);
    if (!opened) {
        host_ = nullptr;
        window_ = nullptr;
    }
    return opened;
}

void CQRVLayerManager::Close() {
    OnClose();
    host_ = nullptr;
    window_ = nullptr;
}

void CQRVLayerManager::Idle() {
    const uint32_t now = GetTickCountMs();
    elapsedMs_ = now - lastIdleMs_;
    lastIdleMs_ = now;
    OnIdle(elapsedMs_);
}
