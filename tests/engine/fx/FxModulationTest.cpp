// The LFO-driven types: chorus and flanger (12..15), phaser (16, 17) and tremolo (18, 19),
// rendered through an effect section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/fx/FxTestSupport.h"

using fxtest::FirstArrival;
using fxtest::Impulse;
using fxtest::Rig;
using fxtest::Stereo;

namespace {

constexpr int32_t kOnset = 100;

// The mean period (frames) of a periodic signal from its upward crossings of its own mean.
double MeanPeriod(const std::vector<float>& y, int32_t from) {
    double mean = 0.0;
    for (size_t n = from; n < y.size(); ++n)
        mean += y[n];
    mean /= static_cast<double>(y.size() - from);
    double first = -1.0, last = -1.0;
    int32_t crossings = 0;
    for (size_t n = from + 1; n < y.size(); ++n) {
        if (y[n - 1] < mean && y[n] >= mean) {
            const double at = static_cast<double>(n - 1) + (mean - y[n - 1]) / (y[n] - y[n - 1]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (last - first) / (crossings - 1) : 0.0;
}

// A tremolo at full level on a constant input, output divided by the input: its gain over time.
Stereo TremoloGain(int32_t type, int32_t speed, int32_t frames) {
    Rig rig(type);
    rig.Set(20, 99).Set(21, speed).Set(22, 0).Set(23, 0).Set(kFxUnitLevel, 100);
    rig.Settle();
    constexpr float kInput = 0.5f;
    Stereo in(frames);
    std::fill(in.left.begin(), in.left.end(), kInput);
    std::fill(in.right.begin(), in.right.end(), kInput);
    Stereo out = rig.Render(in);
    for (int32_t n = 0; n < frames; ++n) {
        out.left[n] /= kInput;
        out.right[n] /= kInput;
    }
    return out;
}

} // namespace

// Depth 0 and 10 ms: a fixed delay of trunc(10 x 31.25) + 1 = 313 frames, nothing before it.
TEST(FxChorus, DepthZeroIsAFixedDelay) {
    for (int32_t type : {12, 13, 14}) {
        Rig rig(type);
        rig.Set(20, 0).Set(24, 10).Set(kFxUnitLevel, 100);
        if (type == 14)
            rig.Set(23, 0); // no flanger feedback
        rig.Settle();
        const Stereo out = rig.Render(Impulse(1000, 0.5f, 0.25f, kOnset));
        EXPECT_EQ(FirstArrival(out, 0, 1e-6f), kOnset + 313) << type;
        EXPECT_NEAR(out.left[kOnset + 313], 0.5f, 1e-4f) << type;
        EXPECT_NEAR(out.right[kOnset + 313], 0.25f, 1e-4f) << type;
    }
}

// A voice in the centre stays centred in Stereo Chorus 2, whose sides sweep together, and not in
// Stereo Chorus 1, whose sides sweep half a cycle apart; the cross flanger reads each side from
// the other's lane.
TEST(FxChorus, SidesSweepTogetherOrApart) {
    const Stereo voice = fxtest::Sine(20000, 440.0f, 0.5f);
    struct Case {
        int32_t type;
        bool centred;
    };
    for (Case c : {Case{12, false}, Case{13, true}, Case{14, false}, Case{15, true}}) {
        Rig rig(c.type);
        rig.Set(kFxUnitLevel, 100);
        const Stereo out = rig.Render(voice);
        float largest = 0.0f;
        for (int32_t n = 0; n < out.Frames(); ++n)
            largest = std::max(largest, std::fabs(out.left[n] - out.right[n]));
        if (c.centred)
            EXPECT_EQ(largest, 0.0f) << c.type;
        else
            EXPECT_GT(largest, 0.05f) << c.type;
    }
}

// Increment n runs the LFO at n x 31250 / 2^20 Hz: 104 at speed 100 (10,082.5 frames, 3.0994 Hz)
// and 1,007 at speed 216 (1,041.3 frames).
TEST(FxTremolo, LfoPeriodFollowsTheSpeedTable) {
    struct Case {
        int32_t speed;
        double period;
    };
    for (Case c : {Case{100, 10082.46}, Case{216, 1041.27}}) {
        const Stereo gain = TremoloGain(19, c.speed, static_cast<int32_t>(c.period * 7));
        EXPECT_NEAR(MeanPeriod(gain.left, 0), c.period, c.period * 1e-3) << c.speed;
    }
}

// Depth 99 on wave A at full level: the gain swings between 0.9668 (LFO at its bottom) and
// 0.9668 x (1 - 0.99 x 511/512) = 0.0115; Stereo Tremolo 2 moves both sides together, Stereo
// Tremolo 1 in antiphase.
TEST(FxTremolo, GainSwingAndPhase) {
    const int32_t frames = 3 * 10083;
    const Stereo together = TremoloGain(19, 100, frames);
    EXPECT_EQ(together.left, together.right);
    const auto [low, high] = std::minmax_element(together.left.begin(), together.left.end());
    EXPECT_NEAR(*high, 0.9668f, 1e-3f);
    EXPECT_NEAR(*low, 0.0115f, 1e-3f);

    const Stereo apart = TremoloGain(18, 100, frames);
    const auto peak = std::max_element(apart.left.begin(), apart.left.end()) - apart.left.begin();
    EXPECT_NEAR(apart.left[peak], 0.9668f, 1e-3f);
    EXPECT_NEAR(apart.right[peak], 0.0115f, 2e-3f); // the right side at its trough
}

// Depth 0 leaves the phaser a fixed allpass chain: an impulse gives the same response whenever
// it comes. With depth the response depends on where the sweep is.
TEST(FxPhaser, DepthZeroIsTimeInvariant) {
    for (int32_t depth : {0, 99}) {
        const float variance =
            fxtest::TimeVariance(16, 3000, 2000, [&](Rig& rig) { rig.Set(20, depth).Set(kFxUnitLevel, 100); });
        if (depth == 0)
            EXPECT_LT(variance, 1e-6f);
        else
            EXPECT_GT(variance, 1e-3f);
    }
}
