// Names and categories of library items: the display mapping of stored names, the texts of the
// instrument categories, and the SoundNameRecord tables that are all the library knows of
// multisounds and drum sounds (the tables are generated with the wave data they name).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/BankTable.h"

namespace y5 {

inline constexpr size_t kCategoryTextLength = 14;
inline constexpr size_t kMultisoundNameLength = 10;
inline constexpr size_t kDrumSoundNameLength = 12;

// Each of n name bytes that is below 33 or above 127 becomes a blank; the others pass. Writes
// exactly n characters.
void MapNameForDisplay(const uint8_t* name, char* out, size_t n);

// The 14-character text of a 16-bit instrument-category mask, zero-terminated in out[14]:
// "--------------" for no bit, the bit's text through the display mapping for one bit,
// "MULTIPLE INST " for two or more.
void GetCategoryText(uint16_t mask, char out[kCategoryTextLength + 1]);

// The SoundNameRecord of multisound or drum sound (bank, index). A bank holding none of the kind
// steps down to the nearest lower bank that holds some, and the index is clamped to that bank,
// so every (bank, index), whatever a record's bytes say, names a real record.
const uint8_t* MultisoundNameRecord(int64_t bank, int64_t index);
const uint8_t* DrumSoundNameRecord(int64_t bank, int64_t index);
uint16_t SoundNameCategory(const uint8_t* record);

} // namespace y5

// Texts of the 16 instrument categories, bit n at entry n, each a 14-character field padded with
// blanks. Bit 12's stored field holds a tab after "SYNTH PAD"; the display mapping shows it as a
// blank.
inline constexpr std::array<const char*, 16> InstrumentCategoryTexts = {
    "PIANO         ",  "KEYBOARD      ", "ORGAN         ", "BELL/MALLET   ", "STRINGS       ", "WOODWIND      ",
    "BRASS         ",  "VOCAL/AIRLY   ", "GUITAR/PLUCKED", "BASS          ", "SYNTH LEAD    ", "SYNTH POLY    ",
    "SYNTH PAD\t    ", "SYNTH MOTION  ", "SE/COMPLEX    ", "DRUMS/HIT     ",
};
