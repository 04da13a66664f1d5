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

namespace {

// One sample of a block, lane by lane, adding into bus rows `offset` floats on.
void MixSamplePortable(VoiceBlock& b, int offset) {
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
        b.bus1[l][offset] += out * b.left[l];
        b.bus2[l][offset] += out * b.right[l];

        const float t = b.fraction[l] + b.increment[l];
        const float whole = std::trunc(t);
        b.position[l] += static_cast<int32_t>(whole);
        b.fraction[l] = t - whole;
        if (b.position[l] >= b.end[l])
            WrapPosition(b, l);
    }
}

} // namespace

void MixGroupPortable(VoiceBlock* const* group, int count, int row, int frames) {
    for (int n = 0; n < frames; ++n) {
        for (int k = 0; k < count; ++k)
            MixSamplePortable(*group[k], (row + n) * kVoiceLanes);
    }
}

#if defined(__SSE2__)

namespace {

// What stays the same for a block through a run: which way each ramp goes, the active lanes,
// where each lane reads and adds.
struct BlockRun {
    __m128 rising[5]; // pole, compensation, amplitude, left, right
    __m128i active;
    __m128i last;                     // end - 1
    const int16_t* base[kVoiceLanes]; // the wave data, kSilence for an inactive lane
    const KernelSet* kernels[kVoiceLanes];
    bool shared;
    uint32_t mask;
};

inline __m128 Rising(const float* step) {
    return _mm_cmpgt_ps(_mm_load_ps(step), _mm_setzero_ps());
}

inline void RampLanes(float* current, const float* step, const float* target, __m128 rising) {
    const __m128 t = _mm_load_ps(target);
    const __m128 next = _mm_add_ps(_mm_load_ps(current), _mm_load_ps(step));
    _mm_store_ps(current,
                 _mm_or_ps(_mm_and_ps(rising, _mm_min_ps(next, t)), _mm_andnot_ps(rising, _mm_max_ps(next, t))));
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

inline __m128i LoadInts(const int32_t* p) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
}

BlockRun StartRun(const VoiceBlock& b) {
    BlockRun r;
    r.rising[0] = Rising(b.poleStep);
    r.rising[1] = Rising(b.compensationStep);
    r.rising[2] = Rising(b.amplitudeStep);
    r.rising[3] = Rising(b.leftStep);
    r.rising[4] = Rising(b.rightStep);
    r.mask = b.laneMask & 15u;
    r.active = LoadInts(kLaneMasks.masks[r.mask]);
    r.last = _mm_sub_epi32(LoadInts(b.end), _mm_set1_epi32(1));
    for (int l = 0; l < kVoiceLanes; ++l) {
        r.base[l] = ((r.mask >> l) & 1u) ? b.wave[l] : kSilence;
        r.kernels[l] = b.kernelSet[l];
    }
    r.shared = SharedRow(b.bus1) && SharedRow(b.bus2);
    return r;
}

// Ramps, the two kernel rows around the fraction and their blend: the filter input of four
// lanes. The eight products of a kernel row are summed in pairs as exact 32-bit integers
// (|sample x tap| < 2^30), then in float. Inactive lanes read silence.
inline __m128 InputLanes(VoiceBlock& b, const BlockRun& r) {
    RampLanes(b.pole, b.poleStep, b.poleTarget, r.rising[0]);
    RampLanes(b.compensation, b.compensationStep, b.compensationTarget, r.rising[1]);
    RampLanes(b.amplitude, b.amplitudeStep, b.amplitudeTarget, r.rising[2]);
    RampLanes(b.left, b.leftStep, b.leftTarget, r.rising[3]);
    RampLanes(b.right, b.rightStep, b.rightTarget, r.rising[4]);

    const __m128 x = _mm_mul_ps(_mm_load_ps(b.fraction), _mm_set1_ps(4.0f));
    alignas(16) int32_t row[kVoiceLanes];
    alignas(16) int32_t position[kVoiceLanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(row), _mm_cvttps_epi32(x));
    _mm_store_si128(reinterpret_cast<__m128i*>(position), _mm_and_si128(LoadInts(b.position), r.active));
    __m128 p0[kVoiceLanes], p1[kVoiceLanes];
    for (int l = 0; l < kVoiceLanes; ++l) {
        row[l] = std::min(row[l], kLastRow);
        const int16_t* src = r.base[l] + position[l];
        _mm_prefetch(reinterpret_cast<const char*>(src) + kPrefetchBytes, _MM_HINT_T0);
        const KernelSet& kernels = *r.kernels[l];
        const __m128i s = LoadTaps(src);
        p0[l] = _mm_cvtepi32_ps(_mm_madd_epi16(s, LoadTaps(kernels[row[l]])));
        p1[l] = _mm_cvtepi32_ps(_mm_madd_epi16(s, LoadTaps(kernels[row[l] + 1])));
    }
    const __m128 y0 = SumEach(p0[0], p0[1], p0[2], p0[3]);
    const __m128 y1 = SumEach(p1[0], p1[1], p1[2], p1[3]);
    const __m128 rows = _mm_cvtepi32_ps(LoadInts(row));
    return _mm_add_ps(y0, _mm_mul_ps(_mm_sub_ps(y1, y0), _mm_sub_ps(x, rows)));
}

// The filter, amplitude and pan of four lanes into their buses, `offset` floats on from the
// lanes' bus pointers. Lanes that share their buses add as one vector (the four partial sums of
// a bus lie side by side), others lane by lane.
inline void FilterLanes(VoiceBlock& b, const BlockRun& r, __m128 y, int offset) {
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
    const __m128 out = _mm_and_ps(_mm_castsi128_ps(r.active),
                                  _mm_mul_ps(_mm_mul_ps(u, _mm_load_ps(b.amplitude)), _mm_set1_ps(kOutputScale)));
    const __m128 outLeft = _mm_mul_ps(out, _mm_load_ps(b.left));
    const __m128 outRight = _mm_mul_ps(out, _mm_load_ps(b.right));
    if (r.shared) {
        AddLanes(b.bus1[0] + offset, outLeft);
        AddLanes(b.bus2[0] + offset, outRight);
        return;
    }
    alignas(16) float left[kVoiceLanes], right[kVoiceLanes];
    _mm_store_ps(left, outLeft);
    _mm_store_ps(right, outRight);
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((r.mask >> l) & 1u) {
            b.bus1[l][offset] += left[l];
            b.bus2[l][offset] += right[l];
        }
    }
}

