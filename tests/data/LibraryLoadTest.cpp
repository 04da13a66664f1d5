// Loading library items: what reaches the edit buffers and the engine's copy, what the loads reset
// and re-derive, what they tell, the engine refresh, and the engine's copy never seen half
// written.
#include "tests/data/LibraryHostFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

#include "editor/kit/QRVLayerManager.h"
#include "engine/WaveData.h"
#include "engine/fx/Y5fx.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using P = ProgramRecord;

std::string Name(const uint8_t* bytes) {
    return FactoryFiles::Name(bytes);
}

class LibraryLoadTest : public LibraryHostTest {
protected:
    // Card combi Y02 3: timbre 0 a lead on output 1, timbre 1 a drum program on output 1, timbre
    // 2 off with output pairs 5/6, the rest off. Disk combi R03 2 refers to disk programs.
    void SetUp() override {
        FactoryProgramRecord lead = FactoryFiles::Program("Bright Lead", 0);
        lead.bytes[P::kInstrumentCategoryMask.offset + 1] = 0x04;                // 0x0400 SYNTH LEAD
        lead.bytes[P::kInsertEffects.offset + EffectBlock::kFx1Type.offset] = 0; // type 1
        lead.bytes[P::kPitchMg.offset + y5::MgBlock::kNoteValue.offset] = 3;
        lead.bytes[P::kPitchMg.offset + y5::MgBlock::kTimes.offset] = 15;
        files.Put(files.programs, y5::CardProgramOffset(0, 5), lead);
        FactoryProgramRecord drums = FactoryFiles::Program("Beat Drums", 2, 2);
        drums.bytes[P::kOsc2MultisoundBank.offset] = 7;
        files.Put(files.programs, y5::CardProgramOffset(2, 3), drums);
        files.Put(files.drumKits, y5::DrumKitOffset(2, 2), FactoryFiles::Kit("Y03 kit 2", 102));
        files.Put(files.drumKits, y5::DrumKitOffset(0, 0), FactoryFiles::Kit("Y01 kit 0", 103));

        FactoryCombiHeader card = CombiHeader("Card Combi");
        SetTimbre(card, 0, 0, 5);
        card.bytes[CombiRecord::kTimbres.At(0).offset + T::kOutputCD.offset] = 7;
        SetTimbre(card, 1, 2, 3);
        card.bytes[CombiRecord::kTimbres.At(2).offset + T::kOutputAB.offset] = 5;
        card.bytes[CombiRecord::kTimbres.At(2).offset + T::kOutputCD.offset] = 6;
        card.bytes[CombiRecord::kInstrumentCategoryMask.offset + 1] = 0x02;         // 0x0200 BASS
        card.bytes[CombiRecord::kCommon.offset + EffectBlock::kFx1Type.offset] = 4; // type 5
        files.Put(files.combis, y5::CardCombiOffset(1, 3), card);

        FactoryCombiHeader disk = CombiHeader("Disk Combi");
        SetTimbre(disk, 0, 28, 35);
        SetTimbre(disk, 1, 29, 120);
        SetTimbre(disk, 2, 28, 10);
        files.Put(files.combis, y5::DiskCombiOffset(28, 2), disk);

        auto full = std::make_unique<CombiRecord>(InitCombiTemplate);
        full->Timbre(0).Set(T::kChannelByte, 0);
        full->Timbre(1).Set(T::kChannelByte, 5);
        full->Timbre(0).Set(T::kProgram, 12);
        files.Put(files.combis, y5::FullCombiOffset(0), *full);
        Start();
        listener->Clear();
    }
};

