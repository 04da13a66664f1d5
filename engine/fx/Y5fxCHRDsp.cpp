/*
 * Delays both channels through one shared line and mixes the LFO-swept read with the direct
 * signal. Initialize copies the layout into the private state, parameter changes reach the same
 * state through Write, and Render takes its settings from there. The two type classes at the end
 * differ in the type number and layout they pass.
 */
#include "engine/fx/Y5fxCHRDsp.h"

namespace {

using y5::FxChorusState;

// 16,384 stereo pairs: the longest read is 200 ms plus the deepest sweep, 6,504 frames.
using PairLine = y5::FxLine<2, 16384, 0>;

// The class keeps a reference to its layout, not a copy, so both layouts need static storage.
constexpr y5::FxChorusLayout kOpposite{64, {0, 1}};
constexpr y5::FxChorusLayout kTogether{0, {0, 1}};

} // namespace

void CY5fxCHRDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxChorusState& s = PrivateState<FxChorusState>();
    s = FxChorusState{};
    s.readLane[0] = layout_.readLane[0];
    s.readLane[1] = layout_.readLane[1];
    s.rightStepOffset = layout_.rightStepOffset;
    // Comes last because Flush also applies writes still queued; if it ran before the reset, their
    // values would be wiped.
    Flush();
}

void CY5fxCHRDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    PairLine(Memory()).Clear();
    FxChorusState& s = PrivateState<FxChorusState>();
    s.shelf[0].Clear();
    s.shelf[1].Clear();
    s.index = 0;
}

void CY5fxCHRDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxChorusState& s = PrivateState<FxChorusState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxModDepth:
        // Value 100 sweeps by 256 frames at the crest, about 8.2 ms at 31,250 Hz.
        Write(frame, s.depth, 2.56f * static_cast<float>(v));
        break;
    case kFxModSpeed:
        Write(frame, s.lfo.increment, y5::LfoIncrement(v));
        break;
    case kFxModWaveform:
        Write(frame, s.lfo.wave, y5::ModulationWave(v));
        break;
    case kFxChorusDelayTime: // ms
        Write(frame, s.baseDelay, y5::DelayOffset(v));
        break;
    default: // 23 and 25 are only kept
        break;
    }
}

void CY5fxCHRDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxChorusState& s = PrivateState<FxChorusState>();
    const PairLine line(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        s.lfo.Advance();
        // The index counts down, so i + d is the pair written d frames ago; both sides share this
        // one step.
        const int32_t i = --s.index;
        for (int32_t side = 0; side < 2; ++side) {
            const float z = s.shelf[side].Process(x[side]);
            const float sweep = s.depth * s.lfo.ReadMixed(s.waveBWeight, side == 0 ? 0 : s.rightStepOffset);
            const float r = line.ReadInterpolated(i + s.baseDelay, sweep, s.readLane[side]);
            line.At(i, side) = y5::ClampLine(z + s.feedback * r);
            // The shelving stages pass a quarter of the signal at 0 dB; 4 restores it.
            out[channel + side][f] = y5::ClampUnit(4.0f * (z + level * (r - z)));
        }
    });
}

CY5fx012Dsp::CY5fx012Dsp(EffectMemory* memory, int64_t capacity) : CY5fxCHRDsp(12, memory, capacity, kOpposite) {}
CY5fx013Dsp::CY5fx013Dsp(EffectMemory* memory, int64_t capacity) : CY5fxCHRDsp(13, memory, capacity, kTogether) {}
