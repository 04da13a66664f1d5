// The wheel's drag, snapping, spring-back and frame choice, and the on-screen keyboard's notes,
// lit segments and partial redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/OnScreenKeyboard.h"
#include "framework/Wheel.h"
#include "tests/framework/ControlRig.h"

namespace {

using Log = std::vector<std::string>;
// Modifier bits for the last argument of the mouse handlers.
constexpr int kShift = 1;
constexpr int kCommand = 2;

// Puts one wheel on a strip of 78 frames, each 4 by 2 pixels. One pixel of drag is worth 10 units,
// the top of the range is 1270, and letting go proposes 640. The listener records what the wheel
// reports as text, so a whole gesture can be compared as one list.
class WheelTest : public y5test::ControlRig {
protected:
    void SetUp() override {
        ControlRig::SetUp();
        y5test::FillStrip(strip, 4, 2, 78);
        d.frameBitmap = &strip;
        d.frameCount = 78;
        d.max = 1270;
        d.stepPerPixel = 10;
        d.returnValue = 640;
        d.returnOnRelease = 1;
        ASSERT_TRUE(wheel.Create(&d, 1, 0));
        wheel.SetReversed(true);
        Place(wheel);
    }
    // Press at y 10, move to y 10 - up, release; the wheel starts at `from`.
    Log Drag(int from, int up, int modifiers) {
        wheel.SetValue(from, false);
        wheel.OnLButtonDown(mouse, 1, 10, 0);
        wheel.OnMouseMove(mouse, 1, 10 - up, modifiers);
        wheel.OnLButtonUp(mouse, 1, 10 - up, 0);
        // Take also empties the log, so each drag is compared with its own entries only.
        return listener.Take();
    }
    // The descriptor points at this bitmap. It is declared before the wheel and is therefore
    // destroyed after it.
    CJelBmp strip;
    WheelDescriptor d;
    CJelCtrlWheel wheel;
};

TEST_F(WheelTest, DragProposesStepsAndSpringsBackOnRelease) {
    EXPECT_EQ(wheel.GetRect(), (JelRect{0, 0, 4, 2}));
    // One pixel up adds 10 to 640; the second value is the spring-back proposed on release.
    EXPECT_EQ(Drag(640, 1, 0), (Log{"begin", "value 650", "value 640", "end"}));
    // With Shift one pixel is worth a single unit.
    EXPECT_EQ(Drag(640, 1, kShift), (Log{"begin", "value 641", "value 640", "end"}));
    // A plain drag lands on multiples of 10: from 643 one pixel up gives 650 rather than 653, and
    // one pixel down gives 640 rather than 633.
    EXPECT_EQ(Drag(643, 1, 0), (Log{"begin", "value 650", "value 640", "end"}));
    // 640 is logged twice because the drag's proposal leaves the wheel at 643, so the release
    // still has its own 640 to propose.
    EXPECT_EQ(Drag(643, -1, 0), (Log{"begin", "value 640", "value 640", "end"}));
    // Five pixels would give 1315, above the maximum of 1270.
    EXPECT_EQ(Drag(1265, 5, 0), (Log{"begin", "value 1270", "value 640", "end"})); // clamped
    EXPECT_EQ(Drag(1270, 3, 0), (Log{"begin", "value 640", "end"})); // nothing new to propose
    EXPECT_EQ(wheel.GetValue(), 1270); // only the owner moves the wheel

    // A press with the Command modifier sets the wheel to the listener's default, with no value
    // entry in the log.
    listener.defaultValue = 300;
    wheel.OnLButtonDown(mouse, 1, 10, kCommand);
    EXPECT_EQ(wheel.GetValue(), 300);
    // Losing the capture ends the gesture as a button release does, spring-back included.
    mouse->ReleaseCapture();
    EXPECT_EQ(listener.Take(), (Log{"begin", "value 640", "end"}));
}

// Reversed, the maximum shows frame 0 and zero shows the last frame, 77. For 640 the position is
// (1270 - 640) * 77 / 1270, about 38.2, which gives frame 38.
TEST_F(WheelTest, ReversedFramesRunFromTheMaximumDown) {
    const struct {
        int value, frame;
    } cases[] = {{1270, 0}, {0, 77}, {640, 38}};
    for (const auto& c : cases) {
        wheel.SetValue(c.value, true);
        EXPECT_EQ(wheel.GetFrameIndex(), c.frame) << c.value;
    }
    wheel.Update(true, true);
    // The expected blue is 20 times the frame number plus one, cut to eight bits: 20 * 39 is 780,
    // which leaves 12.
    EXPECT_EQ(BlueAt(1, 1), (20 * 39) & 0xFF); // frame 38 from the strip
}

// Each bad descriptor is a copy of the good one with a single field spoiled, and the good one is
// accepted at the end, so a refusal can only come from that field.
TEST(WheelCreate, RefusesWhatItCannotDraw) {
    CJelBmp strip;
    y5test::FillStrip(strip, 4, 2, 3);
    WheelDescriptor good;
    good.frameBitmap = &strip;
    good.frameCount = 3;
    good.max = 10;
    WheelDescriptor noBitmap = good, noFrames = good, noStep = good, noRange = good;
    noBitmap.frameBitmap = nullptr;
    noFrames.frameCount = 0;
    noStep.stepPerPixel = 0;
    // The minimum now lies above the maximum of 10.
    noRange.min = 11;
    // The cast gives the null entry the same pointer type as the others; with a bare nullptr the
    // type of the list could not be deduced.
    for (const WheelDescriptor* bad :
         {static_cast<WheelDescriptor*>(nullptr), &noBitmap, &noFrames, &noStep, &noRange}) {
        CJelCtrlWheel wheel;
        EXPECT_FALSE(wheel.Create(bad, 1, 0));
        EXPECT_FALSE(wheel.IsCreated());
    }
    CJelCtrlWheel wheel;
    EXPECT_TRUE(wheel.Create(&good, 1, 0));
}

// Three notes from MIDI note 21 over three segments, as on a piano's bottom end: the first note
// overlaps segments 0 and 1, the second only 1, the third 1 and 2. Pixels 0-9 are note 0, 10-19
// note 1, 20-29 a gap, 30-39 note 2.
class KeyboardTest : public y5test::ControlRig {
protected:
    void SetUp() override {
        ControlRig::SetUp();
        // Eight rows, one for each combination of the three note bits that can light a segment.
        y5test::FillStrip(keys, 40, 5, 8);
        d.x = 100;
        d.y = 50;
        d.m_pBmpKeys = &keys;
        d.noteCount = 3;
        d.segmentCount = 3;
        d.segments = segments;
        d.notes = notes;
        d.firstNote = 21;
        ASSERT_TRUE(keyboard.Create(&d, 1, 0));
        // Answers with a note index, not a MIDI number; 255 stands for no key.
        keyboard.SetHitFunction([](int x, int) { return x < 10 ? 0 : x < 20 ? 1 : x < 30 ? 255 : 2; });
        Place(keyboard);
    }
    // Left, top, right and bottom within the keyboard, which itself sits at (100, 50).
    static constexpr KeyboardSegment segments[3] = {{0, 0, 8, 5}, {8, 0, 32, 5}, {32, 0, 40, 5}};
    // The two segments a note covers, with -1 for no second one, then the bit the note sets in the
    // state of those segments. The bits differ, so notes that share segment 1 can be lit and
    // released independently.
    static constexpr KeyboardNote notes[3] = {{0, 1, 2}, {1, -1, 4}, {1, 2, 1}};
    CJelBmp keys;
    KeyboardDescriptor d;
    CJelCtrlKeyboard keyboard;
};

TEST_F(KeyboardTest, SetValueLightsTheSegmentsOfANote) {
    const int on = static_cast<int>(kJelPressFlag);
    keyboard.Update(true, true); // draws everything once and clears the drawing marks
    keyboard.SetValue(21 | on, true);
    EXPECT_EQ(keyboard.GetSegmentState(0), 2 | CJelCtrlKeyboard::kSegmentNeedsDrawing);
    EXPECT_EQ(keyboard.GetSegmentState(1), 2 | CJelCtrlKeyboard::kSegmentNeedsDrawing);
    EXPECT_EQ(keyboard.GetSegmentState(2), 0);
    // Note 23 has index 2 and bit 1. Segment 1 already holds bit 2 from note 21, so its state
    // becomes 3.
    keyboard.SetValue(23 | on, true);
    EXPECT_EQ(keyboard.GetSegmentState(1) & 7, 3);

    view.marks.clear();
    keyboard.Update(false, true);
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{100, 50, 140, 55}})); // segments 0 to 2
    EXPECT_EQ(BlueAt(110, 52), 20 * 4); // segment 1 drawn from row 3
    // Segment 0 has only bit 2 set and is drawn from row 2.
    EXPECT_EQ(BlueAt(104, 52), 20 * 3);

    // Without the press flag the value is a release.
    keyboard.SetValue(21, true);
    keyboard.SetValue(20 | on, true); // below the keyboard
    keyboard.SetValue(24 | on, true); // above it
    // No bit is left in segment 0, but it still has to be redrawn unlit.
    EXPECT_EQ(keyboard.GetSegmentState(0), CJelCtrlKeyboard::kSegmentNeedsDrawing);
    // Only the bit of note 21 went out; note 23 keeps segment 1 lit.
    EXPECT_EQ(keyboard.GetSegmentState(1) & 7, 1);
    view.marks.clear();
    keyboard.Update(false, true);
    // Segments 0 and 1 span x 0 to 32. Segment 2 did not change and stays out of the marked area.
    EXPECT_EQ(view.marks, (std::vector<JelRect>{{100, 50, 132, 55}})); // only what changed
}

