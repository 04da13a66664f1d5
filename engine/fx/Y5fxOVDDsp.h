// The overdrive: both inputs summed and driven into a soft clipper, through a low and a high
// shelving stage, then spread into a stereo pair by two taps of a short line (CY5fx021Dsp
// "Over Drive"). The distortion (CY5fxDST2Dsp) is a harder variant of it.
#pragma once

#include <cmath>

#include "engine/fx/FxLines.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// The soft clipper: with t = 1 - k |k x| (k = 0.999), sign(x) (k - k t^Power). It is 0 at x = 0
// and approaches 0.999 at |x| = 1; a higher power clips harder.
template <int32_t Power> inline float SoftClip(float x) {
    constexpr float k = 0.999f;
    const float t = 1.0f - k * std::fabs(k * x);
    float tp = t;
    for (int32_t p = 1; p < Power; p *= 2)
        tp *= tp;
    const float y = k - k * tp;
    return x < 0.0f ? -y : y;
}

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
