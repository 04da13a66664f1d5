/*
 * Drives the mono sum into a soft clipper, filters it and adds a differently delayed copy for each
 * side. ApplyOwnParameter works out the gains in advance, so Render only multiplies by them. The
 * dry signal bypasses the whole chain and meets the wet one in the final mix.
 */
#include "engine/fx/Y5fxOVDDsp.h"

#include <cmath>

namespace {

using y5::FxDriveState;

// The mono spread line of 512 samples and its taps (frames back) for the left and right sides.
using SpreadLine = y5::FxLine<1, 512, 0>;
// At 31,250 Hz these are 6.4 ms and about 2.7 ms; both have to stay below the line's 512 samples.
constexpr int32_t kLeftTap = 200;
constexpr int32_t kRightTap = 83;
constexpr float kLineGain = 0.966f;
constexpr float kSpreadGain = 0.95f;
constexpr float kShaperInput = 0.999f;

} // namespace

void CY5fxOVDDsp::Initialize() {
    CY5fxDsp::Initialize();
    // This sets drive and outputLevel to 0, so the clipper gets no signal until their parameters
    // are applied.
    PrivateState<FxDriveState>() = FxDriveState{};
    Flush();
}

void CY5fxOVDDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    SpreadLine(Memory()).Clear();
    FxDriveState& s = PrivateState<FxDriveState>();
    s.shelf.Clear();
    s.index = 0;
}

void CY5fxOVDDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxDriveState& s = PrivateState<FxDriveState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    switch (param) {
    case kFxDrive: { // 0 gives 1, 100 gives (1 + 511/512)^4
        // For example, 50 gives g = 1.499 and a drive of about 5.05.
        const float g = 1.0f + y5::ClampLimit(0.009980468f * static_cast<float>(v));
        Write(frame, s.drive, g * g * g * g);
        break;
    }
    case kFxDriveOutputLevel:
        Write(frame, s.outputLevel, y5::ClampLimit(0.01f * static_cast<float>(v)));
        break;
    default: // 20, 21, 24 and 25 are only kept
        break;
    }
}

void CY5fxOVDDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDriveState& s = PrivateState<FxDriveState>();
    const SpreadLine line(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        // Two full-scale inputs at the highest drive reach about 31.8, hence the clamp before the
        // clipper.
        const float x = y5::ClampLine((left + right) * kShaperInput * s.drive);
        const float shaped = s.shelf.Process(y5::SoftClip<4>(x) * s.outputLevel);
        const int32_t i = --s.index;
        // The line stores the shaped signal without the taps, so each side gets a single delayed
        // copy and no feedback.
        line.At(i) = kLineGain * shaped;
        const float wetLeft = y5::ClampLine(kLineGain * shaped + kSpreadGain * line.At(i + kLeftTap));
        const float wetRight = y5::ClampLine(kLineGain * shaped + kSpreadGain * line.At(i + kRightTap));
        out[channel][f] = y5::Clamp(left + level * (wetLeft - left), -1.0f, y5::kFxLineMax);
        out[channel + 1][f] = y5::Clamp(right + level * (wetRight - right), -1.0f, y5::kFxLineMax);
    });
}
