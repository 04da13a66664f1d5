#include "engine/VoiceMix.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/VoiceBlock.h"
#include "engine/VoiceMixLanes.h"

namespace y5 {

using namespace mix;

namespace {

// Rising ramps stop at their target from below, falling and flat ones from above.
inline void Ramp(float& current, float step, float target) {
    const float next = current + step;
    current = step > 0.0f ? std::min(next, target) : std::max(next, target);
}

} // namespace

void MixBlocksPortable(VoiceBlock* blocks, int count) {
    for (int i = 0; i < count; ++i)
        MixBlockPortable(blocks[i]);
}

void MixBlockPortable(VoiceBlock& b) {
    for (int l = 0; l < kVoiceLanes; ++l) {
        if (!((b.laneMask >> l) & 1u))
            continue;
        Ramp(b.pole[l], b.poleStep[l], b.poleTarget[l]);
        Ramp(b.compensation[l], b.compensationStep[l], b.compensationTarget[l]);
        Ramp(b.amplitude[l], b.amplitudeStep[l], b.amplitudeTarget[l]);
        Ramp(b.left[l], b.leftStep[l], b.leftTarget[l]);
        Ramp(b.right[l], b.rightStep[l], b.rightTarget[l]);

        // Two kernel rows around the fraction, blended linearly.
        const int16_t* s = b.wave[l] + b.position[l];
        const float x = 4.0f * b.fraction[l];
        const int r = std::min(static_cast<int>(x), kLastRow);
        const int16_t* k0 = (*b.kernelSet[l])[r];
        const int16_t* k1 = (*b.kernelSet[l])[r + 1];
        float y0 = 0.0f, y1 = 0.0f;
        for (int i = 0; i < kKernelTapCount; ++i) {
            y0 += static_cast<float>(s[i] * k0[i]);
            y1 += static_cast<float>(s[i] * k1[i]);
        }
        const float y = y0 + (y1 - y0) * (x - static_cast<float>(r));

        // Four one-pole stages; the resonance feeds the last stage back through a first-order
        // all-pass that brings the loop into phase at the cutoff.
        const float p = b.pole[l];
        const float c = b.compensation[l];
        const float w = b.stage[3][l] - b.allPass[l] * c;
        const float feedback = w * c + b.allPass[l];
        b.allPass[l] = w;
        float u = std::clamp(y * kInputScale - feedback * b.resonance[l], -kStageLimit, kStageLimit);
        for (auto& stage : b.stage) {
            u = u + p * (stage[l] - u);
            stage[l] = u;
        }

        const float out = u * b.amplitude[l] * kOutputScale;
        *b.bus1[l] += out * b.left[l];
        *b.bus2[l] += out * b.right[l];

        const float t = b.fraction[l] + b.increment[l];
        const float whole = std::trunc(t);
        b.position[l] += static_cast<int32_t>(whole);
        b.fraction[l] = t - whole;
        if (b.position[l] >= b.end[l])
            WrapPosition(b, l);
    }
}

#if defined(__SSE2__)

namespace {

inline __m128 RampLanes(float* current, const float* step, const float* target) {
    const __m128 s = _mm_load_ps(step);
    const __m128 t = _mm_load_ps(target);
    const __m128 next = _mm_add_ps(_mm_load_ps(current), s);
    const __m128 rising = _mm_cmpgt_ps(s, _mm_setzero_ps());
    const __m128 v = _mm_or_ps(_mm_and_ps(rising, _mm_min_ps(next, t)), _mm_andnot_ps(rising, _mm_max_ps(next, t)));
    _mm_store_ps(current, v);
    return v;
}

// Element l: the sum of the four elements of a[l].
inline __m128 SumEach(__m128 a0, __m128 a1, __m128 a2, __m128 a3) {
    _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
    return _mm_add_ps(_mm_add_ps(a0, a1), _mm_add_ps(a2, a3));
}

// The four lanes add into the four partial sums of one bus.
inline bool SharedRow(float* const* bus) {
    return bus[1] == bus[0] + 1 && bus[2] == bus[0] + 2 && bus[3] == bus[0] + 3;
}

inline void AddLanes(float* row, __m128 values) {
    _mm_storeu_ps(row, _mm_add_ps(_mm_loadu_ps(row), values));
}

inline __m128i LoadTaps(const int16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Ramps, the two kernel rows around the fraction and their blend: the filter input of four
// lanes. The eight products of a kernel row are summed in pairs as exact 32-bit integers
// (|sample x tap| < 2^30), then in float.
inline __m128 InputLanes(VoiceBlock& b, uint32_t mask) {
    RampLanes(b.pole, b.poleStep, b.poleTarget);
    RampLanes(b.compensation, b.compensationStep, b.compensationTarget);
    RampLanes(b.amplitude, b.amplitudeStep, b.amplitudeTarget);
    RampLanes(b.left, b.leftStep, b.leftTarget);
    RampLanes(b.right, b.rightStep, b.rightTarget);

    const __m128 x = _mm_mul_ps(_mm_load_ps(b.fraction), _mm_set1_ps(4.0f));
    alignas(16) int32_t row[kVoiceLanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(row), _mm_cvttps_epi32(x));
    __m128 p0[kVoiceLanes], p1[kVoiceLanes];
    for (int l = 0; l < kVoiceLanes; ++l) {
        row[l] = std::min(row[l], kLastRow);
        const int16_t* src = ((mask >> l) & 1u) ? b.wave[l] + b.position[l] : kSilence;
        _mm_prefetch(reinterpret_cast<const char*>(src) + kPrefetchBytes, _MM_HINT_T0);
        const KernelSet& kernels = *b.kernelSet[l];
        const __m128i s = LoadTaps(src);
        p0[l] = _mm_cvtepi32_ps(_mm_madd_epi16(s, LoadTaps(kernels[row[l]])));
        p1[l] = _mm_cvtepi32_ps(_mm_madd_epi16(s, LoadTaps(kernels[row[l] + 1])));
    }
    const __m128 y0 = SumEach(p0[0], p0[1], p0[2], p0[3]);
    const __m128 y1 = SumEach(p1[0], p1[1], p1[2], p1[3]);
    const __m128 r = _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(row)));
    return _mm_add_ps(y0, _mm_mul_ps(_mm_sub_ps(y1, y0), _mm_sub_ps(x, r)));
}

// The filter, amplitude and pan of four lanes into their buses. Lanes that share their buses
// add as one vector (the four partial sums of a bus lie side by side), others lane by lane.
inline void FilterLanes(VoiceBlock& b, uint32_t mask, __m128 y) {
    const __m128 compensation = _mm_load_ps(b.compensation);
    const __m128 pole = _mm_load_ps(b.pole);
    const __m128 allPass = _mm_load_ps(b.allPass);
    const __m128 w = _mm_sub_ps(_mm_load_ps(b.stage[3]), _mm_mul_ps(allPass, compensation));
    const __m128 feedback = _mm_add_ps(_mm_mul_ps(w, compensation), allPass);
    _mm_store_ps(b.allPass, w);
    __m128 u = _mm_sub_ps(_mm_mul_ps(y, _mm_set1_ps(kInputScale)), _mm_mul_ps(feedback, _mm_load_ps(b.resonance)));
    u = _mm_min_ps(_mm_max_ps(u, _mm_set1_ps(-kStageLimit)), _mm_set1_ps(kStageLimit));
    for (auto& stage : b.stage) {
        u = _mm_add_ps(u, _mm_mul_ps(pole, _mm_sub_ps(_mm_load_ps(stage), u)));
        _mm_store_ps(stage, u);
    }
    const __m128 active = _mm_load_ps(reinterpret_cast<const float*>(kLaneMasks.masks[mask]));
    const __m128 out =
        _mm_and_ps(active, _mm_mul_ps(_mm_mul_ps(u, _mm_load_ps(b.amplitude)), _mm_set1_ps(kOutputScale)));
    const __m128 outLeft = _mm_mul_ps(out, _mm_load_ps(b.left));
    const __m128 outRight = _mm_mul_ps(out, _mm_load_ps(b.right));
    if (SharedRow(b.bus1) && SharedRow(b.bus2)) {
        AddLanes(b.bus1[0], outLeft);
        AddLanes(b.bus2[0], outRight);
        return;
    }
    alignas(16) float left[kVoiceLanes], right[kVoiceLanes];
    _mm_store_ps(left, outLeft);
    _mm_store_ps(right, outRight);
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((mask >> l) & 1u) {
            *b.bus1[l] += left[l];
            *b.bus2[l] += right[l];
        }
    }
}

