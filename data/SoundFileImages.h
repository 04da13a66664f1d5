// The instrument's own files of one edit buffer: the combi file (.y5combi), the multi file
// (.y5multi) and the program file (.y5prog). Each is a FileHeader followed by the record(s), the
// mode's view block with its mask and page words and the per-timbre runtime blocks that go with
// them; everything after the header is little-endian.
#pragma once

#include "data/FileHeader.h"
#include "records/CombiRecord.h"
#include "records/ModeViewState.h"
#include "records/ProgramRecord.h"
#include "records/TimbreStateRecord.h"

namespace y5 {

// The edit buffer, its view block (stored without its page word), the mask word and the page
// word (page XOR mask), the eight TimbreStateRecords and the eight TimbreBaseValueRecords.
template <class Record, class View> struct PerformanceFileFields {
    static constexpr RecordAt<FileHeader> kHeader{0};
    static constexpr RecordAt<Record> kRecord{kFileHeaderSize};
    static constexpr ByteRange kView{kRecord.End(), View::kViewSize};
    static constexpr U32LeField kPageMask{kView.End()};
    static constexpr U32LeField kPage{kView.End() + 4};
    static constexpr RecordArray<TimbreStateRecord> kTimbreStates{kView.End() + 8, 8};
    static constexpr RecordArray<TimbreBaseValueRecord> kTimbreBaseValues{kTimbreStates.End(), 8};
    static constexpr ByteRange kTail{kTimbreBaseValues.End(), 64};
    // Layouts up to kLastVersionWithPageBytes kept the page in the view block's reserved byte.
    static constexpr U8Field kLegacyPage{kView.offset + View::kReserved.offset};
};

} // namespace y5

struct CombiFileImage : y5::ByteRecord<15877>, y5::PerformanceFileFields<CombiRecord, ModeViewState::Combi> {};

struct MultiFileImage : y5::ByteRecord<15850>, y5::PerformanceFileFields<MultiRecord, ModeViewState::Multi> {};

// The program of one timbre with that timbre's runtime blocks and the program's library reference.
struct ProgramFileImage : y5::ByteRecord<2030> {
    static constexpr y5::RecordAt<FileHeader> kHeader{0};
    static constexpr y5::RecordAt<ProgramRecord> kProgram{y5::kFileHeaderSize};
    static constexpr y5::RecordAt<TimbreStateRecord> kTimbreState{kProgram.End()};
    static constexpr y5::RecordAt<TimbreBaseValueRecord> kTimbreBaseValues{kTimbreState.End()};
    static constexpr y5::U8Field kProgramIndex{kTimbreBaseValues.End()};    // TimbreRecord byte 1
    static constexpr y5::U8Field kProgramBank{kTimbreBaseValues.End() + 1}; // TimbreRecord byte 0
    static constexpr y5::ByteRange kTail{kTimbreBaseValues.End() + 2, 62};
};

static_assert(sizeof(CombiFileImage) == CombiFileImage::kSize &&
              CombiFileImage::kSize == y5::kCombiFileFormat.totalSize);
static_assert(CombiFileImage::kView.offset == 15190 && CombiFileImage::kPage.offset == 15289);
static_assert(CombiFileImage::kTimbreStates.offset == 15293 && CombiFileImage::kTimbreBaseValues.offset == 15493);
static_assert(CombiFileImage::kTail.End() == CombiFileImage::kSize && CombiFileImage::kLegacyPage.offset == 15193);
static_assert(sizeof(MultiFileImage) == MultiFileImage::kSize &&
              MultiFileImage::kSize == y5::kMultiFileFormat.totalSize);
static_assert(MultiFileImage::kView.offset == 15165 && MultiFileImage::kPage.offset == 15262);
static_assert(MultiFileImage::kTimbreStates.offset == 15266 && MultiFileImage::kTimbreBaseValues.offset == 15466);
static_assert(MultiFileImage::kTail.End() == MultiFileImage::kSize && MultiFileImage::kLegacyPage.offset == 15166);
static_assert(sizeof(ProgramFileImage) == ProgramFileImage::kSize &&
              ProgramFileImage::kSize == y5::kProgramFileFormat.totalSize);
static_assert(ProgramFileImage::kTimbreState.offset == 1901 && ProgramFileImage::kTimbreBaseValues.offset == 1926);
static_assert(ProgramFileImage::kProgramIndex.offset == 1966 && ProgramFileImage::kProgramBank.offset == 1967);
static_assert(ProgramFileImage::kTail.End() == ProgramFileImage::kSize);
