// Modes of the host object: what a mode change rebinds and reloads and in which order it is told,
// the Global page acting on the mode before it, pages per mode, the view state applied from
// images, and the tempo-synchronised MG rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ValueConversion.h"
#include "plugin/MgTempoSync.h"
#include "plugin/Y5Host.h"
#include "tests/support/FakeEditorRequests.h"
#include "tests/support/TestHostOwner.h"

namespace {

using C = ModeViewState::Combi;
using M = ModeViewState::Multi;
using P = ModeViewState::Program;

std::vector<std::string> gLog;

// Logs mode and page changes with what the host answers at that moment, and counts the monitor
// resets a mode change sends.
class ModeListener : public CY5HostListener {
public:
    ModeListener(std::string name, CY5Host& host) : name_(std::move(name)), host_(host) {}
    void OnHostModeChanged(uint32_t newMode, uint32_t previousMode) override {
        gLog.push_back(name_ + " mode " + std::to_string(newMode) + "<" + std::to_string(previousMode) + " timbre " +
                       std::to_string(host_.GetCurrentTimbre()));
    }
    void OnHostPageChanged(uint32_t newPage, uint32_t previousPage) override {
        gLog.push_back(name_ + " page " + std::to_string(newPage));
    }
    void OnMonitorNoteOff(int32_t note, int32_t zero) override {
        EXPECT_EQ(note, static_cast<int32_t>(noteOffs.size() % 128)); // ascending from 0
        EXPECT_EQ(zero, 0);
        noteOffs.push_back(note);
    }
    void OnMonitorPitchBend(int32_t lsb, int32_t msb) override { bends.emplace_back(lsb, msb); }
    void OnMonitorModulation(int32_t wheel, int32_t value) override { modulations.emplace_back(wheel, value); }

    std::vector<int32_t> noteOffs;
    std::vector<std::pair<int32_t, int32_t>> bends, modulations;

private:
    std::string name_;
    CY5Host& host_;
};

template <class View> View WithByte(View view, size_t offset, uint8_t value) {
    view.bytes[offset] = value;
    return view;
}

class HostModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        host.SetMainListener(&manager);
        host.AddListener(&first);
        host.AddListener(&second);
        // Combi edits timbre 3, Multi track 5.
        const C combi = WithByte(host.GetCombiViewState(), C::kCurrentTimbre.offset, 3);
        host.ApplyCombiViewState(combi.bytes, combi.Get(C::kPage));
        const M multi = WithByte(host.GetMultiViewState(), M::kCurrentTimbre.offset, 5);
        host.ApplyMultiViewState(multi.bytes, multi.Get(M::kPage));
    }
    void TearDown() override { host.SetMainListener(nullptr); }

    TestHostOwner owner;
    CY5Host host{&owner};
    FakeEditorRequests manager{gLog, "manager "};
    ModeListener first{"first", host}, second{"second", host};
};

size_t IndexOf(const std::string& entry) {
    const auto it = std::find(gLog.begin(), gLog.end(), entry);
    EXPECT_NE(it, gLog.end()) << entry;
    return static_cast<size_t>(it - gLog.begin());
}

