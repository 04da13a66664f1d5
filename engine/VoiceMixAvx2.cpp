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
#include <climits>
#include <cstddef>
#include <cstdint>

#include "engine/VoiceBlock.h"
#include "engine/VoiceMix.h"
#include "engine/VoiceMixLanes.h"

#define Y5_AVX2 __attribute__((target("avx2"), always_inline)) inline

namespace y5 {

using namespace mix;

namespace {

constexpr int kWide = 2 * kVoiceLanes;
constexpr int kPairs = kMixGroupBlocks / 2;
constexpr int kCacheLine = 64;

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
    __m256 increment; // 0 in inactive lanes, which so keep their place
    // 0 in inactive lanes (which read the start of the wave data); each sample's reads take the
    // lanes' positions from here one at a time.
    alignas(32) int32_t position[kWide];
    __m256i last; // end - 1; INT32_MAX in inactive lanes, which never wrap
    __m256i active;
    __m256i kernelOffset; // the lane's kernel set from the group's, in 8-byte units
    VoiceBlock* a;
    VoiceBlock* b;
    bool sharedA, sharedB;
};

// What the pairs of a group share for a run. Every active lane reads the same wave data, and
// every kernel set lies a whole number of 8-byte units from the group's first: a lane's taps and
// samples are then one 32-bit index each from a base in a register. Inactive lanes read the
// group's wave data from position 0 and its kernel set, and are masked out of the filter input.
struct GroupRun {
    const int16_t* wave;
    const char* kernels;
    float* bus1; // the bus rows every lane of the group adds into, with oneBus
    float* bus2;
    bool ramps;  // a ramp of some pair moves
    bool oneBus; // every block's lanes add into the same row of the same two buses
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

// Only the elements that `mask` sets.
Y5_AVX2 void StoreInt(int32_t* a, int32_t* b, __m256i v, __m256i mask) {
    _mm_maskstore_epi32(a, _mm256_castsi256_si128(mask), _mm256_castsi256_si128(v));
    _mm_maskstore_epi32(b, _mm256_extracti128_si256(mask, 1), _mm256_extracti128_si256(v, 1));
}

Y5_AVX2 __m256i LoadPosition(const PairRun& p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p.position));
}

Y5_AVX2 void StorePosition(PairRun& p, __m256i position) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p.position), position);
}

// A field of both blocks of a pair, as one vector.
#define Y5_LOAD(pair, field) Load((pair).a->field, (pair).b->field)
#define Y5_STORE(pair, field, v) Store((pair).a->field, (pair).b->field, (v))
#define Y5_START_RAMP(run, current, step, target)                                                                      \
    StartRamp((run).current, *(run).a, *(run).b, &VoiceBlock::current, &VoiceBlock::step, &VoiceBlock::target)

using LaneFloats = LaneArray<float> VoiceBlock::*;

// The step, target and direction are only needed where the ramp moves.
Y5_AVX2 void StartRamp(RampRun& r, const VoiceBlock& a, const VoiceBlock& b, LaneFloats current, LaneFloats step,
                       LaneFloats target) {
    r.current = Load(a.*current, b.*current);
    r.target = Load(a.*target, b.*target);
    const __m256i same = _mm256_cmpeq_epi32(_mm256_castps_si256(r.current), _mm256_castps_si256(r.target));
    r.moving = _mm256_movemask_ps(_mm256_castsi256_ps(same)) != 0xFF;
    if (r.moving) {
        r.step = Load(a.*step, b.*step);
        r.rising = _mm256_cmp_ps(r.step, _mm256_setzero_ps(), _CMP_GT_OS);
    }
}

// A ramp that stood still has nothing to write back.
Y5_AVX2 void FinishRamp(const RampRun& r, VoiceBlock& a, VoiceBlock& b, LaneFloats current) {
    if (r.moving)
        Store(a.*current, b.*current, r.current);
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

// The group's bases from the first active lane of its first block.
Y5_AVX2 void StartGroup(GroupRun& g, const VoiceBlock& first) {
    const int l = __builtin_ctz(first.laneMask & 15u);
    g.wave = first.wave[l];
    g.kernels = reinterpret_cast<const char*>(first.kernelSet[l]);
    g.bus1 = first.bus1[0];
    g.bus2 = first.bus2[0];
    g.oneBus = true;
    g.ramps = false;
}

Y5_AVX2 __m256i LoadPointers(const void* lanes) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(lanes));
}

