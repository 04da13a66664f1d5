// Checks the factory programs, combis and drum kits the generator wrote for this build: every
// record at its offset decodes to a valid one that refers only to existing sounds and programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "tests/tools/soundset/FactoryFiles.h"

namespace {

using namespace factory_test;

// Walks the factory banks with the same reader calls the instrument uses and passes each decoded
// record to a chain of Expect helpers. ExpectProgram builds on the name, range and effect checks,
// and the combi test calls it again for programs embedded in a combi. The helpers mostly use
// non-fatal expectations labelled with bank and index, so one bad record does not hide the next.
// The tests share the file contents that Files() loads once, and do not depend on each other's
// order. The last test runs the generator itself and compares its output with the bundle.
std::string Label(int bank) {
    return y5::BankLabel(bank);
}

// Takes an unsigned byte, so values from 0x80 up compare as large numbers and fail rather than
// turning negative.
bool Printable(uint8_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// Programs and combis: 12 printable characters, not all blank, then a zero. Kits: up to 12
// characters, zero-filled after the name.
void ExpectName(const uint8_t* field, bool zeroFilled, const std::string& what) {
    // Counts the bytes before the first zero, at most 12; the bound is tested before the byte is
    // read. A kit name of three letters gives 3, and bytes 3 to 12 must then be zero.
    int length = 0;
    while (length < 12 && field[length] != 0)
        ++length;
    if (!zeroFilled) {
        EXPECT_EQ(length, 12) << what << ": a blank-padded name of 12 characters";
    }
    // Starts true and survives only while blanks are seen, so a field of 12 blanks and a field
    // that begins with a zero are both reported as empty.
    bool blank = true;
    for (int i = 0; i < length; ++i) {
        EXPECT_TRUE(Printable(field[i])) << what << ": name byte " << i;
        blank = blank && field[i] == ' ';
    }
    for (int i = length; i < 13; ++i)
        EXPECT_EQ(field[i], 0) << what << ": name byte " << i;
    EXPECT_FALSE(blank) << what << ": empty name";
}

// One byte's permitted values, both ends included. The offset counts from the start of the block
// handed to ExpectRanges, so one table serves each block of the same layout.
struct FieldRange {
    size_t offset;
    int min, max;
    bool isSigned;
};

// Program bytes outside the oscillator blocks, effect section and kit.
constexpr FieldRange kProgramRanges[] = {
    {13, 0, 2, false},  {17, -1, 1, true},   {20, -1, 1, true},   {21, -12, 12, true}, {22, -50, 50, true},
    {23, 0, 99, false}, {45, -12, 12, true}, {46, 0, 99, false},  {47, -99, 99, true}, {48, 0, 99, false},
    {49, 0, 99, false}, {50, -99, 99, true}, {51, -12, 12, true}, {52, -99, 99, true}, {53, 0, 99, false},
    {54, 0, 3, false},  {55, 0, 99, false},  {56, 0, 3, false},   {57, 0, 99, false},  {58, 0, 3, false},
};
// Bytes of a modulation generator block.
constexpr FieldRange kMgRanges[] = {
    {1, 0, 99, false}, {2, 0, 99, false}, {3, 0, 99, false}, {4, 0, 1, false}, {5, 0, 9, false}, {6, 0, 15, false},
};
// Bytes of an oscillator parameter block (levels and times 0..99, signed ones -99..99).
constexpr FieldRange kOscRanges[] = {
    {0, -99, 99, true},  {1, 0, 99, false},   {2, -99, 99, true},  {3, 0, 99, false},   {4, 0, 99, false},
    {5, -99, 99, true},  {6, -99, 99, true},  {7, -99, 99, true},  {8, 0, 99, false},   {10, 0, 127, false},
    {11, -99, 99, true}, {12, 0, 99, false},  {13, 0, 99, false},  {14, 0, 99, false},  {15, -99, 99, true},
    {16, 0, 99, false},  {17, -99, 99, true}, {18, 0, 99, false},  {19, -99, 99, true}, {20, 0, 99, false},
    {21, -99, 99, true}, {22, 0, 99, false},  {23, -99, 99, true}, {24, 0, 99, false},  {25, 0, 127, false},
    {26, -99, 99, true}, {27, -99, 99, true}, {28, 0, 99, false},  {29, 0, 99, false},  {30, 0, 99, false},
    {31, 0, 99, false},  {32, 0, 99, false},  {33, 0, 99, false},  {34, 0, 99, false},  {35, 0, 99, false},
    {36, 0, 99, false},
};

// Taking the table by array reference lets the compiler deduce its length; a pointer would lose it
// and the range loop would not compile.
template <size_t N> void ExpectRanges(const uint8_t* base, const FieldRange (&ranges)[N], const std::string& what) {
    for (const FieldRange& r : ranges) {
        // A signed field needs the cast before widening: the byte 0xCE is -50 and passes -50..50,
        // but read as unsigned it would be 206 and fail.
        const int v = r.isSigned ? static_cast<int8_t>(base[r.offset]) : base[r.offset];
        EXPECT_TRUE(v >= r.min && v <= r.max) << what << ": byte " << r.offset << " = " << v;
    }
}

// Expects decoded effects, whose types go up to 34. Stored card and disk blocks have a limit of 33
// and must be recoded before they come here.
void ExpectEffects(const EffectBlock& fx, const std::string& what) {
    for (size_t u = 0; u < 2; ++u) {
        EXPECT_LE(fx.Get(EffectBlock::kType.At(u)), 34) << what;
        EXPECT_LE(fx.Get(EffectBlock::kBalance.At(u)), 100) << what;
        EXPECT_LE(fx.Get(EffectBlock::kBalance2.At(u)), 100) << what;
        const int pan = fx.Get(EffectBlock::PanPosition(u));
        EXPECT_TRUE(fx.Get(EffectBlock::PanSwitch(u)) == 1 && pan >= 1 && pan <= 101) << what << ": pan " << u;
    }
    // Bits 5 to 7 must be clear, bits 0 and 1 must agree, and so must bits 2 and 3; bit 4 is free.
    // 0x13 and 0x0C pass, while 0x01 fails because bit 1 does not follow bit 0.
    const uint8_t flags = fx.Get(EffectBlock::kFlags);
    EXPECT_EQ(flags & 0xE0, 0) << what;
    EXPECT_EQ(flags & 1, (flags >> 1) & 1) << what;
    EXPECT_EQ((flags >> 2) & 1, (flags >> 3) & 1) << what;
}

bool MultisoundExists(int bank, int index) {
    // The bank must be tested first, because MultisoundCount uses it as a table index. A bank
    // without a table counts 0 multisounds, so even number 0 fails there.
    return bank >= 0 && bank < kLibraryBankCount && index < MultisoundCount(bank);
}

// A program as a reader sees it: fields in range, sounds that exist, masks set.
void ExpectProgram(const ProgramRecord& p, const std::string& what) {
    ExpectName(p.bytes, false, what);
    ExpectRanges(p.bytes, kProgramRanges, what);
    // The mask covers bits 2, 3, 5 and 7, which must be clear; the other four bits may have either
    // value.
    EXPECT_EQ(p.Get(ProgramRecord::kAssignFlags) & 0xAC, 0) << what;
    for (const y5::MgBlock* mg : {&p.PitchMg(), &p.VdfMg(), &p.VdaMg()}) {
        EXPECT_LE(mg->Get(y5::MgBlock::kWaveform), 5) << what;
        EXPECT_EQ(mg->Get(y5::MgBlock::kFlags) & 0x18, 0) << what;
        ExpectRanges(mg->bytes, kMgRanges, what + " MG");
    }
    ExpectEffects(p.InsertEffects(), what);
    // Both oscillator blocks must be in range whatever the oscillator mode is, so a block the mode
    // leaves unused cannot hold stray values.
    for (size_t osc = 0; osc < 2; ++osc) {
        ExpectRanges(p.Osc(osc).bytes, kOscRanges, what + " osc " + std::to_string(osc));
        EXPECT_LE(p.Osc(osc).Get(y5::OscParamBlock::kVdfResonance), 99) << what;
    }
    const int mode = p.Get(ProgramRecord::kOscMode);
    // In drum kit mode the multisound number of oscillator 1 selects a kit, so looking it up as a
    // multisound would be meaningless. Oscillator 2's reference is looked up in double mode only.
    if (mode == ProgramRecord::kOscModeDrumKit) {
        EXPECT_TRUE(p.Get(ProgramRecord::kHold)) << what << ": drum one-shots ring out";
    } else {
        EXPECT_TRUE(
            MultisoundExists(p.Get(ProgramRecord::kOsc1MultisoundBank), p.Get(ProgramRecord::kOsc1MultisoundNumber)))
            << what << ": oscillator 1 multisound";
        if (mode == ProgramRecord::kOscModeDouble) {
            EXPECT_TRUE(MultisoundExists(p.Get(ProgramRecord::kOsc2MultisoundBank),
                                         p.Get(ProgramRecord::kOsc2MultisoundNumber)))
                << what << ": oscillator 2 multisound";
        }
    }
    EXPECT_NE(p.Get(ProgramRecord::kInstrumentCategoryMask), 0) << what;
    EXPECT_NE(p.Get(ProgramRecord::kCharacterCategoryMask), 0) << what;
}

// Keys 35..81 play existing drum sounds, no other key has one, and the hi-hats cut each other.
void ExpectKit(const DrumKitRecord& kit, bool panCodes, const std::string& what) {
    ExpectName(kit.bytes, true, what);
    for (int key = 0; key < 128; ++key) {
        const DrumKeyRecord& k = kit.Key(key);
        const std::string at = what + " key " + std::to_string(key);
        // Keys outside the range must be silent, and their remaining fields are not examined.
        if (key < 35 || key > 81) {
            EXPECT_FALSE(k.HasSound()) << at;
            continue;
        }
        const int bank = k.Get(DrumKeyRecord::kSoundBank);
        // Fatal because DrumSoundCount indexes a table with this bank. It leaves only ExpectKit,
        // so this kit's later keys and hi-hats go unchecked while the calling test moves on to the
        // next kit.
        ASSERT_LT(bank, kLibraryBankCount) << at;
        // Number 0 is "No Assign" and is included in DrumSoundCount. A bank whose table runs from
        // 10 to 19 counts 11, so sounds 1 to 10 are accepted.
        EXPECT_GE(k.Get(DrumKeyRecord::kSoundNumber), 1) << at;
        EXPECT_LT(k.Get(DrumKeyRecord::kSoundNumber), DrumSoundCount(bank)) << at;
        EXPECT_TRUE(k.Get(DrumKeyRecord::kNoteOnEnabled)) << at;
        const int pan = k.Get(DrumKeyRecord::kPan);
        // Card and disk kits may hold pan values up to 103, while N01's kits stop at 100; the
        // caller chooses by bank.
        EXPECT_LE(pan, panCodes ? 103 : 100) << at;
        EXPECT_LE(k.Get(DrumKeyRecord::kOutput), 1) << at;
        const int tune = k.Get(DrumKeyRecord::kTune);
        EXPECT_TRUE(tune >= -120 && tune <= 120) << at;
        for (const auto& f :
             {DrumKeyRecord::kLevel, DrumKeyRecord::kDecay, DrumKeyRecord::kCutoff, DrumKeyRecord::kResonance})
            EXPECT_TRUE(k.Get(f) >= -99 && k.Get(f) <= 99) << at;
    }
    // The group must be non-zero as well as shared: three keys that all held 0 would satisfy the
    // two equality checks below.
    const int hat = kit.Key(42).Get(DrumKeyRecord::kExclusiveGroup);
    EXPECT_NE(hat, 0) << what << ": closed hi-hat";
    EXPECT_EQ(kit.Key(44).Get(DrumKeyRecord::kExclusiveGroup), hat) << what << ": pedal hi-hat";
    EXPECT_EQ(kit.Key(46).Get(DrumKeyRecord::kExclusiveGroup), hat) << what << ": open hi-hat";
    const uint16_t mask = kit.Get(DrumKitRecord::kInstrumentCategoryMask);
    EXPECT_NE(mask, 0) << what;
    EXPECT_EQ(mask & ~3u, 0u) << what << ": only the two kit categories";
}

// Called for switched-off timbres too. The key and velocity limits are chained, bottom to top to
// 127, so one ordering check also bounds the lower value. Velocity starts at 1 because a MIDI
// note-on with velocity 0 means note off.
void ExpectTimbre(const TimbreRecord& t, const std::string& what) {
    EXPECT_LE(t.Get(TimbreRecord::kLevel), 99) << what;
    EXPECT_TRUE(t.Get(TimbreRecord::kTranspose) >= -24 && t.Get(TimbreRecord::kTranspose) <= 24) << what;
    EXPECT_TRUE(t.Get(TimbreRecord::kDetune) >= -50 && t.Get(TimbreRecord::kDetune) <= 50) << what;
    EXPECT_LE(t.Get(TimbreRecord::kOutputAB), 8) << what;
    EXPECT_LE(t.Get(TimbreRecord::kOutputCD), 8) << what;
    EXPECT_LE(t.Get(TimbreRecord::kPan), 100) << what;
    EXPECT_LE(t.Get(TimbreRecord::kKeyBottom), t.Get(TimbreRecord::kKeyTop)) << what;
    EXPECT_LE(t.Get(TimbreRecord::kKeyTop), 127) << what;
    EXPECT_GE(t.Get(TimbreRecord::kVelocityBottom), 1) << what;
    EXPECT_LE(t.Get(TimbreRecord::kVelocityBottom), t.Get(TimbreRecord::kVelocityTop)) << what;
    EXPECT_LE(t.Get(TimbreRecord::kVelocityTop), 127) << what;
    EXPECT_EQ(t.Get(TimbreRecord::kReceiveFilters) & 0xF0, 0) << what;
    EXPECT_EQ(t.Get(TimbreRecord::kChannelByte) & 0xE0, 0) << what;
    EXPECT_LE(t.Get(TimbreRecord::kIfxSwitch), 1) << what;
}

// Whether a combi of `bank` may refer to program (programBank, reference), and the program.
bool CombiReferenceExists(int bank, int programBank, int reference) {
    if (bank == kBankN01)
        return programBank == kBankN01 && reference < y5::BankCount(kLibraryProgram, programBank);
    // A card combi may name a program in another card bank, so the limit is the count of the bank
    // referred to, not of the combi's own.
    if (y5::IsPartialCardBank(bank))
        return y5::IsPartialCardBank(programBank) && reference < y5::BankCount(kLibraryProgram, programBank);
    // Disks refer to their own slots (0..99, those past their own programs hold R01's) and to
    // the second hundred.
    return programBank == bank && reference < 2 * y5::kDiskSlotCount;
}

// The sizes are whole numbers of records: 4600 programs of 178 bytes make 818800, and 143 kits of
// 1689 bytes make 241527. The expected values are literals, so a change to the layout functions is
// noticed instead of being followed.
TEST(FactoryData, FilesHaveTheSizesOfTheirLayout) {
    EXPECT_EQ(Files().programs.size(), 818800u);
    EXPECT_EQ(Files().combis.size(), 1262600u);
    EXPECT_EQ(Files().kits.size(), 241527u);
    // Places the instrument reads from, as its bank table gives them.
    static_assert(y5::SecondHundredOffset(26, 150) == (100 * 26 + 150 + 800) * 178);
    // Slot 19 of bank 36 lies 1000 + 19 records past the start of the disk area. These are
    // compile-time checks, so a wrong offset stops the build before any test runs.
    static_assert(y5::DiskProgramOffset(36, 19) == 427200 + (2650 - 1650 + 19) * 178);
    static_assert(y5::DiskCombiOffset(36, 19) == 1036000 + (2600 - 1600 + 19) * 206);
    static_assert(y5::DrumKitOffset(26, 0) == 99 * 1689 && y5::DrumKitOffset(21, 14) == 98 * 1689);
}

TEST(FactoryData, EveryProgramDecodesToAValidProgram) {
    int programs = 0;
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        // A disk is read through all 200 references a combi can make, not just its own programs,
        // so borrowed programs must also decode correctly with this disk's bank.
        const int slots = y5::IsDiskBank(bank) ? 2 * y5::kDiskSlotCount : y5::BankCount(kLibraryProgram, bank);
        for (int i = 0; i < slots; ++i) {
            const std::string what = Label(bank) + " program " + std::to_string(i);
            const ProgramRecord p = ReadProgram(bank, i);
            ExpectProgram(p, what);
            if (bank != kBankN01) {
                // Looks at the stored bytes as well, since ReadProgram returns only the expanded
                // form, where the effect types have the wider limit.
                const FactoryProgramRecord stored = StoredProgram(bank, i);
                EXPECT_TRUE(stored.bytes[59] <= 33 && stored.bytes[60] <= 33) << what << ": stored effect types";
                if (p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit) {
                    EXPECT_LT(p.Get(ProgramRecord::kOsc1MultisoundNumber), 4) << what << ": a kit of its bank";
                }
            } else {
                // Full records carry the kit a load would give them.
                const int kitIndex = p.Get(ProgramRecord::kDrumKitIndex);
                EXPECT_EQ(p.Get(ProgramRecord::kDrumKitBank), kBankN01) << what;
                // Must stop the test here, because the index is used to read a kit on the next
                // line. The kit comparison applies to N01 programs in every oscillator mode.
                ASSERT_LT(kitIndex, 15) << what;
                EXPECT_TRUE(p.DrumKit() == Kit(kBankN01, kitIndex)) << what;
            }
            ++programs;
        }
    }
    // Guards against a loop that skips banks or ends early and so passes without checking
    // anything; the total is 3650.
    EXPECT_EQ(programs, 1350 + 100 + 11 * 200);
}

TEST(FactoryData, DiskSlotsHoldTheProgramsTheirCombisShow) {
    for (int bank = kBankR01; bank <= kBankR11; ++bank) {
        // Slots past a disk's own programs: the R01 program the combis show for them.
        for (int slot = y5::BankCount(kLibraryProgram, bank); slot < y5::kDiskSlotCount; ++slot)
            EXPECT_TRUE(StoredProgram(bank, slot) == StoredProgram(kBankR01, DiskProgramMap[slot - 20]))
                << Label(bank) << " slot " << slot;
        // The second hundred: the programs of Y02.
        for (int r = 100; r < 200; ++r)
            EXPECT_TRUE(StoredProgram(bank, r) == StoredProgram(1, r - 100)) << Label(bank) << " reference " << r;
    }
}

TEST(FactoryData, EveryCombiRefersToExistingPrograms) {
    int combis = 0;
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        for (int i = 0; i < y5::BankCount(kLibraryCombi, bank); ++i) {
            const std::string what = Label(bank) + " combi " + std::to_string(i);
            CombiRecord c = CombiHeader(bank, i);
            ExpectName(c.bytes, false, what);
            // A copy, so that recoding below changes only this block and leaves the combi as it
            // was stored.
            EffectBlock master = c.Common().Effects();
            if (bank != kBankN01) { // stored types and pans, decoded as the readers do
                for (size_t u = 0; u < 2; ++u)
                    EXPECT_LE(master.Get(EffectBlock::kType.At(u)), 33) << what;
                y5::RecodeFactoryEffects(master);
            }
            ExpectEffects(master, what + " master");
            int on = 0;
            for (size_t t = 0; t < 8; ++t) {
                const TimbreRecord& timbre = c.Timbre(t);
                const std::string at = what + " timbre " + std::to_string(t);
                ExpectTimbre(timbre, at);
                // An unused timbre may refer to a program that does not exist, so the reference is
                // looked up only for those switched on.
                if (timbre.Get(TimbreRecord::kTimbreOff))
                    continue;
                ++on;
                EXPECT_TRUE(
                    CombiReferenceExists(bank, timbre.Get(TimbreRecord::kBank), timbre.Get(TimbreRecord::kProgram)))
                    << at << " refers to " << int(timbre.Get(TimbreRecord::kBank)) << ":"
                    << int(timbre.Get(TimbreRecord::kProgram));
                // Only N01 combis carry whole programs; for other banks CombiHeader leaves zeros
                // after the header. Each embedded copy must match the library program it names, or
                // the two would sound different.
                if (bank == kBankN01) {
                    ExpectProgram(c.Program(t), at);
                    EXPECT_TRUE(c.Program(t) == ReadProgram(bank, timbre.Get(TimbreRecord::kProgram))) << at;
                }
            }
            EXPECT_GE(on, 1) << what;
            EXPECT_NE(c.Get(CombiRecord::kInstrumentCategoryMask), 0) << what;
            EXPECT_NE(c.Get(CombiRecord::kCharacterCategoryMask), 0) << what;
            ++combis;
        }
        if (y5::IsDiskBank(bank)) { // slots past a disk's combis stay empty
            // The range is half-open, and a disk with all its slots filled gives an empty one,
            // which passes.
            const size_t from = y5::DiskCombiOffset(bank, y5::BankCount(kLibraryCombi, bank));
            const size_t to = y5::DiskCombiOffset(bank, y5::kDiskSlotCount);
            EXPECT_TRUE(std::all_of(Files().combis.begin() + static_cast<long>(from),
                                    Files().combis.begin() + static_cast<long>(to), [](uint8_t b) { return b == 0; }))
                << Label(bank);
        }
    }
    EXPECT_EQ(combis, 1350 + 50 + 313);
}

