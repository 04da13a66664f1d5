// The X11 view on a virtual display: clicks reach the layers in content coordinates, and the key
// focus follows the X input focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/EventLoop.h"
#include "framework/KeyFocus.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/keysym.h>

#include "tests/support/XTestWindow.h"

namespace {

class LogLayer : public CJelWindowLayer {
public:
    bool OnLButtonDown(CJelMouse*, int x, int y, int m) override {
        return Log("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(m));
    }
    bool OnRButtonDown(CJelMouse*, int x, int y, int) override {
        return Log("right " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnSetKeyFocus(CJelKeyFocus*) override { Log("set"); }
    void OnKillKeyFocus(CJelKeyFocus*) override { Log("kill"); }
    bool OnKeyDown(CJelKeyFocus*, int character, int virtualKey, int) override {
        return Log("key " + std::to_string(character) + " " + std::to_string(virtualKey));
    }
    bool OnChar(CJelKeyFocus*, int character) override { return Log("char " + std::to_string(character)); }
    std::vector<std::string> log;

private:
    bool Log(const std::string& s) {
        log.push_back(s);
        return true;
    }
};

// Counts the pointer's leaves of the view.
class LeaveCountingWindow : public CJelWindow {
public:
    int leaves = 0;
    void OnMouseLeave() override { ++leaves; }
};

class X11ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(400, 300);
        ASSERT_TRUE(host->Ok());
        display = host->display();
        parent = host->window();
        other = host->Make(500, 0, 50, 50);
        JelMouseAcquire();
        // Content 800 x 600 shown at half size.
        view = y5::CreatePlatformView(host->Handle(), 800, 600, 0.5f);
        ASSERT_NE(view, nullptr);
        window.SetPlatformViews(host->Handle(), view);
        view->Bind(&window);
        ASSERT_TRUE(layer.Create(0, 0, 800, 600, &window));
        layer.Show(false);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(display, parent, &root, &up, &children, &count);
        ASSERT_EQ(count, 1u);
        child = children[0];
        XFree(children);
    }
    void TearDown() override {
        if (view) {
            window.KillKeyFocus(nullptr);
            window.OnDestroy();
            window.SetPlatformViews(nullptr, nullptr);
            delete view;
            JelMouseRelease();
        }
    }
    // Lets the server deliver what was sent, then pumps the view's events.
    void Pump() {
        XSync(display, False);
        for (int i = 0; i < 5; ++i)
            y5::PumpPlatformEvents();
    }
    void Send(XEvent& event, long mask) {
        XSendEvent(display, child, False, mask, &event);
        XFlush(display);
    }
    void Click(int x, int y, unsigned int state, Time time) {
        XEvent e{};
        e.xbutton.time = time;
        e.xbutton.type = ButtonPress;
        e.xbutton.window = child;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.state = state;
        e.xbutton.button = Button1;
        Send(e, ButtonPressMask);
    }
    void Key(KeySym keysym) {
        XEvent e{};
        e.xkey.type = KeyPress;
        e.xkey.window = child;
        e.xkey.root = DefaultRootWindow(display);
        e.xkey.keycode = XKeysymToKeycode(display, keysym);
        e.xkey.same_screen = True;
        e.xkey.display = display;
        Send(e, KeyPressMask);
    }

    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    Display* display = nullptr;
    Window parent = 0, other = 0, child = 0;
    y5::JelView* view = nullptr;
    LeaveCountingWindow window;
    LogLayer layer;
};

TEST_F(X11ViewTest, ClicksArriveInContentCoordinates) {
    Click(100, 50, ShiftMask, 1000);
    Click(10, 10, Mod4Mask, 5000); // Super stands for Control: a right press
    Click(10, 10, Mod4Mask, 5300); // within 400 ms: a double click, which this layer ignores
    Pump();
    EXPECT_EQ(layer.log, (std::vector<std::string>{"down 200,100 1", "right 20,20"}));
}

TEST_F(X11ViewTest, KeyFocusFollowsTheInputFocus) {
    window.SetKeyFocus(&layer);
    Pump();
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    EXPECT_EQ(focused, child);

    // A focus-out notice that the focus the view holds has overtaken, as one of the host's own
    // from before the click: the holder keeps the key focus.
    XEvent stale{};
    stale.xfocus.type = FocusOut;
    stale.xfocus.window = child;
    stale.xfocus.mode = NotifyNormal;
    stale.xfocus.detail = NotifyPointer;
    Send(stale, FocusChangeMask);
    Pump();
    EXPECT_TRUE(window.HasKeyFocus(&layer));

    Key(XK_Left);
    Key(XK_b);
    Pump();
    // Another window takes the input focus, as a click outside the editor does.
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    Pump();
    EXPECT_EQ(layer.log, (std::vector<std::string>{"set", "key 28 37", "key 98 0", "char 98", "kill"}));
    EXPECT_FALSE(window.HasKeyFocus(&layer));
}

// The pointer leaving the view is told to the window, but not its move into a child window.
TEST_F(X11ViewTest, ThePointerLeavingTheViewIsToldToTheWindow) {
    XEvent leave{};
    leave.xcrossing.type = LeaveNotify;
    leave.xcrossing.window = child;
    leave.xcrossing.mode = NotifyNormal;
    leave.xcrossing.detail = NotifyAncestor;
    Send(leave, LeaveWindowMask);
    leave.xcrossing.detail = NotifyInferior;
    Send(leave, LeaveWindowMask);
    Pump();
    EXPECT_EQ(window.leaves, 1);
}

} // namespace
