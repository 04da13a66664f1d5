// The product's small controls in a layer: the ghost's press and release, the controller-number
// display's value, blink and text, the product switch and Space, and the product knob's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlList.h"
#include "framework/Bitmap.h"
#include "tests/framework/ControlRig.h"

namespace {

using y5test::ControlRig;
using y5test::RecordingListener;

using ProductControlsTest = ControlRig;

TEST_F(ProductControlsTest, AGhostReportsItsPressAndThenThePlainValue) {
    CY5CtrlGhost ghost;
    const GhostRect rect{10, 10, 40, 30};
    ASSERT_TRUE(ghost.Create(&rect, kKindGhost, 0));
    Place(ghost);
    ghost.SetValue(3, false);
    ghost.HandleLButtonDown(mouse, 20, 20, 0);
    EXPECT_TRUE(ghost.IsPressed());
    mouse->ReleaseCapture(); // a press that lasted no time
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"begin", "value on 3", "value 3", "end"}));
    EXPECT_FALSE(ghost.IsPressed());

    // An owner that takes the press: no capture and no value.
    listener.takePress = true;
    ghost.HandleLButtonDown(mouse, 20, 20, 0);
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    EXPECT_TRUE(listener.Take().empty());

    ghost.Disable(false);
    listener.takePress = false;
    ghost.HandleLButtonDown(mouse, 20, 20, 0);
    EXPECT_TRUE(listener.Take().empty()) << "a disabled ghost ignores the mouse";
    ghost.Destroy();
    EXPECT_EQ(ghost.GetGhostRect().w, 1);
}

TEST_F(ProductControlsTest, TheControllerNumberDisplayBlinksWhileItsValueIsSet) {
    CJelBmp glyphs;
    ASSERT_TRUE(glyphs.Create(32, 48 * 11));
    CY5CtrlCCDisplay display;
    CCDisplayDescriptor d;
    d.x = 5;
    d.y = 5;
    d.glyphBitmap = &glyphs;
    d.textLength = 3;
    d.fillColor = 0xFF000000;
    d.blinkFillColor = 0xFFFF0000;
    ASSERT_TRUE(display.Create(&d, kKindGhost, 0));
    Place(display);
    EXPECT_EQ(display.GetRect().right - display.GetRect().left, 3 * 32);
    EXPECT_EQ(display.GetRect().bottom - display.GetRect().top, 48);

    display.SetText("12345", false);
    EXPECT_STREQ(display.GetText(), "123");

    display.SetValue(7, true);
    EXPECT_EQ(display.GetValue(), 1);
    EXPECT_EQ(display.GetCurrentFill(), 0xFFFF0000u);
    display.OnIdle(200);
    display.SetValue(1, true); // the same value: the phase goes on
    display.OnIdle(60);
    EXPECT_EQ(display.GetCurrentFill(), 0xFF000000u) << "250 ms into the period";
    display.OnIdle(250);
    EXPECT_EQ(display.GetCurrentFill(), 0xFFFF0000u) << "back at the period's start";
    display.SetValue(0, true);
    EXPECT_EQ(display.GetCurrentFill(), 0xFF000000u);

    CCDisplayDescriptor bad = d;
    bad.textLength = 0;
    CY5CtrlCCDisplay other;
    EXPECT_FALSE(other.Create(&bad, kKindGhost, 1));
    EXPECT_FALSE(other.Create(nullptr, kKindGhost, 1));
}

TEST_F(ProductControlsTest, AProductSwitchNeverPressesOnSpaceAndLetsItsOwnerHearTheRelease) {
    CJelBmp frames;
    y5test::FillStrip(frames, 40, 20, 2);
    SwitchDescriptor d;
    d.frameBitmap = &frames;
    d.stateCount = 2;
    d.oneFramePerState = 1;
    CY5CtrlSwitch control;
    ASSERT_TRUE(control.Create(&d, kKindSwitch, 0));
    Place(control);
    EXPECT_FALSE(control.DoChar(' '));
    EXPECT_TRUE(listener.Take().empty());
    control.HandleLButtonDown(mouse, 5, 5, 0);
    EXPECT_TRUE(control.IsPressed());
    control.HandleLButtonUp(mouse, 5, 5, 0);
    EXPECT_FALSE(control.IsPressed());
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"begin", "value on 0", "value 0", "end"}));
}

