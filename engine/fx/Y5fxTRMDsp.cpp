/*
 * Shelves each side, swings its gain with one shared LFO and restores the level at the output.
 * Initialize must precede Render, since it stores the right side's step offset in the state that
 * Render reads.
 */
#include "engine/fx/Y5fxTRMDsp.h"

using y5::FxTremoloState;

void CY5fxTRMDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxTremoloState& s = PrivateState<FxTremoloState>();
    s = FxTremoloState{};
    s.rightStepOffset = rightStepOffset_;
    Flush();
}

void CY5fxTRMDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    FxTremoloState& s = PrivateState<FxTremoloState>();
    s.shelf[0].Clear();
    s.shelf[1].Clear();
}

void CY5fxTRMDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxTremoloState& s = PrivateState<FxTremoloState>();
    // Passes both sides' stages, so the two sides are given the same shelving.
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxModDepth:
        Write(frame, s.depth, static_cast<float>(v) / 100.0f);
        break;
    case kFxModSpeed:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        break;
    case kFxModWaveform:
        Write(frame, s.lfo.wave, y5::ModulationWave(v));
        break;
    case kFxTremoloShape:
        Write(frame, s.shape, y5::TremoloShape(v));
        break;
    default: // 24 and 25 are only kept
        break;
    }
}

void CY5fxTRMDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxTremoloState& s = PrivateState<FxTremoloState>();
    const float* inputGain = Memory()->unit.inputGain;
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        // Advanced once per frame, outside the side loop; advancing per side would double the
        // speed and shift the sides apart.
        s.lfo.Advance();
        for (int32_t side = 0; side < 2; ++side) {
            const float z = s.shelf[side].Process(inputGain[side] * x[side]);
            // With flat shelving, input 0.4 gives z = 0.05; g = 0.5 at level 1 then yields about
            // 0.193. At level 0 the shelved signal passes unmodulated.
            const float g = y5::TremoloDepth(s.lfo, s.shape, s.depth, side == 0 ? 0 : s.rightStepOffset);
            // Input gain and shelving stages pass an eighth of the signal; 8 restores it.
            out[channel + side][f] = y5::ClampUnit(8.0f * y5::TremoloMix(z, g, level));
        }
    });
}