// The kernel sets of a block's active lanes from the group's, in 8-byte units (0 for inactive
// lanes); false where an active lane reads other wave data or a kernel set that the 32-bit index
// does not reach.
Y5_AVX2 bool KernelOffsets(const GroupRun& g, const VoiceBlock& b, __m128i& offsets) {
    constexpr int64_t kReach = int64_t{1} << 30;
    const __m256i active =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kPointerLaneMasks.masks[b.laneMask & 15u]));
    const __m256i offset = _mm256_and_si256(
        active, _mm256_sub_epi64(LoadPointers(b.kernelSet), _mm256_set1_epi64x(reinterpret_cast<int64_t>(g.kernels))));
    const __m256i otherWave = _mm256_andnot_si256(
        _mm256_cmpeq_epi64(LoadPointers(b.wave), _mm256_set1_epi64x(reinterpret_cast<int64_t>(g.wave))), active);
    const __m256i unaligned = _mm256_and_si256(offset, _mm256_set1_epi64x(7));
    const __m256i far = _mm256_or_si256(_mm256_cmpgt_epi64(offset, _mm256_set1_epi64x(kReach)),
                                        _mm256_cmpgt_epi64(_mm256_set1_epi64x(-kReach), offset));
    if (!_mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(otherWave, unaligned), far), _mm256_set1_epi8(-1)))
        return false;
    // In reach, the low 32 bits of the logical shift are those of the arithmetic one.
    const __m256i units = _mm256_srli_epi64(offset, 3);
    offsets = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(units, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    return true;
}

// Fetches the lines that the lanes will read kPrefetchBytes ahead of them by the end of the
// run: the runs before fetched those up to where this one starts. A lane faster than two lines
// a run leaves lines between to the processor's own prefetching.
Y5_AVX2 void PrefetchRun(const GroupRun& g, const PairRun& p, int frames) {
    const __m256i ahead = _mm256_add_epi32(
        LoadPosition(p), _mm256_cvttps_epi32(_mm256_mul_ps(p.increment, _mm256_set1_ps(static_cast<float>(frames)))));
    const __m256i bytes = _mm256_set1_epi64x(reinterpret_cast<int64_t>(g.wave) + kPrefetchBytes +
                                             static_cast<int64_t>(sizeof(int16_t) * kKernelTapCount));
    alignas(32) uintptr_t ends[kWide];
    const __m256i low = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(ahead));
    const __m256i high = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(ahead, 1));
    _mm256_store_si256(reinterpret_cast<__m256i*>(ends), _mm256_add_epi64(bytes, _mm256_add_epi64(low, low)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(ends + kVoiceLanes),
                       _mm256_add_epi64(bytes, _mm256_add_epi64(high, high)));
    asm("" : "+m"(ends));
#pragma GCC unroll 8
    for (int i = 0; i < kWide; ++i) {
        _mm_prefetch(reinterpret_cast<const char*>(ends[i]), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(ends[i] - kCacheLine), _MM_HINT_T0);
    }
}

// False where the pair's lanes do not share the group's bases.
Y5_AVX2 bool StartPair(PairRun& p, GroupRun& g, VoiceBlock* a, VoiceBlock* b) {
    __m128i offsetA, offsetB;
    if (!KernelOffsets(g, *a, offsetA) || !KernelOffsets(g, *b, offsetB))
        return false;
    p.kernelOffset = _mm256_set_m128i(offsetB, offsetA);
    p.a = a;
    p.b = b;
    Y5_START_RAMP(p, pole, poleStep, poleTarget);
    Y5_START_RAMP(p, compensation, compensationStep, compensationTarget);
    Y5_START_RAMP(p, amplitude, amplitudeStep, amplitudeTarget);
    Y5_START_RAMP(p, left, leftStep, leftTarget);
    Y5_START_RAMP(p, right, rightStep, rightTarget);
    g.ramps =
        g.ramps || p.pole.moving || p.compensation.moving || p.amplitude.moving || p.left.moving || p.right.moving;
    p.allPass = Y5_LOAD(p, allPass);
    for (int s = 0; s < 4; ++s)
        p.stage[s] = Y5_LOAD(p, stage[s]);
    p.resonance = Y5_LOAD(p, resonance);
    p.fraction = Y5_LOAD(p, fraction);
    p.active = LoadInt(kLaneMasks.masks[a->laneMask & 15u], kLaneMasks.masks[b->laneMask & 15u]);
    StorePosition(p, _mm256_and_si256(LoadInt(a->position, b->position), p.active));
    p.increment = _mm256_and_ps(Y5_LOAD(p, increment), _mm256_castsi256_ps(p.active));
    const __m256i last = _mm256_sub_epi32(LoadInt(a->end, b->end), _mm256_set1_epi32(1));
    p.last = _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), last, p.active);
    p.sharedA = SharedRows(*a);
    p.sharedB = SharedRows(*b);
    g.oneBus = g.oneBus && p.sharedA && p.sharedB && a->bus1[0] == g.bus1 && a->bus2[0] == g.bus2 &&
               b->bus1[0] == g.bus1 && b->bus2[0] == g.bus2;
    return true;
}

