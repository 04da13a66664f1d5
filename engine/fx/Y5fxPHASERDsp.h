// The phaser: a chain of first-order allpass stages swept by the effect LFO, with feedback from
// the chain's output. Phaser 1 (CY5fx016Dsp) sweeps the right side in the opposite direction,
// Phaser 2 (CY5fx017Dsp) sweeps both sides together.
#pragma once

#include "engine/fx/FxLfo.h"
#include "engine/fx/FxLines.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// The scaled allpass chain with Stages stages and coefficient a (h = -495/512):
// u0 = h (x + a s0), u_j = h (a (u_j-1 + s_j) + s_j-1), y = a u_last + s_last; each stage
// state then takes its u, and state[Stages] (the feedback source) takes y.
template <int32_t Stages> inline float PhaserChain(float x, float a, float (&state)[Stages + 1]) {
    constexpr float h = kFxFeedbackGain;
    float u[Stages];
    u[0] = h * (x + a * state[0]);
    for (int32_t j = 1; j < Stages; ++j)
        u[j] = h * (a * (u[j - 1] + state[j]) + state[j - 1]);
    const float y = a * u[Stages - 1] + state[Stages - 1];
    for (int32_t j = 0; j < Stages; ++j)
        state[j] = u[j];
    state[Stages] = y;
    return y;
}

// The phaser's feedback for the feedback value v (-99..99): at most 0.9329 in magnitude.
inline float PhaserFeedback(int32_t v) {
    return kFxFeedbackGain * kFxFeedbackGain * ClampLimit(0.01f * static_cast<float>(v));
}

inline constexpr int32_t kFxPhaserStages = 3;

struct FxPhaserState {
    uint32_t stereoSweep; // all bits set: the right side sweeps the other way
    float sweep[2];       // sweep offsets, left and right
    float manual[2];      // manual offsets
    float stage[2][kFxPhaserStages + 1];
    float feedback;
    FxLfo lfo;
    float depth; // d
};

} // namespace y5

class CY5fxPHASERDsp : public y5::FxTypeDsp {
public:
    CY5fxPHASERDsp(int32_t type, EffectMemory* memory, int64_t capacity, bool stereoSweep);

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    void ApplySweep(int32_t frame);

    const bool stereoSweep_;
    int32_t depth_;  // depth value 0..99, kept to combine with the manual value
    int32_t manual_; // manual value 0..99
};

// "Phaser 1": the right side sweeps the other way.
class CY5fx016Dsp final : public CY5fxPHASERDsp {
public:
    CY5fx016Dsp(EffectMemory* memory, int64_t capacity) : CY5fxPHASERDsp(16, memory, capacity, true) {}
};

// "Phaser 2": both sides sweep together.
class CY5fx017Dsp final : public CY5fxPHASERDsp {
public:
    CY5fx017Dsp(EffectMemory* memory, int64_t capacity) : CY5fxPHASERDsp(17, memory, capacity, false) {}
};
