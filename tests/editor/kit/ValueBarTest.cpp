// The value bars on the test panel, over a real host: presses on the meter, drags, the number's
// text and the two places of the key focus.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/kit/KitRig.h"

namespace {

using y5test::KitRig;
using y5test::kRowDetuneBar;
using y5test::kRowLevelBar;

class ValueBarTest : public KitRig {
protected:
    void SetUp() override {
        KitRig::SetUp();
        Attach();
    }
    // A layer point on the bar's meter, offset pixels from its left edge.
    JelPoint OnMeter(int row, int offset) {
        const ValueBarDescriptor& d = Bar(row).GetDescriptor();
        return At(row, d.meterX + offset, d.meterY + 4);
    }
    JelPoint OnNumber(int row) {
        const ValueBarDescriptor& d = Bar(row).GetDescriptor();
        return At(row, d.textX + 10, d.textY + 10);
    }
};

// min + ((max - min + 1) x offset) / width, on a signed bar 204 pixels wide and an unsigned one
// 200 wide.
TEST_F(ValueBarTest, APressOnTheMeterProposesTheValueUnderThePointer) {
    ASSERT_EQ(Bar(kRowDetuneBar).GetDescriptor().meterW, 204);
    ASSERT_EQ(Bar(kRowLevelBar).GetDescriptor().meterW, 200);
    const struct {
        int row;
        int32_t id;
        int offset;
        int32_t expected;
    } cases[] = {
        {kRowDetuneBar, kTimbreDetune, 0, -50},  {kRowDetuneBar, kTimbreDetune, 1, -50},
        {kRowDetuneBar, kTimbreDetune, 102, 0},  {kRowDetuneBar, kTimbreDetune, 105, 1},
        {kRowDetuneBar, kTimbreDetune, 203, 50}, {kRowLevelBar, kTimbreLevel, 0, 0},
        {kRowLevelBar, kTimbreLevel, 101, 50},   {kRowLevelBar, kTimbreLevel, 199, 99},
    };
    for (const auto& c : cases) {
        Click(OnMeter(c.row, c.offset));
        EXPECT_EQ(Timbre(c.id), c.expected) << "offset " << c.offset;
        EXPECT_EQ(Bar(c.row).GetValue(), c.expected) << "offset " << c.offset;
    }
}

// Without Shift a pixel on the number is a step; with Shift a step takes f2 pixels.
TEST_F(ValueBarTest, DragsOnTheNumberStepByPixelsAndByTenPixelsWithShift) {
    host.SetTimbreParameter(0, kTimbreDetune, 0, 0, 0);
    JelPoint p = OnNumber(kRowDetuneBar);
    Press(p);
    for (int i = 0; i < 7; ++i) {
        now += 20;
        p.y -= 1;
        Move(p);
    }
    Release(p);
    EXPECT_EQ(Timbre(kTimbreDetune), 7);
    Press(p);
    for (int i = 0; i < 25; ++i) {
        now += 20;
        p.y -= 1;
        Move(p, kShift);
    }
    Release(p);
    EXPECT_EQ(Timbre(kTimbreDetune), 10) << "from the middle of step 7, 25 pixels are two and a half steps";
}

TEST_F(ValueBarTest, TheNumberIsZeroPaddedWithItsSign) {
    const struct {
        int value, digits;
        bool sign;
        const char* text;
    } cases[] = {{-7, 3, true, "-07"}, {7, 3, true, "+07"},  {0, 3, true, "+00"}, {-50, 3, true, "-50"},
                 {5, 2, false, "05"},  {99, 2, false, "99"}, {7, 3, false, "007"}};
    for (const auto& c : cases) {
        char text[16];
        CQRVCtrlValueBar::FormatNumber(text, sizeof text, c.value, c.digits, c.sign);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(Bar(kRowDetuneBar).GetDescriptor().sign, 1) << "a range below zero shows a sign";
    EXPECT_EQ(Bar(kRowLevelBar).GetDescriptor().sign, 0);
}

// A press on the meter focuses the meter (index 1024), one on the number the number (index 1);
// each draws its corner marks around what it focuses.
TEST_F(ValueBarTest, TheKeyFocusGoesToTheNumberOrTheMeter) {
    SetGlobal(kGlobalKeyFocus, 1);
    CQRVCtrlValueBar& bar = Bar(kRowLevelBar);
    const ValueBarDescriptor& d = bar.GetDescriptor();
    const JelRect& r = bar.GetRect();
    const uint32_t focus = bar.GetFocusColor();

    Click(OnMeter(kRowLevelBar, 40));
    EXPECT_EQ(bar.GetKeyFocusIndex(), CQRVCtrlValueBar::kFocusMeter);
    Idle();
    EXPECT_EQ(Pixel(r.left + d.meterX - 3, r.top + d.meterY - 3), focus);
    EXPECT_NE(Pixel(r.left + d.textX - 2, r.top + d.textY - 2), focus);

    Click(OnNumber(kRowLevelBar));
    EXPECT_EQ(bar.GetKeyFocusIndex(), CQRVCtrlValueBar::kFocusNumber);
    Idle();
    EXPECT_EQ(Pixel(r.left + d.textX - 2, r.top + d.textY - 2), focus);
    EXPECT_NE(Pixel(r.left + d.meterX - 3, r.top + d.meterY - 3), focus);

    host.SetTimbreParameter(0, kTimbreLevel, 0, 98, 0);
    Key(kJelCharUp, kJelKeyUp);
    Key(kJelCharUp, kJelKeyUp);
    EXPECT_EQ(Timbre(kTimbreLevel), 99);
}

// Typed text goes to the host's text setter; Escape drops it.
TEST_F(ValueBarTest, DoubleClickOnTheNumberEditsIt) {
    DoubleClick(OnNumber(kRowDetuneBar));
    ASSERT_TRUE(Bar(kRowDetuneBar).IsEditing());
    Type("-12");
    Key(13, kJelKeyEnter);
    EXPECT_EQ(Timbre(kTimbreDetune), -12);
    DoubleClick(OnNumber(kRowDetuneBar));
    Type("30");
    Key(27, kJelKeyEscape);
    EXPECT_FALSE(Bar(kRowDetuneBar).IsEditing());
    EXPECT_EQ(Timbre(kTimbreDetune), -12);
}

} // namespace