TEST_F(HostModesTest, AModeChangeRebindsThenTellsTheEditorThenTheListenersLastFirst) {
    EXPECT_EQ(host.GetCurrentTimbre(), 3);
    host.SetMode(kModeMulti, false);
    EXPECT_EQ(host.GetBoundMode(), kModeMulti);
    // The listeners already see the rebound accessors: the current timbre is Multi's.
    const size_t manager = IndexOf("manager mode 1<0");
    const size_t last = IndexOf("second mode 1<0 timbre 5");
    const size_t firstRegistered = IndexOf("first mode 1<0 timbre 5");
    EXPECT_LT(manager, last);
    EXPECT_LT(last, firstRegistered);
    EXPECT_EQ(firstRegistered, gLog.size() - 1);
    // The mode's remembered page is applied before the mode is announced.
    EXPECT_LT(IndexOf("manager page 4<4"), manager);

    // Each listener was told every note is off, the bend centred and the wheel at 0.
    for (const ModeListener* l : {&first, &second}) {
        EXPECT_EQ(l->noteOffs.size(), 128u);
        EXPECT_EQ(l->bends, (std::vector<std::pair<int32_t, int32_t>>{{0, 64}}));
        EXPECT_EQ(l->modulations, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
    }
    EXPECT_EQ(host.GetLoadFadeFlags(), 0); // every bus faded back in once the reload is done
}

TEST_F(HostModesTest, TheGlobalPageActsOnTheModeBeforeIt) {
    host.SetMode(kModeMulti, false);
    host.SetPage(kPageVda, false);
    host.SetMode(kModeGlobal, false);
    EXPECT_EQ(host.GetMode(), kModeGlobal);
    EXPECT_EQ(host.GetPreviousMode(), kModeMulti);
    EXPECT_EQ(host.GetEffectiveMode(), kModeMulti);
    EXPECT_EQ(host.GetBoundMode(), kModeMulti);
    EXPECT_EQ(host.GetCurrentTimbre(), 5);
    EXPECT_EQ(host.GetPage(), kPageVda); // the Multi page, while the layer manager shows the Global one
    EXPECT_EQ(gLog.back(), "first mode 3<1 timbre 5");

    host.SetOscLink(3, 1); // stores into the Multi block
    EXPECT_EQ(host.GetMultiViewState().Get(M::kOscLink.At(3)), 1);
    EXPECT_EQ(host.GetCombiViewState().Get(C::kOscLink.At(3)), 0);

    host.SetMode(kModeCombi, false);
    EXPECT_EQ(host.GetPreviousMode(), kModeGlobal);
    EXPECT_EQ(host.GetCurrentTimbre(), 3);
    EXPECT_EQ(host.GetOscLink(3), 0);
}

TEST_F(HostModesTest, ForcingTheGlobalPageAgainLeavesViewOperationsWithoutAMode) {
    host.SetMode(kModeGlobal, false);
    host.SetMode(kModeGlobal, true); // previous mode becomes Global itself
    EXPECT_EQ(host.GetPreviousMode(), kModeGlobal);
    const C before = host.GetCombiViewState();
    host.SetDrumEditKey(3, 9); // stores nowhere
    EXPECT_EQ(host.GetCombiViewState(), before);
    EXPECT_EQ(host.GetDrumEditKey(3), 0);
    // The bound accessors still answer for Combi.
    EXPECT_EQ(host.GetCurrentTimbre(), 3);
    EXPECT_EQ(host.GetTimbreProgramRecord(2), &host.GetCombiEditBuffer().Program(2));

    gLog.clear();
    host.SetMode(kModeCombi, false);
    host.SetMode(kModeCombi, true); // a forced repeat reloads and tells everything again
    EXPECT_EQ(host.GetPreviousMode(), kModeCombi);
    EXPECT_EQ(gLog.back(), "first mode 0<0 timbre 3");
}

TEST_F(HostModesTest, PagesAreRememberedPerModeAndNotOnTheGlobalPage) {
    host.SetPage(kPageVdf, false);
    host.SetMode(kModeMulti, false);
    EXPECT_EQ(host.GetPage(), kPageEasy); // Multi's start page
    host.SetPage(kPageMidi, false);
    host.SetMode(kModeGlobal, false);
    host.SetPage(kPageMain, false); // remembered for no mode
    gLog.clear();
    host.SetMode(kModeCombi, false);
    EXPECT_EQ(host.GetPage(), kPageVdf);
    EXPECT_EQ(gLog.front(), "manager page 6<1");
    host.SetMode(kModeMulti, false);
    EXPECT_EQ(host.GetPage(), kPageMidi);
    EXPECT_EQ(host.GetMultiViewState().Get(M::kPage), kPageMidi);
    EXPECT_EQ(host.GetCombiViewState().Get(C::kPage), kPageVdf);
}

TEST_F(HostModesTest, EachModeBindsItsOwnRecords) {
    struct Case {
        uint32_t mode;
        ProgramRecord* program2;
        EffectBlock* effects2;
    };
    ProgramRecord& programMode = host.GetProgramModeBuffer().Program();
    const Case cases[] = {
        {kModeCombi, &host.GetCombiEditBuffer().Program(2), &host.GetCombiEditBuffer().Program(2).InsertEffects()},
        {kModeMulti, &host.GetMultiEditBuffer().Program(2), &host.GetMultiEditBuffer().Program(2).InsertEffects()},
        {kModeProgram, &programMode, &programMode.InsertEffects()},
    };
    for (const Case& c : cases) {
        host.SetMode(c.mode, false);
        EXPECT_EQ(host.GetTimbreProgramRecord(2), c.program2) << c.mode;
        EXPECT_EQ(host.GetTimbreInsertEffects(2), c.effects2);
        EXPECT_EQ(host.GetTimbreProgramRecord(8), nullptr);
        EXPECT_EQ(host.GetProgramMirror(8), nullptr);
        EXPECT_NE(host.GetProgramMirror(2), nullptr);

        // Committing copies the bound program into the engine's slot.
        host.GetTimbreProgramRecord(2)->Set(ProgramRecord::kOsc2Delay, 40 + c.mode);
        host.CommitTimbreProgram(2);
        EXPECT_EQ(host.GetPerformanceCopy().Program(2).Get(ProgramRecord::kOsc2Delay), 40 + c.mode);

        // Base values: the low 8 bits; the resonance bytes keep bit 7.
        host.SetTimbreBaseValue(TimbreBaseValueRecord::kVdf1Cutoff.offset, 0x155, 2);
        host.SetTimbreBaseValue(TimbreBaseValueRecord::kVdf1Resonance.offset, 0x7F, 2);
        host.SetInsertFxBalanceBase(3, 42, 2);
        const TimbreBaseValueRecord* base = host.GetTimbreBaseValues(2);
        EXPECT_EQ(base->Get(TimbreBaseValueRecord::kVdf1Cutoff), 0x55);
        EXPECT_EQ(base->Get(TimbreBaseValueRecord::kVdf1Resonance), 0xFF);
        EXPECT_EQ(base->Get(TimbreBaseValueRecord::kFx2Balance2), 42);
    }
    // Program mode has one timbre: every timbre reaches it.
    EXPECT_EQ(host.GetTimbreBaseValues(6), host.GetTimbreBaseValues(0));
    EXPECT_EQ(host.GetCurrentTimbre(), 0);
}

TEST_F(HostModesTest, ProgramModePlaysTheProgramRecordOnTheGlobalChannel) {
    host.SetGlobalSetting(kGlobalMidiChannel, 5);
    ProgramModeRecord& buffer = host.GetProgramModeBuffer();
    buffer.Timbre().Set(TimbreRecord::kProgram, 17);
    buffer.Program().Set(ProgramRecord::kOsc2Delay, 33);
    host.SetMode(kModeProgram, false);

    const PerformanceCopy& live = host.GetPerformanceCopy();
    EXPECT_EQ(live.Program(0).Get(ProgramRecord::kOsc2Delay), 33);
    EXPECT_EQ(live.Timbre(0).Get(TimbreRecord::kProgram), 17);
    // Channel 5 everywhere, the timbre-off bits kept: the Program-mode timbre plays since start-up,
    // the Init timbres in the other slots stay off.
    for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t)
        EXPECT_EQ(live.Timbre(t).Get(TimbreRecord::kChannelByte), t == 0 ? 0x05 : 0x15) << t;
    EXPECT_EQ(live.Timbre(8).Get(TimbreRecord::kSend1), 0);
    EXPECT_EQ(live.Timbre(1).Get(TimbreRecord::kSend1), 99);
    EXPECT_EQ(live.Common().Get(CommonRecord::kReturn1Output), 0);
    EXPECT_EQ(buffer.Timbre().Get(TimbreRecord::kMidiChannel), 5);
    EXPECT_EQ(host.GetHostProgramNumber(), 17);
    EXPECT_EQ(owner.currentPrograms.back(), 17);
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x1FF);
}

