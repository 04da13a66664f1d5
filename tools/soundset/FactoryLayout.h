// Where the instrument looks for each library item in the three factory data files, and the
// stored forms those files use. The instrument never tests the files' sizes: it reads each record
// at the offset its bank table gives, so the files must hold every record exactly there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/FactoryData.h"

namespace soundset::factory {

inline constexpr int kBankCount = 37;
inline constexpr int kFirstCard = 0, kLastPlainCard = 20; // Y01..Y21: 178-byte programs, combi headers
inline constexpr int kFullCard = 21;                      // N01: full programs and combis
inline constexpr int kFirstDisk = 26, kLastDisk = 36;     // R01..R11
inline constexpr int kDiskSlots = 100;                    // program and combi slots per disk

struct BankCounts {
    const char* label;
    int programs, combis, kits;
};

// Items of each kind per bank (user banks included, so that the table is indexed by bank).
inline constexpr std::array<BankCounts, kBankCount> kBanks = {{
    {"Y01", 100, 100, 4}, {"Y02", 100, 100, 4}, {"Y03", 100, 100, 4}, {"Y04", 50, 50, 4},   {"Y05", 50, 50, 4},
    {"Y06", 50, 50, 4},   {"Y07", 50, 50, 4},   {"Y08", 50, 50, 4},   {"Y09", 50, 50, 4},   {"Y10", 50, 50, 4},
    {"Y11", 50, 50, 4},   {"Y12", 50, 50, 4},   {"Y13", 50, 50, 4},   {"Y14", 50, 50, 4},   {"Y15", 50, 50, 4},
    {"Y16", 50, 50, 4},   {"Y17", 50, 50, 4},   {"Y18", 50, 50, 4},   {"Y19", 100, 100, 4}, {"Y20", 100, 100, 4},
    {"Y21", 100, 100, 4}, {"N01", 100, 50, 15}, {"U01", 50, 50, 20},  {"U02", 50, 50, 20},  {"U03", 50, 50, 0},
    {"U04", 50, 50, 0},   {"R01", 100, 100, 4}, {"R02", 20, 23, 4},   {"R03", 20, 20, 4},   {"R04", 20, 26, 4},
    {"R05", 20, 20, 4},   {"R06", 20, 20, 4},   {"R07", 20, 24, 4},   {"R08", 20, 20, 4},   {"R09", 20, 20, 4},
    {"R10", 20, 20, 4},   {"R11", 20, 20, 4},
}};

inline constexpr bool IsPlainCard(int bank) {
    return bank >= kFirstCard && bank <= kLastPlainCard;
}
inline constexpr bool IsDisk(int bank) {
    return bank >= kFirstDisk && bank <= kLastDisk;
}
inline constexpr bool IsFactory(int bank) {
    return IsPlainCard(bank) || bank == kFullCard || IsDisk(bank);
}

// First record of a bank in the factory files: the sum of the counts below it up to bank 27;
// from bank 28 on every disk takes 100 slots whatever its count.
constexpr int ProgramSlotStart(int bank) {
    if (bank >= 28)
        return 1850 + 100 * (bank - 28);
    int start = 0;
    for (int b = 0; b < bank; ++b)
        start += kBanks[b].programs;
    return start;
}
constexpr int CombiSlotStart(int bank) {
    if (bank >= 28)
        return 1800 + 100 * (bank - 28);
    int start = 0;
    for (int b = 0; b < bank; ++b)
        start += kBanks[b].combis;
    return start;
}
constexpr int DrumKitStart(int bank) {
    int start = 0;
    for (int b = 0; b < bank; ++b)
        start += kBanks[b].kits;
    return start;
}

inline constexpr size_t kFactoryProgramSize = y5::kFactoryProgramRecordSize; // 178
inline constexpr size_t kFactoryCombiSize = y5::kFactoryCombiHeaderSize;     // 206

// The areas of the three files, as the instrument holds them.
using y5::FactoryCombiLayout;
using y5::FactoryDrumKitLayout;
using y5::FactoryProgramLayout;
inline constexpr size_t kFullProgramsOffset = FactoryProgramLayout::kFullRecords.offset;
inline constexpr size_t kDiskProgramsOffset = FactoryProgramLayout::kDisks.offset;
inline constexpr size_t kSecondHundredOffset = FactoryProgramLayout::kDiskSecondHundred.offset;
inline constexpr size_t kProgramFileSize = FactoryProgramLayout::kSize;
inline constexpr size_t kFullCombisOffset = FactoryCombiLayout::kFullRecords.offset;
inline constexpr size_t kDiskCombisOffset = FactoryCombiLayout::kDisks.offset;
inline constexpr size_t kCombiFileSize = FactoryCombiLayout::kSize;
inline constexpr size_t kDrumKitFileSize = FactoryDrumKitLayout::kSize;

constexpr size_t CardProgramOffset(int bank, int index) {
    return static_cast<size_t>(ProgramSlotStart(bank) + index) * kFactoryProgramSize;
}
constexpr size_t FullProgramOffset(int index) {
    return kFullProgramsOffset + static_cast<size_t>(index) * ProgramRecord::kSize;
}
constexpr size_t DiskProgramOffset(int bank, int slot) {
    return kDiskProgramsOffset + static_cast<size_t>(ProgramSlotStart(bank) - 1650 + slot) * kFactoryProgramSize;
}
// Program reference 100..199 of a disk combi.
constexpr size_t SecondHundredOffset(int bank, int reference) {
    return static_cast<size_t>(100 * bank + reference + 800) * kFactoryProgramSize;
}
constexpr size_t CardCombiOffset(int bank, int index) {
    return static_cast<size_t>(CombiSlotStart(bank) + index) * kFactoryCombiSize;
}
constexpr size_t FullCombiOffset(int index) {
    return kFullCombisOffset + static_cast<size_t>(index) * CombiRecord::kSize;
}
constexpr size_t DiskCombiOffset(int bank, int index) {
    return kDiskCombisOffset + static_cast<size_t>(CombiSlotStart(bank) - 1600 + index) * kFactoryCombiSize;
}
constexpr size_t DrumKitOffset(int bank, int index) {
    // The user kits (banks 22 and 23, 40 kits) have no place in the file.
    const int start = DrumKitStart(bank) - (bank >= kFirstDisk ? 40 : 0);
    return static_cast<size_t>(start + index) * DrumKitRecord::kSize;
}

static_assert(CardProgramOffset(kFullCard, 0) == kFullProgramsOffset);
static_assert(FullProgramOffset(100) == kDiskProgramsOffset);
static_assert(DiskProgramOffset(kLastDisk, kDiskSlots) == kSecondHundredOffset);
static_assert(SecondHundredOffset(kFirstDisk, 100) == kSecondHundredOffset);
static_assert(SecondHundredOffset(kLastDisk, 200) == kProgramFileSize);
static_assert(CardCombiOffset(kFullCard, 0) == kFullCombisOffset);
static_assert(FullCombiOffset(50) == kDiskCombisOffset);
static_assert(DiskCombiOffset(kLastDisk, kDiskSlots) == kCombiFileSize);
static_assert(DrumKitOffset(kLastDisk, 4) == kDrumKitFileSize);
static_assert(DrumKitOffset(kFirstDisk, 0) == DrumKitOffset(kFullCard, 15));

// A combi of disk R02..R11 that refers to program 20..99 of its own disk plays (and shows) this
// program of R01; the disk's slot holds a copy of it.
inline constexpr std::array<uint8_t, 80> kDiskProgramMap = {
    0,  1,  2,  13, 4,  45, 6,  7,  8,  29, 20, 21, 12, 23, 14, 55, 16, 27, 18, 49, 40, 31, 32, 33, 44, 75, 26,
    87, 38, 59, 50, 41, 62, 43, 54, 85, 66, 42, 98, 89, 60, 51, 72, 63, 64, 95, 96, 57, 39, 9,  80, 61, 82, 73,
    84, 58, 78, 34, 15, 69, 10, 97, 92, 83, 94, 35, 56, 37, 25, 19, 30, 70, 52, 53, 24, 65, 36, 88, 28, 90,
};
inline constexpr int kDiskMappedFirst = 20; // references 20..99 go through the map
// References 100..199 of any disk combi play (and show) program reference - 100 of bank Y02.
inline constexpr int kSecondHundredBank = 1;

// Stored forms of the factory records. An effect type is stored as type - 1, and "no effect" as
// 33; so type 34 (compressor) has no stored form there.
inline constexpr uint8_t kStoredNoEffect = 33;
// An effect output pan at position 1..101 with its switch on is stored as 102 - position; 0
// stands for the switch off.
// Drum keys of factory kits: pan codes 101, 102 and 103 send the key to output pair C/D at the
// left, the centre or the right.
inline constexpr uint8_t kPanCodeLeftCD = 101, kPanCodeCentreCD = 102, kPanCodeRightCD = 103;

} // namespace soundset::factory