// The playing positions of the active lanes move on; the others keep theirs.
inline void AdvanceLanes(VoiceBlock& b, const BlockRun& r) {
    const __m128 fraction = _mm_load_ps(b.fraction);
    const __m128 t = _mm_add_ps(fraction, _mm_load_ps(b.increment));
    const __m128i whole = _mm_cvttps_epi32(t);
    const __m128i position = _mm_add_epi32(LoadInts(b.position), _mm_and_si128(whole, r.active));
    _mm_store_si128(reinterpret_cast<__m128i*>(b.position), position);
    const __m128 activeLanes = _mm_castsi128_ps(r.active);
    const __m128 next = _mm_sub_ps(t, _mm_cvtepi32_ps(whole));
    _mm_store_ps(b.fraction, _mm_or_ps(_mm_and_ps(activeLanes, next), _mm_andnot_ps(activeLanes, fraction)));
    const int atEnd = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(r.active, _mm_cmpgt_epi32(position, r.last))));
    for (int l = 0; atEnd != 0 && l < kVoiceLanes; ++l) {
        if ((atEnd >> l) & 1)
            WrapPosition(b, l);
    }
}

} // namespace

// The lane-by-lane arithmetic above, four lanes per instruction. Inactive lanes run along on
// silence (their filters are empty, so they stay at 0), keep their position and add nothing to
// any bus. Each sample takes the inputs of all the group's blocks before their filters, so that
// the filter's long chain of dependent steps in one block overlaps with those of the others.
void MixGroupSse2(VoiceBlock* const* group, int count, int row, int frames) {
    BlockRun runs[kMixGroupBlocks];
    alignas(16) float input[kMixGroupBlocks][kVoiceLanes];
    count = std::min(count, kMixGroupBlocks);
    for (int k = 0; k < count; ++k)
        runs[k] = StartRun(*group[k]);
    for (int n = 0; n < frames; ++n) {
        for (int k = 0; k < count; ++k) {
            _mm_store_ps(input[k], InputLanes(*group[k], runs[k]));
            AdvanceLanes(*group[k], runs[k]);
        }
        const int offset = (row + n) * kVoiceLanes;
        for (int k = 0; k < count; ++k)
            FilterLanes(*group[k], runs[k], _mm_load_ps(input[k]), offset);
    }
}

#endif

const MixForm kPortableMix = {"portable", MixGroupPortable};
#if defined(__SSE2__)
const MixForm kSse2Mix = {"SSE2", MixGroupSse2};
#endif
#if defined(__x86_64__)
const MixForm kAvx2Mix = {"AVX2", MixGroupAvx2};
#endif

namespace {

// The widest form the processor runs.
const MixForm& ChooseMix() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
        return kAvx2Mix;
#endif
#if defined(__SSE2__)
    return kSse2Mix;
#else
    return kPortableMix;
#endif
}

} // namespace

const MixForm& ChosenMix() {
    static const MixForm& form = ChooseMix();
    return form;
}

void MixBlocks(const MixForm& form, VoiceBlock* blocks, int count, int frames) {
    VoiceBlock* group[kMixGroupBlocks];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (blocks[i].laneMask & 15u)
            group[n++] = &blocks[i];
        if (n == kMixGroupBlocks || (n > 0 && i == count - 1)) {
            form.run(group, n, 0, frames);
            n = 0;
        }
    }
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