// Sliding to another key reports the new note on before the old note off, so the two overlap. The
// order of the log entries is what this test protects.
TEST_F(KeyboardTest, PressSlideAndReleasePlayLegato) {
    keyboard.OnLButtonDown(mouse, 5, 2, 0);
    keyboard.OnMouseMove(mouse, 6, 2, 0); // same key: nothing
    keyboard.OnMouseMove(mouse, 15, 2, 0);
    keyboard.OnLButtonUp(mouse, 15, 2, 0);
    EXPECT_EQ(listener.Take(), (Log{"begin", "value on 21", "value on 22", "value 21", "value 22", "end"}));

    keyboard.OnLButtonDown(mouse, 25, 2, 0); // a gap
    EXPECT_TRUE(listener.Take().empty());
    keyboard.OnMouseMove(mouse, 35, 2, 0);
    // The keys are 5 pixels high, so y 9 is below them: note 23 is released, but the drag goes on
    // and can sound another key.
    keyboard.OnMouseMove(mouse, 35, 9, 0); // off the keys
    keyboard.OnMouseMove(mouse, 1, 1, 0);
    keyboard.OnLButtonUp(mouse, 1, 1, 0);
    EXPECT_EQ(listener.Take(), (Log{"value on 23", "value 23", "value on 21", "value 21", "end"}));
}

