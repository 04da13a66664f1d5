// Clearing and initialising timbres, and the full clear back to the factory state.
#include "tests/data/LibraryHostFixture.h"

#include "engine/ValueConversion.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using P = ProgramRecord;

std::string Name(const uint8_t* bytes) {
    return FactoryFiles::Name(bytes);
}

struct ClearListener : CY5HostListener {
    int allCleared = 0;
    void OnAllTimbresCleared() override { ++allCleared; }
};

class TimbreClearingTest : public LibraryHostTest {
protected:
    void SetUp() override {
        files.Put(files.drumKits, y5::DrumKitOffset(0, 0), FactoryFiles::Kit("Y01 kit 0", 103));
        Start();
        host->AddListener(&clears);
    }
    void TearDown() override { host->RemoveListener(&clears); }
    ClearListener clears;
};

TEST_F(TimbreClearingTest, ClearTimbreInMultiModeSwitchesTheTrackOff) {
    host->SetMode(kModeMulti, true);
    MultiRecord& multi = host->GetMultiEditBuffer();
    multi.Timbre(3).Set(T::kChannelByte, 3); // on
    multi.Timbre(3).Set(T::kIfxSwitch, 1);
    listener->Clear();

    host->ClearTimbre(3, 1);
    EXPECT_EQ(host->IsTimbreOff(3), 1);
    EXPECT_EQ(host->GetPerformanceCopy().Timbre(3).Get(T::kTimbreOff), 1);
    EXPECT_EQ(Name(multi.Program(3).bytes), "------------");
    EXPECT_EQ(Name(host->GetPerformanceCopy().Program(3).bytes), "Init Prog   ");
    EXPECT_EQ(multi.Timbre(3).Get(T::kIfxSwitch), 0);
    EXPECT_EQ(listener->With("cleared"), std::vector<std::string>{"cleared 3"});
}

TEST_F(TimbreClearingTest, InitializeTimbreKeepsChannelAndOutputsAndSwitchesItOn) {
    CombiRecord& combi = host->GetCombiEditBuffer();
    combi.Timbre(2).Set(T::kChannelByte, 16 + 6); // off, channel 6
    combi.Timbre(2).Set(T::kOutputAB, 4);
    combi.Timbre(2).Set(T::kOutputCD, 5);
    y5::WriteNameField(combi.Program(2).bytes, "Old Program ");

    host->InitializeTimbre(2);
    EXPECT_EQ(combi.Timbre(2).Get(T::kMidiChannel), 6);
    EXPECT_EQ(combi.Timbre(2).Get(T::kOutputAB), 4);
    EXPECT_EQ(combi.Timbre(2).Get(T::kOutputCD), 5);
    EXPECT_EQ(host->IsTimbreActive(2), 1);
    EXPECT_EQ(Name(combi.Program(2).bytes), "Init Prog   ");
    EXPECT_EQ(Name(combi.Program(2).DrumKit().bytes), "Y01 kit 0   ");
    EXPECT_EQ(combi.Program(2).Get(P::kDrumKitBank), 0);
    EXPECT_EQ(combi.Program(2).Get(P::kDrumKitIndex), 0);
}

TEST_F(TimbreClearingTest, TheAllTimbreFormsNameWhatTheyLeave) {
    CombiRecord& combi = host->GetCombiEditBuffer();
    host->InitializeAllTimbres();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(combi.bytes), 11), std::string("Init Combi\0", 11));
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(Name(combi.Program(t).bytes), "Init Piano  ") << t;
        EXPECT_EQ(host->IsTimbreActive(static_cast<int32_t>(t)), 1) << t;
    }

    combi.Set(CombiRecord::kInstrumentCategoryMask, 0x0200);
    host->ClearAllTimbres();
    EXPECT_EQ(Name(combi.bytes), "------------");
    EXPECT_EQ(combi.Get(CombiRecord::kInstrumentCategoryMask), 0);
    for (size_t t = 0; t < 8; ++t)
        EXPECT_EQ(host->IsTimbreOff(static_cast<int32_t>(t)), 1) << t;
    EXPECT_EQ(clears.allCleared, 1);
}

