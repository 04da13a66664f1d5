// The combined delay types (26..33) and the compressor (34), rendered through an effect section,
// and every type at extreme settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/fx/FxTables.h"
#include "engine/fx/FxTypeTable.h"
#include "tests/engine/fx/FxTestSupport.h"

using fxtest::FirstArrival;
using fxtest::Impulse;
using fxtest::Rig;
using fxtest::Stereo;

namespace {

constexpr int32_t kOnset = 100;

float Db(float gain) {
    return 20.0f * std::log10(gain);
}

// Steady RMS of the left output for a tone of the given amplitude (the second half of 2 s).
float ToneOut(Rig& rig, float hz, float amplitude) {
    const int32_t frames = 2 * fxtest::kSecond;
    const Stereo out = rig.Render(fxtest::Sine(frames, hz, amplitude));
    return fxtest::Rms(out.left, frames / 2, frames);
}

} // namespace

// Delay/Hall at its defaults (levels 0.30 and 0.40): the left is 0.7 of the dry left plus one echo
// at 250 ms (7,813 frames), 0.3 of the line, which holds the input times q at damping 10, and none
// of the right input; the right is 0.6 of the dry right plus the reverb, whose first early tap
// comes after the pre-delay of 55 ms (1,724 frames), and none of the left input.
TEST(FxCombo, DelayHallDefaults) {
    Rig rig(26);
    EXPECT_EQ(rig.Section().GetParameterValue(0, kFxUnitLevel), 30);
    EXPECT_EQ(rig.Section().GetParameterValue(0, kFxUnitSecondLevel), 40);

    const Stereo left = rig.Render(Impulse(9000, 0.5f, 0.0f, kOnset));
    EXPECT_NEAR(left.left[kOnset], 0.35f, 1e-5f);
    EXPECT_EQ(FirstArrival(left.left, kOnset + 1), kOnset + 7813);
    EXPECT_NEAR(left.left[kOnset + 7813], 0.3f * 0.5f * kFxDelayDampingTable[1][10], 1e-5f);
    EXPECT_EQ(FirstArrival(left.right, 0), -1);

    Rig fresh(26); // free of the left impulse's further echoes
    const Stereo right = fresh.Render(Impulse(9000, 0.0f, 0.5f, kOnset));
    EXPECT_NEAR(right.right[kOnset], 0.3f, 1e-5f);
    EXPECT_EQ(FirstArrival(right.right, kOnset + 1), kOnset + 1724);
    EXPECT_EQ(FirstArrival(right.left, 0), -1);
}

// Delay/Tremolo's echoes are inverted: its first left echo is minus Delay/Delay's.
TEST(FxCombo, DelayTremoloInvertsTheEcho) {
    Rig delay(29), tremolo(33);
    const Stereo a = delay.Render(Impulse(9000, 0.5f, 0.0f, kOnset));
    const Stereo b = tremolo.Render(Impulse(9000, 0.5f, 0.0f, kOnset));
    const int32_t echo = kOnset + 7813;
    EXPECT_GT(std::fabs(a.left[echo]), 0.1f);
    EXPECT_FLOAT_EQ(b.left[echo], -a.left[echo]);
}

// Delay/Chorus at depth 0 reads its line 937 frames (30 ms) behind the right input.
TEST(FxCombo, DelayChorusFixedDelay) {
    Rig rig(30);
    rig.Set(24, 0);
    const Stereo out = rig.Render(Impulse(2000, 0.0f, 0.5f, kOnset));
    EXPECT_NEAR(out.right[kOnset], 0.3f, 1e-5f); // 1 - 0.4 of the dry signal
    EXPECT_EQ(FirstArrival(out.right, kOnset + 1), kOnset + 937);
    EXPECT_NEAR(out.right[kOnset + 937], 0.2f, 1e-5f);
}

// Both levels at 0, or the unit off, give each side its own input once the tails of what played
// before have died away (a tail below the section's activity threshold of 2^-15 may linger).
TEST(FxCombo, LevelsZeroOrOffPassBothSides) {
    Rig none(0, false);
    const Stereo chord = fxtest::Chord(fxtest::kSecond / 2);
    const Stereo dry = none.Render(chord);
    for (int32_t type = 26; type <= 33; ++type) {
        for (bool off : {false, true}) {
            Rig rig(type);
            rig.Render(chord); // fills the lines
            if (off)
                rig.Set(kFxUnitOn, 0);
            else
                rig.Set(kFxUnitLevel, 0).Set(kFxUnitSecondLevel, 0);
            rig.Render(Stereo(8 * fxtest::kSecond));
            const Stereo out = rig.Render(chord);
            EXPECT_LT(fxtest::LargestDifference(out, dry), 1e-4f) << type << (off ? " off" : " levels 0");
        }
    }
}

// A type change waits until the old type's output has faded: for Delay/Hall, whose reverb level
// acts on the reverb's input, that includes its ringing tail, which is faded rather than cut.
TEST(FxCombo, TypeChangeFadesTheReverbTail) {
    Rig rig(26);
    rig.Set(kFxUnitSecondLevel, 100).Set(24, 97);
    rig.Render(fxtest::Chord(fxtest::kSecond));
    const Stereo ringing = rig.Render(Stereo(3200));
    const float before = fxtest::Rms(ringing.right, 3200 - 320, 3200);
    ASSERT_GT(before, 0.01f);

    rig.Section().SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, 0, 0);
    float last = before;
    int32_t blocks = 0;
    for (; blocks < 200 && rig.Section().GetParameter(kFxSectionFx1First + int32_t{kFxUnitLevel}) == 0.0f; ++blocks)
        last = fxtest::Rms(rig.Render(Stereo(32)).right, 0, 32); // the old type's last block
    ASSERT_LT(blocks, 200);
    EXPECT_LT(last, 0.02f * before);
}

