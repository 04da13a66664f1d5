// The knob on the test panel, over a real host: drag speed, Shift, truncation and the range;
// arrow keys; in-place entry; and the ring it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/editor/kit/KitRig.h"

namespace {

using y5test::KitRig;
using y5test::kRowKnob;
using y5test::kRowSignedKnob;

class KnobTest : public KitRig {
protected:
    void SetUp() override {
        KitRig::SetUp();
        Attach();
    }
    // Presses the knob's meter, moves the pointer by each step (pixels up positive) `ms` apart,
    // and releases.
    void Drag(int row, const std::vector<int>& steps, uint32_t ms, int modifiers = 0) {
        JelPoint p = At(row, 20, 20);
        Press(p);
        for (const int dy : steps) {
            now += ms;
            p.y -= dy;
            Move(p, modifiers);
        }
        Release(p);
    }
};

// Ten moves of one pixel: 20 ms apart each counts fully; 200 ms apart each counts 50 / 200; Shift
// takes the fine factor; slow and fine moves accumulate and the value is the truncated sum; the
// drag stops at the ends and comes back only when the whole excess is undone.
TEST_F(KnobTest, DragsFollowTheSpeedRuleShiftTruncationAndTheRange) {
    const std::vector<int> tenUp(10, 1);
    const struct {
        const char* what;
        int row;
        int32_t id, start;
        std::vector<int> steps;
        uint32_t ms;
        int modifiers;
        int32_t expected;
    } cases[] = {
        {"fast moves", kRowKnob, kProgAfterTouch2, 50, tenUp, 20, 0, 60},
        {"moves 100 ms apart are still fast", kRowKnob, kProgAfterTouch2, 50, tenUp, 100, 0, 60},
        {"moves 200 ms apart: 10 x 50 / 200", kRowKnob, kProgAfterTouch2, 50, tenUp, 200, 0, 52},
        {"moves 3 s apart count as 1600 ms", kRowKnob, kProgAfterTouch2, 50, std::vector<int>(40, 1), 3000, 0, 51},
        {"Shift: 0.1 per pixel", kRowKnob, kProgAfterTouch2, 50, std::vector<int>(15, 1), 20, kShift, 51},
        {"down by 0.75 truncates toward zero", kRowSignedKnob, kProgAfterTouch1, 0, {-1, -1, -1}, 20, 0, 0},
        {"down by 1.25", kRowSignedKnob, kProgAfterTouch1, 0, {-1, -1, -1, -1, -1}, 20, 0, -1},
        {"past the top", kRowKnob, kProgAfterTouch2, 95, {30}, 20, 0, 99},
        {"past the top and back by less than the excess", kRowKnob, kProgAfterTouch2, 95, {30, -20}, 20, 0, 99},
        {"past the top and back by more", kRowKnob, kProgAfterTouch2, 95, {30, -30}, 20, 0, 95},
        {"past the bottom", kRowSignedKnob, kProgAfterTouch1, -10, {-40}, 20, 0, -12},
    };
    for (const auto& c : cases) {
        SetProgram(c.id, c.start);
        Drag(c.row, c.steps, c.ms, c.modifiers);
        EXPECT_EQ(Program(c.id), c.expected) << c.what;
        EXPECT_EQ(Knob(c.row).GetValue(), c.expected) << c.what << ": shown from the host's notice";
    }
}

TEST_F(KnobTest, ArrowsStepByTheKeyStepAndNotPastTheEnds) {
    SetGlobal(kGlobalKeyFocus, 1);
    SetProgram(kProgAfterTouch2, 97);
    Click(At(kRowKnob, 20, 20));
    ASSERT_TRUE(Knob(kRowKnob).HasKeyFocus());
    Key(kJelCharUp, kJelKeyUp);
    Key(kJelCharRight, kJelKeyRight);
    EXPECT_EQ(Program(kProgAfterTouch2), 99);
    Key(kJelCharUp, kJelKeyUp); // at the end: nothing reported
    EXPECT_EQ(Program(kProgAfterTouch2), 99);
    EXPECT_TRUE(Knob(kRowKnob).DoKeyDown(kJelCharUp, kJelKeyUp, 0)) << "an arrow is taken even at the end";
    Key(kJelCharDown, kJelKeyDown);
    Key(kJelCharLeft, kJelKeyLeft);
    EXPECT_EQ(Program(kProgAfterTouch2), 97);
    EXPECT_FALSE(Knob(kRowKnob).DoKeyDown('a', 0, 0));
}

// A double click opens the text box with the shown value selected; Return sends what was typed,
// Escape and a click outside drop it.
TEST_F(KnobTest, DoubleClickEntryCommitsWithReturnAndCancels) {
    SetProgram(kProgAfterTouch2, 12);
    CQRVCtrlKnob& knob = Knob(kRowKnob);
    const JelPoint box = At(kRowKnob, 50, 60);

    DoubleClick(box);
    ASSERT_TRUE(knob.IsEditing());
    EXPECT_STREQ(knob.GetEngine()->GetText(), "12");
    EXPECT_EQ(knob.GetEngine()->GetSelectionEnd(), 2);
    Type("42");
    Key(13, kJelKeyEnter);
    EXPECT_FALSE(knob.IsEditing());
    EXPECT_EQ(Program(kProgAfterTouch2), 42);
    EXPECT_STREQ(knob.GetText(), "42");

    DoubleClick(box);
    Type("7");
    Key(27, kJelKeyEscape);
    EXPECT_FALSE(knob.IsEditing());
    EXPECT_EQ(Program(kProgAfterTouch2), 42);

    DoubleClick(box);
    Type("7");
    Click(JelPoint{900, 700}); // the layer's background
    EXPECT_FALSE(knob.IsEditing());
    Key(13, kJelKeyEnter);
    EXPECT_EQ(Program(kProgAfterTouch2), 42);
}

// The ring between radii 52 and 64 shows the meter only where it is lit: a marker of two gaps
// around the centre value, or the segment from the centre value to the value.
TEST_F(KnobTest, TheRingLightsFromTheCentreValueToTheValue) {
    const CQRVCtrlKnob& knob = Knob(kRowSignedKnob);
    const KnobDescriptor& d = knob.GetDescriptor();
    auto ringAt = [&](double degrees) {
        const double a = degrees * M_PI / 180.0;
        const int x = knob.GetRect().left + static_cast<int>(std::lround(d.centreX + 0.5 + 58.0 * std::cos(a)));
        const int y = knob.GetRect().top + static_cast<int>(std::lround(d.centreY + 0.5 - 58.0 * std::sin(a)));
        return Pixel(x, y);
    };
    constexpr uint32_t kRing = 0xFF444444;
    // -12..12 over 225 .. -45 degrees: 0 at 90, +6 at 22.5.
    const struct {
        int32_t value;
        double degrees;
        bool lit;
    } cases[] = {
        {0, 90, true},   {0, 90 + 1, true}, {0, 90 - 1, true}, {0, 90 + 6, false}, {0, 90 - 6, false},
        {0, 200, false}, {0, -30, false},   {6, 80, true},     {6, 30, true},      {6, 15, false},
        {6, 100, false}, {-12, 220, true},  {-12, 100, true},  {-12, 80, false},
    };
    for (const auto& c : cases) {
        SetProgram(kProgAfterTouch1, c.value);
        Idle();
        const uint32_t pixel = ringAt(c.degrees);
        if (c.lit)
            EXPECT_TRUE(pixel != kRing && (pixel >> 24) == 0xFF) << c.value << " at " << c.degrees;
        else
            EXPECT_EQ(pixel, kRing) << c.value << " at " << c.degrees;
    }
}

} // namespace
