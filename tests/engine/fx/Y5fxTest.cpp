/*
 * Runs the effect through short scripted scenes and checks its outputs and parameter readback.
 * Render feeds four input channels in blocks of at most kFxMaxFrames frames and collects four
 * output channels; SetSection and Prepare put an effect into a settled state first. Type, routing
 * and pan changes complete only while blocks are being processed, so most scenes set a value,
 * render enough blocks for the fades to end and then compare the last sample. The exact frame,
 * block and gain figures in the expectations belong to the effect's timing and must move with it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/ValueConversion.h"
#include "engine/fx/Y5fx.h"
#include "tests/engine/fx/AllocationCounter.h"

namespace {

using Bus = std::array<std::vector<float>, 4>; // A, B, C, D

constexpr float kRate = 31250.0f;
constexpr int32_t kPanCentre = 128 + 51; // packed: bit 7 on, position 51
// The left and right gains of a pan add up to 511/512 rather than 1. At the centre the right side
// gets 0.5, which leaves 0.498046875 for the left, so the two sides differ slightly and the tests
// must not treat them as equal.
constexpr float kCentreLeft = 511.0f / 512.0f - 0.5f;

// Each channel has its own amplitude, frequency and start phase in radians; the phase is computed
// from n directly instead of being summed up, so no rounding error builds up over long signals.
Bus Sines(int32_t frames, std::array<float, 4> amplitude, std::array<float, 4> hz, std::array<float, 4> phase) {
    Bus bus;
    for (int k = 0; k < 4; ++k) {
        bus[k].resize(frames);
        for (int32_t n = 0; n < frames; ++n)
            bus[k][n] = amplitude[k] * std::sin(2.0f * std::numbers::pi_v<float> * hz[k] * n / kRate + phase[k]);
    }
    return bus;
}

Bus Constant(int32_t frames, std::array<float, 4> value) {
    Bus bus;
    for (int k = 0; k < 4; ++k)
        bus[k].assign(frames, value[k]);
    return bus;
}

// Renders the inputs in blocks of 32 frames; before(block) runs ahead of each block, as the host
// object's parameter calls do.
Bus Render(CY5fx& fx, Bus in, const std::function<void(int32_t)>& before = {}, bool enabled = true) {
    // The first channel sets the length for all four; the others must be at least as long, because
    // the block pointers below are taken at the same offset in each.
    const int32_t frames = static_cast<int32_t>(in[0].size());
    Bus out;
    for (auto& channel : out)
        channel.resize(frames);
    // The block number starts at 0 in each call of Render, so a callback counts from the start of
    // its own signal. The last block is shorter when the length is no multiple of the block size:
    // 70 frames run as 32, 32 and 6.
    for (int32_t start = 0, block = 0; start < frames; start += kFxMaxFrames, ++block) {
        if (before)
            before(block);
        const float* i[4] = {in[0].data() + start, in[1].data() + start, in[2].data() + start, in[3].data() + start};
        float* o[4] = {out[0].data() + start, out[1].data() + start, out[2].data() + start, out[3].data() + start};
        fx.Process(i, o, std::min(kFxMaxFrames, frames - start), enabled);
    }
    return out;
}

void SetSection(CY5fx& fx, int32_t param, int32_t value) {
    fx.SetParameterValue(kFxSectionUnit, param, value, 0);
}

// Routing, pans and types set as the host does, then rendered until every change has settled.
void Prepare(CY5fx& fx, int32_t routing, int32_t pan1 = kPanCentre, int32_t pan2 = kPanCentre, bool enabled = true) {
    // These calls only request the changes; the 120 blocks (3840 frames, about 0.12 s at kRate)
    // carry them out. The input is a constant 0.1 and not silence, so that the units stay active
    // meanwhile. The enabled flag must match the one used in the scene that follows.
    SetSection(fx, kFxSectionRouting, routing);
    SetSection(fx, kFxSectionPan1, pan1);
    SetSection(fx, kFxSectionPan2, pan2);
    Render(fx, Constant(32 * 120, {0.1f, 0.1f, 0.1f, 0.1f}), {}, enabled);
}

// Measures clicks as the largest jump between neighbouring samples of one channel. Channels are
// never compared with each other, and a channel with fewer than two samples adds nothing.
float LargestStep(const Bus& bus) {
    float largest = 0.0f;
    for (const auto& channel : bus)
        for (size_t n = 1; n < channel.size(); ++n)
            largest = std::max(largest, std::fabs(channel[n] - channel[n - 1]));
    return largest;
}

} // namespace

TEST(Y5fx, DescribesItself) {
    CY5fx fx;
    char text[32];
    EXPECT_EQ(fx.GetEffectName(text), 1);
    EXPECT_STREQ(text, "Y5FX");
    fx.GetVendorString(text);
    EXPECT_STREQ(text, "Nixa Inc.");
    fx.GetProductString(text);
    EXPECT_STREQ(text, "Y5FX");
    EXPECT_EQ(fx.GetVendorVersion(), 1000);
    EXPECT_EQ(fx.GetFlags(), 1);
    // A level set with 0 as first argument reads back at once. The one set with 5 is read only
    // after Flush, which has to bring the level to its target.
    fx.SetOutputLevel(0, 0.7f);
    EXPECT_EQ(fx.GetOutputLevel(), 0.7f);
    fx.SetOutputLevel(5, 0.2f);
    fx.Flush();
    EXPECT_EQ(fx.GetOutputLevel(), 0.2f);

    struct Default {
        int32_t type, param, value;
    };
    // The pairs mix types and parameters on purpose, and the type and parameter go into the
    // failure message because the loop shares one EXPECT line.
    for (Default d : {Default{10, 20, 250}, Default{11, 24, 360}, Default{3, 21, 100}, Default{1, 3, 40},
                      Default{26, 4, 40}, Default{34, 5, 0}, Default{34, 27, 0}, Default{22, 27, 0}})
        EXPECT_EQ(fx.GetDefaultValue(d.type, d.param), d.value) << d.type << " " << d.param;
}

// Follows one type change through its three stages: the values set for the new type are held back,
// the old type fades out, then the new type starts with the held values.
TEST(Y5fx, TypeChangeWaitsForTheFadeAndReplaysParkedParameters) {
    CY5fx fx;
    Prepare(fx, kFxRoutingParallel);
    const Bus dc = Constant(32, {0.5f, 0.5f, 0.0f, 0.0f});
    // Lets the output settle at 0.5 on A and B. With C and D at zero no pan adds anything, so the
    // output shows the fade alone.
    Render(fx, Constant(32 * 100, {0.5f, 0.5f, 0.0f, 0.0f}));

    SetSection(fx, kFxSectionFx1Type, 12);
    fx.SetParameterValue(0, 20, 33, 0);
    fx.SetParameterValue(0, kFxUnitOn, 1, 0);
    fx.SetParameterValue(0, kFxUnitLevel, 70, 0);
    // The two getters differ here: GetParameterValue already answers with the waiting value, while
    // GetParameter shows what the running unit holds.
    EXPECT_EQ(fx.GetParameterValue(0, 20), 33);                                   // parked while the unit switches
    EXPECT_EQ(fx.GetParameter(kFxSectionFx1First + int32_t{kFxUnitLevel}), 0.0f); // the old type's level dropped

    int32_t blocks = 0;
    float lastOutput = 0.0f;
    // A level above zero is the sign that the new type has taken over. The check runs before each
    // block, so lastOutput ends as the final sample of the block in which the change took place.
    // The limit of 200 keeps a change that never comes from hanging the test.
    while (fx.GetParameter(kFxSectionFx1First + int32_t{kFxUnitLevel}) == 0.0f && blocks < 200) {
        lastOutput = Render(fx, dc)[0].back();
        ++blocks;
    }
    // The input gain needs 919 frames to fall from 1 to 0.01; only then does the type change.
    EXPECT_GE(blocks, 28);
    // 919 frames are 28.7 blocks of 32, so the fade ends inside the 29th block; the bounds leave
    // room of a block or two around that.
    EXPECT_LE(blocks, 31);
    EXPECT_LE(lastOutput, 0.5f * 0.0101f);
    EXPECT_EQ(fx.GetParameterValue(0, 20), 33);
    EXPECT_EQ(fx.GetParameterValue(0, kFxUnitOn), 1);
    EXPECT_EQ(fx.GetParameterValue(0, kFxUnitLevel), 70);
    // GetParameter gives the position within the range: 33 in a range from 0 to 99 is one third.
    // This proves that the waiting value has reached the new type.
    EXPECT_FLOAT_EQ(fx.GetParameter(kFxSectionFx1First + 20), 33.0f / 99.0f);
    EXPECT_NEAR(Render(fx, Constant(32 * 100, {0.5f, 0.5f, 0.0f, 0.0f}))[0].back(), 0.5f, 1e-4f);

    // Flush ends a pending change at the next block: everything starts again from silence.
    SetSection(fx, kFxSectionFx1Type, 14);
    fx.Flush();
    Render(fx, dc);
    // The 70 set for type 12 must not carry over; type 14 starts from its own level of 60 after a
    // single block.
    EXPECT_EQ(fx.GetParameterValue(0, kFxUnitLevel), 60);
    EXPECT_EQ(fx.GetParameterValue(kFxSectionUnit, kFxSectionFx1Type), 14);
}

// A routing change must carry over values that were set as well as values left alone. Unit 1 has a
// negative value and an untouched level of 60, so a reset to zero or a swap of the two units would
// show.
TEST(Y5fx, RoutingChangeKeepsBothUnitsParameters) {
    CY5fx fx;
    SetSection(fx, kFxSectionFx1Type, 12);
    SetSection(fx, kFxSectionFx2Type, 14);
    Prepare(fx, kFxRoutingSerial1);
    fx.SetParameterValue(0, 20, 44, 0);
    fx.SetParameterValue(0, kFxUnitLevel, 70, 0);
    fx.SetParameterValue(1, 23, -50, 0);
    fx.SetParameterValue(1, kFxUnitOn, 1, 0);
    // The sequence ends at the routing it began with, so values have to survive three changes in a
    // row. Each one gets 100 blocks to finish before the values are read.
    for (int32_t routing : {kFxRoutingParallel, kFxRoutingSerial2, kFxRoutingSerial1}) {
        SetSection(fx, kFxSectionRouting, routing);
        Render(fx, Constant(32 * 100, {0.1f, 0.1f, 0.1f, 0.1f}));
        EXPECT_EQ(fx.GetParameterValue(kFxSectionUnit, kFxSectionRouting), routing);
        EXPECT_EQ(fx.GetParameterValue(0, 20), 44) << routing;
        EXPECT_EQ(fx.GetParameterValue(0, kFxUnitLevel), 70) << routing;
        EXPECT_EQ(fx.GetParameterValue(1, 23), -50) << routing;
        EXPECT_EQ(fx.GetParameterValue(1, kFxUnitOn), 1) << routing;
        EXPECT_EQ(fx.GetParameterValue(1, kFxUnitLevel), 60) << routing;
    }
}

// A stereo signal on all four inputs runs through type changes of each unit, changes of both at
// once, routing changes (one of them while a type change is under way) and a pan move while the
// pans are held. The largest step between two output samples stays within 0.01 of the largest
// step of the undisturbed signals in any routing: nothing is cut, everything fades.
TEST(Y5fx, TypeAndRoutingChangesMakeNoClick) {
    // 1100 blocks leave 195 after the last change at block 905, enough for it to finish before the
    // final checks.
    const int32_t frames = 32 * 1100;
    // A and B have the same frequency a quarter turn apart, so one is near its peak when the other
    // crosses zero and a cut at any moment shows in at least one. Undisturbed, a sine of 0.8 at
    // 440 Hz moves by at most about 0.071 per sample.
    const Bus in = Sines(frames, {0.8f, 0.8f, 0.5f, 0.3f}, {440.0f, 440.0f, 660.0f, 220.0f},
                         {0.0f, std::numbers::pi_v<float> / 2.0f, 0.3f, 1.0f});
    constexpr int32_t kPanMoved = 128 + 90;
    float reference = 0.0f;
    for (int32_t routing : {kFxRoutingParallel, kFxRoutingSerial1, kFxRoutingSerial2})
        for (int32_t pan1 : {kPanCentre, kPanMoved}) {
            // A new effect for each of the six combinations keeps the reference free of changes:
            // routing and pan are settled by Prepare before the measured signal begins.
            CY5fx steady;
            Prepare(steady, routing, pan1);
            reference = std::max(reference, LargestStep(Render(steady, in)));
        }

    CY5fx fx;
    Prepare(fx, kFxRoutingSerial1);
    struct Change {
        int32_t block, param, value;
    };
    const Change changes[] = {
        {100, kFxSectionFx1Type, 12},
        {200, kFxSectionFx2Type, 20},
        {300, kFxSectionRouting, kFxRoutingSerial2},
        {400, kFxSectionFx1Type, 0},
        {410, kFxSectionRouting, kFxRoutingParallel}, // while FX1 still switches
        {600, kFxSectionFx2Type, 34},
        {605, kFxSectionFx1Type, 7}, // both units at once
        {800, kFxSectionRouting, kFxRoutingSerial1},
        {900, kFxSectionFx2Type, 3},
        {905, kFxSectionPan1, kPanMoved}, // while the pans are held for FX2's change
    };
    // The callback runs ahead of its block, so a change for block 410 is requested before that
    // block is processed, ten blocks after the one at 400 and thus inside its fade.
    const Bus out = Render(fx, in, [&](int32_t block) {
        for (const Change& c : changes)
            if (c.block == block)
                SetSection(fx, c.param, c.value);
    });
    const float step = LargestStep(out);
    std::printf("largest step: %.4f undisturbed, %.4f through the changes\n", reference, step);
    EXPECT_LE(step, reference + 0.01f);
    EXPECT_FLOAT_EQ(fx.GetParameter(kFxSectionFx2First + int32_t{kFxUnitLevel}), 0.4f); // every change has completed
    EXPECT_EQ(fx.GetParameterValue(kFxSectionUnit, kFxSectionFx2Type), 3);
    EXPECT_NEAR(out[2].back(), in[2].back(), 1e-4f); // serial 1 passes C through again
}

TEST(Y5fx, RoutingsMixTheirInputs) {
    const float cl = kCentreLeft, cr = 0.5f;
    // Four different levels, so that a swapped or dropped input changes the sum.
    const float A = 0.3f, B = 0.2f, C = 0.4f, D = 0.1f;
    struct Case {
        int32_t routing;
        bool enabled;
        int32_t pan1, pan2;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {kFxRoutingParallel, true, kPanCentre, kPanCentre, {A + cl * C + cl * D, B + cr * C + cr * D, C, D}},
        {kFxRoutingParallel, false, kPanCentre, kPanCentre, {A + cl * C + cl * D, B + cr * C + cr * D, 0, 0}},
        {kFxRoutingSerial1, true, kPanCentre, kPanCentre, {A + cl * C + cl * D, B + cr * C + cr * D, C, D}},
        {kFxRoutingSerial1, false, kPanCentre, kPanCentre, {A + cl * C + cl * D, B + cr * C + cr * D, C, D}},
        {kFxRoutingSerial2, true, kPanCentre, kPanCentre, {cl * A + cl * B, cr * A + cr * B, 0, 0}},
        {kFxRoutingSerial2, false, kPanCentre, kPanCentre, {cl * A + cl * B, cr * A + cr * B, 0, 0}},
        // 128 or less switches a pan off; 128 + 101 is full right (capped at 511/512).
        {kFxRoutingParallel, true, 128, kPanCentre, {A + cl * D, B + cr * D, C, D}},
        {kFxRoutingParallel, true, 128 + 101, 40, {A, B + 0.998046875f * C, C, D}},
    };
    // Each case starts from a new effect, as a fade or pan left over from the case before would
    // shift the result.
    for (const Case& c : cases) {
        CY5fx fx;
        Prepare(fx, c.routing, c.pan1, c.pan2, c.enabled);
        const Bus out = Render(fx, Constant(32 * 100, {A, B, C, D}), {}, c.enabled);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(out[k].back(), c.expected[k], 1e-4f) << "routing " << c.routing << " enabled " << c.enabled
                                                             << " pans " << c.pan1 << "/" << c.pan2 << " output " << k;
    }
}

TEST(Y5fx, UnitsStopAfter500SilentBlocks) {
    CY5fx fx;
    Prepare(fx, kFxRoutingParallel);
    Render(fx, Constant(32 * 10, {0.2f, 0.2f, 0.2f, 0.2f}));
    const Bus silence = Constant(32, {0.0f, 0.0f, 0.0f, 0.0f});
    // The count starts at 1 and each call renders exactly one block, so block is the number of
    // silent blocks so far. The units must still run after 499 and stop with the 500th.
    for (int32_t block = 1; block <= 500; ++block) {
        Render(fx, silence);
        if (block == 499) {
            EXPECT_TRUE(fx.IsUnitActive(0));
            EXPECT_TRUE(fx.IsUnitActive(1));
        }
    }
    EXPECT_FALSE(fx.IsUnitActive(0));
    EXPECT_FALSE(fx.IsUnitActive(1));
    // Sound on C alone wakes both units in the same block, and its first sample already passes at
    // full level: waking up has no fade.
    const Bus out = Render(fx, Constant(32, {0.0f, 0.0f, 0.2f, 0.0f}));
    EXPECT_TRUE(fx.IsUnitActive(0)); // either unit keeps the first pair on
    EXPECT_TRUE(fx.IsUnitActive(1));
    EXPECT_NEAR(out[2][0], 0.2f, 1e-4f);
    EXPECT_FALSE(fx.IsUnitActive(2));

    // In the serial routings the second pair carries sound while C or D does.
    CY5fx serial;
    Prepare(serial, kFxRoutingSerial1);
    // Prepare has just sent sound through C and D, yet one silent block on them is enough to stop
    // the second unit here; the wait of 500 blocks does not apply to it.
    Render(serial, Constant(32, {0.2f, 0.2f, 0.0f, 0.0f}));
    EXPECT_TRUE(serial.IsUnitActive(0));
    EXPECT_FALSE(serial.IsUnitActive(1));
    Render(serial, Constant(32, {0.0f, 0.0f, 0.0f, 0.2f}));
    EXPECT_TRUE(serial.IsUnitActive(1));
}

// Calls with a bad unit, parameter or type must be harmless, and reading such a place gives 0.
TEST(Y5fx, OutsideArgumentsAreIgnored) {
    CY5fx fx;
    fx.SetParameter(-1, 0.5f);
    fx.SetParameter(kFxSectionParamCount, 0.5f);
    fx.SetParameterValue(3, 20, 5, 0);
    fx.SetParameterValue(-1, 20, 5, 0);
    fx.SetParameterValue(0, kFxUnitParamCount, 5, 0);
    fx.SetParameterValue(1, -1, 5, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionOwnCount, 5, 0);
    // The type reads back as 34 before any block has run, because the getter answers with the
    // requested type.
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, 1000, 0); // clamped to the last type
    EXPECT_EQ(fx.GetParameterValue(kFxSectionUnit, kFxSectionFx1Type), 34);
    EXPECT_EQ(fx.GetParameter(kFxSectionParamCount), 0.0f);
    EXPECT_EQ(fx.GetParameterValue(0, kFxUnitParamCount), 0);
    EXPECT_EQ(fx.GetParameterValue(5, 3), 0);
    EXPECT_EQ(fx.GetDefaultValue(kEffectTypeCount, 3), 0);
    EXPECT_EQ(fx.GetDefaultValue(-1, 3), 0);

    // Ranges that hold a single value read back as that value, never as a division by zero.
    SetSection(fx, 11, 5);
    // With minimum and maximum equal, the position within the range would be 0 / 0; the expected
    // answer is 0.
    EXPECT_EQ(fx.GetParameter(11), 0.0f);
    EXPECT_EQ(fx.GetParameterValue(kFxSectionUnit, 11), 0);
    SetSection(fx, kFxSectionFx1Type, 3);
    fx.SetParameterValue(0, 21, 100, 0);
    // 40 blocks outlast the fade of about 29, so the last check reads type 3 itself and not a
    // waiting value.
    Render(fx, Constant(32 * 40, {0.1f, 0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(fx.GetParameterValue(0, 21), 100);
    EXPECT_EQ(fx.GetParameter(kFxSectionFx1First + 21), 0.0f);
}

TEST(Y5fx, NothingIsAllocatedWhileProcessingOrSwitching) {
    CY5fx fx;
    const Bus in = Sines(32 * 4, {0.5f, 0.5f, 0.5f, 0.5f}, {100.0f, 200.0f, 300.0f, 400.0f}, {});
    std::vector<float> out[4];
    for (auto& channel : out)
        channel.resize(in[0].size());
    const float* i[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
    float* o[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};

    // Comes after the effect and the buffers have been built, so that their allocations are not
    // counted. The loop below holds no EXPECT, since building test messages could allocate.
    y5test::AllocationCounter counter;
    // The units walk through the types from opposite ends: with type 0 on the first, the second
    // gets the last. Setting parameter 20 while the switch is pending also covers the held-back
    // values.
    for (int32_t type = 0; type < kEffectTypeCount; ++type) {
        SetSection(fx, kFxSectionFx1Type, type);
        SetSection(fx, kFxSectionFx2Type, kEffectTypeCount - 1 - type);
        SetSection(fx, kFxSectionRouting, type % 3);
        fx.SetParameterValue(0, 20, 10, 0);
        // The same 32 input frames are used again for each block; 40 blocks let the type change
        // finish before the longer call below.
        for (int block = 0; block < 40; ++block)
            fx.Process(i, o, 32, true);
        fx.Process(i, o, 128, type % 2 == 0); // a call longer than one block runs in pieces
        if (type % 5 == 0)
            fx.Flush();
    }
    EXPECT_EQ(counter.Count(), 0);
}
