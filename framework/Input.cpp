// The process-wide mouse and key state shared by every open editor. Main thread only.
#include <algorithm>

#include "framework/Control.h"
#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"

namespace {

CJelKeyListener* g_keyListener = nullptr;
int g_mouseUsers = 0;
int g_keyUsers = 0;

} // namespace

CJelMouse* CJelMouse::Get() {
    static CJelMouse mouse;
    return &mouse;
}

void CJelMouse::ReleaseCapture() {
    CJelMouse* mouse = Get();
    CJelMouseListener* owner = mouse->capture_;
    mouse->capture_ = nullptr;
    if (owner)
        owner->OnCaptureLost(mouse);
}

void CJelMouse::AddWindow(CJelWindow* window) {
    if (window && !HasWindow(window))
        Get()->windows_.push_back(window);
}

void CJelMouse::RemoveWindow(CJelWindow* window) {
    auto& windows = Get()->windows_;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

bool CJelMouse::HasWindow(const CJelWindow* window) {
    const auto& windows = Get()->windows_;
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

int CJelMouse::WindowCount() {
    return static_cast<int>(Get()->windows_.size());
}

void CJelMouse::BroadcastMouseMove(void* event, void* view) {
    CJelMouse* mouse = Get();
    // A copy: a handler may open or close a window.
    const std::vector<CJelWindow*> windows = mouse->windows_;
    for (CJelWindow* window : windows)
        if (HasWindow(window) && window->OnGlobalMouseMove(mouse, event, view))
            return;
}

void JelMouseAcquire() {
    ++g_mouseUsers;
}

void JelMouseRelease() {
    if (g_mouseUsers > 0 && --g_mouseUsers == 0)
        CJelMouse::Get()->SetCapture(nullptr);
}

void CJelKeyFocus::SetFocus(CJelKeyFocusListener* listener, void* view) {
    if (listener == listener_)
        return;
    KillFocus();
    listener_ = listener;
    view_ = view;
    if (listener_)
        listener_->OnSetKeyFocus();
}

void CJelKeyFocus::KillFocus() {
    CJelKeyFocusListener* old = listener_;
    listener_ = nullptr;
    view_ = nullptr;
    if (old)
        old->OnKillKeyFocus();
}

CJelKeyListener* CJelKey::GetListener() {
    return g_keyListener;
}

void CJelKey::SetListener(CJelKeyListener* listener) {
    g_keyListener = listener;
}

void CJelKey::ReleaseFocus() {
    g_keyListener = nullptr;
}

void JelKeyAcquire() {
    ++g_keyUsers;
}

void JelKeyRelease() {
    if (g_keyUsers > 0 && --g_keyUsers == 0)
        g_keyListener = nullptr;
}

void CJelControl::DropKeyFocus() {
    if (CJelWindowLayer* layer = GetLayer())
        layer->KillKeyFocus(this);
}
