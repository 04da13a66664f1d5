// The envelope graph bound to the amplifier envelope of oscillator 1, over a real host: drags of
// each point, the points that take no hit, the drawn curve and the arrow keys.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/editor/kit/GraphRig.h"

namespace {

using y5test::kEnvelopeIds;

class EnvelopeGraphTest : public y5test::GraphRig {
protected:
    // A point's handle in layer coordinates, where it is drawn.
    JelPoint Handle(int point) {
        const CY5CtrlEnvelopeGraph& g = graphs.Envelope();
        const JelPoint p = g.GetPosition(point);
        return JelPoint{g.GetDescriptor().x + p.x, g.GetDescriptor().y + p.y};
    }
    // Times and levels of points 1, 2, 3 and the release time.
    void SetEnvelope(int32_t t1, int32_t l1, int32_t t2, int32_t l2, int32_t t3, int32_t l3, int32_t release) {
        const int32_t values[][2] = {{kProgVda1EgAttackTime, t1},      {kProgVda1EgAttackLevel, l1},
                                     {kProgVda1EgDecayTime, t2},       {kProgVda1EgBreakPoint, l2},
                                     {kProgVda1EgSlopeTime, t3},       {kProgVda1EgSustainLevel, l3},
                                     {kProgVda1EgReleaseTime, release}};
        for (const auto& v : values)
            SetProgram(v[0], v[1]);
        Draw();
    }
    // Handles 90 pixels apart: no hit box (76 pixels) reaches a neighbour's handle.
    void SpreadEnvelope() { SetEnvelope(70, 50, 70, 50, 70, 50, 70); }
};

// Up and right to the top of both ranges, then down and left to the bottom: only the point's own
// time and level change (the release point has no level).
TEST_F(EnvelopeGraphTest, DraggingEachPointMovesOnlyItsOwnParametersWithinTheirRanges) {
    for (const auto& ids : kEnvelopeIds) {
        SpreadEnvelope();
        for (const int32_t end : {99, 0}) {
            const std::vector<int32_t> before = ProgramSnapshot();
            const JelPoint from = Handle(ids.point);
            const int d = end == 99 ? 400 : -400;
            Drag(from, JelPoint{from.x + d, from.y - d});
            const std::vector<int32_t> after = ProgramSnapshot();
            for (int32_t id = 0; id < kProgramParamCount; ++id) {
                if (id == ids.time || id == ids.level)
                    EXPECT_EQ(after[static_cast<size_t>(id)], end) << "point " << ids.point << " id " << id;
                else
                    EXPECT_EQ(after[static_cast<size_t>(id)], before[static_cast<size_t>(id)])
                        << "point " << ids.point << " moved id " << id;
            }
            Draw();
        }
    }
}

// Point 0 is fixed and point 4 is locked: a press on either selects nothing and a drag from there
// changes nothing, even with a handle 90 pixels away.
TEST_F(EnvelopeGraphTest, TheFixedAndTheLockedPointNeverTakeAHit) {
    SpreadEnvelope();
    CY5CtrlEnvelopeGraph& g = graphs.Envelope();
    const std::vector<int32_t> before = ProgramSnapshot();
    for (const int point : {0, 4}) {
        const JelPoint p = Handle(point);
        EXPECT_EQ(g.HitTest(p.x - g.GetRect().left, p.y - g.GetRect().top), CY5CtrlEnvelopeGraph::kNone);
        Drag(p, JelPoint{p.x + 150, p.y - 150});
        EXPECT_EQ(g.GetSelected(), CY5CtrlEnvelopeGraph::kNone) << point;
    }
    EXPECT_EQ(ProgramSnapshot(), before);
    // Its neighbours still take theirs.
    const JelPoint p5 = Handle(5);
    EXPECT_EQ(g.HitTest(p5.x - g.GetRect().left, p5.y - g.GetRect().top), 5);
}

// Independently of the control: x grows by time x 128 / 99 per point from 18, y falls by
// level x 192 / 99 from 210 (handle 36, graph 680 x 228 at (60, 200) in the layer).
TEST_F(EnvelopeGraphTest, TheDrawnCurveMatchesTheStoredTimesAndLevels) {
    SetEnvelope(30, 99, 40, 60, 50, 40, 25);
    const int x0 = 60, y0 = 200;
    const int times[6] = {0, 30, 40, 50, 99, 25};
    const int levels[6] = {0, 99, 60, 40, 40, 0};
    JelPoint at[6];
    int x = 18;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            x += times[i] * 128 / 99;
        at[i] = JelPoint{x0 + x, y0 + 210 - levels[i] * 192 / 99};
    }
    const uint32_t line = 0xFFE5E5E5, handle = 0xFF999999;
    for (const int i : {1, 2, 3, 5})
        EXPECT_EQ(Pixel(at[i].x - 13, at[i].y - 13), handle) << "handle of point " << i;
    for (const int i : {0, 4})
        EXPECT_EQ(Pixel(at[i].x, at[i].y), line) << "fixed point " << i;
    for (int i = 1; i < 6; ++i) {
        const JelPoint mid{(at[i - 1].x + at[i].x) / 2, (at[i - 1].y + at[i].y) / 2};
        if (std::abs(at[i].x - at[i - 1].x) < 48)
            continue; // the middle lies under a handle
        EXPECT_EQ(Pixel(mid.x, mid.y), line) << "segment to point " << i;
        EXPECT_NE(Pixel(mid.x, mid.y - 20), line) << "above the segment to point " << i;
    }
    // After the last point the line runs level to the graph's right end.
    const int end = x0 + 18 + 680 - 4;
    EXPECT_EQ(Pixel(end - 8, at[5].y), line);
    EXPECT_NE(Pixel(end + 6, at[5].y), line);
}

// After a drag the arrows step the point last dragged: left and right by one time step, up and
// down by one level; the segment stays lit for 150 idle ticks.
TEST_F(EnvelopeGraphTest, ArrowKeysStepThePointLastDragged) {
    SetGlobal(kGlobalKeyFocus, 1);
    SpreadEnvelope();
    const JelPoint p = Handle(2);
    Click(p);
    ASSERT_EQ(graphs.Envelope().GetKeyboardPoint(), 2);
    Key(kJelCharLeft, kJelKeyLeft);
    Key(kJelCharLeft, kJelKeyLeft);
    Key(kJelCharUp, kJelKeyUp);
    EXPECT_EQ(Program(kProgVda1EgDecayTime), 68);
    EXPECT_EQ(Program(kProgVda1EgBreakPoint), 51);
    EXPECT_EQ(Program(kProgVda1EgAttackTime), 70);
    for (int i = 0; i < 149; ++i)
        graphs.Idle(16);
    EXPECT_TRUE(graphs.Envelope().IsHighlightShown());
    graphs.Idle(16);
    EXPECT_FALSE(graphs.Envelope().IsHighlightShown());
}

} // namespace
