// Reading library items through the host: whole records from every kind of bank, the user slots,
// names and categories by bank and by timbre.
#include "tests/data/LibraryHostFixture.h"

#include "data/SoundNames.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;

std::string Text(const char* text, size_t n) {
    return std::string(text, n);
}

TEST_F(LibraryHostTest, ReadProgramExpandsFactoryProgramsAndCopiesTheOthers) {
    files.Put(files.programs, y5::CardProgramOffset(4, 9), FactoryFiles::Program("Double 9", 1, 7));
    files.Put(files.programs, y5::DiskProgramOffset(30, 3), FactoryFiles::Program("Drums R05", 2, 1));
    files.Put(files.drumKits, y5::DrumKitOffset(4, 0), FactoryFiles::Kit("Y05 kit 0", 102));
    files.Put(files.drumKits, y5::DrumKitOffset(30, 1), FactoryFiles::Kit("R05 kit 1"));
    ProgramRecord full = InitProgramTemplate;
    full.bytes[0] = 'N';
    files.Put(files.programs, y5::FullProgramOffset(99), full);
    CY5Host& h = Start();
    ProgramRecord user = InitProgramTemplate;
    user.bytes[170] = 0x42;
    h.StoreProgram(&user, 23, 7);

    // A card program with oscillator mode 1: its bank's first kit, as stored (no pan conversion),
    // and the insert-effect pans 129/229.
    ProgramRecord p;
    h.ReadProgram(&p, 4, 9);
    EXPECT_EQ(FactoryFiles::Name(p.bytes), "Double 9    ");
    EXPECT_EQ(FactoryFiles::Name(p.DrumKit().bytes), "Y05 kit 0   ");
    EXPECT_EQ(p.DrumKit().Key(36).Get(DrumKeyRecord::kPan), 102);
    EXPECT_EQ(p.Get(ProgramRecord::kDrumKitBank), 4);
    EXPECT_EQ(p.Get(ProgramRecord::kDrumKitIndex), 0);
    EXPECT_EQ(p.bytes[65], 129);
    EXPECT_EQ(p.bytes[66], 229);
    EXPECT_EQ(p.bytes[16], 7);
    // A disk drum program: its own kit, and byte 16 (the kit number) cleared.
    h.ReadProgram(&p, 30, 3);
    EXPECT_EQ(FactoryFiles::Name(p.DrumKit().bytes), "R05 kit 1   ");
    EXPECT_EQ(p.bytes[16], 0);
    h.ReadProgram(&p, 21, 500); // index clamped to 99
    EXPECT_EQ(p, full);
    h.ReadProgram(&p, 23, 7);
    EXPECT_EQ(p, user);

    // The last read reference goes with the program into a timbre.
    h.StoreProgram(&p, -1, 5);
    EXPECT_EQ(h.GetCombiEditBuffer().Program(5), user);
    EXPECT_EQ(h.GetCombiEditBuffer().Timbre(5).Get(T::kBank), 23);
    EXPECT_EQ(h.GetCombiEditBuffer().Timbre(5).Get(T::kProgram), 7);
    EXPECT_EQ(h.GetPerformanceCopy().Program(5), user);
    EXPECT_EQ(h.GetTimbreProgramNumber(5), 1500 + 7);
    // Bank -1 reads the edit buffer's timbre.
    ProgramRecord fromTimbre;
    h.ReadProgram(&fromTimbre, -1, 5);
    EXPECT_EQ(fromTimbre, user);
}

