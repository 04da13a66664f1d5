// Conversions between host values (normalised floats 0..1) and integer parameter values.
// Shared by the host core, the VST wrapper and the effect section, so they live with the engine,
// which depends on nothing. All arithmetic is single precision and truncates toward zero; the
// clamps are applied to the truncated integer.
#pragma once

#include <cmath>
#include <cstdint>

namespace y5 {

// Truncation toward zero that never overflows: host values are outside input, so NaN and
// infinities must not reach a float-to-int cast. NaN gives 0; values beyond int range saturate.
inline int32_t TruncToInt(float v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

inline int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace y5

inline float NormalizeValue(float value, float min, float max) { return (value - min) / (max - min); }

// count steps starting at offset; x = 1.0 selects the last step.
inline int32_t NormalizedToIndex(int32_t count, int32_t offset, float x) {
    return y5::ClampInt(y5::TruncToInt(static_cast<float>(count) * x), 0, count - 1) + offset;
}

inline bool NormalizedToBool(float x) { return x >= 0.5f; }

inline float IndexToNormalized(int32_t index, int32_t count, int32_t offset) {
    if (count < 2) // a single-step range has only the value 0
        return 0.0f;
    return static_cast<float>(y5::ClampInt(index - offset, 0, count - 1)) / static_cast<float>(count - 1);
}

// The inverse of IndexToNormalized: count * x - 1 / (2 * count) as one fused multiply-add.
inline int32_t NormalizedToIndexRounded(int32_t count, int32_t offset, float x) {
    const float c = static_cast<float>(count);
    const float v = std::fmaf(c, x, -1.0f / (2.0f * c));
    return y5::ClampInt(y5::TruncToInt(v), 0, count - 1) + offset;
}
