// The tone types: equalizer, overdrive, distortion and exciter (20..23), ensemble (24) and rotary
// speaker (25), rendered through an effect section; the rotary's speed ramps on its own object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/fx/FxFactory.h"
#include "engine/fx/Y5fx025Dsp.h"
#include "engine/fx/Y5fxOVDDsp.h"
#include "tests/engine/fx/FxTestSupport.h"

using fxtest::FirstArrival;
using fxtest::Impulse;
using fxtest::Rig;
using fxtest::Stereo;

namespace {

constexpr int32_t kOnset = 100;

// Steady-state RMS gain of a tone through the rig.
float ToneGain(Rig& rig, float hz) {
    const int32_t frames = 2 * fxtest::kSecond;
    const Stereo in = fxtest::Sine(frames, hz, 0.2f);
    const Stereo out = rig.Render(in);
    return fxtest::Rms(out.left, frames / 2, frames) / fxtest::Rms(in.left, frames / 2, frames);
}

float Db(float gain) {
    return 20.0f * std::log10(gain);
}

} // namespace

// At gains 0 the equalizer is flat (its stages' 16-bit 0 dB gain leaves it within 0.01 %); a low
// shelf of +12 dB at the highest low corner quadruples 30 Hz and leaves 15 kHz alone. (At the two
// lower corners the design's coefficient limit of 511/512 holds a +12 dB boost to about +9 dB.)
TEST(FxEqualizer, FlatAndLowShelf) {
    Rig flat(20);
    const Stereo chord = fxtest::Chord(8000);
    const Stereo out = flat.Render(chord);
    for (int32_t n = 0; n < out.Frames(); ++n) {
        ASSERT_NEAR(out.left[n], chord.left[n], 1e-4f) << n;
        ASSERT_NEAR(out.right[n], chord.right[n], 1e-4f) << n;
    }

    Rig boost(20);
    boost.Set(24, 2).Set(27, 12);
    EXPECT_NEAR(Db(ToneGain(boost, 30.0f)), Db(4.0f), 0.5f);
    EXPECT_NEAR(Db(ToneGain(boost, 15000.0f)), 0.0f, 1.0f);
}

// The clipper is odd, 0 at 0, rises with its input and never passes 0.999.
TEST(FxOverdrive, SoftClipperShape) {
    EXPECT_EQ(y5::SoftClip<4>(0.0f), 0.0f);
    EXPECT_EQ(y5::SoftClip<16>(0.0f), 0.0f);
    float previous4 = -1.0f, previous16 = -1.0f;
    for (int32_t i = -100; i <= 100; ++i) {
        const float x = i / 100.0f;
        const float y4 = y5::SoftClip<4>(x), y16 = y5::SoftClip<16>(x);
        EXPECT_EQ(y4, -y5::SoftClip<4>(-x));
        EXPECT_LE(std::fabs(y4), 0.999f);
        EXPECT_LE(std::fabs(y16), 0.999f);
        EXPECT_GE(y4, previous4);
        EXPECT_GE(y16, previous16);
        EXPECT_GE(std::fabs(y16), std::fabs(y4)); // the higher power clips harder
        previous4 = y4;
        previous16 = y16;
    }
    EXPECT_NEAR(y5::SoftClip<4>(1.0f), 0.999f, 0.01f);
}

// The distortion's level also scales its drive: at balance 0 the input passes scaled by
// 1 - 2^-19 with no distortion products; at full balance the tone is distorted.
TEST(FxDistortion, BalanceZeroPassesTheInputClean) {
    const Stereo tone = fxtest::Sine(6000, 440.0f, 0.8f);
    Rig none(0, false);
    const Stereo dry = none.Render(tone); // the tone as the section's own gains pass it
    for (int32_t level : {0, 100}) {
        Rig rig(22);
        rig.Set(kFxUnitLevel, level);
        rig.Settle();
        const Stereo out = rig.Render(tone);
        float largest = 0.0f;
        for (int32_t n = 0; n < out.Frames(); ++n)
            largest = std::max(largest, std::fabs(out.left[n] - dry.left[n] * (1.0f - 0x1p-19f)));
        if (level == 0)
            EXPECT_LT(largest, 1e-6f);
        else
            EXPECT_GT(largest, 0.1f);
    }
}

// The exciter compares each sample with the one emphasis + 1 frames back: an impulse comes out
// as blend x z, then (1 - 2 blend) z that many frames later, then blend x z again (z the input).
TEST(FxExciter, EmphasisSetsTheComparisonDistance) {
    for (int32_t emphasis : {0, 9}) {
        Rig rig(23);
        rig.Set(20, 40).Set(21, emphasis).Set(kFxUnitLevel, 100); // blend 40: -0.4
        rig.Settle();
        const Stereo out = rig.Render(Impulse(200, 0.25f, 0.25f, kOnset));
        const int32_t e = emphasis + 1;
        EXPECT_NEAR(out.left[kOnset], -0.1f, 1e-3f) << emphasis;
        EXPECT_NEAR(out.left[kOnset + e], 0.45f, 1e-3f) << emphasis;
        EXPECT_NEAR(out.left[kOnset + 2 * e], -0.1f, 1e-3f) << emphasis;
        for (int32_t n = kOnset + 1; n < kOnset + e; ++n)
            EXPECT_NEAR(out.left[n], 0.0f, 1e-3f) << emphasis << " " << n;
    }
}

