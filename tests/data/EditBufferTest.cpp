// Edit-buffer operations: selecting the edited timbre, writing into the user banks, copying
// between the modes, the program backup and clearing performance offsets, read back from the edit
// buffers, the user banks, the engine's copy and the listeners.
#include "tests/data/LibraryHostFixture.h"

#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using P = ProgramRecord;
using B = TimbreBaseValueRecord;

// Takes exactly twelve bytes, padding spaces included, so the names expected below are written out
// to twelve characters.
std::string Name(const uint8_t* bytes) {
    return FactoryFiles::Name(bytes);
}

// The array type takes only literals of twelve characters and the terminator, so a name of the
// wrong length does not compile. Everything but the name and the cutoff keeps the template's
// values.
ProgramRecord NamedProgram(const char (&name)[13], uint8_t cutoff = 40) {
    ProgramRecord p = InitProgramTemplate;
    y5::WriteNameField(p.bytes, name);
    p.bytes[92] = cutoff; // VDF 1 cutoff, a performance-offset target
    return p;
}

// Keeps each timbre change in the order it came, as timbre, new value, old value. The pitch bend
// callback is only counted, because its arrival is what tells that the monitors were reset.
struct SelectionListener : CY5HostListener {
    std::vector<std::array<int32_t, 3>> changes;
    int monitorResets = 0;
    void OnCurrentTimbreChanged(int32_t t, int32_t now, int32_t before) override {
        changes.push_back({t, now, before});
    }
    void OnMonitorPitchBend(int32_t, int32_t) override { ++monitorResets; }
};

class EditBufferTest : public LibraryHostTest {
protected:
    void SetUp() override {
        Start();
        host->AddListener(&selection);
    }
    // The listener is a member of this class and is destroyed before the base class's members, so
    // the host must let go of it here.
    void TearDown() override { host->RemoveListener(&selection); }
    CombiRecord& Combi() { return host->GetCombiEditBuffer(); }
    MultiRecord& Multi() { return host->GetMultiEditBuffer(); }
    SelectionListener selection;
};

TEST_F(EditBufferTest, SelectTimbreTellsTheChangeAndResetsMonitorsOnlyAcrossChannels) {
    // Timbres 0 and 1 share channel 0 and timbre 2 is on channel 4, so the step from 0 to 1 stays
    // on one channel and the step from 1 to 2 crosses to another.
    Combi().Timbre(0).Set(T::kMidiChannel, 0);
    Combi().Timbre(1).Set(T::kMidiChannel, 0);
    Combi().Timbre(2).Set(T::kMidiChannel, 4);
    Combi().Program(1).Set(P::kOscMode, P::kOscModeDrumKit);

    host->SelectTimbre(0); // already current
    EXPECT_TRUE(selection.changes.empty());

    host->SelectTimbre(1);
    EXPECT_EQ(host->GetCurrentTimbre(), 1);
    ASSERT_EQ(selection.changes.size(), 1u);
    // The two values after the timbre number are oscillator modes: drum kit for timbre 1, as set
    // above, and 0 for timbre 0, which was left.
    EXPECT_EQ(selection.changes[0], (std::array<int32_t, 3>{1, P::kOscModeDrumKit, 0}));
    EXPECT_EQ(selection.monitorResets, 0);

    host->SelectTimbre(2);
    EXPECT_EQ(selection.changes.size(), 2u);
    EXPECT_EQ(selection.monitorResets, 1);

    host->SelectTimbre(8); // no such timbre
    EXPECT_EQ(host->GetCurrentTimbre(), 2);
}

TEST_F(EditBufferTest, SelectTrackInMultiModeGivesTheHostItsProgramNumber) {
    host->SetMode(kModeMulti, true);
    Multi().Timbre(3).Set(T::kProgram, 17);
    // Drops whatever the mode change reported, so that the list compared below holds only what
    // SelectTimbre itself sends.
    owner.currentPrograms.clear();
    host->SelectTimbre(3);
    EXPECT_EQ(host->GetCurrentTimbre(), 3);
    EXPECT_EQ(host->GetProgram(), 17);
    EXPECT_EQ(owner.currentPrograms, std::vector<int32_t>{17});
}

