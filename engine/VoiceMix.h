// The per-sample mix of the VoiceBlocks: the lanes' ramps, 8-tap sample interpolation, the
// four-pole filter with its resonance path, amplitude and pan into each lane's bus pair, and the
// playing position. Two forms compute the same: four lanes at once with SSE2, and lane by lane
// for targets without it. MixBlocks is the one the tone generator uses; blocks without active
// lanes are passed over.
#pragma once

struct VoiceBlock;

namespace y5 {

void MixBlockPortable(VoiceBlock& block);
void MixBlocksPortable(VoiceBlock* blocks, int count);

#if defined(__SSE2__)
void MixBlocksSse2(VoiceBlock* blocks, int count);
inline void MixBlocks(VoiceBlock* blocks, int count) {
    MixBlocksSse2(blocks, count);
}
#else
inline void MixBlocks(VoiceBlock* blocks, int count) {
    MixBlocksPortable(blocks, count);
}
#endif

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