TEST_F(LibraryLoadTest, ACardCombiLoadsItsProgramsKitsAndClearedTimbres) {
    CY5Host& h = *host;
    using C = ModeViewState::Combi;
    h.SetLinkAllOn(1);
    h.SetOscLink(4, 1);
    h.SetDrumEditKey(4, 40);
    ModeViewState::Combi view = h.GetCombiViewState();
    view.Set(C::kMute.At(4), 1);
    view.Set(C::kAudibleMask, 0xEF);
    h.ApplyCombiViewState(view.bytes, view.Get(C::kPage));
    h.LoadCombi(1, 3);
    // The combi's view state starts afresh, except the link switches.
    EXPECT_EQ(h.GetOscLink(4), 0);
    EXPECT_EQ(h.GetDrumEditKey(4), 0);
    EXPECT_EQ(h.GetCombiViewState().Get(C::kMute.At(4)), 0);
    EXPECT_EQ(h.GetCombiViewState().Get(C::kAudibleMask), 0xFF);
    EXPECT_EQ(h.GetTimbreEnableMask(), 0x1FF);
    EXPECT_EQ(h.GetLinkAllOn(), 1);
    const CombiRecord& edit = h.GetCombiEditBuffer();
    const PerformanceCopy& live = h.GetPerformanceCopy();
    EXPECT_EQ(Name(edit.bytes), "Card Combi  ");
    EXPECT_EQ(Name(live.bytes), "Card Combi  ");
    EXPECT_EQ(h.GetCombiNumber(), 103);

    // Timbre 0: the expanded program in both copies; the engine plays output 1 as a full send and
    // pair C/D on 2.
    EXPECT_EQ(Name(edit.Program(0).bytes), "Bright Lead ");
    EXPECT_EQ(edit.Program(0), live.Program(0));
    EXPECT_EQ(edit.Timbre(0).Get(T::kOutputCD), 2);
    EXPECT_EQ(live.Timbre(0).Get(T::kOutputAB), 0);
    EXPECT_EQ(live.Timbre(0).Get(T::kSend1), 99);
    EXPECT_EQ(live.Timbre(0).Get(T::kIfxSwitch), 0);
    EXPECT_EQ(Name(live.Program(0).DrumKit().bytes), "Y01 kit 0   ");
    // Timbre 1: the drum program's kit with its pan codes converted, the oscillator bytes cleared.
    const DrumKeyRecord& key = live.Program(1).DrumKit().Key(36);
    EXPECT_EQ(key.Get(DrumKeyRecord::kPan), 50);
    EXPECT_EQ(key.Get(DrumKeyRecord::kOutput), 1);
    EXPECT_EQ(live.Program(1).Get(P::kOsc2MultisoundBank), 0);
    EXPECT_EQ(edit.Program(1), live.Program(1));
    EXPECT_EQ(h.GetTimbreDrumKitNumber(1), 8 + 2);
    // Timbre 2 was off: cleared, named with dashes in the edit buffer, outputs 1 and 2.
    EXPECT_EQ(Name(edit.Program(2).bytes), "------------");
    EXPECT_EQ(Name(live.Program(2).bytes), "Init Prog   ");
    EXPECT_EQ(h.IsTimbreOff(2), 1);
    EXPECT_EQ(edit.Timbre(2).Get(T::kOutputAB), 1);
    EXPECT_EQ(edit.Timbre(2).Get(T::kOutputCD), 2);

    // The effect sections got the programs' and the combi's effects.
    EXPECT_EQ(h.GetLivePerformance().SectionValue(1, kFxSectionUnit, kFxSectionFx1Type), 1);
    EXPECT_EQ(h.GetLivePerformance().SectionValue(0, kFxSectionUnit, kFxSectionFx1Type), 5);

    // Told after the data changed, while every bus still fades; the fade ends with the load.
    const std::vector<std::string> told = {"reloaded 4", "combi name 103 Card Combi  ", "combi number 1/3",
                                           "combi category BASS          "};
    const auto tail = std::vector<std::string>(listener->log.end() - 4, listener->log.end());
    EXPECT_EQ(tail, told);
    EXPECT_EQ(listener->With("kit 0"), std::vector<std::string>{"kit 0 0 Y01 kit 0   "});
    EXPECT_EQ(listener->monitorNoteOffs, 128);
    for (uint16_t flags : listener->fadeFlags)
        EXPECT_TRUE(flags & y5::kLoadFadeAllBuses);
    EXPECT_EQ(h.GetLoadFadeFlags(), 0);
    EXPECT_EQ(owner.currentPrograms.back(), 3);
}

