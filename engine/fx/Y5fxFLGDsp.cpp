/*
 * Handles the two parameters in which the flanger differs from the chorus, waveform and feedback,
 * and hands the others to CY5fxCHRDsp, whose rendering it inherits.
 */
#include "engine/fx/Y5fxFLGDsp.h"

namespace {

constexpr y5::FxChorusLayout kStereo{64, {0, 1}};
constexpr y5::FxChorusLayout kCross{0, {1, 0}};

} // namespace

void CY5fxFLGDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    y5::FxChorusState& s = PrivateState<y5::FxChorusState>();
    switch (param) {
    case kFxModWaveform: { // with its share of wave B
        const y5::FxFlangerWave wave = y5::FlangerWave(v);
        // Wave and weight go to the same frame, so that the new wave is not swept with the old
        // weight.
        Write(frame, s.lfo.wave, wave.wave);
        Write(frame, s.waveBWeight, wave.weight);
        break;
    }
    case kFxFlangerFeedback: // 99 gives 0.9253
        Write(frame, s.feedback, y5::ClampLimit(static_cast<float>(v) * 0.009346962f));
        break;
    default:
        CY5fxCHRDsp::ApplyOwnParameter(param, v, frame);
        break;
    }
}

CY5fx014Dsp::CY5fx014Dsp(EffectMemory* memory, int64_t capacity) : CY5fxFLGDsp(14, memory, capacity, kStereo) {}
CY5fx015Dsp::CY5fx015Dsp(EffectMemory* memory, int64_t capacity) : CY5fxFLGDsp(15, memory, capacity, kCross) {}
