// The chorus: each side through a low and a high shelving stage into one line of stereo pairs,
// read back at a base delay plus an LFO-swept depth with three-point interpolation. Stereo Chorus
// 1 (CY5fx012Dsp) sweeps the sides half a cycle apart, Stereo Chorus 2 (CY5fx013Dsp) together.
// The flanger (CY5fxFLGDsp) is this block with feedback and wave B mixed into the sweep.
#pragma once

#include "engine/fx/FxLfo.h"
#include "engine/fx/FxLines.h"
#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// How the two sides of a chorus or flanger type relate.
struct FxChorusLayout {
    int32_t rightStepOffset; // LFO steps between the sides: 64 (half a cycle) or 0
    int32_t readLane[2];     // {0, 1}: each side reads its own lane; {1, 0}: the other's
};

struct FxChorusState {
    int32_t readLane[2];
    float depth;       // frames of sweep at the wave's crest
    float waveBWeight; // wave B mixed into the sweep (flanger; 0 in the chorus)
    float feedback;    // of the line's own output (flanger; 0 in the chorus)
    int32_t baseDelay; // frames
    FxShelvingStages shelf[2];
    FxLfo lfo;
    int32_t rightStepOffset;
    int32_t index;
};

} // namespace y5

class CY5fxCHRDsp : public y5::FxTypeDsp {
public:
    CY5fxCHRDsp(int32_t type, EffectMemory* memory, int64_t capacity, const y5::FxChorusLayout& layout)
        : FxTypeDsp(type, memory, capacity), layout_(layout) {}

    void Flush() override;
    void Initialize() override;
    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) override;

private:
    const y5::FxChorusLayout& layout_;
};

// "Stereo Chorus 1": the sides sweep in opposite phase.
class CY5fx012Dsp final : public CY5fxCHRDsp {
public:
    CY5fx012Dsp(EffectMemory* memory, int64_t capacity);
};

// "Stereo Chorus 2": the sides sweep together.
class CY5fx013Dsp final : public CY5fxCHRDsp {
public:
    CY5fx013Dsp(EffectMemory* memory, int64_t capacity);
};