TEST_F(LibraryHostTest, ReadCombiBuildsFactoryCombisWithTheirPrograms) {
    FactoryCombiHeader header = CombiHeader("Disk Combi");
    SetTimbre(header, 0, 26, 150);
    SetTimbre(header, 1, 28, 35);
    header.bytes[CombiRecord::kCommon.offset + EffectBlock::kFx1Type.offset] = 33;
    header.bytes[CombiRecord::kCommon.offset + EffectBlock::kFx2Pan.offset] = 1;
    files.Put(files.combis, y5::DiskCombiOffset(28, 4), header);
    files.Put(files.programs, y5::SecondHundredOffset(26, 150), FactoryFiles::Program("Second 150"));
    files.Put(files.programs, y5::DiskProgramOffset(28, 35), FactoryFiles::Program("R03 slot 35"));
    files.Put(files.drumKits, y5::DrumKitOffset(26, 0), FactoryFiles::Kit("R01 kit 0"));
    CY5Host& h = Start();

    auto combi = std::make_unique<CombiRecord>();
    h.ReadCombi(combi.get(), 28, 4);
    EXPECT_EQ(FactoryFiles::Name(combi->bytes), "Disk Combi  ");
    EXPECT_EQ(combi->Common().Effects().Get(EffectBlock::kFx1Type), 0);
    EXPECT_EQ(combi->Common().Effects().Get(EffectBlock::kFx2Pan), 101 | 0x80);
    EXPECT_EQ(FactoryFiles::Name(combi->Program(0).bytes), "Second 150  ");
    EXPECT_EQ(FactoryFiles::Name(combi->Program(0).DrumKit().bytes), "R01 kit 0   ");
    EXPECT_EQ(FactoryFiles::Name(combi->Program(1).bytes), "R03 slot 35 ");
    // The references stay as stored and the insert effects are off.
    EXPECT_EQ(combi->Timbre(0).Get(T::kProgram), 150);
    EXPECT_EQ(combi->Timbre(1).Get(T::kBank), 28);
    EXPECT_EQ(combi->Timbre(0).Get(T::kIfxSwitch), 0);
    // A timbre that is off: the Init combi timbre and the Init program named with dashes.
    EXPECT_EQ(combi->Timbre(2), InitCombiTimbreTemplate);
    EXPECT_EQ(FactoryFiles::Name(combi->Program(2).bytes), "------------");
    EXPECT_EQ(combi->Program(2).bytes[12], 0);
    // User and N01 combis come whole.
    auto user = std::make_unique<CombiRecord>(InitCombiTemplate);
    user->bytes[15157] = 0x77;
    h.StoreCombi(user.get(), 25, 49);
    h.ReadCombi(combi.get(), 25, 49);
    EXPECT_EQ(*combi, *user);
}

TEST_F(LibraryHostTest, StoresWriteOnlyUserSlots) {
    CY5Host& h = Start();
    const auto before = std::make_unique<UserBanks>(h.GetUserBanks());
    ProgramRecord program = InitProgramTemplate;
    program.bytes[0] = 'X';
    DrumKitRecord kit = InitDrumKitTemplate;
    kit.bytes[0] = 'K';
    auto combi = std::make_unique<CombiRecord>(InitCombiTemplate);
    for (const auto& [bank, index] :
         {std::pair{21, 0}, std::pair{26, 0}, std::pair{22, 50}, std::pair{22, -1}, std::pair{255, 0}}) {
        h.StoreProgram(&program, bank, index);
        h.StoreCombi(combi.get(), bank, index);
    }
    for (const auto& [bank, index] : {std::pair{24, 0}, std::pair{23, 20}, std::pair{21, 0}})
        h.StoreDrumKit(&kit, bank, index);
    h.StoreProgram(nullptr, 22, 0);
    EXPECT_EQ(std::memcmp(h.GetUserBanks().ImageBytes(), before->ImageBytes(), UserBanks::kImageSize), 0);

    h.StoreDrumKit(&kit, 23, 19);
    DrumKitRecord read;
    h.ReadDrumKit(&read, 23, 19);
    EXPECT_EQ(read, kit);
    // Banks without kits read the nearest bank that has some: U04 index 40 is U02 index 19.
    h.ReadDrumKit(&read, 25, 40);
    EXPECT_EQ(read, kit);
    EXPECT_EQ(h.GetMultisoundCount(40), 0);
    EXPECT_EQ(h.GetProgramCount(40), 20);
    EXPECT_EQ(h.GetDrumKitCount(-1), 4);
}

TEST_F(LibraryHostTest, NamesShowPrintableCharactersOnly) {
    FactoryProgramRecord stored = FactoryFiles::Program("Tab\tHigh\xC1 ok");
    stored.bytes[166] = 0x00;
    stored.bytes[167] = 0x02; // mask 0x0200
    files.Put(files.programs, y5::CardProgramOffset(1, 2), stored);
    files.Put(files.drumKits, y5::DrumKitOffset(21, 14), FactoryFiles::Kit("N01 last kit"));
    CY5Host& h = Start();
    char name[13];
    h.GetBankProgramName(1, 2, name);
    EXPECT_STREQ(name, "Tab High  ok");
    h.GetBankDrumKitName(21, 99, name);
    EXPECT_STREQ(name, "N01 last kit");
    EXPECT_EQ(h.GetProgramInstCategory(1, 2), 0x0200);
    char multisound[11];
    h.GetMultisoundName(0, 0, multisound);
    EXPECT_STREQ(multisound, "Piano     ");
    h.GetDrumSoundName(0, 1, name);
    EXPECT_STREQ(name, "Kick 1      ");

    // By timbre: names edited in the edit buffer, the drum key's sound without a terminator.
    h.SetTimbreProgramName(3, "Sixteen letters!");
    EXPECT_EQ(Text(reinterpret_cast<const char*>(h.GetCombiEditBuffer().Program(3).bytes), 13),
              std::string("Sixteen lett") + '\0');
    EXPECT_EQ(listener->With("name edited"), std::vector<std::string>{"name edited 3 Sixteen lett"});
    h.GetTimbreProgramName(3, name);
    EXPECT_STREQ(name, "Sixteen lett");
    h.LoadDrumSoundToKey(3, 0, 1);
    char keySound[13];
    keySound[12] = '#';
    h.GetDrumKeySoundName(3, keySound);
    EXPECT_EQ(Text(keySound, 13), "Kick 1      #");
    h.SetTimbreDrumKitName(3, "My Kit", 7);
    h.GetTimbreDrumKitName(3, name);
    EXPECT_STREQ(name, "My Kit      ");
    EXPECT_EQ(listener->With("kit 3 7"), std::vector<std::string>{"kit 3 7 My Kit"});
}

