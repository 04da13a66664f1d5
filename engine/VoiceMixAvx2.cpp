// The voice mix eight lanes at a time: two blocks share each 256-bit vector, block a in the low
// half and block b in the high half. For a run the lanes of each pair are copied side by side
// into a PairRun, worked on there and written back at the end. Every lane goes through the
// operations of the SSE2 form in the same order (products summed in pairs as integers, then
// (e0 + e1) + (e2 + e3); the filter and ramps step for step; no fused multiply-add), and the
// blocks add into the buses in the order the SSE2 form adds them, so the sound is the same to
// the bit. Built for AVX2 by a target attribute on these functions alone: nothing here reaches
// code that runs on processors without it, and the mix calls it only where the processor has it.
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

constexpr int kWide = 2 * kVoiceLanes;

// One ramp of eight lanes; `rising` is all ones where the step is above 0. A ramp whose lanes all
// stand on their targets stays there whatever the step (the min or max of two equal values is its
// second operand, the target), so it is left alone for the run.
struct alignas(32) RampRun {
    __m256 current, step, target, rising;
    bool moving;
};

// The lanes of a pair of blocks for a run. Lane i < 4 is lane i of block a, lane i >= 4 lane
// i - 4 of block b.
struct alignas(32) PairRun {
    RampRun pole, compensation, amplitude, left, right;
    __m256 allPass;
    __m256 stage[4];
    __m256 resonance;
    __m256 fraction;
    __m256 increment;
    __m256i position;
    __m256i last; // end - 1
    __m256i active;
    const int16_t* base[kWide]; // the wave data, kSilence for an inactive lane
    const KernelSet* kernels[kWide];
    VoiceBlock* a;
    VoiceBlock* b;
    bool sharedA, sharedB;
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

// A field of both blocks of a pair, as one vector.
#define Y5_LOAD(pair, field) Load((pair).a->field, (pair).b->field)
#define Y5_STORE(pair, field, v) Store((pair).a->field, (pair).b->field, (v))
#define Y5_START_RAMP(run, current, step, target)                                                                      \
    StartRamp((run).current, Y5_LOAD(run, current), Y5_LOAD(run, step), Y5_LOAD(run, target))

Y5_AVX2 void StartRamp(RampRun& r, __m256 current, __m256 step, __m256 target) {
    r.current = current;
    r.step = step;
    r.target = target;
    r.rising = _mm256_cmp_ps(step, _mm256_setzero_ps(), _CMP_GT_OS);
    const __m256i same = _mm256_cmpeq_epi32(_mm256_castps_si256(current), _mm256_castps_si256(target));
    r.moving = _mm256_movemask_ps(_mm256_castsi256_ps(same)) != 0xFF;
}

Y5_AVX2 void Ramp(RampRun& r) {
    if (!r.moving)
        return;
    const __m256 next = _mm256_add_ps(r.current, r.step);
    r.current = _mm256_blendv_ps(_mm256_max_ps(next, r.target), _mm256_min_ps(next, r.target), r.rising);
}

// The four lanes of a block add into their buses: as one vector where they share a bus row.
Y5_AVX2 bool SharedRows(const VoiceBlock& b) {
    const auto sharedRow = [](float* const* bus) {
        return bus[1] == bus[0] + 1 && bus[2] == bus[0] + 2 && bus[3] == bus[0] + 3;
    };
    return sharedRow(b.bus1) && sharedRow(b.bus2);
}

Y5_AVX2 void StartPair(PairRun& p, VoiceBlock* a, VoiceBlock* b) {
    p.a = a;
    p.b = b;
    Y5_START_RAMP(p, pole, poleStep, poleTarget);
    Y5_START_RAMP(p, compensation, compensationStep, compensationTarget);
    Y5_START_RAMP(p, amplitude, amplitudeStep, amplitudeTarget);
    Y5_START_RAMP(p, left, leftStep, leftTarget);
    Y5_START_RAMP(p, right, rightStep, rightTarget);
    p.allPass = Y5_LOAD(p, allPass);
    for (int s = 0; s < 4; ++s)
        p.stage[s] = Y5_LOAD(p, stage[s]);
    p.resonance = Y5_LOAD(p, resonance);
    p.fraction = Y5_LOAD(p, fraction);
    p.increment = Y5_LOAD(p, increment);
    p.position = LoadInt(a->position, b->position);
    p.last = _mm256_sub_epi32(LoadInt(a->end, b->end), _mm256_set1_epi32(1));
    p.active = LoadInt(kLaneMasks.masks[a->laneMask & 15u], kLaneMasks.masks[b->laneMask & 15u]);
    for (int i = 0; i < kWide; ++i) {
        const VoiceBlock& block = i < kVoiceLanes ? *a : *b;
        const int l = i % kVoiceLanes;
        p.base[i] = ((block.laneMask >> l) & 1u) ? block.wave[l] : kSilence;
        p.kernels[i] = block.kernelSet[l];
    }
    p.sharedA = SharedRows(*a);
    p.sharedB = SharedRows(*b);
}

// The playing state goes back to the blocks (the steps, targets and the like are only read).
Y5_AVX2 void StorePosition(PairRun& p) {
    Y5_STORE(p, fraction, p.fraction);
    StoreInt(p.a->position, p.b->position, p.position);
}

Y5_AVX2 void FinishPair(PairRun& p) {
    Y5_STORE(p, pole, p.pole.current);
    Y5_STORE(p, compensation, p.compensation.current);
    Y5_STORE(p, amplitude, p.amplitude.current);
    Y5_STORE(p, left, p.left.current);
    Y5_STORE(p, right, p.right.current);
    Y5_STORE(p, allPass, p.allPass);
    for (int s = 0; s < 4; ++s)
        Y5_STORE(p, stage[s], p.stage[s]);
    StorePosition(p);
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
Y5_AVX2 __m256 InputLanes(PairRun& p) {
    Ramp(p.pole);
    Ramp(p.compensation);
    Ramp(p.amplitude);
    Ramp(p.left);
    Ramp(p.right);

    const __m256 x = _mm256_mul_ps(p.fraction, _mm256_set1_ps(4.0f));
    const __m256i rows = _mm256_min_epi32(_mm256_cvttps_epi32(x), _mm256_set1_epi32(kLastRow));
    alignas(32) int32_t row[kWide];
    alignas(32) int32_t position[kWide];
    _mm256_store_si256(reinterpret_cast<__m256i*>(row), rows);
    _mm256_store_si256(reinterpret_cast<__m256i*>(position), _mm256_and_si256(p.position, p.active));
    const int16_t* src[kWide];
#pragma GCC unroll 8
    for (int i = 0; i < kWide; ++i) {
        src[i] = p.base[i] + position[i];
        _mm_prefetch(reinterpret_cast<const char*>(src[i]) + kPrefetchBytes, _MM_HINT_T0);
    }
    // Per lane one vector: its eight samples against row r in the low half and row r + 1 (which
    // follows it in the kernel set) in the high half. Summed four lanes at a time, the low halves
    // give the row r sums of those lanes and the high halves the row r + 1 sums.
    __m256 products[kWide];
#pragma GCC unroll 8
    for (int i = 0; i < kWide; ++i) {
        const __m256i samples = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src[i])));
        const __m256i taps = _mm256_loadu_si256(reinterpret_cast<const __m256i*>((*p.kernels[i])[row[i]]));
        products[i] = _mm256_cvtepi32_ps(_mm256_madd_epi16(samples, taps));
    }
    const __m256 a = SumEach(products[0], products[1], products[2], products[3]);
    const __m256 b = SumEach(products[4], products[5], products[6], products[7]);
    const __m256 y0 = _mm256_permute2f128_ps(a, b, 0x20);
    const __m256 y1 = _mm256_permute2f128_ps(a, b, 0x31);
    return _mm256_add_ps(y0, _mm256_mul_ps(_mm256_sub_ps(y1, y0), _mm256_sub_ps(x, _mm256_cvtepi32_ps(rows))));
}