TEST_F(LibraryLoadTest, CombiReferencesShowTheProgramsTheyPlay) {
    CY5Host& h = *host;
    h.LoadCombi(28, 2);
    const struct {
        int32_t timbre;
        int32_t bank, index;
    } shown[] = {{0, 26, 55}, {1, 1, 20}, {2, 28, 10}};
    for (const auto& s : shown) {
        EXPECT_EQ(h.GetCombiEditBuffer().Timbre(s.timbre).Get(T::kBank), s.bank) << s.timbre;
        EXPECT_EQ(h.GetCombiEditBuffer().Timbre(s.timbre).Get(T::kProgram), s.index) << s.timbre;
        EXPECT_EQ(h.GetPerformanceCopy().Timbre(s.timbre).Get(T::kProgram), s.index) << s.timbre;
    }
    // An N01 combi: every timbre that is on has no program number.
    h.LoadCombi(21, 0);
    EXPECT_EQ(h.GetTimbreProgramNumber(0), -1);
    EXPECT_EQ(h.GetTimbreProgramNumber(1), -1);
    EXPECT_EQ(h.GetTimbreProgramNumber(2), 0); // off: as stored
    EXPECT_EQ(h.GetCombiNumber(), 1350);
    // Outside Combi mode nothing happens.
    h.SetMode(kModeMulti, false);
    listener->Clear();
    h.LoadCombi(1, 3);
    EXPECT_TRUE(listener->log.empty());
    EXPECT_EQ(h.GetCombiNumber(), 0);
}

TEST_F(LibraryLoadTest, AProgramLoadsIntoATimbre) {
    CY5Host& h = *host;
    *h.GetTimbreState(2) = TimbreStateRecord{{5, 5, 5}};
    h.SetDrumEditKey(2, 60);
    const int32_t stepBefore = h.GetToneGenerator().GetMgSyncStep(0, 2);
    h.LoadProgramToTimbre(2, 0, 5, 0);
    const CombiRecord& edit = h.GetCombiEditBuffer();
    const PerformanceCopy& live = h.GetPerformanceCopy();
    EXPECT_EQ(Name(edit.Program(2).bytes), "Bright Lead ");
    EXPECT_EQ(edit.Program(2), live.Program(2));
    EXPECT_EQ(edit.Timbre(2).Get(T::kBank), 0);
    EXPECT_EQ(edit.Timbre(2).Get(T::kProgram), 5);
    EXPECT_EQ(live.Timbre(2).Get(T::kProgram), 5);
    EXPECT_EQ(edit.Timbre(2).Get(T::kIfxSwitch), 1);
    EXPECT_EQ(live.Timbre(2).Get(T::kIfxSwitch), 1);
    EXPECT_EQ(h.IsTimbreActive(2), 1);
    // What depends on the program: offsets cleared, bases taken from it, view bytes reset, the
    // tempo-synchronised rate handed to the tone generator.
    EXPECT_EQ(*h.GetTimbreState(2), TimbreStateRecord{});
    EXPECT_EQ(h.GetTimbreBaseValues(2)->Get(TimbreBaseValueRecord::kVdf1Resonance), 0x80);
    EXPECT_EQ(h.GetDrumEditKey(2), 0);
    const int32_t step = h.GetToneGenerator().GetMgSyncStep(0, 2);
    EXPECT_NE(step, stepBefore);
    h.ApplyPitchMgTempoSync(2, false, owner.tempo);
    EXPECT_EQ(h.GetToneGenerator().GetMgSyncStep(0, 2), step);

    EXPECT_EQ(listener->With("program"),
              (std::vector<std::string>{"program name 2 5 Bright Lead ", "program category 2 SYNTH LEAD    ",
                                        "program number 2 0/5"}));
    for (uint16_t flags : listener->fadeFlags)
        EXPECT_TRUE(flags & (1u << 2));
    EXPECT_EQ(h.GetLoadFadeFlags(), 0);

    // Clamped: bank 40 is R11, index 500 its last program.
    h.LoadProgramToTimbre(2, 40, 500, 0);
    EXPECT_EQ(edit.Timbre(2).Get(T::kBank), 36);
    EXPECT_EQ(edit.Timbre(2).Get(T::kProgram), 19);
    h.LoadProgramToTimbreByNumber(2, 1400);
    EXPECT_EQ(edit.Timbre(2).Get(T::kBank), 21);
    EXPECT_EQ(edit.Timbre(2).Get(T::kProgram), 50);
}

