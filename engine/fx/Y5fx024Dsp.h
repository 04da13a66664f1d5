// "Ensemble": a three-voice chorus on the mono sum, each voice read from one line at its own
// base delays for the left and the right side, swept by a slow and a fast LFO at different
// phases per voice.
#pragma once

#include "engine/fx/FxLfo.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

inline constexpr int32_t kFxEnsembleVoices = 3;

struct FxEnsembleState {
    float depth[kFxEnsembleVoices];      // frames of sweep
    float fastWeight[kFxEnsembleVoices]; // share of the fast LFO
    FxShelvingStages shelf;
    FxLfo slow, fast;
    int32_t index;
};

} // namespace y5

class CY5fx024Dsp final : public y5::FxTypeDsp {
public:
    // The voices take 0.35 of the summed input (the left gain serves both).
    CY5fx024Dsp(EffectMemory* memory, int64_t capacity) : FxTypeDsp(24, memory, capacity) {
        SetInputGains(0.35f, 0.35f);
    }

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
};