TEST_F(HostModesTest, CombiAndMultiReloadTheirEditBuffersAndAudibleMasks) {
    host.GetMultiEditBuffer().Timbre(5).Set(TimbreRecord::kProgram, 23);
    host.GetMultiEditBuffer().Program(4).Set(ProgramRecord::kOsc2Delay, 12);
    const M multi = WithByte(host.GetMultiViewState(), M::kAudibleMask.offset, 0x0F);
    host.ApplyMultiViewState(multi.bytes, multi.Get(M::kPage));
    host.SetMode(kModeMulti, false);
    EXPECT_EQ(host.GetPerformanceCopy().Program(4).Get(ProgramRecord::kOsc2Delay), 12);
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x10F);
    EXPECT_EQ(host.GetHostProgramNumber(), 23); // the program of the current track

    const C combi = WithByte(host.GetCombiViewState(), C::kIndex.offset, 41);
    host.ApplyCombiViewState(combi.bytes, combi.Get(C::kPage));
    host.GetCombiEditBuffer().Program(4).Set(ProgramRecord::kOsc2Delay, 77);
    host.SetMode(kModeCombi, false);
    EXPECT_EQ(host.GetPerformanceCopy().Program(4).Get(ProgramRecord::kOsc2Delay), 77);
    EXPECT_EQ(host.GetHostProgramNumber(), 41); // the current combi's index
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x1FF);
}

