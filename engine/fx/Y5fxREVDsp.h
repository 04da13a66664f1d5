// The reverb: the two inputs summed to mono, a low and a high shelving stage, a pre-delay line
// with four taps, two series allpasses, four parallel damped combs with saturation, a left and a
// right sum of comb taps each through one more allpass, and three early-reflection taps. The six
// reverb types differ only in their constants (CY5fx001Dsp "Hall" .. CY5fx006Dsp "Live Stage").
#pragma once

#include "engine/fx/FxCombBank.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// What distinguishes one reverb type from another.
struct FxReverbPreset {
    // Pre-delay offsets (frames) of the reverb input tap and the left and right early taps; the
    // common early tap has none.
    int32_t reverbOffset, leftOffset, rightOffset;
    float earlyLeft, earlyRight, earlyCommon; // early-reflection gains at full level
    float allpassGain[4];                     // g0, g1 in series; g2, g3 the left and right outputs
    float weightLeft[4], weightRight[4];      // comb tap weights of the two output sums
    int32_t allpassDelay[4];                  // frames
    int32_t combDelay[4];
    int32_t tapLeft[4], tapRight[4]; // comb taps of the output sums, frames
};

// The private state in the unit's block.
struct FxReverbState {
    float allpassGain[4];
    float earlyCommon, earlyLeft, earlyRight;
    float weightLeft[4], weightRight[4];
    int32_t allpassDelay[4];
    int32_t tapLeft[4], tapRight[4];
    FxCombBank combs;
    FxShelvingStages shelf;
    int32_t tapReverb, tapCommon, tapEarlyLeft, tapEarlyRight; // pre-delay taps, frames
    float allpassInputGain;
    int32_t index;
};

} // namespace y5

class CY5fxREVDsp : public y5::FxTypeDsp {
public:
    CY5fxREVDsp(int32_t type, EffectMemory* memory, int64_t capacity, const y5::FxReverbPreset& preset);

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    const y5::FxReverbPreset& preset_;
    const FxReverbTables& tables_;
};

#define Y5_FX_REVERB_TYPE(number)                                                                                      \
    class CY5fx##number##Dsp final : public CY5fxREVDsp {                                                              \
    public:                                                                                                            \
        CY5fx##number##Dsp(EffectMemory* memory, int64_t capacity);                                                    \
    };
Y5_FX_REVERB_TYPE(001) // "Hall"
Y5_FX_REVERB_TYPE(002) // "Ensemble Hall"
Y5_FX_REVERB_TYPE(003) // "Concert Hall"
Y5_FX_REVERB_TYPE(004) // "Room"
Y5_FX_REVERB_TYPE(005) // "Large Room"
Y5_FX_REVERB_TYPE(006) // "Live Stage"
#undef Y5_FX_REVERB_TYPE
