// Auditions: what an audition plays, that it never touches the edit buffers, that its revert puts
// the engine's copy back exactly, and that edits wait while it runs.
#include "tests/data/LibraryHostFixture.h"

#include <functional>

#include "data/FactoryReader.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using P = ProgramRecord;
constexpr size_t kSlot = PerformanceCopy::kAuditionTimbre;

// The engine's copy without its audition slot, which every audition leaves behind as it wants.
std::unique_ptr<PerformanceCopy> WithoutSlot(const PerformanceCopy& live) {
    auto copy = std::make_unique<PerformanceCopy>(live);
    copy->Put(PerformanceCopy::kTimbres.At(kSlot), TimbreRecord{});
    copy->Put(PerformanceCopy::kPrograms.At(kSlot), ProgramRecord{});
    return copy;
}

struct EditBuffers {
    CombiRecord combi;
    MultiRecord multi;
    ProgramModeRecord program;
    bool operator==(const EditBuffers&) const = default;
};

std::unique_ptr<EditBuffers> Buffers(CY5Host& h) {
    return std::make_unique<EditBuffers>(
        EditBuffers{h.GetCombiEditBuffer(), h.GetMultiEditBuffer(), h.GetProgramModeBuffer()});
}

class AuditionTest : public LibraryHostTest {
protected:
    // Card program Y01 5 a lead, Y03 3 a drum program on kit 2; card combi Y02 3 with timbre 0 on
    // channel 0 (the lead) and timbre 1 on channel 1 (the drums), the rest off. Combi mode with
    // that combi loaded, timbre 1 current.
    void SetUp() override {
        FactoryProgramRecord lead = FactoryFiles::Program("Bright Lead", 0);
        lead.bytes[P::kInsertEffects.offset + EffectBlock::kFx1Type.offset] = 3; // stored: type 4
        files.Put(files.programs, y5::CardProgramOffset(0, 5), lead);
        files.Put(files.programs, y5::CardProgramOffset(2, 3), FactoryFiles::Program("Beat Drums", 2, 2));
        files.Put(files.drumKits, y5::DrumKitOffset(2, 2), FactoryFiles::Kit("Y03 kit 2", 102));
        FactoryCombiHeader card = CombiHeader("Card Combi");
        SetTimbre(card, 0, 0, 5);
        SetTimbre(card, 1, 2, 3);
        files.Put(files.combis, y5::CardCombiOffset(1, 3), card);
        auto full = std::make_unique<CombiRecord>(InitCombiTemplate);
        full->Timbre(0).Set(T::kChannelByte, 3);
        full->Timbre(0).Set(T::kOutputAB, 2);
        files.Put(files.combis, y5::FullCombiOffset(0), *full);
        Start();
        host->LoadCombi(1, 3);
        MakeCurrent(1);
        listener->Clear();
    }

    // The current timbre of Combi and Multi mode, as the editor's view state holds it.
    void MakeCurrent(uint8_t timbre) {
        ModeViewState::Combi combi = host->GetCombiViewState();
        combi.Set(ModeViewState::Combi::kCurrentTimbre, timbre);
        host->ApplyCombiViewState(combi.bytes, combi.Get(ModeViewState::Combi::kPage));
        ModeViewState::Multi multi = host->GetMultiViewState();
        multi.Set(ModeViewState::Multi::kCurrentTimbre, timbre);
        host->ApplyMultiViewState(multi.bytes, multi.Get(ModeViewState::Multi::kPage));
    }

    const TimbreRecord& Live(size_t t) { return host->GetPerformanceCopy().Timbre(t); }
    const ProgramRecord& LiveProgram(size_t t) { return host->GetPerformanceCopy().Program(t); }
    bool LiveOff(size_t t) { return Live(t).Get(T::kTimbreOff) != 0; }
};

struct AuditionCase {
    const char* name;
    uint32_t mode;
    std::function<void(CY5Host&)> prepare; // before the state to restore is taken
    std::function<void(CY5Host&)> audition;
    std::function<void(CY5Host&)> revert;
};

