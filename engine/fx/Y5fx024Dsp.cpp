#include "engine/fx/Y5fx024Dsp.h"

#include "engine/fx/FxLines.h"

namespace {

using y5::FxEnsembleState;
using y5::kFxEnsembleVoices;

using Line = y5::FxLine<1, 16384, 0>;

// Base delays (frames) of the three voices on each side, and each voice's LFO phase in wave steps.
constexpr int32_t kLeftBase[kFxEnsembleVoices] = {466, 469, 312};
constexpr int32_t kRightBase[kFxEnsembleVoices] = {406, 529, 372};
constexpr int32_t kVoiceStep[kFxEnsembleVoices] = {96, 0, 32};
constexpr uint32_t kSlowIncrement = 4;  // 0.12 Hz
constexpr uint32_t kFastIncrement = 86; // 2.6 Hz
constexpr float kFastWeight = 0.084f;
// No read reaches further back than the longest base plus the deepest sweep (about 810 frames),
// so a flush that clears this much and restarts the write index leaves no trace of the past.
constexpr int32_t kFlushedFrames = 4096;

} // namespace

void CY5fx024Dsp::Initialize() {
    CY5fxDsp::Initialize();
    FxEnsembleState& s = PrivateState<FxEnsembleState>();
    s = FxEnsembleState{};
    for (float& weight : s.fastWeight)
        weight = kFastWeight;
    s.slow.increment = kSlowIncrement;
    s.fast.increment = kFastIncrement;
    Flush();
}

void CY5fx024Dsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    Line(Memory()).ClearFirst(kFlushedFrames);
    FxEnsembleState& s = PrivateState<FxEnsembleState>();
    s.shelf.Clear();
    s.index = 0;
}

void CY5fx024Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxEnsembleState& s = PrivateState<FxEnsembleState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxEnsembleDepth:
        for (float& depth : s.depth)
            Write(frame, depth, 2.56f * static_cast<float>(v));
        break;
    default: // 21 to 25 are only kept
        break;
    }
}

void CY5fx024Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxEnsembleState& s = PrivateState<FxEnsembleState>();
    const Line line(Memory());
    const float inputGain = Memory()->unit.inputGain[0];
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        // The level scales what enters the line, so the voices fade with it.
        const float z = s.shelf.Process(inputGain * level * (left + right));
        s.slow.Advance();
        s.fast.Advance();
        float sumLeft = 0.0f, sumRight = 0.0f;
        for (int32_t v = 0; v < kFxEnsembleVoices; ++v) {
            const float sweep =
                s.depth[v] * (s.slow.Read(kVoiceStep[v]) + s.fastWeight[v] * s.fast.Read(kVoiceStep[v]));
            sumLeft += line.ReadLinear(s.index + kLeftBase[v], sweep);
            sumRight += line.ReadLinear(s.index + kRightBase[v], sweep);
        }
        line.At(s.index--) = z;
        out[channel][f] = y5::ClampUnit((1.0f - level) * left + 4.0f * sumLeft);
        out[channel + 1][f] = y5::ClampUnit((1.0f - level) * right + 4.0f * sumRight);
    });
}
