/*
 * Lets a view take drops from other X clients by the XDND protocol. A drag is a small state
 * machine: an enter message picks the types worth reading, the first position or drop starts
 * fetching them one after another through the selection, and the window hears of the drag once
 * that fetch has ended. The source is answered with a status for a position and a finished message
 * for a drop. Messages arrive through HandleEvent from the view's event handling, so Attach must
 * come first; Reset returns to the idle state between drags.
 */
#include "framework/linux/Xdnd.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <cstring>

#include "framework/DragBridge.h"
#include "framework/Window.h"
#include "framework/linux/X11Shared.h"

namespace y5 {
namespace {

constexpr long kXdndVersion = 5;
// Selection data larger than this (in 32-bit units, so 16 MB) is not fetched.
constexpr long kMaxPropertyLongs = 4 * 1024 * 1024;
// The most types an XdndTypeList is read for.
constexpr long kMaxOfferedTypes = 256;


// The value of one hexadecimal digit in either case, or -1, which PercentDecode takes as a broken
// escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes %XX escapes; false for a broken escape or one that decodes to a zero byte.
bool PercentDecode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the string: "%41" gives 4 and 1, so 65 or 'A', while a
        // trailing "%4" gives -1 and fails the whole path. A zero byte is refused because it would
        // cut the path short wherever it is used as a C string.
        const int hi = i + 2 < in.size() ? HexDigit(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool IsLocalHost(const std::string& host) {
    if (host.empty() || host == "localhost")
        return true;
    // One byte less than the zeroed buffer is offered, so the name stays terminated even when it
    // is truncated.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host == name;
}

// The local path of one URI, or an empty string.
std::string FilePath(const std::string& uri) {
    constexpr const char* kScheme = "file:";
    if (uri.compare(0, 5, kScheme) != 0)
        return {};
    std::string rest = uri.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos || !IsLocalHost(rest.substr(2, slash - 2)))
            return {};
        rest = rest.substr(slash);
    }
    std::string path;
    if (rest.empty() || rest[0] != '/' || !PercentDecode(rest, path))
        return {};
    return path;
}

} // namespace

// Splits the text into lines, with or without a carriage return before the newline, and keeps the
// order of the paths. Blank lines, lines starting with '#' and URIs that FilePath turns down are
// dropped, so the result may be empty though the text is not.
std::vector<std::string> ParseUriList(const std::string& text) {
    std::vector<std::string> paths;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string path = FilePath(line);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

void XdndTarget::Attach(Display* display, Window window) {
    display_ = display;
    window_ = window;
    // The order here must be that of the fields of atoms_, since the atoms are copied over it as
    // one block. The assertion checks the size alone: two swapped names would compile and mix up
    // the messages.
    const char* names[] = {"XdndAware",     "XdndEnter",        "XdndPosition",   "XdndStatus",
                           "XdndLeave",     "XdndDrop",         "XdndFinished",   "XdndSelection",
                           "XdndTypeList",  "XdndActionMove",   "XdndActionCopy", "XdndActionLink",
                           "text/uri-list", JelPrivateDragType, "Y5_XDND_DATA",   "INCR"};
    Atom atoms[16] = {};
    static_assert(sizeof atoms == sizeof atoms_);
    XInternAtoms(display_, const_cast<char**>(names), 16, False, atoms);
    std::memcpy(&atoms_, atoms, sizeof atoms);
}

// Plain strings count among the accepted types, but a drag is read only for file names and the
// private data: XdndAware carries no list of types, so nothing else needs registering.
void XdndTarget::AcceptDrops(bool accept) {
    if (!display_)
        return;
    accepting_ = accept;
    // Our window goes with the host's, which may already be gone when the editor closes.
    WithoutErrorExit(display_, [&] {
        if (accept) {
            // Xlib takes format 32 properties as an array of long, even where a long has 64 bits,
            // hence the type of this variable.
            const long version = kXdndVersion;
            XChangeProperty(display_, window_, atoms_.aware, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&version), 1);
        } else {
            XDeleteProperty(display_, window_, atoms_.aware);
        }
    });
    // Forgets a drag in progress. A selection reply still on its way then finds no fetch running
    // and is ignored by OnSelection.
    if (!accept)
        Reset();
}

