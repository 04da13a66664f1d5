// The overdrive: both inputs summed and driven into a soft clipper, through a low and a high
// shelving stage, then spread into a stereo pair by two taps of a short line (CY5fx021Dsp
// "Over Drive"). The distortion (CY5fxDST2Dsp) is a harder variant of it.
#pragma once

#include <cmath>

#include "engine/fx/FxLines.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxSoftClip.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxDriveState {
    FxShelvingStages shelf; // mono
    float drive;            // (1 + g)^4, 1 .. 15.9
    float outputLevel;
    int32_t index; // of the spread line
};

} // namespace y5

class CY5fxOVDDsp : public y5::FxTypeDsp {
public:
    using FxTypeDsp::FxTypeDsp;

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
};

class CY5fx021Dsp final : public CY5fxOVDDsp {
public:
    CY5fx021Dsp(EffectMemory* memory, int64_t capacity) : CY5fxOVDDsp(21, memory, capacity) {}
};
