// The platform view on X11: a child window of the host's parent window, shown at the content size
// times the view scale. One Xlib connection serves every view of the process; it is opened by the
// first view (never before an editor opens, so the plug-in loads without a display) and closed
// with the last. Events are read and draws made only from the host's idle calls.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/KeyFocus.h"
#include "framework/Locks.h"
#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/Utilities.h"
#include "framework/Window.h"
#include "framework/linux/X11Shared.h"
#include "framework/linux/Xdnd.h"

namespace y5 {
namespace {

constexpr uint32_t kDoubleClickMs = 400;
constexpr int kDoubleClickDistance = 4;

class X11View;

Display* g_display = nullptr;
std::vector<X11View*> g_views;
std::vector<SharedDisplayClient*> g_clients;
int g_cursorId = 0;

// The cursor font shape of each JelCursorId 0..17.
constexpr unsigned int kCursorShapes[18] = {
    XC_left_ptr, XC_left_ptr, XC_left_ptr, XC_left_ptr, XC_xterm,  XC_crosshair, XC_left_ptr,   XC_left_ptr,
    XC_fleur,    XC_hand1,    XC_hand2,    XC_left_ptr, XC_left_ptr, XC_left_ptr, XC_left_ptr, XC_left_side,
    XC_right_side, XC_sb_h_double_arrow,
};

template <typename Calls> bool Trapped(Calls calls) {
    return WithoutErrorExit(g_display, calls);
}

constexpr struct {
    KeySym keysym;
    JelKeyTranslation key;
} kKeyTable[] = {
    {XK_BackSpace, {8, kJelKeyBackspace}}, {XK_Tab, {9, 0}},
    {XK_Return, {13, 0}},                  {XK_KP_Enter, {13, kJelKeyEnter}},
    {XK_Escape, {27, kJelKeyEscape}},      {XK_Left, {kJelCharLeft, kJelKeyLeft}},
    {XK_Up, {kJelCharUp, kJelKeyUp}},      {XK_Right, {kJelCharRight, kJelKeyRight}},
    {XK_Down, {kJelCharDown, kJelKeyDown}}, {XK_Delete, {0, kJelKeyDelete}},
    {XK_KP_Delete, {0, kJelKeyDelete}},
};

// Shift is Shift, Ctrl stands for Command, Alt for Option and Super for Control.
int Modifiers(unsigned int state) {
    int flags = 0;
    if (state & ShiftMask)
        flags |= 1;
    if (state & ControlMask)
        flags |= 2;
    if (state & Mod1Mask)
        flags |= 4;
    if (state & Mod4Mask)
        flags |= 8;
    return flags;
}

// Truncated, as the editor's rectangle is reported to the host (getRect), so that the view fills
// exactly the window the host made for it.
int Scaled(int value, float scale) {
    return std::clamp(static_cast<int>(static_cast<float>(value) * scale), 1, 32767);
}

class X11View final : public JelView {
public:
    X11View(Window parent, int width, int height, float scale)
        : parent_(parent), width_(width), height_(height), scale_(scale) {
        const int screen = DefaultScreen(g_display);
        window_ = XCreateSimpleWindow(g_display, parent, 0, 0, static_cast<unsigned>(Scaled(width, scale)),
                                      static_cast<unsigned>(Scaled(height, scale)), 0, BlackPixel(g_display, screen),
                                      BlackPixel(g_display, screen));
        XSelectInput(g_display, window_,
                     ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                         StructureNotifyMask | KeyPressMask | KeyReleaseMask | FocusChangeMask);
        DefineCursor(g_cursorId);
        xdnd_.Attach(g_display, window_);
        XMapWindow(g_display, window_);
        XFlush(g_display);
    }

    // The last view closes the connection. The host may have destroyed its window, and ours with
    // it, before the editor closes: the request is guarded, and its sync also takes any error still
    // on its way from an earlier request, so that none reaches Xlib's handler when the connection
    // closes.
    ~X11View() override {
        Trapped([&] {
            if (!gone_)
                XDestroyWindow(g_display, window_);
        });
        g_views.erase(std::remove(g_views.begin(), g_views.end(), this), g_views.end());
        if (g_views.empty()) {
            g_views.shrink_to_fit();
            for (SharedDisplayClient* client : std::vector<SharedDisplayClient*>(g_clients))
                client->SharedDisplayClosing();
            XCloseDisplay(g_display);
            g_display = nullptr;
        }
    }

