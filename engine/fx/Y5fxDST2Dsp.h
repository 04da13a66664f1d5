// The distortion: the overdrive's path with a harder clipper whose drive the effect level scales,
// only the low shelving stage, and a softer spread (CY5fx022Dsp "Distortion"). At level 0 nothing
// reaches the clipper, so the input passes without distortion products.
#pragma once

#include "engine/fx/Y5fxOVDDsp.h"

class CY5fxDST2Dsp : public CY5fxOVDDsp {
public:
    using CY5fxOVDDsp::CY5fxOVDDsp;

    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
};

class CY5fx022Dsp final : public CY5fxDST2Dsp {
public:
    CY5fx022Dsp(EffectMemory* memory, int64_t capacity) : CY5fxDST2Dsp(22, memory, capacity) {}
};