// A bank select waits for its program change on the timbre's channel; a load from the editor drops
// it, except in Combi mode on the global channel, which belongs to the combi's own program changes.
TEST_F(LibraryLoadTest, LoadsDropTheWaitingBankSelectOfTheTimbresChannel) {
    CY5Host& h = *host;
    const struct {
        uint32_t mode;
        int32_t channel, globalChannel, keepBankSelect;
        bool stillWaiting;
    } cases[] = {
        {kModeCombi, 3, 3, 0, true},  {kModeCombi, 3, 0, 0, false}, {kModeCombi, 3, 0, 1, true},
        {kModeMulti, 3, 3, 0, false}, {kModeMulti, 3, 3, 1, true},
    };
    for (const auto& c : cases) {
        h.SetMode(c.mode, false);
        h.SetGlobalSetting(kGlobalMidiChannel, c.globalChannel);
        TimbreRecord* timbre =
            c.mode == kModeCombi ? &h.GetCombiEditBuffer().Timbre(3) : &h.GetMultiEditBuffer().Timbre(3);
        timbre->SetMidiChannel(static_cast<uint8_t>(c.channel));
        h.GetMidiSelection(c.channel).pendingBankSelect = 1;
        h.LoadProgramToTimbre(3, 22, 0, c.keepBankSelect);
        EXPECT_EQ(h.GetMidiSelection(c.channel).pendingBankSelect == 1, c.stillWaiting)
            << "mode " << c.mode << " global " << c.globalChannel << " keep " << c.keepBankSelect;
    }
}

TEST_F(LibraryLoadTest, AProgramLoadInProgramModeResetsTheChannelAndTellsTheHost) {
    CY5Host& h = *host;
    ProgramRecord user = InitProgramTemplate;
    user.bytes[0] = 'U';
    h.StoreProgram(&user, 22, 4);
    h.SetMode(kModeProgram, false);
    listener->Clear();
    owner.currentPrograms.clear();
    h.LoadProgramToTimbre(0, 22, 4, 0);
    const ProgramModeRecord& buffer = h.GetProgramModeBuffer();
    EXPECT_EQ(buffer.Program(), user);
    EXPECT_EQ(buffer.Timbre().Get(T::kBank), 22);
    EXPECT_EQ(buffer.Timbre().Get(T::kProgram), 4);
    EXPECT_EQ(h.GetPerformanceCopy().Program(0), user);
    EXPECT_EQ(listener->monitorNoteOffs, 128);
    EXPECT_EQ(h.GetHostProgramNumber(), 4);
    EXPECT_EQ(owner.currentPrograms, std::vector<int32_t>{4});
    EXPECT_EQ(h.GetTimbreProgramNumber(0), 1450 + 4);
}

