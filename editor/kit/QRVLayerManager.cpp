/*
 * Keeps the host and window set around the OnOpen and OnClose hooks, so that both can use them,
 * and times the idle passes.
 */
#include "editor/kit/QRVLayerManager.h"

#include "framework/Utilities.h"
#include "plugin/Y5EditorHost.h"

bool CQRVLayerManager::Open(CY5EditorHost* host, CJelWindow* window) {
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
    // Unsigned subtraction stays right when the counter wraps: 5 - 0xFFFFFFFB gives 10.
    elapsedMs_ = now - lastIdleMs_;
    lastIdleMs_ = now;
    OnIdle(elapsedMs_);
}

void CQRVLayerManager::HideControlMapView() {
    controllerLearnState_ = -1;
    if (host_ && IsLearnTargetHighlighted())
        host_->SetControllerLearn(host_->GetCurrentTimbre(), 0, -1, 0);
}