// True means the event was a drag message or selection reply for this target, whether or not it
// led to anything.
bool XdndTarget::HandleEvent(const XEvent& event, CJelWindow* target) {
    if (!display_)
        return false;
    if (event.type == SelectionNotify) {
        if (event.xselection.selection != atoms_.selection || event.xselection.requestor != window_)
            return false;
        OnSelection(event.xselection, target);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const Atom type = event.xclient.message_type;
    const long* l = event.xclient.data.l;
    if (type != atoms_.enter && type != atoms_.position && type != atoms_.leave && type != atoms_.drop)
        return false;
    // Taken but not acted on: without an enter no source is recorded, so the drag never starts.
    if (!accepting_)
        return true;
    if (type == atoms_.enter)
        OnEnter(l);
    else if (type == atoms_.position)
        OnPosition(l, target);
    else if (type == atoms_.leave)
        OnLeave(l, target);
    else
        OnDrop(l, target);
    return true;
}

void XdndTarget::OnEnter(const long* l) {
    // A source that vanished may have sent no leave, so what is left of an earlier drag is dropped
    // here.
    Reset();
    source_ = static_cast<Window>(l[0]);
    // The top byte of the second value is the source's protocol version and bit 0 says that there
    // is a type list: 0x05000001 means version 5 with a list.
    version_ = (static_cast<unsigned long>(l[1]) >> 24) & 0xFF;
    std::vector<Atom> offered;
    if (l[1] & 1) {
        // More than three types: the source lists them on its window.
        Atom actualType = 0;
        int actualFormat = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The window belongs to another client and may be gone. On failure data stays null and the
        // drag counts as offering nothing.
        WithoutErrorExit(display_, [&] {
            XGetWindowProperty(display_, source_, atoms_.typeList, 0, kMaxOfferedTypes, False, XA_ATOM, &actualType,
                               &actualFormat, &count, &after, &data);
        });
        if (data && actualType == XA_ATOM && actualFormat == 32) {
            const auto* atoms = reinterpret_cast<const unsigned long*>(data); // format 32 comes as longs
            offered.assign(atoms, atoms + count);
        }
        if (data)
            XFree(data);
    } else {
        for (int i = 2; i < 5; ++i)
            if (l[i] != 0)
                offered.push_back(static_cast<Atom>(l[i]));
    }
    // The outer loop fixes the fetch order, file names before private data, whatever order the
    // source uses. The break keeps a type listed twice from being fetched twice. With no match
    // wanted_ stays empty, and the fetch is complete as soon as it starts.
    for (Atom wanted : {atoms_.uriList, atoms_.privateType})
        for (Atom a : offered)
            if (a == wanted) {
                wanted_.push_back(wanted);
                break;
            }
}

// A position from a window other than the one that entered is ignored. The packed point 0x012C00C8
// reads as x 300, y 200. Positions that come in during the fetch just update the point and time,
// so the delayed status answers for the latest one.
void XdndTarget::OnPosition(const long* l, CJelWindow* target) {
    if (!source_ || static_cast<Window>(l[0]) != source_)
        return;
    // Root coordinates: x in the high 16 bits, y in the low 16 bits.
    point_ = JelPoint{static_cast<int32_t>((l[2] >> 16) & 0xFFFF), static_cast<int32_t>(l[2] & 0xFFFF)};
    // Version 0 messages carry no time stamp; time_ then keeps the CurrentTime set by Reset.
    if (version_ >= 1)
        time_ = static_cast<Time>(l[3]);
    havePosition_ = true;
    if (!target || !JelDragDropToken()) {
        // Bit 0 clear refuses the drop here, bit 1 set asks for further positions, so a later one
        // can still be accepted.
        Send(atoms_.status, 2, 0, 0, None);
        return;
    }
    if (fetch_ == Fetch::kNone)
        StartFetch();
    // While the data is on its way the source waits for this status: it comes once the data is in.
    if (fetch_ == Fetch::kReady)
        DeliverPosition(target);
}

void XdndTarget::OnLeave(const long* l, CJelWindow* target) {
    if (!source_ || static_cast<Window>(l[0]) != source_)
        return;
    // The window hears of a leave only if it was told of the enter; a drag that left during the
    // fetch passes unnoticed.
    if (entered_ && fetch_ == Fetch::kReady)
        BridgeDragLeave(target, pasteboard_);
    Reset();
}

void XdndTarget::OnDrop(const long* l, CJelWindow* target) {
    if (!source_ || static_cast<Window>(l[0]) != source_)
        return;
    if (version_ >= 1)
        time_ = static_cast<Time>(l[2]);
    if (!target || !JelDragDropToken()) {
        // The source waits for this message to end the drag, so a refused drop is answered too.
        Send(atoms_.finished, 0, None, 0, 0);
        Reset();
        return;
    }
    // Set before the fetch is looked at: if data is still on its way, OnSelection sees the flag
    // and delivers the drop after the last reply.
    dropPending_ = true;
    if (fetch_ == Fetch::kNone)
        StartFetch();
    if (fetch_ == Fetch::kReady)
        DeliverDrop(target);
}

void XdndTarget::OnSelection(const XSelectionEvent& e, CJelWindow* target) {
    // Replies are matched to the one request outstanding; one that comes after a reset or names
    // another type is ignored.
    if (fetch_ != Fetch::kFetching || nextWanted_ >= wanted_.size() || e.target != wanted_[nextWanted_])
        return;
    // None means the source could not convert to this type; the fetch goes on with the next one.
    if (e.property != None) {
        Atom actualType = 0;
        int actualFormat = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, e.property, 0, kMaxPropertyLongs, True, AnyPropertyType, &actualType,
                           &actualFormat, &count, &after, &data);
        // Incremental transfers and data that did not fit whole are taken as not offered.
        if (data && actualFormat == 8 && actualType != atoms_.incr && after == 0) {
            if (e.target == atoms_.uriList) {
                pasteboard_.hasFileNames = true;
                pasteboard_.fileNames = ParseUriList(std::string(reinterpret_cast<const char*>(data), count));
            } else {
                pasteboard_.hasPrivateData = true;
                pasteboard_.privateData.assign(data, data + count);
            }
        }
        if (data)
            XFree(data);
        // The read above deletes the property only when it reached the end, so an oversized one is
        // removed here before the next request reuses its name.
        if (after != 0)
            XDeleteProperty(display_, window_, e.property);
    }
    // Counted whether or not the data was usable, so a failed type cannot stall the fetch. It ends
    // as ready even with an empty pasteboard.
    ++nextWanted_;
    RequestNext();
    if (fetch_ != Fetch::kReady)
        return;
    if (dropPending_)
        DeliverDrop(target);
    else if (havePosition_ && target && JelDragDropToken())
        DeliverPosition(target);
    else if (havePosition_)
        Send(atoms_.status, 2, 0, 0, None);
}

