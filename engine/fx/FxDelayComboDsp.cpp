/*
 * Runs the delay half of the combined effects and the levels both halves share. Parameter changes
 * go through timed writes, which RenderFrames applies at the start of a frame before it advances
 * the levels and runs DelayFrame. The delay's state is read straight from the start of the private
 * state, so a derived type must keep it as its first member.
 */
#include "engine/fx/FxDelayComboDsp.h"

#include "engine/ValueConversion.h"
#include "engine/fx/FxTables.h"

namespace y5 {

float FxDelayComboDsp::SetParameter(int32_t param, int32_t frame, float normalized) {
    if ((param != kFxUnitLevel && param != kFxUnitSecondLevel) || Memory() == nullptr)
        return FxTypeDsp::SetParameter(param, frame, normalized);
    EffectUnitFields& u = Memory()->unit;
    const float level = static_cast<float>(NormalizedToIndex(101, 0, normalized)) / 100.0f;
    Write(frame, param == kFxUnitLevel ? u.level : u.secondLevel, level);
    return GetParameter(param);
}

// The release lane heads for 1 while the type is current, so once it has risen, turning the unit
// off is not enough to make this true. At 0.995 per frame a level of 1 takes 919 frames to fall to
// 0.01.
bool FxDelayComboDsp::IsSilent() {
    if (Memory() == nullptr)
        return true;
    const FxVec4& tail = Memory()->unit.tailLevel;
    return tail.lane[0] <= 0.01f && tail.lane[1] <= 0.01f && tail.lane[2] <= 0.01f;
}

// Sets the targets at once, without a timed write; memory must be attached.
void FxDelayComboDsp::ResetLevels() {
    EffectUnitFields& u = Memory()->unit;
    u.level = static_cast<float>(Info().defaultLevel) / 100.0f;
    u.secondLevel = static_cast<float>(Info().secondDefaultLevel) / 100.0f;
}

void FxDelayComboDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    FxComboDelayLine(Memory()).Clear();
    // Only the position restarts; the echo settings stay.
    PrivateState<FxComboDelayState>().index = 0;
}

FxComboLevels FxDelayComboDsp::AdvanceLevels() {
    EffectUnitFields& u = Memory()->unit;
    const float k = u.smoothing.lane[0];
    const bool current = !IsSwitching();
    FxComboLevels levels;
    levels.delay = AdvanceRenderLevel();
    // The on switch gates this level but not the release, so a tail can ring on after switching
    // off.
    levels.second = SmoothLevel(u.tailLevel.lane[1], u.onMask != 0 && current ? u.secondLevel : 0.0f, k);
    levels.release = SmoothLevel(u.tailLevel.lane[2], current ? 1.0f : 0.0f, k);
    return levels;
}

float FxDelayComboDsp::DelayFrame(const FxComboDelayLine& line, float left, float level) {
    FxComboDelayState& s = PrivateState<FxComboDelayState>();
    const int32_t j = s.index--;
    // The index falls by one each frame, so older samples lie at higher positions and j + 1 holds
    // the previous frame's write.
    const float d = line.At(j + s.echo.offset);
    line.At(j) = s.echo.Write(Memory()->unit.inputGain[0] * left, d, line.At(j + 1));
    // A crossfade: with left 0.4, d 0.2 and level 0.5 it gives 0.3, or 0.1 inverted.
    return ClampUnit(invertedEcho_ ? left - level * (d + left) : left + level * (d - left));
}

void FxDelayComboDsp::ApplyEchoParameter(FxEcho& echo, int32_t param, int32_t v, int32_t frame) {
    switch (param) {
    case kFxEchoTime: // ms
        Write(frame, echo.offset, DelayOffset(v));
        break;
    case kFxEchoFeedback:
        Write(frame, echo.feedback, ClampLimit(0.009667968f * static_cast<float>(v)));
        break;
    case kFxEchoHighDamp:
        Write(frame, echo.pole, kFxDelayDampingTable[0][v]);
        Write(frame, echo.gain, kFxDelayDampingTable[1][v]);
        break;
    default: // the second of the four is only kept
        break;
    }
}

void FxDelayComboDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    // The delay's parameters are rebased, so 22 arrives as offset 2, the feedback; the second
    // effect gets its numbers unshifted.
    if (param < kFxComboSecondFirst)
        ApplyEchoParameter(PrivateState<FxComboDelayState>().echo, param - kFxUnitOwnFirst, v, frame);
    else
        ApplySecondParameter(param, v, frame);
}

} // namespace y5
