// The common part of the eight combined types (26..33): a mono delay on the left input feeding
// the left output, beside a second effect on the right input feeding the right output. Unit
// parameter 3 is the delay's level and 4 the second effect's; the unit's on switch gates both.
// Parameters 20..23 belong to the delay, 24..27 to the second effect.
#pragma once

#include "engine/fx/FxLines.h"
#include "engine/fx/FxTypeDsp.h"

namespace y5 {

// The delay's state, the first member of every combined type's private state.
struct FxComboDelayState {
    FxEcho echo;
    int32_t index;
};

// The delay line holds the longest echo (500 ms: 15,626 frames); the second effect's lines
// start where it ends.
using FxComboDelayLine = FxLine<1, 16384, 0>;
inline constexpr size_t kFxComboSecondLines = FxComboDelayLine::kEnd;

// The levels one frame applies. Each follows its target at 0.995 per frame: the delay's level
// and the second level as the unit's level does, and the release, 1 while the type is current
// and 0 once it is being replaced, so that the tails of effects whose level acts on their input
// (the reverb and the early reflections) fade before the change instead of being cut.
struct FxComboLevels {
    float delay, second, release;
};

class FxDelayComboDsp : public FxTypeDsp {
public:
    // invertedEcho: the delay's echoes come out with their polarity inverted (Delay/Tremolo).
    FxDelayComboDsp(int32_t type, EffectMemory* memory, int64_t capacity, bool invertedEcho)
        : FxTypeDsp(type, memory, capacity), invertedEcho_(invertedEcho) {}

    // Levels 3 and 4 are written with the caller's frame.
    float SetParameter(int32_t param, int32_t frame, float normalized) override;
    // Silent once all three applied levels have faded.
    bool IsSilent() override;
    // The derived types clear their own lines and states after calling this.
    void Flush() override;

protected:
    void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) final;
    // Parameters 24..27.
    virtual void ApplySecondParameter(int32_t param, int32_t value, int32_t frame) = 0;

    // The levels back at the type's defaults, as Initialize leaves them.
    void ResetLevels();
    // The echo settings shared by every delay of these types: 20/24 time, 22/26 feedback,
    // 23/27 damping (param is the FxEchoParam offset from 20 or 24).
    enum FxEchoParam : int32_t { kFxEchoTime = 0, kFxEchoFeedback = 2, kFxEchoHighDamp = 3 };
    void ApplyEchoParameter(FxEcho& echo, int32_t param, int32_t value, int32_t frame);

    // The frame loop of every combined type: the common steps of a frame (deferred writes, both
    // inputs read), the frame's levels, the delay from the left input into the left output, and
    // right(right input, levels) for the right output, which it returns clamped.
    template <class Right>
    void RenderFrames(float* const* in, float* const* out, int32_t frames, int32_t channel, Right&& right) {
        const FxComboDelayLine delay(Memory());
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            const float left = ReadInput(in[channel], f);
            const float rightIn = ReadInput(in[channel + 1], f);
            const FxComboLevels levels = AdvanceLevels();
            out[channel][f] = DelayFrame(delay, left, levels.delay);
            out[channel + 1][f] = right(rightIn, levels);
        }
    }

private:
    FxComboLevels AdvanceLevels();
    // One frame of the delay on the left input; returns the left output.
    float DelayFrame(const FxComboDelayLine& line, float left, float level);

    const bool invertedEcho_;
};

} // namespace y5
