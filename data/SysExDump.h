// System Exclusive dumps of the hardware instrument whose sounds the instrument imports: the
// message framing, the kind of dump its function code names, the table of dump layouts by kind,
// model and size, and the 7-bit packing of the payload. The payload's records are converted into
// the instrument's own records by SysExConversion.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The kind of a dump, from its function code; -1 is not a dump.
enum SysExDumpKind : int32_t {
    kSysExNotRecognised = -1,
    kSysExAllData = 0,
    kSysExAllCombinations = 3,
    kSysExAllPrograms = 5,
    kSysExOneCombination = 7,
    kSysExOneProgram = 8,
    kSysExGlobalData = 9,
};

// The five bytes in front of every dump; the dump's last byte is 0xF7.
struct SysExHeader {
    static constexpr size_t kStatus = 0;       // 0xF0
    static constexpr size_t kManufacturer = 1; // 0x7D
    static constexpr size_t kChannel = 2;      // 0x30 + MIDI channel
    static constexpr size_t kModel = 3;        // 0x5A or 0x5B
    static constexpr size_t kFunction = 4;     // the dump's function code
    static constexpr size_t kSize = 5;
    // Bit 1 of byte 5 of a 0x5A all-data dump selects its layout of 50 items.
    static constexpr size_t kAllDataOptions = 5;
    static constexpr uint8_t kHalfAllDataBit = 0x02;

    static constexpr uint8_t kStart = 0xF0;
    static constexpr uint8_t kEnd = 0xF7;
    static constexpr uint8_t kManufacturerId = 0x7D;
    static constexpr uint8_t kChannelHighNibble = 0x30;
    static constexpr uint8_t kModelSmall = 0x5A; // dumps of 50 or 100 items
    static constexpr uint8_t kModelLarge = 0x5B; // 100 combinations, 200 programs
    // The shortest message that can be a dump: the five header bytes and the closing byte.
    static constexpr size_t kMinimumDump = kSize + 1;
};

// Unpacked sizes of the hardware's records by model.
struct HardwareRecordSizes {
    size_t program;
    size_t combi;
    size_t global;
};
inline constexpr HardwareRecordSizes kHardwareSizesSmall{143, 124, 861};
inline constexpr HardwareRecordSizes kHardwareSizesLarge{160, 240, 1701};

namespace y5 {

// The most of a .syx file that is read; no dump is longer.
inline constexpr size_t kMaxSysExFileSize = 262144;

struct SysExFunction {
    uint8_t code;
    SysExDumpKind kind;
};
inline constexpr std::array<SysExFunction, 6> kSysExFunctions = {{
    {0x50, kSysExAllData},
    {0x4D, kSysExAllCombinations},
    {0x4C, kSysExAllPrograms},
    {0x49, kSysExOneCombination},
    {0x40, kSysExOneProgram},
    {0x51, kSysExGlobalData},
}};

// One layout of a dump: what its payload holds (unpacked, in this order: the global block, the
// combinations, the programs) and where the packed payload starts.
struct SysExDumpLayout {
    SysExDumpKind kind;
    uint8_t model;
    size_t requiredSize; // 0: none (the layout is read at fixed positions)
    int halfAllData;     // 0x5A all data: 1 when byte 5 bit 1 must be set, 0 clear, -1 not tested
    size_t payloadStart;
    size_t globalSize;
    size_t combiCount;
    size_t combiSize;
    size_t programCount;
    size_t programSize;
    size_t totalSize; // header, packed payload and the closing byte

