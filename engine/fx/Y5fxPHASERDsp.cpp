/*
 * Sweeps the coefficient of a filter chain per side with one shared LFO and mixes the chain's
 * output with the input. The coefficient is the negated sum of a fixed offset, the manual value
 * and the LFO's share; ApplySweep prepares the first two and Render adds the third each frame. The
 * object keeps depth_ and manual_, because a change of either recalculates both.
 */
#include "engine/fx/Y5fxPHASERDsp.h"

using y5::FxPhaserState;

CY5fxPHASERDsp::CY5fxPHASERDsp(int32_t type, EffectMemory* memory, int64_t capacity, bool stereoSweep)
    : FxTypeDsp(type, memory, capacity), stereoSweep_(stereoSweep), depth_(static_cast<int32_t>(Range(20).def)),
      manual_(static_cast<int32_t>(Range(24).def)) {
    SetInputGains(0.125f, 0.125f); // the chain sees an eighth of the input; the output's factor 8 restores it
}

void CY5fxPHASERDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxPhaserState& s = PrivateState<FxPhaserState>();
    s = FxPhaserState{};
    // Has to follow the reset above and come before any parameter, since ApplySweep reads it to
    // choose the right side's offset.
    s.stereoSweep = stereoSweep_ ? 0xFFFFFFFFu : 0u;
    Flush();
}

void CY5fxPHASERDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    FxPhaserState& s = PrivateState<FxPhaserState>();
    // Clears the feedback source along with the stages; the LFO and the coefficients are left
    // alone here.
    for (auto& side : s.stage)
        for (float& state : side)
            state = 0.0f;
}

// The sweep depth is written at once; the offsets that follow from it and from the manual value
// go through the caller's frame.
void CY5fxPHASERDsp::ApplySweep(int32_t frame) {
    FxPhaserState& s = PrivateState<FxPhaserState>();
    // Stored first because the right side's offset below is read from it.
    s.depth = 0.005f * static_cast<float>(depth_);
    Write(frame, s.sweep[0], 0.0f);
    Write(frame, s.sweep[1], s.stereoSweep != 0 ? s.depth : 0.0f);
    const float manual = 0.005f * static_cast<float>(manual_);
    Write(frame, s.manual[0], manual);
    Write(frame, s.manual[1], manual);
}

void CY5fxPHASERDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxPhaserState& s = PrivateState<FxPhaserState>();
    switch (param) {
    case kFxModDepth:
        depth_ = v;
        ApplySweep(frame);
        break;
    case kFxModSpeed:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        ApplySweep(frame);
        break;
    case kFxModWaveform:
        Write(frame, s.lfo.wave, y5::ModulationWave(v));
        break;
    case kFxPhaserFeedback:
        Write(frame, s.feedback, y5::PhaserFeedback(v));
        break;
    case kFxPhaserManual:
        manual_ = v;
        ApplySweep(frame);
        break;
    default: // 25 to 27 are only kept
        break;
    }
}

void CY5fxPHASERDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxPhaserState& s = PrivateState<FxPhaserState>();
    const float* inputGain = Memory()->unit.inputGain;
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        // Advanced once per frame, outside the loop over the sides, so both use the same phase.
        s.lfo.Advance();
        const float m = s.depth * s.lfo.Read();
        // Phaser 1: a_right = -(manual + d - m), the mirror image of the left sweep.
        const float sweep[2] = {m, s.stereoSweep != 0 ? -m : m};
        for (int32_t side = 0; side < 2; ++side) {
            // With depth_ 40, manual_ 60 and an LFO reading of 0.25, m is 0.05: the left gets
            // -0.35 and a mirrored right -(0.2 + 0.3 - 0.05) = -0.45. Depth and manual at 100
            // could add up to 1, hence the clamp.
            const float a = y5::ClampLimit(-(s.sweep[side] + s.manual[side] + sweep[side]));
            auto& state = s.stage[side];
            // The last state entry is read before the chain runs, so the feedback is one frame
            // old.
            const float chainIn = y5::ClampLine(inputGain[side] * x[side] + s.feedback * state[y5::kFxPhaserStages]);
            const float y = y5::PhaserChain<y5::kFxPhaserStages>(chainIn, a, state);
            out[channel + side][f] = y5::ClampUnit(x[side] + level * (8.0f * y - x[side]));
        }
    });
}
