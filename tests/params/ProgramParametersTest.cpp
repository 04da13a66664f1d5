// Program parameters by id: what each kind of setter stores where, what it tells, when it
// releases the timbre's voices, the performance-offset targets, audition gating, the tempo-synced
// MG rates, the oscillator mode's effects, the modes, reset and text entry, and that no id or
// record byte from outside makes a set write beyond its program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ValueConversion.h"
#include "plugin/MgTempoSync.h"
#include "tests/params/ProgramParamFixture.h"

namespace {

constexpr int32_t kT = 3; // the timbre the cases edit
constexpr int32_t kDrumKey = 60;

// Byte b of drum key k's DrumKeyRecord in the program's embedded kit.
constexpr int DrumKeyByte(int k, int b) {
    return static_cast<int>(ProgramRecord::kDrumKit.offset + DrumKitRecord::kKeys.At(k).offset) + b;
}

struct SetterCase {
    const char* what;
    int32_t id;
    int64_t selector;
    int64_t level;
    int byte; // the record byte the id writes, -1 for none
    uint8_t before;
    uint8_t after;
    bool notified;
    int32_t value; // told
    int32_t extra; // told, or kNoExtra
    int32_t readBack;
    bool releases;
};

const SetterCase kSetterCases[] = {
    {"signed field, low end", kProgOsc2Interval, 0, -40, 21, 0, 0xF4, true, -12, kNoExtra, -12, false},
    {"signed field, high end", kProgOsc2Interval, 0, 40, 21, 0, 12, true, 12, kNoExtra, 12, false},
    {"unsigned field, low end", kProgOsc2Delay, 0, -5, 23, 50, 0, true, 0, kNoExtra, 0, false},
    {"unsigned field, high end", kProgOsc2Delay, 0, 120, 23, 0, 99, true, 99, kNoExtra, 99, false},
    {"a selector id reads the selector", kProgOsc1Octave, -3, 1, 17, 0, 0xFF, true, -1, kNoExtra, -1, false},
    {"after touch 6 lies before 5", kProgAfterTouch6, 0, 150, 49, 0, 99, true, 99, kNoExtra, 99, false},
    {"after touch 5", kProgAfterTouch5, 0, -150, 50, 0, 0x9D, true, -99, kNoExtra, -99, false},
    {"MG waveform bits; bits 3-4 cleared", kProgPitchMgWaveform, 9, 0, 24, 0xFF, 0xE5, true, 5, kNoExtra, 5, false},
    {"MG target bits", kProgVdfMgTargets, -1, 3, 31, 0xFF, 0x87, true, 0, kNoExtra, 0, false},
    {"MG restart toggle", kProgVdaMgFlagB, 0, 0, 38, 0x18, 0x80, true, 1, kNoExtra, 1, false},
    {"MG tempo sync toggle", kProgPitchMgTempoSync, 0, 0, 28, 1, 0, true, 0, kNoExtra, 0, false},
    {"MG note value", kProgPitchMgTempoDivision, 12, 0, 29, 0, 9, true, 9, kNoExtra, 9, false},
    {"MG frequency, not synced", kProgPitchMgFrequency, 0, 150, 25, 0, 99, true, 99, kNoExtra, 99, false},
    {"hold toggles and always releases", kProgHold, 0, 0, 14, 0xFF, 0x51, true, 0, kNoExtra, 0, true},
    {"mono changed releases", kProgAssignMono, 5, 0, 14, 0xAC, 0x01, true, 1, kNoExtra, 1, true},
    {"mono unchanged keeps the voices", kProgAssignMono, 1, 0, 14, 0x01, 0x01, true, 1, kNoExtra, 1, false},
    {"resonance switched off releases", kProgVdf1ResonanceOn, 0, 0, 93, 0x25, 0xA5, true, 0, kNoExtra, 0, true},
    {"resonance left on", kProgVdf1ResonanceOn, 0, 7, 93, 0x25, 0x25, true, 1, kNoExtra, 1, false},
    {"time switch plus", kProgVdf1Slide2, 0, 0, 121, 0x00, 0x22, true, 0, kNoExtra, 0, false},
    {"time switch minus", kProgVdf1Slide2, 0, 2, 121, 0x22, 0x02, true, 2, kNoExtra, 2, false},
    {"time switch, any other value: centre", kProgVdf1Slide2, 0, 5, 121, 0x22, 0x00, true, 5, kNoExtra, 1, false},
    {"drum key field", kProgDrumKeyField7, 0, 200, DrumKeyByte(kDrumKey, 7), 0, 120, true, 120, kNoExtra, 120, false},
    {"drum key flag bit", kProgDrumKeyFlag1, 0, -3, DrumKeyByte(kDrumKey, 4), 0xFF, 0xFD, true, 0, kNoExtra, 0, false},
    {"oscillator mode changed releases", kProgOscMode, 1, 9, 13, 0, 1, true, 1, 0, 1, true},
    {"oscillator mode unchanged", kProgOscMode, 1, 0, 13, 1, 1, true, 1, 1, 1, false},
    {"performance-offset target", kProgOsc1Level, 0, 150, 108, 0, 99, true, 99, 99, 99, false},
    {"id 8 has no field", kProgNoField8, 5, 5, -1, 0, 0, false, 0, 0, 0, false},
    {"MG flag A lives in the timbre's mirror", kProgPitchMgFlagA, 0, 0, -1, 0, 0, true, 1, kNoExtra, 1, false},
    {"the VDA MG's flag A reads back too", kProgVdaMgFlagA, 0, 0, -1, 0, 0, true, 1, kNoExtra, 1, false},
};

TEST_F(ProgramParamTest, EachSetterKindClampsStoresTellsCommitsAndReleasesAsItsIdSays) {
    host.SetDrumEditKey(kT, kDrumKey);
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(c.what);
        if (c.byte >= 0)
            Edited(kT).bytes[c.byte] = c.before;
        Sound(kT);
        const int held = NotesOf(kT); // two for a double program
        ASSERT_GT(held, 0);
        Take();

        host.SetProgramParameter(kT, c.id, c.selector, c.level, 0, 1);

        if (c.byte >= 0) {
            EXPECT_EQ(Edited(kT).bytes[c.byte], c.after);
        }
        const std::vector<ProgramNotice> told = Take();
        if (c.notified)
            EXPECT_EQ(told, (std::vector<ProgramNotice>{{c.id, kT, c.value, c.extra}}));
        else
            EXPECT_TRUE(told.empty());
        EXPECT_EQ(host.GetProgramParameter(kT, c.id), c.readBack);
        EXPECT_TRUE(Live(kT) == Edited(kT)) << "the engine's copy plays the edit";
        EXPECT_EQ(NotesOf(kT), c.releases ? 0 : held);
        EXPECT_EQ(host.GetLastEditedProgramParam(), c.id);
        EXPECT_EQ(host.GetLastEditedProgramTimbre(), kT);
        Engine().DampTimbre(kT);
    }
}

