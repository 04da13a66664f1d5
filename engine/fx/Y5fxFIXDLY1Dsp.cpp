#include "engine/fx/Y5fxFIXDLY1Dsp.h"

#include "engine/fx/FxTables.h"

namespace {

using y5::FxStereoDelayState;

// 32,768 stereo pairs: the longest echo is 15,626 frames.
using PairLine = y5::FxLine<2, 32768, 0>;

} // namespace

void CY5fxFIXDLY1Dsp::SetReadLanes(int32_t left, int32_t right) {
    if (Memory() == nullptr)
        return;
    FxStereoDelayState& s = PrivateState<FxStereoDelayState>();
    s.readLane[0] = left;
    s.readLane[1] = right;
}

void CY5fxFIXDLY1Dsp::AttachMemory(EffectMemory* memory) {
    FxTypeDsp::AttachMemory(memory);
    SetTapRouting();
}

void CY5fxFIXDLY1Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxStereoDelayState>() = FxStereoDelayState{};
    SetTapRouting();
    Flush();
}

// Only the first half of the line is cleared: the write index restarts at 0 and no echo reaches
// further back than 15,626 pairs, so every read after a flush meets a cleared pair or one
// written since.
void CY5fxFIXDLY1Dsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    PairLine(Memory()).ClearFirst(PairLine::kLength / 2);
    FxStereoDelayState& s = PrivateState<FxStereoDelayState>();
    s.shelf[0].Clear();
    s.shelf[1].Clear();
    s.index = 0;
}

void CY5fxFIXDLY1Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxStereoDelayState& s = PrivateState<FxStereoDelayState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxDelayTimeL: // ms
        Write(frame, s.echo[0].offset, y5::DelayOffset(v));
        break;
    case kFxDelayTimeR: // ms
        Write(frame, s.echo[1].offset, y5::DelayOffset(v));
        break;
    case kFxDelayFeedback:
        for (y5::FxEcho& echo : s.echo)
            Write(frame, echo.feedback, y5::ClampLimit(static_cast<float>(v) * 0.01f));
        break;
    case kFxDelayHighDamp:
        for (y5::FxEcho& echo : s.echo) {
            Write(frame, echo.pole, kFxDelayDampingTable[0][v]);
            Write(frame, echo.gain, kFxDelayDampingTable[1][v]);
        }
        break;
    default: // 21 and 25 are only kept
        break;
    }
}

void CY5fxFIXDLY1Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxStereoDelayState& s = PrivateState<FxStereoDelayState>();
    const PairLine line(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        const int32_t i = s.index--;
        float z[2], echo[2], written[2];
        for (int32_t side = 0; side < 2; ++side) {
            z[side] = s.shelf[side].Process(x[side]);
            echo[side] = line.At(i + s.echo[side].offset, s.readLane[side]);
            const float previous = line.At(i + 1, s.readLane[side]);
            written[side] = s.echo[side].Write(z[side], echo[side], previous);
        }
        line.At(i, 0) = written[0];
        line.At(i, 1) = written[1];
        // The shelving stages pass a quarter of the signal at 0 dB; 4 restores it.
        out[channel][f] = y5::ClampUnit(4.0f * (z[0] + level * (echo[0] - z[0])));
        out[channel + 1][f] = y5::ClampUnit(4.0f * (z[1] + level * (echo[1] - z[1])));
    });
}
