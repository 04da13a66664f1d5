/*
 * Shapes the right channel's loudness with an LFO-driven gain, computed sample by sample in the
 * callback that Render hands to RenderFrames. ApplySecondParameter sets the depth, speed and shape
 * it reads from the private state.
 */
#include "engine/fx/Y5fx033Dsp.h"

#include "engine/fx/Y5fxTRMDsp.h"

using y5::FxDelayTremoloState;

void CY5fx033Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxDelayTremoloState>() = FxDelayTremoloState{}; // wave A
    ResetLevels();
    // The inherited Flush is enough: the tremolo's own fields are an LFO, a depth and a shape, and
    // hold no past samples.
    Flush();
}

void CY5fx033Dsp::ApplySecondParameter(int32_t param, int32_t v, int32_t frame) {
    FxDelayTremoloState& s = PrivateState<FxDelayTremoloState>();
    switch (param) {
    case kFxComboModDepth:
        Write(frame, s.depth, static_cast<float>(v) / 100.0f);
        break;
    case kFxComboModSpeed:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        break;
    case kFxComboTremoloShape:
        Write(frame, s.shape, y5::TremoloShape(v));
        break;
    default: // 26 is only kept
        break;
    }
}

void CY5fx033Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayTremoloState& s = PrivateState<FxDelayTremoloState>();
    RenderFrames(in, out, frames, channel, [&](float right, const y5::FxComboLevels& levels) {
        s.lfo.Advance();
        const float g = y5::TremoloDepth(s.lfo, s.shape, s.depth);
        return y5::ClampUnit(y5::TremoloMix(right, g, levels.second));
    });
}
