#include "engine/fx/Y5fx034Dsp.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/FxCoefficients.h"
#include "engine/fx/FxLines.h"

namespace {

using y5::FxCompressorState;

// The look-ahead line: 256 stereo pairs.
using LookAheadLine = y5::FxLine<2, 256, 0>;

// The look-ahead and the peak decay the compressor runs with. Its sample-rate set-up computes
// trunc(rate x 0.0005833333) frames (18 at 31,250 Hz) and a peak decay of
// 0.99975586^(48000 / rate), but Initialize loads these over them each time the type becomes
// current, and the section never sets the rate: 28 frames, and no peak hold.
constexpr int32_t kLookAhead = 28;
constexpr float kPeakDecay = 0.0f;

constexpr float kRate = 31250.0f;
constexpr float kLowHz = 500.0f;
constexpr float kHighHz = 1500.0f;

// One shelf of linear gain g from the prewarped corner t: p0, p1 and q of the section.
struct BilinearShelf {
    float p0, p1, q;
};
BilinearShelf DesignShelf(float g, float t) {
    if (g >= 1.0f) {
        const float n = 1.0f / (t + 1.0f);
        return {(1.0f + t * g) * n, (1.0f - t * g) * n, (1.0f - t) * n};
    }
    const float n = 1.0f / (t / g + 1.0f);
    return {(t + 1.0f) * n, (1.0f - t) * n, (1.0f - t / g) * n};
}

// dB (-15..15) to linear: 2^(dB x log2(10) / 20).
float DbToGain(int32_t db) {
    return PowFast(2.0f, static_cast<float>(db) * 0.16609640474436813f);
}

// Attack value 0..255 in milliseconds: 0.1 for 0, the value up to 10, 3 v - 20 above.
float AttackMs(int32_t v) {
    if (v <= 0)
        return 0.1f;
    return v <= 10 ? static_cast<float>(v) : 3.0f * static_cast<float>(v) - 20.0f;
}

// The make-up gain of sensitivity v: 64 x (0.002 v + 0.08) below 60, 64 x (0.01 v - 0.4) below
// 90, 64 x (0.05 v - 4) above (5.12 at 0, 12.8 at 60, 32 at 90, 60.8 at 99).
float Makeup(int32_t v) {
    const float x = static_cast<float>(v);
    if (v < 60)
        return 64.0f * (0.002f * x + 0.08f);
    if (v < 90)
        return 64.0f * (0.01f * x - 0.4f);
    return 64.0f * (0.05f * x - 4.0f);
}

} // namespace

CY5fx034Dsp::CY5fx034Dsp(EffectMemory* memory, int64_t capacity)
    : FxTypeDsp(34, memory, capacity), lowCorner_(PrewarpTan(kLowHz, kRate)), highCorner_(PrewarpCot(kHighHz, kRate)),
      lowGain_(1.0f), highGain_(1.0f), attackMs_(AttackMs(static_cast<int32_t>(Range(22).def))) {}

void CY5fx034Dsp::Initialize() {
    CY5fxDsp::Initialize();
    FxCompressorState& s = PrivateState<FxCompressorState>();
    s = FxCompressorState{};
    s.lookAhead = kLookAhead;
    s.peakDecay[0] = s.peakDecay[1] = kPeakDecay;
    s.meter[0] = s.meter[1] = 1.0f;
    Flush();
}

void CY5fx034Dsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    LookAheadLine(Memory()).Clear();
    FxCompressorState& s = PrivateState<FxCompressorState>();
    for (int32_t side = 0; side < 2; ++side) {
        s.input[side] = s.low[side] = s.lowOld[side] = s.high[side] = 0.0f;
        s.peak[side] = s.smoothed[side] = s.gain[side] = 0.0f;
    }
    s.lookAheadIndex = 0;
}

void CY5fx034Dsp::SetSampleRate(float rate) {
    if (!(rate > 3 * kHighHz)) // both corners must lie below half the rate
        return;
    lowCorner_ = PrewarpTan(kLowHz, rate);
    highCorner_ = PrewarpCot(kHighHz, rate);
    if (Memory() == nullptr)
        return;
    Memory()->unit.sampleRate = rate;
    DesignLow(0);
    DesignHigh(0);
    ApplyAttack(0);
    FxCompressorState& s = PrivateState<FxCompressorState>();
    const float frames = std::trunc(rate * 0.0005833333f);
    s.lookAhead = frames < 255.0f ? static_cast<int32_t>(frames) : 255;
    s.peakDecay[0] = s.peakDecay[1] = PowFast(0.99975586f, 48000.0f / rate);
}

