// The editor window without a display: its size for the host, its redraw timer and how platform
// mouse events reach the layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventLoop.h"
#include "framework/PlatformView.h"
#include "framework/VstEditor.h"
#include "framework/WindowLayer.h"
#include "tests/framework/FakeView.h"

namespace {

using y5test::FakeView;

class TestEditor : public CJelVstEditor {
public:
    TestEditor() : CJelVstEditor(nullptr) { SetEditorSize(1000, 600, 0.35f); }
    ~TestEditor() override { close(); }
    void OnIdle() override { ++idles; }
    int idles = 0;
    FakeView* view = nullptr;

protected:
    y5::JelView* MakeView(void*, int width, int height, float) override { return view = new FakeView(width, height); }
};

TEST(CJelVstEditor, ReportsTheScaledSizeBeforeAndAfterOpen) {
    TestEditor editor;
    ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(rect->bottom, 210);
    EXPECT_EQ(rect->right, 350);
    editor.open(reinterpret_cast<void*>(7));
    ERect* during = nullptr;
    editor.getRect(&during);
    EXPECT_EQ(during, rect);
    JelRect client{};
    editor.GetClientRect(&client); // unscaled
    EXPECT_EQ(client.right, 1000);
    EXPECT_EQ(client.bottom, 600);
}

TEST(CJelVstEditor, TimerDoesTheIdleWorkWhileOpen) {
    TestEditor editor;
    editor.idle(); // closed: the host's idle drives it
    EXPECT_EQ(editor.idles, 1);

    editor.open(reinterpret_cast<void*>(7));
    ASSERT_TRUE(editor.IsRedrawTimerRunning());
    EXPECT_TRUE(editor.view && editor.view->bound == &editor);
    EXPECT_TRUE(CJelMouse::Get()->HasWindow(&editor));
    editor.idle(); // the timer has not fired yet and the host's call does not idle
    EXPECT_EQ(editor.idles, 1);

    // Closing and reopening leaves one timer and one entry in the mouse's window list.
    const int timers = y5::JelTimerCount();
    editor.close();
    EXPECT_EQ(CJelMouse::Get(), nullptr); // the last editor released it
    EXPECT_EQ(y5::JelTimerCount(), timers - 1);
    editor.open(reinterpret_cast<void*>(7));
    EXPECT_EQ(y5::JelTimerCount(), timers);
    EXPECT_EQ(CJelMouse::Get()->WindowCount(), 1);
    EXPECT_FALSE(editor.StartRedrawTimer());

    // Fires through the event loop's timers: a hidden view gets no idle work.
    y5::JelFireDueTimers(y5::JelNow() + 1.0);
    EXPECT_EQ(editor.idles, 2);
    editor.view->hidden = true;
    y5::JelFireDueTimers(y5::JelNow() + 2.0);
    EXPECT_EQ(editor.idles, 2);

    editor.close();
    editor.idle();
    EXPECT_EQ(editor.idles, 3);
}

TEST(CJelVstEditor, NullParentOpensWithoutViewsOrTimer) {
    TestEditor editor;
    EXPECT_FALSE(editor.open(nullptr)); // the host hears that there is no window
    EXPECT_TRUE(editor.IsEditorOpen());
    EXPECT_TRUE(editor.IsCreated());
    EXPECT_EQ(editor.GetContentView(), nullptr);
    EXPECT_FALSE(editor.IsRedrawTimerRunning());
}

TEST(JelTimer, FirstFireAfterASixthThenEverySixtieth) {
    int fires = 0;
    auto proc = [](void* data) { ++*static_cast<int*>(data); };
    y5::JelTimer* timer =
        y5::JelInstallTimer(CJelVstEditor::kTimerFirstFire, CJelVstEditor::kTimerInterval, proc, &fires, 100.0);
    struct Step {
        double at;
        int fires;
    };
    const Step steps[] = {
        {100.0, 0}, {100.16, 0}, {100.1667, 1}, {100.18, 1}, {100.1834, 2},
        {101.0, 3}, // late: one fire, not a burst
        {101.01, 3}, {101.0167, 4},
    };
    for (const Step& s : steps) {
        y5::JelFireDueTimers(s.at);
        EXPECT_EQ(fires, s.fires) << "at " << s.at;
    }
    y5::JelRemoveTimer(timer);
    y5::JelFireDueTimers(200.0);
    EXPECT_EQ(fires, 4);
}

// A layer over the whole window that logs what it gets.
class LogLayer : public CJelWindowLayer {
public:
    bool OnLButtonDown(CJelMouse*, int, int, int) override { return Log("L down"); }
    bool OnRButtonDown(CJelMouse*, int, int, int) override { return Log("R down"); }
    bool OnLButtonDblClk(CJelMouse*, int, int, int) override { return Log("L double"); }
    bool OnLButtonUp(CJelMouse*, int x, int y, int) override {
        return Log("L up " + std::to_string(x) + "," + std::to_string(y));
    }
    bool OnMouseMove(CJelMouse*, int x, int y, int) override {
        return Log("move " + std::to_string(x) + "," + std::to_string(y));
    }
    bool OnMouseWheel(CJelMouse*, int, int, int axis, int delta, int) override {
        return Log("wheel " + std::to_string(axis) + " " + std::to_string(delta));
    }
    std::vector<std::string> log;

private:
    bool Log(const std::string& s) {
        log.push_back(s);
        return true;
    }
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.open(reinterpret_cast<void*>(7));
        layer.Create(0, 0, 1000, 600, &editor);
        layer.Show(false);
    }
    void TearDown() override {
        CJelMouse::Get()->ReleaseCapture();
        editor.close();
    }
    static y5::JelPlatformMouseEvent At(int x, int y, int modifiers = 0, int clicks = 1) {
        y5::JelPlatformMouseEvent e;
        e.view = JelPoint{x, y};
        e.screen = JelPoint{FakeView::kScreenX + x, FakeView::kScreenY + y};
        e.modifiers = modifiers;
        e.clickCount = clicks;
        return e;
    }
    TestEditor editor;
    LogLayer layer;
};