// The effective value is clamp(base + offset, 0, 99), oscillator 2's level moves against the
// balance, and the resonance keeps its switch bit.
TEST_F(ProgramParamTest, PerformanceOffsetTargetsKeepTheBaseAndPlayTheMovedValue) {
    struct Case {
        int32_t id;
        int32_t offsetId;
        int8_t offset;
        int64_t level;
        int byte;
        uint8_t before;
        int32_t base;
        uint8_t after;
        int32_t effective;
    };
    const Case cases[] = {
        {kProgVdf1Cutoff, kTimbreVdfCutoff, -30, 80, 92, 0, 80, 50, 50},
        {kProgOsc2Level, kTimbreOscBalance, 20, 90, 149, 0, 90, 70, 70},
        {kProgOsc1Level, kTimbreOscBalance, 20, 90, 108, 0, 90, 99, 99},
        {kProgVdf2Resonance, kTimbreResonance, 10, 120, 134, 0x80, 99, 0x80 | 99, 99},
        {kProgVda2EgReleaseTime, kTimbreReleaseTime, -50, 30, 161, 7, 30, 0, 0},
        {kProgVdf1EgDecayTime, kTimbreDecayTime, 5, -4, 102, 7, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        host.GetTimbreState(kT)->Set(TimbreStateRecord::kOffsets.At(size_t(c.offsetId - kTimbreOscBalance)), c.offset);
        Edited(kT).bytes[c.byte] = c.before;
        Take();
        host.SetProgramParameter(kT, c.id, 0, c.level);
        EXPECT_EQ(Edited(kT).bytes[c.byte], c.after);
        EXPECT_EQ(Take(), (std::vector<ProgramNotice>{{c.id, kT, c.base, c.effective}}));
        EXPECT_EQ(host.GetProgramParameter(kT, c.id, 0), c.base);
        EXPECT_EQ(host.GetProgramParameter(kT, c.id, 1), c.effective);
        EXPECT_EQ(Live(kT).bytes[c.byte], c.after);
        host.GetTimbreState(kT)->Set(TimbreStateRecord::kOffsets.At(size_t(c.offsetId - kTimbreOscBalance)), 0);
    }
    // The base sits in the timbre's base record of the mode, byte 2 for VDF 1's cutoff.
    EXPECT_EQ(host.GetTimbreBaseValues(kT)->Get(TimbreBaseValueRecord::kVdf1Cutoff), 80);
    // Bit 7 of the resonance bases mirrors the switch (off from the start): a base keeps it, and
    // the switch writes it in the program byte and in the base byte together.
    EXPECT_EQ(host.GetTimbreBaseValues(kT)->Get(TimbreBaseValueRecord::kVdf2Resonance), 0x80 | 99);
    host.SetProgramParameter(kT, kProgVdf2ResonanceOn, 0, 1);
    EXPECT_EQ(Edited(kT).bytes[134], 99);
    EXPECT_EQ(host.GetTimbreBaseValues(kT)->Get(TimbreBaseValueRecord::kVdf2Resonance), 99);
}

// A program audition plays in the engine's copy of the current timbre (0 here); a dropped edit
// must neither change the edit buffer nor overwrite what is auditioned.
TEST_F(ProgramParamTest, AuditionsDropEditsSilently) {
    host.GetLivePerformance().Write().Program(0).Set(ProgramRecord::kOsc2Delay, 77);
    host.GetAuditionFlags().program = true;
    host.SetProgramParameter(0, kProgOsc2Delay, 0, 10);
    EXPECT_EQ(Edited(0).Get(ProgramRecord::kOsc2Delay), 0);
    EXPECT_EQ(Live(0).Get(ProgramRecord::kOsc2Delay), 77);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host.GetLastEditedProgramParam(), 0);

    host.SetProgramParameter(1, kProgOsc2Delay, 0, 10); // another timbre goes through
    EXPECT_EQ(Edited(1).Get(ProgramRecord::kOsc2Delay), 10);
    EXPECT_EQ(Take().size(), 1u);

    host.GetAuditionFlags().program = false;
    host.GetAuditionFlags().combi = true; // a combi audition replaces every timbre
    host.SetProgramParameter(1, kProgOsc2Delay, 0, 20);
    EXPECT_EQ(Edited(1).Get(ProgramRecord::kOsc2Delay), 10);
    EXPECT_TRUE(Take().empty());
}

