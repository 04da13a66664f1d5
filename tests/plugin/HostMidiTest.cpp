// MIDI dispatch: the model-event ring and its drain at the start of a render block, the monitors
// and note learn it reports (at the editor's idle pass when they arise in the render), bank
// selects, controller 92, the controller map, and the current timbre's channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ValueConversion.h"
#include "engine/fx/Y5fx.h"
#include "tests/plugin/SoundingHost.h"
#include "tests/support/FakeEditorRequests.h"

namespace {

using y5test::SoundingHost;
using Call = std::tuple<std::string, int32_t, int32_t>;

class RecordingListener : public CY5HostListener {
public:
    std::vector<Call> calls;
    void OnTimbreNoteMonitor(int32_t t, int32_t note) override { calls.emplace_back("note", t, note); }
    void OnTimbreNoteOffMonitor(int32_t t, int32_t note) override { calls.emplace_back("noteOff", t, note); }
    void OnTimbreVelocityMonitor(int32_t t, int32_t v) override { calls.emplace_back("velocity", t, v); }
    void OnTimbreVelocityOffMonitor(int32_t t, int32_t v) override { calls.emplace_back("velocityOff", t, v); }
    void OnMonitorNoteOn(int32_t note, int32_t v) override { calls.emplace_back("monitorOn", note, v); }
    void OnMonitorNoteOff(int32_t note, int32_t) override { calls.emplace_back("monitorOff", note, 0); }
    void OnTimbreMonitor2(int32_t t, int32_t value) override { calls.emplace_back("learn2", t, value); }
    void OnTimbreMonitor5(int32_t t, int32_t value) override { calls.emplace_back("learn5", t, value); }
    void OnTimbreMidiActivity(int32_t t) override { calls.emplace_back("activity", t, 0); }
    void OnMonitorModulation(int32_t wheel, int32_t v) override { calls.emplace_back("modulation", wheel, v); }
    void OnMonitorPitchBend(int32_t lsb, int32_t msb) override { calls.emplace_back("bend", lsb, msb); }

    size_t Count(const std::string& name, int32_t a = -1) const {
        size_t n = 0;
        for (const Call& c : calls)
            n += std::get<0>(c) == name && (a < 0 || std::get<1>(c) == a);
        return n;
    }
};

// Multi mode after a clean start: track t listens on channel t.
class HostMidiTest : public ::testing::Test {
protected:
    SoundingHost h;
    RecordingListener listener;
    void SetUp() override {
        h.host->SetMode(kModeMulti, false);
        Block(); // what start-up queued (the demo song's note-offs)
        h.host->AddListener(&listener);
    }
    // One render block, then the editor's idle pass that delivers what the render deferred.
    void Block() {
        h.Render(1);
        h.host->OnEditorIdle();
    }
};

TEST_F(HostMidiTest, MonitorsArriveAtTheIdlePassAfterTheBlockThatDrainsThem) {
    h.Midi(0x93, 60, 100);
    EXPECT_TRUE(listener.calls.empty()) << "the activity light waits for the block too";
    h.Render(1);
    EXPECT_TRUE(listener.calls.empty()) << "nothing reaches a listener on the audio thread";
    h.host->OnEditorIdle();
    EXPECT_EQ(listener.calls, (std::vector<Call>{{"activity", 3, 0}, {"note", 3, 60}, {"velocity", 3, 100}}));
}

// A key struck again while held gives up its old velocity to every track on the channel, and to
// no other; the note-off gives it up once more and leaves the key's count at 0.
TEST_F(HostMidiTest, AKeyStruckAgainReportsItsPreviousVelocityOff) {
    for (int i = 0; i < 3; ++i)
        h.Midi(0x93, 60, 100);
    h.Midi(0x83, 60, 0);
    Block();
    EXPECT_EQ(listener.Count("velocityOff"), 3u);
    EXPECT_EQ(listener.Count("velocityOff", 3), 3u);
    EXPECT_EQ(listener.Count("noteOff", 3), 1u);
    const y5::MidiMonitorTable& monitor = h.host->GetMidiMonitor(3);
    EXPECT_EQ(monitor.heldPerKey[60], 0);
    EXPECT_EQ(monitor.totalHeld, 0u);
    EXPECT_EQ(monitor.keys[60].count, 0);
    // The keyboard hears the note-on only on the current track's channel (track 0's), the note-off
    // on every channel a track listens on.
    EXPECT_EQ(listener.Count("monitorOn"), 0u);
    EXPECT_EQ(listener.Count("monitorOff", 60), 1u);
}

TEST_F(HostMidiTest, NoteLearnSlotsTakeTheKeyOrTheVelocity) {
    h.host->SetNoteLearn2(1);
    h.host->SetNoteLearn5(1);
    h.Midi(0x90, 64, 90);
    Block();
    EXPECT_EQ(listener.Count("learn2"), 1u);
    EXPECT_EQ(listener.Count("learn5"), 1u);
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), Call{"learn2", 0, 90}), listener.calls.end());
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), Call{"learn5", 0, 64}), listener.calls.end());
    EXPECT_EQ(listener.Count("monitorOn", 64), 1u) << "track 0 is the current track";
}

