// Block arithmetic of the effect sections and the host's bus mixing, four frames at a time. A
// block's formula is written once, as a generic lambda handed to ForFrames: it runs on four-lane
// vectors for whole groups of four frames and on single floats for the rest, with the same
// operations in the same order for every frame. Nothing is summed across frames, so each frame's
// result is the scalar one to the bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace y5::block {

inline constexpr int32_t kMaxFrames = 32; // the longest block the ramps below take

#if defined(__SSE__)
using V4 = __m128;
#else
typedef float V4 __attribute__((vector_size(16)));
#endif

// The width tags ForFrames passes to its body.
struct Four {};
struct One {};

inline V4 Load(Four, const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline float Load(One, const float* p) {
    return *p;
}
inline void Store(Four, float* p, V4 v) {
    std::memcpy(p, &v, sizeof(v));
}
inline void Store(One, float* p, float v) {
    *p = v;
}
inline V4 Splat(Four, float x) {
    return V4{x, x, x, x};
}
inline float Splat(One, float x) {
    return x;
}

// x < lo ? lo : (x > hi ? hi : x), a NaN passed through.
inline float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
inline V4 Clamp(V4 x, V4 lo, V4 hi) {
#if defined(__SSE__)
    // minps and maxps return their second operand unless their comparison holds (hi < x, lo > y),
    // so a NaN goes through both, as in the scalar form.
    return _mm_max_ps(lo, _mm_min_ps(hi, x));
#else
    const V4 y = x > hi ? hi : x;
    return x < lo ? lo : y;
#endif
}
inline float ClampUnit(float x) {
    return Clamp(x, -1.0f, 1.0f);
}
inline V4 ClampUnit(V4 x) {
    return Clamp(x, Splat(Four{}, -1.0f), Splat(Four{}, 1.0f));
}

// |v| < limit ? 0 : v, a NaN passed through.
inline float ZeroBelow(float v, float limit) {
    return std::fabs(v) < limit ? 0.0f : v;
}
inline V4 ZeroBelow(V4 v, V4 limit) {
#if defined(__SSE__)
    const V4 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
    return _mm_andnot_ps(_mm_cmplt_ps(magnitude, limit), v);
#else
    const V4 magnitude = v < 0.0f ? -v : v;
    return magnitude < limit ? V4{} : v;
#endif
}

// body(w, f) for the frames 0..frames - 1: w is Four{} for frames f..f + 3, One{} for the last
// frames % 4.
template <class Body> inline void ForFrames(int32_t frames, Body&& body) {
    int32_t f = 0;
    for (; f + 4 <= frames; f += 4)
        body(Four{}, f);
    for (; f < frames; ++f)
        body(One{}, f);
}

// frames copies of v.
inline void Fill(float* p, int32_t frames, float v) {
    ForFrames(frames, [&](auto w, int32_t f) { Store(w, p + f, Splat(w, v)); });
}

// Four gains stepped once per frame as g = k g + T - floor (the effect sections' fades): frames
// f of ramp[i] receives gain i after the step of frame f, and gain ends on the last of them.
// Lane i of the vector steps gain i with the scalar form's operations. A set of gains that the
// step leaves as they are (to the bit) stays there, and is written without stepping. Each ramp
// has room for kMaxFrames frames.
inline void StepGains(float* gain, const float* coefficient, const float* target, float floor, int32_t frames,
                      float (*ramp)[kMaxFrames]) {
    V4 g = Load(Four{}, gain);
    const V4 k = Load(Four{}, coefficient);
    const V4 t = Load(Four{}, target);
    const V4 lowest = Splat(Four{}, floor);
    const V4 first = k * g + t - lowest;
    if (frames > 0 && std::memcmp(&first, &g, sizeof(V4)) == 0) {
        for (int32_t i = 0; i < 4; ++i) {
            const V4 held = Splat(Four{}, gain[i]);
            for (int32_t f = 0; f < kMaxFrames; f += 4) // the whole ramp: quicker than counting
                Store(Four{}, ramp[i] + f, held);
        }
        return;
    }
    alignas(16) float steps[kMaxFrames][4];
    for (int32_t f = 0; f < frames; ++f) {
        g = k * g + t - lowest;
        Store(Four{}, steps[f], g);
    }
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t i = 0; i < 4; ++i)
            ramp[i][f] = steps[f][i];
    Store(Four{}, gain, g);
}

} // namespace y5::block
