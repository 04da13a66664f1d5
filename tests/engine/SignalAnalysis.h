// Measurements of rendered signals for the engine tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace y5test {

// Frequency in Hz of a periodic signal from its rising zero crossings (linearly interpolated)
// in samples [from, end); 0 when fewer than two crossings are found.
inline double ZeroCrossingFrequency(const std::vector<float>& s, size_t from, double rate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = std::max<size_t>(from, 1); i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            const double t = static_cast<double>(i - 1) + s[i - 1] / static_cast<double>(s[i - 1] - s[i]);
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

inline float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// Bin k of the DFT of n values starting at from.
template <class T> std::complex<double> DftBin(const std::vector<T>& s, size_t from, size_t n, size_t k) {
    std::complex<double> sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(s[from + i]) * std::polar(1.0, -2.0 * std::numbers::pi * double(k * i % n) / n);
    return sum;
}

} // namespace y5test
