/*
 * Checks the filter coefficient designs by turning each returned set back into a gain and
 * comparing that with the gain asked for. The two helpers evaluate a first-order transfer function
 * at DC and at half the sample rate, where it is real, so no complex arithmetic or rendered audio
 * is needed. Each test calls free functions and shares no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/fx/FxCoefficients.h"

namespace {

// Gain of y = (c + 1)(x + b x_prev) + a (-495/512) y_prev at z = +1 (DC) or z = -1 (half the
// sample rate).
float ShelvingGain(const ShelvingCoefficients& s, float z) {
    // The delayed output is scaled by a fixed -495/512 on top of a, so the pole sits at -a x
    // 495/512. Dividing by z stands for one frame of delay.
    const float feedback = s.a * (-495.0f / 512.0f);
    return (s.c + 1.0f) * (1.0f + s.b / z) / (1.0f - feedback / z);
}

// Gain of y = c0 x + c1 x_prev + c3 y_prev at z = +1 or -1.
float SectionGain(const float c[5], float z) {
    return (c[0] + c[1] / z) / (1.0f - c[3] / z);
}

} // namespace

TEST(FxCoefficients, ShelvingDesignsAtTheirCornerIndex) {
    // About 1.99, and the cut about 0.126: the flat level of 0.5 divided or multiplied by
    // 10^(-12/20).
    const float boost = 1.0f / (2.0f * 0.251190186f); // +12 dB relative to the half-level pass
    const float cut = 0.251190186f / 2.0f;
    struct Case {
        int32_t gain;
        float lowDc, lowNyquist;   // CalcShelvingEqB
        float highDc, highNyquist; // CalcShelvingEqA
    };
    const Case cases[] = {
        {0, 0.5f, 0.5f, 0.5f, 0.5f},    {12, boost, 0.5f, 0.5f, boost},
        {-12, cut, 0.5f, 0.5f, cut},    {6, 1.0f / (2.0f * 0.501190186f), 0.5f, 0.5f, 1.0f / (2.0f * 0.501190186f)},
        {40, boost, 0.5f, 0.5f, boost}, // gains beyond 12 dB are taken as 12
    };
    for (const Case& c : cases) {
        const ShelvingCoefficients low = CalcShelvingEqB(c.gain, 17);
        const ShelvingCoefficients high = CalcShelvingEqA(c.gain, 17);
        EXPECT_NEAR(ShelvingGain(low, 1.0f), c.lowDc, 2e-3f) << c.gain;
        EXPECT_NEAR(ShelvingGain(low, -1.0f), c.lowNyquist, 2e-3f) << c.gain;
        EXPECT_NEAR(ShelvingGain(high, 1.0f), c.highDc, 2e-3f) << c.gain;
        EXPECT_NEAR(ShelvingGain(high, -1.0f), c.highNyquist, 2e-3f) << c.gain;
    }
    // Largest magnitude allowed for a stored coefficient; the sweep includes index -1 as well as 0
    // to 30.
    const float limit = 511.0f / 512.0f;
    for (int32_t gain = -12; gain <= 12; ++gain)
        for (int32_t index = -1; index <= 30; ++index)
            for (const ShelvingCoefficients& s : {CalcShelvingEqA(gain, index), CalcShelvingEqB(gain, index)}) {
                ASSERT_LE(std::fabs(s.a), limit);
                ASSERT_LE(std::fabs(s.b), limit);
                ASSERT_LE(std::fabs(s.c), limit);
            }
}

TEST(FxCoefficients, PowFast) {
    EXPECT_EQ(PowFast(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(PowFast(2.0f, -2.0f), 0.25f);
    EXPECT_EQ(PowFast(-3.0f, 3.0f), -27.0f);
    EXPECT_EQ(PowFast(5.0f, 0.0f), 1.0f);
    EXPECT_NEAR(PowFast(0.1f, 0.5f), std::sqrt(0.1f), 1e-6f);
    EXPECT_NEAR(PowFast(0.99975586f, 1.536f), std::pow(0.99975586f, 1.536f), 1e-6f);
    // A fractional power of a negative base yields 0 here, where std::pow would return NaN.
    EXPECT_EQ(PowFast(-1.0f, 0.5f), 0.0f);
    EXPECT_EQ(PowFast(0.0f, 0.5f), 0.0f);
}

TEST(FxCoefficients, BilinearShelves) {
    // A quarter of the sample rate prewarps to tan(pi/4), so tangent and cotangent are both 1.
    EXPECT_NEAR(PrewarpTan(7812.5f, 31250.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(PrewarpCot(7812.5f, 31250.0f), 1.0f, 1e-6f);
    const float kLow = PrewarpTan(500.0f, 31250.0f);
    const float kHigh = PrewarpCot(1500.0f, 31250.0f);
    // From -15 dB to +15 dB, with 1.0 as the flat case.
    for (float g : {0.177827941f, 0.5f, 1.0f, 2.0f, 5.62341325f}) {
        float low[5], high[5];
        CalcShelfCoefficients(false, low, g, kLow);
        CalcShelfCoefficients(true, high, g, kHigh);
        EXPECT_NEAR(SectionGain(low, 1.0f), g, 1e-4f * g) << g;
        EXPECT_NEAR(SectionGain(low, -1.0f), 1.0f, 1e-4f) << g;
        EXPECT_NEAR(SectionGain(high, 1.0f), 1.0f, 1e-4f) << g;
        EXPECT_NEAR(SectionGain(high, -1.0f), g, 1e-4f * g) << g;
        // SectionGain reads neither of these elements, so they need their own check.
        EXPECT_EQ(low[2], 0.0f);
        EXPECT_EQ(high[4], 0.0f);
    }
    float unity[5];
    CalcShelfCoefficients(false, unity, 1.0f, kLow);
    EXPECT_FLOAT_EQ(unity[0], 1.0f);
    EXPECT_FLOAT_EQ(unity[1], -unity[3]); // numerator and denominator cancel: the section passes
}
