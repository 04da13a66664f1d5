// The early-reflection network shared by the Early Ref types and Delay/Early Ref: one long line
// read by 25 taps whose times follow a fixed pattern scaled by the reflection time and offset by
// the pre-delay, their weighted sum then running through series allpasses whose delays also
// follow the reflection time.
#pragma once

#include <array>
#include <cstdint>

#include "engine/fx/FxLines.h"

namespace y5 {

inline constexpr int32_t kFxEarlyTapCount = 25;

// Tap gains of the three Early Ref types ("Early Ref 1" is also Delay/Early Ref's).
using FxEarlyTapGains = std::array<float, kFxEarlyTapCount>;
extern const FxEarlyTapGains kFxEarlyRef1Gains;
extern const FxEarlyTapGains kFxEarlyRef2Gains;
extern const FxEarlyTapGains kFxEarlyRef3Gains;

// The allpass gains of every early-reflection network.
inline constexpr float kFxEarlyAllpassGain[4] = {-0.7f, -0.7f, -0.7124f, -0.7f};

// Frames from the write position to tap k (0..24) for a reflection time (ms) and a pre-delay
// (ms): trunc((pattern_k x time + preDelay) x 31.25) + 1, at most 31,259.
int32_t EarlyTapOffset(int32_t k, int32_t reflectionTime, int32_t preDelay);
// Delay (frames) of allpass k (0..3) for a reflection time.
int32_t EarlyAllpassDelay(int32_t k, int32_t reflectionTime);

// The network's coefficients in a type's private state.
struct FxEarlyNetwork {
    float allpassGain[4];
    float tapGain[kFxEarlyTapCount];
    int32_t tapOffset[kFxEarlyTapCount]; // frames
    int32_t allpassDelay[4];             // frames

    void Load(const FxEarlyTapGains& gains) {
        for (int32_t k = 0; k < 4; ++k)
            allpassGain[k] = kFxEarlyAllpassGain[k];
        for (int32_t k = 0; k < kFxEarlyTapCount; ++k)
            tapGain[k] = gains[k];
    }

    // Recomputes the tap offsets, and with allpasses the allpass delays, handing each new value
    // to write(target, value) (the type's timed write).
    template <class WriteFn> void Retime(int32_t reflectionTime, int32_t preDelay, bool allpasses, WriteFn write) {
        for (int32_t k = 0; k < kFxEarlyTapCount; ++k)
            write(tapOffset[k], EarlyTapOffset(k, reflectionTime, preDelay));
        if (allpasses)
            for (int32_t k = 0; k < 4; ++k)
                write(allpassDelay[k], EarlyAllpassDelay(k, reflectionTime));
    }

    // The weighted sum of the taps of the reflection line at the write position index.
    template <class Line> float TapSum(const Line& line, int32_t index) const {
        float sum = 0.0f;
        for (int32_t k = 0; k < kFxEarlyTapCount; ++k)
            sum += tapGain[k] * line.At(index + tapOffset[k]);
        return sum;
    }
    // The tap sum through the two series allpasses on lanes 0 and 1 of line.
    template <class Line> float Diffuse(const Line& line, int32_t index, float sum) const {
        const float o = Allpass(line, index, 0, allpassDelay[0], allpassGain[0], sum);
        return Allpass(line, index, 1, allpassDelay[1], allpassGain[1], o);
    }
    // One of the output allpasses (lanes 2, 3).
    template <class Line> float Output(const Line& line, int32_t index, int32_t lane, float h) const {
        return Allpass(line, index, lane, allpassDelay[lane], allpassGain[lane], h);
    }
};

// The reflection time and pre-delay (ms) the taps are placed for: each is needed to place them
// when the other changes. Back at the parameters' defaults after every attach.
class FxEarlyTiming {
public:
    FxEarlyTiming(int32_t defaultTime, int32_t defaultPreDelay)
        : defaultTime_(defaultTime), defaultPreDelay_(defaultPreDelay) {}

    void Reset() {
        time_ = defaultTime_;
        preDelay_ = defaultPreDelay_;
    }
    // A new reflection time moves the taps and the allpass delays; a new pre-delay the taps only.
    template <class WriteFn> void SetTime(FxEarlyNetwork& network, int32_t v, WriteFn write) {
        time_ = v;
        network.Retime(time_, preDelay_, true, write);
    }
    template <class WriteFn> void SetPreDelay(FxEarlyNetwork& network, int32_t v, WriteFn write) {
        preDelay_ = v;
        network.Retime(time_, preDelay_, false, write);
    }

private:
    const int32_t defaultTime_, defaultPreDelay_;
    int32_t time_ = defaultTime_;
    int32_t preDelay_ = defaultPreDelay_;
};

} // namespace y5
