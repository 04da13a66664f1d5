#include "engine/fx/Y5fx032Dsp.h"

#include "engine/fx/Y5fxPHASERDsp.h"

using y5::FxDelayPhaserState;

namespace {

constexpr float kSweepCentre = 0.495f;

} // namespace

void CY5fx032Dsp::AttachMemory(EffectMemory* memory) {
    FxDelayComboDsp::AttachMemory(memory);
    if (Memory() == nullptr)
        return;
    // The chain sees an eighth of the right input; the output's factor 8 restores it.
    Memory()->unit.inputGain[0] = 1.0f;
    Memory()->unit.inputGain[1] = 0.125f;
}

void CY5fx032Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxDelayPhaserState>() = FxDelayPhaserState{};
    ResetLevels();
    Flush();
}

void CY5fx032Dsp::Flush() {
    FxDelayComboDsp::Flush();
    if (Memory() == nullptr)
        return;
    for (float& state : PrivateState<FxDelayPhaserState>().stage)
        state = 0.0f;
}

void CY5fx032Dsp::ApplySecondParameter(int32_t param, int32_t v, int32_t frame) {
    FxDelayPhaserState& s = PrivateState<FxDelayPhaserState>();
    switch (param) {
    case 24: // depth, written at once
        s.depth = 0.005f * static_cast<float>(v);
        break;
    case 25:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        break;
    case 26:
        Write(frame, s.feedback, y5::PhaserFeedback(v));
        break;
    default: // 27 is only kept
        break;
    }
}

void CY5fx032Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayPhaserState& s = PrivateState<FxDelayPhaserState>();
    const y5::FxComboDelayLine delay(Memory());
    const float inputGain = Memory()->unit.inputGain[1];
    for (int32_t f = 0; f < frames; ++f) {
        ApplyDeferredWrites(f);
        const float left = y5::ReadInput(in[channel], f);
        const float right = y5::ReadInput(in[channel + 1], f);
        const y5::FxComboLevels levels = AdvanceLevels();
        out[channel][f] = DelayFrame(delay, left, levels.delay);

        s.lfo.Advance();
        const float a = y5::ClampLimit(-(s.depth * s.lfo.Read() + kSweepCentre));
        const float x = y5::ClampLine(inputGain * right + s.feedback * s.stage[y5::kFxDelayPhaserStages]);
        const float y = y5::PhaserChain<y5::kFxDelayPhaserStages>(x, a, s.stage);
        out[channel + 1][f] = y5::ClampUnit(right + levels.second * (8.0f * y - right));
    }
}