// Each MG's rate follows the tempo while it is synced: switching sync on, the note value and the
// count (the frequency knob while synced) hand the engine a new rate at once.
TEST_F(ProgramParamTest, TempoSyncedMgRatesAreDerivedAgainOnEachChange) {
    host.SetSampleRate(31250.0f);
    owner.tempo = 100.0f;
    auto step = [](int32_t noteValue, int32_t count) {
        return y5::TruncToInt(y5::MgTempoSyncRate(100.0f, 31250.0f, noteValue, count) * 660.0f);
    };
    Edited(kT).PitchMg().Set(y5::MgBlock::kNoteValue, 3);
    Edited(kT).PitchMg().Set(y5::MgBlock::kFrequency, 40);

    host.SetProgramParameter(kT, kProgPitchMgTempoSync, 0, 0);
    EXPECT_EQ(Edited(kT).PitchMg().Get(y5::MgBlock::kTempoSync), 1);
    EXPECT_EQ(host.GetToneGenerator().GetMgSyncStep(0, kT), step(3, 0));

    // While synced the knob sets the count 0..15 in byte 30 and leaves the frequency alone.
    host.SetProgramParameter(kT, kProgPitchMgFrequency, 0, 50);
    EXPECT_EQ(Edited(kT).bytes[30], 15);
    EXPECT_EQ(Edited(kT).bytes[25], 40);
    EXPECT_EQ(host.GetProgramParameter(kT, kProgPitchMgFrequency), 15);
    EXPECT_EQ(host.GetToneGenerator().GetMgSyncStep(0, kT), step(3, 15));

    Edited(kT).VdaMg().Set(y5::MgBlock::kTempoSync, 1);
    host.SetProgramParameter(kT, kProgVdaMgTempoDivision, 7, 0);
    EXPECT_EQ(host.GetToneGenerator().GetMgSyncStep(2, kT), step(7, 0));
}

