// Compile-time elementary functions, so that the effect tables derived from formulas are constant
// data built by the compiler rather than filled in at start-up. Accurate to about 1e-15 over the
// ranges the tables use, far below their 1/512 quantisation.
#pragma once

#include <cstdint>

namespace y5::cmath {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kLn2 = 0.69314718055994530942;
inline constexpr double kLn10 = 2.30258509299404568402;

constexpr double Exp(double x) {
    // x = n ln2 + r with |r| <= ln2 / 2, then a Taylor series for e^r.
    const double nReal = x / kLn2;
    const int64_t n = static_cast<int64_t>(nReal < 0 ? nReal - 0.5 : nReal + 0.5);
    const double r = x - static_cast<double>(n) * kLn2;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 30; ++k) {
        term *= r / k;
        sum += term;
    }
    double scale = 1.0;
    for (int64_t i = 0; i < (n < 0 ? -n : n); ++i)
        scale *= 2.0;
    return n < 0 ? sum / scale : sum * scale;
}

constexpr double Pow10(double y) {
    return Exp(y * kLn10);
}

constexpr double Cos(double x) {
    // Reduce to [-pi, pi], then a Taylor series.
    const double turns = x / (2.0 * kPi);
    const int64_t n = static_cast<int64_t>(turns < 0 ? turns - 0.5 : turns + 0.5);
    const double r = x - static_cast<double>(n) * 2.0 * kPi;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 30; ++k) {
        term *= -r * r / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// The nearest whole number, halves away from zero.
constexpr int32_t Round(double x) {
    return static_cast<int32_t>(x < 0 ? x - 0.5 : x + 0.5);
}

} // namespace y5::cmath
