// The control base in a layer: redraw and erase, enabling, the key focus and its routing through
// the listener, the capture path, the focus frame and the drag acceleration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "tests/framework/FakeView.h"

namespace {

using y5test::FakeView;

// Drives one control through its layer and window and compares the calls it makes with an expected
// list. Probe, the control, and Owner, its listener, write into this one shared log, so the order
// between the two can be checked as well as the calls themselves. The fixture empties the log and
// builds a fixed layout on a fake view before each test. The focus frame is checked through a
// drawing context that records shapes, and the drag acceleration through a plain function that
// needs no control.
std::vector<std::string> g_log;

class Probe : public CJelControl {
public:
    void Draw(CJelDrawContext* context, bool now) override {
        g_log.push_back("draw");
        CJelControl::Draw(context, now);
    }
    // Logs without calling the base, so a hidden control leaves an entry here and paints nothing.
    void Erase(CJelDrawContext*, bool) override { g_log.push_back("erase"); }
    void DoEnable(bool) override { g_log.push_back("enable"); }
    bool DoKeyDown(int character, int, int) override {
        g_log.push_back("own key " + std::to_string(character));
        return true;
    }
    // The mouse hooks return true, so a false result from the Handle functions means that the hook
    // was not reached.
    bool OnLButtonUp(CJelMouse*, int x, int y, int) override {
        g_log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnMouseMove(CJelMouse*, int x, int y, int) override {
        g_log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
};

class Owner : public CJelControlListener {
public:
    bool OnKeyDown(CJelControl*, int character, int, int) override {
        g_log.push_back("owner key " + std::to_string(character));
        // Takes only 'x' (120). For other keys the false result lets the control's own DoKeyDown
        // run.
        return character == 'x';
    }
    void OnSetKeyFocus(CJelControl*) override { g_log.push_back("owner focus"); }
    void OnKillKeyFocus(CJelControl*) override { g_log.push_back("owner lost"); }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        JelMouseAcquire();
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        // The layer sits at (100, 50) in the window and the control at (10, 20) in the layer, so
        // the control's 30 x 40 area covers (110, 70) to (140, 110) in the window.
        layer.Create(100, 50, 200, 100, &window);
        layer.Show(false);
        control.Create(10, 20, 30, 40, ControlTag{0x4B4E4F42, 3});
        control.SetListener(&owner);
        layer.AddControl(&control, false);
        // Comes last, so that marks left by the setup are not counted by a test that compares the
        // whole list.
        view.marks.clear();
    }
    void TearDown() override {
        // Runs again after a test that has already destroyed the control, so Destroy has to accept
        // a second call.
        control.Destroy();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        JelMouseRelease();
    }
    FakeView view{400, 300};
    CJelWindow window;
    CJelWindowLayer layer;
    Owner owner;
    Probe control;
};

TEST_F(ControlTest, DrawsWhenShownAndDirtyAndErasesOnceWhenHidden) {
    control.Update(false, true); // created, never shown: nothing
    EXPECT_TRUE(g_log.empty());
    control.Show(true);
    control.Update(false, true);
    control.Update(false, true); // clean now
    EXPECT_EQ(g_log, (std::vector<std::string>{"draw"}));
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{110, 70, 140, 110}})); // in window coordinates

    g_log.clear();
    control.Hide(false);
    control.Update(false, true);
    control.Update(true, true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"erase"}));
}

TEST_F(ControlTest, EnableRunsItsHookOnlyOnAChange) {
    // A new control starts disabled, so the first call is a change and the second is not.
    control.Enable(true);
    control.Enable(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enable"}));
    EXPECT_FLOAT_EQ(control.GetDrawOpacity(), 1.0f);
    control.Disable(false);
    EXPECT_FLOAT_EQ(control.GetDrawOpacity(), 0.5f);
    control.SetValue(200, true); // the base does not clamp
    EXPECT_EQ(control.GetValue(), 200);
}

TEST_F(ControlTest, KeyFocusAndKeysGoThroughTheListenerFirst) {
    control.SetKeyFocus(0);
    EXPECT_TRUE(control.HasKeyFocus());
    EXPECT_EQ(control.GetKeyFocusIndex(), 0);
    window.GetKeyFocus()->HandleKeyDown('x', 0, 0); // the owner takes it
    // The owner sees 28 first and declines it, which is why this key appears twice in the log and
    // 'x' once.
    window.GetKeyFocus()->HandleKeyDown(28, 37, 0); // the control handles it
    control.SetKeyFocus(-1);
    EXPECT_FALSE(control.HasKeyFocus());
    EXPECT_EQ(control.GetKeyFocusIndex(), -1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"owner focus", "owner key 120", "owner key 28", "own key 28",
                                               "owner lost"}));
}

