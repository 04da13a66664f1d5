// The window and its layers without a display: stacking order, mouse and drag routing, the dirty
// set and the composition region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Control.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "tests/framework/FakeView.h"

namespace {

using y5test::FakeView;

// Layers and controls write to this one list, so it shows the order in which different objects
// were reached. SetUp empties it; a test that checks several steps clears it in between.
std::vector<std::string> g_log;

// A layer that logs its own handlers and can refuse them or its destruction.
class LogLayer : public CJelWindowLayer {
public:
    explicit LogLayer(std::string name) : name_(std::move(name)) {}
    bool OnLButtonDown(CJelMouse*, int x, int y, int) override {
        g_log.push_back(name_ + " down " + std::to_string(x) + "," + std::to_string(y));
        return takes;
    }
    bool OnLayerDragEnter(void*, const CJelDragData*, int x, int y, int, int*) override {
        g_log.push_back(name_ + " drag " + std::to_string(x) + "," + std::to_string(y));
        return takes;
    }
    // Returning false vetoes the layer's Destroy.
    bool OnDestroy() override { return allowDestroy; }
    // What the logging handlers return: true ends the routing at this layer, false lets the event
    // go on to the next candidate.
    bool takes = false;
    bool allowDestroy = true;

private:
    std::string name_;
};

// Logs its clicks in its own coordinates and its drag calls by name. As with the layer, the takes
// flag decides whether an event stops here.
class LogControl : public CJelControl {
public:
    // Create wants a size, so the corners {10, 10, 30, 30} become 20 by 20 at (10, 10). The
    // control is enabled and shown at once, ready for the mouse.
    LogControl(std::string name, JelRect r) : name_(std::move(name)) {
        Create(r.left, r.top, r.right - r.left, r.bottom - r.top, ControlTag{0, 0});
        Enable(false);
        Show(false);
    }
    bool OnLButtonDown(CJelMouse*, int x, int y, int) override {
        return Log("down " + std::to_string(x) + "," + std::to_string(y));
    }
    bool OnCtrlDragEnter(void*, const CJelDragData*, int, int, int, int*) override { return Log("enter"); }
    bool OnCtrlDragOver(void*, const CJelDragData*, int, int, int, int*) override { return Log("over"); }
    bool OnCtrlDragLeave(void*) override { return Log("leave"); }
    bool OnCtrlDrop(void*, const CJelDragData*, int, int, int, int*) override { return Log("drop"); }
    bool takes = false;

private:
    bool Log(const std::string& what) {
        g_log.push_back(name_ + " " + what);
        return takes;
    }
    std::string name_;
};

class WindowTest : public ::testing::Test {
protected:
    // The shared mouse object must be acquired before a test asks for it with CJelMouse::Get().
    // The window gets a dummy non-null parent and a fake view that records the rectangles marked
    // for redraw.
    void SetUp() override {
        JelMouseAcquire();
        g_log.clear();
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
    }
    // Undoes SetUp in reverse: the window is destroyed while its view is still attached, then the
    // view is detached, and the mouse goes last.
    void TearDown() override {
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        JelMouseRelease();
    }
    // Creating a layer with a window also adds it to that window, in front of the earlier ones. A
    // failed assertion in here leaves only this helper, not the calling test.
    void Make(LogLayer& layer, JelRect r, bool show = true) {
        ASSERT_TRUE(layer.Create(r.left, r.top, r.right - r.left, r.bottom - r.top, &window));
        if (show)
            layer.Show(false);
    }
    FakeView view{400, 300};
    CJelWindow window;
    LogLayer back{"back"}, middle{"middle"}, front{"front"};
};

TEST_F(WindowTest, LayersStackAndReorder) {
    Make(back, {0, 0, 10, 10});
    Make(middle, {0, 0, 10, 10});
    Make(front, {0, 0, 10, 10});
    // Create has already added the layer; a second add is refused and the count stays at 3.
    EXPECT_FALSE(window.AddLayer(&front, true));
    EXPECT_EQ(window.GetLayerCount(), 3);

    struct Case {
        CJelWindowLayer* layer;
        int mode;
        std::vector<CJelWindowLayer*> order; // back to front, after the change
    };
    // The cases build on each other, each starting from the order the previous one left. Modes 0
    // and 2 bring a layer to the front, 1 and 3 send it to the back. An unknown mode such as 7
    // changes nothing but still returns true.
    const Case cases[] = {
        {&back, 0, {&middle, &front, &back}}, {&back, 1, {&back, &middle, &front}},
        {&middle, 2, {&back, &front, &middle}}, {&middle, 2, {&back, &front, &middle}}, // already in front
        {&front, 3, {&front, &back, &middle}},  {&front, 3, {&front, &back, &middle}},  // already at the back
        {&back, 7, {&front, &back, &middle}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(window.ChangeLayerOrder(c.layer, c.mode, false));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window.GetLayer(i), c.order[static_cast<size_t>(i)]) << "mode " << c.mode << " index " << i;
    }
    // A layer that was never added to the window cannot be reordered.
    LogLayer stranger{"stranger"};
    EXPECT_FALSE(window.ChangeLayerOrder(&stranger, 0, true));

    EXPECT_TRUE(window.RemoveLayer(&back, false));
    EXPECT_EQ(back.GetWindow(), nullptr);
    // The order was front, back, middle, so taking out the second moves middle from index 2 to 1.
    EXPECT_EQ(window.GetLayerIndex(&middle), 1);
    EXPECT_FALSE(window.RemoveLayer(&back, false));
}

TEST_F(WindowTest, MouseGoesFrontToBackAndDragsBackToFront) {
    Make(back, {0, 0, 100, 100});
    Make(front, {50, 50, 150, 150});
    CJelMouse* mouse = CJelMouse::Get();

    window.OnLButtonDown(mouse, 60, 70, 0);
    // The point (60, 70) lies in both layers. The front one starts at (50, 50) and sees (10, 20);
    // it refuses, so the click goes on to the one behind.
    EXPECT_EQ(g_log, (std::vector<std::string>{"front down 10,20", "back down 60,70"}));
    g_log.clear();
    front.takes = true;
    window.OnLButtonDown(mouse, 60, 70, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"front down 10,20"}));
    g_log.clear();
    // A hidden layer is passed over even though it would take the click.
    front.Hide(false);
    window.OnLButtonDown(mouse, 60, 70, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"back down 60,70"}));

    // Drags reach every visible layer from the back, whatever its rectangle, in its own coordinates.
    front.Show(false);
    g_log.clear();
    int effect = 0;
    // Drag points arrive in screen coordinates. The view point (20, 30) is outside the front
    // layer, which sees (20 - 50, 30 - 50), or (-30, -20). The back layer refuses and the front
    // one, still set to take, makes the result true.
    EXPECT_TRUE(window.HandleDragEnter(nullptr, nullptr, FakeView::kScreenX + 20, FakeView::kScreenY + 30, 0, &effect));
    EXPECT_EQ(g_log, (std::vector<std::string>{"back drag 20,30", "front drag -30,-20"}));
    g_log.clear();
    // Once the back layer takes the drag, the front one is not asked.
    back.takes = true;
    window.HandleDragEnter(nullptr, nullptr, FakeView::kScreenX + 20, FakeView::kScreenY + 30, 0, &effect);
    EXPECT_EQ(g_log, (std::vector<std::string>{"back drag 20,30"}));
}

