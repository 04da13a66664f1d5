// The voice mix eight lanes at a time: two active blocks share each 256-bit vector, block a in
// the low half and block b in the high half. Every lane goes through the operations of the SSE2
// form in the same order (products summed in pairs as integers, then (e0 + e1) + (e2 + e3); the
// filter and ramps step for step; no fused multiply-add), and the blocks add into the buses in
// the order the SSE2 form adds them, so the sound is the same to the bit. Built for AVX2 by a
// target attribute on these functions alone: nothing here reaches code that runs on processors
// without it, and MixBlocks calls it only where the processor has it.
#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>

#include "engine/VoiceBlock.h"
#include "engine/VoiceMix.h"
#include "engine/VoiceMixLanes.h"

#define Y5_AVX2 __attribute__((target("avx2"), always_inline)) inline

namespace y5 {

using namespace mix;

namespace {

// The two blocks of a pair.
struct Pair {
    VoiceBlock* a;
    VoiceBlock* b;
};

Y5_AVX2 __m256 Load(const float* a, const float* b) {
    return _mm256_set_m128(_mm_load_ps(b), _mm_load_ps(a));
}

Y5_AVX2 __m256i LoadInt(const int32_t* a, const int32_t* b) {
    return _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(b)),
                            _mm_load_si128(reinterpret_cast<const __m128i*>(a)));
}

Y5_AVX2 void Store(float* a, float* b, __m256 v) {
    _mm_store_ps(a, _mm256_castps256_ps128(v));
    _mm_store_ps(b, _mm256_extractf128_ps(v, 1));
}

Y5_AVX2 void StoreInt(int32_t* a, int32_t* b, __m256i v) {
    _mm_store_si128(reinterpret_cast<__m128i*>(a), _mm256_castsi256_si128(v));
    _mm_store_si128(reinterpret_cast<__m128i*>(b), _mm256_extracti128_si256(v, 1));
}

// A float field of both blocks of a pair, as one vector.
#define Y5_LOAD(pair, field) Load((pair).a->field, (pair).b->field)
#define Y5_STORE(pair, field, v) Store((pair).a->field, (pair).b->field, (v))

Y5_AVX2 __m256 RampLanes(float* ca, float* cb, const float* sa, const float* sb, const float* ta, const float* tb) {
    const __m256 s = Load(sa, sb);
    const __m256 t = Load(ta, tb);
    const __m256 next = _mm256_add_ps(Load(ca, cb), s);
    const __m256 rising = _mm256_cmp_ps(s, _mm256_setzero_ps(), _CMP_GT_OS);
    const __m256 v =
        _mm256_or_ps(_mm256_and_ps(rising, _mm256_min_ps(next, t)), _mm256_andnot_ps(rising, _mm256_max_ps(next, t)));
    Store(ca, cb, v);
    return v;
}

#define Y5_RAMP(pair, current, step, target)                                                                           \
    RampLanes((pair).a->current, (pair).b->current, (pair).a->step, (pair).b->step, (pair).a->target, (pair).b->target)

Y5_AVX2 __m256i LoadTwoTaps(const int16_t* low, const int16_t* high) {
    return _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(high)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(low)));
}

// Per half the SSE2 form's transpose and sums: element l is (e0 + e1) + (e2 + e3) of vector l.
Y5_AVX2 __m256 SumEach(__m256 a0, __m256 a1, __m256 a2, __m256 a3) {
    const __m256 t0 = _mm256_unpacklo_ps(a0, a1);
    const __m256 t1 = _mm256_unpacklo_ps(a2, a3);
    const __m256 t2 = _mm256_unpackhi_ps(a0, a1);
    const __m256 t3 = _mm256_unpackhi_ps(a2, a3);
    const __m256 e0 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 e1 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 e2 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 e3 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
    return _mm256_add_ps(_mm256_add_ps(e0, e1), _mm256_add_ps(e2, e3));
}

