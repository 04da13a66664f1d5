// Effect type 0, "No Effect": both inputs go to the outputs unchanged. It has no own parameters
// and keeps the base defaults (levels 1.0, on switch off).
#pragma once

#include "engine/fx/Y5fxDsp.h"

class CY5fx000Dsp final : public CY5fxDsp {
public:
    CY5fx000Dsp(EffectMemory* memory, int64_t capacity) : CY5fxDsp(memory, capacity) {}

    void Process(float* const* in, float* const* out, int32_t frames, int32_t channel) override {
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            out[channel][f] = in[channel][f];
            out[channel + 1][f] = in[channel + 1][f];
        }
    }
};
