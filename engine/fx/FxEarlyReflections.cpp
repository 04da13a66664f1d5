/*
 * Holds the fixed tap pattern and gain sets of the early reflections and converts times in
 * milliseconds to line offsets in frames. FxEarlyNetwork loads one gain set and calls the two
 * functions again whenever a time changes. Pattern and gains share the tap index, so reordering
 * one table without the others changes the sound.
 */
#include "engine/fx/FxEarlyReflections.h"

namespace y5 {

namespace {

// The time of each tap in units of the reflection time.
constexpr float kTapPattern[kFxEarlyTapCount] = {0.0f,   0.298f, 0.619f, 1.091f, 1.539f, 1.947f, 2.31f,  2.715f, 3.354f,
                                                 3.798f, 3.912f, 4.4f,   4.878f, 5.381f, 5.6f,   5.901f, 6.617f, 6.731f,
                                                 7.266f, 7.711f, 8.057f, 8.512f, 8.721f, 9.2f,   9.865f};

// Frames of allpass delay per millisecond of reflection time.
constexpr float kAllpassScale[4] = {8.28125f, 4.3125f, 1.65625f, 1.796875f};

// Reached just past 1000 ms. Later taps all land on this one offset, where their gains add up.
constexpr int32_t kLongestTap = 31259;

} // namespace

// Nearly even strength with alternating signs.
const FxEarlyTapGains kFxEarlyRef1Gains = {0.64935f, -0.64935f, -0.6435f,  -0.6435f, 0.6435f, -0.637f, -0.624f,
                                           0.611f,   0.598f,    -0.585f,   0.572f,   0.559f,  -0.546f, 0.559f,
                                           0.572f,   -0.585f,   0.598f,    0.611f,   -0.624f, 0.637f,  -0.64935f,
                                           -0.6435f, 0.64935f,  -0.64935f, 0.64935f};
// Strong first and last taps, a weaker middle.
const FxEarlyTapGains kFxEarlyRef2Gains = {0.64935f, -0.64935f, -0.6435f,  0.6435f, 0.6435f, -0.5785f, 0.52f,
                                           0.4615f,  0.4095f,   -0.351f,   0.299f,  0.247f,  -0.208f,  0.182f,
                                           0.169f,   -0.169f,   0.169f,    0.195f,  -0.221f, 0.26f,    -0.325f,
                                           -0.4225f, 0.64935f,  -0.64935f, 0.64935f};
// Growing from almost nothing to full strength.
const FxEarlyTapGains kFxEarlyRef3Gains = {0.0065f, 0.013f,   0.013f,   -0.013f, -0.0195f, 0.0195f,  -0.0195f,
                                           0.039f,  -0.0585f, 0.078f,   0.0975f, 0.117f,   -0.1365f, -0.1625f,
                                           0.182f,  -0.2015f, 0.3835f,  0.416f,  -0.4615f, 0.52f,    0.572f,
                                           -0.624f, -0.6435f, 0.64935f, 0.64935f};

// Tap 0 has pattern 0, so it follows the pre-delay alone. For tap 1, a reflection time of 50 and a
// pre-delay of 10 give 24.9 ms, 778.125 frames, and so offset 779. The added 1 keeps the nearest
// tap a frame behind the write position.
int32_t EarlyTapOffset(int32_t k, int32_t reflectionTime, int32_t preDelay) {
    const float ms = kTapPattern[k] * static_cast<float>(reflectionTime) + static_cast<float>(preDelay);
    const int32_t offset = static_cast<int32_t>(ms * 31.25f) + 1;
    return offset < kLongestTap ? offset : kLongestTap;
}

// A time of 10 gives delays of 83, 44, 17 and 18 frames for k = 0..3; a time of 0 still gives 1. k
// indexes the table directly and must stay in that range.
int32_t EarlyAllpassDelay(int32_t k, int32_t reflectionTime) {
    return static_cast<int32_t>(static_cast<float>(reflectionTime) * kAllpassScale[k]) + 1;
}

} // namespace y5