// The ramps, both kernel rows and their blend for the eight lanes of a pair.
Y5_AVX2 __m256 InputLanes(const Pair& p) {
    Y5_RAMP(p, pole, poleStep, poleTarget);
    Y5_RAMP(p, compensation, compensationStep, compensationTarget);
    Y5_RAMP(p, amplitude, amplitudeStep, amplitudeTarget);
    Y5_RAMP(p, left, leftStep, leftTarget);
    Y5_RAMP(p, right, rightStep, rightTarget);

    const __m256 x = _mm256_mul_ps(Y5_LOAD(p, fraction), _mm256_set1_ps(4.0f));
    alignas(32) int32_t row[2 * kVoiceLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(row), _mm256_cvttps_epi32(x));
    // Lane l of block a and lane l of block b side by side in one vector.
    const int16_t* src[2 * kVoiceLanes];
    const KernelSet* kernels[2 * kVoiceLanes];
    for (int i = 0; i < 2 * kVoiceLanes; ++i) {
        const VoiceBlock& block = i < kVoiceLanes ? *p.a : *p.b;
        const int l = i % kVoiceLanes;
        row[i] = std::min(row[i], kLastRow);
        src[i] = ((block.laneMask >> l) & 1u) ? block.wave[l] + block.position[l] : kSilence;
        _mm_prefetch(reinterpret_cast<const char*>(src[i]) + kPrefetchBytes, _MM_HINT_T0);
        kernels[i] = block.kernelSet[l];
    }
    __m256 p0[kVoiceLanes], p1[kVoiceLanes];
    for (int l = 0; l < kVoiceLanes; ++l) {
        const int h = l + kVoiceLanes;
        const __m256i s = LoadTwoTaps(src[l], src[h]);
        p0[l] = _mm256_cvtepi32_ps(_mm256_madd_epi16(s, LoadTwoTaps((*kernels[l])[row[l]], (*kernels[h])[row[h]])));
        p1[l] =
            _mm256_cvtepi32_ps(_mm256_madd_epi16(s, LoadTwoTaps((*kernels[l])[row[l] + 1], (*kernels[h])[row[h] + 1])));
    }
    const __m256 y0 = SumEach(p0[0], p0[1], p0[2], p0[3]);
    const __m256 y1 = SumEach(p1[0], p1[1], p1[2], p1[3]);
    const __m256 r = _mm256_cvtepi32_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(row)));
    return _mm256_add_ps(y0, _mm256_mul_ps(_mm256_sub_ps(y1, y0), _mm256_sub_ps(x, r)));
}

// The four lanes of one block add into their buses: as one vector where they share a bus row.
Y5_AVX2 void AddToBuses(VoiceBlock& b, __m128 outLeft, __m128 outRight) {
    const auto sharedRow = [](float* const* bus) {
        return bus[1] == bus[0] + 1 && bus[2] == bus[0] + 2 && bus[3] == bus[0] + 3;
    };
    if (sharedRow(b.bus1) && sharedRow(b.bus2)) {
        _mm_storeu_ps(b.bus1[0], _mm_add_ps(_mm_loadu_ps(b.bus1[0]), outLeft));
        _mm_storeu_ps(b.bus2[0], _mm_add_ps(_mm_loadu_ps(b.bus2[0]), outRight));
        return;
    }
    alignas(16) float left[kVoiceLanes], right[kVoiceLanes];
    _mm_store_ps(left, outLeft);
    _mm_store_ps(right, outRight);
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((b.laneMask >> l) & 1u) {
            *b.bus1[l] += left[l];
            *b.bus2[l] += right[l];
        }
    }
}

Y5_AVX2 __m256i ActiveLanes(const Pair& p) {
    return LoadInt(kLaneMasks.masks[p.a->laneMask & 15u], kLaneMasks.masks[p.b->laneMask & 15u]);
}