// The playing state goes back to the blocks (the steps, targets and the like are only read).
Y5_AVX2 void StorePlace(PairRun& p) {
    Y5_STORE(p, fraction, p.fraction);
    StoreInt(p.a->position, p.b->position, LoadPosition(p), p.active);
}

Y5_AVX2 void FinishPair(PairRun& p) {
    VoiceBlock& a = *p.a;
    VoiceBlock& b = *p.b;
    FinishRamp(p.pole, a, b, &VoiceBlock::pole);
    FinishRamp(p.compensation, a, b, &VoiceBlock::compensation);
    FinishRamp(p.amplitude, a, b, &VoiceBlock::amplitude);
    FinishRamp(p.left, a, b, &VoiceBlock::left);
    FinishRamp(p.right, a, b, &VoiceBlock::right);
    Store(a.allPass, b.allPass, p.allPass);
    for (int s = 0; s < 4; ++s)
        Store(a.stage[s], b.stage[s], p.stage[s]);
    StorePlace(p);
}

// The ramps, both kernel rows and their blend for the eight lanes of a pair.
template <bool kRamps> Y5_AVX2 __m256 InputLanes(PairRun& p, const int16_t* wave, const char* kernels) {
    if constexpr (kRamps) {
        Ramp(p.pole);
        Ramp(p.compensation);
        Ramp(p.amplitude);
        Ramp(p.left);
        Ramp(p.right);
    }

    const __m256 x = _mm256_mul_ps(p.fraction, _mm256_set1_ps(4.0f));
    const __m256i rows = _mm256_min_epi32(_mm256_cvttps_epi32(x), _mm256_set1_epi32(kLastRow));
    // Row r of a kernel set is 16 bytes, two 8-byte units, on from the set.
    alignas(32) int32_t kernel[kWide];
    _mm256_store_si256(reinterpret_cast<__m256i*>(kernel),
                       _mm256_add_epi32(_mm256_add_epi32(rows, rows), p.kernelOffset));
    // Read back one index at a time as a load, which is cheaper than taking each out of the vector.
    asm("" : "+m"(p.position), "+m"(kernel));
    // Per lane one vector: its eight samples against row r in the low half and row r + 1 (which
    // follows it in the kernel set) in the high half.
    __m256 products[kWide];
#pragma GCC unroll 8
    for (int i = 0; i < kWide; ++i) {
        const __m256i samples =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(wave + p.position[i])));
        const __m256i taps =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kernels + static_cast<ptrdiff_t>(kernel[i]) * 8));
        products[i] = _mm256_cvtepi32_ps(_mm256_madd_epi16(samples, taps));
    }
    // Horizontal adds of horizontal adds: element l of a half is (e0 + e1) + (e2 + e3) of lane l's
    // products in that half, row r in the low halves and row r + 1 in the high ones.
    const __m256 a = _mm256_hadd_ps(_mm256_hadd_ps(products[0], products[1]), _mm256_hadd_ps(products[2], products[3]));
    const __m256 b = _mm256_hadd_ps(_mm256_hadd_ps(products[4], products[5]), _mm256_hadd_ps(products[6], products[7]));
    const __m256 y0 = _mm256_permute2f128_ps(a, b, 0x20);
    const __m256 y1 = _mm256_permute2f128_ps(a, b, 0x31);
    const __m256 y =
        _mm256_add_ps(y0, _mm256_mul_ps(_mm256_sub_ps(y1, y0), _mm256_sub_ps(x, _mm256_cvtepi32_ps(rows))));
    // An inactive lane's input is 0, as silence read through its kernel gives.
    return _mm256_and_ps(y, _mm256_castsi256_ps(p.active));
}

