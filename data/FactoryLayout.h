// Where the card and disk items lie in the three factory data files of the bundle
// ("preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin"), as the instrument addresses
// them, and the stored forms those files use. The instrument never tests the files' sizes: it
// reads each record at the offset below, so the files must hold every record exactly there.
// Byte offsets; i is the index in the bank.
//
//  programs: cards Y01..Y21 as 178-byte records at (ProgramSlotStart[b] + i) * 178; card N01 as
//            full 1,869-byte records from 240,300; disk slots 0..99 as 178-byte records from
//            427,200; the disks' second hundred (program references 100..199 of disk combis)
//            at (100 * b + r + 800) * 178.
//  combis:   cards Y01..Y21 as 206-byte headers at (CombiSlotStart[b] + i) * 206; card N01 as
//            full 15,158-byte records from 278,100; disks as headers from 1,036,000.
//  drum kits: full 1,689-byte records, cards at 4b + i, N01 at 84 + i, disks at
//            DrumKitStart[b] - 40 + i (the 40 user kits have no place in the file).
//
// Header-only and constant: the library reads the files with it and the sound-set generator
// writes them with it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/BankTable.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/EffectBlock.h"
#include "records/ProgramRecord.h"

// The first 178 bytes of a ProgramRecord: a card or disk program without its drum kit.
struct FactoryProgramRecord : y5::ByteRecord<ProgramRecord::kFactorySize> {};
// A CombiRecord header (name, common block, eight timbres, categories) without the programs.
struct FactoryCombiHeader : y5::ByteRecord<CombiRecord::kHeaderSize> {};