void XdndTarget::StartFetch() {
    nextWanted_ = 0;
    RequestNext();
}

// Asks for one type at a time, because the replies share a single property on our window. The
// answer comes later as a SelectionNotify, and OnSelection calls back here until wanted_ is used
// up.
void XdndTarget::RequestNext() {
    if (nextWanted_ >= wanted_.size()) {
        fetch_ = Fetch::kReady;
        return;
    }
    fetch_ = Fetch::kFetching;
    XConvertSelection(display_, atoms_.selection, wanted_[nextWanted_], atoms_.property, window_, time_);
    XFlush(display_);
}

void XdndTarget::DeliverPosition(CJelWindow* target) {
    const JelDragEvent event = entered_ ? JelDragEvent::kOver : JelDragEvent::kEnter;
    // Set before the handler runs, so that a position arriving through a nested event loop is
    // delivered as an over and not as a second enter.
    entered_ = true;
    const int effect = BridgeDragEvent(target, event, pasteboard_, point_, CurrentModifiers());
    // Bit 0: the drop would be accepted; bit 1: send positions inside the window too.
    Send(atoms_.status, effect != kJelDropNone ? 3 : 2, 0, 0, static_cast<long>(EffectAction(effect)));
}

void XdndTarget::DeliverDrop(CJelWindow* target) {
    const int effect = BridgeDragEvent(target, JelDragEvent::kDrop, pasteboard_, point_, CurrentModifiers());
    // Must precede Reset, which clears the source window that the reply is sent to.
    Send(atoms_.finished, effect != kJelDropNone ? 1 : 0, static_cast<long>(EffectAction(effect)), 0, 0);
    Reset();
}

// Every reply names our window in its first value, so the source can tell which target answered.
// With an empty event mask the server sends it to the client that created the source window; the
// guard covers a source that has exited.
void XdndTarget::Send(Atom type, long l1, long l2, long l3, long l4) {
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = display_;
    reply.xclient.window = source_;
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = static_cast<long>(window_);
    reply.xclient.data.l[1] = l1;
    reply.xclient.data.l[2] = l2;
    reply.xclient.data.l[3] = l3;
    reply.xclient.data.l[4] = l4;
    const Window source = source_;
    WithoutErrorExit(display_, [&] { XSendEvent(display_, source, False, NoEventMask, &reply); });
}

// Shift, Command (Ctrl) and Option (Alt) as JelModifierFlags.
int XdndTarget::CurrentModifiers() const {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rx, &ry, &x, &y, &mask))
        return 0;
    return ((mask & ShiftMask) ? 1 : 0) | ((mask & ControlMask) ? 2 : 0) | ((mask & Mod1Mask) ? 4 : 0);
}

Atom XdndTarget::EffectAction(int effect) const {
    switch (effect) {
    case kJelDropMove:
        return atoms_.actionMove;
    case kJelDropCopy:
        return atoms_.actionCopy;
    case kJelDropLink:
        return atoms_.actionLink;
    // A refusal, or a value that is not exactly one of the three effects, is reported as no
    // action.
    default:
        return None;
    }
}

void XdndTarget::Reset() {
    // A zero source makes later position, leave and drop messages fall through until the next
    // enter. Whether drops are accepted, the window and the atoms outlast the drag and are left
    // alone.
    source_ = 0;
    version_ = 0;
    wanted_.clear();
    nextWanted_ = 0;
    fetch_ = Fetch::kNone;
    pasteboard_ = JelDragPasteboard{};
    entered_ = false;
    havePosition_ = false;
    dropPending_ = false;
    point_ = JelPoint{};
    time_ = CurrentTime;
}

} // namespace y5
