// Combis, multis and the engine's live copy. A combi layers or splits eight timbres, a multi
// plays eight tracks on their own channels; both are a header (master effects and the eight
// TimbreRecords) followed by the eight complete programs the timbres play, so they play without
// the library. The PerformanceCopy is the one the tone generator and the render read. All
// layouts are file formats; multi-byte values are little-endian.
#pragma once

#include <algorithm>

#include "records/EffectBlock.h"
#include "records/ProgramRecord.h"
#include "records/RecordField.h"
#include "records/TimbreRecord.h"

// The master effect section of a combi or multi and where its two returns go.
struct CommonRecord : y5::ByteRecord<29> {
    static constexpr y5::RecordAt<EffectBlock> kEffects{0};
    // Output of each return (the section's first and second output pair): 0 none, n = pair n.
    static constexpr y5::U8Field kReturn1Output{25};
    static constexpr y5::U8Field kReturn2Output{26};
    static constexpr y5::U8Field kReturn1Level{27}; // 0..99, gain level / 99
    static constexpr y5::U8Field kReturn2Level{28};
    static constexpr y5::FieldArray<y5::U8Field> kReturnOutput{25, 2};
    static constexpr y5::FieldArray<y5::U8Field> kReturnLevel{27, 2};

    EffectBlock& Effects() { return At(kEffects); }
    const EffectBlock& Effects() const { return At(kEffects); }
};

namespace y5 {

// What combis, multis and the live copy share: a CommonRecord, then timbres and the programs
// they play, at the offsets each record declares (kCommon, kTimbres, kPrograms).
template <class Record, size_t N> struct PerformanceRecord : ByteRecord<N> {
    CommonRecord& Common() { return this->At(Record::kCommon); }
    const CommonRecord& Common() const { return this->At(Record::kCommon); }
    TimbreRecord& Timbre(size_t t) { return this->At(Record::kTimbres.At(t)); }
    const TimbreRecord& Timbre(size_t t) const { return this->At(Record::kTimbres.At(t)); }
    ProgramRecord& Program(size_t t) { return this->At(Record::kPrograms.At(t)); }
    const ProgramRecord& Program(size_t t) const { return this->At(Record::kPrograms.At(t)); }
};

} // namespace y5

struct CombiRecord : y5::PerformanceRecord<CombiRecord, 15158> {
    static constexpr size_t kTimbreCount = 8;

    static constexpr y5::ByteRange kName{0, y5::kNameFieldSize}; // up to 12 characters, byte 12 = 0
    static constexpr y5::RecordAt<CommonRecord> kCommon{13};
    static constexpr y5::RecordArray<TimbreRecord> kTimbres{42, kTimbreCount};
    static constexpr y5::U16LeField kInstrumentCategoryMask{194};
    static constexpr y5::ByteRange kReserved196{196, 2};
    static constexpr y5::U16LeField kCharacterCategoryMask{198};
    static constexpr y5::ByteRange kReserved200{200, 6};
    // The category masks and reserved bytes between the timbres and the programs.
    static constexpr y5::ByteRange kTail{194, 12};
    static constexpr y5::RecordArray<ProgramRecord> kPrograms{206, kTimbreCount};

    // Factory combis store only the header.
    static constexpr size_t kHeaderSize = kPrograms.offset;
};

// A multi has no name and no category masks.
struct MultiRecord : y5::PerformanceRecord<MultiRecord, 15133> {
    static constexpr size_t kTrackCount = 8;

    static constexpr y5::RecordAt<CommonRecord> kCommon{0};
    static constexpr y5::RecordArray<TimbreRecord> kTimbres{29, kTrackCount};
    static constexpr y5::RecordArray<ProgramRecord> kPrograms{181, kTrackCount};

    static constexpr size_t kHeaderSize = kPrograms.offset;
};

// The engine-facing copy of the live sound data: the combi header layout with nine timbres, the
// ninth (timbre 8) being the slot in which the browser auditions library sounds, then the nine
// programs. The 12 bytes after the ninth timbre take the combi's category masks and reserved bytes.
struct PerformanceCopy : y5::PerformanceRecord<PerformanceCopy, 225 + 9 * ProgramRecord::kSize> {
    static constexpr size_t kTimbreCount = 9;
    static constexpr size_t kAuditionTimbre = 8;

