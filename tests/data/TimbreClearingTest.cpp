// Clearing and initialising timbres, and the full clear back to the factory state.
#include "tests/data/LibraryHostFixture.h"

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

} // namespace