    Window Id() const { return window_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void SetSize(int width, int height) override {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        Resize();
    }

    void SetScale(float scale) override {
        if (scale > 0.0f)
            scale_ = scale;
        Resize();
    }

    void MarkForRedraw(const JelRect* r) override {
        JelRect area{0, 0, width_, height_};
        if (r)
            area = JelRect{std::max(r->left, 0), std::max(r->top, 0), std::min(r->right, width_),
                           std::min(r->bottom, height_)};
        if (area.right <= area.left || area.bottom <= area.top)
            return;
        if (damaged_)
            UnionRect(&damage_, &damage_, &area);
        else
            damage_ = area;
        damaged_ = true;
    }

    bool ScreenToView(JelPoint& p) const override {
        int x = 0, y = 0;
        Window child = 0;
        Bool done = False;
        Request([&] {
            done = XTranslateCoordinates(g_display, DefaultRootWindow(g_display), window_, p.x, p.y, &x, &y, &child);
        });
        if (!done)
            return false;
        p.x = static_cast<int32_t>(static_cast<float>(x) / scale_);
        p.y = static_cast<int32_t>(static_cast<float>(y) / scale_);
        return true;
    }

    bool ViewToScreen(JelPoint& p) const override {
        int x = 0, y = 0;
        Window child = 0;
        const int wx = static_cast<int>(static_cast<float>(p.x) * scale_);
        const int wy = static_cast<int>(static_cast<float>(p.y) * scale_);
        Bool done = False;
        Request([&] {
            done = XTranslateCoordinates(g_display, window_, DefaultRootWindow(g_display), wx, wy, &x, &y, &child);
        });
        if (!done)
            return false;
        p.x = x;
        p.y = y;
        return true;
    }

    // From the window's own map and unmap notices, so that the 60 Hz timer asks the server nothing.
    bool IsHidden() const override { return !mapped_; }

    bool IsPointerInside() const override {
        Window root = 0, child = 0;
        int rx = 0, ry = 0, x = 0, y = 0;
        unsigned int mask = 0;
        Bool done = False;
        Request([&] { done = XQueryPointer(g_display, window_, &root, &child, &rx, &ry, &x, &y, &mask); });
        if (!done)
            return false;
        return x >= 0 && y >= 0 && x < Scaled(width_, scale_) && y < Scaled(height_, scale_);
    }

    void Bind(CJelWindow* window) override { window_target_ = window; }

    void AcceptDrops(bool accept) override {
        if (!gone_)
            xdnd_.AcceptDrops(accept);
    }

    void TakeKeyFocus(CJelKeyFocus* focus) override {
        keyFocus_ = focus;
        if (focus) {
            Request([&] { XSetInputFocus(g_display, window_, RevertToParent, CurrentTime); });
            return;
        }
        // Gives the input focus back to the host's window, when it is still ours to give.
        Window holder = 0;
        int revert = 0;
        XGetInputFocus(g_display, &holder, &revert);
        if (holder == window_)
            Trapped([&] { XSetInputFocus(g_display, parent_, RevertToParent, CurrentTime); });
    }

    void DefineCursor(int id) {
        if (gone_)
            return;
        const Cursor cursor = XCreateFontCursor(g_display, kCursorShapes[id]);
        XDefineCursor(g_display, window_, cursor);
        XFreeCursor(g_display, cursor); // the window keeps its own reference
    }

    void HandleEvent(XEvent& event) {
        switch (event.type) {
        case Expose: {
            // Exposed pixels of the scaled window, in content coordinates rounded outwards.
            const XExposeEvent& e = event.xexpose;
            JelRect r{static_cast<int32_t>(std::floor(static_cast<float>(e.x) / scale_)),
                      static_cast<int32_t>(std::floor(static_cast<float>(e.y) / scale_)),
                      static_cast<int32_t>(std::ceil(static_cast<float>(e.x + e.width) / scale_)),
                      static_cast<int32_t>(std::ceil(static_cast<float>(e.y + e.height) / scale_))};
            MarkForRedraw(&r);
            break;
        }
        case MapNotify:
            mapped_ = true;
            break;
        case UnmapNotify:
            if (event.xany.window == window_)
                mapped_ = false;
            break;
        case DestroyNotify:
            // Destroyed with the host's window: nothing is asked of it any more.
            if (event.xdestroywindow.window == window_)
                mapped_ = false, gone_ = true;
            break;
        case ButtonPress:
            Press(event.xbutton);
            break;
        case KeyPress:
        case KeyRelease:
            Key(event.xkey);
            break;
        case FocusOut:
            // Maybe another window took the input focus. The notice may be older than the focus
            // this view took since, or come just before a press that takes it back (a window
            // manager focuses the host's window on a click, then lets the click go on): the server
            // is asked after the next pass's events.
            if (keyFocus_ && event.xfocus.detail != NotifyInferior)
                focusCheckPasses_ = 2;
            break;
        case LeaveNotify:
            if (window_target_ && event.xcrossing.detail != NotifyInferior)
                window_target_->OnMouseLeave();
            break;
        case ButtonRelease:
            if (event.xbutton.button >= Button1 && event.xbutton.button <= Button3)
                BridgeRelease(window_target_, MouseEvent(event.xbutton.x, event.xbutton.y, event.xbutton.x_root,
                                                         event.xbutton.y_root, event.xbutton.state));
            break;
        case ClientMessage:
        case SelectionNotify:
            xdnd_.HandleEvent(event, window_target_);
            break;
        case MotionNotify: {
            const XMotionEvent& m = event.xmotion;
            JelPlatformMouseEvent e = MouseEvent(m.x, m.y, m.x_root, m.y_root, m.state);
            if (m.state & (Button1Mask | Button2Mask | Button3Mask))
                BridgeDrag(window_target_, e);
            else if (window_target_)
                BridgeMove(this, e);
            break;
        }
        default:
            break;
        }
    }

    // After a focus-out notice: the holder loses the key focus when the input focus is elsewhere.
    void CheckKeyFocus() {
        if (focusCheckPasses_ == 0 || --focusCheckPasses_ > 0)
            return;
        Window holder = 0;
        int revert = 0;
        if (keyFocus_ && !gone_ && Trapped([&] { XGetInputFocus(g_display, &holder, &revert); }) && holder != window_)
            keyFocus_->KillFocus();
    }

    // Draws the marked part: the window's layers are composed, scaled by Cairo, into an image of the
    // covered window pixels, which then goes to the window. The screen must be 24-bit true colour.
    void DrawDamage() {
        if (!damaged_ || !window_target_)
            return;
        damaged_ = false;
        const JelRect r = damage_;
        const int x0 = std::max(static_cast<int>(std::floor(static_cast<float>(r.left) * scale_)), 0);
        const int y0 = std::max(static_cast<int>(std::floor(static_cast<float>(r.top) * scale_)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(static_cast<float>(r.right) * scale_)), Scaled(width_, scale_));
        const int y1 =
            std::min(static_cast<int>(std::ceil(static_cast<float>(r.bottom) * scale_)), Scaled(height_, scale_));
        const int screen = DefaultScreen(g_display);
        if (x1 <= x0 || y1 <= y0 || DefaultDepth(g_display, screen) != 24)
            return;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, x1 - x0, y1 - y0);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgb(cr, 0.0, 0.0, 0.0); // nothing below the back layer
            cairo_paint(cr);
            cairo_translate(cr, -x0, -y0);
            cairo_scale(cr, scale_, scale_);
            window_target_->DrawRect(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
            XImage* image = XCreateImage(g_display, DefaultVisual(g_display, screen), 24, ZPixmap, 0,
                                         reinterpret_cast<char*>(cairo_image_surface_get_data(surface)),
                                         static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0), 32,
                                         cairo_image_surface_get_stride(surface));
            if (image) {
                // The window may have gone with the host's since the last events were read.
                Request([&] {
                    XPutImage(g_display, window_, DefaultGC(g_display, screen), image, 0, 0, x0, y0,
                              static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
                });
                image->data = nullptr; // the pixels belong to the Cairo surface
                XDestroyImage(image);
            }
        }
        cairo_surface_destroy(surface);
    }

private:
    JelPlatformMouseEvent MouseEvent(int x, int y, int rootX, int rootY, unsigned int state) const {
        JelPlatformMouseEvent e;
        e.screen = JelPoint{rootX, rootY};
        e.view = JelPoint{static_cast<int32_t>(static_cast<float>(x) / scale_),
                          static_cast<int32_t>(static_cast<float>(y) / scale_)};
        e.modifiers = Modifiers(state);
        return e;
    }

