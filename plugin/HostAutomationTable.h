// The 121 host automation parameters: index 0 is the master volume, index 1 + 15 * track + kind is
// one of the 15 performance parameters of track 0..7. Values travel as floats 0..1 and convert to
// each kind's integer range with the value conversion functions (steps, offset).
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t kNumHostParameters = 121;
constexpr int32_t kHostParamKindCount = 15;
constexpr int32_t kHostParamTrackCount = 8;
constexpr int32_t kAutomationNameLength = 32; // bytes per name, terminator and zero padding included

// How a kind's text is formed.
enum class HostParamFormat { kNumber, kPan, kOnOff };

struct HostParamKindInfo {
    const char* suffix;
    int32_t timbreParamId; // the TimbreParamId the kind is written through
    int32_t steps;
    int32_t offset;
    HostParamFormat format;
};

inline constexpr HostParamKindInfo kHostParamKinds[kHostParamKindCount] = {
    {"LEVEL", 0, 100, 0, HostParamFormat::kNumber},
    {"PAN", 1, 101, 0, HostParamFormat::kPan},
    {"MUTE", 4, 2, 0, HostParamFormat::kOnOff},
    {"SOLO", 5, 2, 0, HostParamFormat::kOnOff},
    {"IFX SWITCH", 6, 2, 0, HostParamFormat::kOnOff},
    {"OSC BALANCE", 18, 101, -50, HostParamFormat::kNumber},
    {"VDF CUTOFF", 19, 101, -50, HostParamFormat::kNumber},
    {"RESONANCE", 20, 101, -50, HostParamFormat::kNumber},
    {"VDF EG INT", 21, 101, -50, HostParamFormat::kNumber},
    {"ATTACK TIME", 22, 101, -50, HostParamFormat::kNumber},
    {"DECAY TIME", 23, 101, -50, HostParamFormat::kNumber},
    {"RELEASE TIME", 24, 101, -50, HostParamFormat::kNumber},
    {"DRY/WET BALANCE", 25, 101, -50, HostParamFormat::kNumber},
    {"SEND1", 26, 100, 0, HostParamFormat::kNumber}, // Multi mode only
    {"SEND2", 27, 100, 0, HostParamFormat::kNumber}, // Multi mode only
};

// The master volume as a kind: 100 steps from 0.
inline constexpr HostParamKindInfo kMasterVolumeKind = {"MASTER VOLUME", -1, 100, 0, HostParamFormat::kNumber};

using AutomationName = std::array<char, kAutomationNameLength>;

namespace y5 {

constexpr AutomationName MakeAutomationName(const char* prefix, int track, const char* suffix) {
    AutomationName name{};
    int n = 0;
    for (const char* p = prefix; *p; ++p)
        name[n++] = *p;
    if (track > 0) {
        name[n++] = static_cast<char>('0' + track);
        name[n++] = ' ';
    }
    for (const char* p = suffix; *p; ++p)
        name[n++] = *p;
    return name;
}

constexpr std::array<AutomationName, kNumHostParameters> MakeAutomationNameTable() {
    std::array<AutomationName, kNumHostParameters> table{};
    table[0] = MakeAutomationName("", 0, kMasterVolumeKind.suffix);
    for (int t = 0; t < kHostParamTrackCount; ++t)
        for (int k = 0; k < kHostParamKindCount; ++k)
            table[1 + kHostParamKindCount * t + k] = MakeAutomationName("TRACK", t + 1, kHostParamKinds[k].suffix);
    return table;
}

} // namespace y5

// "MASTER VOLUME", then "TRACK1 LEVEL" .. "TRACK8 SEND2".
inline constexpr std::array<AutomationName, kNumHostParameters> AutomationParameterNameTable =
    y5::MakeAutomationNameTable();
