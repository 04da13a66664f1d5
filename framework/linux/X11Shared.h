// The process-wide Xlib connection of the editor views, for the other X11 parts of the framework
// (menus, alerts, the clipboard's owner window) that live on the same connection.
#pragma once

#include <X11/Xlib.h>

namespace y5 {

// The connection while at least one view is open; null otherwise.
Display* SharedDisplay();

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

} // namespace y5
