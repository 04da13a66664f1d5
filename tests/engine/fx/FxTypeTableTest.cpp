/*
 * Checks the effect type table, the objects the factory builds from it and the names that go with
 * both. Tests that need objects build their own set, one per type id, over a single memory block
 * that the objects share. Parameter values travel from an integer through ValueToNormalized into
 * SetParameter, and NormalizedToValue has to give the same integer back. Only the last test runs
 * sound, so it alone attaches the memory, flushes and initialises its object before calling
 * Process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/ValueConversion.h"
#include "engine/fx/FxFactory.h"
#include "engine/fx/FxTypeDsp.h"
#include "engine/fx/FxTypeTable.h"
#include "engine/fx/Y5fx000Dsp.h"

namespace {

// Holds one object per type, placed so that the vector index is the type id. The memory is
// declared first, so it is made before the objects that receive its pointer and released after
// them; with the two members swapped, the objects would outlive the block they point to.
struct TypeObjects {
    y5::EffectMemoryPtr memory{AllocEffectMemory()};
    std::vector<std::unique_ptr<CY5fxDsp>> objects;
    TypeObjects() {
        for (int32_t t = 0; t < kEffectTypeCount; ++t)
            objects.push_back(CreateEffectType(t, memory.get(), 1));
    }
};

} // namespace

// Ids on either side of the table give null. Type 0 has a class of its own, so it is checked apart
// and the loop for FxTypeDsp starts at 1.
TEST(FxTypeTable, FactoryMakesEveryTypeFromItsRow) {
    TypeObjects types;
    EXPECT_EQ(CreateEffectType(-1, types.memory.get(), 1), nullptr);
    EXPECT_EQ(CreateEffectType(kEffectTypeCount, types.memory.get(), 1), nullptr);
    ASSERT_NE(dynamic_cast<CY5fx000Dsp*>(types.objects[0].get()), nullptr);
    for (int32_t t = 1; t < kEffectTypeCount; ++t) {
        auto* typed = dynamic_cast<y5::FxTypeDsp*>(types.objects[t].get());
        ASSERT_NE(typed, nullptr) << t;
        EXPECT_EQ(typed->Type(), t);
        EXPECT_EQ(typed->Memory(), types.memory.get());
    }
}

// The named own parameters are the ones the name lists put at their number.
TEST(FxTypeTable, NamedOwnParametersMatchTheNameLists) {
    using namespace y5::fx_types;
    struct Case {
        const char* const* names;
        int32_t param;
        const char* name;
    };
    // Each row ties a parameter number to the text at its place in a list. One number may serve
    // several types, as kFxChorusDelayTime does for the chorus and flanger lists, so renumbering
    // it has to suit both.
    const Case cases[] = {
        {kReverbNames, kFxReverbTime, "Reverb Time"},
        {kReverbNames, kFxReverbHighDamp, "High Damp"},
        {kReverbNames, kFxReverbPreDelay, "Pre Delay"},
        {kReverbNames, kFxReverbErLevel, "ER Level"},
        {kReverbNames, kFxHighEqGain, "High EQ Gain"},
        {kReverbNames, kFxLowEqGain, "Low EQ Gain"},
        {kEarlyRefNames, kFxErTime, "ER Time"},
        {kEarlyRefNames, kFxErPreDelay, "Pre Delay"},
        {kDelayNames, kFxDelayTimeL, "Delay Time L"},
        {kDelayNames, kFxDelayFeedback, "Feedback"},
        {kDelayNames, kFxDelayHighDamp, "High Damp"},
        {kDelayNames, kFxDelayTimeR, "Delay Time R"},
        {kChorusNames, kFxModDepth, "Mod Depth"},
        {kChorusNames, kFxModSpeed, "Mod Speed"},
        {kChorusNames, kFxModWaveform, "Waveform"},
        {kChorusNames, kFxChorusDelayTime, "Delay Time"},
        {kFlangerNames, kFxFlangerFeedback, "Feedback"},
        {kFlangerNames, kFxChorusDelayTime, "Delay Time"},
        {kPhaserNames, kFxPhaserFeedback, "Feedback"},
        {kPhaserNames, kFxPhaserManual, "Manual"},
        {kTremoloNames, kFxTremoloShape, "Shape"},
        {kEqualizerNames, kFxEqLowCorner, "Low Corner"},
        {kEqualizerNames, kFxEqHighCorner, "High Corner"},
        {kEqualizerNames, kFxEqHighGain, "High Gain"},
        {kEqualizerNames, kFxEqLowGain, "Low Gain"},
        {kOverDriveNames, kFxDrive, "Drive"},
        {kDistortionNames, kFxDriveOutputLevel, "Output Level"},
        {kExciterNames, kFxExciterBlend, "Blend"},
        {kExciterNames, kFxExciterEmphasis, "Emphasis"},
        {kEnsembleNames, kFxEnsembleDepth, "Depth"},
        {kRotaryNames, kFxRotaryIntensity, "Intensity"},
        {kRotaryNames, kFxRotarySpeedOffset, "Rotor Speed Offset"},
        {kRotaryNames, kFxRotarySpeed, "Speed"},
        {kDelayReverbNames, kFxComboDelayTime, "Delay Time"},
        {kDelayReverbNames, kFxComboDelayFeedback, "Feedback"},
        {kDelayReverbNames, kFxComboDelayHighDamp, "High Damp"},
        {kDelayReverbNames, kFxComboReverbTime, "Reverb Time"},
        {kDelayReverbNames, kFxComboReverbDamp, "Reverb Damp"},
        {kDelayReverbNames, kFxComboReverbPreDelay, "Pre Delay"},
        {kDelayEarlyRefNames, kFxComboErTime, "ER Time"},
        {kDelayEarlyRefNames, kFxComboErPreDelay, "Pre Delay"},
        {kDelayDelayNames, kFxComboSecondFirst, "Delay Time R"},
        {kDelayFlangerNames, kFxComboModDepth, "Mod Depth"},
        {kDelayFlangerNames, kFxComboModSpeed, "Mod Speed"},
        {kDelayFlangerNames, kFxComboModWaveform, "Waveform"},
        {kDelayFlangerNames, kFxComboFlangerFeedback, "Flanger Feedback"},
        {kDelayPhaserNames, kFxComboPhaserFeedback, "Phaser Feedback"},
        {kDelayTremoloNames, kFxComboTremoloShape, "Shape"},
        {kCompressorNames, kFxCompressorStereoLink, "Stereo Link"},
        {kCompressorNames, kFxCompressorSensitivity, "Sensitivity"},
        {kCompressorNames, kFxCompressorAttack, "Attack"},
        {kCompressorNames, kFxCompressorInputLevel, "Input Level"},
        {kCompressorNames, kFxCompressorLowGain, "Low Gain"},
        {kCompressorNames, kFxCompressorHighGain, "High Gain"},
        {kCompressorNames, kFxCompressorOutputLevel, "Output Level"},
    };
    for (const Case& c : cases) {
        // The lists start at the first own parameter, hence the subtraction. A null entry becomes
        // "(none)", since a std::string cannot be built from null, and then fails as an ordinary
        // mismatch.
        const char* listed = c.names[c.param - kFxUnitOwnFirst];
        EXPECT_EQ(std::string(listed ? listed : "(none)"), c.name) << "parameter " << c.param;
    }
}

TEST(FxTypeTable, DefaultLevelsAndOnSwitch) {
    struct Case {
        int32_t type;
        float level, second;
    };
    const Case cases[] = {{0, 1.0f, 1.0f},   {1, 0.4f, 1.0f},   {4, 0.6f, 1.0f},  {7, 0.4f, 0.4f},  {10, 0.3f, 1.0f},
                          {15, 0.75f, 1.0f}, {22, 1.0f, 1.0f},  {24, 0.5f, 1.0f}, {26, 0.3f, 0.4f}, {29, 0.3f, 0.3f},
                          {31, 0.3f, 0.6f},  {32, 0.3f, 0.75f}, {33, 0.3f, 1.0f}, {34, 1.0f, 1.0f}};
    TypeObjects types;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(types.objects[c.type]->GetDefaultParameter(kFxUnitLevel), c.level) << c.type;
        EXPECT_FLOAT_EQ(types.objects[c.type]->GetDefaultParameter(kFxUnitSecondLevel), c.second) << c.type;
    }
    // Choosing a type keeps the unit's on switch, except for No Effect and Compressor.
    for (float on : {0.0f, 1.0f}) {
        // The switch is written through object 0 and read through the others, so it has to live in
        // state the objects share. Trying both 0 and 1 tells a kept switch from a constant
        // default.
        types.objects[0]->SetParameter(kFxUnitOn, 0, on);
        for (int32_t t = 0; t < kEffectTypeCount; ++t) {
            const float expected = (t == 0 || t == 34) ? 0.0f : on;
            EXPECT_EQ(types.objects[t]->GetDefaultParameter(kFxUnitOn), expected) << t;
        }
    }
}

TEST(FxTypeTable, OwnParametersFollowTheirRanges) {
    TypeObjects types;
    for (int32_t t = 1; t < kEffectTypeCount; ++t) {
        const FxTypeInfo& info = *GetFxTypeInfo(t);
        CY5fxDsp& dsp = *types.objects[t];
        for (int32_t i = 0; i < kFxOwnParamCount; ++i) {
            const int32_t p = kFxUnitOwnFirst + i;
            const FxParamRange& r = info.ranges[i];
            SCOPED_TRACE(testing::Message() << "type " << t << " param " << p);
            const float def = dsp.GetDefaultParameter(p);
            ASSERT_TRUE(std::isfinite(def));
            if (r.min != r.max) {
                EXPECT_EQ(def, NormalizeValue(float(r.def), float(r.min), float(r.max)));
            }
            // Every integer value survives the trip through its normalised form, and setting it
            // stores the normalised value of what was quantised.
            for (int64_t v = r.min; v <= r.max; ++v) {
                const float x = dsp.ValueToNormalized(p, int32_t(v));
                ASSERT_EQ(dsp.NormalizedToValue(p, x), v);
                // SetParameter returns what it stored. x already stands on an integer step, so
                // quantising it must give x again bit for bit; otherwise storing a value
                // repeatedly could make it drift.
                ASSERT_EQ(dsp.SetParameter(p, 0, x), x);
            }
            // Input outside 0 to 1 lands on the nearer end of the range instead of being
            // extrapolated.
            EXPECT_EQ(dsp.NormalizedToValue(p, 1.5f), r.max);
            EXPECT_EQ(dsp.NormalizedToValue(p, -0.5f), r.min);
        }
        EXPECT_EQ(dsp.ValueToNormalized(28, 3), 0.0f);
        EXPECT_EQ(dsp.GetDefaultParameter(28), 0.0f);
    }
}

// Five rows hold a single value; their normalised form is 0 instead of a division by zero.
TEST(FxTypeTable, SingleValueRangesStayFinite) {
    TypeObjects types;
    struct Case {
        int32_t type, param, value;
    };
    // In types 3 to 6 parameter 21 can only be 100, and in type 34 parameter 27 can only be 0.
    for (Case c : {Case{3, 21, 100}, Case{4, 21, 100}, Case{5, 21, 100}, Case{6, 21, 100}, Case{34, 27, 0}}) {
        CY5fxDsp& dsp = *types.objects[c.type];
        EXPECT_EQ(dsp.GetDefaultParameter(c.param), 0.0f) << c.type;
        EXPECT_EQ(dsp.ValueToNormalized(c.param, 50), 0.0f);
        // Storing 0.7 snaps to the single value and comes back as 0. The next line reads that 0
        // and still expects 100 for types 3 to 6, so a normalised 0 stands for the range's
        // minimum, not for the value 0.
        EXPECT_EQ(dsp.SetParameter(c.param, 0, 0.7f), 0.0f);
        EXPECT_EQ(dsp.NormalizedToValue(c.param, dsp.GetParameter(c.param)), c.value);
    }
}

TEST(FxTypeTable, NameTableIsBlankPaddedTo16WithFourZeros) {
    for (int32_t t = 0; t < kEffectTypeCount; ++t) {
        const FxTypeNameEntry& entry = kFxTypeNameTable[t];
        const char* name = GetFxTypeInfo(t)->name;
        const size_t length = std::strlen(name);
        // Checked first because the comparisons below rely on the name fitting into 16 characters;
        // a name of exactly 16 has no blanks after it.
        ASSERT_LE(length, 16u);
        EXPECT_EQ(std::memcmp(entry.data(), name, length), 0) << t;
        for (size_t i = length; i < 16; ++i)
            EXPECT_EQ(entry[i], ' ') << t;
        for (size_t i = 16; i < 20; ++i)
            EXPECT_EQ(entry[i], '\0') << t;
    }
    // The length 20 is given because a string built from the literal alone would stop at the first
    // zero. The entry is 8 characters of name, 8 blanks and 4 zeros.
    EXPECT_EQ(std::string(kFxTypeNameTable[16].data(), 20), std::string("Phaser 1        \0\0\0\0", 20));
    EXPECT_STREQ(GetFxTypeInfo(34)->name, "Compressor");
    EXPECT_EQ(GetFxTypeInfo(35), nullptr);
    EXPECT_EQ(GetFxTypeInfo(-1), nullptr);
}

// No Effect copies both inputs to the outputs unchanged, whatever its level and on switch.
TEST(FxTypeTable, NoEffectPassesSoundUnchanged) {
    TypeObjects types;
    std::mt19937 random(7);
    // The range goes past full scale, so that a limiter at 1 would show up; the fixed seed makes
    // the samples repeatable.
    std::uniform_real_distribution<float> sample(-1.5f, 1.5f);
    CY5fxDsp& dsp = *types.objects[0];
    dsp.AttachMemory(types.memory.get());
    dsp.Flush();
    dsp.Initialize();
    for (float on : {0.0f, 1.0f}) {
        dsp.SetParameter(kFxUnitOn, 0, on);
        std::vector<float> left(32), right(32), outLeft(32), outRight(32);
        for (int f = 0; f < 32; ++f) {
            left[f] = sample(random);
            right[f] = sample(random);
        }
        float* in[2] = {left.data(), right.data()};
        float* out[2] = {outLeft.data(), outRight.data()};
        dsp.Process(in, out, 32, 0);
        // The outputs are separate buffers that start at zero, so doing nothing would fail, and
        // exact equality leaves no room for a gain of almost 1.
        EXPECT_EQ(outLeft, left);
        EXPECT_EQ(outRight, right);
    }
}