TEST_F(WindowTest, DirtyListKeepsCoveringRectangles) {
    window.SetInvalidateMode(kJelInvalidateList);
    window.SetInvalidateMode(5); // ignored
    EXPECT_EQ(window.GetInvalidateMode(), kJelInvalidateList);
    const JelRect big{0, 0, 10, 10}, inside{2, 2, 5, 5}, bigger{-5, -5, 20, 20}, apart{50, 50, 60, 60};
    window.Invalidate(&big, false);
    // Already covered by the first rectangle, so the list does not grow.
    window.Invalidate(&inside, false);
    ASSERT_EQ(window.GetDirtyList().size(), 1u);
    // Covers the first entry and replaces it instead of being added beside it.
    window.Invalidate(&bigger, false);
    window.Invalidate(&apart, false);
    ASSERT_EQ(window.GetDirtyList().size(), 2u);
    EXPECT_EQ(window.GetDirtyList()[0], bigger);
    // In list mode, invalidating only collects; the view is told at the flush.
    EXPECT_TRUE(view.marks.empty());
    window.FlushDirtyRects();
    EXPECT_EQ(view.marks, (std::vector<JelRect>{bigger, apart}));
    EXPECT_TRUE(window.GetDirtyList().empty());
}

// With no mode set, dirty rectangles merge into one bounding box: {10, 10, 20, 20} and {30, 5, 40,
// 15} give {10, 5, 40, 20}, which also covers the space between them. Flushing resets it to zeros,
// and that is how an empty set reads.
TEST_F(WindowTest, DirtyUnionFlushesOnce) {
    const JelRect a{10, 10, 20, 20}, b{30, 5, 40, 15};
    window.AddDirtyRect(&a);
    EXPECT_EQ(window.GetDirtyUnion(), a);
    window.AddDirtyRect(&b);
    window.FlushDirtyRects();
    window.FlushDirtyRects(); // empty: nothing more
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{10, 5, 40, 20}}));
    EXPECT_EQ(window.GetDirtyUnion(), (JelRect{0, 0, 0, 0}));
    window.AddDirtyRect(nullptr); // the client rectangle
    EXPECT_EQ(window.GetDirtyUnion(), (JelRect{0, 0, 400, 300}));
}

