#include "engine/fx/Y5fx023Dsp.h"

#include "engine/fx/FxLines.h"

namespace {

using y5::FxExciterState;

// 32 slots of four values: the shelved sample of each side (lanes 0, 1) and its difference from
// the sample emphasis frames before it (lanes 2, 3).
using History = y5::FxLine<4, 32, 0>;

} // namespace

void CY5fx023Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxExciterState>() = FxExciterState{};
    Flush();
}

void CY5fx023Dsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    History(Memory()).Clear();
    FxExciterState& s = PrivateState<FxExciterState>();
    s.shelf[0].Clear();
    s.shelf[1].Clear();
    s.index = 0;
}

void CY5fx023Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxExciterState& s = PrivateState<FxExciterState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxExciterBlend:
        Write(frame, s.blend, y5::Clamp(-0.01f * static_cast<float>(v), -1.0f, y5::kFxLimit));
        break;
    case kFxExciterEmphasis: // 0 compares with the previous sample, 9 with the one ten back
        Write(frame, s.emphasis, v + 1);
        break;
    default: // 22 to 25 are only kept
        break;
    }
}

void CY5fx023Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxExciterState& s = PrivateState<FxExciterState>();
    const History history(Memory());
    const float* inputGain = Memory()->unit.inputGain;
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        const int32_t i = s.index--;
        for (int32_t side = 0; side < 2; ++side) {
            const float z = s.shelf[side].Process(inputGain[side] * x[side]);
            const float zOld = history.At(i + s.emphasis, side);
            const float dOld = history.At(i + s.emphasis, 2 + side);
            const float d = z - zOld;
            history.At(i, side) = z;
            history.At(i, 2 + side) = d;
            const float wet = s.blend * d + zOld;
            // Input gain and the two stages pass an eighth of the signal at 0 dB; 8 restores it.
            out[channel + side][f] = y5::ClampUnit(8.0f * (z + level * (wet - (z + s.blend * dOld))));
        }
    });
}
