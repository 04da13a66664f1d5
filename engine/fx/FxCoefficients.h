// Coefficient designs shared by the effect algorithms.
#pragma once

#include <cstdint>

// One first-order shelving section, used as
//     y = (c + 1) * (x + b * x_prev) + a * (-495/512) * y_prev.
// At a gain of 0 dB it passes half the signal at every frequency (the networks run with 6 dB of
// headroom); at +12 dB the low shelf has gain 2 at DC and 0.5 at half the sample rate, the high
// shelf the reverse. Each coefficient is clamped to [-511/512, 511/512].
struct ShelvingCoefficients {
    float a, b, c;
};

// gainDb: -12..12 (clamped); frequencyIndex: 0..29 (clamped) into the corner table, 17 being the
// corner most algorithms use.
ShelvingCoefficients CalcShelvingEqA(int32_t gainDb, int32_t frequencyIndex); // high shelf
ShelvingCoefficients CalcShelvingEqB(int32_t gainDb, int32_t frequencyIndex); // low shelf

// x to the power y: repeated squaring when y is a whole number within the 32-bit range (the
// result inverted for y < 0), otherwise exp(y ln x) for x > 0 and 0 for x <= 0.
float PowFast(float x, float y);

// Bilinear-transform prewarping of a corner frequency f (Hz) at sample rate fs (Hz).
float PrewarpTan(float f, float fs); // tan(pi f / fs)
float PrewarpCot(float f, float fs); // tan(pi/2 - pi f / fs)

// A shelf of linear gain g for the section y = c0 x + c1 x_prev + c3 y_prev, designed from the
// prewarped corner k (PrewarpTan for the low shelf, PrewarpCot for the high one). The low shelf
// (high = false) has gain g at DC and 1 at half the rate, the high shelf the reverse.
// c2 and c4 are 0.
void CalcShelfCoefficients(bool high, float c[5], float g, float k);
