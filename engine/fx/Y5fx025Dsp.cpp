#include "engine/fx/Y5fx025Dsp.h"

#include "engine/fx/FxLfo.h"
#include "engine/fx/FxLines.h"

namespace {

using y5::FxRotaryState;

// The high rotor's line, the low rotor's line and the pickup line (a pair per frame: lane 0 the
// high rotor, lane 1 the low one), 1,024 frames each.
using HighLine = y5::FxLine<1, 1024, 0>;
using LowLine = y5::FxLine<1, 1024, HighLine::kEnd>;
using PickupLine = y5::FxLine<2, 1024, LowLine::kEnd>;

constexpr float h = y5::kFxFeedbackGain;
constexpr float k = y5::kFxLimit;

// Crossover: a high band (the sign of h folded in) and a low band of the input.
constexpr float kHighB = -0.998046875f, kHighA = -0.966793f, kHighScale = 0.975f;
constexpr float kLowB = 0.998046875f, kLowA = 0.907997f, kLowScale = 0.045f;
// The high rotor's recursion.
constexpr float kRotorC1 = -0.966793f, kRotorC2 = -0.998046875f;
// Doppler base delays (frames).
constexpr int32_t kHighDopplerBase = 502;
constexpr int32_t kLowDopplerBase = 286;

// Frames between the speed steps of each rotor's ramp, one increment per step.
constexpr int32_t kStepPeriod[2] = {162, 1219};

// The high rotor's targets, by speed and by offset + 10.
constexpr uint32_t kHighTargets[2][21] = {
    {16, 17, 17, 18, 19, 20, 21, 22, 23, 23, 24, 25, 26, 27, 28, 29, 30, 30, 31, 32, 33},
    {132, 141, 150, 159, 168, 177, 186, 194, 203, 212, 221, 230, 239, 248, 256, 265, 274, 283, 292, 301, 310}};
constexpr uint32_t kLowTargets[2] = {25, 256}; // about 0.75 and 7.6 Hz

float WaveA(uint32_t phase) {
    return y5::ReadWave(kFxWaveA, static_cast<int32_t>((phase >> 13) & 127u),
                        static_cast<float>(phase & 8191u) * (1.0f / 8192.0f));
}

} // namespace

CY5fx025Dsp::CY5fx025Dsp(EffectMemory* memory, int64_t capacity)
    : FxTypeDsp(25, memory, capacity), fast_(static_cast<int32_t>(Range(27).def)),
      offset_(static_cast<int32_t>(Range(22).def)) {
    SetInputGains(0.5f, 0.5f); // the crossover takes half the summed input
}

// The rotors start at rest and ramp up to their targets.
void CY5fx025Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxRotaryState>() = FxRotaryState{};
    Flush();
}

// The rotors' speeds, phases and ramps keep running through a flush.
void CY5fx025Dsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    HighLine(Memory()).Clear();
    LowLine(Memory()).Clear();
    PickupLine(Memory()).Clear();
    FxRotaryState& s = PrivateState<FxRotaryState>();
    s.input = s.highBand = s.lowBand = s.am = 0.0f;
    s.index[0] = s.index[1] = s.index[2] = 0;
}

uint32_t CY5fx025Dsp::RotorSpeed(int32_t rotor) const {
    if (Memory() == nullptr)
        return 0;
    return PrivateState<FxRotaryState>().speed[rotor & 1];
}

void CY5fx025Dsp::ApplyTargets(int32_t frame) {
    FxRotaryState& s = PrivateState<FxRotaryState>();
    const int32_t speed = fast_ != 0 ? 1 : 0;
    const int32_t column = offset_ < -10 ? 0 : (offset_ > 10 ? 20 : offset_ + 10);
    Write(frame, s.target[0], kHighTargets[speed][column]);
    Write(frame, s.target[1], kLowTargets[speed]);
}

void CY5fx025Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxRotaryState& s = PrivateState<FxRotaryState>();
    switch (param) {
    case kFxRotaryIntensity: { // 0 leaves both rotors as fixed delays without amplitude modulation
        const float n = static_cast<float>(v) / 99.0f;
        Write(frame, s.amFeedback, 0.999f * n);
        Write(frame, s.amDepth, 0.9992f * n);
        Write(frame, s.doppler[0], 48.0f * n);
        Write(frame, s.doppler[1], 40.96f * n);
        break;
    }
    case kFxRotarySpeedOffset:
        offset_ = v;
        ApplyTargets(frame);
        break;
    case kFxRotarySpeed:
        fast_ = v;
        ApplyTargets(frame);
        break;
    default: // 21 and 23 to 26 are only kept
        break;
    }
}

void CY5fx025Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxRotaryState& s = PrivateState<FxRotaryState>();
    const HighLine a(Memory());
    const LowLine b(Memory());
    const PickupLine c(Memory());
    const float inputGain = Memory()->unit.inputGain[0];
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        float w[2];
        for (int32_t r = 0; r < 2; ++r) {
            if (--s.counter[r] <= 0) {
                s.counter[r] = kStepPeriod[r];
                if (s.speed[r] < s.target[r])
                    ++s.speed[r];
                else if (s.speed[r] > s.target[r])
                    --s.speed[r];
            }
            s.phase[r] += s.speed[r];
            w[r] = WaveA(s.phase[r]);
        }

        const float x = inputGain * (left + right);
        const float high = h * (kHighScale * (x + kHighB * s.input) + kHighA * s.highBand);
        const float low = kLowScale * (x + kLowB * s.input) + kLowA * s.lowBand;

        // High rotor: a recursion into its line, read back with Doppler and amplitude modulation.
        const int32_t ia = s.index[0]--;
        a.At(ia) = h * (high + kRotorC1 * a.At(ia + 1) + kRotorC2 * s.highBand);
        const float r1 = a.ReadLinear(ia + kHighDopplerBase, s.doppler[0] * w[0]) + k * a.At(ia + 2);
        s.am = k * r1 + s.amFeedback * w[0] * s.am;
        const float first = s.am * (1.0f - s.amDepth * w[0]);

        // Low rotor: Doppler modulation only.
        const int32_t ib = s.index[1]--;
        b.At(ib) = s.lowBand + k * low;
        const float second = k * low + b.ReadLinear(ib + kLowDopplerBase, s.doppler[1] * w[1]);

        // Pickup matrix, read before this frame's pair is written.
        const int32_t ic = s.index[2]--;
        const float wetLeft = y5::ClampLine(0.5f * (c.At(ic + 10, 0) + c.At(ic + 210, 0)) - 0.5f * c.At(ic + 611, 0) +
                                            0.7f * c.At(ic + 100, 1) - 0.7f * c.At(ic + 539, 1));
        const float wetRight = y5::ClampLine(0.5f * c.At(ic + 607, 0) - 0.5f * (c.At(ic + 10, 0) + c.At(ic + 143, 0)) +
                                             0.7f * c.At(ic + 498, 1) - 0.7f * c.At(ic + 180, 1));
        c.At(ic, 0) = first;
        c.At(ic, 1) = second;

        s.input = x;
        s.highBand = high;
        s.lowBand = low;
        out[channel][f] = y5::ClampUnit(left + level * (wetLeft - left));
        out[channel + 1][f] = y5::ClampUnit(right + level * (wetRight - right));
    });
}
