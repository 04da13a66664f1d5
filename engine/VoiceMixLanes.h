// What the forms of the voice mix share: the scales and limits of the arithmetic, the lane masks
// (which the control update uses as well), the silence inactive lanes read and the wrap of a
// position at the end of its sample. Included by the engine's voice files only.
#pragma once

#include <cstdint>

#include "engine/VoiceBlock.h"

namespace y5::mix {

// The interpolated sample is a sum of 16-bit samples times Q15 taps; 2^-23 brings it to the
// filter's range of about +-128, which the output scale of 1/256 brings to +-0.5.
constexpr float kInputScale = 1.0f / 8388608.0f;
constexpr float kOutputScale = 1.0f / 256.0f;
constexpr float kStageLimit = 32767.0f;       // bounds the resonance loop
constexpr int kLastRow = kKernelRowCount - 2; // row r and r + 1 are read

// All ones in the elements of the lanes a mask sets: 32-bit elements for lane values, 64-bit
// ones for the lanes' pointers.
template <typename T> struct LaneMaskTable {
    alignas(32) T masks[16][kVoiceLanes];
    constexpr LaneMaskTable() : masks{} {
        for (int m = 0; m < 16; ++m)
            for (int l = 0; l < kVoiceLanes; ++l)
                masks[m][l] = ((m >> l) & 1) ? -1 : 0;
    }
};
constexpr LaneMaskTable<int32_t> kLaneMasks;
constexpr LaneMaskTable<int64_t> kPointerLaneMasks;

// Each lane reads its own stream through the wave data; fetching ahead of it keeps 256 streams
// from waiting on memory. Prefetching never faults, so it may look past the buffer.
constexpr int kPrefetchBytes = 256;

// Read in place of the wave data by inactive lanes, which may point nowhere.
alignas(16) constexpr int16_t kSilence[kKernelTapCount] = {};

// The position has reached the end of the sample. A loop goes back by its length as often as
// needed, so that even a loop shorter than one step keeps the position inside the sample; a
// one-shot stops on its end and is marked ended. Either way the 8 samples read from the
// position lie within the sample and the padding after it.
inline void WrapPosition(VoiceBlock& b, int l) {
    if (b.loop[l]) {
        const int32_t length = b.end[l] - b.loopStart[l];
        b.position[l] = length > 0 ? b.loopStart[l] + (b.position[l] - b.end[l]) % length : b.loopStart[l];
        b.ended[l] = 0;
    } else {
        b.position[l] = b.end[l];
        b.fraction[l] = 0.0f;
        b.ended[l] = -1;
    }
}

} // namespace y5::mix