// The playing positions of the active lanes move on; the others keep theirs.
inline void AdvanceLanes(VoiceBlock& b, uint32_t mask) {
    const __m128i active = _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneMasks.masks[mask]));
    const __m128 fraction = _mm_load_ps(b.fraction);
    const __m128 t = _mm_add_ps(fraction, _mm_load_ps(b.increment));
    const __m128i whole = _mm_cvttps_epi32(t);
    const __m128i position =
        _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.position)), _mm_and_si128(whole, active));
    _mm_store_si128(reinterpret_cast<__m128i*>(b.position), position);
    const __m128 activeLanes = _mm_castsi128_ps(active);
    const __m128 next = _mm_sub_ps(t, _mm_cvtepi32_ps(whole));
    _mm_store_ps(b.fraction, _mm_or_ps(_mm_and_ps(activeLanes, next), _mm_andnot_ps(activeLanes, fraction)));
    const __m128i last = _mm_sub_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(b.end)), _mm_set1_epi32(1));
    const int atEnd = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(active, _mm_cmpgt_epi32(position, last))));
    for (int l = 0; atEnd != 0 && l < kVoiceLanes; ++l) {
        if ((atEnd >> l) & 1)
            WrapPosition(b, l);
    }
}

} // namespace

// The lane-by-lane arithmetic above, four lanes per instruction. Inactive lanes run along on
// silence (their filters are empty, so they stay at 0), keep their position and add nothing to
// any bus. The work is done in three passes over the blocks, so that the filter's long chain of
// dependent steps in one block overlaps with those of the next blocks.
void MixBlocksSse2(VoiceBlock* blocks, int count) {
    alignas(16) float input[kVoiceBlockCount][kVoiceLanes];
    count = std::min(count, kVoiceBlockCount);
    for (int i = 0; i < count; ++i) {
        if (const uint32_t mask = blocks[i].laneMask & 15u)
            _mm_store_ps(input[i], InputLanes(blocks[i], mask));
    }
    for (int i = 0; i < count; ++i) {
        if (const uint32_t mask = blocks[i].laneMask & 15u)
            FilterLanes(blocks[i], mask, _mm_load_ps(input[i]));
    }
    for (int i = 0; i < count; ++i) {
        if (const uint32_t mask = blocks[i].laneMask & 15u)
            AdvanceLanes(blocks[i], mask);
    }
}

#endif

namespace {

// The widest form the processor runs, chosen once when the library is loaded.
MixRoutine ChooseMix() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
        return MixBlocksAvx2;
#endif
#if defined(__SSE2__)
    return MixBlocksSse2;
#else
    return MixBlocksPortable;
#endif
}

const MixRoutine gMix = ChooseMix();

} // namespace

void MixBlocks(VoiceBlock* blocks, int count) {
    gMix(blocks, count);
}

MixRoutine ChosenMix() {
    return gMix;
}

#if defined(__SSE__)
DenormalGuard::DenormalGuard() : saved_(_mm_getcsr()) {
    constexpr unsigned kFlushToZero = 0x8000;
    constexpr unsigned kDenormalsAreZero = 0x0040;
    _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero);
}
DenormalGuard::~DenormalGuard() {
    _mm_setcsr(saved_);
}
#else
DenormalGuard::DenormalGuard() = default;
DenormalGuard::~DenormalGuard() = default;
#endif

} // namespace y5
