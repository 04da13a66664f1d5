// "Compressor": a stereo compressor with a two-band shelving equaliser in its signal path, a short
// look-ahead delay, linked or independent detection and a recursive gain law. Its equaliser is
// designed from corner frequencies (500 Hz low, 1,500 Hz high) by the bilinear transform.
#pragma once

#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxCompressorState {
    float inputLevel[2];
    // Detection: left detector = link[0] x left + link[3] x right, right detector = link[2] x left
    // + link[1] x right (a_LL, a_RR, a_LR, a_RL).
    float link[4];
    float peak[2];
    float peakDecay[2]; // 0: the peak follows the input without hold
    float smoothed[2];
    float attack[2]; // smoothing coefficient
    float floor[2];  // k, the gain the law tends to at full scale
    float makeup[2];
    float gain[2];
    float lowB0[2], lowB1[2], lowA1[2];         // low shelf
    float highC0[2], highC1[2], highD1[2];      // high shelf
    float input[2], low[2], lowOld[2], high[2]; // equaliser states: x, y, y two back, z
    float meter[2];                             // the lowest gain so far; nothing reads it
    float outputLevel[2];
    int32_t lookAheadIndex;
    int32_t lookAhead; // frames
};

} // namespace y5

class CY5fx034Dsp final : public y5::FxTypeDsp {
public:
    CY5fx034Dsp(EffectMemory* memory, int64_t capacity);

    void SetSampleRate(float rate) override;
    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    void DesignLow(int32_t frame);
    void DesignHigh(int32_t frame);
    void ApplyAttack(int32_t frame);

    float lowCorner_;  // tan(pi 500 / rate)
    float highCorner_; // tan(pi / 2 - pi 1500 / rate)
    float lowGain_;    // linear
    float highGain_;
    float attackMs_;
};
