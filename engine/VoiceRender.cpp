// The render frame of the tone generator: per block the voice-count check and activity rebuild and
// the event drain; then the samples in chunks of bus rows. Within a chunk the voice blocks are
// taken a group at a time, and each group runs through the samples on its own: a lane's control
// update falls on its own sample and a run of samples without one is mixed in one go, so that a
// lane's state stays in registers for the run. A sample on which a pending voice starts ends
// the runs of every group: that sample is taken as a sample-by-sample render takes it (the
// updates due then, the starts, the mix).
//
// This gives the bits of a render sample by sample, every voice in turn: a lane's update reads
// only its own lane, the channels and the tables, none of which change within the render block
// but by the lane itself, and every bus element sums its lanes in block order. The one thing
// that the order of the updates reaches is the note lists, where a voice that its update frees
// goes; those frees are put in the sample-by-sample order at the end of each run of samples.
#include "engine/ToneGenerator.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "engine/VoiceMix.h"
#include "engine/VoiceMixLanes.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

using namespace y5;

void CY5ToneGenerator::RenderBlock(void* reserved, float** outputs, int frames) {
    if (frames <= 0)
        return;
    DenormalGuard denormals;
    // The stored count is taken before the first block's events, so a note that starts then is
    // never stopped by the switch from the start count.
    if (!voiceCountTaken_)
        ApplyVoiceCount();
    activityCountdown_ -= frames;
    if (activityCountdown_ <= 0) {
        ApplyVoiceCount();
        RebuildActivityMask();
        activityCountdown_ = kActivityPeriod;
    }
    DrainEvents();
    for (int first = 0; first < frames; first += kMixRows) {
        const int rows = std::min(kMixRows, frames - first);
        // Only the bus pairs that the activity mask names take voices (a lane's pair joins it
        // when the lane starts): the others stay silent and are not summed.
        uint32_t used = voiceActivityMask_;
        ClearBusRows(used, rows);
        for (int i = 0; i < rows;) {
            const int start = SamplesToNextStart();
            if (start == 0) {
                // A voice starts on this sample: first every update due, then the starts.
                deferFrees_ = true;
                for (int bi = 0; bi < activeBlocks_; ++bi) {
                    if (blocks_[bi].laneMask != 0)
                        StepBlock(blocks_[bi], i);
                }
                ApplyDeferredFrees();
                RunPendingStarts();
                ClearBusRows(voiceActivityMask_ & ~used, rows);
                used |= voiceActivityMask_;
                RenderRows(i, i + 1, false);
                ++i;
            } else {
                const int end = std::min(rows, i + start);
                deferFrees_ = true;
                RenderRows(i, end, true);
                ApplyDeferredFrees();
                CountOffPendingStarts(end - i);
                i = end;
            }
        }
        for (int c = 0; c < kBusChannels; ++c) {
            float* out = outputs[c] + first;
            if (!((used >> (c / 2)) & 1u)) {
                std::fill_n(out, rows, 0.0f);
                continue;
            }
            int r = 0;
#if defined(__SSE2__)
            // Four rows at a time: transposed, element k of each vector is a partial sum of row r + k.
            for (; r + 4 <= rows; r += 4) {
                __m128 p0 = _mm_load_ps(buses_[c][r]), p1 = _mm_load_ps(buses_[c][r + 1]);
                __m128 p2 = _mm_load_ps(buses_[c][r + 2]), p3 = _mm_load_ps(buses_[c][r + 3]);
                _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
                _mm_storeu_ps(out + r, _mm_add_ps(_mm_add_ps(p0, p1), _mm_add_ps(p2, p3)));
            }
#endif
            for (; r < rows; ++r) {
                const float* p = buses_[c][r];
                out[r] = (p[0] + p[1]) + (p[2] + p[3]);
            }
        }
    }
}