TEST_F(AuditionTest, EveryRevertRestoresTheEngineCopyAndLeavesTheEditBuffersAlone) {
    auto none = [](CY5Host&) {};
    const AuditionCase cases[] = {
        {"card combi", kModeCombi, none, [](CY5Host& h) { h.AuditionCombi(1, 3); },
         [](CY5Host& h) { h.RevertCombiAudition(); }},
        {"full combi, browsing ends", kModeCombi, none, [](CY5Host& h) { h.AuditionCombi(21, 0); },
         [](CY5Host& h) { h.EndBrowsing(); }},
        {"card program", kModeCombi, none, [](CY5Host& h) { h.AuditionProgram(1, 0, 5); },
         [](CY5Host& h) { h.RevertProgramAudition(1); }},
        {"program, solo", kModeCombi, none,
         [](CY5Host& h) {
             h.SetProgramAuditionSolo(1, 1);
             h.AuditionProgram(1, 2, 3);
         },
         [](CY5Host& h) { h.EndBrowsing(); }},
        {"program in Multi mode", kModeMulti, none, [](CY5Host& h) { h.AuditionProgram(0, 21, 4); },
         [](CY5Host& h) { h.EndAudition(-1); }},
        {"program in Program mode", kModeProgram, none, [](CY5Host& h) { h.AuditionProgram(0, 0, 5); },
         [](CY5Host& h) { h.EndBrowsing(); }},
        {"drum kit, solo", kModeCombi, none, [](CY5Host& h) { h.AuditionDrumKit(1, 2, 2); },
         [](CY5Host& h) { h.RevertDrumKitAudition(); }},
        {"drum kit, shared", kModeCombi, [](CY5Host& h) { h.SetDrumKitAuditionSolo(0); },
         [](CY5Host& h) { h.AuditionDrumKit(1, 22, 3); }, [](CY5Host& h) { h.RevertDrumKitAudition(); }},
        {"multisound, solo", kModeMulti, none, [](CY5Host& h) { h.AuditionMultisound(0, 0, 7); },
         [](CY5Host& h) { h.RevertMultisoundAudition(); }},
        {"multisound, shared", kModeCombi, [](CY5Host& h) { h.SetMultisoundAuditionSolo(0); },
         [](CY5Host& h) { h.AuditionMultisound(1, 0, 2); }, [](CY5Host& h) { h.RevertMultisoundAudition(); }},
        {"drum sound, solo", kModeCombi, none, [](CY5Host& h) { h.AuditionDrumSound(1, 0, 9); },
         [](CY5Host& h) { h.RevertDrumSoundAudition(); }},
        {"drum sound, shared", kModeMulti, [](CY5Host& h) { h.SetDrumSoundAuditionSolo(0); },
         [](CY5Host& h) { h.AuditionDrumSound(0, 0, 9); }, [](CY5Host& h) { h.EndBrowsing(); }},
    };
    for (const AuditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CY5Host& h = *host;
        h.SetMode(c.mode, false);
        h.SetTimbreOff(1, 0, 0); // two sounding timbres in every mode that has them
        c.prepare(h);
        h.EndBrowsing();
        const auto live = WithoutSlot(h.GetPerformanceCopy());
        const auto buffers = Buffers(h);
        const uint16_t mask = h.GetTimbreEnableMask();

        c.audition(h);
        EXPECT_TRUE(*Buffers(h) == *buffers);
        EXPECT_FALSE(*WithoutSlot(h.GetPerformanceCopy()) == *live && !LiveOff(kSlot))
            << "the audition changed nothing that plays";
        c.revert(h);

        EXPECT_TRUE(*WithoutSlot(h.GetPerformanceCopy()) == *live);
        EXPECT_TRUE(*Buffers(h) == *buffers);
        EXPECT_TRUE(LiveOff(kSlot));
        EXPECT_EQ(h.GetTimbreEnableMask(), mask);
        EXPECT_EQ(h.GetLoadFadeFlags(), 0);
        h.SetDrumKitAuditionSolo(1);
        h.SetMultisoundAuditionSolo(1);
        h.SetDrumSoundAuditionSolo(1);
        h.SetProgramAuditionSolo(0, 1);
    }
}

// While a combi is auditioned no program edit lands; while a program is, only the current
// timbre's wait. The flags end with the revert.
TEST_F(AuditionTest, ProgramEditsWaitForTheAuditionsThatOwnTheirTimbre) {
    CY5Host& h = *host;
    auto edit = [&](int32_t t, int64_t level) {
        h.SetProgramParameter(t, kProgOsc2Delay, 0, level);
        return h.GetProgramParameter(t, kProgOsc2Delay);
    };
    h.AuditionCombi(21, 0);
    EXPECT_TRUE(h.GetAuditionFlags().combi);
    EXPECT_NE(edit(0, 11), 11);
    EXPECT_NE(edit(1, 12), 12);
    h.AuditionProgram(1, 0, 5);
    EXPECT_FALSE(h.GetAuditionFlags().combi);
    EXPECT_TRUE(h.GetAuditionFlags().program);
    EXPECT_EQ(edit(0, 13), 13);
    EXPECT_NE(edit(1, 14), 14);
    h.EndBrowsing();
    EXPECT_FALSE(h.IsItemAuditionRunning());
    EXPECT_EQ(edit(1, 15), 15);
}