// Listens for the oscillator mode and looks at the engine's copy at that moment.
class OscModeListener : public CY5HostListener {
public:
    explicit OscModeListener(CY5Host& host) : host_(host) {}
    void OnProgOscModeChanged(int32_t t, int32_t value, int32_t previous) override {
        liveEffects = host_.GetPerformanceCopy().Program(size_t(t)).InsertEffects();
        liveMode = host_.GetPerformanceCopy().Program(size_t(t)).Get(ProgramRecord::kOscMode);
    }
    EffectBlock liveEffects{};
    int32_t liveMode = -1;

private:
    CY5Host& host_;
};

TEST_F(ProgramParamTest, OscillatorModeChangePushesTheEditedEffectsAndResetsTheEasySelections) {
    OscModeListener modeListener(host);
    host.AddListener(&modeListener);
    host.SetProgramParameter(kT, kProgOscMode, 1, 0);
    host.SetVdfEditSelect(kT, 1);
    host.SetVdfEgEditSelect(kT, 1);
    host.SetVdaEgEditSelect(kT, 1);
    // An effect edit that has reached the edit buffer but not the engine's copy yet.
    Edited(kT).InsertEffects().Set(EffectBlock::kFx1Type, 12);
    Edited(kT).InsertEffects().Set(EffectBlock::kFx1Balance, 33);
    ASSERT_FALSE(Live(kT).InsertEffects() == Edited(kT).InsertEffects());

    host.SetProgramParameter(kT, kProgOscMode, 2, 0);
    // The effects were pushed from the engine's copy before the listeners were told: it must
    // have carried the edit by then.
    EXPECT_TRUE(modeListener.liveEffects == Edited(kT).InsertEffects());
    EXPECT_EQ(modeListener.liveMode, 2);
    EXPECT_EQ(host.GetVdfEditSelect(kT), 0);
    EXPECT_EQ(host.GetVdfEgEditSelect(kT), 0);
    EXPECT_EQ(host.GetVdaEgEditSelect(kT), 0);

    // Into double mode the selections stay.
    host.SetVdfEditSelect(kT, 1);
    host.SetProgramParameter(kT, kProgOscMode, 1, 0);
    EXPECT_EQ(host.GetVdfEditSelect(kT), 1);
    host.RemoveListener(&modeListener);
}