// View bytes from an image or file: every byte that indexes something is clamped, the others
// are kept, and no later edit on the current timbre reaches outside a record.
TEST_F(HostModesTest, OutOfRangeViewBytesNeverReachAnIndex) {
    uint8_t image[C::kViewSize];
    std::memset(image, 0xFF, sizeof(image));
    host.ApplyCombiViewState(image, 12345);
    const C& combi = host.GetCombiViewState();
    EXPECT_EQ(combi.Get(C::kCurrentTimbre), 7);
    EXPECT_EQ(combi.Get(C::kBank), 36);
    EXPECT_EQ(combi.Get(C::kIndex), 0xFF); // its range depends on the bank; the library clamps it
    EXPECT_EQ(combi.Get(C::kReserved), 0xFF);
    EXPECT_EQ(combi.Get(C::kAudibleMask), 0xFF);
    EXPECT_EQ(combi.Get(C::kVdfView.At(2)), 0xFF); // packed bits: every value is valid
    EXPECT_EQ(combi.Get(C::kPage), 12345u);
    for (const y5::U8Field& flag : {C::kMasterFxSelect, C::kTableView, C::kLinkAllOn, C::kLinkAllOff})
        EXPECT_EQ(combi.Get(flag), 1);
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(combi.Get(C::kDrumEditKey.At(t)), 127);
        for (const auto& flags :
             {C::kDrumKeyFollowsNote, C::kInsertFxSelect, C::kMute, C::kSolo, C::kTimbreLink, C::kOscLink})
            EXPECT_EQ(combi.Get(flags.At(t)), 1);
    }
    const int32_t t = host.GetCurrentTimbre();
    EXPECT_EQ(t, 7);
    EXPECT_EQ(host.GetDrumEditKey(t), 127);
    EXPECT_EQ(host.GetInsertFxSelect(t), 1);
    host.SetDrumEditKey(t, 5);
    EXPECT_EQ(host.GetDrumEditKey(7), 5);

    uint8_t multiImage[M::kViewSize];
    std::memset(multiImage, 0x80, sizeof(multiImage));
    host.ApplyMultiViewState(multiImage, 4);
    EXPECT_EQ(host.GetMultiViewState().Get(M::kCurrentTimbre), 7);
    EXPECT_EQ(host.GetMultiViewState().Get(M::kDrumEditKey.At(0)), 127);

    uint8_t programImage[P::kViewSize];
    std::memset(programImage, 0xFF, sizeof(programImage));
    host.ApplyProgramViewState(programImage, 4);
    const P& program = host.GetProgramViewState();
    EXPECT_EQ(program.Get(P::kDrumEditKey), 127);
    for (const y5::U8Field& flag : {P::kDrumKeyFollowsNote, P::kInsertFxSelect, P::kMute, P::kSolo, P::kOscLink})
        EXPECT_EQ(program.Get(flag), 1);
    EXPECT_EQ(program.Get(P::kReserved), 0xFF);
}

