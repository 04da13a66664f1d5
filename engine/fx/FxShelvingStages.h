// The two first-order shelving stages (a low shelf, then a high shelf) that most effect types run
// their input through, in the form y = s (x + b x_prev) + a y_prev. At 0 dB each stage passes
// half the signal (the networks keep 6 dB of headroom), so two stages pass a quarter; the types
// undo it with a factor 4 or 8 at their output.
#pragma once

#include <cstdint>

#include "engine/fx/FxCoefficients.h"

namespace y5 {

// The coefficients of one stage, a already carrying the section's -495/512.
struct FxShelf {
    float b, a, s;
};

// The corner index most effect types use for both shelves.
inline constexpr int32_t kFxShelfCorner = 17;

inline FxShelf ToShelf(const ShelvingCoefficients& c) {
    return {c.b, c.a * (-495.0f / 512.0f), c.c + 1.0f};
}
inline FxShelf HighShelf(int32_t gainDb, int32_t corner = kFxShelfCorner) {
    return ToShelf(CalcShelvingEqA(gainDb, corner));
}
inline FxShelf LowShelf(int32_t gainDb, int32_t corner = kFxShelfCorner) {
    return ToShelf(CalcShelvingEqB(gainDb, corner));
}

// One channel's pair of stages with their states.
struct FxShelvingStages {
    FxShelf low, high;
    float input;   // x of the previous frame
    float lowOut;  // low-shelf output of the previous frame
    float highOut; // high-shelf output of the previous frame

    // Low shelf, then high shelf; the high shelf's input history is the low shelf's output.
    float Process(float x) {
        const float y = low.s * (x + low.b * input) + low.a * lowOut;
        const float z = high.s * (y + high.b * lowOut) + high.a * highOut;
        input = x;
        lowOut = y;
        highOut = z;
        return z;
    }
    float ProcessLowOnly(float x) {
        const float y = low.s * (x + low.b * input) + low.a * lowOut;
        input = x;
        lowOut = y;
        return y;
    }
    void Clear() { input = lowOut = highOut = 0.0f; }
};

} // namespace y5
