// Delay plus reverb: the combined types' delay on the left, and on the right a reverb built like
// the reverb types' (shelving stages, a pre-delay line, series allpasses, four damped combs) but
// smaller, with one output allpass and two early taps. Delay/Hall (CY5fx026Dsp) and Delay/Room
// (CY5fx027Dsp) differ only in their constants.
#pragma once

#include "engine/fx/FxCombBank.h"
#include "engine/fx/FxDelayComboDsp.h"
#include "engine/fx/FxShelvingStages.h"

namespace y5 {

struct FxDelayReverbPreset {
    int32_t reverbOffset; // pre-delay offset of the reverb input tap, frames
    float early[2];       // gains of the two early taps
    float weight[4];      // comb tap weights of the output sum
    int32_t allpassDelay[3];
    int32_t combDelay[4];
    int32_t combTap[4];
    FxShelf high; // the fixed high shelf (the low shelf is the same for both)
};

struct FxDelayReverbState {
    FxComboDelayState delay;
    float allpassGain[3];
    float early[2];
    float weight[4];
    int32_t allpassDelay[3];
    int32_t combTap[4];
    FxCombBank combs;
    FxShelvingStages shelf;
    int32_t tapReverb, tapEarly[2]; // pre-delay taps, frames
    float allpassInputGain;
    int32_t index;
};

} // namespace y5

class CY5fxDLYRVBDsp : public y5::FxDelayComboDsp {
public:
    CY5fxDLYRVBDsp(int32_t type, EffectMemory* memory, int64_t capacity, const y5::FxDelayReverbPreset& preset);

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    const y5::FxDelayReverbPreset& preset_;
    const FxReverbTables& tables_;
};

// "Delay/Hall"
class CY5fx026Dsp final : public CY5fxDLYRVBDsp {
public:
    CY5fx026Dsp(EffectMemory* memory, int64_t capacity);
};

// "Delay/Room"
class CY5fx027Dsp final : public CY5fxDLYRVBDsp {
public:
    CY5fx027Dsp(EffectMemory* memory, int64_t capacity);
};
