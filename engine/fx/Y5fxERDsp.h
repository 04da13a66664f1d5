// The early reflections: the inputs summed to mono, a low and a high shelving stage, one long
// line read by 25 reflection taps, then two series allpasses and a left and a right output
// allpass. The three types differ only in the tap gains (CY5fx007Dsp "Early Ref 1" .. CY5fx009Dsp
// "Early Ref 3").
#pragma once

#include "engine/fx/FxEarlyReflections.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxEarlyRefState {
    FxEarlyNetwork network;
    FxShelvingStages shelf;
    int32_t index;
};

} // namespace y5

class CY5fxERDsp : public y5::FxTypeDsp {
public:
    CY5fxERDsp(int32_t type, EffectMemory* memory, int64_t capacity, const y5::FxEarlyTapGains& gains);

    void AttachMemory(EffectMemory* memory) override;
    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    const y5::FxEarlyTapGains& gains_;
    y5::FxEarlyTiming timing_;
};

#define Y5_FX_EARLY_REF_TYPE(number)                                                                                   \
    class CY5fx##number##Dsp final : public CY5fxERDsp {                                                               \
    public:                                                                                                            \
        CY5fx##number##Dsp(EffectMemory* memory, int64_t capacity);                                                    \
    };
Y5_FX_EARLY_REF_TYPE(007) // "Early Ref 1"
Y5_FX_EARLY_REF_TYPE(008) // "Early Ref 2"
Y5_FX_EARLY_REF_TYPE(009) // "Early Ref 3"
#undef Y5_FX_EARLY_REF_TYPE
