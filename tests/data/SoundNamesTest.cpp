// Category texts, the display mapping of names and the lookups in the multisound and drum-sound
// name tables.
#include <gtest/gtest.h>

#include <string>

#include "data/SoundNameTables.h"
#include "data/SoundNames.h"

namespace {

std::string CategoryText(uint16_t mask) {
    char out[15];
    out[14] = 'x';
    y5::GetCategoryText(mask, out);
    EXPECT_EQ(out[14], 0);
    return out;
}

TEST(SoundNamesTest, CategoryTextOfAMask) {
    EXPECT_EQ(CategoryText(0x0200), "BASS          ");
    EXPECT_EQ(CategoryText(0x1000), "SYNTH PAD     ");
    EXPECT_EQ(CategoryText(0x0201), "MULTIPLE INST ");
    EXPECT_EQ(CategoryText(0), "--------------");
    EXPECT_EQ(CategoryText(0x8000), "DRUMS/HIT     ");
    EXPECT_EQ(CategoryText(0xFFFF), "MULTIPLE INST ");
}

TEST(SoundNamesTest, DisplayMappingBlanksControlAndHighBytes) {
    const uint8_t name[] = {'I', 0x09, 'x', 0xC1, 0x20, 0x7F, 0x80, 0x00, '~', '!', 0x1F, 'z'};
    char out[12];
    y5::MapNameForDisplay(name, out, 12);
    EXPECT_EQ(std::string(out, 12), std::string("I x  \x7f  ~! z"));
}

TEST(SoundNamesTest, NameRecordsAreFoundByBankAndIndex) {
    auto name = [](const uint8_t* record, size_t n) { return std::string(reinterpret_cast<const char*>(record), n); };
    EXPECT_EQ(name(y5::MultisoundNameRecord(0, 0), 10), "Piano     ");
    EXPECT_EQ(name(y5::DrumSoundNameRecord(0, 1), 12), "Kick 1      ");
    EXPECT_EQ(y5::MultisoundNameRecord(5, 0), kMultisoundNameRecords[215]);
    EXPECT_EQ(y5::DrumSoundNameRecord(36, 48), kDrumSoundNameRecords[1146]);
    // Out of range: the index clamps to the bank, an empty bank steps down, a bank above 36
    // clamps to 36; every answer is a record of the table.
    EXPECT_EQ(y5::MultisoundNameRecord(0, 5000), kMultisoundNameRecords[99]);
    EXPECT_EQ(y5::MultisoundNameRecord(4, 2), kMultisoundNameRecords[198 + 2]);
    EXPECT_EQ(y5::DrumSoundNameRecord(255, 65535), kDrumSoundNameRecords[1146]);
    EXPECT_EQ(y5::SoundNameCategory(y5::DrumSoundNameRecord(0, 0)), 0);
    EXPECT_EQ(y5::SoundNameCategory(y5::MultisoundNameRecord(0, 0)), kMultisoundPiano);
}

} // namespace
