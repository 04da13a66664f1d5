// The drive effects' soft clipper, on its own so that what draws its curve takes nothing else.
#pragma once

#include <cmath>
#include <cstdint>

namespace y5 {

// The soft clipper: with t = 1 - k |k x| (k = 0.999), sign(x) (k - k t^Power). It is 0 at x = 0
// and approaches 0.999 at |x| = 1; a higher power clips harder.
template <int32_t Power> inline float SoftClip(float x) {
    constexpr float k = 0.999f;
    const float t = 1.0f - k * std::fabs(k * x);
    float tp = t;
    for (int32_t p = 1; p < Power; p *= 2)
        tp *= tp;
    const float y = k - k * tp;
    return x < 0.0f ? -y : y;
}

} // namespace y5