    static constexpr y5::ByteRange kName{0, y5::kNameFieldSize};
    static constexpr y5::RecordAt<CommonRecord> kCommon{13};
    static constexpr y5::RecordArray<TimbreRecord> kTimbres{42, kTimbreCount};
    static constexpr y5::ByteRange kTail{213, 12};
    static constexpr y5::U16LeField kInstrumentCategoryMask{213};
    static constexpr y5::U16LeField kCharacterCategoryMask{217};
    static constexpr y5::RecordArray<ProgramRecord> kPrograms{225, kTimbreCount};

    // Takes the whole combi header (name, master effects, timbres 0..7, masks and reserved
    // bytes) and programs 0..7. The audition slot is left as it is.
    void CopyFromCombi(const CombiRecord& c) {
        std::copy(c.bytes, c.bytes + CombiRecord::kTimbres.offset, bytes);
        CopyTimbresAndPrograms(c);
        std::copy(c.Bytes(CombiRecord::kTail), c.Bytes(CombiRecord::kTail) + kTail.size, Bytes(kTail));
    }
    // Takes the multi's master effects, tracks 0..7 and their programs; a multi has no name and
    // no masks, so those bytes become zero. The audition slot is left as it is.
    void CopyFromMulti(const MultiRecord& m) {
        Fill(kName, 0);
        Put(kCommon, m.Common());
        CopyTimbresAndPrograms(m);
        Fill(kTail, 0);
    }

private:
    template <class Source> void CopyTimbresAndPrograms(const Source& s) {
        for (size_t t = 0; t < 8; ++t) {
            Put(kTimbres.At(t), s.Timbre(t));
            Put(kPrograms.At(t), s.Program(t));
        }
    }
};

static_assert(sizeof(CommonRecord) == CommonRecord::kSize);
static_assert(CommonRecord::kReturn2Level.offset + 1 == CommonRecord::kSize);
static_assert(EffectBlock::kSize == CommonRecord::kReturn1Output.offset);

static_assert(sizeof(CombiRecord) == CombiRecord::kSize);
static_assert(CombiRecord::kName.End() == CombiRecord::kCommon.offset);
static_assert(CombiRecord::kCommon.End() == CombiRecord::kTimbres.offset);
static_assert(CombiRecord::kTimbres.End() == CombiRecord::kTail.offset);
static_assert(CombiRecord::kReserved200.End() == CombiRecord::kTail.End());
static_assert(CombiRecord::kTail.End() == CombiRecord::kPrograms.offset);
static_assert(CombiRecord::kPrograms.End() == CombiRecord::kSize);

static_assert(sizeof(MultiRecord) == MultiRecord::kSize);
static_assert(MultiRecord::kCommon.End() == MultiRecord::kTimbres.offset);
static_assert(MultiRecord::kTimbres.End() == MultiRecord::kPrograms.offset);
static_assert(MultiRecord::kPrograms.End() == MultiRecord::kSize);
// Built from the same timbres, a multi lacks the combi's 13-byte name and its 12 bytes of masks.
static_assert(CombiRecord::kSize - MultiRecord::kSize == y5::kNameFieldSize + CombiRecord::kTail.size);

static_assert(sizeof(PerformanceCopy) == PerformanceCopy::kSize && PerformanceCopy::kSize == 17046);
static_assert(PerformanceCopy::kCommon.offset == CombiRecord::kCommon.offset);
static_assert(PerformanceCopy::kTimbres.offset == CombiRecord::kTimbres.offset);
static_assert(PerformanceCopy::kTimbres.End() == PerformanceCopy::kTail.offset);
static_assert(PerformanceCopy::kTail.End() == PerformanceCopy::kPrograms.offset);
static_assert(PerformanceCopy::kPrograms.End() == PerformanceCopy::kSize);
static_assert(PerformanceCopy::kInstrumentCategoryMask.offset - PerformanceCopy::kTail.offset ==
              CombiRecord::kInstrumentCategoryMask.offset - CombiRecord::kTail.offset);
static_assert(PerformanceCopy::kCharacterCategoryMask.offset - PerformanceCopy::kTail.offset ==
              CombiRecord::kCharacterCategoryMask.offset - CombiRecord::kTail.offset);