namespace y5 {

inline constexpr int64_t kDiskSlotCount = 100;              // program and combi slots per disk
inline constexpr int64_t kDiskReferenceLimit = 199;         // program references of disk combis: 0..199
inline constexpr int64_t kSecondHundredBank = kBankY01 + 1; // what references 100..199 show: Y02
inline constexpr size_t kFactoryDiskCount = kBankR11 - kBankR01 + 1;

// A run of equal records inside a factory file.
struct FactoryArea {
    size_t offset;
    size_t recordSize;
    size_t count;
    constexpr size_t End() const { return offset + recordSize * count; }
    constexpr size_t At(size_t i) const { return offset + recordSize * i; }
};

// "preset_prog.bin".
struct FactoryProgramLayout {
    // Cards Y01..Y21 (banks 0..20): factory records by program slot.
    static constexpr FactoryArea kCards{0, FactoryProgramRecord::kSize,
                                        static_cast<size_t>(ProgramSlotStartTable[kBankN01])};
    // Card N01 (bank 21): full ProgramRecords.
    static constexpr FactoryArea kFullRecords{kCards.End(), ProgramRecord::kSize,
                                              static_cast<size_t>(BankCount(kLibraryProgram, kBankN01))};
    // Disks R01..R11 (banks 26..36): 100 factory slots per disk, the disk's own programs first,
    // then further programs its combis use.
    static constexpr FactoryArea kDisks{kFullRecords.End(), FactoryProgramRecord::kSize,
                                        kFactoryDiskCount* kDiskSlotCount};
    // Disks, second hundred: program references 100..199 of each disk's combis.
    static constexpr FactoryArea kDiskSecondHundred{kDisks.End(), FactoryProgramRecord::kSize,
                                                    kFactoryDiskCount* kDiskSlotCount};
    static constexpr size_t kSize = kDiskSecondHundred.End();
};

// "preset_combi.bin".
struct FactoryCombiLayout {
    static constexpr FactoryArea kCards{0, FactoryCombiHeader::kSize,
                                        static_cast<size_t>(CombiSlotStartTable[kBankN01])};
    static constexpr FactoryArea kFullRecords{kCards.End(), CombiRecord::kSize,
                                              static_cast<size_t>(BankCount(kLibraryCombi, kBankN01))};
    static constexpr FactoryArea kDisks{kFullRecords.End(), FactoryCombiHeader::kSize,
                                        kFactoryDiskCount* kDiskSlotCount};
    static constexpr size_t kSize = kDisks.End();
};

// "preset_drumkit.bin": full DrumKitRecords, 4 per card and disk and 15 for card N01.
struct FactoryDrumKitLayout {
    static constexpr FactoryArea kKits{0, DrumKitRecord::kSize,
                                       static_cast<size_t>(KindTotal(kLibraryDrumKit) -
                                                           BankCount(kLibraryDrumKit, kBankU01) -
                                                           BankCount(kLibraryDrumKit, kBankU02))};
    static constexpr size_t kSize = kKits.End();
};

static_assert(FactoryProgramLayout::kFullRecords.offset == 240300);
static_assert(FactoryProgramLayout::kDisks.offset == 427200);
static_assert(FactoryProgramLayout::kDiskSecondHundred.offset == 623000);
static_assert(FactoryProgramLayout::kSize == 818800);
static_assert(FactoryCombiLayout::kFullRecords.offset == 278100);
static_assert(FactoryCombiLayout::kDisks.offset == 1036000);
static_assert(FactoryCombiLayout::kSize == 1262600);
static_assert(FactoryDrumKitLayout::kSize == 241527);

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
static_assert(FullProgramOffset(BankCount(kLibraryProgram, kBankN01)) == FactoryProgramLayout::kDisks.offset);
static_assert(DiskProgramOffset(kBankR11, kDiskSlotCount) == FactoryProgramLayout::kDisks.End());
static_assert(SecondHundredOffset(kBankR01, 100) == FactoryProgramLayout::kDiskSecondHundred.offset);
static_assert(SecondHundredOffset(kBankR11, kDiskReferenceLimit + 1) == FactoryProgramLayout::kSize);
static_assert(CardCombiOffset(kBankN01, 0) == FactoryCombiLayout::kCards.End());
static_assert(FullCombiOffset(BankCount(kLibraryCombi, kBankN01)) == FactoryCombiLayout::kDisks.offset);
static_assert(DiskCombiOffset(kBankR11, kDiskSlotCount) == FactoryCombiLayout::kSize);
static_assert(DrumKitOffset(kBankN01, 0) == 84 * DrumKitRecord::kSize);
static_assert(DrumKitOffset(kBankR01, 0) == DrumKitOffset(kBankN01, BankCount(kLibraryDrumKit, kBankN01)));
static_assert(DrumKitOffset(kBankR11, 4) == FactoryDrumKitLayout::kSize);

// Stored forms of the factory records. An effect type is stored as type - 1, with 33 for no
// effect, so type 34 (compressor) has none. An effect output pan at position p (1..101) with its
// switch on is stored as 102 - p, and 0 stands for the switch off, which reads back at the
// centre.
inline constexpr uint8_t kStoredNoEffect = 33;
inline constexpr uint8_t kStoredPanOffCentre = 51; // switch off, position 51

constexpr uint8_t DecodeStoredEffectType(uint8_t stored) {
    return stored == kStoredNoEffect ? 0 : static_cast<uint8_t>(stored + 1);
}
constexpr uint8_t DecodeStoredEffectPan(uint8_t stored) {
    return stored != 0 ? static_cast<uint8_t>((102 - stored) | 0x80) : kStoredPanOffCentre;
}
// The stored forms of a type 0..33 and of a pan byte (bit 7 the switch, bits 0..6 the position).
constexpr uint8_t EncodeStoredEffectType(uint8_t type) {
    return type == 0 ? kStoredNoEffect : static_cast<uint8_t>(type - 1);
}
constexpr uint8_t EncodeStoredEffectPan(uint8_t pan) {
    return (pan & 0x80) != 0 ? static_cast<uint8_t>(102 - (pan & 0x7F)) : 0;
}
static_assert(DecodeStoredEffectType(EncodeStoredEffectType(0)) == 0);
static_assert(DecodeStoredEffectType(EncodeStoredEffectType(33)) == 33);
static_assert(DecodeStoredEffectPan(EncodeStoredEffectPan(0x80 | 1)) == (0x80 | 1));
static_assert(DecodeStoredEffectPan(EncodeStoredEffectPan(0x80 | 101)) == (0x80 | 101));

// The two routing (pan) bytes and the two type bytes of an effect block from their stored form.
inline void RecodeFactoryEffects(EffectBlock& fx) {
    for (size_t u = 0; u < EffectBlock::kUnitCount; ++u) {
        fx.Set(EffectBlock::kPan.At(u), DecodeStoredEffectPan(fx.Get(EffectBlock::kPan.At(u))));
        fx.Set(EffectBlock::kType.At(u), DecodeStoredEffectType(fx.Get(EffectBlock::kType.At(u))));
    }
}

// Drum-key pan codes of factory kits: output pair C/D at the left, the centre or the right.
inline constexpr uint8_t kPanCodeLeftCD = 101, kPanCodeCentreCD = 102, kPanCodeRightCD = 103;

} // namespace y5