TEST_F(ControlTest, DisabledCaptureOwnerGetsMovesButNoRelease) {
    CJelMouse* mouse = CJelMouse::Get();
    mouse->SetCapture(&control);
    // Builds the screen position by adding the origins of view, layer and control, then an offset
    // of (5, 6). The handlers take screen positions and the hooks must receive that offset.
    const int x = FakeView::kScreenX + 100 + 10 + 5, y = FakeView::kScreenY + 50 + 20 + 6;
    EXPECT_FALSE(control.HandleLButtonUp(mouse, x, y, 0)); // never enabled
    EXPECT_TRUE(control.HandleMouseMove(mouse, x + 100, y, 0)); // far outside, still control coordinates
    control.Enable(false);
    EXPECT_TRUE(control.HandleLButtonUp(mouse, x, y, 0));
    EXPECT_EQ(g_log, (std::vector<std::string>{"move 105,6", "enable", "up 5,6"}));
    control.Destroy(); // gives up the capture and leaves the layer
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    EXPECT_TRUE(layer.GetControls().empty());
}

// Records the focus frame's shapes.
class FrameRecorder : public CJelDrawContext {
public:
    // Has no bitmap, since the shapes are stored instead of painted.
    FrameRecorder() : CJelDrawContext(nullptr, 0.0f) {}
    using CJelDrawContext::FillRoundRect;
    using CJelDrawContext::StrokeRoundRect;
    void FillRoundRect(int x, int y, int w, int h) override { bars.push_back({x, y, w, h}); }
    void StrokeRoundRect(int x, int y, int w, int h) override {
        rings.push_back({x, y, w, h});
        colors.push_back(GetStrokeColor());
    }
    std::vector<JelRect> bars, rings; // (x, y, width, height)
    std::vector<JelColor> colors;
};

TEST_F(ControlTest, FocusFrameBracketsOrRings) {
    control.Show(false);
    FrameRecorder brackets;
    control.DrawFocusFrame(&brackets);
    // Without a margin the frame is four corner brackets of two bars each. Bar 7 spans x 32 to 36
    // and y 48 to 56, so it ends 4 inside the control's right edge at 40 and its bottom edge at
    // 60.
    ASSERT_EQ(brackets.bars.size(), 8u);
    EXPECT_EQ(brackets.bars[2], (JelRect{24, 20, 12, 4})); // top right: ends 4 inside the right edge
    EXPECT_EQ(brackets.bars[7], (JelRect{32, 48, 4, 8}));

    control.SetFrameMargin(2);
    // The margin moves each edge outwards by 2: (10, 20, 40, 60) becomes (8, 18, 42, 62), and the
    // ring's size follows as 34 x 44.
    EXPECT_EQ(control.GetFrameRect(), (JelRect{8, 18, 42, 62}));
    FrameRecorder rings;
    control.DrawFocusFrame(&rings);
    // Two rings in the same colour, the first with a top byte of 7F and the second opaque.
    EXPECT_EQ(rings.colors, (std::vector<JelColor>{0x7FBDFF00, 0xFFBDFF00}));
    EXPECT_EQ(rings.rings[1], (JelRect{8, 18, 34, 44}));

    control.SetFocusColor(0);
    FrameRecorder none;
    control.DrawFocusFrame(&none);
    EXPECT_TRUE(none.rings.empty());
}

TEST(JelAcceleration, SlowEventsStepFiner) {
    struct Case {
        uint32_t dt;
        int modifiers;
        float step;
    };
    // Steps are the factor times 10: 100 ms gives factor 1, 200 ms gives 0.25 and 5000 ms gives
    // 1/32. Modifier 1 at 200 ms gives 0.1, and two events at the same time count as fast.
    const Case cases[] = {{100, 0, 10.0f}, {200, 0, 2.5f}, {5000, 0, 0.3125f}, {200, 1, 1.0f}, {0, 0, 10.0f}};
    for (const Case& c : cases) {
        uint32_t last = 1000;
        EXPECT_FLOAT_EQ(y5::AccelerationFactor(&last, 1000 + c.dt, c.modifiers) * 10.0f, c.step) << c.dt;
        // The function stores the new time itself, so the next call measures from this event.
        EXPECT_EQ(last, 1000 + c.dt);
    }
}

} // namespace
