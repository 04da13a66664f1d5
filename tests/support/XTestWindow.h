// A client connection to the test's X server with one mapped top-level window, the host's window
// of an editor. Include after the test headers: Xlib's macros (None, Status, ...) clash with them.
#pragma once

#include <X11/Xlib.h>

namespace y5test {

class XTestWindow {
public:
    // Connects to $DISPLAY; Ok() is false when that fails.
    XTestWindow(int width, int height) : display_(XOpenDisplay(nullptr)) {
        if (!display_)
            return;
        window_ = Make(0, 0, width, height);
    }
    ~XTestWindow() {
        if (display_)
            XCloseDisplay(display_); // destroys the windows too
    }
    XTestWindow(const XTestWindow&) = delete;
    XTestWindow& operator=(const XTestWindow&) = delete;

    bool Ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window window() const { return window_; }
    void* Handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window_)); }

    // Another mapped top-level window.
    Window Make(int x, int y, int width, int height) {
        Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, 0, 0);
        XMapWindow(display_, w);
        XSync(display_, False);
        return w;
    }

private:
    Display* display_;
    Window window_ = 0;
};

} // namespace y5test
