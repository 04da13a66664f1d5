/*
 * Supplies the right-hand half of a combined effect: the input feeds a reflection line, whose
 * summed taps are diffused through allpasses and mixed with the dry signal. The inherited
 * RenderFrames drives the loop and calls back for each right sample. Both lines follow the
 * inherited delay's memory and share one descending index, so they move in step.
 */
#include "engine/fx/Y5fx028Dsp.h"

namespace {

using y5::FxDelayEarlyRefState;

using ReflectionLine = y5::FxLine<1, 32768, y5::kFxComboSecondLines>;
using AllpassLine = y5::FxLine<4, 1024, ReflectionLine::kEnd>;

} // namespace

CY5fx028Dsp::CY5fx028Dsp(EffectMemory* memory, int64_t capacity)
    : FxDelayComboDsp(28, memory, capacity, false),
      timing_(static_cast<int32_t>(Range(24).def), static_cast<int32_t>(Range(25).def)) {}

// The timing values live in the object, not in the block, so attaching a block resets them
// separately.
void CY5fx028Dsp::AttachMemory(EffectMemory* memory) {
    FxDelayComboDsp::AttachMemory(memory);
    timing_.Reset();
}

void CY5fx028Dsp::Initialize() {
    CY5fxDsp::Initialize();
    FxDelayEarlyRefState& s = PrivateState<FxDelayEarlyRefState>();
    // This assignment wipes the network too, so the tap gains must be loaded after it.
    s = FxDelayEarlyRefState{};
    s.network.Load(y5::kFxEarlyRef1Gains);
    ResetLevels();
    Flush();
}

void CY5fx028Dsp::Flush() {
    FxDelayComboDsp::Flush();
    if (Memory() == nullptr)
        return;
    ReflectionLine(Memory()).Clear();
    AllpassLine(Memory()).Clear();
    PrivateState<FxDelayEarlyRefState>().index = 0;
}

void CY5fx028Dsp::ApplySecondParameter(int32_t param, int32_t v, int32_t frame) {
    FxDelayEarlyRefState& s = PrivateState<FxDelayEarlyRefState>();
    // Lets the timing code change network values through Write, with this call's frame.
    const auto write = [&](int32_t& target, int32_t value) { Write(frame, target, value); };
    switch (param) {
    case kFxComboErTime: // the taps and the allpass delays
        timing_.SetTime(s.network, v, write);
        break;
    case kFxComboErPreDelay: // the taps only
        timing_.SetPreDelay(s.network, v, write);
        break;
    default: // 26 and 27 are only kept
        break;
    }
}

void CY5fx028Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayEarlyRefState& s = PrivateState<FxDelayEarlyRefState>();
    const ReflectionLine a(Memory());
    const AllpassLine b(Memory());
    RenderFrames(in, out, frames, channel, [&](float right, const y5::FxComboLevels& levels) {
        // Decremented before use, so older samples lie at higher positions.
        const int32_t i = --s.index;
        a.At(i) = 0.25f * levels.second * right;
        const float h = s.network.Diffuse(b, i, s.network.TapSum(a, i));
        const float wet = s.network.Output(b, i, 3, h);
        // The second level scales the line's input and the dry share, but not the wet output, so
        // reflections already in the line still sound after it falls to 0.
        return y5::ClampUnit((1.0f - levels.second) * right + levels.release * wet);
    });
}