TEST_F(EditBufferTest, WriteCombiStoresTheEditBufferAndDropsEveryOffset) {
    Combi().Program(1) = NamedProgram("Offset Lead ", 60);
    // The offset is kept apart from the program. After the write it is 0 and the base is the
    // program's own 60, not 60 + 10 = 70, so it is dropped and not added in.
    host->GetTimbreStateRecord(1)->Set(TimbreStateRecord::kVdfCutoff, 10);
    y5::WriteNameField(Combi().bytes, "Written     ");

    host->WriteCombi(24, 7);
    EXPECT_EQ(host->GetTimbreStateRecord(1)->Get(TimbreStateRecord::kVdfCutoff), 0);
    EXPECT_EQ(host->GetTimbreBaseValues(1)->Get(B::kVdf1Cutoff), 60); // the program's stored cutoff
    CombiRecord stored;
    host->ReadCombi(&stored, 24, 7);
    EXPECT_EQ(Name(stored.bytes), "Written     ");
    EXPECT_EQ(host->GetCombiViewState().Get(ModeViewState::Combi::kBank), 24);
    EXPECT_EQ(host->GetCombiViewState().Get(ModeViewState::Combi::kIndex), 7);

    // Only user slots are written.
    host->WriteCombi(3, 0);
    // A write that went through would have moved the view to bank 3 or 22. It is still at 24, so
    // both were ignored, and index 50 was not held to the bank's range as a drum-kit index is.
    host->WriteCombi(22, 50);
    EXPECT_EQ(host->GetCombiViewState().Get(ModeViewState::Combi::kBank), 24);
}

TEST_F(EditBufferTest, WriteTimbreProgramAndDrumKitFillUserSlots) {
    Combi().Program(2) = NamedProgram("Timbre Two  ");
    // The drum kit is part of the program record, so it is named after the assignment above, which
    // would overwrite it.
    y5::WriteNameField(Combi().Program(2).DrumKit().bytes, "Kit Of Two  ");
    host->GetTimbreStateRecord(2)->Set(TimbreStateRecord::kOscBalance, -5);

    host->WriteTimbreProgram(2, 23, 9);
    ProgramRecord program;
    host->ReadProgram(&program, 23, 9);
    EXPECT_EQ(Name(program.bytes), "Timbre Two  ");
    EXPECT_EQ(Combi().Timbre(2).Get(T::kBank), 23);
    EXPECT_EQ(Combi().Timbre(2).Get(T::kProgram), 9);
    EXPECT_EQ(host->GetTimbreStateRecord(2)->Get(TimbreStateRecord::kOscBalance), 0);

    host->WriteTimbreDrumKit(2, 23, 40); // index held to 0..19
    DrumKitRecord kit;
    host->ReadDrumKit(&kit, 23, 19);
    EXPECT_EQ(Name(kit.bytes), "Kit Of Two  ");
    EXPECT_EQ(Combi().Program(2).Get(P::kDrumKitBank), 23);
    EXPECT_EQ(Combi().Program(2).Get(P::kDrumKitIndex), 19);

    // Outside the user banks (drum kits: U01, U02 only) nothing is written.
    host->WriteTimbreDrumKit(2, 24, 0);
    host->WriteTimbreProgram(2, 5, 0);
    EXPECT_EQ(Combi().Timbre(2).Get(T::kBank), 23);
    EXPECT_EQ(Combi().Program(2).Get(P::kDrumKitBank), 23);
}

TEST_F(EditBufferTest, StoreProgramIntoATimbreShowsTheLastReadReference) {
    const ProgramRecord stored = NamedProgram("User 23 7   ");
    host->StoreProgram(&stored, 23, 7);
    ProgramRecord read;
    host->ReadProgram(&read, 23, 7);
    // Bank -1 sends the program into a timbre, here timbre 4. The call names no source, so the
    // timbre shows 23 and 7 from the read just before. A read of another program in between would
    // change what it shows.
    host->StoreProgram(&read, -1, 4);
    EXPECT_EQ(Name(Combi().Program(4).bytes), "User 23 7   ");
    EXPECT_EQ(Combi().Timbre(4).Get(T::kBank), 23);
    EXPECT_EQ(Combi().Timbre(4).Get(T::kProgram), 7);
    EXPECT_EQ(host->GetPerformanceCopy().Timbre(4).Get(T::kProgram), 7);
    EXPECT_EQ(host->IsTimbreActive(4), 1);
}

TEST_F(EditBufferTest, ConvertCombiToMultiCopiesTimbresAndSilencesTheSends) {
    Combi().Program(3) = NamedProgram("Combi Three ");
    Combi().Timbre(3).Set(T::kMidiChannel, 9);
    Combi().Common().Set(CommonRecord::kReturn1Level, 42);
    host->GetTimbreStateRecord(3)->Set(TimbreStateRecord::kDecayTime, 7);
    host->SetDrumEditKey(3, 60);

    // The engine's copy holds the mode being played. The host must be in Multi mode first, or the
    // checks of that copy below would not see the converted tracks.
    host->SetMode(kModeMulti, true);
    host->ConvertCombiToMulti();
    EXPECT_EQ(Name(Multi().Program(3).bytes), "Combi Three ");
    EXPECT_EQ(Multi().Timbre(3).Get(T::kMidiChannel), 9);
    EXPECT_EQ(Multi().Common().Get(CommonRecord::kReturn1Level), 42);
    // State records 0 to 7 belong to the combi timbres and the next eight to the Multi tracks, so
    // timbre 3 arrives in record 8 + 3 = 11.
    EXPECT_EQ(host->GetTimbreStateRecord(8 + 3)->Get(TimbreStateRecord::kDecayTime), 7);
    EXPECT_EQ(host->GetDrumEditKey(3), 60);
    EXPECT_EQ(Name(host->GetPerformanceCopy().Program(3).bytes), "Combi Three ");
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(Multi().Timbre(t).Get(T::kSend1), 0) << t;
        EXPECT_EQ(Multi().Timbre(t).Get(T::kSend2), 0) << t;
        EXPECT_EQ(host->GetPerformanceCopy().Timbre(t).Get(T::kSend1), 0) << t;
    }
}