// Zeroes the first `rows` bus rows of the channels of the bus pairs in `pairs` (bit 2t + pair).
void CY5ToneGenerator::ClearBusRows(uint32_t pairs, int rows) {
    for (int c = 0; c < kBusChannels; ++c) {
        if ((pairs >> (c / 2)) & 1u)
            std::fill_n(&buses_[c][0][0], rows * kVoiceLanes, 0.0f);
    }
}

// The blocks with active lanes in groups of up to kMixGroupBlocks, in order, each through rows
// from..to; with `step`, each group takes its lanes' control updates as they fall due.
void CY5ToneGenerator::RenderRows(int from, int to, bool step) {
    VoiceBlock* group[kMixGroupBlocks];
    int bi = 0;
    for (;;) {
        int count = 0;
        for (; bi < activeBlocks_ && count < kMixGroupBlocks; ++bi) {
            if (blocks_[bi].laneMask != 0)
                group[count++] = &blocks_[bi];
        }
        if (count == 0)
            return;
        RenderGroup(group, count, from, to, step);
    }
}

namespace {

// The countdowns of the four lanes at once where SSE2 is there, lane by lane elsewhere.
#if defined(__SSE2__)

inline __m128i ActiveLanes(const VoiceBlock& b) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(mix::kLaneMasks.masks[b.laneMask & 15u]));
}

inline __m128i Countdowns(const VoiceBlock& b) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(b.controlCountdown));
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i Min(__m128i a, __m128i b) {
    return Select(_mm_cmplt_epi32(a, b), a, b);
}

// The active lanes count one down; those that reach 0 or below start a new control period.
// Returns their bits.
uint32_t CountDownOne(VoiceBlock& b) {
    const __m128i active = ActiveLanes(b);
    const __m128i countdown = _mm_add_epi32(Countdowns(b), active); // all ones is -1
    const __m128i due = _mm_and_si128(active, _mm_cmplt_epi32(countdown, _mm_set1_epi32(1)));
    _mm_store_si128(reinterpret_cast<__m128i*>(b.controlCountdown),
                    Select(due, _mm_set1_epi32(kControlPeriod), countdown));
    return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(due)));
}

// The smallest countdown of the active lanes; INT_MAX when none is.
int SoonestDue(const VoiceBlock& b) {
    __m128i v = Select(ActiveLanes(b), Countdowns(b), _mm_set1_epi32(INT_MAX));
    v = Min(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = Min(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(v);
}

void CountOff(VoiceBlock& b, int32_t samples) {
    _mm_store_si128(reinterpret_cast<__m128i*>(b.controlCountdown),
                    _mm_sub_epi32(Countdowns(b), _mm_and_si128(ActiveLanes(b), _mm_set1_epi32(samples))));
}

#else

uint32_t CountDownOne(VoiceBlock& b) {
    uint32_t due = 0;
    for (int l = 0; l < kVoiceLanes; ++l) {
        if (((b.laneMask >> l) & 1u) && b.controlCountdown[l]-- <= 1) {
            b.controlCountdown[l] = kControlPeriod;
            due |= 1u << l;
        }
    }
    return due;
}

int SoonestDue(const VoiceBlock& b) {
    int soonest = INT_MAX;
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((b.laneMask >> l) & 1u)
            soonest = std::min(soonest, b.controlCountdown[l]);
    }
    return soonest;
}

void CountOff(VoiceBlock& b, int32_t samples) {
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((b.laneMask >> l) & 1u)
            b.controlCountdown[l] -= samples;
    }
}

#endif

} // namespace

