/*
 * Filters left and right through separate low and high shelf stages and crossfades the result with
 * the dry input by the frame's level. Corner and gain choices are held in the object, while
 * coefficients and filter memory sit in the state block. A parameter change updates one choice and
 * redesigns that band on both sides, so the sides keep the same response.
 */
#include "engine/fx/Y5fx020Dsp.h"

namespace {

using y5::FxEqualizerState;

constexpr int32_t kLowCorners[3] = {11, 14, 17};
constexpr int32_t kHighCorners[3] = {17, 20, 23};

// Keeps the table index within 0..2: a value of 5 picks the last corner and -1 the first.
int32_t Choice(int32_t v) {
    return v < 0 ? 0 : (v > 2 ? 2 : v);
}

} // namespace

// Corner and gain start from the parameter defaults, so a first write to one of them already finds
// a usable partner for the design.
CY5fx020Dsp::CY5fx020Dsp(EffectMemory* memory, int64_t capacity)
    : FxTypeDsp(20, memory, capacity), lowCorner_(kLowCorners[Choice(static_cast<int32_t>(Range(24).def))]),
      lowGain_(static_cast<int32_t>(Range(27).def)),
      highCorner_(kHighCorners[Choice(static_cast<int32_t>(Range(25).def))]),
      highGain_(static_cast<int32_t>(Range(26).def)) {
    SetInputGains(0.5f, 0.5f); // the stages see half the input; the output's factor 8 restores it
}

void CY5fx020Dsp::Initialize() {
    CY5fxDsp::Initialize();
    PrivateState<FxEqualizerState>() = FxEqualizerState{};
    Flush();
}

void CY5fx020Dsp::Flush() {
    CY5fxDsp::Flush();
    // Without a block there is no private state to clear.
    if (Memory() == nullptr)
        return;
    FxEqualizerState& s = PrivateState<FxEqualizerState>();
    s.shelf[0].Clear();
    s.shelf[1].Clear();
}

void CY5fx020Dsp::DesignLow(int32_t frame) {
    FxEqualizerState& s = PrivateState<FxEqualizerState>();
    for (y5::FxShelvingStages& shelf : s.shelf)
        WriteShelf(frame, shelf.low, y5::LowShelf(lowGain_, lowCorner_));
}

void CY5fx020Dsp::DesignHigh(int32_t frame) {
    FxEqualizerState& s = PrivateState<FxEqualizerState>();
    for (y5::FxShelvingStages& shelf : s.shelf)
        WriteShelf(frame, shelf.high, y5::HighShelf(highGain_, highCorner_));
}

void CY5fx020Dsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    switch (param) {
    case kFxEqLowCorner:
        lowCorner_ = kLowCorners[Choice(v)];
        DesignLow(frame);
        break;
    case kFxEqHighCorner:
        highCorner_ = kHighCorners[Choice(v)];
        DesignHigh(frame);
        break;
    case kFxEqHighGain:
        highGain_ = v;
        DesignHigh(frame);
        break;
    case kFxEqLowGain:
        lowGain_ = v;
        DesignLow(frame);
        break;
    default: // 20 to 23 are only kept
        break;
    }
}

void CY5fx020Dsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxEqualizerState& s = PrivateState<FxEqualizerState>();
    const float* inputGain = Memory()->unit.inputGain;
    // Level 0 gives the dry sample and level 1 gives 8z. With flat shelves, an input of 0.4 enters
    // as 0.2 and leaves as z = 0.05, so 8z is 0.4 again and the level makes no difference.
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        const float x[2] = {left, right};
        for (int32_t side = 0; side < 2; ++side) {
            const float z = s.shelf[side].Process(inputGain[side] * x[side]);
            // Input gain and the two stages pass an eighth of the signal at 0 dB; 8 restores it.
            out[channel + side][f] = y5::ClampUnit(x[side] + level * (8.0f * z - x[side]));
        }
    });
}
