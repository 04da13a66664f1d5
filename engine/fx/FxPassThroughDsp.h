// Effect types whose algorithm is not built yet. Each is a full type object (its ranges,
// defaults, levels and parameter storage come from the type table) whose Render passes the
// sound unchanged, clamped to [-1, 1] like every algorithm's output. An algorithm replaces its
// type by removing the type's line below and declaring its own class of the same name in a
// header that FxFactory.cpp includes; nothing else changes.
#pragma once

#include "engine/fx/FxTypeDsp.h"

namespace y5 {

class FxPassThroughDsp : public FxTypeDsp {
public:
    using FxTypeDsp::FxTypeDsp;

    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override {
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            const float left = ReadInput(in[channel], f);
            const float right = ReadInput(in[channel + 1], f);
            AdvanceRenderLevel(); // dry and wet are the same signal
            out[channel][f] = ClampUnit(left);
            out[channel + 1][f] = ClampUnit(right);
        }
    }
};

} // namespace y5

// "1##number - 1000" reads the three-digit type number as decimal (a leading 0 would be octal).
#define Y5_FX_PASS_THROUGH_TYPE(number)                                                                                \
    class CY5fx##number##Dsp final : public y5::FxPassThroughDsp {                                                     \
    public:                                                                                                            \
        CY5fx##number##Dsp(EffectMemory* memory, int64_t capacity)                                                     \
            : FxPassThroughDsp(1##number - 1000, memory, capacity) {}                                                  \
    };

Y5_FX_PASS_THROUGH_TYPE(026)
Y5_FX_PASS_THROUGH_TYPE(027)
Y5_FX_PASS_THROUGH_TYPE(028)
Y5_FX_PASS_THROUGH_TYPE(029)
Y5_FX_PASS_THROUGH_TYPE(030)
Y5_FX_PASS_THROUGH_TYPE(031)
Y5_FX_PASS_THROUGH_TYPE(032)
Y5_FX_PASS_THROUGH_TYPE(033)
Y5_FX_PASS_THROUGH_TYPE(034)
