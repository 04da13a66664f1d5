/*
 * Shows a plug-in's editor inside a plain top-level X11 window and returns once the user closes it
 * or the time is up. RunEditor opens its own display connection, creates the window, hands its id
 * to the plug-in and then alternates between the host's events and idle calls. Size requests from
 * the plug-in arrive through a handler that works on the same window object. The editor is closed
 * before that window and its connection go away.
 */
#include "host/EditorWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace y5 {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The editor's size, or the default when it gives none or a degenerate one.
void EditorSize(VstPlugin& plugin, int& width, int& height) {
    ERect rect{};
    width = kDefaultWidth;
    height = kDefaultHeight;
    // Both sides are replaced together or not at all: a rectangle from 0,0 to 400,300 gives 400 by
    // 300, while one whose right equals its left leaves 640 by 480.
    if (plugin.GetEditorRect(rect) && rect.right > rect.left && rect.bottom > rect.top) {
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
}

// Owns the display connection it is given as well as the window: the destructor closes both, the
// window first because destroying it needs the connection.
class HostWindow {
public:
    explicit HostWindow(Display* display) : display_(display) {}
    ~HostWindow() {
        if (window_)
            XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }

    void Create(int width, int height, const std::string& title) {
        int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, BlackPixel(display_, screen),
                                      BlackPixel(display_, screen));
        width_ = width;
        height_ = height;
        XStoreName(display_, window_, title.c_str());
        deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display_, window_, &deleteAtom_, 1);
        XSelectInput(display_, window_, StructureNotifyMask | ButtonPressMask);
        XMapWindow(display_, window_);
        // Waits until the server has processed the creation. The plug-in uses the id from a
        // connection of its own, where a window still sitting in this one's output buffer would
        // not exist yet.
        XSync(display_, False);
    }

    void Resize(int width, int height) {
        // X refuses a zero width or height, so a degenerate request becomes 1; asking for 0 by 300
        // gives 1 by 300.
        width = std::clamp(width, 1, 32767);
        height = std::clamp(height, 1, 32767);
        if (width == width_ && height == height_)
            return;
        XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(display_);
        width_ = width;
        height_ = height;
    }

    // Handles the host window's own events; false once the user asked to close it.
    bool Pump() {
        // XNextEvent blocks on an empty queue, so it is called only while events are pending;
        // otherwise the idle calls would stop.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom_)
                return false;
            // A click into the host's own window gives it the keyboard, from the editor too.
            if (event.type == ButtonPress && event.xbutton.window == window_)
                XSetInputFocus(display_, window_, RevertToParent, event.xbutton.time);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
                // Forgetting the id keeps the destructor from destroying a window that is already
                // gone.
                window_ = 0;
                return false;
            }
        }
        return true;
    }

    Window Id() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Display* display_;
    Window window_ = 0;
    Atom deleteAtom_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace

bool RunEditor(VstPlugin& plugin, const EditorRunOptions& options, EditorRunReport* report, std::string& error) {
    AEffect* effect = plugin.Effect();
    if (!effect || !(effect->flags & effFlagsHasEditor)) {
        error = "the plug-in has no editor";
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }
    HostWindow window(display);

    int width = 0, height = 0;
    EditorSize(plugin, width, height);
    std::string name = plugin.GetString(effGetEffectName);
    window.Create(width, height, "Y5Host" + (name.empty() ? std::string() : " - " + name));

    plugin.SetSizeWindowHandler([&window](int w, int h) {
        window.Resize(w, h);
        return true;
    });
    const unsigned long parent = window.Id();
    plugin.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
    // Editors may settle their size only once open.
    EditorSize(plugin, width, height);
    window.Resize(width, height);

    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667); // 60 Hz
    const auto start = Clock::now();
    const bool limited = options.seconds > 0.0;
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    auto nextIdle = start;
    int idleCalls = 0;
    while (window.Pump() && (!limited || Clock::now() < end)) {
        plugin.Dispatch(effEditIdle);
        ++idleCalls;
        nextIdle += period;
        auto now = Clock::now();
        // If the first idle call takes 50 ms, nextIdle is 16.7 ms and already past, so it moves to
        // 50 ms: one call follows at once and the one after it is due at 66.7 ms.
        if (nextIdle < now)
            nextIdle = now; // after a stall, keep the rate instead of catching up
        std::this_thread::sleep_until(limited ? std::min(nextIdle, end) : nextIdle);
    }

    plugin.Dispatch(effEditClose);
    // The handler refers to the local window, so it must be gone before this function returns.
    plugin.SetSizeWindowHandler(nullptr);
    if (report) {
        // The saved id is reported because Id() is 0 once the window has been destroyed.
        report->window = parent;
        report->width = window.Width();
        report->height = window.Height();
        report->idleCalls = idleCalls;
    }
    return true;
}

} // namespace y5
