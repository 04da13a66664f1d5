// The two blocks in which the instrument's state travels. The AllDataImage holds everything worth
// keeping (user banks, edit buffers, view state, per-timbre blocks, globals, master volume and
// mode); it is the body of the all-data file, of the host's bank chunk and of .fxb bank files.
// The PerformanceChunk holds what one preset needs (edit buffers, view state and per-timbre
// blocks; no banks, no globals); it is the host's preset chunk and the body of .fxp files. Both
// start with a FileHeader; after it every value is little-endian. Each is large (3.5 MB and 34 KB)
// and is only ever allocated on the heap.
#pragma once

#include "data/FileHeader.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/GlobalRecord.h"
#include "records/ModeViewState.h"
#include "records/ProgramRecord.h"
#include "records/TimbreStateRecord.h"

namespace y5 {

inline constexpr size_t kUserBankCount = 4;         // banks 22..25, U01..U04
inline constexpr size_t kUserBankItems = 50;        // combis or programs per user bank
inline constexpr size_t kUserDrumKitBankCount = 2;  // banks 22 and 23
inline constexpr size_t kUserDrumKitBankItems = 20; // drum kits per user bank
inline constexpr size_t kTimbreBlockCount = 17;     // Combi timbres 0..7, Multi tracks 0..7, Program
inline constexpr size_t kCombiTimbreBlock = 0;      // first of the eight Combi blocks
inline constexpr size_t kMultiTimbreBlock = 8;      // first of the eight Multi blocks
inline constexpr size_t kProgramTimbreBlock = 16;   // the Program-mode block

// What the image and the chunk share, in the same order, from `kBase` on: the three edit buffers,
// the three view blocks each followed by a mask word and its page word (page XOR mask), and the
// 17 + 17 per-timbre blocks. A view block is stored without its page word.
template <size_t kBase> struct PerformanceSectionFields {
    static constexpr RecordAt<CombiRecord> kCombiEditBuffer{kBase};
    static constexpr RecordAt<MultiRecord> kMultiEditBuffer{kCombiEditBuffer.End()};
    static constexpr RecordAt<ProgramModeRecord> kProgramModeBuffer{kMultiEditBuffer.End()};
    static constexpr ByteRange kCombiView{kProgramModeBuffer.End(), ModeViewState::Combi::kViewSize};
    static constexpr U32LeField kCombiPageMask{kCombiView.End()};
    static constexpr U32LeField kCombiPage{kCombiView.End() + 4};
    static constexpr ByteRange kMultiView{kCombiView.End() + 8, ModeViewState::Multi::kViewSize};
    static constexpr U32LeField kMultiPageMask{kMultiView.End()};
    static constexpr U32LeField kMultiPage{kMultiView.End() + 4};
    static constexpr ByteRange kProgramView{kMultiView.End() + 8, ModeViewState::Program::kViewSize};
    static constexpr U32LeField kProgramPageMask{kProgramView.End()};
    static constexpr U32LeField kProgramPage{kProgramView.End() + 4};
    static constexpr RecordArray<TimbreStateRecord> kTimbreStates{kProgramView.End() + 8, kTimbreBlockCount};
    static constexpr RecordArray<TimbreBaseValueRecord> kTimbreBaseValues{kTimbreStates.End(), kTimbreBlockCount};
    static constexpr size_t kSectionEnd = kTimbreBaseValues.End();

    // Layouts up to kLastVersionWithPageBytes kept each page in a byte of its view block (the
    // block's reserved byte) instead of the page words.
    static constexpr U8Field kLegacyCombiPage{kCombiView.offset + ModeViewState::Combi::kReserved.offset};
    static constexpr U8Field kLegacyMultiPage{kMultiView.offset + ModeViewState::Multi::kReserved.offset};
    static constexpr U8Field kLegacyProgramPage{kProgramView.offset + ModeViewState::Program::kReserved.offset};
};

// Version words (compared as signed numbers) of the older layouts still read.
inline constexpr int32_t kLastVersionWithModeBytes = 0x00060100; // mode and previous mode in single bytes
inline constexpr int32_t kLastVersionWithPageBytes = 0x000700FF; // pages in single bytes

} // namespace y5