// Each mode edits its own edit buffer; the Global page keeps the mode before it.
TEST_F(ProgramParamTest, EditsLandInTheEditBufferOfTheBoundMode) {
    host.SetMode(kModeMulti, false);
    host.SetProgramParameter(2, kProgOsc2Delay, 0, 33);
    EXPECT_EQ(host.GetMultiEditBuffer().Program(2).Get(ProgramRecord::kOsc2Delay), 33);
    EXPECT_EQ(Edited(2).Get(ProgramRecord::kOsc2Delay), 0);
    EXPECT_EQ(Live(2).Get(ProgramRecord::kOsc2Delay), 33);

    host.SetMode(kModeGlobal, false);
    host.SetProgramParameter(2, kProgOsc2Delay, 0, 44);
    EXPECT_EQ(host.GetMultiEditBuffer().Program(2).Get(ProgramRecord::kOsc2Delay), 44);

    host.SetMode(kModeProgram, false);
    host.SetProgramParameter(0, kProgOsc2Delay, 0, 55);
    EXPECT_EQ(host.GetProgramModeBuffer().Program().Get(ProgramRecord::kOsc2Delay), 55);
    EXPECT_EQ(Live(0).Get(ProgramRecord::kOsc2Delay), 55);
    EXPECT_EQ(host.GetProgramParameter(5, kProgOsc2Delay), 55); // one program, whatever the timbre
}