TEST_F(WindowTest, ClosedWindowDrawsNothing) {
    window.SetPlatformViews(nullptr, nullptr);
    window.InvalidateNow(nullptr);
    JelPoint p{5, 5};
    EXPECT_FALSE(window.ScreenToView(p));
    // Attaching the view again does not replay the request made while there was none.
    window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
    EXPECT_TRUE(view.marks.empty());
}

// The arguments are a position and a size, the result is two corners. The area 10 to 40 by 40 to
// 80 becomes 7 to 42 by 37 to 82. The margin is not constant: the one-pixel area at the origin
// grows by 2 on the left, top and right and by 3 at the bottom.
TEST(CJelWindow, DirtyRegionIsGrownForTheScaledCopy) {
    EXPECT_EQ(CJelWindow::DirtyRegionToRect(10, 40, 30, 40), (JelRect{7, 37, 42, 82}));
    EXPECT_EQ(CJelWindow::DirtyRegionToRect(0, 0, 1, 1), (JelRect{-2, -2, 3, 4}));
}

TEST_F(WindowTest, LayerGeometryAndRedraws) {
    Make(back, {100, 50, 120, 60});
    view.marks.clear();
    ASSERT_TRUE(back.Resize(40, 5, true));
    // One rectangle covers the old 20 by 10 area and the new 40 by 5 one, so the strip the layer
    // gave up below is repainted too.
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{100, 50, 140, 60}}));
    EXPECT_EQ(back.GetRect(), (JelRect{100, 50, 140, 55}));

    view.marks.clear();
    EXPECT_FALSE(back.Move(0, 0, true)); // moved all the same
    EXPECT_EQ(back.GetRect(), (JelRect{0, 0, 40, 5}));
    // The union of the old place, {100, 50, 140, 55}, and the new one, {0, 0, 40, 5}.
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{0, 0, 140, 55}}));
    back.Hide(true);
    view.marks.clear();
    // A hidden layer moves without marking anything, but the new position counts for the
    // conversions below.
    back.Move(10, 10, true);
    EXPECT_TRUE(view.marks.empty());

    // The layer is now at (10, 10), so the view point (15, 12) is (5, 2) inside it. Both
    // conversions change the point in place.
    JelPoint p{FakeView::kScreenX + 15, FakeView::kScreenY + 12};
    ASSERT_TRUE(back.ScreenToLayer(p));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 2);
    ASSERT_TRUE(back.LayerToScreen(p));
    EXPECT_EQ(p.x, FakeView::kScreenX + 15);
}

// A refused Destroy must leave the layer whole: still created, with its offscreen bitmap and its
// controls. Once allowed, it clears the control's link to the layer, and a second call returns
// false because nothing is left to destroy.
TEST_F(WindowTest, RefusedDestroyKeepsTheLayer) {
    Make(back, {0, 0, 20, 20});
    // A local, so it is gone before the fixture's layer is; the layer has to let go of it within
    // this test.
    LogControl control("c", {0, 0, 5, 5});
    back.AddControl(&control, false);
    back.allowDestroy = false;
    EXPECT_FALSE(back.Destroy());
    EXPECT_TRUE(back.IsCreated());
    EXPECT_NE(back.GetOffscreen(), nullptr);
    EXPECT_EQ(back.GetControls().size(), 1u);
    back.allowDestroy = true;
    window.RemoveLayer(&back, false);
    EXPECT_TRUE(back.Destroy());
    EXPECT_EQ(control.GetLayer(), nullptr);
    EXPECT_FALSE(back.Destroy());
}