TEST_F(TimbreClearingTest, AllClearReturnsToTheFactoryState) {
    ProgramRecord user = InitProgramTemplate;
    y5::WriteNameField(user.bytes, "User Program");
    host->StoreProgram(&user, 24, 12);
    host->BackupTimbreProgram(0);
    host->SetMode(kModeMulti, true);
    host->SetPage(2, true);

    host->AllClear();
    for (int32_t bank = 22; bank <= 25; ++bank)
        for (int32_t index : {0, 12, 49}) {
            char name[13];
            host->GetBankProgramName(bank, index, name);
            EXPECT_STREQ(name, "Init Prog   ") << bank << "/" << index;
        }
    const MultiRecord& multi = host->GetMultiEditBuffer();
    for (size_t t = 1; t < 8; ++t) {
        EXPECT_EQ(multi.Timbre(t).Get(T::kTimbreOff), 1) << t;
        EXPECT_EQ(multi.Timbre(t).Get(T::kMidiChannel), t) << t;
    }
    EXPECT_EQ(host->GetDrumKitAuditionSolo(), 1);
    EXPECT_EQ(host->GetProgramAuditionSolo(), 0);
    EXPECT_EQ(host->HasTimbreProgramBackup(), 0);
    EXPECT_EQ(host->GetMode(), kModeCombi);
    EXPECT_EQ(host->GetPage(), 4u);
    DrumKitRecord kit;
    host->ReadDrumKit(&kit, 23, 5);
    EXPECT_EQ(kit.Key(77).Get(DrumKeyRecord::kByte3), 77);
}

// What an All Clear must not leave behind, read through what it decides: the browsers' kept
// states, and the first linked oscillator edit and linked offset edit, each of which continues
// the gesture of the last edit of its kind on the same timbre from that gesture's cache. After an
// All Clear they go as on a fresh host: the states are empty and both edits start new gestures.
TEST_F(TimbreClearingTest, AllClearLeavesNoBrowserStateAndNoGestureToContinue) {
    constexpr int32_t kCutoff = kTimbreVdfCutoff;
    // Timbre 0 a linked double program with its two cutoffs at 50 and 90; the first edit moves
    // the twin to 99 through an unclamped 110, and moving back returns it to 90.
    auto oscillatorGesture = [](CY5Host& h) {
        h.GetCombiEditBuffer().Program(0).Set(P::kOscMode, P::kOscModeDouble);
        h.SetOscLink(0, 1);
        h.GetTimbreBaseValues(0)->Set(TimbreBaseValueRecord::kVdf1Cutoff, 50);
        h.GetTimbreBaseValues(0)->Set(TimbreBaseValueRecord::kVdf2Cutoff, 90);
        std::vector<int32_t> twin;
        for (int32_t v : {70, 50}) {
            h.SetProgramParameter(0, kProgVdf1Cutoff, 0, v, 0, 1);
            twin.push_back(h.GetProgramParameter(0, kProgVdf2Cutoff, 0));
        }
        return twin;
    };
    // Timbres 0 and 1 linked, timbre 1's cutoff offset at 40 by the plug-in host's automation
    // (which moves that timbre alone); the edit of timbre 0's offset to 10 takes timbre 1 to 50.
    auto offsetGesture = [](CY5Host& h) {
        h.SetGlobalSetting(kGlobalAutomation, 0, 0); // the linked timbres are set at once
        for (int32_t t = 0; t < 8; ++t)
            h.SetTimbreLink(t, t <= 1 ? 1 : 0);
        h.SetParameter(1 + 15 * 1 + 5 + kCutoff - kTimbreOscBalance, IndexToNormalized(40, 101, -50));
        h.SetTimbreParameter(0, kCutoff, 0, 10, 0);
        return h.GetTimbreParameter(1, kCutoff);
    };

    // Gestures under way on timbre 0 (the offset's first: it re-applies program parameters, which
    // would end the oscillator gesture), and every browser's state kept.
    offsetGesture(*host);
    oscillatorGesture(*host);
    BrowserState kept{};
    for (uint8_t& b : kept.bytes)
        b = 0x35;
    kept.Set(BrowserState::kMask, 0xBF);
    for (int32_t kind = 0; kind < kBrowserKindCount; ++kind)
        host->SetBrowserState(kind, &kept);

    host->AllClear();
    TestHostOwner freshOwner;
    CY5Host fresh(&freshOwner);
    for (CY5Host* h : {host.get(), &fresh}) {
        const char* which = h == &fresh ? "fresh" : "cleared";
        for (int32_t kind = 0; kind < kBrowserKindCount; ++kind)
            EXPECT_TRUE(*h->GetBrowserState(kind) == BrowserState{}) << which << " kind " << kind;
        EXPECT_EQ(h->GetLastEditedProgramParam(), 0) << which;
        EXPECT_EQ(h->GetLastEditedProgramTimbre(), 0) << which;
        EXPECT_EQ(oscillatorGesture(*h), (std::vector<int32_t>{99, 90})) << which;
        EXPECT_EQ(offsetGesture(*h), 50) << which;
    }
}

} // namespace
