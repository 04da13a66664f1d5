// "Exciter": each side through a low and a high shelving stage; the difference between each
// sample and one a few samples earlier (the emphasis) is blended back in.
#pragma once

#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxExciterState {
    FxShelvingStages shelf[2];
    float blend;
    int32_t emphasis; // frames back, 1..10
    int32_t index;    // of the history
};

} // namespace y5

class CY5fx023Dsp final : public y5::FxTypeDsp {
public:
    // The stages see half the input; the output's factor 8 restores it.
    CY5fx023Dsp(EffectMemory* memory, int64_t capacity) : FxTypeDsp(23, memory, capacity) { SetInputGains(0.5f, 0.5f); }

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
};