TEST_F(LibraryLoadTest, KitsMultisoundsAndDrumSoundsLoadIntoTheTimbre) {
    CY5Host& h = *host;
    const CombiRecord& edit = h.GetCombiEditBuffer();
    const PerformanceCopy& live = h.GetPerformanceCopy();
    h.LoadDrumKitToTimbre(1, 0, 0);
    EXPECT_EQ(live.Program(1).DrumKit().Key(36).Get(DrumKeyRecord::kPan), 100); // code 103
    EXPECT_EQ(edit.Program(1).DrumKit(), live.Program(1).DrumKit());
    DrumKitRecord stored;
    h.ReadDrumKit(&stored, 0, 0);
    EXPECT_EQ(stored.Key(36).Get(DrumKeyRecord::kPan), 103); // a plain read keeps the code
    DrumKitRecord user = InitDrumKitTemplate;
    h.StoreDrumKit(&user, 23, 4);
    h.LoadDrumKitToTimbre(1, 23, 4);
    EXPECT_EQ(h.GetTimbreDrumKitNumber(1), 123);

    h.LoadMultisoundToOscByNumber(1, 1, 215);
    EXPECT_EQ(edit.Program(1).Get(P::kOsc2MultisoundBank), 5);
    EXPECT_EQ(live.Program(1).Get(P::kOsc2MultisoundNumber), 0);
    EXPECT_EQ(h.GetOsc2MultisoundNumber(1), 215);
    h.LoadMultisoundToOsc(1, 0, 4, 2); // bank 4 holds none: Y04's third
    EXPECT_EQ(h.GetOsc1MultisoundBank(1), 3);
    EXPECT_EQ(h.GetOsc1MultisoundIndex(1), 2);
    h.SetDrumEditKey(1, 38);
    h.LoadDrumSoundToKeyByNumber(1, 610);
    EXPECT_EQ(h.GetDrumKeySoundBank(1), 26);
    EXPECT_EQ(h.GetDrumKeySoundNumber(1), 610);
    h.SetDrumKeySound(1, 21, 0x34);
    EXPECT_EQ(h.GetDrumKeySoundBank(1), 21);
    EXPECT_EQ(h.GetDrumKeySoundIndex(1), 0x34);
    EXPECT_EQ(live.Program(1).DrumKit().Key(38), edit.Program(1).DrumKit().Key(38));

    char osc2[11], osc1[11], drum[13];
    h.GetMultisoundName(5, 0, osc2);
    h.GetMultisoundName(3, 2, osc1);
    h.GetDrumSoundName(26, 0, drum);
    char drumName[13];
    h.GetDrumSoundName(21, 0x34, drumName);
    EXPECT_EQ(listener->log, (std::vector<std::string>{
                                 "kit 1 0 Y01 kit 0   ", "kit 1 123 Init Drumkit", std::string("osc2 1 215 ") + osc2,
                                 std::string("osc1 1 200 ") + osc1, std::string("drum sound 1 610 ") + drum,
                                 std::string("drum sound name 1 ") + drumName}));
    // An oscillator other than 0 and 1 changes nothing.
    const ProgramRecord before = edit.Program(1);
    h.LoadMultisoundToOsc(1, 2, 0, 0);
    EXPECT_EQ(edit.Program(1), before);
}

TEST_F(LibraryLoadTest, EndingBrowsingPutsTheEditBuffersSoundBack) {
    CY5Host& h = *host;
    class Manager : public CQRVLayerManager {
    public:
        std::vector<int32_t> kinds;
        void OnOpenBrowserKind(int32_t kind) override { kinds.push_back(kind); }
    } manager;
    h.SetMainListener(&manager);
    h.SetMode(kModeMulti, false);
    h.SetMode(kModeGlobal, false);
    h.GetMultiEditBuffer().Timbre(4).Set(T::kLevel, 11);
    h.GetMultiEditBuffer().Timbre(4).Set(T::kSend2, 22);
    listener->Clear();
    h.EndBrowsing();
    EXPECT_EQ(h.GetPerformanceCopy().Timbre(4).Get(T::kLevel), 11);
    EXPECT_EQ(h.GetPerformanceCopy().Timbre(4).Get(T::kSend2), 22);
    EXPECT_EQ(h.GetBrowserKind(), -1);
    EXPECT_EQ(manager.kinds, std::vector<int32_t>{-1});
    EXPECT_EQ(listener->log, std::vector<std::string>{"browser " + std::to_string(h.GetCurrentTimbre()) + " -1"});
    h.SetMainListener(nullptr);
}

// Until the render exists, what a load makes audible is heard at the tone generator: the buses of
// the loaded timbre carry sound after a note, rendered under the host lock as the render does.
class LoadedSoundTest : public LibraryHostTest {
protected:
    void SetUp() override {
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        Start();
    }
    void TearDown() override { y5::SetWaveDataFolder(nullptr); }