// The product knob repaints its part of the owner's background under its meter, and veils
// itself while disabled whatever the owner set.
TEST_F(ProductControlsTest, TheProductKnobDrawsOverItsPartOfTheBackground) {
    CJelBmp cover, meter, background;
    ASSERT_TRUE(cover.Create(60, 60)); // transparent: what lies under it shows
    ASSERT_TRUE(meter.Create(10, 10));
    y5test::FillStrip(background, 200, 100, 1);
    Y5KnobDescriptor d;
    d.x = 20;
    d.y = 20;
    d.backgroundX = 50;
    d.backgroundY = 50;
    d.backgroundBitmap = &background;
    d.knob.coverBitmap = &cover;
    d.knob.meterBitmap = &meter;
    d.knob.min = d.knob.max = 0; // no ring
    CY5CtrlKnob knob;
    ASSERT_TRUE(knob.Create(&d, kKindCommonKnob, 0));
    Place(knob);
    knob.SetVeilColor(0);
    knob.Update(true, false);
    EXPECT_EQ(BlueAt(50, 50), 20);
    knob.Disable(false);
    knob.Update(true, false);
    EXPECT_NEAR(BlueAt(50, 50), 20 * 0x80 / 0xFF, 1);
}

// A browser list item shows the bank and number of the entry attached to it beside its name; an
// item without one only its name, and a disabled item is half-transparent white.
TEST_F(ProductControlsTest, TheBrowserListShowsTheEntryBesideTheNameAndDimsDisabledItems) {
    CJelBmp glyphs;
    ASSERT_TRUE(glyphs.Create(12, 18 * 128));
    ListDescriptor d;
    d.w = 300;
    d.h = 120;
    d.fontBitmap = &glyphs;
    d.rows = 3;
    d.cellInsetX = 4;
    d.cellInsetY = 2;
    d.textOffsetY = 4;
    CY5CtrlList list;
    ASSERT_TRUE(list.Create(&d, kKindList, 0));
    Place(list);
    list.SetNumberColumn(&glyphs);
    const ListEntryRecord entry{1, 22, 12};
    const char* names[3] = {"Pad", "Bass", "Lead"};
    for (int i = 0; i < 3; ++i) {
        CJelCtrlListItem* item = list.AddItem();
        item->SetText(names[i]);
        item->userData = i == 0 ? const_cast<ListEntryRecord*>(&entry) : nullptr;
    }
    list.GetItem(2)->enabled = 0;
    list.Update(true, false);
    // The most opaque pixel of columns [from, to) of row `row` (cells 40 pixels high).
    auto alphaIn = [&](int row, int from, int to) {
        uint32_t most = 0;
        for (int y = row * 40; y < row * 40 + 40; ++y)
            for (int x = from; x < to; ++x)
                most = std::max(most, y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y) >> 24);
        return most;
    };
    const int number = d.cellInsetX + 2, name = d.cellInsetX + CY5CtrlList::kNameColumn;
    EXPECT_EQ(alphaIn(0, number, name - 8), 0xFFu) << "the bank and number";
    EXPECT_EQ(alphaIn(0, name, 300), 0xFFu);
    EXPECT_EQ(alphaIn(1, number, name - 8), 0u) << "no entry: no number";
    EXPECT_EQ(alphaIn(1, name, 300), 0xFFu);
    EXPECT_GT(alphaIn(2, name, 300), 0u);
    EXPECT_LE(alphaIn(2, name, 300), 0x80u) << "a disabled item";
    list.Destroy();
}