TEST(FactoryData, EveryKitMapsTheDrumKeysToExistingSounds) {
    int kits = 0;
    // The factory test sits in the inner loop's condition, so other banks contribute no kits and
    // the running count stays correct.
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        for (int i = 0; y5::IsFactoryBank(bank) && i < y5::BankCount(kLibraryDrumKit, bank); ++i, ++kits)
            ExpectKit(Kit(bank, i), bank != kBankN01, Label(bank) + " kit " + std::to_string(i));
    EXPECT_EQ(kits, 143);
}

// Uses each bank's own program count, not the 200 references of a disk, because borrowed slots
// repeat programs of other banks and would count as duplicates. All 12 bytes are compared, padding
// included, and each kind has its own set, so a kit may share a program's name.
TEST(FactoryData, NamesAreUniqueWithinEachKind) {
    std::set<std::string> programs, combis, kits;
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        for (int i = 0; i < y5::BankCount(kLibraryProgram, bank); ++i)
            EXPECT_TRUE(
                programs.insert(std::string(reinterpret_cast<const char*>(ReadProgram(bank, i).bytes), 12)).second)
                << Label(bank) << " program " << i;
        for (int i = 0; i < y5::BankCount(kLibraryCombi, bank); ++i)
            EXPECT_TRUE(
                combis.insert(std::string(reinterpret_cast<const char*>(CombiHeader(bank, i).bytes), 12)).second)
                << Label(bank) << " combi " << i;
        for (int i = 0; i < y5::BankCount(kLibraryDrumKit, bank); ++i)
            EXPECT_TRUE(kits.insert(std::string(reinterpret_cast<const char*>(Kit(bank, i).bytes), 12)).second)
                << Label(bank) << " kit " << i;
    }
}

TEST(FactoryData, TheGeneratorWritesTheSameBytesAgain) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory. Ids
    // are reused, so anything left under this name is removed first.
    const fs::path dir = fs::temp_directory_path() / ("y5factory_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The paths are quoted because either may contain spaces.
    const std::string command =
        std::string("\"") + Y5_FACTORY_TOOL + "\" --threads 3 --factory \"" + dir.string() + "\" > /dev/null";
    // Fatal, since there is nothing useful to compare when the tool fails.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name :
         {"preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin", "1.IntroLoop.mid", "2.Arpeggio.mid",
          "3.Bass&Chord.mid", "4.Octave.mid", "5.SlowChord.mid", "6.DrumAssignCheck.mid"})
        EXPECT_TRUE(ReadFile((dir / name).string()) == ReadFile(kResources + "/" + name)) << name;
    fs::remove_all(dir);
}

} // namespace
