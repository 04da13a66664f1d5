/*
 * Runs an independent echo on the right channel, called once per frame from the inherited
 * RenderFrames. Its line lies behind the inherited delay's memory, and its settings sit in the
 * state block.
 */
#include "engine/fx/Y5fx029Dsp.h"

namespace {

using y5::FxDelayDelayState;

using RightLine = y5::FxLine<1, 16384, y5::kFxComboSecondLines>;

} // namespace

void CY5fx029Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxDelayDelayState>() = FxDelayDelayState{};
    ResetLevels();
    Flush();
}

void CY5fx029Dsp::Flush() {
    FxDelayComboDsp::Flush();
    if (Memory() == nullptr)
        return;
    RightLine(Memory()).Clear();
    PrivateState<FxDelayDelayState>().index = 0;
}

void CY5fx029Dsp::ApplySecondParameter(int32_t param, int32_t v, int32_t frame) {
    // The echo helper counts its parameters from zero, hence the subtraction.
    ApplyEchoParameter(PrivateState<FxDelayDelayState>().echo, param - kFxComboSecondFirst, v, frame);
}

void CY5fx029Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayDelayState& s = PrivateState<FxDelayDelayState>();
    const RightLine line(Memory());
    RenderFrames(in, out, frames, channel, [&](float right, const y5::FxComboLevels& levels) {
        // The right delay takes its input without the input gain.
        const int32_t j = s.index--;
        // Read before the write below; the index descends, so j + offset is the sample written
        // offset frames ago and j + 1 the previous frame's.
        const float d = line.At(j + s.echo.offset);
        line.At(j) = s.echo.Write(right, d, line.At(j + 1));
        return y5::ClampUnit(right + levels.second * (d - right));
    });
}
