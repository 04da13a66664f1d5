// The 32-byte header in front of every file the instrument writes of its own and of both state
// chunks it hands to the plug-in host. Its five words are big-endian; everything after the header
// is little-endian. Fields are read through big-endian accessors, so a header is never converted
// in place: the bytes a caller handed us stay as they were.
#pragma once

#include <cstdint>
#include <cstring>

#include "records/RecordField.h"

namespace y5 {

// A four-character code as a 32-bit number, first character in the high byte.
constexpr uint32_t FourCC(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}

// The id every reader of the instrument's own files and chunks accepts besides the owner's.
inline constexpr uint32_t kLegacyUniqueID = FourCC("QTYL");

// A format that carries the header: its magic and its exact length, header included. The size
// field of an uncompressed image holds the length minus 8.
struct FileFormat {
    uint32_t magic;
    uint32_t totalSize;

    constexpr uint32_t SizeField() const { return totalSize - 8; }
};

inline constexpr FileFormat kAllDataFormat{FourCC("y5a "), 3507068};
inline constexpr FileFormat kPerformanceChunkFormat{FourCC("fxp "), 34106};
inline constexpr FileFormat kCombiFileFormat{FourCC("y5c "), 15877};
inline constexpr FileFormat kMultiFileFormat{FourCC("y5m "), 15850};
inline constexpr FileFormat kProgramFileFormat{FourCC("y5p "), 2030};
inline constexpr FileFormat kControllerMapFormat{FourCC("cmap"), 288};

} // namespace y5

struct FileHeader : y5::ByteRecord<32> {
    static constexpr y5::U32BeField kMagic{0};
    static constexpr y5::U32BeField kSizeField{4}; // total length minus 8; compressed: stream length + 24
    static constexpr y5::U32BeField kVersion{8};
    static constexpr y5::U32BeField kFlags{12};
    static constexpr y5::U32BeField kUniqueID{16};
    static constexpr y5::U32BeField kVersionRepeated{20};
    static constexpr y5::ByteRange kReserved{24, 8};

    static constexpr uint32_t kCompressedFlag = 1; // bit 0: the body is a zlib stream

    // The header of an uncompressed image of the format: flags and reserved bytes zero.
    static FileHeader Make(const y5::FileFormat& format, uint32_t version, uint32_t uniqueId) {
        FileHeader h{};
        h.Set(kMagic, format.magic);
        h.Set(kSizeField, format.SizeField());
        h.Set(kVersion, version);
        h.Set(kUniqueID, uniqueId);
        h.Set(kVersionRepeated, version);
        return h;
    }
    // A private copy of the header at the front of a buffer of at least 32 bytes.
    static FileHeader Read(const uint8_t* data) {
        FileHeader h;
        std::memcpy(h.bytes, data, kSize);
        return h;
    }
    void WriteTo(uint8_t* out) const { std::memcpy(out, bytes, kSize); }

    bool IsCompressed() const { return (Get(kFlags) & kCompressedFlag) != 0; }
    // Older layouts are told apart by the version word, compared as a signed number.
    int32_t SignedVersion() const { return static_cast<int32_t>(Get(kVersion)); }
};

static_assert(sizeof(FileHeader) == FileHeader::kSize);
static_assert(FileHeader::kReserved.End() == FileHeader::kSize);

namespace y5 {

inline constexpr size_t kFileHeaderSize = FileHeader::kSize;

// What every reader checks of a header besides the unique id (which the owner judges): the
// format's magic and two equal version words of no later layout than this program writes. An
// uncompressed image also has its format's size field; a compressed one the stream's length + 24.
inline bool IsFormatHeader(const FileHeader& h, const FileFormat& format, uint32_t newestVersion) {
    return h.Get(FileHeader::kMagic) == format.magic &&
           h.Get(FileHeader::kVersion) == h.Get(FileHeader::kVersionRepeated) &&
           h.Get(FileHeader::kVersion) <= newestVersion;
}

inline bool IsUncompressedFormatHeader(const FileHeader& h, const FileFormat& format, uint32_t newestVersion) {
    return IsFormatHeader(h, format, newestVersion) && h.Get(FileHeader::kSizeField) == format.SizeField();
}

} // namespace y5