    constexpr size_t UnpackedSize() const { return globalSize + combiCount * combiSize + programCount * programSize; }
};

// Bytes that n data bytes take packed: 8 for each 7, and 1 + r for a remainder r.
constexpr size_t SysExPackedSize(size_t n) {
    return n / 7 * 8 + (n % 7 ? 1 + n % 7 : 0);
}

inline constexpr uint8_t kS = SysExHeader::kModelSmall;
inline constexpr uint8_t kL = SysExHeader::kModelLarge;
inline constexpr HardwareRecordSizes kHS = kHardwareSizesSmall;
inline constexpr HardwareRecordSizes kHL = kHardwareSizesLarge;

// clang-format off
inline constexpr std::array<SysExDumpLayout, 15> kSysExDumpLayouts = {{
    // kind                  model size   half start global      combis          programs         total
    {kSysExAllData,          kL, 0,      -1, 8, kHL.global, 100, kHL.combi, 200, kHL.program, 65953},
    {kSysExAllData,          kS, 0,       0, 8, kHS.global, 100, kHS.combi, 100, kHS.program, 31508},
    {kSysExAllData,          kS, 0,       1, 8, kHS.global,  50, kHS.combi,  50, kHS.program, 16251},
    {kSysExAllCombinations,  kL, 0,      -1, 6, 0,          100, kHL.combi,   0, 0,           27436},
    {kSysExAllCombinations,  kS, 14179,  -1, 6, 0,          100, kHS.combi,   0, 0,           14179},
    {kSysExAllCombinations,  kS, 7093,   -1, 6, 0,           50, kHS.combi,   0, 0,            7093},
    {kSysExAllPrograms,      kL, 0,      -1, 6, 0,            0, 0,         200, kHL.program, 36579},
    {kSysExAllPrograms,      kS, 16350,  -1, 6, 0,            0, 0,         100, kHS.program, 16350},
    {kSysExAllPrograms,      kS, 8179,   -1, 6, 0,            0, 0,          50, kHS.program,  8179},
    {kSysExOneCombination,   kL, 0,      -1, 5, 0,            1, kHL.combi,   0, 0,             281},
    {kSysExOneCombination,   kS, 148,    -1, 5, 0,            1, kHS.combi,   0, 0,             148},
    {kSysExOneProgram,       kL, 0,      -1, 5, 0,            0, 0,           1, kHL.program,   189},
    {kSysExOneProgram,       kS, 170,    -1, 5, 0,            0, 0,           1, kHS.program,   170},
    {kSysExGlobalData,       kL, 0,      -1, 6, kHL.global,   0, 0,           0, 0,            1951},
    {kSysExGlobalData,       kS, 991,    -1, 6, kHS.global,   0, 0,           0, 0,             991},
}};
// clang-format on

// Every layout's total is its header, its packed payload and the closing byte.
constexpr bool LayoutTotalsAgree() {
    for (const SysExDumpLayout& l : kSysExDumpLayouts)
        if (l.payloadStart + SysExPackedSize(l.UnpackedSize()) + 1 != l.totalSize)
            return false;
    return true;
}
static_assert(LayoutTotalsAgree());

// The kind a function code names, or kSysExNotRecognised.
constexpr SysExDumpKind SysExKindOfFunction(uint8_t code) {
    for (const SysExFunction& f : kSysExFunctions)
        if (f.code == code)
            return f.kind;
    return kSysExNotRecognised;
}

// The kind of a dump from its framing, or kSysExNotRecognised: start byte, manufacturer, the high
// nibble of the channel byte, the model, a known function code and the closing byte must all fit.
inline SysExDumpKind ParseSysExKind(const uint8_t* data, size_t size) {
    if (!data || size < SysExHeader::kMinimumDump)
        return kSysExNotRecognised;
    const uint8_t model = data[SysExHeader::kModel];
    if (data[SysExHeader::kStatus] != SysExHeader::kStart ||
        data[SysExHeader::kManufacturer] != SysExHeader::kManufacturerId ||
        (data[SysExHeader::kChannel] & 0xF0) != SysExHeader::kChannelHighNibble ||
        (model != SysExHeader::kModelSmall && model != SysExHeader::kModelLarge) || data[size - 1] != SysExHeader::kEnd)
        return kSysExNotRecognised;
    return SysExKindOfFunction(data[SysExHeader::kFunction]);
}

// The layout of a dump of that kind, or null when its model and size match none (a 0x5A dump of
// a size its kind does not have). data holds at least kMinimumDump bytes.
inline const SysExDumpLayout* FindSysExLayout(const uint8_t* data, size_t size, int32_t kind) {
    const uint8_t model = data[SysExHeader::kModel];
    const bool half = (data[SysExHeader::kAllDataOptions] & SysExHeader::kHalfAllDataBit) != 0;
    for (const SysExDumpLayout& l : kSysExDumpLayouts) {
        if (l.kind != kind || l.model != model)
            continue;
        if (l.requiredSize != 0 && l.requiredSize != size)
            continue;
        if (l.halfAllData >= 0 && (l.halfAllData == 1) != half)
            continue;
        return &l;
    }
    return nullptr;
}

} // namespace y5

// Unpacks 7-bit SysEx data: each group of up to 8 bytes starts with a byte whose bit i is bit 7
// of data byte i, followed by up to 7 bytes carrying bits 0-6. Reads at most inSize bytes and
// writes at most outSize; returns the number of data bytes written.
inline size_t SysExUnpack7(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    size_t written = 0;
    size_t pos = 0;
    while (pos < inSize && written < outSize) {
        const uint8_t highBits = in[pos++];
        for (unsigned i = 0; i < 7 && pos < inSize && written < outSize; ++i, ++pos)
            out[written++] = static_cast<uint8_t>((in[pos] & 0x7F) | (((highBits >> i) & 1) << 7));
    }
    return written;
}