// The filter, amplitude and pan of the eight lanes; block a adds into the buses before block b.
Y5_AVX2 void FilterLanes(const Pair& p, __m256 y) {
    const __m256 compensation = Y5_LOAD(p, compensation);
    const __m256 pole = Y5_LOAD(p, pole);
    const __m256 allPass = Y5_LOAD(p, allPass);
    const __m256 w = _mm256_sub_ps(Y5_LOAD(p, stage[3]), _mm256_mul_ps(allPass, compensation));
    const __m256 feedback = _mm256_add_ps(_mm256_mul_ps(w, compensation), allPass);
    Y5_STORE(p, allPass, w);
    __m256 u =
        _mm256_sub_ps(_mm256_mul_ps(y, _mm256_set1_ps(kInputScale)), _mm256_mul_ps(feedback, Y5_LOAD(p, resonance)));
    u = _mm256_min_ps(_mm256_max_ps(u, _mm256_set1_ps(-kStageLimit)), _mm256_set1_ps(kStageLimit));
    for (int s = 0; s < 4; ++s) {
        u = _mm256_add_ps(u, _mm256_mul_ps(pole, _mm256_sub_ps(Y5_LOAD(p, stage[s]), u)));
        Y5_STORE(p, stage[s], u);
    }
    const __m256 active = _mm256_castsi256_ps(ActiveLanes(p));
    const __m256 out =
        _mm256_and_ps(active, _mm256_mul_ps(_mm256_mul_ps(u, Y5_LOAD(p, amplitude)), _mm256_set1_ps(kOutputScale)));
    const __m256 outLeft = _mm256_mul_ps(out, Y5_LOAD(p, left));
    const __m256 outRight = _mm256_mul_ps(out, Y5_LOAD(p, right));
    AddToBuses(*p.a, _mm256_castps256_ps128(outLeft), _mm256_castps256_ps128(outRight));
    AddToBuses(*p.b, _mm256_extractf128_ps(outLeft, 1), _mm256_extractf128_ps(outRight, 1));
}

// The playing positions of the active lanes move on; the others keep theirs.
Y5_AVX2 void AdvanceLanes(const Pair& p) {
    const __m256i active = ActiveLanes(p);
    const __m256 fraction = Y5_LOAD(p, fraction);
    const __m256 t = _mm256_add_ps(fraction, Y5_LOAD(p, increment));
    const __m256i whole = _mm256_cvttps_epi32(t);
    const __m256i position = _mm256_add_epi32(LoadInt(p.a->position, p.b->position), _mm256_and_si256(whole, active));
    StoreInt(p.a->position, p.b->position, position);
    const __m256 activeLanes = _mm256_castsi256_ps(active);
    const __m256 next = _mm256_sub_ps(t, _mm256_cvtepi32_ps(whole));
    Y5_STORE(p, fraction, _mm256_or_ps(_mm256_and_ps(activeLanes, next), _mm256_andnot_ps(activeLanes, fraction)));
    const __m256i last = _mm256_sub_epi32(LoadInt(p.a->end, p.b->end), _mm256_set1_epi32(1));
    const int atEnd =
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(active, _mm256_cmpgt_epi32(position, last))));
    for (int i = 0; atEnd != 0 && i < 2 * kVoiceLanes; ++i) {
        if ((atEnd >> i) & 1)
            WrapPosition(i < kVoiceLanes ? *p.a : *p.b, i % kVoiceLanes);
    }
}

} // namespace

// The active blocks are taken in order, two at a time, in the SSE2 form's three passes (so the
// filter chains of many pairs overlap); an odd last block goes through the SSE2 form on its own,
// after every pair, which keeps the order of the additions into the buses.
__attribute__((target("avx2"))) void MixBlocksAvx2(VoiceBlock* blocks, int count) {
    Pair pairs[kVoiceBlockCount / 2];
    alignas(32) float input[kVoiceBlockCount / 2][2 * kVoiceLanes];
    count = std::min(count, kVoiceBlockCount);
    int pairCount = 0;
    VoiceBlock* waiting = nullptr;
    for (int i = 0; i < count; ++i) {
        if (!(blocks[i].laneMask & 15u))
            continue;
        if (!waiting) {
            waiting = &blocks[i];
        } else {
            pairs[pairCount++] = {waiting, &blocks[i]};
            waiting = nullptr;
        }
    }
    for (int i = 0; i < pairCount; ++i)
        _mm256_store_ps(input[i], InputLanes(pairs[i]));
    for (int i = 0; i < pairCount; ++i)
        FilterLanes(pairs[i], _mm256_load_ps(input[i]));
    for (int i = 0; i < pairCount; ++i)
        AdvanceLanes(pairs[i]);
    if (waiting)
        MixBlocksSse2(waiting, 1);
}

} // namespace y5

#endif
