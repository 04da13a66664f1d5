// Reverb-time and damping tables of the reverb types (1..6) and of the reverb inside Delay/Hall
// and Delay/Room (26, 27). Both are indexed [comb k][parameter value]; every entry is a multiple
// of 1/512.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t kFxReverbTimeSteps = 98; // reverb-time values 0..97
inline constexpr int32_t kFxReverbDampingSteps = 100;

struct FxReverbTables {
    // Comb feedback magnitude for the reverb time value v, T = (v + 2) / 10 seconds, carrying the
    // type's fixed sign per comb; the comb feedback is minus the entry.
    std::array<std::array<float, kFxReverbTimeSteps>, 4> time;
    // Damping pole p of each comb for the damping value v, rising from 0.
    std::array<std::array<float, kFxReverbDampingSteps>, 4> damping;
};

// The entry of the reverb-time rows for a reverb-time value. Hall's time runs 2..99 and indexes
// the 98 entries by the value itself, and a stored effect block may carry 98 or 99: those read
// the last entry.
inline int32_t FxReverbTimeIndex(int32_t value) {
    return value < 0 ? 0 : (value >= kFxReverbTimeSteps ? kFxReverbTimeSteps - 1 : value);
}

// The tables of effect type 1..6, 26 or 27; null for any other type.
const FxReverbTables* GetFxReverbTables(int32_t type);