TEST(MgTempoSyncTest, RateFollowsTempoNoteValueAndCount) {
    struct Case {
        float tempo;
        int32_t noteValue;
        int32_t count;
        float rate;
    };
    const Case cases[] = {
        {120.0f, 3, 15, 120.0f * 65536.0f / (2.5f * 31250.0f * 1.0f * 24.0f)}, // "1/4" once: about 4.194
        {120.0f, 0, 0, 120.0f * 65536.0f / (2.5f * 31250.0f * 16.0f * 96.0f)},
        {60.0f, 9, 14, 60.0f * 65536.0f / (2.5f * 31250.0f * 2.0f * 3.0f)},
        // Bytes from outside: note value and count are clamped to the table and to 0..15.
        {120.0f, 200, 200, 120.0f * 65536.0f / (2.5f * 31250.0f * 1.0f * 3.0f)},
        {120.0f, -1, -7, 120.0f * 65536.0f / (2.5f * 31250.0f * 16.0f * 96.0f)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(y5::MgTempoSyncRate(c.tempo, 31250.0f, c.noteValue, c.count), c.rate)
            << c.noteValue << " " << c.count;
    EXPECT_NEAR(y5::MgTempoSyncRate(120.0f, 31250.0f, 3, 15), 4.194f, 0.001f);
}

TEST_F(HostModesTest, TempoSyncReadsTheRightRecordsAndSurvivesBytesFromOutside) {
    host.SetSampleRate(31250.0f);
    ProgramRecord& edited = host.GetCombiEditBuffer().Program(2);
    edited.VdfMg().Set(y5::MgBlock::kNoteValue, 3);
    edited.VdfMg().Set(y5::MgBlock::kTimes, 15);
    const float rate = host.ApplyVdfMgTempoSync(2, false, 120.0f);
    EXPECT_NEAR(rate, 4.194f, 0.001f);
    // The engine keeps the step per control period of 660 samples (pitch, VDF, VDA = MG 0, 1, 2).
    EXPECT_EQ(host.GetToneGenerator().GetMgSyncStep(1, 2), y5::TruncToInt(rate * 660.0f));

    // Out-of-range bytes, as a chunk may carry them, in the edit buffer and the live copy.
    edited.PitchMg().Set(y5::MgBlock::kNoteValue, 250);
    edited.PitchMg().Set(y5::MgBlock::kTimes, 250);
    const float clamped = y5::MgTempoSyncRate(120.0f, 31250.0f, 9, 15);
    EXPECT_FLOAT_EQ(host.ApplyPitchMgTempoSync(2, false, 120.0f), clamped);
    {
        y5::LivePerformance::Writer writer = host.GetLivePerformance().Write();
        y5::MgBlock& live = writer.Program(8).VdaMg();
        live.Set(y5::MgBlock::kNoteValue, 10);
        live.Set(y5::MgBlock::kTimes, 16);
    }
    EXPECT_FLOAT_EQ(host.ApplyVdaMgTempoSync(50, true, 120.0f), clamped); // timbre 50 is slot 8
    EXPECT_EQ(host.GetToneGenerator().GetMgSyncStep(2, 8), y5::TruncToInt(clamped * 660.0f));
    EXPECT_FLOAT_EQ(host.ApplyVdaMgTempoSync(50, false, 120.0f),
                    y5::MgTempoSyncRate(120.0f, 31250.0f, 0, 0)); // timbre 7 of the edit buffer
}

} // namespace