// Creating a layer is not enough to receive the mouse; it has to be shown first.
TEST_F(WindowTest, NewLayerIsHiddenUntilShown) {
    Make(back, {0, 0, 20, 20}, false);
    window.OnLButtonDown(CJelMouse::Get(), 5, 5, 0);
    EXPECT_TRUE(g_log.empty());
    back.Show(false);
    window.OnLButtonDown(CJelMouse::Get(), 5, 5, 0);
    EXPECT_EQ(g_log.size(), 1u);
}

// Controls are asked in the order they were added, so the earlier one wins where two overlap. The
// layer's own handler comes last, if no control took the click.
TEST_F(WindowTest, ControlsTakeTheMouseInInsertionOrder) {
    Make(back, {10, 10, 110, 110});
    LogControl first("first", {0, 0, 20, 20}), second("second", {10, 10, 30, 30});
    back.AddControl(&first, false);
    back.AddControl(&second, false);
    CJelMouse* mouse = CJelMouse::Get();

    window.OnLButtonDown(mouse, 25, 25, 0); // layer point (15, 15): in both
    // The second control starts at (10, 10) in the layer and sees (5, 5).
    EXPECT_EQ(g_log, (std::vector<std::string>{"first down 15,15", "second down 5,5", "back down 15,15"}));
    g_log.clear();
    first.takes = true;
    window.OnLButtonDown(mouse, 25, 25, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first down 15,15"}));

    g_log.clear();
    // A disabled control is skipped although it would take the click.
    first.Disable(false);
    window.OnLButtonDown(mouse, 25, 25, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second down 5,5", "back down 15,15"}));

    // While the layer holds the capture, its own handler takes the click.
    g_log.clear();
    mouse->SetCapture(&back);
    window.OnLButtonDown(mouse, 25, 25, 0);
    mouse->SetCapture(nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"back down 15,15"}));
    back.RemoveAllControls(); // the controls go first, as their panels take them out
}

// Follows one drag over two adjacent controls. The control under the pointer stays the target even
// if it refused the enter, and crossing over sends a leave to the old one before the enter to the
// new one.
TEST_F(WindowTest, DragAcrossTwoControls) {
    Make(back, {0, 0, 100, 100});
    LogControl first("first", {0, 0, 10, 10}), second("second", {10, 0, 20, 10});
    first.Disable(false); // drags still reach disabled controls
    back.AddControl(&first, false);
    back.AddControl(&second, false);
    second.takes = true;
    int effect = 0;
    // The layer sits at the view's origin, so its x differs from the screen's only by the view's
    // offset.
    auto at = [](int x) { return FakeView::kScreenX + x; };
    back.HandleDragEnter(nullptr, nullptr, at(5), FakeView::kScreenY + 5, 0, &effect);
    back.HandleDragOver(nullptr, nullptr, at(6), FakeView::kScreenY + 5, 0, &effect);
    // The step that changes controls yields leave and enter but no over; the next move brings
    // that.
    back.HandleDragOver(nullptr, nullptr, at(15), FakeView::kScreenY + 5, 0, &effect);
    back.HandleDragOver(nullptr, nullptr, at(16), FakeView::kScreenY + 5, 0, &effect);
    EXPECT_TRUE(back.HandleDrop(nullptr, nullptr, at(16), FakeView::kScreenY + 5, 0, &effect));
    // The first control leaves the enter to the layer; the second takes everything it is offered.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first enter", "back drag 5,5", "first over", "first leave", "second enter",
                                               "second over", "second drop"}));
    // The drop ends the drag, so neither control remains its target.
    EXPECT_FALSE(first.IsDragTarget());
    EXPECT_FALSE(second.IsDragTarget());
    EXPECT_TRUE(back.RemoveControl(&first));
    EXPECT_FALSE(back.RemoveControl(&first));
    back.RemoveAllControls();
}

} // namespace
