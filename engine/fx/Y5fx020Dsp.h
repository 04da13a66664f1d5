// "Equalizer": a two-band shelving equalizer on each side, its low and high corners chosen from
// three each.
#pragma once

#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxEqualizerState {
    FxShelvingStages shelf[2];
};

} // namespace y5

class CY5fx020Dsp final : public y5::FxTypeDsp {
public:
    CY5fx020Dsp(EffectMemory* memory, int64_t capacity);

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    void DesignLow(int32_t frame);
    void DesignHigh(int32_t frame);

    // Each shelf needs both its corner and its gain whenever either changes.
    int32_t lowCorner_;  // corner index, 11, 14 or 17
    int32_t lowGain_;    // dB
    int32_t highCorner_; // 17, 20 or 23
    int32_t highGain_;
};
