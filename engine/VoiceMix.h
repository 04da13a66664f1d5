// The per-sample mix of the VoiceBlocks: the lanes' ramps, 8-tap sample interpolation, the
// four-pole filter with its resonance path, amplitude and pan into each lane's bus pair, and the
// playing position. Three forms compute it: lane by lane for targets without SSE2; four lanes at
// once with SSE2 (the baseline of x86-64); eight lanes (two blocks) at once with AVX2, which
// gives the same bits as the SSE2 form (the same operations in the same order per lane, no
// fused multiply-add). The form is chosen at run time, so one build serves every x86-64 machine.
//
// A form mixes a group of up to kMixGroupBlocks blocks over a run of samples in which nothing else
// touches them (no control update, no voice start): what stays the same for the run (ramp
// directions, active lanes, where each lane reads and adds) is worked out once, and the AVX2 form
// keeps the lanes' state for the run in a copy laid out eight lanes to a vector.
// Sample n of a run starting at bus row `row` adds into bus1[l][(row + n) * kVoiceLanes] (and
// bus2): the bus rows of successive samples lie kVoiceLanes floats apart. A lane adds only into
// its own column, and the blocks of a render add in block order, so every bus element sums its
// lanes in the same order whatever the form and the length of the runs.
#pragma once

struct VoiceBlock;

namespace y5 {

// Blocks mixed side by side: their filters' long chains of dependent steps overlap.
inline constexpr int kMixGroupBlocks = 8;

// Mixes `frames` samples of `count` (1..kMixGroupBlocks) blocks with active lanes, which add into
// the buses in the order given.
using MixRoutine = void (*)(VoiceBlock* const* group, int count, int row, int frames);

struct MixForm {
    const char* name;
    MixRoutine run;
};

void MixGroupPortable(VoiceBlock* const* group, int count, int row, int frames);
#if defined(__SSE2__)
void MixGroupSse2(VoiceBlock* const* group, int count, int row, int frames);
#endif
#if defined(__x86_64__)
// Only on a processor with AVX2 (__builtin_cpu_supports("avx2")).
void MixGroupAvx2(VoiceBlock* const* group, int count, int row, int frames);
#endif

extern const MixForm kPortableMix;
#if defined(__SSE2__)
extern const MixForm kSse2Mix;
#endif
#if defined(__x86_64__)
extern const MixForm kAvx2Mix; // only where the processor has AVX2
#endif
const MixForm& ChosenMix(); // the widest form the processor runs, chosen once at the first call

// Mixes `frames` samples of the blocks with active lanes among the first `count`, in groups in
// order, from bus row 0.
void MixBlocks(const MixForm& form, VoiceBlock* blocks, int count, int frames);

// Sets flush-to-zero and denormals-are-zero for the rendering thread while it lives (where the
// processor has them): a decaying filter or an empty lane must not fall into slow denormal
// arithmetic. The caller's setting comes back at the end of the scope.
class DenormalGuard {
public:
    DenormalGuard();
    ~DenormalGuard();
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
    unsigned saved_ = 0;
};

} // namespace y5