TEST_F(ProgramParamTest, ResetSetsTheDefaultAndTurnsOnlyAnOnToggleOff) {
    struct Case {
        int32_t id;
        int64_t edited; // level set first
        int32_t reset;
    };
    const Case cases[] = {
        {kProgVda1EgDecayTime, 10, 49}, {kProgVdf2Slide7, 0, 1},     {kProgVdf1ResonanceOn, 0, 1},
        {kProgDrumKeyFlag1, 0, 1},      {kProgOsc2Interval, 7, 0},   {kProgHold, 0, 0},
        {kProgPitchMgFlagA, 0, 0},      {kProgVdfMgTempoSync, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        host.SetProgramParameter(kT, c.id, c.edited, c.edited); // a toggle turns on
        ASSERT_NE(host.GetProgramParameter(kT, c.id), c.reset);
        host.ResetProgramParameter(kT, c.id);
        EXPECT_EQ(host.GetProgramParameter(kT, c.id), c.reset);
    }
    // A toggle that is off stays off and nobody is told.
    Take();
    for (int32_t id : {kProgHold, kProgPitchMgFlagA, kProgVdaMgFlagA, kProgVdfMgFlagB}) {
        host.ResetProgramParameter(kT, id);
        EXPECT_EQ(host.GetProgramParameter(kT, id), 0) << id;
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(ProgramParamTest, TypedTextSetsTheNumberItBeginsWith) {
    host.SetProgramParameterFromText(kT, kProgOsc2Delay, 0, "42abc");
    EXPECT_EQ(host.GetProgramParameter(kT, kProgOsc2Delay), 42);
    host.SetProgramParameterFromText(kT, kProgOsc2Interval, 0, "  -7");
    EXPECT_EQ(host.GetProgramParameter(kT, kProgOsc2Interval), -7);
    host.SetProgramParameterFromText(kT, kProgOsc2Delay, 0, nullptr);
    EXPECT_EQ(host.GetProgramParameter(kT, kProgOsc2Delay), 42);
    host.SetProgramParameterFromText(kT, kProgOsc2Delay, 0, "");
    EXPECT_EQ(host.GetProgramParameter(kT, kProgOsc2Delay), 0);
}

// Ids, values and record bytes as chunks, files and hosts may bring them: every set stays inside
// the timbre's program (and its base record), and a timbre or id without a parameter changes no
// field at all.
TEST_F(ProgramParamTest, NoIdValueOrRecordByteWritesOutsideTheProgram) {
    // A view state from an image with drum edit key 200 for the timbre: it addresses key 127.
    ModeViewState::Combi view = host.GetCombiViewState();
    view.bytes[ModeViewState::Combi::kDrumEditKey.At(kT).offset] = 200;
    host.ApplyCombiViewState(view.bytes, view.Get(ModeViewState::Combi::kPage));
    host.SetProgramParameter(kT, kProgDrumKeyField12, 0, 127);
    EXPECT_EQ(Edited(kT).DrumKit().Key(127).Get(DrumKeyRecord::kExclusiveGroup), 127);

    host.SetOscLink(kT, 1);
    std::fill(std::begin(Edited(kT).bytes), std::end(Edited(kT).bytes), 0xFF);
    Edited(kT).Set(ProgramRecord::kOscMode, ProgramRecord::kOscModeDouble);
    const CombiRecord combi = host.GetCombiEditBuffer();
    const auto live = std::make_unique<PerformanceCopy>(host.GetPerformanceCopy());
    const TimbreBaseValueRecord otherBase = *host.GetTimbreBaseValues(kT + 1);
    const size_t program = CombiRecord::kPrograms.At(kT).offset;
    const size_t liveProgram = PerformanceCopy::kPrograms.At(kT).offset;

    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    for (int32_t id = -2; id <= kProgramParamCount + 1; ++id) {
        for (int64_t v : {kMin, int64_t(-129), int64_t(-1), int64_t(0), int64_t(1), int64_t(2), int64_t(200), kMax}) {
            host.SetProgramParameter(kT, id, v, v, v, 1);
            host.GetProgramParameter(kT, id, 0);
            host.GetProgramParameter(kT, id, 1);
        }
    }
    const CombiRecord& after = host.GetCombiEditBuffer();
    EXPECT_EQ(std::memcmp(after.bytes, combi.bytes, program), 0);
    EXPECT_EQ(std::memcmp(after.bytes + program + ProgramRecord::kSize, combi.bytes + program + ProgramRecord::kSize,
                          CombiRecord::kSize - program - ProgramRecord::kSize),
              0);
    const PerformanceCopy& liveAfter = host.GetPerformanceCopy();
    EXPECT_EQ(std::memcmp(liveAfter.bytes, live->bytes, liveProgram), 0);
    EXPECT_EQ(std::memcmp(liveAfter.bytes + liveProgram + ProgramRecord::kSize,
                          live->bytes + liveProgram + ProgramRecord::kSize,
                          PerformanceCopy::kSize - liveProgram - ProgramRecord::kSize),
              0);
    EXPECT_TRUE(*host.GetTimbreBaseValues(kT + 1) == otherBase);

    // An id beyond the table changes no field and tells nobody, but is committed and remembered.
    Take();
    const ProgramRecord before = Edited(kT);
    host.GetLivePerformance().Write().Program(kT).Set(ProgramRecord::kOsc2Delay, 5);
    host.SetProgramParameter(kT, kProgramParamCount, 1, 1);
    EXPECT_TRUE(Edited(kT) == before);
    EXPECT_TRUE(Live(kT) == before);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host.GetLastEditedProgramParam(), kProgramParamCount);
    EXPECT_EQ(host.GetProgramParameter(kT, kProgramParamCount), 0);

    // A timbre without a program: nothing happens.
    const CombiRecord whole = host.GetCombiEditBuffer();
    for (int32_t t : {-1, 8, 1000}) {
        host.SetProgramParameter(t, kProgOsc2Delay, 0, 50, 0, 1);
        host.ResetProgramParameter(t, kProgHold);
        host.ApplyLinkedOscillatorEdit(t, kProgVdf1Cutoff, 50);
        EXPECT_EQ(host.GetProgramParameter(t, kProgOsc2Delay), 0);
    }
    EXPECT_TRUE(host.GetCombiEditBuffer() == whole);
    EXPECT_TRUE(Take().empty());
}

} // namespace
