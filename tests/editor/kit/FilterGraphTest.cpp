// The filter graph: its coefficient tables and response curves, and the curve it draws for the
// cutoff and resonance the host holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/kit/FilterResponse.h"
#include "framework/Bitmap.h"
#include "tests/editor/kit/GraphRig.h"

namespace {

double CornerHz(float pole) {
    return -std::log(pole) * 31250.0 / (2.0 * 3.141592653589793);
}

TEST(FilterResponseTest, TheTablesHoldTheirTellingRowsAndTheCornerRisesSmoothly) {
    const struct {
        int row;
        float plain, resonant, shape, high;
    } rows[] = {
        {0, 0.998358f, 0.998358f, -0.000400f, 0.995591f},  {50, 0.933621f, 0.933621f, -0.017485f, 0.879790f},
        {86, 0.392956f, 0.392956f, -0.335315f, 0.278450f}, {87, 0.369740f, 0.369768f, -0.368102f, 0.256971f},
        {90, 0.300183f, 0.304656f, -0.486097f, 0.192793f}, {99, 0.091232f, 0.178479f, -0.954657f, 0.0f},
    };
    for (const auto& r : rows) {
        const y5::FilterCoefficients& c = y5::MainFilterCoefficients(r.row);
        EXPECT_NEAR(c.plain, r.plain, 1e-6) << r.row;
        EXPECT_NEAR(c.resonant, r.resonant, 1e-6) << r.row;
        EXPECT_NEAR(c.shape, r.shape, 1e-6) << r.row;
        EXPECT_NEAR(y5::HighFilterCoefficient(r.row), r.high, 1e-6) << r.row;
    }
    EXPECT_NEAR(CornerHz(y5::MainFilterCoefficients(0).resonant), 8.2, 0.1);
    EXPECT_NEAR(CornerHz(y5::MainFilterCoefficients(50).resonant), 341.6, 0.5);
    EXPECT_NEAR(CornerHz(y5::MainFilterCoefficients(99).resonant), 8570.9, 1.0);
    for (int row = 1; row < y5::kFilterCoefficientRows; ++row) {
        const y5::FilterCoefficients& c = y5::MainFilterCoefficients(row);
        const y5::FilterCoefficients& p = y5::MainFilterCoefficients(row - 1);
        EXPECT_GT(CornerHz(c.resonant), CornerHz(p.resonant)) << row;
        EXPECT_LT(c.shape, p.shape) << row;
        EXPECT_LT(y5::HighFilterCoefficient(row), y5::HighFilterCoefficient(row - 1)) << row;
        if (row <= 86)
            EXPECT_EQ(c.plain, c.resonant) << row;
        else
            EXPECT_LT(c.plain, c.resonant) << row;
    }
}

// The cutoff value is time / 2; mapping B differs from value 90 on.
TEST(FilterResponseTest, CutoffValuesMapToCoefficientRows) {
    const struct {
        int32_t time;
        bool mappingB;
        int row;
    } cases[] = {{0, false, 6},    {1, false, 6},    {12, false, 11}, {100, false, 51}, {178, false, 87},
                 {180, false, 88}, {198, false, 99}, {180, true, 83}, {190, true, 91},  {198, true, 99},
                 {100, true, 51},  {250, false, 99}, {-2, false, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(y5::FilterCoefficientRow(c.time, c.mappingB), c.row) << c.time << " " << c.mappingB;
}

TEST(FilterResponseTest, CurvesRunFromEightHertzToHalfTheRateWithTheirResonancePeak) {
    const std::vector<y5::ResponseStep> plain = y5::FilterResponse(50, -1, 25);
    ASSERT_EQ(plain.size(), 655u) << "n = -2 .. 1306 in steps of 2";
    EXPECT_NEAR(plain.front().x, 180.0 * std::log10(440.0 * std::pow(2.0, -690.0 / 120.0)) - 180.0, 0.01);
    EXPECT_NEAR(plain.front().levelDb, 0.0, 0.01) << "unity gain far below the corner";
    EXPECT_NEAR(plain.front().y, 158.0f, 0.1f) << "0 dB lies at y = 158";
    EXPECT_LT(plain.back().levelDb, -40.0);
    // Resonance 0 cancels the shaping factor: the plain curve, up to row 86.
    for (const int row : {0, 50, 86}) {
        const auto a = y5::FilterResponse(row, -1, row), b = y5::FilterResponse(row, 0, row);
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i].levelDb, b[i].levelDb, 1e-3) << row;
    }
    const auto peakOf = [](const std::vector<y5::ResponseStep>& steps) {
        double peak = -1000.0;
        for (const auto& s : steps)
            peak = std::max(peak, s.levelDb);
        return peak;
    };
    EXPECT_LT(peakOf(plain), 0.01);
    EXPECT_GT(peakOf(y5::FilterResponse(50, 99, 25)), 6.0);
    // The top row shifts the whole curve 4 x (4.85 - 1) = 15.4 pixels to the left.
    EXPECT_NEAR(y5::FilterResponse(98, -1, 49)[10].x - y5::FilterResponse(99, -1, 49)[10].x, 15.4f, 0.001f);
}

class FilterGraphTest : public y5test::GraphRig {
protected:
    // The top of what is drawn over the background in a layer column of the graph area from
    // fromY down, or -1.
    int TopOfCurve(int x, int fromY) {
        const CY5CtrlFilterGraph& g = graphs.Filter();
        const FilterGraphDescriptor& d = g.GetDescriptor();
        CJelBmp& background = *graphs.GetBackground();
        for (int y = fromY; y < d.y + d.height; ++y)
            if (Pixel(x, y) != y5::GetPixel(background, x - graphs.GetRect().left, y - graphs.GetRect().top))
                return y;
        return -1;
    }
    // The curve's y at a control x, between its steps; -1 outside.
    static float CurveAt(const std::vector<y5::ResponseStep>& steps, float localX) {
        for (size_t i = 1; i < steps.size(); ++i)
            if (steps[i].x >= localX && steps[i - 1].x <= localX)
                return steps[i - 1].y +
                       (localX - steps[i - 1].x) * (steps[i].y - steps[i - 1].y) / (steps[i].x - steps[i - 1].x);
        return -1.0f;
    }
    // Where the top of the drawn line may lie in a control column (lines run through pixel
    // centres, 3.6 pixels wide): no higher than the highest curve point the stroke reaches from
    // (1.8 pixels and half the column), no lower than the line's top edge at the column.
    static std::pair<float, float> TopBounds(const std::vector<y5::ResponseStep>& steps, float localX) {
        const float at = CurveAt(steps, localX);
        float highest = at;
        for (float u = localX - 2.3f; u <= localX + 2.3f; u += 0.05f)
            if (const float y = CurveAt(steps, u); y >= 0.0f)
                highest = std::min(highest, y);
        return at < 0.0f ? std::pair{-1.0f, -1.0f} : std::pair{highest - 1.8f - 2.0f, at - 1.8f + 2.0f};
    }
};

// The main curve alone, for cutoffs and resonances set through the host: the top of the drawn
// line in every column away from the handle lies on the response of the point's coefficient row
// (mapping A while resonant, mapping B above cutoff 89 while plain) and resonance; with the
// resonance off nothing rises above the 0 dB line.
TEST_F(FilterGraphTest, TheDrawnResponseFollowsTheCutoffAndResonance) {
    const struct {
        int32_t cutoff, resonance, on;
        int row;
    } cases[] = {{50, 0, 1, 51}, {50, 99, 1, 51}, {50, 99, 0, 51}, {95, 60, 1, 92}, {95, 60, 0, 91}, {20, 40, 1, 24}};
    graphs.Filter().SetSubHandlesShown(false);
    for (const auto& c : cases) {
        SetProgram(kProgVdf1Cutoff, c.cutoff);
        SetProgram(kProgVdf1Resonance, c.resonance);
        SetProgram(kProgVdf1ResonanceOn, c.on);
        Draw();
        const CY5CtrlFilterGraph& g = graphs.Filter();
        ASSERT_EQ(g.CurveRow(true), c.row);
        const auto steps = y5::FilterResponse(c.row, c.on ? c.resonance : -1, c.cutoff);
        const FilterGraphDescriptor& d = g.GetDescriptor();
        const int handleX = d.x + g.GetPosition(0).x, handleY = d.y + g.GetPosition(0).y;
        int highest = d.y + d.height;
        for (int x = d.x + 40; x < d.x + d.width - 10; x += 23) {
            // Under the handle's column the curve is looked for below the handle, and the label
            // under the handle's column at the bottom is left out.
            const bool underHandle = std::abs(x - handleX) <= 20;
            const int fromY = underHandle ? handleY + 18 : d.y;
            const auto [low, high] = TopBounds(steps, static_cast<float>(x - g.GetRect().left));
            if (low < 4.0f || high > static_cast<float>(d.height) - 40.0f)
                continue; // outside the drawn area, or by the label
            const float top = static_cast<float>(TopOfCurve(x, fromY) - g.GetRect().top);
            if (low + static_cast<float>(g.GetRect().top) < static_cast<float>(fromY + 2))
                continue;
            EXPECT_GE(top, low) << "cutoff " << c.cutoff << " resonance " << c.resonance << " on " << c.on << " column "
                                << x;
            EXPECT_LE(top, high) << "cutoff " << c.cutoff << " resonance " << c.resonance << " on " << c.on
                                 << " column " << x;
            highest = std::min(highest, static_cast<int>(top) + g.GetRect().top);
        }
        const int zeroDb = g.GetRect().top + 158;
        if (!c.on) {
            EXPECT_GE(highest, zeroDb - 3) << "plain curve, cutoff " << c.cutoff;
        } else if (c.resonance == 99) {
            EXPECT_LT(highest, zeroDb - 20) << "resonance peak, cutoff " << c.cutoff;
        }
    }
}

// A drag of the main handle proposes time = cutoff x 2 and level = resonance + 99; the panel
// stores both, each held to its range.
TEST_F(FilterGraphTest, DraggingTheHandleSetsCutoffAndResonance) {
    SetProgram(kProgVdf1Cutoff, 50);
    SetProgram(kProgVdf1Resonance, 50);
    Draw();
    const CY5CtrlFilterGraph& g = graphs.Filter();
    const JelPoint handle{g.GetDescriptor().x + g.GetPosition(0).x, g.GetDescriptor().y + g.GetPosition(0).y};
    Drag(handle, JelPoint{handle.x + 131, handle.y}); // 131 px x 199 / 524: 49.75 time steps
    EXPECT_EQ(Program(kProgVdf1Cutoff), 75);
    EXPECT_EQ(Program(kProgVdf1Resonance), 50);
    Draw();
    const JelPoint moved{g.GetDescriptor().x + g.GetPosition(0).x, g.GetDescriptor().y + g.GetPosition(0).y};
    Drag(moved, JelPoint{moved.x + 900, moved.y - 900});
    EXPECT_EQ(Program(kProgVdf1Cutoff), 99);
    EXPECT_EQ(Program(kProgVdf1Resonance), 99);
}

} // namespace
