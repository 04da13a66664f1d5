// The factory sound data as the host holds it: the card and disk programs, combis and drum kits
// that start-up reads whole from three files of the bundle ("preset_prog.bin",
// "preset_combi.bin", "preset_drumkit.bin") and keeps in memory for the life of the host. The
// files are never written; their layout is fixed by the way the library addresses them
// (FactoryLayout.h).
//
// Each file is held in a buffer of its full layout size. A file shorter than its layout (an
// installation fault) leaves the rest of the buffer zero, so an address inside the layout never
// reads outside the buffer; a longer file's extra bytes are not kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/FactoryLayout.h"

namespace y5 {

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

namespace y5 {

// The three files together, as every host object of a process that reads the same bundle shares
// them (they are never written).
struct FactoryFiles {
    FactoryProgramData programs;
    FactoryCombiData combis;
    FactoryDrumKitData drumKits;
};

} // namespace y5
