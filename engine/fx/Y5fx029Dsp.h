// "Delay/Delay": the combined types' delay on the left and a second one, with its own time,
// feedback and damping, on the right.
#pragma once

#include "engine/fx/FxDelayComboDsp.h"

namespace y5 {

struct FxDelayDelayState {
    FxComboDelayState delay;
    FxEcho echo; // the right delay
    int32_t index;
};

} // namespace y5

class CY5fx029Dsp final : public y5::FxDelayComboDsp {
public:
    CY5fx029Dsp(EffectMemory* memory, int64_t capacity) : FxDelayComboDsp(29, memory, capacity, false) {}

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) override;
};
