// The clipboard's Linux layer. What this process puts on the clipboard is kept in one process-wide
// store, so that copy and paste work between every instance loaded in the host, also while no
// editor is open. While an editor is open (the shared X connection exists), a hidden window on that
// connection owns the CLIPBOARD selection and answers other programs from the store; when another
// program owns it, reads ask that program. Text travels as UTF8_STRING, each record type under the
// atom named by its flavour name.
#include "framework/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "framework/PlatformView.h"
#include "framework/Utilities.h"
#include "framework/linux/X11Shared.h"

namespace {

enum class Kind { Empty, Text, Record };

struct ClipboardStore {
    std::mutex mutex; // editors of several instances may run on different GUI threads
    Kind kind = Kind::Empty;
    uint32_t typeId = 0;
    std::vector<uint8_t> bytes;
    std::string prefix;
};

ClipboardStore& Store() {
    static ClipboardStore store;
    return store;
}

// How long a read waits for another program to hand over the clipboard.
constexpr int kConvertTimeoutMs = 1000;
// Contents bigger than this are neither served nor taken in one property (no incremental
// transfer); far above any record or text field.
constexpr unsigned long kMaxTransfer = 1u << 20;

// The hidden owner window on the shared connection; made when first needed, forgotten when the
// connection closes.
class SelectionOwner final : public y5::SharedDisplayClient {
public:
    static SelectionOwner& Get() {
        static SelectionOwner owner;
        return owner;
    }

    // The display while an editor is open (with the owner window made); null otherwise.
    Display* Ready() {
        Display* d = y5::SharedDisplay();
        if (!d)
            return nullptr;
        if (!window_) {
            display_ = d;
            window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
            clipboard_ = XInternAtom(d, "CLIPBOARD", False);
            targets_ = XInternAtom(d, "TARGETS", False);
            utf8_ = XInternAtom(d, "UTF8_STRING", False);
            transfer_ = XInternAtom(d, "_JEL_CLIPBOARD", False);
            y5::AddSharedDisplayClient(this);
            // What this process copied while no editor was open goes back on the system clipboard
            // when nobody else holds it.
            bool stored = false;
            {
                std::lock_guard<std::mutex> lock(Store().mutex);
                stored = Store().kind != Kind::Empty;
            }
            if (stored && XGetSelectionOwner(d, clipboard_) == 0)
                Claim();
        }
        return display_;
    }

    // Makes the owner window the CLIPBOARD owner; false when the server did not take it.
    bool Claim() {
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        return XGetSelectionOwner(display_, clipboard_) == window_;
    }

    // Whether another program holds the clipboard (then reads go to it).
    bool OtherOwner() {
        const Window holder = XGetSelectionOwner(display_, clipboard_);
        return holder != window_ && holder != 0;
    }

    Atom AtomFor(Kind kind, uint32_t typeId) {
        return kind == Kind::Text ? utf8_ : XInternAtom(display_, CJelClipboard::FlavourName(typeId).c_str(), False);
    }

    // Asks the owner for the target and waits for the answer; empty on refusal or timeout. The
    // other program may take up to a second, so the views' event guards are let go meanwhile: the
    // audio thread does not wait for it.
    std::optional<std::vector<uint8_t>> Convert(Atom target, Atom* typeOut = nullptr) {
        const y5::JelModalWait wait;
        XDeleteProperty(display_, window_, transfer_);
        XConvertSelection(display_, clipboard_, target, transfer_, window_, CurrentTime);
        XFlush(display_);
        XEvent e;
        const uint32_t start = GetTickCountMs();
        bool answered = false;
        while (!answered) {
            if (XCheckTypedWindowEvent(display_, window_, SelectionNotify, &e)) {
                answered = true;
                break;
            }
            const uint32_t waited = GetTickCountMs() - start;
            if (waited >= static_cast<uint32_t>(kConvertTimeoutMs))
                return std::nullopt;
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(kConvertTimeoutMs - waited));
            XPending(display_); // reads what arrived into the queue
        }
        if (e.xselection.property == 0)
            return std::nullopt;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::optional<std::vector<uint8_t>> result;
        if (XGetWindowProperty(display_, window_, transfer_, 0, static_cast<long>(kMaxTransfer / 4), True,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            after == 0 && type != XInternAtom(display_, "INCR", False) && (format == 8 || format == 32)) {
            const size_t unit = format == 8 ? 1 : sizeof(long); // Xlib returns 32-bit items as longs
            result.emplace(data, data + count * unit);
            if (typeOut)
                *typeOut = type;
        }
        if (data)
            XFree(data);
        return result;
    }

    // Whether the other owner offers the target.
    bool Offers(Atom target) {
        Atom type = 0;
        const auto list = Convert(targets_, &type);
        if (!list || type != XA_ATOM)
            return false;
        const size_t n = list->size() / sizeof(long);
        for (size_t i = 0; i < n; ++i) {
            long atom = 0;
            std::memcpy(&atom, list->data() + i * sizeof(long), sizeof(long));
            if (static_cast<Atom>(atom) == target)
                return true;
        }
        return false;
    }

