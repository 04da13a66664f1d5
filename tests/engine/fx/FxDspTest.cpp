#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/FxTypeDsp.h"
#include "engine/fx/Y5fxDsp.h"

namespace {

// An algorithm whose wet signal is silence, so that its output shows the level it applies:
// out = dry + level * (0 - dry).
class MutingDsp final : public y5::FxTypeDsp {
public:
    MutingDsp(EffectMemory* memory) : FxTypeDsp(1, memory, 1) {}
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override {
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            const float level = AdvanceRenderLevel();
            out[channel][f] = y5::ReadInput(in[channel], f) * (1.0f - level);
            out[channel + 1][f] = y5::ReadInput(in[channel + 1], f) * (1.0f - level);
        }
    }
};

// An algorithm whose wet signal is its dry signal: its output shows the frame's input handling
// and output clamp alone.
class CopyingDsp final : public y5::FxTypeDsp {
public:
    CopyingDsp(EffectMemory* memory) : FxTypeDsp(12, memory, 1) {}
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override {
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            const float left = y5::ReadInput(in[channel], f);
            const float right = y5::ReadInput(in[channel + 1], f);
            AdvanceRenderLevel();
            out[channel][f] = y5::ClampUnit(left);
            out[channel + 1][f] = y5::ClampUnit(right);
        }
    }
};

// Makes an object current the way the section does.
void MakeCurrent(CY5fxDsp& dsp, EffectMemory* memory) {
    dsp.AttachMemory(memory);
    dsp.Flush();
    dsp.Initialize();
}

} // namespace

TEST(FxDsp, LevelsAndOnSwitchAreQuantised) {
    struct Case {
        int32_t param;
        float set, expected;
    };
    const Case cases[] = {
        // 101 steps over 0..1: trunc(101 x) / 100.
        {kFxUnitLevel, 0.5f, 0.5f},          {kFxUnitLevel, 0.505f, 0.51f}, {kFxUnitLevel, 0.999f, 1.0f},
        {kFxUnitLevel, 1.0f, 1.0f},          {kFxUnitLevel, 0.0f, 0.0f},    {kFxUnitLevel, 1.7f, 1.0f},
        {kFxUnitLevel, -0.3f, 0.0f},         {kFxUnitOn, 0.49f, 0.0f},      {kFxUnitOn, 0.5f, 1.0f},
        {kFxUnitSecondLevel, 0.255f, 0.25f},
    };
    for (const Case& c : cases) {
        CY5fxDsp dsp(nullptr, 1);
        ASSERT_NE(dsp.Memory(), nullptr);
        EXPECT_FLOAT_EQ(dsp.SetParameter(c.param, 0, c.set), c.expected) << c.param << " " << c.set;
        EXPECT_FLOAT_EQ(dsp.GetParameter(c.param), c.expected);
    }
    CY5fxDsp dsp(nullptr, 1);
    dsp.SetParameter(kFxUnitLevel, 0, 0.3f);
    dsp.SetParameter(kFxUnitSecondLevel, 0, 0.8f);
    EXPECT_FLOAT_EQ(dsp.GetParameter(kFxUnitLevel), 0.3f); // the second level has its own field
    EXPECT_EQ(dsp.SetParameter(12, 0, 0.7f), 0.0f);        // unhandled indexes are ignored
    EXPECT_EQ(dsp.GetParameter(12), 0.0f);
    EXPECT_EQ(dsp.ValueToNormalized(20, 5), 0.0f); // the base has no own parameters
    EXPECT_EQ(dsp.NormalizedToValue(kFxUnitLevel, dsp.ValueToNormalized(kFxUnitLevel, 37)), 37);
}

TEST(FxDsp, TypeChangeDropsTheLevelAndRaisesTheFlagUntilInitialize) {
    CY5fxDsp dsp(nullptr, 1);
    dsp.SetParameter(kFxUnitLevel, 0, 0.6f);
    EXPECT_FALSE(dsp.IsSwitching());
    dsp.BeginTypeChange();
    EXPECT_EQ(dsp.GetParameter(kFxUnitLevel), 0.0f);
    EXPECT_TRUE(dsp.IsReadyToSwitch());
    EXPECT_TRUE(dsp.IsSwitching());
    dsp.Flush();
    EXPECT_TRUE(dsp.IsSwitching());
    dsp.Initialize();
    EXPECT_FALSE(dsp.IsReadyToSwitch());
    EXPECT_FALSE(dsp.IsSwitching());
}

TEST(FxDsp, AttachingRewritesTheUnitFields) {
    EffectMemory* memory = AllocEffectMemory();
    ASSERT_NE(memory, nullptr);
    CY5fxDsp dsp(memory, 1);
    dsp.SetParameter(kFxUnitLevel, 0, 0.2f);
    dsp.SetParameter(kFxUnitOn, 0, 1.0f);
    dsp.SetStateWord(7);
    memory->unit.sampleRate = 44100.0f;
    dsp.AttachMemory(memory);
    EXPECT_EQ(dsp.GetParameter(kFxUnitLevel), 1.0f);
    EXPECT_EQ(dsp.GetParameter(kFxUnitSecondLevel), 1.0f);
    EXPECT_EQ(dsp.GetParameter(kFxUnitOn), 0.0f);
    EXPECT_EQ(memory->unit.sampleRate, 31250.0f);
    EXPECT_EQ(memory->unit.stateWord, 256u);
    EXPECT_EQ(memory->constants[kFxConstFeedback].lane[3], -495.0f / 512.0f);
    EXPECT_TRUE(dsp.IsSilent());
    FreeEffectMemory(memory);
}

