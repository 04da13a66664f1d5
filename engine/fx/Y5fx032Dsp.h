// "Delay/Phaser": the combined types' delay on the left, and on the right the phaser's allpass
// chain with one scaled stage more than the Phaser types, swept from a fixed centre.
#pragma once

#include "engine/fx/FxDelayComboDsp.h"
#include "engine/fx/FxLfo.h"

namespace y5 {

inline constexpr int32_t kFxDelayPhaserStages = 4;

struct FxDelayPhaserState {
    FxComboDelayState delay;
    FxLfo lfo;
    float depth;
    float feedback;
    float stage[kFxDelayPhaserStages + 1];
};

} // namespace y5

class CY5fx032Dsp final : public y5::FxDelayComboDsp {
public:
    // The chain sees an eighth of the right input; the output's factor 8 restores it.
    CY5fx032Dsp(EffectMemory* memory, int64_t capacity) : FxDelayComboDsp(32, memory, capacity, false) {
        SetInputGains(1.0f, 0.125f);
    }

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) override;
};