    // The level of timbre t's buses A and B over 40 blocks after a note on its channel.
    double Level(int32_t t, int32_t key) {
        CY5ToneGenerator& engine = const_cast<CY5ToneGenerator&>(host->GetToneGenerator());
        y5::GuardScope lock(host->GetGuard());
        engine.ReceiveMidi(static_cast<uint8_t>(0x90 | t), static_cast<uint8_t>(key), 100, 0);
        engine.DrainEvents();
        std::vector<std::vector<float>> buses(y5::kBusChannels, std::vector<float>(32));
        std::vector<float*> outputs;
        for (auto& b : buses)
            outputs.push_back(b.data());
        double sum = 0.0;
        for (int block = 0; block < 40; ++block) {
            engine.RenderBlock(nullptr, outputs.data(), 32);
            for (int c : {4 * t, 4 * t + 1})
                for (float v : buses[static_cast<size_t>(c)])
                    sum += static_cast<double>(v) * v;
        }
        engine.ReceiveMidi(static_cast<uint8_t>(0x80 | t), static_cast<uint8_t>(key), 0, 0);
        engine.DrainEvents();
        return std::sqrt(sum / (40 * 32 * 2));
    }
};

TEST_F(LoadedSoundTest, LoadedCombisProgramsAndKitsSound) {
    CY5Host& h = *host;
    ASSERT_NE(h.GetToneGenerator().GetWaveData(), nullptr) << "y5ex.dat is built into the bundle";
    // A user combi whose timbres 0..2 listen on channels 0..2 over the whole keyboard.
    auto combi = std::make_unique<CombiRecord>(InitCombiTemplate);
    for (uint8_t t = 0; t < 3; ++t)
        combi->Timbre(t).Set(T::kChannelByte, t);
    h.StoreCombi(combi.get(), 22, 0);
    ProgramRecord drums = InitProgramTemplate;
    drums.Set(P::kOscMode, ProgramRecord::kOscModeDrumKit);
    h.StoreProgram(&drums, 22, 1);
    DrumKitRecord kit = InitDrumKitTemplate;
    kit.Key(36).Set(DrumKeyRecord::kSoundBank, 0);
    kit.Key(36).Set(DrumKeyRecord::kSoundNumber, 1); // Kick 1
    h.StoreDrumKit(&kit, 23, 0);

    h.LoadCombi(22, 0);
    EXPECT_GT(Level(0, 60), 0.01) << "the combi's timbre 0";
    h.LoadProgramToTimbre(1, 22, 0, 0);
    EXPECT_GT(Level(1, 60), 0.01) << "the program loaded into timbre 1";
    h.LoadProgramToTimbre(2, 22, 1, 0);
    EXPECT_EQ(Level(2, 36), 0.0) << "a drum program whose kit has no sound on the key";
    h.LoadDrumKitToTimbre(2, 23, 0);
    EXPECT_GT(Level(2, 36), 0.01) << "the kit loaded into timbre 2";
    EXPECT_EQ(h.GetLoadFadeFlags(), 0);
}

// A stand-in for the render: it holds the host lock while it reads the engine's copy, as the
// render does for a whole block. Whatever loads run meanwhile, every program it reads is one of
// the programs loaded, whole.
TEST_F(LibraryLoadTest, TheEngineNeverReadsAHalfWrittenProgram) {
    CY5Host& h = *host;
    ProgramRecord a = InitProgramTemplate, b = InitProgramTemplate;
    std::fill(a.bytes + 13, a.bytes + ProgramRecord::kSize, 0x11);
    std::fill(b.bytes + 13, b.bytes + ProgramRecord::kSize, 0x22);
    h.StoreProgram(&a, 24, 0);
    h.StoreProgram(&b, 24, 1);
    h.LoadProgramToTimbre(0, 24, 0, 0);

    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread render([&] {
        ProgramRecord seen;
        while (!done.load()) {
            {
                y5::GuardScope lock(h.GetGuard());
                seen = h.GetPerformanceCopy().Program(0);
            }
            const uint8_t first = seen.bytes[100];
            if ((first != 0x11 && first != 0x22) ||
                !std::all_of(seen.bytes + 13, seen.bytes + 178, [&](uint8_t v) { return v == first; }))
                ++torn;
            ++reads;
        }
    });
    for (int i = 0; i < 2000; ++i)
        h.LoadProgramToTimbre(0, 24, i % 2, 0);
    done = true;
    render.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0) << reads.load();
}

} // namespace