// While a browser is open the tempo reaches the sound auditioned in the slot, which is in no edit
// buffer: from 120 to 240 BPM the step of each of its synced MGs doubles, so its period halves.
TEST_F(AuditionTest, TheAuditionedSoundsSyncedModulationFollowsTheTempo) {
    CY5Host& h = *host;
    ProgramRecord synced = InitProgramTemplate;
    const uint8_t noteValues[] = {3, 5, 7}; // pitch, VDF and VDA MG: 1/4, 1/8, 1/16
    for (int mg = 0; mg < 3; ++mg) {
        y5::MgBlock& block = mg == 0 ? synced.PitchMg() : mg == 1 ? synced.VdfMg() : synced.VdaMg();
        block.Set(y5::MgBlock::kTempoSync, 1);
        block.Set(y5::MgBlock::kNoteValue, noteValues[mg]);
        block.Set(y5::MgBlock::kTimes, 12);
    }
    h.StoreProgram(&synced, 22, 4);
    h.SetBlockSize(32);
    // One block rendered as the converter asks for it, with the plug-in host at the tempo.
    auto render = [&](float tempo) {
        owner.tempo = tempo;
        std::vector<float> samples(16 * 32);
        float* outputs[16];
        for (int c = 0; c < 16; ++c)
            outputs[c] = samples.data() + 32 * c;
        h.ProcessReplacing(nullptr, outputs, 32);
    };
    auto slotSteps = [&] {
        std::vector<int32_t> steps;
        for (int mg = 0; mg < 3; ++mg)
            steps.push_back(h.GetToneGenerator().GetMgSyncStep(mg, kSlot));
        return steps;
    };

    render(120.0f);
    h.OpenBrowser(1, nullptr); // the program browser
    h.AuditionProgram(1, 22, 4);
    const std::vector<int32_t> at120 = slotSteps();
    render(240.0f);
    const std::vector<int32_t> at240 = slotSteps();
    for (int mg = 0; mg < 3; ++mg) {
        EXPECT_GT(at120[mg], 0) << mg;
        EXPECT_NEAR(at240[mg], 2 * at120[mg], 1) << mg; // both truncated to whole steps
    }
}

TEST_F(AuditionTest, ACardProgramPlaysInTheSlotOnTheEditedTimbresChannel) {
    CY5Host& h = *host;
    h.AuditionProgram(1, 0, 5);
    const ProgramRecord& slot = LiveProgram(kSlot);
    EXPECT_EQ(FactoryFiles::Name(slot.bytes), "Bright Lead ");
    EXPECT_EQ(slot.bytes[93], 0x80);
    EXPECT_EQ(slot.bytes[134], 0x80);
    EXPECT_EQ(slot.InsertEffects().Get(EffectBlock::kFx1Type), 4);
    EXPECT_EQ(slot.InsertEffects().Get(EffectBlock::kFx1Pan), 129); // a program that is not a kit
    EXPECT_EQ(Live(kSlot).Get(T::kMidiChannel), 1);
    EXPECT_EQ(Live(kSlot).Get(T::kBank), 0);
    EXPECT_EQ(Live(kSlot).Get(T::kProgram), 5);
    EXPECT_EQ(Live(kSlot).Get(T::kIfxSwitch), 1);
    EXPECT_FALSE(LiveOff(kSlot));
    EXPECT_TRUE(LiveOff(1));  // the edited timbre makes way
    EXPECT_FALSE(LiveOff(0)); // solo off: the others play on

    // A drum program takes its kit from its own bank, pan codes converted.
    h.AuditionProgram(1, 2, 3);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kDrumKitBank), 2);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kDrumKitIndex), 2);
    EXPECT_EQ(LiveProgram(kSlot).DrumKit().Key(36).Get(DrumKeyRecord::kPan), 50);
}

// The solo option switches the other timbres off in the engine's copy only; every revert puts
// back each one the edit buffer has on.
TEST_F(AuditionTest, SoloSilencesTheOthersInTheEngineCopyOnly) {
    CY5Host& h = *host;
    h.SetProgramAuditionSolo(1, 1);
    EXPECT_EQ(h.GetProgramAuditionSolo(), 1);
    EXPECT_TRUE(LiveOff(0) && LiveOff(1));
    EXPECT_EQ(h.IsTimbreOff(0), 0);
    EXPECT_EQ(h.IsTimbreOff(1), 0);
    h.SetProgramAuditionSolo(0, 1);
    EXPECT_FALSE(LiveOff(0)); // not the current timbre
    h.SetProgramAuditionSolo(1, 1);
    h.RevertProgramAudition(1);
    EXPECT_FALSE(LiveOff(0));
    EXPECT_FALSE(LiveOff(1));
    EXPECT_TRUE(LiveOff(2));

    for (auto audition : {&CY5Host::AuditionDrumKit, &CY5Host::AuditionMultisound, &CY5Host::AuditionDrumSound}) {
        (h.*audition)(1, 0, 0);
        EXPECT_TRUE(LiveOff(0) && LiveOff(1));
        EXPECT_FALSE(LiveOff(kSlot));
        h.EndBrowsing();
        EXPECT_FALSE(LiveOff(0));
        EXPECT_FALSE(LiveOff(1));
        EXPECT_TRUE(LiveOff(kSlot));
    }
}

