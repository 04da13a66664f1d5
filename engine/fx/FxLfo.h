// The effect LFO: a 32-bit phase that wraps every 2^20 (128 wave steps of 8192), read from the
// wave table with linear interpolation between steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/fx/FxTables.h"

namespace y5 {

// Value of wave w at step k (any integer; taken modulo 128) and fraction f (0..1).
inline float ReadWave(int32_t wave, int32_t step, float fraction) {
    const float* w = kFxLfoWaveTable.data() + (wave & 3) * kFxWaveLength + (step & (kFxWaveSteps - 1));
    return w[0] + (w[1] - w[0]) * fraction;
}

struct FxLfo {
    uint32_t phase;
    uint32_t increment; // kFxLfoSpeedTable entry
    int32_t wave;       // FxLfoWave

    void Advance() { phase += increment; }
    int32_t Step() const { return static_cast<int32_t>((phase >> 13) & (kFxWaveSteps - 1)); }
    float Fraction() const { return static_cast<float>(phase & 8191u) * (1.0f / 8192.0f); }
    // The selected wave, stepOffset steps ahead of the phase.
    float Read(int32_t stepOffset = 0) const { return ReadWave(wave, Step() + stepOffset, Fraction()); }
    // The selected wave plus weight x wave B at the same position, the flanger's richer shape.
    float ReadMixed(float weight, int32_t stepOffset = 0) const {
        return Read(stepOffset) + weight * ReadWave(kFxWaveB, Step() + stepOffset, Fraction());
    }
};

// The increment of speed value v (clamped to 0..216).
inline uint32_t LfoIncrement(int32_t v) {
    return kFxLfoSpeedTable[static_cast<size_t>(v < 0 ? 0 : (v >= kFxSpeedCount ? kFxSpeedCount - 1 : v))];
}

// Waves of the chorus, phaser and tremolo wave parameter (0..7): C for 1 and 3, A otherwise.
inline int32_t ModulationWave(int32_t v) {
    return v == 1 || v == 3 ? kFxWaveC : kFxWaveA;
}

// The flanger's wave parameter (0..7): the wave and the weight of wave B mixed into it.
struct FxFlangerWave {
    int32_t wave;
    float weight;
};
inline FxFlangerWave FlangerWave(int32_t v) {
    switch (v) {
    case 1:
        return {kFxWaveC, -0.375f};
    case 3:
        return {kFxWaveC, -0.4375f};
    case 7:
        return {kFxWaveC, (16.0f * 7 - 160.0f) / 512.0f};
    default:
        return {kFxWaveA, (16.0f * static_cast<float>(v) - 160.0f) / 512.0f};
    }
}

} // namespace y5
