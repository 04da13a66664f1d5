// The flanger: the chorus with the line's output fed back into it and wave B mixed into the sweep.
// Stereo Flanger (CY5fx014Dsp) sweeps the sides half a cycle apart, each on its own lane; Cross
// Flanger (CY5fx015Dsp) sweeps them together, each reading the other side's lane.
#pragma once

#include "engine/fx/Y5fxCHRDsp.h"

class CY5fxFLGDsp : public CY5fxCHRDsp {
public:
    using CY5fxCHRDsp::CY5fxCHRDsp;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
};

// "Stereo Flanger"
class CY5fx014Dsp final : public CY5fxFLGDsp {
public:
    CY5fx014Dsp(EffectMemory* memory, int64_t capacity);
};

// "Cross Flanger"
class CY5fx015Dsp final : public CY5fxFLGDsp {
public:
    CY5fx015Dsp(EffectMemory* memory, int64_t capacity);
};