TEST_F(AuditionTest, AFullCombiRoutesFromItsOwnTimbres) {
    CY5Host& h = *host;
    h.AuditionCombi(21, 0);
    EXPECT_EQ(h.GetTimbreEnableMask(), 0x1FF);
    EXPECT_EQ(Live(0).Get(T::kMidiChannel), 3);
    // Output pair 2 of the stored timbre becomes a full send 2 in the copy played.
    EXPECT_EQ(Live(0).Get(T::kOutputAB), 0);
    EXPECT_EQ(Live(0).Get(T::kSend1), 0);
    EXPECT_EQ(Live(0).Get(T::kSend2), 99);
    h.RevertCombiAudition();
    EXPECT_EQ(Live(0).Get(T::kMidiChannel), 0);
    EXPECT_FALSE(h.GetAuditionFlags().combi);
}

TEST_F(AuditionTest, ACombiIsNotAuditionedOutsideCombiMode) {
    CY5Host& h = *host;
    h.SetMode(kModeMulti, false);
    const auto live = WithoutSlot(h.GetPerformanceCopy());
    h.AuditionCombi(1, 3);
    EXPECT_FALSE(h.GetAuditionFlags().combi);
    EXPECT_TRUE(*WithoutSlot(h.GetPerformanceCopy()) == *live);
}

TEST_F(AuditionTest, MultisoundsGoToTheOscillatorTheOpenBrowserEdits) {
    CY5Host& h = *host;
    h.SetMultisoundAuditionSolo(0);
    h.OpenBrowser(3, nullptr);
    h.AuditionMultisound(1, 0, 6);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kOsc2MultisoundNumber), 6);
    h.OpenBrowser(2, nullptr);
    h.AuditionMultisound(1, 0, 4);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kOsc1MultisoundNumber), 4);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kOsc2MultisoundNumber), LiveProgram(1).Get(P::kOsc2MultisoundNumber));

    // Solo on: the Init program with the sound on oscillator 1, on the edited timbre's channel.
    h.SetMultisoundAuditionSolo(1);
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kOsc1MultisoundNumber), 4);
    EXPECT_EQ(FactoryFiles::Name(LiveProgram(kSlot).bytes), "Init Prog   ");
    EXPECT_EQ(Live(kSlot).Get(T::kMidiChannel), 1);
}

TEST_F(AuditionTest, ASoloDrumSoundPlaysOnEveryKeyAtItsOwnNumber) {
    CY5Host& h = *host;
    h.AuditionDrumSound(1, 0, 300); // clamped to the bank's last sound
    const DrumKitRecord& kit = LiveProgram(kSlot).DrumKit();
    const int32_t index = kit.Key(0).Get(DrumKeyRecord::kSoundNumber);
    EXPECT_LT(index, 300);
    for (size_t k = 0; k < DrumKitRecord::kKeyCount; ++k) {
        EXPECT_EQ(kit.Key(k).Get(DrumKeyRecord::kSoundBank), 0);
        EXPECT_EQ(kit.Key(k).Get(DrumKeyRecord::kSoundNumber), index);
        EXPECT_EQ(kit.Key(k).Get(DrumKeyRecord::kByte3), k);
    }
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kOscMode), P::kOscModeDrumKit);
}

// The solo setter auditions again the kit the slot holds, a user kit as well.
TEST_F(AuditionTest, TheSoloSetterAuditionsTheSameKitAgain) {
    CY5Host& h = *host;
    DrumKitRecord user = FactoryFiles::Kit("User kit 3  ");
    h.StoreDrumKit(&user, 22, 3);
    h.AuditionDrumKit(1, 22, 3);
    h.SetDrumKitAuditionSolo(0);
    EXPECT_EQ(FactoryFiles::Name(LiveProgram(kSlot).DrumKit().bytes), "User kit 3  ");
    EXPECT_EQ(LiveProgram(kSlot).Get(P::kDrumKitBank), 22);
    EXPECT_FALSE(LiveOff(0)); // shared: the others play
    h.SetDrumKitAuditionSolo(1);
    EXPECT_EQ(FactoryFiles::Name(LiveProgram(kSlot).DrumKit().bytes), "User kit 3  ");
    EXPECT_TRUE(LiveOff(0));
}

} // namespace
