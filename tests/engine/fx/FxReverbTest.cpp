// The reverbs (types 1..6), early reflections (7..9) and the stereo and cross delays (10, 11),
// rendered through an effect section.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/FxEarlyReflections.h"
#include "engine/fx/FxTables.h"
#include "tests/engine/fx/FxTestSupport.h"

using fxtest::FirstArrival;
using fxtest::Impulse;
using fxtest::Rig;
using fxtest::Stereo;

namespace {

constexpr int32_t kOnset = 100; // frame of the test impulse

} // namespace

// Hall's first wet arrival is the common early tap, pre-delay (55 ms: 1,718 frames) plus 6, on
// both sides. With no pre-delay every reverb's first arrival is 6 frames after the dry signal.
TEST(FxReverb, FirstWetArrivalFollowsThePreDelay) {
    Rig hall(1);
    const Stereo out = hall.Render(Impulse(4000, 0.5f, 0.0f, kOnset));
    EXPECT_NE(out.left[kOnset], 0.0f); // the dry part at level 0.4
    EXPECT_EQ(FirstArrival(out.right, 0), kOnset + 1724);
    EXPECT_EQ(FirstArrival(out.left, kOnset + 1), kOnset + 1724);

    for (int32_t type = 1; type <= 6; ++type) {
        Rig rig(type);
        rig.Set(23, 0);
        const Stereo zero = rig.Render(Impulse(400, 0.0f, 0.5f, kOnset));
        EXPECT_EQ(FirstArrival(zero.left, 0), kOnset + 6) << type;
        EXPECT_EQ(FirstArrival(zero.right, kOnset + 1), kOnset + 6) << type;
    }
}

// The reverb-time rows hold 98 entries indexed by the value; Hall's range reaches 99, and a stored
// block may carry 98 or 99, which must read the last entry rather than past the row.
TEST(FxReverb, HallTimesBeyondTheRowReadItsLastEntry) {
    Stereo outputs[3];
    int32_t i = 0;
    for (int32_t time : {97, 98, 99}) {
        Rig rig(1);
        rig.Set(20, time);
        outputs[i++] = rig.Render(fxtest::Chord(20000));
    }
    EXPECT_EQ(outputs[0].left, outputs[1].left);
    EXPECT_EQ(outputs[0].left, outputs[2].left);
    EXPECT_EQ(outputs[0].right, outputs[2].right);
}

TEST(FxEarlyReflections, TapsFollowTimeAndPreDelay) {
    struct Case {
        int32_t tap, time, preDelay, offset;
    };
    const Case cases[] = {
        {0, 7, 30, 938},  {24, 7, 30, 3096}, // host defaults of Early Ref 1
        {0, 7, 40, 1251}, {0, 1, 0, 1},
        {24, 1, 0, 309},  {24, 80, 200, 30913}, // the longest tap fits the 32,768-frame line
    };
    for (const Case& c : cases)
        EXPECT_EQ(y5::EarlyTapOffset(c.tap, c.time, c.preDelay), c.offset)
            << c.tap << " " << c.time << " " << c.preDelay;
    EXPECT_EQ(y5::EarlyAllpassDelay(0, 7), 58);
    EXPECT_EQ(y5::EarlyAllpassDelay(3, 80), 144);
}

// Early Ref 1 at the host's defaults (time 7, pre-delay 30 ms): silence until the first tap at
// 938 frames, which arrives through the allpasses' direct path (g0 g1 g2 = -0.349) at a0 = 0.649
// of the shelved (quarter) input; 10 ms more pre-delay moves it to 1,251.
TEST(FxEarlyReflections, FirstArrivalAndPreDelay) {
    for (int32_t preDelay : {30, 40}) {
        Rig rig(7);
        rig.Set(20, 7).Set(21, preDelay).Set(kFxUnitLevel, 100);
        rig.Settle();
        const Stereo out = rig.Render(Impulse(5000, 1.0f, 0.0f, kOnset));
        const int32_t first = preDelay == 30 ? 938 : 1251;
        EXPECT_EQ(FirstArrival(out, kOnset + 1), kOnset + first) << preDelay;
        EXPECT_NEAR(out.left[kOnset + first], 0.25f * 0.64935f * -0.7f * -0.7f * -0.7124f, 1e-4f);
    }
}

