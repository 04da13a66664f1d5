// An in-place radix-2 FFT over complex doubles, shared by the tools and the tests: the sound-set
// generator adds the partials of a loop by one inverse transform, the tests measure spectra.
#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace y5::dsp {

// a.size() must be a power of two. The forward transform takes e^(-2 pi i k n / N), the inverse
// (inverse true) e^(+2 pi i k n / N) without the 1/N scale. Every twiddle factor is computed on
// its own rather than by repeated multiplication, so long transforms keep their precision.
inline void Fft(std::vector<std::complex<double>>& a, bool inverse = false) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) { // bit-reversed order
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = (inverse ? kTwoPi : -kTwoPi) / static_cast<double>(len);
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w(std::cos(angle * k), std::sin(angle * k));
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

} // namespace y5::dsp
