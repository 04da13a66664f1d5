// The per-sample mix of the VoiceBlocks: the lanes' ramps, 8-tap sample interpolation, the
// four-pole filter with its resonance path, amplitude and pan into each lane's bus pair, and the
// playing position. Three forms compute it: lane by lane for targets without SSE2; four lanes at
// once with SSE2 (the baseline of x86-64); eight lanes (two blocks) at once with AVX2, which
// gives the same bits as the SSE2 form (the same operations in the same order per lane, no
// fused multiply-add). MixBlocks runs the widest form the processor has, chosen at run time, so
// one build serves every x86-64 machine; blocks without active lanes are passed over.
#pragma once

struct VoiceBlock;

namespace y5 {

using MixRoutine = void (*)(VoiceBlock* blocks, int count);

void MixBlockPortable(VoiceBlock& block);
void MixBlocksPortable(VoiceBlock* blocks, int count);
#if defined(__SSE2__)
void MixBlocksSse2(VoiceBlock* blocks, int count);
#endif
#if defined(__x86_64__)
// Only on a processor with AVX2 (__builtin_cpu_supports("avx2")).
void MixBlocksAvx2(VoiceBlock* blocks, int count);
#endif

void MixBlocks(VoiceBlock* blocks, int count);
MixRoutine ChosenMix(); // the form MixBlocks runs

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
