// The process-wide mouse and key router, and each window's key focus. Main thread only, apart from
// the mouse's window list, which has its own lock.
#include <algorithm>

#include "framework/KeyFocus.h"
#include "framework/Locks.h"
#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"

namespace {

constexpr int kModifierCommand = 2;

CJelMouse* g_mouse = nullptr;
int g_mouseUsers = 0;
CJelKey* g_key = nullptr;
int g_keyUsers = 0;

// Windows are added and removed while a broadcast may run; the lock is recursive, so a handler of
// the broadcast may add or remove windows itself.
class WindowListScope {
public:
    explicit WindowListScope(CJelCriticalSection& lock) : lock_(lock) { lock_.Enter(); }
    ~WindowListScope() { lock_.Leave(); }
    WindowListScope(const WindowListScope&) = delete;
    WindowListScope& operator=(const WindowListScope&) = delete;

private:
    CJelCriticalSection& lock_;
};

} // namespace

CJelMouse::CJelMouse() = default;
CJelMouse::~CJelMouse() = default;

CJelMouse* CJelMouse::Get() {
    return g_mouse;
}

void CJelMouse::SetCapture(CJelMouseListener* listener) {
    CJelMouseListener* previous = state.capture;
    state.capture = listener;
    if (previous)
        previous->OnCaptureLost(this);
}

void CJelMouse::ReleaseCapture() {
    CJelMouseListener* owner = state.capture;
    state.capture = nullptr;
    if (owner)
        owner->OnCaptureLost(this);
}

bool CJelMouse::GetCursorPos(JelPoint& p) {
    if (!y5::PlatformCursorPos(p))
        p = JelPoint{0, 0};
    return true;
}

void CJelMouse::SetCursor(int id) {
    if (id >= 0 && id <= kJelCursorLast)
        y5::PlatformSetCursor(id);
}

void CJelMouse::AddWindow(CJelWindow* window) {
    WindowListScope scope(windowLock_);
    windows_.push_back(window);
}

void CJelMouse::RemoveWindow(CJelWindow* window) {
    WindowListScope scope(windowLock_);
    auto it = std::find(windows_.begin(), windows_.end(), window);
    if (it != windows_.end())
        windows_.erase(it);
}

bool CJelMouse::HasWindow(const CJelWindow* window) {
    WindowListScope scope(windowLock_);
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

int CJelMouse::WindowCount() {
    WindowListScope scope(windowLock_);
    return static_cast<int>(windows_.size());
}

void CJelMouse::BroadcastMouseMove(void* event, void* view) {
    WindowListScope scope(windowLock_);
    // A copy: a handler may open or close a window.
    const std::vector<CJelWindow*> windows = windows_;
    for (CJelWindow* window : windows)
        if (std::find(windows_.begin(), windows_.end(), window) != windows_.end() &&
            window->OnGlobalMouseMove(this, event, view))
            return;
}

void JelMouseAcquire() {
    if (g_mouseUsers++ == 0)
        g_mouse = new CJelMouse;
}

void JelMouseRelease() {
    if (g_mouseUsers > 0 && --g_mouseUsers == 0) {
        delete g_mouse;
        g_mouse = nullptr;
    }
}

CJelKeyFocus::CJelKeyFocus() {
    CJelUiLock lock;
}

CJelKeyFocus::~CJelKeyFocus() {
    CJelUiLock lock;
    // Without telling the holder: the window is going.
    RemoveHiddenView();
}

void CJelKeyFocus::RemoveHiddenView() {
    y5::JelView* view = view_;
    view_ = nullptr;
    if (view)
        view->TakeKeyFocus(nullptr);
}

bool CJelKeyFocus::SetFocus(CJelKeyFocusListener* listener, y5::JelView* parent) {
    CJelUiLock lock;
    if (!listener || !parent)
        return false;
    if (holder_ == listener) {
        if (view_)
            view_->TakeKeyFocus(this);
        listener->OnSetKeyFocus(this);
    } else {
        if (CJelKeyFocusListener* old = holder_) {
            old->OnKillKeyFocus(this);
        }
        holder_ = nullptr;
        focused_ = false;
        // The holder is already null, so the platform's report of the lost input focus that this
        // may cause notifies nobody a second time.
        RemoveHiddenView();
        holder_ = listener;
        view_ = parent;
        parent->TakeKeyFocus(this);
        listener->OnSetKeyFocus(this);
    }
    focused_ = true;
    return true;
}

void CJelKeyFocus::KillFocus() {
    CJelUiLock lock;
    CJelKeyFocusListener* holder = holder_;
    if (!holder)
        return;
    holder->OnKillKeyFocus(this);
    holder_ = nullptr;
    focused_ = false;
    RemoveHiddenView();
}

void CJelKeyFocus::HandleKeyDown(int character, int virtualKey, int modifiers) {
    CJelUiLock lock;
    if (!holder_)
        return;
    holder_->OnKeyDown(this, character, virtualKey, modifiers);
    // The key-down handler may have given the focus away.
    if (modifiers != kModifierCommand && character >= 32 && character <= 126 && holder_)
        holder_->OnChar(this, character);
}

void CJelKeyFocus::HandleKeyUp(int character, int virtualKey, int modifiers) {
    CJelUiLock lock;
    if (holder_)
        holder_->OnKeyUp(this, character, virtualKey, modifiers);
}

CJelKey* CJelKey::Get() {
    return g_key;
}

bool CJelKey::ForwardKeyDown(int a, int b) {
    return listener_ && listener_->OnKeyDown(this, a, b);
}

bool CJelKey::ForwardKeyUp(int a, int b) {
    return listener_ && listener_->OnKeyUp(this, a, b);
}

bool CJelKey::ForwardKeyChar(int a, int b) {
    return listener_ && listener_->OnKeyChar(this, a, b);
}

void CJelKey::ReleaseListener() {
    CJelKeyListener* listener = listener_;
    listener_ = nullptr;
    if (listener)
        listener->OnKeyReleased(this);
}

void JelKeyAcquire() {
    if (g_keyUsers++ == 0)
        g_key = new CJelKey;
}

void JelKeyRelease() {
    if (g_keyUsers > 0 && --g_keyUsers == 0) {
        delete g_key;
        g_key = nullptr;
    }
}