void CY5fx034Dsp::DesignLow(int32_t frame) {
    FxCompressorState& s = PrivateState<FxCompressorState>();
    const BilinearShelf shelf = DesignShelf(lowGain_, lowCorner_);
    for (int32_t side = 0; side < 2; ++side) {
        Write(frame, s.lowB0[side], shelf.p0);
        Write(frame, s.lowB1[side], -shelf.p1);
        Write(frame, s.lowA1[side], shelf.q);
    }
}

void CY5fx034Dsp::DesignHigh(int32_t frame) {
    FxCompressorState& s = PrivateState<FxCompressorState>();
    const BilinearShelf shelf = DesignShelf(highGain_, highCorner_);
    for (int32_t side = 0; side < 2; ++side) {
        Write(frame, s.highC0[side], shelf.p0);
        Write(frame, s.highC1[side], shelf.p1);
        Write(frame, s.highD1[side], -shelf.q);
    }
}

// The smoothed level covers 90 % of a step in the attack time.
void CY5fx034Dsp::ApplyAttack(int32_t frame) {
    FxCompressorState& s = PrivateState<FxCompressorState>();
    const float rate = Memory()->unit.sampleRate;
    const float coefficient = 1.0f - PowFast(0.1f, 1000.0f / (rate * attackMs_));
    Write(frame, s.attack[0], coefficient);
    Write(frame, s.attack[1], coefficient);
}

void CY5fx034Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxCompressorState& s = PrivateState<FxCompressorState>();
    switch (param) {
    case kFxCompressorStereoLink: {
        const float own = v != 0 ? 0.5f : 1.0f, other = v != 0 ? 0.5f : 0.0f;
        Write(frame, s.link[0], own);
        Write(frame, s.link[1], own);
        Write(frame, s.link[2], other);
        Write(frame, s.link[3], other);
        break;
    }
    case kFxCompressorSensitivity:
        for (int32_t side = 0; side < 2; ++side) {
            Write(frame, s.floor[side], 0.11f - 0.001f * static_cast<float>(v));
            Write(frame, s.makeup[side], Makeup(v));
        }
        break;
    case kFxCompressorAttack:
        attackMs_ = AttackMs(v);
        ApplyAttack(frame);
        break;
    case kFxCompressorInputLevel:
        Write(frame, s.inputLevel[0], static_cast<float>(v) / 100.0f);
        Write(frame, s.inputLevel[1], static_cast<float>(v) / 100.0f);
        break;
    case kFxCompressorLowGain:
        lowGain_ = DbToGain(v);
        DesignLow(frame);
        break;
    case kFxCompressorHighGain:
        highGain_ = DbToGain(v);
        DesignHigh(frame);
        break;
    case kFxCompressorOutputLevel:
        Write(frame, s.outputLevel[0], static_cast<float>(v) / 100.0f);
        Write(frame, s.outputLevel[1], static_cast<float>(v) / 100.0f);
        break;
    default: // 27 is only kept
        break;
    }
}

void CY5fx034Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxCompressorState& s = PrivateState<FxCompressorState>();
    const LookAheadLine line(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        // Input above full scale is clamped before detection and processing.
        const float c[2] = {y5::ClampUnit(x[0]), y5::ClampUnit(x[1])};
        const float detect[2] = {std::fabs(s.link[0] * c[0] + s.link[3] * c[1]),
                                 std::fabs(s.link[2] * c[0] + s.link[1] * c[1])};
        const int32_t i = s.lookAheadIndex++;
        for (int32_t side = 0; side < 2; ++side) {
            // The equaliser; the high shelf runs one frame behind the low one.
            const float e = s.inputLevel[side] * c[side];
            const float y = s.lowB0[side] * e + s.lowB1[side] * s.input[side] + s.lowA1[side] * s.low[side];
            const float z =
                s.highC0[side] * s.low[side] + s.highC1[side] * s.lowOld[side] + s.highD1[side] * s.high[side];
            s.input[side] = e;
            s.lowOld[side] = s.low[side];
            s.low[side] = y;
            s.high[side] = z;

            line.At(i, side) = z;
            const float delayed = line.At(i - s.lookAhead, side);

            s.peak[side] = std::max(detect[side], s.peakDecay[side] * s.peak[side]);
            s.smoothed[side] += (s.peak[side] - s.smoothed[side]) * s.attack[side];
            const float k = s.floor[side];
            s.gain[side] = k + s.gain[side] * (1.0f - k) * (1.0f - s.smoothed[side]);
            s.meter[side] = std::min(s.gain[side], s.meter[side]);

            const float o = y5::ClampUnit(s.gain[side] * delayed * s.makeup[side] * s.outputLevel[side]);
            out[channel + side][f] = y5::ClampUnit(x[side] + level * (o - x[side]));
        }
    });
}