TEST_F(EditBufferTest, ConvertMultiToCombiKeepsTheNameAndResetsTheReturns) {
    y5::WriteNameField(Combi().bytes, "Kept Name   ");
    Multi().Program(5) = NamedProgram("Track Five  ");
    // None of these four starting values equals the result checked for it (1, 2, 99, 99), so a
    // conversion that merely copied the returns would fail.
    Multi().Common().Set(CommonRecord::kReturn1Output, 6);
    Multi().Common().Set(CommonRecord::kReturn2Output, 0);
    Multi().Common().Set(CommonRecord::kReturn1Level, 10);
    Multi().Common().Set(CommonRecord::kReturn2Level, 0);

    host->ConvertMultiToCombi();
    EXPECT_EQ(Name(Combi().bytes), "Kept Name   ");
    EXPECT_EQ(Name(Combi().Program(5).bytes), "Track Five  ");
    const CommonRecord& common = Combi().Common();
    EXPECT_EQ(common.Get(CommonRecord::kReturn1Output), 1);
    EXPECT_EQ(common.Get(CommonRecord::kReturn2Output), 2);
    EXPECT_EQ(common.Get(CommonRecord::kReturn1Level), 99);
    EXPECT_EQ(common.Get(CommonRecord::kReturn2Level), 99);
    EXPECT_EQ(host->GetPerformanceCopy().Common().Get(CommonRecord::kReturn2Output), 2);
}

TEST_F(EditBufferTest, ConvertProgramToTimbreCopiesTheProgramModeSound) {
    ProgramModeRecord& programMode = host->GetProgramModeBuffer();
    programMode.Program() = NamedProgram("Program Mode");
    programMode.Timbre().Set(T::kBank, 23);
    programMode.Timbre().Set(T::kProgram, 11);
    // The timbre starts off, so its active state at the end can only come from the conversion.
    host->ClearTimbre(2, 0); // off

    host->ConvertProgramToTimbre(2);
    EXPECT_EQ(Name(Combi().Program(2).bytes), "Program Mode");
    EXPECT_EQ(Name(host->GetPerformanceCopy().Program(2).bytes), "Program Mode");
    EXPECT_EQ(Combi().Timbre(2).Get(T::kBank), 23);
    EXPECT_EQ(Combi().Timbre(2).Get(T::kProgram), 11);
    EXPECT_EQ(host->GetPerformanceCopy().Timbre(2).Get(T::kProgram), 11);
    EXPECT_EQ(host->IsTimbreActive(2), 1);
}

TEST_F(EditBufferTest, BackupAndRestoreOfATimbreProgram) {
    EXPECT_EQ(host->HasTimbreProgramBackup(), 0);
    EXPECT_EQ(host->RestoreTimbreProgram(1), 0);

    const ProgramRecord original = NamedProgram("Backed Up   ");
    host->StoreProgram(&original, -1, 1);
    // The offset is set after the program is stored and before the backup is taken, so it is part
    // of what the backup must hold.
    host->GetTimbreStateRecord(1)->Set(TimbreStateRecord::kReleaseTime, 3);
    host->BackupTimbreProgram(1);
    EXPECT_EQ(host->HasTimbreProgramBackup(), 1);

    host->ClearTimbre(1, 0);
    EXPECT_EQ(host->RestoreTimbreProgram(1), 1);
    EXPECT_EQ(Name(Combi().Program(1).bytes), "Backed Up   ");
    EXPECT_EQ(Name(host->GetPerformanceCopy().Program(1).bytes), "Backed Up   ");
    EXPECT_EQ(host->GetTimbreStateRecord(1)->Get(TimbreStateRecord::kReleaseTime), 3);
    EXPECT_EQ(host->RestoreTimbreProgram(1), 1); // the backup stays
}

TEST_F(EditBufferTest, ApplyPerformanceMakesThePlayedValuesTheNewBase) {
    // The edit buffer already holds the played value. The 70 becomes the base as it stands and the
    // offset goes to 0; adding the 12 again would give 82.
    Combi().Program(0).bytes[92] = 70;
    host->GetTimbreStateRecord(0)->Set(TimbreStateRecord::kVdfCutoff, 12);
    host->ApplyPerformance(0);
    EXPECT_EQ(host->GetTimbreStateRecord(0)->Get(TimbreStateRecord::kVdfCutoff), 0);
    EXPECT_EQ(host->GetTimbreBaseValues(0)->Get(B::kVdf1Cutoff), 70);
}

} // namespace
