// The phase rate of a modulation generator synchronised to the tempo: `count` repetitions of the
// note value make one cycle (the program stores 16 - count), so the rate in the tone generator's
// units is tempo x 65536 / (2.5 x sample rate x (16 - count) x ticks of the note value).
#pragma once

#include <algorithm>
#include <cstdint>

namespace y5 {

// Length of each note value in 1/24 of a quarter note: "1/1", "1/2", "1/2T", "1/4", "1/4T", "1/8",
// "1/8T", "1/16", "1/16T", "1/32".
inline constexpr int32_t kMgNoteValueTicks[10] = {96, 48, 32, 24, 16, 12, 8, 6, 4, 3};

// Tempo in BPM, sample rate in Hz. The two bytes come from programs read from chunks, files and
// SysEx, so they are clamped to the table (note value 0..9) and to a positive divisor (count
// 0..15) before use.
inline float MgTempoSyncRate(float tempo, float sampleRate, int32_t noteValue, int32_t count) {
    const int32_t ticks = kMgNoteValueTicks[std::clamp(noteValue, 0, 9)];
    const int32_t repeats = 16 - std::clamp(count, 0, 15);
    return tempo * 65536.0f / (2.5f * sampleRate * static_cast<float>(repeats) * static_cast<float>(ticks));
}

} // namespace y5
