/*
 * Filters the right channel through an LFO-swept allpass chain, computed sample by sample in the
 * callback that Render hands to RenderFrames. ApplySecondParameter sets the depth, speed and
 * feedback that the callback reads from the private state. Initialize resets that state before
 * Flush clears it.
 */
#include "engine/fx/Y5fx032Dsp.h"

#include "engine/fx/Y5fxPHASERDsp.h"

using y5::FxDelayPhaserState;

namespace {

constexpr float kSweepCentre = 0.495f;

} // namespace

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
    case kFxComboModDepth: // written at once
        s.depth = 0.005f * static_cast<float>(v);
        break;
    case kFxComboModSpeed:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        break;
    case kFxComboPhaserFeedback:
        Write(frame, s.feedback, y5::PhaserFeedback(v));
        break;
    default: // 27 is only kept
        break;
    }
}

void CY5fx032Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayPhaserState& s = PrivateState<FxDelayPhaserState>();
    const float inputGain = Memory()->unit.inputGain[1];
    RenderFrames(in, out, frames, channel, [&](float right, const y5::FxComboLevels& levels) {
        s.lfo.Advance();
        // With the LFO at 0 the coefficient is -0.495. Depth value 100 stores 0.5, so an LFO
        // reading of 0.5 gives -0.745 before the clamp.
        const float a = y5::ClampLimit(-(s.depth * s.lfo.Read() + kSweepCentre));
        // The feedback is read before the chain runs, so it takes the last slot as the previous
        // frame left it.
        const float x = y5::ClampLine(inputGain * right + s.feedback * s.stage[y5::kFxDelayPhaserStages]);
        const float y = y5::PhaserChain<y5::kFxDelayPhaserStages>(x, a, s.stage);
        return y5::ClampUnit(right + levels.second * (8.0f * y - right));
    });
}
