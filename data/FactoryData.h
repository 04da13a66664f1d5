// The factory sound data: the card and disk programs, combis and drum kits that start-up reads
// whole from three files of the bundle ("preset_prog.bin", "preset_combi.bin",
// "preset_drumkit.bin") and keeps in memory for the life of the host. The files are never
// written; their layout is fixed by the way the library addresses them (areas below).
//
// Each file is held in a buffer of its full layout size. A file shorter than its layout (an
// installation fault) leaves the rest of the buffer zero, so an address inside the layout never
// reads outside the buffer; a longer file's extra bytes are not kept.
//
// Header-only, so that the generator of the sound set writes the files from the same layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/records/CombiRecord.h"
#include "plugin/records/DrumKitRecord.h"
#include "plugin/records/ProgramRecord.h"

namespace y5 {

// A run of equal records inside a factory file.
struct FactoryArea {
    size_t offset;
    size_t recordSize;
    size_t count;
    constexpr size_t End() const { return offset + recordSize * count; }
    constexpr size_t At(size_t i) const { return offset + recordSize * i; }
};

// FactoryProgramRecord: the first 178 bytes of a ProgramRecord (no drum kit).
inline constexpr size_t kFactoryProgramRecordSize = ProgramRecord::kFactorySize;
// FactoryCombiHeader: the 206-byte header of a CombiRecord (no programs).
inline constexpr size_t kFactoryCombiHeaderSize = CombiRecord::kHeaderSize;

// "preset_prog.bin".
struct FactoryProgramLayout {
    // Cards Y01..Y21 (banks 0..20): factory records by program slot.
    static constexpr FactoryArea kCards{0, kFactoryProgramRecordSize, 1350};
    // Card N01 (bank 21): full ProgramRecords.
    static constexpr FactoryArea kFullRecords{kCards.End(), ProgramRecord::kSize, 100};
    // Disks R01..R11 (banks 26..36): 100 factory slots per disk, the disk's own programs first,
    // then further programs its combis use.
    static constexpr FactoryArea kDisks{kFullRecords.End(), kFactoryProgramRecordSize, 11 * 100};
    // Disks, second hundred: program references 100..199 of each disk's combis.
    static constexpr FactoryArea kDiskSecondHundred{kDisks.End(), kFactoryProgramRecordSize, 11 * 100};
    static constexpr size_t kSize = kDiskSecondHundred.End();
};

// "preset_combi.bin".
struct FactoryCombiLayout {
    static constexpr FactoryArea kCards{0, kFactoryCombiHeaderSize, 1350};
    static constexpr FactoryArea kFullRecords{kCards.End(), CombiRecord::kSize, 50}; // bank 21
    static constexpr FactoryArea kDisks{kFullRecords.End(), kFactoryCombiHeaderSize, 11 * 100};
    static constexpr size_t kSize = kDisks.End();
};

// "preset_drumkit.bin": full DrumKitRecords, 4 per card and disk and 15 for card N01.
struct FactoryDrumKitLayout {
    static constexpr FactoryArea kKits{0, DrumKitRecord::kSize, 143};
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

// One factory file in memory, at its full layout size.
template <size_t N> struct FactoryDataBuffer {
    static constexpr size_t kSize = N;
    uint8_t bytes[N];
    size_t fileSize; // bytes the file held (0 when it was missing); only the first kSize are kept
};

} // namespace y5

struct FactoryProgramData : y5::FactoryDataBuffer<y5::FactoryProgramLayout::kSize> {};
struct FactoryCombiData : y5::FactoryDataBuffer<y5::FactoryCombiLayout::kSize> {};
struct FactoryDrumKitData : y5::FactoryDataBuffer<y5::FactoryDrumKitLayout::kSize> {};