// Bank and number bytes inside records come from files, chunks, SysEx and the clipboard; where
// they index the name tables they read a real entry whatever they hold.
TEST_F(LibraryHostTest, WildReferencesInRecordsReadRealEntries) {
    CY5Host& h = Start();
    ProgramRecord& program = h.GetCombiEditBuffer().Program(0);
    program.Set(ProgramRecord::kOsc1MultisoundBank, 200);
    program.Set(ProgramRecord::kOsc1MultisoundNumber, 255);
    program.Set(ProgramRecord::kOsc2MultisoundBank, 4); // holds no multisound
    program.Set(ProgramRecord::kOsc2MultisoundNumber, 3);
    program.DrumKit().Key(0).Set(DrumKeyRecord::kSoundBank, 99);
    program.DrumKit().Key(0).Set(DrumKeyRecord::kSoundNumber, 65535);
    program.Set(ProgramRecord::kDrumKitBank, 250);
    char name[13] = {};
    h.GetTimbreMultisoundName(0, 0, name);
    EXPECT_EQ(Text(name, 10), Text(reinterpret_cast<const char*>(y5::MultisoundNameRecord(36, 7)), 10));
    h.GetTimbreMultisoundName(0, 1, name);
    EXPECT_EQ(Text(name, 10), Text(reinterpret_cast<const char*>(y5::MultisoundNameRecord(3, 3)), 10));
    h.SetDrumEditKey(0, 0);
    h.GetDrumKeySoundName(0, name);
    EXPECT_EQ(Text(name, 12), Text(reinterpret_cast<const char*>(y5::DrumSoundNameRecord(36, 48)), 12));
    EXPECT_EQ(h.GetOsc1MultisoundNumber(0), 519 + 255);
    EXPECT_EQ(h.GetTimbreDrumKitNumber(0), 179 + program.Get(ProgramRecord::kDrumKitIndex));
}

TEST_F(LibraryHostTest, CategoryMasksAndTexts) {
    CY5Host& h = Start();
    h.SetCombiInstCategory(22, 70, 0x1000);
    h.SetCombiCharCategory(22, 70, 0x0003);
    EXPECT_EQ(h.GetCombiInstCategory(22, 49), 0x1000);
    EXPECT_EQ(h.GetCombiCharCategory(-1, 0), 0x0003);
    char text[15];
    h.GetCombiCategoryText(text);
    EXPECT_STREQ(text, "SYNTH PAD     ");
    h.SetProgramInstCategory(24, 0, 0x0201);
    EXPECT_EQ(h.GetProgramInstCategory(24, 0), 0x0201);
    EXPECT_EQ(h.GetProgramInstCategory(-1, h.GetCurrentTimbre()), 0x0201);
    h.GetTimbreProgramCategoryText(h.GetCurrentTimbre(), text);
    EXPECT_STREQ(text, "MULTIPLE INST ");
    h.SetDrumKitCategory(23, 25, 0x8000);
    EXPECT_EQ(h.GetDrumKitCategory(23, 19), 0x8000);
    EXPECT_EQ(h.GetDrumKitCategory(24, 19), 0x8000); // no kits in U03: U02's
    // On the Global page only the user slot is written.
    h.SetMode(kModeGlobal, false);
    h.SetProgramInstCategory(22, 0, 0x0001);
    EXPECT_EQ(h.GetProgramInstCategory(22, 0), 0x0001);
    EXPECT_EQ(h.GetProgramInstCategory(-1, h.GetCurrentTimbre()), 0x0201);
    EXPECT_EQ(h.GetMultisoundCategory(0, 0), y5::SoundNameCategory(y5::MultisoundNameRecord(0, 0)));
}

} // namespace
