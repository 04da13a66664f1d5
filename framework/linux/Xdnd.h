// The receiving side of the X drag-and-drop protocol (XDND, version 5) for one view window on the
// shared connection. Once drops are accepted the window carries XdndAware; a drag that enters it has
// its file names (text/uri-list) and the framework's private data fetched from the XdndSelection
// once, on the first position message, and every later message is answered from those bytes.
// The status of that first position is sent once they have arrived.
// Include after any test headers: Xlib's macros (None, Status, ...) clash with them.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "framework/DragData.h"
#include "framework/Utilities.h"

class CJelWindow;

namespace y5 {

// The local paths of the file: URIs of a text/uri-list (lines ending in CR LF or LF, '#' starts a
// comment). URIs of another scheme or another host, and paths that decode to an empty or
// zero-containing string, are left out.
std::vector<std::string> ParseUriList(const std::string& text);

class XdndTarget {
public:
    XdndTarget() = default;
    XdndTarget(const XdndTarget&) = delete;
    XdndTarget& operator=(const XdndTarget&) = delete;

    // Must come before anything else; the window must be a window of that display.
    void Attach(Display* display, Window window);
    // Adds or removes XdndAware. Removing it forgets a drag in progress.
    void AcceptDrops(bool accept);
    // Handles the window's drag messages and selection replies, delivering them to target (null:
    // every drag is refused). False for any other event.
    bool HandleEvent(const XEvent& event, CJelWindow* target);

private:
    enum class Fetch { kNone, kFetching, kReady };

    void OnEnter(const long* l);
    void OnPosition(const long* l, CJelWindow* target);
    void OnLeave(const long* l, CJelWindow* target);
    void OnDrop(const long* l, CJelWindow* target);
    void OnSelection(const XSelectionEvent& e, CJelWindow* target);
    void StartFetch();
    void RequestNext();
    void DeliverPosition(CJelWindow* target);
    void DeliverDrop(CJelWindow* target);
    void Send(Atom type, long l1, long l2, long l3, long l4);
    int CurrentModifiers() const;
    Atom EffectAction(int effect) const;
    void Reset();

    Display* display_ = nullptr;
    Window window_ = 0;
    bool accepting_ = false;

    // The drag in progress: its source (0 when none), the protocol version it speaks and the
    // types still to fetch.
    Window source_ = 0;
    long version_ = 0;
    std::vector<Atom> wanted_;
    size_t nextWanted_ = 0;
    Fetch fetch_ = Fetch::kNone;
    JelDragPasteboard pasteboard_;
    bool entered_ = false;
    bool havePosition_ = false;
    bool dropPending_ = false;
    JelPoint point_{};
    Time time_ = CurrentTime;

    struct Atoms {
        Atom aware, enter, position, status, leave, drop, finished, selection, typeList;
        Atom actionMove, actionCopy, actionLink;
        Atom uriList, privateType, property, incr;
    } atoms_{};
};

} // namespace y5
