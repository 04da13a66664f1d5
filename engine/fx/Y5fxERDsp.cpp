/*
 * Sums both inputs to mono, turns them into a pattern of reflections and mixes the result back
 * into each side. Parameter changes reach the shelving stages directly and the network's delays
 * through timing_. Render then takes each frame through the shelf, the reflection line, the tap
 * sum, the allpasses and the mix. Both lines are addressed by one falling index in the private
 * state.
 */
#include "engine/fx/Y5fxERDsp.h"

namespace {

using y5::FxEarlyRefState;

// The reflection line holds the longest tap (989 ms, 30,913 frames); four allpass lanes follow.
using ReflectionLine = y5::FxLine<1, 32768, 0>;
using AllpassLine = y5::FxLine<4, 1024, ReflectionLine::kEnd>;

} // namespace

// The gains are held by reference, so the table has to outlive the object.
CY5fxERDsp::CY5fxERDsp(int32_t type, EffectMemory* memory, int64_t capacity, const y5::FxEarlyTapGains& gains)
    : FxTypeDsp(type, memory, capacity), gains_(gains),
      timing_(static_cast<int32_t>(Range(20).def), static_cast<int32_t>(Range(21).def)) {}

void CY5fxERDsp::AttachMemory(EffectMemory* memory) {
    FxTypeDsp::AttachMemory(memory);
    timing_.Reset();
}

void CY5fxERDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxEarlyRefState& s = PrivateState<FxEarlyRefState>();
    s = FxEarlyRefState{};
    // Has to follow the reset above, which would wipe the loaded gains.
    s.network.Load(gains_);
    Flush();
}

void CY5fxERDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    // Another type may have used the same delay memory before, and its samples would sound as
    // reflections.
    ReflectionLine(Memory()).Clear();
    AllpassLine(Memory()).Clear();
    FxEarlyRefState& s = PrivateState<FxEarlyRefState>();
    s.shelf.Clear();
    s.index = 0;
}

void CY5fxERDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxEarlyRefState& s = PrivateState<FxEarlyRefState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    const auto write = [&](int32_t& target, int32_t value) { Write(frame, target, value); };
    switch (param) {
    case kFxErTime: // the taps and the allpass delays
        timing_.SetTime(s.network, v, write);
        break;
    case kFxErPreDelay: // the taps only
        timing_.SetPreDelay(s.network, v, write);
        break;
    default: // 22 to 25 are only kept
        break;
    }
}

void CY5fxERDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxEarlyRefState& s = PrivateState<FxEarlyRefState>();
    const ReflectionLine a(Memory());
    const AllpassLine b(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        // The index falls, so i + n is the sample written n frames ago.
        const int32_t i = --s.index;
        a.At(i) = s.shelf.Process(left + right);
        const float h = s.network.Diffuse(b, i, s.network.TapSum(a, i));
        // The same h feeds both sides; only the allpass lanes 2 and 3 make them differ.
        const float wetLeft = s.network.Output(b, i, 2, h);
        const float wetRight = s.network.Output(b, i, 3, h);
        out[channel][f] = y5::ClampUnit(left + level * (wetLeft - left));
        out[channel + 1][f] = y5::ClampUnit(right + level * (wetRight - right));
    });
}

// The leading 1 keeps the number from being read as octal, in which 008 is invalid: 1008 - 1000
// gives type 8.
#define Y5_FX_EARLY_REF_TYPE(number, gains)                                                                            \
    CY5fx##number##Dsp::CY5fx##number##Dsp(EffectMemory* memory, int64_t capacity)                                     \
        : CY5fxERDsp(1##number - 1000, memory, capacity, gains) {}
Y5_FX_EARLY_REF_TYPE(007, y5::kFxEarlyRef1Gains)
Y5_FX_EARLY_REF_TYPE(008, y5::kFxEarlyRef2Gains)
Y5_FX_EARLY_REF_TYPE(009, y5::kFxEarlyRef3Gains)
