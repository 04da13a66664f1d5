// The controller-map file (.cmap): a FileHeader, the 96 controller-map entries of control changes
// 0..95 as the GlobalRecord holds them, and 32 closing entries for control changes 96..127 that
// are always written unassigned and never read.
#pragma once

#include "data/FileHeader.h"
#include "records/GlobalRecord.h"

struct ControllerMapImage : y5::ByteRecord<288> {
    static constexpr y5::RecordAt<FileHeader> kHeader{0};
    static constexpr y5::RecordArray<ControllerMapEntry> kEntries{32, GlobalRecord::kControllerMapSize};
    static constexpr y5::RecordArray<ControllerMapEntry> kClosingEntries{kEntries.End(), 32};
};

static_assert(sizeof(ControllerMapImage) == ControllerMapImage::kSize);
static_assert(ControllerMapImage::kClosingEntries.End() == ControllerMapImage::kSize);
static_assert(ControllerMapImage::kSize == y5::kControllerMapFormat.totalSize);
static_assert(ControllerMapImage::kEntries.End() - ControllerMapImage::kEntries.offset ==
              GlobalRecord::kControllerMap.End() - GlobalRecord::kControllerMap.offset);
