// The zone bars on the graph test panel: the velocity zone (numbers, 1..127) and the key zone
// (note names, 0..127) of the edited part, over a real host.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/kit/GraphRig.h"

namespace {

using y5test::kKeyZone;
using y5test::kVelocityZone;
using y5test::kZoneIds;

class ZoneBarTest : public y5test::GraphRig {
protected:
    int32_t Bottom(int row) { return Timbre(kZoneIds[row][0], host.GetCurrentTimbre()); }
    int32_t Top(int row) { return Timbre(kZoneIds[row][1], host.GetCurrentTimbre()); }
    void SetZone(int row, int32_t bottom, int32_t top) {
        host.SetTimbreParameter(host.GetCurrentTimbre(), kZoneIds[row][1], 0, 127, 0);
        host.SetTimbreParameter(host.GetCurrentTimbre(), kZoneIds[row][0], 0, bottom, 0);
        host.SetTimbreParameter(host.GetCurrentTimbre(), kZoneIds[row][1], 0, top, 0);
        Draw();
    }
    // The layer point in the middle of a value's cell on the meter.
    JelPoint OnMeter(int row, int value) {
        const CY5CtrlZoneBar& bar = graphs.Zone(row);
        const ZoneBarDescriptor& d = bar.GetDescriptor();
        const int range = d.max - d.min + 1;
        return At(bar, d.meterX + ((value - d.min) * 2 + 1) * d.meterWidth / (2 * range), d.meterY + 10);
    }
    JelPoint OnBox(int row, int end) {
        const CY5CtrlZoneBar& bar = graphs.Zone(row);
        const ZoneBarDescriptor& d = bar.GetDescriptor();
        return end == 0 ? At(bar, d.bottomBoxX + 50, d.bottomBoxY + 22) : At(bar, d.topBoxX + 50, d.topBoxY + 22);
    }
    static JelPoint At(const CY5CtrlZoneBar& bar, int dx, int dy) {
        return JelPoint{bar.GetRect().left + dx, bar.GetRect().top + dy};
    }
};

// Each case starts from the zone 40..80 (velocity) or C 2..G#5 (key), presses an end or a value
// box, drags, and checks the host's ends: the bottom never passes the top and both stay in range.
TEST_F(ZoneBarTest, DraggingTheEndsAndTheBoxesKeepsTheZoneInOrderAndInRange) {
    enum Where { kBar, kBottomBox, kTopBox };
    const struct {
        int row;
        Where where;
        int value; // the press on the bar
        int dx, dy;
        int32_t bottom, top;
    } cases[] = {
        {kKeyZone, kBar, 40, 400, 0, 80, 80},  // the bottom end stops at the top
        {kKeyZone, kBar, 80, -400, 0, 40, 40}, // the top end stops at the bottom
        {kKeyZone, kBar, 80, 600, 0, 40, 127}, // past the right end
        {kKeyZone, kBar, 40, -600, 0, 0, 80},  // past the left end
        {kKeyZone, kBar, 60, 0, 0, 40, 60},    // the middle takes the top end
        {kKeyZone, kBar, 59, 0, 0, 59, 80},    // just below it, the bottom end
        {kKeyZone, kBar, 50, 31, 0, 60, 80},   // about ten values right
        {kVelocityZone, kBar, 40, -600, 0, 1, 80},
        {kVelocityZone, kBar, 80, 600, 0, 40, 127},
        {kKeyZone, kBottomBox, 0, 0, -200, 80, 80}, // upwards raises the bottom to the top
        {kKeyZone, kTopBox, 0, 0, 200, 40, 40},
        {kKeyZone, kTopBox, 0, 0, -200, 40, 127},
        {kVelocityZone, kBottomBox, 0, 0, 200, 1, 80},
        {kVelocityZone, kBottomBox, 0, 0, -7, 47, 80},
    };
    for (const auto& c : cases) {
        SetZone(c.row, 40, 80);
        const JelPoint from = c.where == kBar ? OnMeter(c.row, c.value) : OnBox(c.row, c.where == kBottomBox ? 0 : 1);
        Drag(from, JelPoint{from.x + c.dx, from.y + c.dy});
        const int lowest = c.row == kVelocityZone ? 1 : 0;
        EXPECT_EQ(Bottom(c.row), c.bottom) << "row " << c.row << " from " << c.value << " by " << c.dx << "," << c.dy;
        EXPECT_EQ(Top(c.row), c.top) << "row " << c.row << " from " << c.value << " by " << c.dx << "," << c.dy;
        EXPECT_LE(Bottom(c.row), Top(c.row));
        EXPECT_GE(Bottom(c.row), lowest);
        EXPECT_LE(Top(c.row), 127);
        // What the bar shows is what the host holds.
        EXPECT_EQ(graphs.Zone(c.row).GetBottomValue(), Bottom(c.row));
        EXPECT_EQ(graphs.Zone(c.row).GetTopValue(), Top(c.row));
    }
}

TEST_F(ZoneBarTest, ValueBoxesShowNoteNamesOrThreeDigitNumbers) {
    const struct {
        int value, mode;
        const char* text;
    } cases[] = {{0, 1, "C -1"}, {1, 1, "C#-1"}, {60, 1, "C 4"}, {61, 1, "C#4"}, {127, 1, "G 9"},
                 {0, 0, "Off"},  {1, 0, "001"},  {64, 0, "064"}, {127, 0, "127"}};
    for (const auto& c : cases) {
        char text[16];
        CY5CtrlZoneBar::FormatValue(text, sizeof text, c.value, c.mode);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(graphs.Zone(kKeyZone).GetDescriptor().textMode, 1);
    EXPECT_EQ(graphs.Zone(kVelocityZone).GetDescriptor().textMode, 0);
    // The two boxes of the key bar draw different texts for C 4 and C#4.
    SetZone(kKeyZone, 60, 80);
    const JelPoint box = OnBox(kKeyZone, 0);
    std::vector<uint32_t> first;
    for (int dx = -40; dx < 40; ++dx)
        first.push_back(Pixel(box.x + dx, box.y));
    SetZone(kKeyZone, 61, 80);
    std::vector<uint32_t> second;
    for (int dx = -40; dx < 40; ++dx)
        second.push_back(Pixel(box.x + dx, box.y));
    EXPECT_NE(first, second);
}

// A double click on a box starts the entry with the shown text selected; Return sends the parsed
// end, Escape nothing.
TEST_F(ZoneBarTest, TypedEndsAreParsedByTheBarsTextMode) {
    const struct {
        int row, end;
        const char* text;
        int32_t bottom, top;
    } cases[] = {{kKeyZone, 0, "C#4", 61, 80},
                 {kKeyZone, 0, "c-1", 0, 80},
                 {kKeyZone, 1, "B9", 40, 127},
                 {kVelocityZone, 0, "0", 1, 80},
                 {kVelocityZone, 1, "200", 40, 127}};
    for (const auto& c : cases) {
        SetZone(c.row, 40, 80);
        DoubleClick(OnBox(c.row, c.end));
        ASSERT_TRUE(graphs.Zone(c.row).IsEditing()) << c.text;
        EXPECT_EQ(graphs.Zone(c.row).GetDoubleClickTarget(), c.end + 1);
        Type(c.text);
        Key(13, kJelKeyEnter);
        EXPECT_FALSE(graphs.Zone(c.row).IsEditing());
        EXPECT_EQ(Bottom(c.row), c.bottom) << c.text;
        EXPECT_EQ(Top(c.row), c.top) << c.text;
    }
    SetZone(kKeyZone, 40, 80);
    DoubleClick(OnBox(kKeyZone, 0));
    Type("C4");
    Key(27, kJelKeyEscape);
    EXPECT_EQ(Bottom(kKeyZone), 40);
}

// Notes mark their cells inside the zone in one colour and outside in another; off hides them.
TEST_F(ZoneBarTest, NoteMarksShowInsideAndOutsideTheZone) {
    SetZone(kKeyZone, 40, 80);
    CY5CtrlZoneBar& bar = graphs.Zone(kKeyZone);
    bar.MarkNoteOn(60, true);
    bar.MarkNoteOn(100, true);
    graphs.Idle(16);
    const JelPoint inside = OnMeter(kKeyZone, 60), outside = OnMeter(kKeyZone, 100);
    EXPECT_EQ(Pixel(inside.x, inside.y), 0xFF003983u);
    EXPECT_EQ(Pixel(outside.x, outside.y), 0xFFDB0330u);
    bar.MarkNoteOff(60, true);
    graphs.Idle(16);
    EXPECT_EQ(bar.GetMark(60), -1);
    EXPECT_NE(Pixel(inside.x, inside.y), 0xFF003983u);
    EXPECT_EQ(Pixel(outside.x, outside.y), 0xFFDB0330u);
    bar.ClearNoteMarks(0, true);
    graphs.Idle(16);
    EXPECT_NE(Pixel(outside.x, outside.y), 0xFFDB0330u);
}

} // namespace
