// "Delay/Early Ref": the combined types' delay on the left, and on the right the early-reflection
// network with Early Ref 1's taps, read through two series allpasses and one output allpass.
#pragma once

#include "engine/fx/FxDelayComboDsp.h"
#include "engine/fx/FxEarlyReflections.h"

namespace y5 {

struct FxDelayEarlyRefState {
    FxComboDelayState delay;
    FxEarlyNetwork network;
    int32_t index;
};

} // namespace y5

class CY5fx028Dsp final : public y5::FxDelayComboDsp {
public:
    CY5fx028Dsp(EffectMemory* memory, int64_t capacity);

    void AttachMemory(EffectMemory* memory) override;
    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    y5::FxEarlyTiming timing_;
};
