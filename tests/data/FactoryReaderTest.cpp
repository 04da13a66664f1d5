// Reading card and disk items from the factory files and expanding their stored forms.
#include <gtest/gtest.h>

#include "tests/data/FactoryFixture.h"

namespace {

class FactoryReaderTest : public ::testing::Test {
protected:
    FactoryFiles files;
};

TEST_F(FactoryReaderTest, ProgramReferencesOfDiskCombisReadTheirArea) {
    // Worked out by hand, apart from the offset helpers: slot 100 * 26 + 150 + 800 = 3550, times
    // 178 bytes a program, is byte 631900.
    files.Put(files.programs, (100 * 26 + 150 + 800) * 178, FactoryFiles::Program("Second 150"));
    files.Put(files.programs, y5::DiskProgramOffset(28, 35), FactoryFiles::Program("R03 slot 35"));
    files.Put(files.programs, y5::CardProgramOffset(3, 7), FactoryFiles::Program("Y04 7"));
    files.Put(files.programs, y5::FullProgramOffset(4), FactoryFiles::Program("N01 4"));
    files.Put(files.programs, y5::SecondHundredOffset(36, 199), FactoryFiles::Program("R11 199"));
    const struct {
        int64_t bank, reference;
        const char* name;
        // The bank the call returns, which may differ from the one asked for: 24 reads the same
        // full program as 21 and returns 21, and 255 with reference 300 is held to bank 36,
        // program 199.
        int64_t kitBank;
    } cases[] = {
        {26, 150, "Second 150  ", 26}, {28, 35, "R03 slot 35 ", 28}, {3, 7, "Y04 7       ", 3},
        {21, 4, "N01 4       ", 21},   {24, 4, "N01 4       ", 21},  {255, 300, "R11 199     ", 36},
    };
    for (const auto& c : cases) {
        FactoryProgramRecord out{};
        EXPECT_EQ(y5::ReadFactoryProgramReference(files.Data(), c.bank, c.reference, out), c.kitBank) << c.bank;
        EXPECT_EQ(FactoryFiles::Name(out.bytes), c.name) << c.bank << "/" << c.reference;
    }
}

TEST_F(FactoryReaderTest, ExpandingAProgramDecodesItAndAddsItsKit) {
    // Oscillator mode 1 is no drum kit, so the 7 is not a kit number here and must not choose the
    // kit.
    FactoryProgramRecord stored = FactoryFiles::Program("Double", 1, 7);
    auto setFx = [&](y5::U8Field f, uint8_t v) { stored.bytes[ProgramRecord::kInsertEffects.offset + f.offset] = v; };
    setFx(EffectBlock::kFx1Type, 33);
    setFx(EffectBlock::kFx2Type, 11);
    setFx(EffectBlock::kFx1Pan, 0);
    setFx(EffectBlock::kFx2Pan, 51);
    stored.bytes[93] = 0x25;
    files.Put(files.drumKits, y5::DrumKitOffset(5, 0), FactoryFiles::Kit("Y06 kit 0"));
    files.Put(files.drumKits, y5::DrumKitOffset(5, 3), FactoryFiles::Kit("Y06 kit 3"));

    ProgramRecord out;
    // Filled so that a checked byte the expansion leaves unwritten shows as 0xAA.
    std::memset(out.bytes, 0xAA, sizeof(out.bytes));
    ExpandFactoryProgram(out, stored, 5, files.Data());
    EXPECT_EQ(out.bytes[93], 0x80);
    EXPECT_EQ(out.bytes[134], 0x80);
    EXPECT_EQ(out.bytes[59], 0);  // stored "no effect"
    EXPECT_EQ(out.bytes[60], 12); // type + 1
    // Not a drum-kit program: the bank's first kit, and pans 129/229 whatever was stored.
    EXPECT_EQ(out.bytes[65], 129);
    EXPECT_EQ(out.bytes[66], 229);
    EXPECT_EQ(FactoryFiles::Name(out.DrumKit().bytes), "Y06 kit 0   ");
    EXPECT_EQ(out.Get(ProgramRecord::kDrumKitBank), 5);
    EXPECT_EQ(out.Get(ProgramRecord::kDrumKitIndex), 0);
    EXPECT_EQ(out.bytes[16], 7); // left for the reader to decide
    EXPECT_EQ(out.bytes[177], 0);

    // A drum-kit program takes the kit it names; a kit byte beyond the bank's four kits clamps.
    stored.bytes[ProgramRecord::kOscMode.offset] = ProgramRecord::kOscModeDrumKit;
    stored.bytes[ProgramRecord::kOsc1MultisoundNumber.offset] = 9;
    ExpandFactoryProgram(out, stored, 5, files.Data());
    EXPECT_EQ(FactoryFiles::Name(out.DrumKit().bytes), "Y06 kit 3   ");
    EXPECT_EQ(out.Get(ProgramRecord::kDrumKitIndex), 3);
    EXPECT_EQ(out.bytes[65], 51); // stored 0: switch off at the centre
    // The stored 51 is mirrored, 102 - 51 = 51, and bit 7 is set, giving 0xB3; the pan above has
    // that bit clear.
    EXPECT_EQ(out.bytes[66], (102 - 51) | 0x80);
}

TEST_F(FactoryReaderTest, KitPanCodesConvertToTheCdPair) {
    DrumKitRecord kit = FactoryFiles::Kit("Codes", 102);
    kit.Key(37).Set(DrumKeyRecord::kPan, 101);
    kit.Key(38).Set(DrumKeyRecord::kPan, 103);
    kit.Key(39).Set(DrumKeyRecord::kPan, 104);
    // Codes 101, 102 and 103 become pans 0, 50 and 100 with output 1. A plain pan of 50 and the
    // value 104, just past the codes, stay as they are with output 0.
    y5::ConvertDrumKitPanCodes(kit);
    const struct {
        size_t key;
        uint8_t pan, output;
    } expected[] = {{36, 50, 1}, {37, 0, 1}, {38, 100, 1}, {39, 104, 0}, {40, 50, 0}};
    for (const auto& e : expected) {
        EXPECT_EQ(kit.Key(e.key).Get(DrumKeyRecord::kPan), e.pan) << e.key;
        EXPECT_EQ(kit.Key(e.key).Get(DrumKeyRecord::kOutput), e.output) << e.key;
    }
}

// A damaged installation with short files: every read stays inside the buffers and reads zeros
// beyond their ends.
TEST_F(FactoryReaderTest, ShortFilesReadAsZerosBeyondTheirEnd) {
    // The header is put in while the file still has its full size, since Put copies the whole
    // record without checking the end. The cut then leaves 100 of its bytes.
    files.Put(files.combis, y5::CardCombiOffset(0, 0), FactoryCombiHeader{{'A', 'B'}});
    files.combis.resize(y5::CardCombiOffset(0, 0) + 100);
    files.programs.resize(10);
    files.drumKits.clear();
    FactoryCombiHeader header;
    std::memset(header.bytes, 0xEE, sizeof(header.bytes));
    y5::ReadFactoryCombiHeader(files.Data(), 0, 0, header);
    EXPECT_EQ(header.bytes[0], 'A');
    // Byte 99 is the last one still in the file. Byte 205 lies past its end, so only the reader
    // can have turned its 0xEE into 0.
    EXPECT_EQ(header.bytes[99], 0);
    EXPECT_EQ(header.bytes[205], 0);
    ProgramRecord program;
    // Bank 36 looks for its kit in a drum-kit file that is now empty, so the whole kit must come
    // out as zeros.
    ExpandFactoryProgram(program, FactoryProgramRecord{}, 36, files.Data());
    EXPECT_EQ(program.DrumKit(), DrumKitRecord{});
    CombiRecord full;
    y5::ReadFullCombi(files.Data(), 49, full);
    EXPECT_EQ(full, CombiRecord{});
}

} // namespace
