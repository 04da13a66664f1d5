// Tables shared by several effect algorithms: the effect LFO's waves and speeds and the damping of
// the delay lines. Every entry is a multiple of 1/512 (the waves and the damping) or a whole phase
// increment (the speeds); the tables are built at compile time by the routines in FxTables.cpp.
#pragma once

#include <array>
#include <cstdint>

// The four waves of the LFO table, each 128 steps of one cycle followed by its wrap value (entry
// 128 equals entry 0's position one cycle later), so that reading step k + 1 never leaves the wave.
enum FxLfoWave : int32_t {
    kFxWaveA,    // raised cosine, 0 .. 511/512 .. 0
    kFxWaveB,    // two humps per cycle (peaks about 0.99 and 0.98)
    kFxWaveC,    // triangle, 0 .. 63/64 .. 0
    kFxWaveRamp, // rising ramp in steps of 1/128
    kFxWaveCount
};
inline constexpr int32_t kFxWaveSteps = 128;
inline constexpr int32_t kFxWaveLength = kFxWaveSteps + 1;
extern const std::array<float, kFxWaveCount * kFxWaveLength> kFxLfoWaveTable;

// Phase increments of the LFO speed parameter 0..216. The phase wraps every 2^20 and advances
// once per sample at 31,250 Hz, so increment n is n x 31250 / 2^20 Hz (0: about 0.03 Hz, 216:
// about 30 Hz).
inline constexpr int32_t kFxSpeedCount = 217;
extern const std::array<uint32_t, kFxSpeedCount> kFxLfoSpeedTable;

// Damping of the delay types, indexed by the damping parameter 0..99: row 0 the one-pole
// coefficient p applied to the previous line sample, row 1 the (negative) gain q of the new one.
inline constexpr int32_t kFxDampingSteps = 100;
extern const std::array<std::array<float, kFxDampingSteps>, 2> kFxDelayDampingTable;
