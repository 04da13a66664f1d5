// "Rotary Speaker": the mono sum split into a high and a low band, each played through a rotor
// whose speed ramps towards a slow or a fast target: the high rotor with amplitude and Doppler
// modulation, the low one with Doppler modulation, both picked up into a stereo pair by a fixed
// matrix of taps. Unit parameter 27 (also driven by controller 92) selects slow or fast.
#pragma once

#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxRotaryState {
    float input, highBand, lowBand; // crossover states: the previous frame's values
    float am;                       // the high rotor's amplitude-modulation state
    float amFeedback, amDepth;      // g1, a
    float doppler[2];               // sweep depth of each rotor, frames
    int32_t counter[2];             // frames until each rotor's next speed step
    uint32_t phase[2];
    uint32_t speed[2];  // LFO phase increments
    uint32_t target[2]; // the speeds the ramps head for
    int32_t index[3];   // of the high rotor's, the low rotor's and the pickup line
};

} // namespace y5

class CY5fx025Dsp final : public y5::FxTypeDsp {
public:
    CY5fx025Dsp(EffectMemory* memory, int64_t capacity);

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

    // The current speed (LFO phase increment) of rotor 0 (high) or 1 (low).
    uint32_t RotorSpeed(int32_t rotor) const;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    void ApplyTargets(int32_t frame);

    // Each target needs both the speed switch and the high rotor's offset.
    int32_t fast_;   // 0 slow, 1 fast
    int32_t offset_; // -10..10
};