// The 1025th message finds the ring full and applies what waits first: nothing is lost.
TEST_F(HostMidiTest, AFullRingIsDrainedBeforeItIsWrittenAgain) {
    constexpr int kNotes = 1100;
    for (int i = 0; i < kNotes; ++i)
        h.Midi(0x92, 40 + i % 40, 1 + i % 120);
    Block();
    EXPECT_EQ(listener.Count("note", 2), static_cast<size_t>(kNotes));
    EXPECT_EQ(h.host->GetQueuedMidiRing().count, 0);
    EXPECT_EQ(h.host->GetMidiMonitor(2).totalHeld, static_cast<uint32_t>(kNotes));
}

TEST_F(HostMidiTest, ModulationAndBendMonitorFollowTheCurrentTrack) {
    h.Midi(0xB1, 1, 70); // track 1 is not the current one
    h.Midi(0xE1, 0, 80);
    h.Midi(0xB0, 1, 71);
    h.Midi(0xE0, 5, 90);
    Block();
    EXPECT_EQ(listener.Count("modulation"), 1u);
    EXPECT_EQ(listener.Count("bend"), 1u);
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), Call{"modulation", 1, 71}), listener.calls.end());
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), Call{"bend", 5, 90}), listener.calls.end());
}

// A bank select waits for its program change only on a channel some track takes program changes
// on; the program change ends the wait either way.
TEST_F(HostMidiTest, BankSelectWaitsOnlyWhereProgramChangesAreTaken) {
    struct Case {
        int channel;
        bool waits;
    };
    for (const Case& c : {Case{4, true}, Case{12, false}}) {
        h.Midi(0xB0 | c.channel, 32, 9);
        Block();
        const y5::MidiSelectionState& selection = h.host->GetMidiSelection(c.channel);
        EXPECT_EQ(selection.pendingBankSelect, c.waits ? 1 : 0) << c.channel;
        if (c.waits) {
            EXPECT_EQ(selection.pendingBank, 9);
        }
        h.Midi(0xC0 | c.channel, 5, 0);
        Block();
        EXPECT_EQ(selection.pendingBankSelect, 0) << c.channel;
    }

    // With the global program filter off neither is taken.
    h.host->SetGlobalSetting(kGlobalFilterProgram);
    h.Midi(0xB4, 32, 3);
    Block();
    EXPECT_EQ(h.host->GetMidiSelection(4).pendingBankSelect, 0);
}

// A program change loads by mode and channel: in Multi mode each track on the channel that takes
// program changes, from the pending bank or its own; in Program mode the one timbre on the global
// channel; in Combi mode on a channel other than the global one the timbres there.
TEST_F(HostMidiTest, ProgramChangesLoadProgramsByModeAndChannel) {
    using T = TimbreRecord;
    auto loaded = [](const TimbreRecord& timbre) {
        return std::pair<int, int>{timbre.Get(T::kBank), timbre.Get(T::kProgram)};
    };
    MultiRecord& multi = h.host->GetMultiEditBuffer();
    h.Midi(0xB3, 32, 4);
    h.Midi(0xC3, 7, 0);
    Block();
    EXPECT_EQ(loaded(multi.Timbre(3)), (std::pair{4, 7}));
    EXPECT_EQ(loaded(h.host->GetPerformanceCopy().Timbre(3)), (std::pair{4, 7}));
    h.Midi(0xC3, 8, 0); // no bank select: the track's own bank
    Block();
    EXPECT_EQ(loaded(multi.Timbre(3)), (std::pair{4, 8}));

    multi.Timbre(2).Set(T::kReceiveProgramChange, 0);
    h.host->GetLivePerformance().Write().Timbre(2).Set(T::kReceiveProgramChange, 0);
    const auto before = loaded(multi.Timbre(2));
    h.Midi(0xC2, 9, 0);
    Block();
    EXPECT_EQ(loaded(multi.Timbre(2)), before) << "the track takes no program changes";

    h.host->SetMode(kModeProgram, false);
    h.Midi(0xB0, 32, 1);
    h.Midi(0xC0, 9, 0);
    Block();
    EXPECT_EQ(loaded(h.host->GetProgramModeBuffer().Timbre()), (std::pair{1, 9}));

    h.host->SetMode(kModeCombi, false);
    CombiRecord& combi = h.host->GetCombiEditBuffer();
    {
        y5::LivePerformance::Writer live = h.host->GetLivePerformance().Write();
        for (TimbreRecord* timbre : {&combi.Timbre(2), &live.Timbre(2)}) {
            timbre->SetMidiChannel(5);
            timbre->Set(T::kReceiveProgramChange, 1);
        }
    }
    const int bank = combi.Timbre(2).Get(T::kBank);
    h.Midi(0xC5, 3, 0);
    Block();
    EXPECT_EQ(loaded(combi.Timbre(2)), (std::pair{bank, 3}));
}