// A lane with countdown c after a step is due on the c-th sample from it: the samples up to then
// are mixed as one run. A block whose last lane ends leaves the group.
void CY5ToneGenerator::RenderGroup(VoiceBlock** group, int count, int from, int to, bool step) {
    for (int j = from; j < to;) {
        int run = to - j;
        if (step) {
            int kept = 0;
            int soonest = INT_MAX;
            for (int k = 0; k < count; ++k) {
                const int due = StepBlock(*group[k], j);
                if (group[k]->laneMask != 0) {
                    group[kept++] = group[k];
                    soonest = std::min(soonest, due);
                }
            }
            count = kept;
            if (count == 0)
                return;
            run = std::min(run, soonest);
            for (int k = 0; k < count; ++k)
                CountOff(*group[k], run - 1);
        }
        mix_.run(group, count, j, run);
        j += run;
    }
}

// The control step of one sample: every active lane counts one down, and those due take their
// update. Returns the smallest countdown of the lanes still active after it, each at least 1;
// INT_MAX when none is.
int CY5ToneGenerator::StepBlock(VoiceBlock& b, int sample) {
    const uint32_t due = CountDownOne(b);
    if (due != 0)
        UpdateDueLanes(b, due, sample);
    return SoonestDue(b);
}

// The updates of the lanes in `due`, in lane order (a lane's update touches no other lane). Kept
// out of line: the step of a sample with no update due then saves no registers.
[[gnu::noinline]] void CY5ToneGenerator::UpdateDueLanes(VoiceBlock& b, uint32_t due, int sample) {
    stepSample_ = sample;
    const int first = static_cast<int>(&b - blocks_.get()) * kVoiceLanes;
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((due >> l) & 1u)
            UpdateLane(b, l, first + l);
    }
}

// Samples from the current one to the one on which the first pending voice starts (0: this one),
// kMixRows at most.
int CY5ToneGenerator::SamplesToNextStart() const {
    uint64_t soonest = kMixRows + 1;
    for (int32_t n = pendingList_.head; n != kNoLink; n = pending_[n].next)
        soonest = std::min(soonest, pending_[n].countdown);
    return static_cast<int>(soonest <= 1 ? 0 : soonest - 1);
}

void CY5ToneGenerator::CountOffPendingStarts(int samples) {
    for (int32_t n = pendingList_.head; n != kNoLink; n = pending_[n].next)
        pending_[n].countdown -= static_cast<uint64_t>(samples);
}

void CY5ToneGenerator::ApplyDeferredFrees() {
    deferFrees_ = false;
    if (deferredFreeCount_ == 0)
        return;
    DeferredFree* frees = deferredFrees_;
    std::sort(frees, frees + deferredFreeCount_, [](const DeferredFree& a, const DeferredFree& b) {
        return a.sample != b.sample ? a.sample < b.sample : a.voice < b.voice;
    });
    for (int i = 0; i < deferredFreeCount_; ++i) {
        activeNotes_.Remove(entries_, frees[i].voice);
        freeNotes_.PushBack(entries_, frees[i].voice);
    }
    deferredFreeCount_ = 0;
}

// The stored voice count comes from preferences and chunks unchecked; it is held to 8..256 here,
// where it sizes the pools, so that no value can overrun them or leave allocation with nothing.
// A later change stops every voice at once. It runs inside the render, so the lanes are reset
// without trying to load the wave data.
void CY5ToneGenerator::ApplyVoiceCount() {
    if (!global_)
        return;
    voiceCountTaken_ = true;
    const int count = ClampVoiceCount(global_->Get(GlobalRecord::kMaxVoices));
    if (count == voiceCount_)
        return;
    voiceCount_ = count;
    activeBlocks_ = (count + kVoiceLanes - 1) / kVoiceLanes;
    ResetNoteLists();
    ResetStartQueue();
    InitVoiceLanes();
}

void CY5ToneGenerator::RebuildActivityMask() {
    uint32_t mask = 0;
    for (int b = 0; b < activeBlocks_; ++b) {
        const VoiceBlock& block = blocks_[b];
        for (int l = 0; l < kVoiceLanes; ++l) {
            if ((block.laneMask >> l) & 1u)
                mask |= 1u << (2 * block.timbre[l] + block.busPair[l]);
        }
    }
    voiceActivityMask_ = mask;
}
