// The window of a file dialog on X11: a dialog window of its own, transient for the host's window
// and centred over the editor, holding a platform view at scale 1 for the panel's controls. While
// it shows, an input-only window over the editor swallows the pointer, as a sheet would. Its texts
// are window properties (the panel publishes them), so that they can be read from outside.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/FileDialogPanel.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "framework/linux/X11Shared.h"

namespace y5 {
namespace {

// The top-level ancestor of a window (the host's frame for the editor's view).
Window TopLevelOf(Display* d, Window w) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    while (w && XQueryTree(d, w, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
    return w;
}

class X11DialogHost final : public JelDialogHost, public SharedDisplayClient {
public:
    X11DialogHost(Display* d, Window editor, Window hostWindow, int width, int height, const char* title,
                  std::function<void()> onClose)
        : d_(d), hostWindow_(hostWindow), onClose_(std::move(onClose)) {
        const int screen = DefaultScreen(d_);
        // Centred over the editor's view, kept on the screen.
        XWindowAttributes editorArea{};
        int ex = 0, ey = 0;
        Window child = 0;
        WithoutErrorExit(d_, [&] {
            XGetWindowAttributes(d_, editor, &editorArea);
            XTranslateCoordinates(d_, editor, DefaultRootWindow(d_), 0, 0, &ex, &ey, &child);
        });
        const int x = std::clamp(ex + (editorArea.width - width) / 2, 0, std::max(DisplayWidth(d_, screen) - width, 0));
        const int y =
            std::clamp(ey + (editorArea.height - height) / 3, 0, std::max(DisplayHeight(d_, screen) - height, 0));
        XSetWindowAttributes a{};
        a.event_mask = StructureNotifyMask;
        a.background_pixel = BlackPixel(d_, screen);
        top_ =
            XCreateWindow(d_, DefaultRootWindow(d_), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &a);
        const std::string name = title && *title ? title : "File";
        XStoreName(d_, top_, name.c_str());
        SetText("_NET_WM_NAME", name);
        Atom type = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(d_, top_, XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&type), 1);
        closeAtom_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(d_, top_, &closeAtom_, 1);
        XSizeHints* hints = XAllocSizeHints();
        if (hints) {
            hints->flags = PPosition | PMinSize | PMaxSize;
            hints->x = x;
            hints->y = y;
            hints->min_width = hints->max_width = width;
            hints->min_height = hints->max_height = height;
            XSetWMNormalHints(d_, top_, hints);
            XFree(hints);
        }
        WithoutErrorExit(d_, [&] { XSetTransientForHint(d_, top_, TopLevelOf(d_, editor)); });

        // The sheet: an input-only window over the editor's view, in the host's window.
        WithoutErrorExit(d_, [&] {
            XSetWindowAttributes b{};
            b.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
            blocker_ = XCreateWindow(d_, hostWindow_, 0, 0, static_cast<unsigned>(std::max(editorArea.width, 1)),
                                     static_cast<unsigned>(std::max(editorArea.height, 1)), 0, 0, InputOnly,
                                     CopyFromParent, CWEventMask, &b);
            XMapRaised(d_, blocker_);
        });
        if (g_xCallFailed)
            blocker_ = 0;

        view_ = CreatePlatformView(reinterpret_cast<void*>(static_cast<uintptr_t>(top_)), width, height, 1.0f);
        viewWindow_ = PlatformViewWindow(view_);
        AddSharedDisplayClient(this);
        XMapRaised(d_, top_);
        // The keyboard can go to the dialog only once it is viewable; a window manager that keeps
        // it unmapped for long only costs the focus, never a hang.
        XFlush(d_);
        for (int wait = 0; wait < 500; ++wait) {
            XEvent e;
            if (XCheckTypedWindowEvent(d_, top_, MapNotify, &e))
                break;
            usleep(2000);
        }
    }

    ~X11DialogHost() override {
        RemoveSharedDisplayClient(this);
        if (d_) {
            WithoutErrorExit(d_, [&] {
                if (blocker_)
                    XDestroyWindow(d_, blocker_);
                XDestroyWindow(d_, top_);
                // The keyboard goes back to the host's window that holds the editor.
                XSetInputFocus(d_, hostWindow_, RevertToParent, CurrentTime);
            });
        }
        // Last: with the last view the connection closes.
        delete view_;
    }

    bool Ok() const { return view_ != nullptr && viewWindow_ != 0; }

    JelView* View() override { return view_; }

    void Publish(const char* name, const std::string& text) override {
        if (d_)
            SetText(name, text);
    }

    void PublishNumbers(const char* name, const std::vector<long>& values) override {
        if (d_)
            XChangeProperty(d_, top_, XInternAtom(d_, name, False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    }

    bool HandleSharedEvent(XEvent& event) override {
        const Window w = event.xany.window;
        if (w == blocker_ && blocker_)
            return true; // the editor takes no pointer while the dialog shows
        if (w != top_)
            return false;
        switch (event.type) {
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == closeAtom_ && onClose_)
                onClose_();
            break;
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
        case KeyPress:
        case KeyRelease:
            // Input sent to the dialog window itself (XSendEvent) goes to the view that fills it.
            event.xany.window = viewWindow_;
            DispatchSharedEvent(event);
            break;
        default:
            break;
        }
        return true;
    }

    void SharedDisplayClosing() override { d_ = nullptr; }

private:
    void SetText(const char* name, const std::string& text) {
        XChangeProperty(d_, top_, XInternAtom(d_, name, False), XInternAtom(d_, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    }

    Display* d_;
    Window hostWindow_;
    Window top_ = 0;
    Window blocker_ = 0;
    Window viewWindow_ = 0;
    Atom closeAtom_ = 0;
    JelView* view_ = nullptr;
    std::function<void()> onClose_;
};

} // namespace

JelDialogHost* CreateDialogHost(CJelWindow* over, int width, int height, const char* title,
                                std::function<void()> onClose) {
    Display* d = SharedDisplay();
    if (!d || !over)
        return nullptr;
    const Window editor = PlatformViewWindow(over->GetContentView());
    const auto hostWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(over->GetParentHandle()));
    if (!editor || !hostWindow)
        return nullptr;
    auto* host = new X11DialogHost(d, editor, hostWindow, width, height, title, std::move(onClose));
    if (!host->Ok()) {
        delete host;
        return nullptr;
    }
    return host;
}

} // namespace y5
