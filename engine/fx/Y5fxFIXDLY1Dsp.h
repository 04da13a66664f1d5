// The stereo delay: each side through a low and a high shelving stage, then one line of stereo
// pairs with feedback through a one-pole damping filter and a saturation limit. Stereo Delay
// (CY5fx010Dsp) reads each side's echo from its own lane; Cross Delay (CY5fx011Dsp) reads it from
// the other side's lane, so that echoes alternate between left and right. The two differ only in
// SetTapRouting.
#pragma once

#include "engine/fx/FxLines.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

struct FxStereoDelayState {
    FxShelvingStages shelf[2]; // left, right
    FxEcho echo[2];
    int32_t readLane[2]; // the lane each side's echo (and damping history) is read from
    int32_t index;
};

} // namespace y5

class CY5fxFIXDLY1Dsp : public y5::FxTypeDsp {
public:
    using FxTypeDsp::FxTypeDsp;

    void AttachMemory(EffectMemory* memory) override;
    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;
    // Chooses the lanes the two sides read; the block's own choice leaves them as they are.
    virtual void SetTapRouting() {}

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;
    void SetReadLanes(int32_t left, int32_t right);
};

// "Stereo Delay": each side hears and feeds back its own line.
class CY5fx010Dsp final : public CY5fxFIXDLY1Dsp {
public:
    CY5fx010Dsp(EffectMemory* memory, int64_t capacity) : CY5fxFIXDLY1Dsp(10, memory, capacity) {}
    void SetTapRouting() override { SetReadLanes(0, 1); }
};

// "Cross Delay": each side hears and feeds back the other side's line.
class CY5fx011Dsp final : public CY5fxFIXDLY1Dsp {
public:
    CY5fx011Dsp(EffectMemory* memory, int64_t capacity) : CY5fxFIXDLY1Dsp(11, memory, capacity) {}
    void SetTapRouting() override { SetReadLanes(1, 0); }
};
