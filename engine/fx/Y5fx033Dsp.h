// "Delay/Tremolo": the combined types' delay on the left, its echoes inverted, and on the right
// the tremolo on wave A without shelving stages.
#pragma once

#include "engine/fx/FxDelayComboDsp.h"
#include "engine/fx/FxLfo.h"

namespace y5 {

struct FxDelayTremoloState {
    FxComboDelayState delay;
    FxLfo lfo;
    float depth;
    float shape;
};

} // namespace y5

class CY5fx033Dsp final : public y5::FxDelayComboDsp {
public:
    CY5fx033Dsp(EffectMemory* memory, int64_t capacity) : FxDelayComboDsp(33, memory, capacity, true) {}

    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) override;
};