    void Key(XKeyEvent& k) {
        if (!keyFocus_)
            return;
        char text[8] = {};
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&k, text, sizeof text, &keysym, nullptr);
        const JelKeyTranslation key = TranslateKeysym(keysym, length > 0 ? static_cast<unsigned char>(text[0]) : 0);
        if (k.type == KeyPress)
            keyFocus_->HandleKeyDown(key.character, key.virtualKey, Modifiers(k.state));
        else
            keyFocus_->HandleKeyUp(key.character, key.virtualKey, Modifiers(k.state));
    }

    void Press(const XButtonEvent& b) {
        JelPlatformMouseEvent e = MouseEvent(b.x, b.y, b.x_root, b.y_root, b.state);
        // Buttons 4/5 scroll vertically (+1 up, -1 down), 6/7 horizontally.
        switch (b.button) {
        case 4:
            BridgeWheel(window_target_, e, 0.0, 1.0);
            return;
        case 5:
            BridgeWheel(window_target_, e, 0.0, -1.0);
            return;
        case 6:
            BridgeWheel(window_target_, e, 1.0, 0.0);
            return;
        case 7:
            BridgeWheel(window_target_, e, -1.0, 0.0);
            return;
        default:
            break;
        }
        const int button = b.button == Button1 ? 0 : b.button == Button3 ? 2 : 1;
        const uint32_t time = static_cast<uint32_t>(b.time);
        const bool again = button == lastButton_ && time - lastPressTime_ <= kDoubleClickMs &&
                           std::abs(b.x_root - lastPress_.x) <= kDoubleClickDistance &&
                           std::abs(b.y_root - lastPress_.y) <= kDoubleClickDistance && clickCount_ == 1;
        clickCount_ = again ? 2 : 1;
        lastButton_ = button;
        lastPressTime_ = time;
        lastPress_ = e.screen;
        e.clickCount = clickCount_;
        BridgePress(window_target_, button, e);
    }