    bool HandleSharedEvent(XEvent& event) override {
        if (event.xany.window != window_)
            return false;
        if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_) {
            // Another program took the clipboard: what we held is no longer on it.
            std::lock_guard<std::mutex> lock(Store().mutex);
            Store().kind = Kind::Empty;
            Store().bytes.clear();
        } else if (event.type == SelectionRequest) {
            Answer(event.xselectionrequest);
        }
        return true;
    }

    void SharedDisplayClosing() override {
        XDestroyWindow(display_, window_);
        window_ = 0;
        display_ = nullptr;
        y5::RemoveSharedDisplayClient(this);
    }

private:
    // Serves a request of another program from the store: TARGETS, or exactly the flavour held.
    void Answer(const XSelectionRequestEvent& r) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = r.display;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = 0;                            // refused unless set below
        const Atom property = r.property ? r.property : r.target; // obsolete clients name no property
        std::vector<uint8_t> bytes;
        Kind kind = Kind::Empty;
        uint32_t typeId = 0;
        {
            std::lock_guard<std::mutex> lock(Store().mutex);
            kind = Store().kind;
            typeId = Store().typeId;
            if (r.selection == clipboard_ && kind != Kind::Empty && r.target != targets_)
                bytes = Store().bytes;
        }
        // The requestor's window may be gone; its errors must not end the process.
        y5::WithoutErrorExit(display_, [&] {
            if (r.selection == clipboard_ && kind != Kind::Empty) {
                if (r.target == targets_) {
                    const Atom offered[2] = {targets_, AtomFor(kind, typeId)};
                    XChangeProperty(display_, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(offered), 2);
                    reply.xselection.property = property;
                } else if (r.target == AtomFor(kind, typeId) && bytes.size() <= kMaxTransfer) {
                    XChangeProperty(display_, r.requestor, property, r.target, 8, PropModeReplace, bytes.data(),
                                    static_cast<int>(bytes.size()));
                    reply.xselection.property = property;
                }
            }
            XSendEvent(display_, r.requestor, False, 0, &reply);
        });
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0, targets_ = 0, utf8_ = 0, transfer_ = 0;
};

// Puts the contents in the store and, with an editor open, takes the system clipboard.
bool Put(Kind kind, uint32_t typeId, const uint8_t* data, size_t size) {
    std::vector<uint8_t> copy;
    try {
        copy.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    {
        ClipboardStore& store = Store();
        std::lock_guard<std::mutex> lock(store.mutex);
        store.bytes.swap(copy);
        store.typeId = typeId;
        store.kind = kind;
    }
    SelectionOwner& owner = SelectionOwner::Get();
    return !owner.Ready() || owner.Claim();
}

// The contents of the wanted flavour: from another program when it holds the clipboard, otherwise
// from the store.
std::optional<std::vector<uint8_t>> Fetch(Kind kind, uint32_t typeId) {
    SelectionOwner& owner = SelectionOwner::Get();
    if (owner.Ready() && owner.OtherOwner()) {
        if (kind == Kind::Record && !owner.Offers(owner.AtomFor(kind, typeId)))
            return std::nullopt;
        return owner.Convert(owner.AtomFor(kind, typeId));
    }
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.kind != kind || (kind == Kind::Record && store.typeId != typeId))
        return std::nullopt;
    return store.bytes;
}

} // namespace

bool CJelClipboard::Open(CJelWindow*) {
    open_ = true;
    return true;
}

bool CJelClipboard::Close() {
    open_ = false;
    return true;
}

bool CJelClipboard::Clear() {
    if (!open_)
        return false;
    return Put(Kind::Empty, 0, nullptr, 0);
}

bool CJelClipboard::SetData(uint32_t typeId, const void* data, uint32_t size) {
    if (!open_ || (!data && size > 0))
        return false;
    return Put(Kind::Record, typeId, static_cast<const uint8_t*>(data), size);
}

bool CJelClipboard::GetData(uint32_t typeId, void* buffer, uint32_t size) {
    if (!open_ || !buffer)
        return false;
    const auto bytes = Fetch(Kind::Record, typeId);
    // A record of another layout (older or newer) is refused rather than copied in part.
    if (!bytes || bytes->size() != size)
        return false;
    std::memcpy(buffer, bytes->data(), size);
    return true;
}

bool CJelClipboard::SetText(const char* text) {
    if (!open_ || !text)
        return false;
    return Put(Kind::Text, 0, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

bool CJelClipboard::GetText(char* buffer, int size) {
    if (!open_ || !buffer || size <= 0)
        return false;
    const auto bytes = Fetch(Kind::Text, 0);
    if (!bytes || bytes->size() >= static_cast<size_t>(size))
        return false;
    std::memset(buffer, 0, static_cast<size_t>(size));
    std::memcpy(buffer, bytes->data(), bytes->size());
    return true;
}

bool CJelClipboard::IsDataAvailable(uint32_t typeId) {
    SelectionOwner& owner = SelectionOwner::Get();
    if (owner.Ready() && owner.OtherOwner())
        return owner.Offers(owner.AtomFor(Kind::Record, typeId));
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.kind == Kind::Record && store.typeId == typeId;
}

void CJelClipboard::SetFlavourPrefix(const char* prefix) {
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.prefix = prefix ? prefix : "";
}

std::string CJelClipboard::FlavourName(uint32_t typeId) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".jel.clipboard.%08x", typeId);
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.prefix + suffix;
}
