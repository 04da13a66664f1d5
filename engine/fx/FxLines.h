// Delay lines of the effect algorithms and the network elements built on them. A line is a
// power-of-two number of positions of one or more interleaved lanes, placed in the unit's delay
// memory. Every algorithm runs a write index that decreases by 1 per frame, so the position
// index + d holds what was written d frames ago; positions are always masked, so no index or
// offset, whatever its value, reaches outside the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/fx/Y5fxDsp.h"

namespace y5 {

// The ceiling of every value written into a line: 1 - 2^-19.
inline constexpr float kFxLineMax = 1.0f - 0x1p-19f;
inline constexpr float kFxLimit = 511.0f / 512.0f;
inline constexpr float kFxFeedbackGain = -495.0f / 512.0f;

inline float ClampLine(float x) {
    return Clamp(x, -1.0f, kFxLineMax);
}
inline float ClampLimit(float x) {
    return Clamp(x, -kFxLimit, kFxLimit);
}

// Lanes interleaved lanes of Length positions, starting Offset bytes into the delay memory.
template <int32_t Lanes, int32_t Length, size_t Offset> class FxLine {
    static_assert((Lanes & (Lanes - 1)) == 0 && (Length & (Length - 1)) == 0);

public:
    static constexpr size_t kBytes = sizeof(float) * Lanes * Length;
    static constexpr size_t kEnd = Offset + kBytes; // where the next line may start
    static constexpr int32_t kLength = Length;
    static constexpr int32_t kLanes = Lanes;
    static_assert(kEnd <= kEffectDelayMemoryBytes);

    explicit FxLine(EffectMemory* memory) : data_(memory->DelayLine(Offset)) {}

    float& At(int32_t position, int32_t lane = 0) const {
        return data_[Lanes * (position & (Length - 1)) + (lane & (Lanes - 1))];
    }
    void Clear() const { std::memset(data_, 0, kBytes); }
    // Clears the first count positions only.
    void ClearFirst(int32_t count) const { std::memset(data_, 0, sizeof(float) * Lanes * count); }

    // Three-point interpolated read of lane at delay past position: with n = trunc(delay) and
    // f its fraction, a + (b - a) f + ((a + c) / 2 - b)(f^2 - f) from the samples a, b, c at
    // position + n, + n + 1, + n + 2.
    float ReadInterpolated(int32_t position, float delay, int32_t lane = 0) const {
        const Split d = SplitDelay(delay);
        const float a = At(position + d.whole, lane);
        const float b = At(position + d.whole + 1, lane);
        const float c = At(position + d.whole + 2, lane);
        return a + (b - a) * d.fraction + ((a + c) * 0.5f - b) * (d.fraction * d.fraction - d.fraction);
    }
    // Linear interpolation between the samples delay and delay + 1 back from position.
    float ReadLinear(int32_t position, float delay, int32_t lane = 0) const {
        const Split d = SplitDelay(delay);
        const float a = At(position + d.whole, lane);
        return a + d.fraction * (At(position + d.whole + 1, lane) - a);
    }

private:
    struct Split {
        int32_t whole;
        float fraction;
    };
    // The delay held within 0..Length - 3 (a modulation that swings below zero never reads
    // ahead of the position, nor does a non-finite one) and split at its whole frames.
    static Split SplitDelay(float delay) {
        constexpr float kMax = static_cast<float>(Length - 3);
        delay = delay > 0.0f ? (delay < kMax ? delay : kMax) : 0.0f;
        const int32_t whole = static_cast<int32_t>(delay);
        return {whole, delay - static_cast<float>(whole)};
    }

    float* data_;
};

// An allpass on one lane: u = x - g o is written at the write position, o (read delay frames
// back) + g u goes out.
template <class Line>
inline float Allpass(const Line& line, int32_t index, int32_t lane, int32_t delay, float g, float x) {
    const float o = line.At(index + delay, lane);
    const float u = x - g * o;
    line.At(index, lane) = u;
    return o + g * u;
}

// A feedback echo with one-pole damping, as the delay types run it per side: the line value
// written is p r + q clamp(x + feedback q d), where d is the echo (the line offset frames back)
// and r the sample written one frame ago.
struct FxEcho {
    int32_t offset; // frames
    float feedback;
    float pole; // p
    float gain; // q

    float Write(float x, float d, float r) const { return pole * r + gain * ClampLine(x + feedback * gain * d); }
};

// The offset of a delay time of ms milliseconds (at most 500: 15,626 frames).
inline int32_t DelayOffset(int32_t ms) {
    return static_cast<int32_t>(static_cast<float>(ms) * 31.25f) + 1;
}

} // namespace y5