// At depth 0 the ensemble's three voices are fixed delays: an onset comes back at 312, 466 and
// 469 frames on the left and at 372, 406 and 529 on the right, and at no other time.
TEST(FxEnsemble, DepthZeroVoicesAreFixedDelays) {
    Rig rig(24);
    rig.Set(20, 0).Set(kFxUnitLevel, 100);
    rig.Settle();
    const Stereo out = rig.Render(Impulse(1000, 1.0f, 0.0f, kOnset));
    const int32_t left[] = {312, 466, 469};
    const int32_t right[] = {372, 406, 529};
    for (int32_t side = 0; side < 2; ++side) {
        const std::vector<float>& channel = side == 0 ? out.left : out.right;
        const int32_t* taps = side == 0 ? left : right;
        EXPECT_EQ(FirstArrival(channel, 0), kOnset + taps[0]) << side;
        for (int32_t n = kOnset; n < out.Frames(); ++n) {
            const bool tap = std::find(taps, taps + 3, n - kOnset) != taps + 3;
            if (tap) // 4 x 0.35 of the quarter the shelving stages pass
                EXPECT_NEAR(channel[n], 0.35f, 1e-3f) << side << " " << n - kOnset;
            else
                EXPECT_LT(std::fabs(channel[n]), 1e-3f) << side << " " << n - kOnset;
        }
    }
}

// Intensity 0 removes both modulations: an impulse gives the same response at any rotor phase.
// At the default intensity the response depends on the rotor phases.
TEST(FxRotary, IntensityZeroIsTimeInvariant) {
    for (int32_t intensity : {0, 62}) {
        const float variance =
            fxtest::TimeVariance(25, 4567, 3000, [&](Rig& rig) { rig.Set(20, intensity).Set(27, 1); });
        if (intensity == 0)
            EXPECT_LT(variance, 1e-6f);
        else
            EXPECT_GT(variance, 1e-3f);
    }
}

// Slow to fast at offset 5: the high rotor climbs from 29 to 265, one increment per 162 frames
// (236 steps, about 1.2 s), the low rotor from 25 to 256, one per 1,219 frames (231 steps, about
// 9 s); back to slow takes as long. The speed switch arrives as unit parameter 27 set to 0 or 1,
// as controller 92 sends it.
TEST(FxRotary, SpeedRampsTakeTheirTime) {
    y5::EffectMemoryPtr memory(AllocEffectMemory());
    ASSERT_NE(memory, nullptr);
    auto object = CreateEffectType(25, memory.get(), 1);
    auto& rotary = dynamic_cast<CY5fx025Dsp&>(*object);
    rotary.AttachMemory(memory.get());
    rotary.Flush();
    rotary.Initialize();
    for (int32_t p = kFxUnitLevel; p < kFxUnitParamCount; ++p)
        rotary.SetParameter(p, 0, rotary.GetDefaultParameter(p));
    rotary.SetParameter(22, 0, rotary.ValueToNormalized(22, 5));

    std::vector<float> left(32), right(32);
    float* in[2] = {left.data(), right.data()};
    auto framesUntil = [&](uint32_t high, uint32_t low) {
        int32_t frames = 0, highDone = -1, lowDone = -1;
        while ((highDone < 0 || lowDone < 0) && frames < 20 * fxtest::kSecond) {
            rotary.Process(in, in, 32, 0);
            frames += 32;
            if (highDone < 0 && rotary.RotorSpeed(0) == high)
                highDone = frames;
            if (lowDone < 0 && rotary.RotorSpeed(1) == low)
                lowDone = frames;
        }
        return std::pair{highDone, lowDone};
    };
    framesUntil(29, 25); // from rest to the slow speeds

    struct Ramp {
        int32_t fast;
        uint32_t high, low;
    };
    for (Ramp r : {Ramp{1, 265, 256}, Ramp{0, 29, 25}}) {
        rotary.SetParameter(27, 0, rotary.ValueToNormalized(27, r.fast));
        const auto [high, low] = framesUntil(r.high, r.low);
        EXPECT_NEAR(high, 236 * 162, 162 + 32) << r.fast;
        EXPECT_NEAR(low, 231 * 1219, 1219 + 32) << r.fast;
    }
}

// At balance 0 every one of these types gives the dry signal (within the 0.01 % of the shelving
// stages' 16-bit 0 dB gain, and 1 - 2^-19 for the distortion).
TEST(FxModulationAndTone, BalanceZeroIsTheDrySignal) {
    Rig none(0, false);
    const Stereo chord = fxtest::Chord(6000);
    const Stereo dry = none.Render(chord);
    for (int32_t type = 12; type <= 25; ++type) {
        Rig rig(type);
        rig.Set(kFxUnitLevel, 0);
        rig.Settle();
        const Stereo out = rig.Render(chord);
        for (int32_t n = 0; n < out.Frames(); ++n) {
            ASSERT_NEAR(out.left[n], dry.left[n], 1e-4f) << type << " frame " << n;
            ASSERT_NEAR(out.right[n], dry.right[n], 1e-4f) << type << " frame " << n;
        }
    }
}
