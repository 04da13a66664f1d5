// The plug-in standard's preset containers with an opaque chunk: the bank file (.fxb, whose chunk
// is the compressed AllDataImage) and the program file (.fxp, whose chunk is the uncompressed
// PerformanceChunk). Every header field is a big-endian 32-bit word.
#pragma once

#include "data/AllDataImage.h"
#include "data/FileHeader.h"
#include "records/RecordField.h"

namespace y5 {

inline constexpr uint32_t kVstChunkMagic = FourCC("CcnK");
inline constexpr uint32_t kVstBankChunkMagic = FourCC("FBCh");
inline constexpr uint32_t kVstProgramChunkMagic = FourCC("FPCh");

// The fields both containers share, at the same offsets.
struct VstPresetFields {
    static constexpr U32BeField kChunkMagic{0}; // "CcnK"
    static constexpr U32BeField kByteSize{4};   // written 0, not read
    static constexpr U32BeField kFxMagic{8};    // "FBCh" or "FPCh"
    static constexpr U32BeField kFormatVersion{12};
    static constexpr U32BeField kFxID{16}; // the owner's unique id; the legacy id is not accepted here
    static constexpr U32BeField kFxVersion{20};
    static constexpr U32BeField kCount{24}; // programs of a bank, parameters of a program
};

} // namespace y5

struct VstBankFileHeader : y5::ByteRecord<160>, y5::VstPresetFields {
    static constexpr uint32_t kFxMagicValue = y5::kVstBankChunkMagic;
    static constexpr y5::ByteRange kReserved{28, 128};
    static constexpr y5::U32BeField kChunkSize{156};
};

struct VstProgramFileHeader : y5::ByteRecord<60>, y5::VstPresetFields {
    static constexpr uint32_t kFxMagicValue = y5::kVstProgramChunkMagic;
    static constexpr y5::ByteRange kProgramName{28, 28}; // written zero
    static constexpr y5::U32BeField kChunkSize{56};
};

static_assert(sizeof(VstBankFileHeader) == VstBankFileHeader::kSize);
static_assert(sizeof(VstProgramFileHeader) == VstProgramFileHeader::kSize);
static_assert(VstBankFileHeader::kReserved.End() == VstBankFileHeader::kChunkSize.offset);
static_assert(VstProgramFileHeader::kProgramName.End() == VstProgramFileHeader::kChunkSize.offset);
