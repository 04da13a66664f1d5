/*
 * Drives the mono sum of both channels through a clipper and a low shelf, then widens it with two
 * taps of a short line. Parameters other than the high shelf gain go on to the overdrive class,
 * whose state layout is used here too.
 */
#include "engine/fx/Y5fxDST2Dsp.h"

namespace {

using y5::FxDriveState;

using SpreadLine = y5::FxLine<1, 512, 0>;
// At 31,250 Hz the taps lie about 2.7 and 6.4 ms back, well inside the 512-frame line.
constexpr int32_t kLeftTap = 83;
constexpr int32_t kRightTap = 200;

} // namespace

void CY5fxDST2Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    if (param == kFxHighEqGain)
        return; // the distortion has no high shelf: the value is only kept
    CY5fxOVDDsp::ApplyOwnParameter(param, v, frame);
}

void CY5fxDST2Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDriveState& s = PrivateState<FxDriveState>();
    const SpreadLine line(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x = y5::ClampLine((left + right) * level * s.drive);
        const float shaped = 0.5f * s.shelf.ProcessLowOnly(y5::SoftClip<16>(x) * s.outputLevel);
        const int32_t i = --s.index;
        line.At(i) = shaped;
        // The unequal taps make the sides differ although both start from the same mono signal.
        const float wetLeft = y5::ClampLine(0.5f * (line.At(i + kLeftTap) + shaped));
        const float wetRight = y5::ClampLine(0.5f * (shaped + line.At(i + kRightTap)));
        out[channel][f] = y5::Clamp((y5::kFxLineMax - level) * left + wetLeft, -1.0f, y5::kFxLineMax);
        out[channel + 1][f] = y5::Clamp((y5::kFxLineMax - level) * right + wetRight, -1.0f, y5::kFxLineMax);
    });
}