// The playing positions of the active lanes move on; the others keep theirs.
Y5_AVX2 void AdvanceLanes(PairRun& p) {
    const __m256 t = _mm256_add_ps(p.fraction, p.increment);
    const __m256i whole = _mm256_cvttps_epi32(t);
    p.position = _mm256_add_epi32(p.position, _mm256_and_si256(whole, p.active));
    const __m256 next = _mm256_sub_ps(t, _mm256_cvtepi32_ps(whole));
    p.fraction = _mm256_blendv_ps(p.fraction, next, _mm256_castsi256_ps(p.active));
    const int atEnd =
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(p.active, _mm256_cmpgt_epi32(p.position, p.last))));
    if (atEnd == 0)
        return;
    StorePosition(p);
    for (int i = 0; i < kWide; ++i) {
        if ((atEnd >> i) & 1)
            WrapPosition(i < kVoiceLanes ? *p.a : *p.b, i % kVoiceLanes);
    }
    p.fraction = Y5_LOAD(p, fraction);
    p.position = LoadInt(p.a->position, p.b->position);
}

// The four lanes of one block add into their buses, `offset` floats on from the lanes' bus
// pointers: as one vector where they share a bus row.
Y5_AVX2 void AddToBuses(const VoiceBlock& b, bool shared, int offset, __m128 outLeft, __m128 outRight) {
    if (shared) {
        float* left = b.bus1[0] + offset;
        float* right = b.bus2[0] + offset;
        _mm_storeu_ps(left, _mm_add_ps(_mm_loadu_ps(left), outLeft));
        _mm_storeu_ps(right, _mm_add_ps(_mm_loadu_ps(right), outRight));
        return;
    }
    alignas(16) float left[kVoiceLanes], right[kVoiceLanes];
    _mm_store_ps(left, outLeft);
    _mm_store_ps(right, outRight);
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((b.laneMask >> l) & 1u) {
            b.bus1[l][offset] += left[l];
            b.bus2[l][offset] += right[l];
        }
    }
}