// Input level 0 or output level 0 silences the compressor exactly (at full balance).
TEST(FxCompressor, InputOrOutputLevelZeroIsSilence) {
    for (int32_t param : {23, 26}) {
        Rig rig(34);
        rig.Set(param, 0);
        rig.Settle();
        const Stereo out = rig.Render(fxtest::Chord(fxtest::kSecond / 4));
        EXPECT_EQ(FirstArrival(out, 0), -1) << param;
    }
}

// With both equaliser gains at 0 dB the equaliser is transparent: equal tones at 100 Hz and 5 kHz
// come out equal. A slow attack keeps the gain from following the waveform, which would treat
// the two frequencies differently.
TEST(FxCompressor, FlatEqualiserTreatsTonesAlike) {
    float gains[2];
    int32_t i = 0;
    for (float hz : {100.0f, 5000.0f}) {
        Rig rig(34);
        rig.Set(22, 255);
        gains[i++] = ToneOut(rig, hz, 0.1f);
    }
    EXPECT_NEAR(Db(gains[0]), Db(gains[1]), 0.1f);

    Rig boost(34);
    boost.Set(22, 255).Set(24, 15);
    EXPECT_GT(Db(ToneOut(boost, 100.0f, 0.1f)) - Db(gains[0]), 6.0f); // the low shelf does act
}

// A loud passage comes out with less dynamic range than it went in. With a slow attack the
// smoothed level settles at the mean of |input| (2A/pi for a tone of amplitude A), and the gain
// at k / (k + s (1 - k)) with k = 0.11 - 0.001 x sensitivity; out = gain x in x make-up x output
// level. Linked detection makes both sides compress alike for a signal on one side only.
TEST(FxCompressor, LoudPassagesAreCompressedByTheGainLaw) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        int32_t sensitivity;
        float quiet, loud;
    };
    for (Case c : {Case{49, 0.05f, 0.8f}, Case{95, 0.02f, 0.5f}}) {
        Rig rig(34);
        rig.Set(22, 255).Set(21, c.sensitivity);
        const float quietOut = ToneOut(rig, 440.0f, c.quiet);
        const float loudOut = ToneOut(rig, 440.0f, c.loud);
        const float k = 0.11f - 0.001f * static_cast<float>(c.sensitivity);
        auto law = [&](float a) { return k / (k + (2.0f * a / kPi) * (1.0f - k)) * a; };
        const float inRange = Db(c.loud / c.quiet);
        const float outRange = Db(loudOut / quietOut);
        EXPECT_LT(outRange, inRange - 6.0f) << c.sensitivity;
        EXPECT_NEAR(outRange, Db(law(c.loud) / law(c.quiet)), 0.5f) << c.sensitivity;
    }

    for (int32_t link : {0, 1}) {
        Rig rig(34);
        rig.Set(20, link).Set(22, 255);
        Stereo in = fxtest::Sine(2 * fxtest::kSecond, 440.0f, 0.8f);
        for (float& x : in.right)
            x *= 0.01f; // the right side nearly silent
        const Stereo out = rig.Render(in);
        const int32_t from = fxtest::kSecond, to = 2 * fxtest::kSecond;
        const float leftGain = fxtest::Rms(out.left, from, to) / fxtest::Rms(in.left, from, to);
        const float rightGain = fxtest::Rms(out.right, from, to) / fxtest::Rms(in.right, from, to);
        if (link == 1)
            EXPECT_NEAR(Db(rightGain), Db(leftGain), 0.2f);
        else
            EXPECT_GT(Db(rightGain), Db(leftGain) + 6.0f); // the quiet side keeps its own gain
    }
}

// Every type at the ends of its parameter ranges and at full balance, on a full-scale chord and
// on one beyond full scale: never a NaN, never outside [-1, 1], also through its tail.
TEST(FxAllTypes, ExtremeSettingsStayBounded) {
    enum Setting { kMinimum, kMaximum, kAlternating };
    Stereo loud = fxtest::Chord(fxtest::kSecond / 2);
    for (float& x : loud.left)
        x *= 1.5f;
    for (int32_t type = 0; type < kEffectTypeCount; ++type) {
        const FxTypeInfo& info = *GetFxTypeInfo(type);
        for (Setting setting : {kMinimum, kMaximum, kAlternating}) {
            Rig rig(type);
            rig.Set(kFxUnitLevel, 100).Set(kFxUnitSecondLevel, 100);
            for (int32_t i = 0; i < kFxOwnParamCount; ++i) {
                const bool high = setting == kMaximum || (setting == kAlternating && i % 2 == 1);
                rig.Set(kFxUnitOwnFirst + i, static_cast<int32_t>(high ? info.ranges[i].max : info.ranges[i].min));
            }
            for (const Stereo& in : {fxtest::Chord(fxtest::kSecond / 2), loud, Stereo(fxtest::kSecond / 2)})
                ASSERT_TRUE(fxtest::AllFiniteWithin(rig.Render(in))) << info.name << " setting " << setting;
        }
    }
}