TEST_F(BridgeTest, PressesReleasesAndWheel) {
    y5::BridgePress(&editor, 0, At(5, 5, 8));    // Control-click
    y5::BridgePress(&editor, 0, At(5, 5, 8, 2)); // Control-double-click
    y5::BridgePress(&editor, 2, At(5, 5));
    y5::BridgeRelease(&editor, At(6, 7));        // any button's release
    y5::BridgeWheel(&editor, At(5, 5), 2.7, -0.4);
    y5::BridgeWheel(&editor, At(5, 5), 0.9, -0.9);
    EXPECT_EQ(layer.log, (std::vector<std::string>{"R down", "L double", "R down", "L up 6,7", "wheel 0 2"}));
    EXPECT_EQ(CJelMouse::Get()->state.eventWindow, &editor);
}

TEST_F(BridgeTest, CaptureOwnerGetsDragsOutsideTheLayer) {
    LogLayer owner; // created and hidden: it converts the points but is not under the pointer
    owner.Create(0, 0, 10, 10, &editor);
    CJelMouse::Get()->SetCapture(&owner);
    y5::BridgeDrag(&editor, At(-40, 900)); // outside the window
    y5::BridgeRelease(&editor, At(-40, 900));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"move -40,900", "L up -40,900"}));
    EXPECT_TRUE(layer.log.empty());
    editor.RemoveLayer(&owner, false);
}

TEST_F(BridgeTest, PlainMovesReachTheWindowOfTheirView) {
    auto e = At(30, 40);
    y5::BridgeMove(editor.view, e);
    FakeView other(10, 10);
    y5::BridgeMove(&other, e);
    EXPECT_EQ(layer.log, (std::vector<std::string>{"move 30,40"}));
}

} // namespace