// A knob whose lit segment starts at 50 of 0..100 (the pan knobs): a marker of two gaps at 50,
// else the segment from 50 to the value on either side.
TEST_F(ProductControlsTest, TheRingLightsFromACentreValueOtherThanZero) {
    CJelBmp cover, meter;
    ASSERT_TRUE(cover.Create(140, 140)); // transparent: the ring shows
    y5test::FillStrip(meter, 140, 140, 1);
    KnobDescriptor d;
    d.min = 0;
    d.max = 100;
    d.centreValue = 50;
    d.coverBitmap = &cover;
    d.meterBitmap = &meter;
    CQRVCtrlKnob knob;
    ASSERT_TRUE(knob.Create(&d, kKindKnob, 0));
    Place(knob);
    EXPECT_EQ(knob.GetCentreValue(), 50);
    // 0..100 over 225 .. -45 degrees: 50 at 90, 75 at 22.5, 25 at 157.5.
    const struct {
        int32_t value;
        double degrees;
        bool lit;
    } cases[] = {
        {50, 91, true},  {50, 89, true},  {50, 96, false},  {50, 84, false}, {50, 200, false}, {75, 80, true},
        {75, 30, true},  {75, 15, false}, {75, 100, false}, {25, 100, true}, {25, 150, true},  {25, 165, false},
        {25, 80, false}, {0, 220, true},  {0, 95, true},    {0, 85, false},  {100, -40, true}, {100, 95, false},
    };
    for (const auto& c : cases) {
        knob.SetValue(c.value, false);
        knob.Update(true, false);
        const double a = c.degrees * M_PI / 180.0;
        const int x = static_cast<int>(std::lround(70.5 + 58.0 * std::cos(a)));
        const int y = static_cast<int>(std::lround(70.5 - 58.0 * std::sin(a)));
        EXPECT_EQ(BlueAt(x, y), c.lit ? 20 : 0x44) << c.value << " at " << c.degrees;
    }
}

} // namespace

namespace {

// A knob of synthetic art in the rig's layer: an opaque dark cover with a transparent text box,
// so that what the knob draws into the box shows.
class KnobOptionsTest : public ControlRig {
protected:
    void SetUp() override {
        ControlRig::SetUp();
        ASSERT_TRUE(cover.Create(140, 140));
        ASSERT_TRUE(meter.Create(140, 140));
        ASSERT_TRUE(glyphs.Create(12, 18 * 128));
        KnobDescriptor d;
        d.coverBitmap = &cover;
        d.meterBitmap = &meter;
        d.glyphBitmap = &glyphs;
        d.fontSize = 30;
        d.textLength = 3;
        ASSERT_TRUE(knob.Create(&d, kKindKnob, 0));
        Place(knob);
        knob.SetTextBoxSize(80, 36);
        knob.SetText("42", false);
    }
    // Whether a white pixel of the value text lies in columns [from, to) of the text box.
    bool TextIn(int from, int to) {
        knob.Update(true, false);
        for (int x = 32 + from; x < 32 + to; ++x)
            for (int y = 50; y < 86; ++y)
                if ((y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y) & 0xFF) > 0xC0)
                    return true;
        return false;
    }
    CJelBmp cover, meter, glyphs;
    CQRVCtrlKnob knob;
};

TEST_F(KnobOptionsTest, TheValueTextIsCentredOrLeftAligned) {
    EXPECT_FALSE(TextIn(0, 12));
    knob.SetTextAlign(kKnobTextLeft);
    EXPECT_TRUE(TextIn(0, 12));
}

TEST_F(KnobOptionsTest, ADisabledKnobShadesItsTextBoxWithItsOwnFill) {
    knob.SetVeilColor(0);
    knob.Disable(false);
    EXPECT_TRUE(TextIn(0, 80)) << "no fill: the text as it is";
    knob.SetDisabledTextFill(0x7F000000);
    EXPECT_FALSE(TextIn(0, 80)) << "the fill darkens it";
}

TEST_F(KnobOptionsTest, ATextBoxOnlyDoubleClickEditsOnlyInsideTheBox) {
    knob.SetTextBoxOnlyDoubleClick(true);
    constexpr int sx = y5test::FakeView::kScreenX, sy = y5test::FakeView::kScreenY;
    knob.HandleLButtonDblClk(mouse, sx + 70, sy + 20, 0); // on the ring
    EXPECT_FALSE(knob.IsEditing());
    EXPECT_EQ(knob.GetDragState(), 1) << "a press instead";
    mouse->ReleaseCapture();
    knob.HandleLButtonDblClk(mouse, sx + 60, sy + 60, 0);
    EXPECT_TRUE(knob.IsEditing());
    EXPECT_STREQ(knob.GetEngine()->GetText(), "42");
}

} // namespace