// A load made by a program change happens in the render, on the audio thread: the editor's redraw
// it asks for waits for the idle pass like every notification.
TEST_F(HostMidiTest, AProgramChangesRedrawWaitsForTheIdlePass) {
    FakeEditorRequests editor;
    h.host->SetMainListener(&editor);
    h.Midi(0xC3, 2, 0);
    h.Render(1);
    EXPECT_TRUE(editor.Log().empty());
    h.host->OnEditorIdle();
    EXPECT_EQ(editor.Log(), std::vector<std::string>{"invalidate all"});
    h.host->SetMainListener(nullptr);
}

// Controller 92 switches the rotary speakers of the master section on the global channel and
// those of the insert sections of the tracks on its channel: fast from 64 on.
TEST_F(HostMidiTest, Controller92SwitchesRotarySpeakers) {
    constexpr int32_t master = 0, track2 = 3, track5 = 6;
    for (int32_t section : {master, track2, track5})
        h.host->GetLivePerformance().Write().PushValue(section, kFxSectionUnit, kFxSectionFx2Type, 25);
    auto speed = [&](int32_t section) { return h.host->GetLivePerformance().SectionValue(section, 1, 27); };
    const int32_t slow = speed(master);

    h.Midi(0xB2, 92, 64);
    Block();
    EXPECT_EQ(speed(track2), 1);
    EXPECT_EQ(speed(track5), slow) << "track 5 is on another channel";
    EXPECT_EQ(speed(master), slow) << "channel 2 is not the global channel";

    h.Midi(0xB0, 92, 127); // the global channel, and track 0's
    Block();
    EXPECT_EQ(speed(master), 1);
    h.Midi(0xB0, 92, 63);
    Block();
    EXPECT_EQ(speed(master), 0);
    EXPECT_EQ(speed(track2), 1);
}

// The controller map: each target gets the controller value scaled to its range, through the host
// automation of each track on the channel; the performance offsets only for tracks that take
// control changes.
TEST_F(HostMidiTest, AMappedControllerMovesItsTargetThroughTheHostAutomation) {
    struct Case {
        int32_t target;
        int32_t value;
        int32_t kind; // -1: nothing is sent
        float sent;
    };
    const Case cases[] = {
        {kTimbreLevel, 127, 0, 1.0f},
        {kTimbreLevel, 64, 0, IndexToNormalized(50, 100, 0)},
        {kTimbrePan, 64, 1, IndexToNormalized(50, 101, 0)},
        {kTimbreMute, 64, 2, 1.0f},
        {kTimbreSolo, 63, 3, 0.0f},
        {kTimbreVdfCutoff, 0, 6, 0.0f},
        {kTimbreDryWetBalance, 127, 12, 1.0f},
        {kTimbreSend2, 127, 14, 1.0f},
        {kTimbreOutputAB, 127, -1, 0.0f},
    };
    for (const Case& c : cases) {
        h.host->AssignController(c.target, 20);
        h.owner.automated.clear();
        h.Midi(0xB5, 20, static_cast<uint8_t>(c.value));
        Block();
        if (c.kind < 0) {
            EXPECT_TRUE(h.owner.automated.empty()) << c.target;
            continue;
        }
        EXPECT_EQ(h.owner.automated, (std::vector<std::pair<int32_t, float>>{{1 + 15 * 5 + c.kind, c.sent}}))
            << "target " << c.target << " value " << c.value;
    }

    // A track that lets no control changes through takes no offsets; its level still moves.
    h.host->GetMultiEditBuffer().Timbre(5).Set(TimbreRecord::kReceiveControlChange, 0);
    h.host->AssignController(kTimbreVdfCutoff, 21);
    h.owner.automated.clear();
    h.Midi(0xB5, 21, 100);
    Block();
    EXPECT_TRUE(h.owner.automated.empty());
}

TEST_F(HostMidiTest, MappedSendsAreNoTargetOutsideMultiMode) {
    h.host->SetMode(kModeCombi, false); // the Init combi: every timbre on channel 0
    h.host->AssignController(kTimbreSend1, 30);
    h.owner.automated.clear();
    h.Midi(0xB0, 30, 127);
    Block();
    EXPECT_TRUE(h.owner.automated.empty());
}

// The demo song and the on-screen keyboard play on the current track's channel.
TEST_F(HostMidiTest, MessagesForTheCurrentTimbreTakeItsChannel) {
    ModeViewState::Multi view = h.host->GetMultiViewState();
    view.Set(ModeViewState::Multi::kCurrentTimbre, 6);
    h.host->ApplyMultiViewState(view.bytes, view.Get(ModeViewState::Multi::kPage));
    ASSERT_EQ(h.host->GetCurrentTimbre(), 6);
    h.host->SendMidiToCurrentTimbre(0x93, 50, 80, 0);
    Block();
    EXPECT_EQ(listener.Count("note"), 1u);
    EXPECT_EQ(listener.Count("note", 6), 1u);
    EXPECT_EQ(listener.Count("monitorOn", 50), 1u);
}

} // namespace