// The filter, amplitude and pan of the eight lanes; block a adds into the buses before block b.
Y5_AVX2 void FilterLanes(PairRun& p, __m256 y, int offset) {
    const __m256 compensation = p.compensation.current;
    const __m256 pole = p.pole.current;
    const __m256 allPass = p.allPass;
    const __m256 w = _mm256_sub_ps(p.stage[3], _mm256_mul_ps(allPass, compensation));
    const __m256 feedback = _mm256_add_ps(_mm256_mul_ps(w, compensation), allPass);
    p.allPass = w;
    __m256 u = _mm256_sub_ps(_mm256_mul_ps(y, _mm256_set1_ps(kInputScale)), _mm256_mul_ps(feedback, p.resonance));
    u = _mm256_min_ps(_mm256_max_ps(u, _mm256_set1_ps(-kStageLimit)), _mm256_set1_ps(kStageLimit));
#pragma GCC unroll 4
    for (int s = 0; s < 4; ++s) {
        u = _mm256_add_ps(u, _mm256_mul_ps(pole, _mm256_sub_ps(p.stage[s], u)));
        p.stage[s] = u;
    }
    const __m256 out = _mm256_and_ps(_mm256_castsi256_ps(p.active), _mm256_mul_ps(_mm256_mul_ps(u, p.amplitude.current),
                                                                                  _mm256_set1_ps(kOutputScale)));
    const __m256 outLeft = _mm256_mul_ps(out, p.left.current);
    const __m256 outRight = _mm256_mul_ps(out, p.right.current);
    AddToBuses(*p.a, p.sharedA, offset, _mm256_castps256_ps128(outLeft), _mm256_castps256_ps128(outRight));
    AddToBuses(*p.b, p.sharedB, offset, _mm256_extractf128_ps(outLeft, 1), _mm256_extractf128_ps(outRight, 1));
}

} // namespace

// The blocks of the group are taken two at a time, in order; each sample takes the inputs of
// every pair before their filters (so the filter chains of the pairs overlap). An odd last block
// goes through the SSE2 form on its own after the pairs, which keeps the order of the additions
// into every bus element.
__attribute__((target("avx2"))) void MixGroupAvx2(VoiceBlock* const* group, int count, int row, int frames) {
    PairRun pairs[kMixGroupBlocks / 2];
    alignas(32) float input[kMixGroupBlocks / 2][kWide];
    count = std::min(count, kMixGroupBlocks);
    const int pairCount = count / 2;
    for (int i = 0; i < pairCount; ++i)
        StartPair(pairs[i], group[2 * i], group[2 * i + 1]);
    for (int n = 0; n < frames; ++n) {
        for (int i = 0; i < pairCount; ++i) {
            _mm256_store_ps(input[i], InputLanes(pairs[i]));
            AdvanceLanes(pairs[i]);
        }
        const int offset = (row + n) * kVoiceLanes;
        for (int i = 0; i < pairCount; ++i)
            FilterLanes(pairs[i], _mm256_load_ps(input[i]), offset);
    }
    for (int i = 0; i < pairCount; ++i)
        FinishPair(pairs[i]);
    if (count % 2)
        MixGroupSse2(group + count - 1, 1, row, frames);
}

} // namespace y5

#endif