// Echo lags: offset = trunc(ms x 31.25) + 1. A voice on the left alone echoes on the left alone
// in the stereo delay; the cross delay sends its first echo right, the second back left.
TEST(FxDelay, EchoLagsAndSides) {
    struct Case {
        int32_t type, leftMs, rightMs, leftLag, rightLag;
    };
    const Case cases[] = {{10, 250, 260, 7813, 8126}, {10, 500, 0, 15626, 1}, {11, 180, 360, 5626, 11251}};
    for (const Case& c : cases) {
        Rig rig(c.type);
        rig.Set(20, c.leftMs).Set(24, c.rightMs).Set(22, 0);
        const Stereo left = rig.Render(Impulse(17000, 1.0f, 0.0f, kOnset));
        const Stereo right = rig.Render(Impulse(17000, 0.0f, 1.0f, kOnset));
        constexpr float kQuiet = 1e-5f; // the shelving stages' own ringing dies far below this
        if (c.type == 10) {
            EXPECT_EQ(FirstArrival(left.left, kOnset + 50, kQuiet), kOnset + c.leftLag) << c.type;
            EXPECT_EQ(FirstArrival(right.right, kOnset + (c.rightLag > 1 ? 50 : 1), kQuiet), kOnset + c.rightLag);
            EXPECT_EQ(FirstArrival(left.right, 0, kQuiet), -1); // nothing crosses over
            EXPECT_EQ(FirstArrival(right.left, 0, kQuiet), -1);
            // The echo: level 0.3 of the line, which holds the input times q (damping 10).
            EXPECT_NEAR(left.left[kOnset + c.leftLag], 0.3f * kFxDelayDampingTable[1][10], 1e-3f);
        } else {
            // A left voice is heard first on the right after the left delay (the right side reads
            // the left lane), the echoes without feedback stop there.
            EXPECT_EQ(FirstArrival(left.right, 0, kQuiet), kOnset + c.rightLag);
            EXPECT_EQ(FirstArrival(right.left, 0, kQuiet), kOnset + c.leftLag);
        }
    }
    // With feedback the cross delay bounces: left voice, right echo, then left again.
    Rig cross(11);
    cross.Set(20, 100).Set(24, 100).Set(22, 99).Set(23, 0); // no damping: no leak between the lanes
    const Stereo out = cross.Render(Impulse(8000, 1.0f, 0.0f, kOnset));
    EXPECT_EQ(FirstArrival(out.right, 0, 1e-5f), kOnset + 3126);
    EXPECT_EQ(FirstArrival(out.left, kOnset + 50, 1e-5f), kOnset + 2 * 3126);
}

// At balance 0 the reverbs and early reflections give exactly the dry signal; the delays pass it
// through their shelving stages, whose 0 dB gain of 0.999969 (16-bit) keeps them within 0.01 %.
TEST(FxReverbAndDelay, BalanceZeroIsTheDrySignal) {
    Rig none(0, false);
    const Stereo chord = fxtest::Chord(6000);
    const Stereo dry = none.Render(chord);
    for (int32_t type = 1; type <= 11; ++type) {
        Rig rig(type);
        rig.Set(kFxUnitLevel, 0);
        rig.Settle();
        const Stereo out = rig.Render(chord);
        const float tolerance = type >= 10 ? 1e-4f : 1e-6f;
        for (int32_t n = 0; n < out.Frames(); ++n) {
            ASSERT_NEAR(out.left[n], dry.left[n], tolerance) << type << " frame " << n;
            ASSERT_NEAR(out.right[n], dry.right[n], tolerance) << type << " frame " << n;
        }
    }
}

// The longest reverb time with no damping, and feedback 99, on a full-scale chord at full level:
// nothing leaves [-1, 1] or turns into NaN, and the tail dies away once the chord stops.
TEST(FxReverbAndDelay, LongestTailsStayBoundedAndDecay) {
    for (int32_t type = 1; type <= 11; ++type) {
        Rig rig(type);
        rig.Set(kFxUnitLevel, 100);
        if (type <= 6)
            rig.Set(20, 99).Set(22, 0).Set(24, 99).Set(26, 12).Set(27, 12);
        else if (type <= 9)
            rig.Set(20, 80).Set(21, 200).Set(26, 12).Set(27, 12);
        else
            rig.Set(22, 99).Set(23, 0).Set(20, 20).Set(24, 1).Set(26, 12).Set(27, 12);
        Stereo signal = fxtest::Chord(2 * fxtest::kSecond);
        const Stereo loud = rig.Render(signal);
        ASSERT_TRUE(fxtest::AllFiniteWithin(loud)) << type;
        const Stereo tail = rig.Render(Stereo(12 * fxtest::kSecond));
        ASSERT_TRUE(fxtest::AllFiniteWithin(tail)) << type;
        const float early = fxtest::Rms(tail.left, 0, fxtest::kSecond / 2) + fxtest::Rms(tail.right, 0, 15625);
        const int32_t end = tail.Frames();
        const float late = fxtest::Rms(tail.left, end - 15625, end) + fxtest::Rms(tail.right, end - 15625, end);
        EXPECT_GT(early, 1e-3f) << type; // there was a tail
        EXPECT_LT(late, early * 1e-3f) << type;
    }
}

// A flush clears every line: silence afterwards stays silence, whatever the delay times.
TEST(FxReverbAndDelay, FlushLeavesNoEcho) {
    for (int32_t type = 1; type <= 11; ++type) {
        for (int32_t ms : {0, 500}) {
            Rig rig(type);
            if (type >= 10)
                rig.Set(20, ms).Set(24, 500 - ms).Set(22, 99);
            rig.Render(fxtest::Chord(fxtest::kSecond));
            rig.Section().Flush();
            const Stereo after = rig.Render(Stereo(fxtest::kSecond));
            EXPECT_EQ(FirstArrival(after, 0), -1) << type << " " << ms;
        }
    }
}