TEST_F(KeyboardTest, HitTestAnswersTheKeyUnderAPoint) {
    // Points are relative to the keyboard. Its right and bottom edges are exclusive: x 39 still
    // hits, while x 40 and y 5 miss. The point at x 25 is the gap.
    const struct {
        int x, y, key;
    } cases[] = {{0, 0, 0}, {12, 4, 1}, {39, 0, 2}, {25, 2, -1}, {-1, 2, -1}, {40, 2, -1}, {5, 5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(keyboard.HitTestKey(c.x, c.y), c.key) << c.x << "," << c.y;

    // A hit map takes precedence over the function.
    std::vector<uint8_t> map(40 * 5, 255);
    // The map holds one byte per pixel, row by row, so (3, 1) is byte 43. Bytes left at 255 answer
    // -1.
    map[3 + 40 * 1] = 2;
    KeyboardDescriptor mapped = d;
    mapped.hitMap = map.data();
    CJelCtrlKeyboard other;
    ASSERT_TRUE(other.Create(&mapped, 1, 1));
    EXPECT_EQ(other.HitTestKey(3, 1), 2);
    EXPECT_EQ(other.HitTestKey(4, 1), -1);
    CJelCtrlKeyboard bare;
    ASSERT_TRUE(bare.Create(&d, 1, 2));
    EXPECT_EQ(bare.HitTestKey(3, 1), -1); // neither a map nor a function
}

// Refused are a null descriptor, one without a key bitmap, and one that announces four segments
// without supplying them.
TEST(KeyboardCreate, RefusesMissingPartsAndStaysUncreated) {
    CJelBmp keys;
    y5test::FillStrip(keys, 8, 2, 8);
    KeyboardDescriptor noKeys, noSegments;
    noSegments.m_pBmpKeys = &keys;
    noSegments.segmentCount = 4;
    for (const KeyboardDescriptor* bad : {static_cast<KeyboardDescriptor*>(nullptr), &noKeys, &noSegments}) {
        CJelCtrlKeyboard keyboard;
        EXPECT_FALSE(keyboard.Create(bad, 1, 0));
        EXPECT_FALSE(keyboard.IsCreated());
    }
}

} // namespace