struct AllDataImage : y5::ByteRecord<3507068>, y5::PerformanceSectionFields<3472992> {
    static constexpr y5::RecordAt<FileHeader> kHeader{0};
    // Bank by bank (22..25), index ascending.
    static constexpr y5::RecordArray<CombiRecord> kUserCombis{32, y5::kUserBankCount* y5::kUserBankItems};
    static constexpr y5::RecordArray<ProgramRecord> kUserPrograms{kUserCombis.End(),
                                                                  y5::kUserBankCount* y5::kUserBankItems};
    static constexpr y5::RecordArray<DrumKitRecord> kUserDrumKits{kUserPrograms.End(),
                                                                  y5::kUserDrumKitBankCount* y5::kUserDrumKitBankItems};
    static constexpr y5::RecordAt<GlobalRecord> kGlobals{kSectionEnd};
    static constexpr y5::U8Field kLegacyMode{kGlobals.End()};             // written 0
    static constexpr y5::U8Field kMasterVolume{kGlobals.End() + 1};       // 0..100
    static constexpr y5::U8Field kLegacyPreviousMode{kGlobals.End() + 2}; // written 0
    static constexpr y5::U32LeField kModeMask{kGlobals.End() + 3};
    static constexpr y5::U32LeField kMode{kGlobals.End() + 7};          // SynthMode XOR mask
    static constexpr y5::U32LeField kPreviousMode{kGlobals.End() + 11}; // previous mode XOR mask
    static constexpr y5::ByteRange kTail{kGlobals.End() + 15, 51};
};

struct PerformanceChunk : y5::ByteRecord<34106>, y5::PerformanceSectionFields<32> {
    static constexpr y5::RecordAt<FileHeader> kHeader{0};
    static constexpr y5::ByteRange kReserved{kSectionEnd, GlobalRecord::kSize}; // written zero, never read
    static constexpr y5::ByteRange kTail{kReserved.End(), 64};
};

// The offsets of the published layouts.
static_assert(AllDataImage::kUserPrograms.offset == 3031632);
static_assert(AllDataImage::kUserDrumKits.offset == 3405432);
static_assert(AllDataImage::kCombiEditBuffer.offset == AllDataImage::kUserDrumKits.End());
static_assert(AllDataImage::kMultiEditBuffer.offset == 3488150);
static_assert(AllDataImage::kProgramModeBuffer.offset == 3503283);
static_assert(AllDataImage::kCombiView.offset == 3505171 && AllDataImage::kCombiPage.offset == 3505270);
static_assert(AllDataImage::kMultiView.offset == 3505274 && AllDataImage::kMultiPage.offset == 3505371);
static_assert(AllDataImage::kProgramView.offset == 3505375 && AllDataImage::kProgramPage.offset == 3505398);
static_assert(AllDataImage::kTimbreStates.offset == 3505402 && AllDataImage::kTimbreBaseValues.offset == 3505827);
static_assert(AllDataImage::kGlobals.offset == 3506507);
static_assert(AllDataImage::kLegacyMode.offset == 3507002 && AllDataImage::kModeMask.offset == 3507005);
static_assert(AllDataImage::kMode.offset == 3507009 && AllDataImage::kPreviousMode.offset == 3507013);
static_assert(AllDataImage::kTail.End() == AllDataImage::kSize && AllDataImage::kSize == y5::kAllDataFormat.totalSize);
static_assert(AllDataImage::kLegacyCombiPage.offset == 3505174 && AllDataImage::kLegacyMultiPage.offset == 3505275 &&
              AllDataImage::kLegacyProgramPage.offset == 3505375);
static_assert(PerformanceChunk::kCombiView.offset == 32211 && PerformanceChunk::kMultiView.offset == 32314);
static_assert(PerformanceChunk::kProgramView.offset == 32415 && PerformanceChunk::kTimbreStates.offset == 32442);
static_assert(PerformanceChunk::kTimbreBaseValues.offset == 32867 && PerformanceChunk::kReserved.offset == 33547);
static_assert(PerformanceChunk::kTail.End() == PerformanceChunk::kSize &&
              PerformanceChunk::kSize == y5::kPerformanceChunkFormat.totalSize);
static_assert(PerformanceChunk::kLegacyCombiPage.offset == 32214 &&
              PerformanceChunk::kLegacyMultiPage.offset == 32315 &&
              PerformanceChunk::kLegacyProgramPage.offset == 32415);
static_assert(sizeof(AllDataImage) == AllDataImage::kSize && sizeof(PerformanceChunk) == PerformanceChunk::kSize);