TEST(FxDsp, DeferredWritesLandInQueueOrderAtTheirFrame) {
    CY5fxDsp dsp(nullptr, 2);
    int32_t a = 0;
    float b = 0.0f;
    dsp.QueueIntWrite(5, &a, 11);
    dsp.QueueFloatWrite(3, &b, 2.5f);
    dsp.ApplyDeferredWrites(4); // the first entry is not due, and the second never overtakes it
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0.0f);
    dsp.ApplyDeferredWrites(5);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 2.5f);

    // A full queue drops the write; frame 0 (or less) always writes at once.
    CY5fxDsp one(nullptr, 1);
    int32_t c = 0, d = 0, e = 0;
    one.QueueIntWrite(2, &c, 1);
    one.QueueIntWrite(2, &d, 1);
    one.QueueIntWrite(0, &e, 9);
    EXPECT_EQ(e, 9);
    one.ApplyDeferredWrites(31);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 0);

    // ClearQueue discards what is pending; Flush applies it whatever its frame.
    one.ClearQueue();
    one.QueueIntWrite(3, &c, 5);
    one.ClearQueue();
    one.ApplyDeferredWrites(31);
    EXPECT_EQ(c, 1);
    FxVec4 vector{};
    one.QueueVectorWrite(40, &vector, FxVec4{{1.0f, 2.0f, 3.0f, 4.0f}});
    one.Flush();
    EXPECT_EQ(vector.lane[3], 4.0f);

    CY5fxDsp none(nullptr, 0);
    none.QueueIntWrite(1, &c, 77);
    none.ApplyDeferredWrites(31);
    EXPECT_EQ(c, 1);
}

TEST(FxDsp, FramesFlushTinyInputsAndClampOutputs) {
    EffectMemory* memory = AllocEffectMemory();
    ASSERT_NE(memory, nullptr);
    CopyingDsp dsp(memory);
    MakeCurrent(dsp, memory);
    std::vector<float> left = {1e-10f, 1.5f, -2.0f, 0.25f, -4e-10f};
    std::vector<float> right = {0.5f, -1e-12f, 1.0f, -1.0f, 3e-9f};
    std::vector<float> outLeft(5), outRight(5);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    dsp.Process(in, out, 5, 0);
    EXPECT_EQ(outLeft, (std::vector<float>{0.0f, 1.0f, -1.0f, 0.25f, 0.0f}));
    EXPECT_EQ(outRight, (std::vector<float>{0.5f, 0.0f, 1.0f, -1.0f, 3e-9f}));
    EXPECT_EQ(left[0], 0.0f); // written back into the input as well
    EXPECT_EQ(left[4], 0.0f);
    EXPECT_EQ(right[1], 0.0f);
    FreeEffectMemory(memory);
}

// The level a frame applies follows the stored level at 0.995 per frame, so that a type change
// (which drops the level to 0 at once) fades the wet path instead of cutting it, and IsSilent
// answers true only once it has faded.
TEST(FxDsp, AppliedLevelFadesAndIsSilentFollowsIt) {
    EffectMemory* memory = AllocEffectMemory();
    ASSERT_NE(memory, nullptr);
    MutingDsp dsp(memory);
    MakeCurrent(dsp, memory);
    dsp.SetParameter(kFxUnitLevel, 0, 1.0f);
    dsp.SetParameter(kFxUnitOn, 0, 1.0f);

    std::vector<float> left(32), right(32), outLeft(32), outRight(32);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    float previous = 0.8f;
    float largestStep = 0.0f;
    auto block = [&] {
        std::fill(left.begin(), left.end(), 0.8f);
        std::fill(right.begin(), right.end(), 0.8f);
        dsp.Process(in, out, 32, 0);
        for (float y : outLeft) {
            largestStep = std::max(largestStep, std::fabs(y - previous));
            previous = y;
        }
    };
    for (int i = 0; i < 100; ++i)
        block();
    EXPECT_LT(previous, 1e-4f); // fully wet
    EXPECT_FALSE(dsp.IsSilent());

    dsp.BeginTypeChange();
    int blocks = 0;
    while (!dsp.IsSilent() && blocks < 1000) {
        block();
        ++blocks;
    }
    // From 1 to 0.01 at 0.995 per frame takes 919 frames.
    EXPECT_EQ(blocks, 29);
    EXPECT_GT(previous, 0.79f);
    EXPECT_LE(largestStep, 0.8f * 0.0051f);
    dsp.SetParameter(kFxUnitOn, 0, 0.0f);
    for (int i = 0; i < 100; ++i)
        block();
    EXPECT_EQ(previous, 0.8f); // lands exactly on the dry signal
    FreeEffectMemory(memory);
}