    void Resize() {
        Request([&] {
            XResizeWindow(g_display, window_, static_cast<unsigned>(Scaled(width_, scale_)),
                          static_cast<unsigned>(Scaled(height_, scale_)));
        });
    }

    // Requests on our window, which goes without notice when the host destroys its own: skipped
    // once it is known gone, guarded otherwise, and a failure marks it gone.
    template <typename Calls> void Request(Calls calls) const {
        if (!gone_ && !Trapped(calls))
            gone_ = true;
    }

    Window parent_ = 0;
    Window window_ = 0;
    CJelWindow* window_target_ = nullptr;
    CJelKeyFocus* keyFocus_ = nullptr;
    int focusCheckPasses_ = 0; // pumps until a focus-out notice is checked, 0 for none
    int width_;
    int height_;
    float scale_;
    JelRect damage_{};
    bool damaged_ = false;
    bool mapped_ = true;        // mapped when made
    mutable bool gone_ = false; // destroyed by the server, with the host's window
    int lastButton_ = -1;
    uint32_t lastPressTime_ = 0;
    JelPoint lastPress_{};
    int clickCount_ = 0;
    XdndTarget xdnd_;
};

} // namespace

JelKeyTranslation TranslateKeysym(unsigned long keysym, int character) {
    for (const auto& entry : kKeyTable)
        if (entry.keysym == keysym)
            return entry.key;
    // Printable Latin-1 keysyms are their characters, also while Ctrl turns the typed text into a
    // control code: Ctrl stands for Command, and Command+A must still read as 'a'.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return {static_cast<int>(keysym), 0};
    return {character == 127 ? 0 : character, 0};
}

