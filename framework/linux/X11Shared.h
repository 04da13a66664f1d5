// The process-wide Xlib connection of the editor views, for the other X11 parts of the framework
// (menus, alerts, the clipboard's owner window) that live on the same connection.
#pragma once

#include <X11/Xlib.h>

namespace y5 {

// The connection while at least one view is open; null otherwise.
Display* SharedDisplay();

// The X window of a platform view of this process; 0 for anything else (a test's fake view).
class JelView;
Window PlatformViewWindow(const JelView* view);

// Hands an event to the view it belongs to, or to a client; used by nested event loops for the
// events that are not theirs.
void DispatchSharedEvent(XEvent& event);

// Something that keeps windows of its own on the shared connection. Events that belong to no view
// are offered to the clients until one takes them; every client hears when the connection is about
// to close, so that it can forget its windows.
class SharedDisplayClient {
public:
    virtual ~SharedDisplayClient() = default;
    virtual bool HandleSharedEvent(XEvent& event) = 0;
    virtual void SharedDisplayClosing() = 0;
};
void AddSharedDisplayClient(SharedDisplayClient* client);
void RemoveSharedDisplayClient(SharedDisplayClient* client);

// Runs X calls that may fail on windows of other clients or of the host (a window that went away,
// one not yet viewable) without letting Xlib's default handler end the process; false when one
// failed. GUI thread only.
inline bool g_xCallFailed = false;
template <typename Calls> bool WithoutErrorExit(Display* display, Calls calls) {
    XSync(display, False);
    g_xCallFailed = false;
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        g_xCallFailed = true;
        return 0;
    });
    calls();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !g_xCallFailed;
}

} // namespace y5
