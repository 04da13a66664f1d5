// Where the card and disk items lie in the three factory data files of the bundle
// ("preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin"), as the instrument addresses
// them, and the stored forms those files use. Byte offsets; i is the index in the bank.
//
//  programs: cards Y01..Y21 as 178-byte records at (ProgramSlotStart[b] + i) * 178; card N01 as
//            full 1,869-byte records from 240,300; disk slots 0..99 as 178-byte records from
//            427,200; the disks' second hundred (program references 100..199 of disk combis)
//            at (100 * b + r + 800) * 178.
//  combis:   cards Y01..Y21 as 206-byte headers at (CombiSlotStart[b] + i) * 206; card N01 as
//            full 15,158-byte records from 278,100; disks as headers from 1,036,000.
//  drum kits: full 1,689-byte records, cards at 4b + i, N01 at 84 + i, disks at
//            DrumKitStart[b] - 40 + i (the 40 user kits have no place in the file).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/BankTable.h"
#include "data/FactoryData.h"
#include "plugin/records/CombiRecord.h"
#include "plugin/records/DrumKitRecord.h"
#include "plugin/records/ProgramRecord.h"

// The first 178 bytes of a ProgramRecord: a card or disk program without its drum kit.
struct FactoryProgramRecord : y5::ByteRecord<ProgramRecord::kFactorySize> {};
// A CombiRecord header (name, common block, eight timbres, categories) without the programs.
struct FactoryCombiHeader : y5::ByteRecord<CombiRecord::kHeaderSize> {};

namespace y5 {

inline constexpr int64_t kDiskSlotCount = 100;              // program and combi slots per disk
inline constexpr int64_t kDiskReferenceLimit = 199;         // program references of disk combis: 0..199
inline constexpr int64_t kSecondHundredBank = kBankY01 + 1; // what references 100..199 show: Y02

constexpr size_t CardProgramOffset(int64_t bank, int64_t index) {
    return static_cast<size_t>(ProgramSlotStartTable[static_cast<size_t>(bank)] + index) * FactoryProgramRecord::kSize;
}
constexpr size_t FullProgramOffset(int64_t index) {
    return FactoryProgramLayout::kFullRecords.At(static_cast<size_t>(index));
}
constexpr size_t DiskProgramOffset(int64_t bank, int64_t slot) {
    return FactoryProgramLayout::kDisks.offset +
           static_cast<size_t>(ProgramSlotStartTable[static_cast<size_t>(bank)] - 1650 + slot) *
               FactoryProgramRecord::kSize;
}
// Program reference 100..199 of a disk combi.
constexpr size_t SecondHundredOffset(int64_t bank, int64_t reference) {
    return static_cast<size_t>(100 * bank + reference + 800) * FactoryProgramRecord::kSize;
}
constexpr size_t CardCombiOffset(int64_t bank, int64_t index) {
    return static_cast<size_t>(CombiSlotStartTable[static_cast<size_t>(bank)] + index) * FactoryCombiHeader::kSize;
}
constexpr size_t FullCombiOffset(int64_t index) {
    return FactoryCombiLayout::kFullRecords.At(static_cast<size_t>(index));
}
constexpr size_t DiskCombiOffset(int64_t bank, int64_t index) {
    return FactoryCombiLayout::kDisks.offset +
           static_cast<size_t>(CombiSlotStartTable[static_cast<size_t>(bank)] - 1600 + index) *
               FactoryCombiHeader::kSize;
}
constexpr size_t DrumKitOffset(int64_t bank, int64_t index) {
    const int64_t start = DrumKitStartTable[static_cast<size_t>(bank)] - (IsDiskBank(bank) ? 40 : 0);
    return static_cast<size_t>(start + index) * DrumKitRecord::kSize;
}

// Each bank's records lie in the areas of the files, and the last of each file ends it.
static_assert(CardProgramOffset(kBankN01, 0) == FactoryProgramLayout::kCards.End());
static_assert(DiskProgramOffset(kBankR11, kDiskSlotCount) == FactoryProgramLayout::kDisks.End());
static_assert(SecondHundredOffset(kBankR01, 100) == FactoryProgramLayout::kDiskSecondHundred.offset);
static_assert(SecondHundredOffset(kBankR11, kDiskReferenceLimit + 1) == FactoryProgramLayout::kSize);
static_assert(CardCombiOffset(kBankN01, 0) == FactoryCombiLayout::kCards.End());
static_assert(DiskCombiOffset(kBankR11, kDiskSlotCount) == FactoryCombiLayout::kSize);
static_assert(DrumKitOffset(kBankN01, 0) == 84 * DrumKitRecord::kSize);
static_assert(DrumKitOffset(kBankR11, 4) == FactoryDrumKitLayout::kSize);

// Stored forms of the factory records. An effect type is stored as type - 1, with 33 for no
// effect. An effect output pan at position p with its switch on is stored as 102 - p, and 0
// stands for the switch off at the centre.
inline constexpr uint8_t kStoredNoEffect = 33;
// Drum-key pan codes of factory kits: output pair C/D at the left, the centre or the right.
inline constexpr uint8_t kPanCodeLeftCD = 101, kPanCodeCentreCD = 102, kPanCodeRightCD = 103;

} // namespace y5