// The playing positions move on (those of inactive lanes by 0); all ones in the lanes that have
// reached the end of their sample.
Y5_AVX2 __m256i AdvanceLanes(PairRun& p) {
    const __m256 t = _mm256_add_ps(p.fraction, p.increment);
    const __m256i whole = _mm256_cvttps_epi32(t);
    const __m256i position = _mm256_add_epi32(LoadPosition(p), whole);
    StorePosition(p, position);
    p.fraction = _mm256_sub_ps(t, _mm256_cvtepi32_ps(whole));
    return _mm256_cmpgt_epi32(position, p.last);
}

// The lanes at the end of their sample wrap or stop there.
Y5_AVX2 void WrapLanes(PairRun& p) {
    const int atEnd = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(LoadPosition(p), p.last)));
    if (atEnd == 0)
        return;
    StorePlace(p);
    for (int i = 0; i < kWide; ++i) {
        if ((atEnd >> i) & 1)
            WrapPosition(i < kVoiceLanes ? *p.a : *p.b, i % kVoiceLanes);
    }
    p.fraction = Y5_LOAD(p, fraction);
    StorePosition(p, _mm256_and_si256(LoadInt(p.a->position, p.b->position), p.active));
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

// The filter of the eight lanes in steps: the resonance path and the clamped input of the
// first stage, one stage, and the amplitude and pan of the last stage's output.
Y5_AVX2 __m256 FilterInput(PairRun& p, __m256 y) {
    const __m256 compensation = p.compensation.current;
    const __m256 allPass = p.allPass;
    const __m256 w = _mm256_sub_ps(p.stage[3], _mm256_mul_ps(allPass, compensation));
    const __m256 feedback = _mm256_add_ps(_mm256_mul_ps(w, compensation), allPass);
    p.allPass = w;
    const __m256 u = _mm256_sub_ps(_mm256_mul_ps(y, _mm256_set1_ps(kInputScale)), _mm256_mul_ps(feedback, p.resonance));
    return _mm256_min_ps(_mm256_max_ps(u, _mm256_set1_ps(-kStageLimit)), _mm256_set1_ps(kStageLimit));
}

Y5_AVX2 __m256 FilterStage(PairRun& p, __m256 u, int s) {
    u = _mm256_add_ps(u, _mm256_mul_ps(p.pole.current, _mm256_sub_ps(p.stage[s], u)));
    p.stage[s] = u;
    return u;
}

Y5_AVX2 void FilterOutput(const PairRun& p, __m256 u, __m256& outLeft, __m256& outRight) {
    const __m256 out = _mm256_and_ps(_mm256_castsi256_ps(p.active), _mm256_mul_ps(_mm256_mul_ps(u, p.amplitude.current),
                                                                                  _mm256_set1_ps(kOutputScale)));
    outLeft = _mm256_mul_ps(out, p.left.current);
    outRight = _mm256_mul_ps(out, p.right.current);
}

// The inputs of a sample of every pair; then the lanes move on past it and wrap.
template <bool kRamps, int kPairCount>
Y5_AVX2 void InputSample(const int16_t* wave, const char* kernels, PairRun* pairs, int pairCount,
                         float (*input)[kWide]) {
    __m256i ended = _mm256_setzero_si256();
#pragma GCC unroll 4
    for (int i = 0; i < pairCount; ++i) {
        _mm256_store_ps(input[i], InputLanes<kRamps>(pairs[i], wave, kernels));
        ended = _mm256_or_si256(ended, AdvanceLanes(pairs[i]));
    }
    if (!_mm256_testz_si256(ended, ended)) {
        for (int i = 0; i < pairCount; ++i)
            WrapLanes(pairs[i]);
    }
}

