// Push buttons, switches and slide switches driven through their mouse and key handlers:
// what they report, what they show and what they refuse to be created from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Buttons.h"
#include "tests/framework/ControlRig.h"

namespace {

using Log = std::vector<std::string>;

class ButtonsTest : public y5test::ControlRig {};

// The two push buttons share the press: only a release over the button reports, once.
template <typename Button> void CheckPushCancelAndReport(ButtonsTest& t, Button& button, CJelMouse* mouse) {
    // The cast holds only for a button that has been through Place, which gives it the rig's
    // recording listener; call this function after it.
    y5test::RecordingListener& l = *static_cast<y5test::RecordingListener*>(button.GetListener());
    // The false keeps this call out of the log. The button starts at 1 so that the report can be
    // told from a default of 0: a push button reports the value it holds and does not change it.
    button.SetValue(1, false);
    button.OnLButtonDown(mouse, 5, 5, 0);
    EXPECT_TRUE(button.IsPressed());
    button.OnMouseMove(mouse, 5, -1, 0);
    EXPECT_FALSE(button.IsPressed());
    // y is -1, just above the button, so the release frees the mouse but reports nothing.
    button.OnLButtonUp(mouse, 5, -1, 0);
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    EXPECT_TRUE(l.Take().empty());

    button.OnLButtonDown(mouse, 5, 5, 0);
    // Moving off the button lifts it without ending the press; coming back presses it again, and
    // the release then counts.
    button.OnMouseMove(mouse, 500, 5, 0);
    button.OnMouseMove(mouse, 9, 9, 0);
    button.OnLButtonUp(mouse, 9, 9, 0);
    button.OnLButtonUp(mouse, 9, 9, 0); // no capture any more: ignored
    EXPECT_EQ(l.Take(), (Log{"value 1"}));
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonsTest, PushButtonsReportOnlyAReleaseOverThemselves) {
    CJelBmp strip;
    y5test::FillStrip(strip, 20, 10, 4);
    ButtonDescriptor d;
    d.x = 10;
    d.y = 10;
    d.frameBitmap = &strip;
    d.stateCount = 2;
    CJelCtrlButton button;
    ASSERT_TRUE(button.Create(&d, 1, 0));
    EXPECT_EQ(button.GetRect(), (JelRect{10, 10, 30, 20})); // 40 / (2 x 2 states) high
    Place(button);
    CheckPushCancelAndReport(*this, button, mouse);

    TextButtonDescriptor td;
    td.w = 40;
    td.h = 16;
    td.label = "OK";
    CJelCtrlTextButton text;
    ASSERT_TRUE(text.Create(&td, 2, 1));
    Place(text);
    CheckPushCancelAndReport(*this, text, mouse);
    text.SetValue(5, false);
    EXPECT_EQ(text.GetValue(), 1);
    EXPECT_EQ(text.GetLabel(), "OK");

    // A capture taken away mid-press cancels it.
    button.OnLButtonDown(mouse, 5, 5, 0);
    // After this the button no longer owns the mouse, so the release that follows is ignored
    // although it lies inside the button.
    mouse->ReleaseCapture();
    button.OnLButtonUp(mouse, 5, 5, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(ButtonsTest, ButtonDrawsTheFrameOfItsValueAndPressAndDimsWhenDisabled) {
    CJelBmp strip;
    // Two frames for each of three states: the frame is value x 2, plus 1 while pressed. Frame n
    // of the strip has blue 20 x (n + 1), so frame 4 shows as 100 and frame 5 as 120.
    y5test::FillStrip(strip, 20, 10, 6);
    ButtonDescriptor d;
    d.frameBitmap = &strip;
    d.stateCount = 3;
    CJelCtrlButton button;
    ASSERT_TRUE(button.Create(&d, 1, 0));
    Place(button);
    button.SetValue(7, false); // clamped to the last state
    EXPECT_EQ(button.GetValue(), 2);
    button.Update(true, true);
    EXPECT_EQ(BlueAt(3, 3), 20 * 5); // frame 4
    button.OnLButtonDown(mouse, 1, 1, 0);
    button.Update(false, true);
    EXPECT_EQ(BlueAt(3, 3), 20 * 6); // frame 5: pressed
    // Ends the press, so the disabled button is drawn from frame 4 again: 100 at half strength is
    // 50, with 1 allowed for rounding.
    mouse->ReleaseCapture();
    button.Disable(true);
    button.Update(false, true);
    EXPECT_NEAR(BlueAt(3, 3), 20 * 5 / 2, 1);
}

// A switch with three states and a disabled frame on a strip of eight frames: three states and one
// disabled position, each with two frames. The bitmap is declared before the switch, so it is
// destroyed after the switch that was created from it.
class SwitchTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        y5test::FillStrip(strip, 20, 10, 8);
        d.frameBitmap = &strip;
        d.stateCount = 3;
        d.disabledFrame = 1;
        ASSERT_TRUE(sw.Create(&d, 3, 4));
        Place(sw);
    }
    CJelBmp strip;
    SwitchDescriptor d;
    CJelCtrlSwitch sw;
};

TEST_F(SwitchTest, PressReportsFlaggedValueAndReleaseThePlainOneBetweenBeginAndEnd) {
    EXPECT_EQ(sw.GetFrameCount(), 8);
    EXPECT_EQ(sw.GetRect().bottom, 10);
    sw.SetValue(2, false);
    sw.OnLButtonDown(mouse, 1, 1, 0);
    // Value 2 while pressed: 2 x 2 + 1.
    EXPECT_EQ(sw.GetFrameIndex(), 5);
    EXPECT_EQ(sw.OnChar(nullptr, ' '), false); // held: Space is ignored
    sw.OnMouseMove(mouse, 100, 100, 0);
    // Unlike a push button, the switch still reports when the mouse is released far outside it.
    sw.OnLButtonUp(mouse, 100, 100, 0);
    EXPECT_EQ(listener.Take(), (Log{"begin", "value on 2", "value 2", "end"}));
    EXPECT_FALSE(sw.IsPressed());

    // Space starts a press without a release report and leaves the key to others.
    EXPECT_FALSE(sw.OnChar(nullptr, ' '));
    sw.SetSpaceToggle(false);
    sw.OnChar(nullptr, ' ');
    EXPECT_EQ(listener.Take(), (Log{"value on 2"}));

    listener.takePress = true; // the owner takes the press
    // When the listener takes the press, not even the begin report is sent.
    sw.OnLButtonDown(mouse, 1, 1, 0);
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(SwitchTest, FlaggedSetValueShowsThePressedFrameAndStoresTheMinimum) {
    // The flag marks a press, so the 2 is not kept as a value: the switch falls back to its
    // minimum 0 and shows that state's pressed frame.
    sw.SetValue(2 | static_cast<int>(kJelPressFlag), true);
    EXPECT_EQ(sw.GetValue(), 0);
    EXPECT_TRUE(sw.IsPressed());
    sw.Update(false, true);
    EXPECT_EQ(BlueAt(5, 5), 20 * 2); // frame 1: state 0 pressed

    sw.SetValue(1, true);
    sw.Disable(true);
    // The disabled frame follows the six state frames and does not depend on the value, which is 1
    // here.
    EXPECT_EQ(sw.GetFrameIndex(), 6);
    sw.Update(false, true);
    EXPECT_EQ(BlueAt(5, 5), 20 * 7); // the disabled frame, at full opacity
}

TEST_F(ButtonsTest, SwitchFrameLayoutAndRefusedDescriptors) {
    CJelBmp strip;
    y5test::FillStrip(strip, 20, 10, 4);
    SwitchDescriptor single;
    single.frameBitmap = &strip;
    single.stateCount = 3;
    // With one frame per state the strip is three states plus one disabled frame, so the disabled
    // frame has index 3.
    single.oneFramePerState = 1;
    single.disabledFrame = 1;
    CJelCtrlSwitch sw;
    ASSERT_TRUE(sw.Create(&single, 3, 0));
    EXPECT_EQ(sw.GetFrameCount(), 4);
    EXPECT_EQ(sw.GetMax(), 2);
    // The switch is disabled although the argument is false; the argument does not choose between
    // on and off.
    sw.Disable(false);
    EXPECT_EQ(sw.GetFrameIndex(), 3);
    sw.Destroy();
    EXPECT_FALSE(sw.IsCreated());
    EXPECT_EQ(sw.GetFrameCount(), 0);

    SwitchDescriptor noBitmap = single;
    noBitmap.frameBitmap = nullptr;
    SwitchDescriptor noStates = single;
    noStates.stateCount = 0;
    // Each entry has a single reason to be refused, and both kinds of switch must refuse it.
    for (const SwitchDescriptor* bad : {static_cast<SwitchDescriptor*>(nullptr), &noBitmap, &noStates}) {
        CJelCtrlSwitch s;
        CJelCtrlSlideSwitch slide;
        EXPECT_FALSE(s.Create(bad, 3, 0));
        EXPECT_FALSE(slide.Create(bad, 4, 0));
        EXPECT_FALSE(s.IsCreated());
        EXPECT_FALSE(slide.IsCreated());
    }
    CJelCtrlButton button;
    CJelCtrlTextButton text;
    EXPECT_FALSE(button.Create(nullptr, 1, 0));
    EXPECT_FALSE(text.Create(nullptr, 2, 0));
}

TEST_F(ButtonsTest, SlideSwitchProposesThePositionUnderThePointer) {
    CJelBmp strip;
    y5test::FillStrip(strip, 20, 60, 3);
    SwitchDescriptor d;
    d.frameBitmap = &strip;
    d.stateCount = 3;
    CJelCtrlSlideSwitch slide;
    ASSERT_TRUE(slide.Create(&d, 4, 0));
    Place(slide);
    ASSERT_EQ(slide.GetRect().bottom, 60);

    // Each position is 20 pixels high with the highest value at the top: y = 20 gives 2 - 20 / 20
    // = 1. Points outside count as the nearest end, so -30 gives 2 and 500 gives 0, the value
    // already shown.
    const struct {
        int y;
        int value; // -1: no proposal (the value already shown)
    } cases[] = {{0, 2}, {19, 2}, {20, 1}, {39, 1}, {40, -1}, {59, -1}, {-30, 2}, {500, -1}};
    for (const auto& c : cases) {
        slide.OnLButtonDown(mouse, 0, c.y, 0);
        slide.OnMouseMove(mouse, 0, c.y, 0);
        slide.OnLButtonUp(mouse, 0, c.y, 0);
        const std::string v = "value " + std::to_string(c.value);
        // The value appears twice because press and move each propose it. The slide itself stays
        // at 0, as nobody answers the proposal with SetValue.
        EXPECT_EQ(listener.Take(), c.value < 0 ? (Log{"begin", "end"}) : (Log{"begin", v, v, "end"})) << c.y;
    }
    // Position 2 is the third frame of the strip, hence blue 60 below.
    slide.SetValue(2, true);
    slide.OnMouseMove(mouse, 0, 55, 0); // not pressed: nothing
    EXPECT_TRUE(listener.Take().empty());
    slide.Update(false, true);
    EXPECT_EQ(BlueAt(5, 5), 20 * 3);
}

} // namespace
