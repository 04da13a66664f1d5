/*
 * Checks the lookup tables of the engine. Tables that depend on the host rate are built afresh by
 * TablesAt and compared with formulas in hertz or with the filter gain that their coefficients
 * produce. The constant tables come from GetToneTables and are compared with fixed rows, with the
 * order of their values, and with the frequency response of the interpolation kernels. No test
 * changes the constant tables, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

#include "engine/ToneTables.h"

using namespace y5;

namespace {

// Builds the tables on the heap, since the pole table alone has more than 7,000 entries. Each call
// computes a separate set, so rates do not affect one another.
std::unique_ptr<RateTables> TablesAt(double rate) {
    auto t = std::make_unique<RateTables>();
    t->Compute(rate);
    return t;
}

// Magnitude of a one-pole low-pass y = (1 - p) x + p y at angular frequency w.
double OnePoleGain(double p, double w) {
    // The transfer function is (1 - p) / (1 - p e^(-jw)); the complex number is its denominator,
    // split into cosine and sine. At w = 0 the gain is 1 for p below 1.
    return (1.0 - p) / std::abs(std::complex<double>(1.0 - p * std::cos(w), p * std::sin(w)));
}

} // namespace

TEST(RateTables, PitchRatiosAreRelativeToTheInternalRate) {
    for (double rate : {31250.0, 44100.0, 48000.0, 96000.0}) {
        const auto t = TablesAt(rate);
        // The product only matches if fine[0] leaves the pitch alone, so fine steps count upward
        // from the semitone.
        EXPECT_DOUBLE_EQ(t->semitone[kSemitoneUnity] * t->fine[0], 31250.0 / rate) << rate;
        EXPECT_DOUBLE_EQ(t->semitone[kSemitoneUnity + 12], 2.0 * 31250.0 / rate) << rate;
        EXPECT_DOUBLE_EQ(t->semitone[kSemitoneUnity - 12], 0.5 * 31250.0 / rate) << rate;
        // The last semitone entry lies three octaves above unity, hence the factor 2^3 = 8.
        EXPECT_DOUBLE_EQ(t->semitone[kSemitoneCount - 1], 8.0 * 31250.0 / rate) << rate;
        // 128 fine steps make one semitone.
        EXPECT_NEAR(t->fine[kFineCount - 1] * std::exp2(1.0 / 1536.0), std::exp2(1.0 / 12.0), 1e-12);
    }
}

TEST(RateTables, PoleTableIsMinus3dBAtTheCutoffAndFlooredAtNyquist) {
    for (double rate : {31250.0, 44100.0, 8000.0}) {
        const auto t = TablesAt(rate);
        // Index 4416 is 440 Hz; 768 steps are an octave.
        for (int i : {kCutoff440, kCutoff440 - 768, kCutoff440 + 768, 1000}) {
            // An octave below index 4416, index 3648 gives 220 Hz; index 1000 gives about 20.2 Hz.
            const double hz = 440.0 * std::exp2((i - kCutoff440) / 768.0);
            // At or above Nyquist the pole is held, so the gain at the nominal cutoff says nothing
            // there.
            if (hz >= rate / 2)
                continue;
            // A gain of sqrt(0.5) = 0.707 is the -3 dB point.
            EXPECT_NEAR(OnePoleGain(t->pole[i], 2.0 * std::numbers::pi * hz / rate), std::sqrt(0.5), 1e-5)
                << "rate " << rate << " index " << i;
        }
        for (int i = 0; i < kCutoffCount; ++i)
            ASSERT_GE(t->pole[i], kPoleFloor) << "rate " << rate << " index " << i;
    }
    // At 8 kHz the top cutoffs lie above Nyquist and take the floor.
    EXPECT_EQ(TablesAt(8000.0)->pole[kCutoffCount - 1], kPoleFloor);
}

TEST(RateTables, ResonanceOffPolesFollowThePolesThenALine) {
    for (double rate : {31250.0, 44100.0}) {
        const auto t = TablesAt(rate);
        for (int i = 0; i < kResonanceOffLinearFrom; ++i)
            ASSERT_EQ(t->poleResonanceOff[i], t->pole[i]) << i;
        // Above 7191 the table is 40 % further from P than a line continued from 7091..7191.
        const double step = (t->pole[kResonanceOffLinearFrom - 1] - t->pole[kResonanceOffLinearFrom - 101]) / 100.0;
        for (int i = kResonanceOffLinearFrom; i < kCutoffCount; ++i) {
            // The + 1 puts the first row of the line one step beyond the last plain pole, so the
            // line continues without a repeated value.
            const double line = t->pole[kResonanceOffLinearFrom - 1] + step * (i - kResonanceOffLinearFrom + 1);
            // With a line value of 0.10 and a pole of 0.15 the expected entry is 0.10 + 0.4 x
            // (0.10 - 0.15) = 0.08.
            ASSERT_NEAR(t->poleResonanceOff[i], line + 0.4 * (line - t->pole[i]), 1e-6) << i;
        }
    }
}

// |c| = 1 is reached only where the cutoff is held at Nyquist (low host rates).
TEST(RateTables, CompensationIsAnAllPassCoefficient) {
    // A first-order all-pass with a coefficient above 1 in magnitude would be unstable, so the
    // bound is checked at every index, from a very low host rate to a very high one.
    for (double rate : {31250.0, 44100.0, 8000.0, 192000.0}) {
        const auto t = TablesAt(rate);
        for (int i = 0; i < kCutoffCount; ++i) {
            ASSERT_TRUE(std::isfinite(t->compensation[i])) << "rate " << rate << " index " << i;
            ASSERT_LE(std::fabs(t->compensation[i]), 1.0f) << "rate " << rate << " index " << i;
        }
    }
}

TEST(ToneTables, CompletedTablesHoldTheirFixedRowsAndRunMonotonically) {
    const ToneTables& t = GetToneTables();
    struct Case {
        const char* name;
        const uint16_t* table;
        const TableAnchor* anchors;
        int count;
        bool rising;
    };
    for (const Case& c : {Case{"rise", t.rise, kRiseAnchors, 15, false}, Case{"fall", t.fall, kFallAnchors, 15, false},
                          Case{"velocity", t.velocity, kVelocityAnchors, 12, true}}) {
        for (int a = 0; a < c.count; ++a)
            EXPECT_EQ(c.table[c.anchors[a].index], c.anchors[a].value) << c.name << " row " << c.anchors[a].index;
        // Velocity may repeat a value, as its flat start does, so it is only kept from falling.
        // The rise and fall tables must drop at each row; two equal neighbours fail.
        for (int i = 1; i < 256; ++i) {
            if (c.rising)
                ASSERT_GE(c.table[i], c.table[i - 1]) << c.name << " row " << i;
            else
                ASSERT_LT(c.table[i], c.table[i - 1]) << c.name << " row " << i;
        }
    }
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(t.velocity[i], 60) << i;
}

TEST(ToneTables, DerivedConstantTables) {
    const ToneTables& t = GetToneTables();
    // These rows fit 4096 x (i / 50)^2 with the fraction dropped: row 3 gives 14.7 and holds 14,
    // row 99 gives 16057.96 and holds 16057.
    EXPECT_EQ(t.mgFrequencyStep[0], 0);
    EXPECT_EQ(t.mgFrequencyStep[1], 1);
    EXPECT_EQ(t.mgFrequencyStep[3], 14);
    EXPECT_EQ(t.mgFrequencyStep[50], 4096);
    EXPECT_EQ(t.mgFrequencyStep[99], 16057);
    // A cycle has 1024 entries, so 256 is the positive peak and 768 the negative one.
    EXPECT_EQ(t.sine[0], 0);
    EXPECT_EQ(t.sine[256], 127);
    EXPECT_EQ(t.sine[768], -127);
    EXPECT_EQ(t.sine[1], 0);     // 127 sin(2 pi / 1024) = 0.78, floored
    EXPECT_EQ(t.sine[1023], -1); // floored away from zero below it
    // The three points lie on the line (i - 99) / 99, with zero at the middle index.
    EXPECT_FLOAT_EQ(t.resonance[0], -1.0f);
    EXPECT_FLOAT_EQ(t.resonance[99], 0.0f);
    EXPECT_FLOAT_EQ(t.resonance[198], 1.0f);
}

TEST(InterpolationKernels, FixedRowsAndRowShape) {
    const ToneTables& t = GetToneTables();
    const int16_t set0[3][8] = {{639, -3269, 14277, 24521, -4153, 731, 19, 0},
                                {338, -1336, 4410, 31079, -2001, 159, 114, 0},
                                {114, 159, -2001, 31079, 4410, -1336, 338, 0}};
    const int16_t set15Row0[8] = {575, 4151, 10139, 11144, 5641, 1083, 27, 0};
    for (int r = 0; r < 3; ++r)
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(t.kernels[0][r][n], set0[r][n]) << "set 0 row " << r << " tap " << n;
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(t.kernels[15][0][n], set15Row0[n]) << "set 15 tap " << n;

    for (int s = 0; s < kKernelSetCount; ++s) {
        const KernelSet& k = t.kernels[s];
        for (int r = 0; r < kKernelRowCount; ++r) {
            int sum = 0;
            for (int n = 0; n < kKernelTapCount; ++n)
                sum += k[r][n];
            // Taps that sum to about 32767 pass a constant signal at its own level. The margin
            // covers rounding: row 0 sums to 32765 in set 0 and to 32760 in set 15.
            EXPECT_NEAR(sum, 32767, 7) << "set " << s << " row " << r;
        }
        // Row 4 continues into row 0 of the next sample; rows 3 and 2 mirror rows 0 and 1.
        EXPECT_EQ(k[4][0], 0);
        // In set 0, row 4 is therefore {0, 639, -3269, 14277, 24521, -4153, 731, 19}. Nothing is
        // lost in the shift where tap 7 of row 0 is 0, as in the fixed rows above.
        for (int n = 1; n < kKernelTapCount; ++n)
            EXPECT_EQ(k[4][n], k[0][n - 1]) << "set " << s << " tap " << n;
        // The mirror runs over seven taps, n against 6 - n, and leaves out tap 7. Set 0 row 3 thus
        // begins 19, 731, -4153.
        for (int n = 0; n < kKernelTapCount - 1; ++n) {
            EXPECT_EQ(k[3][n], k[0][6 - n]) << "set " << s << " tap " << n;
            EXPECT_EQ(k[2][n], k[1][6 - n]) << "set " << s << " tap " << n;
        }
    }
}

// Each set passes a narrower band than the one before it: its gain high in the band falls.
TEST(InterpolationKernels, HigherSetsPassNarrowerBands) {
    const ToneTables& t = GetToneTables();
    // Sums the taps of row 0 as a Fourier transform at one frequency and scales the magnitude so
    // that 1 is unity gain. Nyquist is 0.5 cycles per sample, so 0.25 lies halfway up the band.
    auto gainAt = [&](int set, double cyclesPerSample) {
        std::complex<double> sum = 0.0;
        for (int n = 0; n < kKernelTapCount; ++n)
            sum += static_cast<double>(t.kernels[set][0][n]) *
                   std::polar(1.0, -2.0 * std::numbers::pi * cyclesPerSample * n);
        return std::abs(sum) / 32767.0;
    };
    EXPECT_GT(gainAt(0, 0.25), 0.9);
    for (int s = 1; s < kKernelSetCount; ++s)
        EXPECT_LT(gainAt(s, 0.25), gainAt(s - 1, 0.25)) << "set " << s;
    EXPECT_LT(gainAt(15, 0.25), 0.25);
    // Every set keeps the lowest frequencies.
    for (int s = 0; s < kKernelSetCount; ++s)
        EXPECT_GT(gainAt(s, 0.02), 0.95) << "set " << s;
}