// The filters of one sample, adding into the bus row `offset` floats on. With oneBus the row is
// read once, each block's four lanes are added to it in block order and it is written once;
// otherwise each block adds into its own buses, block a of a pair before block b.
template <bool kRamps, bool kOneBus, int kPairCount>
Y5_AVX2 void FilterSample(const GroupRun& g, PairRun* pairs, int pairCount, int offset, float (*input)[kWide]) {
    __m128 left, right;
    if constexpr (kOneBus) {
        left = _mm_loadu_ps(g.bus1 + offset);
        right = _mm_loadu_ps(g.bus2 + offset);
    }
    // Step by step across the pairs: the filters' chains of dependent operations advance side by
    // side rather than one after another.
    __m256 u[kPairs];
#pragma GCC unroll 4
    for (int i = 0; i < pairCount; ++i)
        u[i] = FilterInput(pairs[i], _mm256_load_ps(input[i]));
#pragma GCC unroll 4
    for (int s = 0; s < 4; ++s) {
#pragma GCC unroll 4
        for (int i = 0; i < pairCount; ++i)
            u[i] = FilterStage(pairs[i], u[i], s);
    }
#pragma GCC unroll 4
    for (int i = 0; i < pairCount; ++i) {
        PairRun& p = pairs[i];
        __m256 outLeft, outRight;
        FilterOutput(p, u[i], outLeft, outRight);
        if constexpr (kOneBus) {
            left = _mm_add_ps(_mm_add_ps(left, _mm256_castps256_ps128(outLeft)), _mm256_extractf128_ps(outLeft, 1));
            right = _mm_add_ps(_mm_add_ps(right, _mm256_castps256_ps128(outRight)), _mm256_extractf128_ps(outRight, 1));
        } else {
            AddToBuses(*p.a, p.sharedA, offset, _mm256_castps256_ps128(outLeft), _mm256_castps256_ps128(outRight));
            AddToBuses(*p.b, p.sharedB, offset, _mm256_extractf128_ps(outLeft, 1), _mm256_extractf128_ps(outRight, 1));
        }
    }
    if constexpr (kOneBus) {
        _mm_storeu_ps(g.bus1 + offset, left);
        _mm_storeu_ps(g.bus2 + offset, right);
    }
}

// The samples of a run: each sample takes the inputs of every pair before their filters, so that
// the filters' long chains of dependent steps overlap. kPairCount, where not 0, is the number of
// pairs, known to the compiler, which then lays the pairs out one after another.
template <bool kRamps, bool kOneBus, int kPairCount>
__attribute__((target("avx2"))) void MixPairs(const GroupRun& g, PairRun* pairs, int count, int row, int frames) {
    const int pairCount = kPairCount != 0 ? kPairCount : count;
    // In registers for the run: the stores of each sample would otherwise make them be read again.
    const int16_t* const wave = g.wave;
    const char* const kernels = g.kernels;
    alignas(32) float input[kPairs][kWide];
    for (int n = 0; n < frames; ++n) {
        InputSample<kRamps, kPairCount>(wave, kernels, pairs, pairCount, input);
        FilterSample<kRamps, kOneBus, kPairCount>(g, pairs, pairCount, (row + n) * kVoiceLanes, input);
    }
}

} // namespace

// The blocks of the group are taken two at a time, in order. An odd last block goes through the
// SSE2 form on its own after the pairs, which keeps the order of the additions into every bus
// element; so does a whole group whose lanes do not share their bases.
__attribute__((target("avx2"))) void MixGroupAvx2(VoiceBlock* const* group, int count, int row, int frames) {
    count = std::min(count, kMixGroupBlocks);
    const int pairCount = count / 2;
    GroupRun g;
    PairRun pairs[kPairs];
    bool started = pairCount > 0;
    if (started) {
        StartGroup(g, *group[0]);
        for (int i = 0; started && i < pairCount; ++i)
            started = StartPair(pairs[i], g, group[2 * i], group[2 * i + 1]);
    }
    if (!started) {
        MixGroupSse2(group, count, row, frames);
        return;
    }
    for (int i = 0; i < pairCount; ++i)
        PrefetchRun(g, pairs[i], frames);
    using Routine = void (*)(const GroupRun&, PairRun*, int, int, int);
    // By moving ramps, one bus row, a whole group of pairs.
    static constexpr Routine kRoutines[2][2][2] = {
        {{MixPairs<false, false, 0>, MixPairs<false, false, kPairs>},
         {MixPairs<false, true, 0>, MixPairs<false, true, kPairs>}},
        {{MixPairs<true, false, 0>, MixPairs<true, false, kPairs>},
         {MixPairs<true, true, 0>, MixPairs<true, true, kPairs>}},
    };
    kRoutines[g.ramps][g.oneBus][pairCount == kPairs](g, pairs, pairCount, row, frames);
    for (int i = 0; i < pairCount; ++i)
        FinishPair(pairs[i]);
    if (count % 2)
        MixGroupSse2(group + count - 1, 1, row, frames);
}

} // namespace y5

#endif
