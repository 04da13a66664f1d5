// A second X client for tests of the framework's own windows: it finds a shown window by a
// property the framework publishes, reads its texts and numbers, and clicks or types into it.
// Include it after the test headers (Xlib's macros).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "framework/Utilities.h"

namespace y5test {

// The last mapped top-level window of the display that the test accepts, looked for every 10 ms
// at most `tries` times; 0 when none came.
template <typename Accept> Window WaitForTopLevel(Display* display, int tries, Accept accept) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        // The windows listed must live until the test has looked at them: a menu or box of the code
        // under test may close meanwhile, and a request on a window that is gone ends the process.
        XGrabServer(display);
        XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count);
        Window found = 0;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            XGetWindowAttributes(display, children[i], &a);
            if (a.map_state == IsViewable && accept(children[i]))
                found = children[i];
        }
        XUngrabServer(display);
        XFlush(display);
        if (children)
            XFree(children);
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// The user: a client of its own that waits for one of the framework's windows (a menu, a message
// box) and answers it from its own thread, while the code under test waits in its nested loop.
class XUser {
public:
    explicit XUser(std::function<void(XUser&, Window)> act, const char* property) {
        thread_ = std::thread([this, act, property] {
            display_ = XOpenDisplay(nullptr);
            if (!display_)
                return;
            const Window w = WaitFor(property);
            if (w)
                act(*this, w);
            XCloseDisplay(display_);
        });
    }
    ~XUser() { thread_.join(); }
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    std::string Text(Window w, const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, 4096, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            text.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return text;
    }
    std::vector<long> Numbers(Window w, const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, 4096, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
            XFree(data);
        }
        return values;
    }
    JelPoint Origin(Window w) {
        Window root = 0, child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        (void)root;
        return {x, y};
    }
    // Presses and releases the left button at (x, y) of the window.
    void Click(Window w, int x, int y) {
        const JelPoint o = Origin(w);
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent e{};
            e.xbutton.type = type;
            e.xbutton.window = w;
            e.xbutton.root = DefaultRootWindow(display_);
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.x_root = o.x + x;
            e.xbutton.y_root = o.y + y;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(display_, w, False, 0, &e); // to the client that made the window
        }
        XFlush(display_);
    }
    void Key(Window w, KeySym keysym) {
        XEvent e{};
        e.xkey.type = KeyPress;
        e.xkey.window = w;
        e.xkey.root = DefaultRootWindow(display_);
        e.xkey.keycode = XKeysymToKeycode(display_, keysym);
        e.xkey.same_screen = True;
        XSendEvent(display_, w, False, 0, &e);
        XFlush(display_);
    }
    // Sends the key to the top-level window w while it is still shown (under a server grab, so it
    // cannot go away meanwhile); false when it had gone.
    bool KeyIfShown(Window w, KeySym keysym) {
        XGrabServer(display_);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &up, &children, &count);
        bool shown = false;
        for (unsigned int i = 0; i < count && !shown; ++i)
            shown = children[i] == w;
        if (children)
            XFree(children);
        if (shown)
            Key(w, keysym);
        XUngrabServer(display_);
        XFlush(display_);
        return shown;
    }
    // Whether the shown top-level window w went away within `tries` looks 10 ms apart.
    bool WaitUntilGone(Window w, int tries) {
        for (int attempt = 0; attempt < tries; ++attempt)
            if (!WaitForTopLevel(display_, 1, [w](Window c) { return c == w; }))
                return true;
        return false;
    }
    // The newest mapped top-level window that carries the property, waiting at most 5 s.
    Window WaitFor(const char* property, Window except = 0) {
        const Atom atom = XInternAtom(display_, property, False);
        return WaitForTopLevel(display_, 500, [&](Window w) {
            int n = 0;
            Atom* atoms = XListProperties(display_, w, &n);
            bool carries = false;
            for (int k = 0; k < n; ++k)
                carries = carries || (atoms[k] == atom && w != except);
            if (atoms)
                XFree(atoms);
            return carries;
        });
    }

private:
    Display* display_ = nullptr;
    std::thread thread_;
};

// The centre of a row of a shown menu, from the rectangles it publishes; (-1, -1) without it.
inline JelPoint MenuRowCentre(XUser& u, Window w, int row) {
    const std::vector<long> rows = u.Numbers(w, "_JEL_ROWS");
    const size_t at = static_cast<size_t>(row) * 4;
    if (rows.size() < at + 4)
        return {-1, -1};
    return {static_cast<int32_t>(rows[at] + rows[at + 2] / 2), static_cast<int32_t>(rows[at + 1] + rows[at + 3] / 2)};
}

} // namespace y5test