bool PlatformCursorPos(JelPoint& p) {
    if (!g_display)
        return false;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(g_display, DefaultRootWindow(g_display), &root, &child, &rx, &ry, &x, &y, &mask))
        return false;
    p = JelPoint{rx, ry};
    return true;
}

void PlatformSetCursor(int id) {
    if (id < 0 || id > kJelCursorLast)
        return;
    g_cursorId = id;
    for (X11View* view : g_views)
        view->DefineCursor(id);
    if (g_display)
        XFlush(g_display);
}

JelView* CreatePlatformView(void* parent, int width, int height, float scale) {
    if (!parent || width <= 0 || height <= 0 || !(scale > 0.0f))
        return nullptr;
    if (!g_display) {
        g_display = XOpenDisplay(nullptr);
        if (!g_display)
            return nullptr;
    }
    const auto parentId = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    // A parent id that names no window of this display makes no view.
    XWindowAttributes attributes{};
    Status known = 0;
    if (!Trapped([&] { known = XGetWindowAttributes(g_display, parentId, &attributes); }) || !known) {
        if (g_views.empty()) {
            XCloseDisplay(g_display);
            g_display = nullptr;
        }
        return nullptr;
    }
    auto* view = new X11View(parentId, width, height, scale);
    g_views.push_back(view);
    return view;
}

Display* SharedDisplay() {
    return g_display;
}

Window PlatformViewWindow(const JelView* view) {
    for (X11View* v : g_views)
        if (v == view)
            return v->Id();
    return 0;
}

namespace {

// What a view does for its window, holding the window's event guard when it has one.
template <typename Work> void Guarded(X11View* view, Work work) {
    if (CJelGuard* guard = view->GetEventGuard()) {
        const GuardScope lock(*guard);
        work();
    } else {
        work();
    }
}

} // namespace

void DispatchSharedEvent(XEvent& event) {
    // A handler may close views; look the target up for each event.
    for (X11View* view : g_views) {
        if (view->Id() == event.xany.window) {
            Guarded(view, [&] { view->HandleEvent(event); });
            return;
        }
    }
    for (SharedDisplayClient* client : std::vector<SharedDisplayClient*>(g_clients))
        if (client->HandleSharedEvent(event))
            return;
}

JelModalWait::JelModalWait() {
    for (X11View* view : g_views) {
        CJelGuard* guard = view->GetEventGuard();
        if (guard && guard->HeldByCaller() && std::find(released_.begin(), released_.end(), guard) == released_.end()) {
            guard->Unlock();
            released_.push_back(guard);
        }
    }
}

JelModalWait::~JelModalWait() {
    // The guards outlive the wait: each belongs to a host that outlives its editor, and the editor
    // cannot close while its handler waits here.
    for (CJelGuard* guard : released_)
        guard->Lock();
}

void AddSharedDisplayClient(SharedDisplayClient* client) {
    if (std::find(g_clients.begin(), g_clients.end(), client) == g_clients.end())
        g_clients.push_back(client);
}

void RemoveSharedDisplayClient(SharedDisplayClient* client) {
    g_clients.erase(std::remove(g_clients.begin(), g_clients.end(), client), g_clients.end());
}

void PumpPlatformEvents() {
    if (!g_display)
        return;
    while (g_display && XPending(g_display) > 0) {
        XEvent event;
        XNextEvent(g_display, &event);
        DispatchSharedEvent(event);
    }
    const std::vector<X11View*> views = g_views;
    for (X11View* view : views)
        if (std::find(g_views.begin(), g_views.end(), view) != g_views.end())
            Guarded(view, [&] { view->CheckKeyFocus(); });
    for (X11View* view : views)
        if (std::find(g_views.begin(), g_views.end(), view) != g_views.end())
            view->DrawDamage();
    if (g_display)
        XFlush(g_display);
}

} // namespace y5
