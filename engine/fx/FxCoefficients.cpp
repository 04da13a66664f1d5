/*
 * Computes first-order shelf coefficients in two independent designs. CalcShelvingEqA and
 * CalcShelvingEqB look up a gain and a corner and let Shelf solve for a section with a built-in
 * factor of one half, while CalcShelfCoefficients takes a linear gain and an already prewarped
 * corner. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/fx/FxCoefficients.h"

#include <cmath>
#include <numbers>

namespace {

// 10^(-k/20) for k = 0..12 dB, in 16-bit precision.
constexpr float kShelfGain[13] = {0.999969482f, 0.891265869f, 0.794342041f, 0.707946777f, 0.630950928f,
                                  0.562347412f, 0.501190186f, 0.446685791f, 0.398101807f, 0.354827881f,
                                  0.316223145f, 0.281829834f, 0.251190186f};

// Pole positions of the 30 shelf corners, low to high.
constexpr float kShelfCorner[30] = {-0.99597168f,  -0.994995117f, -0.993591309f, -0.992004395f, -0.989990234f,
                                    -0.987243652f, -0.984069824f, -0.980102539f, -0.975158691f, -0.968322754f,
                                    -0.960571289f, -0.950927734f, -0.93762207f,  -0.922668457f, -0.904174805f,
                                    -0.878967285f, -0.850830078f, -0.816772461f, -0.775695801f, -0.720825195f,
                                    -0.661376953f, -0.591369629f, -0.500061035f, -0.403198242f, -0.290527344f,
                                    -0.142944336f, 0.0188598633f, 0.223510742f,  0.509521484f,  0.999938965f};

constexpr float kFeedbackScale = 512.0f / 495.0f; // undoes the -495/512 the section applies
constexpr float kLimit = 511.0f / 512.0f;

float Limit(float x) {
    return x < -kLimit ? -kLimit : (x > kLimit ? kLimit : x);
}

// n and m are the numerator terms of the two designs, which differ only in which side of the
// corner the gain multiplies.
ShelvingCoefficients Shelf(int32_t gainDb, float p, float n, float m) {
    // A boost puts p in the zero and the gain in the pole; a cut swaps them. At 0 dB d is about 2
    // and n - m about 2p, so pole and zero cancel and c + 1 = 0.5 remains. d stays above 0 because
    // p lies strictly between -1 and 1 and g is positive.
    const float d = n + m;
    ShelvingCoefficients s;
    if (gainDb >= 0) {
        s.a = (n - m) * kFeedbackScale / d;
        s.b = p;
        s.c = 1.0f / d - 1.0f;
    } else {
        s.a = p * kFeedbackScale;
        s.b = (n - m) / d;
        s.c = d / 4.0f - 1.0f;
    }
    return {Limit(s.a), Limit(s.b), Limit(s.c)};
}

// The sign is dropped here and acts only in Shelf, so -15 reads entry 12 just as +12 does.
float GainOf(int32_t gainDb) {
    const int32_t k = gainDb < 0 ? -gainDb : gainDb;
    return kShelfGain[k > 12 ? 12 : k];
}

float CornerOf(int32_t index) {
    return kShelfCorner[index < 0 ? 0 : (index > 29 ? 29 : index)];
}

} // namespace

ShelvingCoefficients CalcShelvingEqA(int32_t gainDb, int32_t frequencyIndex) {
    const float g = GainOf(gainDb);
    const float p = CornerOf(frequencyIndex);
    return Shelf(gainDb, p, p + 1.0f, g * (1.0f - p));
}

ShelvingCoefficients CalcShelvingEqB(int32_t gainDb, int32_t frequencyIndex) {
    const float g = GainOf(gainDb);
    const float p = CornerOf(frequencyIndex);
    return Shelf(gainDb, p, g * (1.0f + p), 1.0f - p);
}

float PowFast(float x, float y) {
    // The range test also turns away infinities, which equal their own truncation.
    if (y == std::trunc(y) && y >= -2147483648.0f && y < 2147483648.0f) {
        // 64 bits, so that negating -2^31 cannot overflow.
        int64_t e = static_cast<int64_t>(y);
        const bool invert = e < 0;
        if (invert)
            e = -e;
        float result = 1.0f;
        float base = x;
        // For 2 to the -3, e = 3 gives result 2 and base 4, e = 1 gives result 8, and the
        // inversion returns 0.125.
        while (e != 0) {
            if (e & 1)
                result *= base;
            base *= base;
            e >>= 1;
        }
        return invert ? 1.0f / result : result;
    }
    return x > 0.0f ? std::exp(y * std::log(x)) : 0.0f;
}

float PrewarpTan(float f, float fs) {
    return std::tan(std::numbers::pi_v<float> * f / fs);
}

float PrewarpCot(float f, float fs) {
    return std::tan(std::numbers::pi_v<float> / 2.0f - std::numbers::pi_v<float> * f / fs);
}

void CalcShelfCoefficients(bool high, float c[5], float g, float k) {
    float a;
    // The cut is the reciprocal of a boost by 1/g, hence k / g, which needs g above 0. With g = 2
    // and k = 1 the low shelf gets c0 = 1.5, c1 = 0.5, c3 = 0.
    if (g >= 1.0f) {
        c[0] = (1.0f + k * g) / (1.0f + k);
        c[1] = (1.0f - k * g) / (1.0f + k);
        a = (1.0f - k) / (1.0f + k);
    } else {
        c[0] = (1.0f + k) / (1.0f + k / g);
        c[1] = (1.0f - k) / (1.0f + k / g);
        a = (1.0f - k / g) / (1.0f + k / g);
    }
    c[3] = a;
    // Negating both one-sample-delay terms swaps DC and half the rate.
    if (high)
        c[3] = -c[3];
    else
        c[1] = -c[1];
    c[2] = c[4] = 0.0f;
}
