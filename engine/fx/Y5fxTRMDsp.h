// The tremolo: each side through a low and a high shelving stage, its gain swung by the effect
// LFO, whose shape can be bent by mixing in wave B. Stereo Tremolo 1 (CY5fx018Dsp) swings the
// sides alternately, Stereo Tremolo 2 (CY5fx019Dsp) together.
#pragma once

#include "engine/fx/FxLfo.h"
#include "engine/fx/FxLines.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// The tremolo's modulation g = depth x clamp(wave + shape x wave B, 0, 1).
inline float TremoloDepth(const FxLfo& lfo, float shape, float depth, int32_t stepOffset = 0) {
    return depth * Clamp(lfo.ReadMixed(shape, stepOffset), 0.0f, 1.0f);
}

// z through the tremolo at modulation g and level: z + level (g h z - (z + h z)) with
// h = -495/512, that is z (1 - level (1 + h - g h)); at level 1 the gain is 0.9668 (1 - g).
inline float TremoloMix(float z, float g, float level) {
    constexpr float h = kFxFeedbackGain;
    return z + level * (g * h * z - (z + h * z));
}

// The shape value v (-99..99) as the weight of wave B.
inline float TremoloShape(int32_t v) {
    return 0.0028125f * static_cast<float>(v);
}

struct FxTremoloState {
    FxShelvingStages shelf[2];
    float shape; // weight of wave B
    float depth;
    FxLfo lfo;
    int32_t rightStepOffset; // 64 (half a cycle) or 0
};

} // namespace y5

class CY5fxTRMDsp : public y5::FxTypeDsp {
public:
    CY5fxTRMDsp(int32_t type, EffectMemory* memory, int64_t capacity, int32_t rightStepOffset)
        : FxTypeDsp(type, memory, capacity), rightStepOffset_(rightStepOffset) {
        SetInputGains(0.5f, 0.5f); // the stages see half the input; the output's factor 8 restores it
    }

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    const int32_t rightStepOffset_;
};

// "Stereo Tremolo 1": the sides swell alternately.
class CY5fx018Dsp final : public CY5fxTRMDsp {
public:
    CY5fx018Dsp(EffectMemory* memory, int64_t capacity) : CY5fxTRMDsp(18, memory, capacity, 64) {}
};

// "Stereo Tremolo 2": the sides move together.
class CY5fx019Dsp final : public CY5fxTRMDsp {
public:
    CY5fx019Dsp(EffectMemory* memory, int64_t capacity) : CY5fxTRMDsp(19, memory, capacity, 0) {}
};
