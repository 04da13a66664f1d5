// The four damped, saturating combs at the heart of the reverbs (the reverb types and the reverb
// inside Delay/Hall and Delay/Room), with the settings their reverb-time and damping values give.
#pragma once

#include <cstdint>

#include "engine/fx/FxBlockOps.h"
#include "engine/fx/FxLines.h"
#include "engine/fx/FxReverbTables.h"

namespace y5 {

// Four damped combs, one per lane of a four-lane line, all fed by h: lane k receives
// p_k x (its previous sample) + q_k x clamp(h + f_k x (lane k, c_k frames back)).
struct FxCombBank {
    int32_t delay[4];  // c_k, frames
    float feedback[4]; // f_k
    float pole[4];     // p_k
    float gain[4];     // q_k

    // The four lanes of a position lie side by side, so the combs run as one four-lane vector, each
    // lane with the operations of one comb; only the echoes are gathered one by one.
    template <class Line> void Process(const Line& line, int32_t index, float h) const {
        static_assert(Line::kLanes == 4);
        using block::Four;
        const block::V4 echo = {line.At(index + delay[0], 0), line.At(index + delay[1], 1),
                                line.At(index + delay[2], 2), line.At(index + delay[3], 3)};
        const block::V4 v = block::Clamp(block::Splat(Four{}, h) + block::Load(Four{}, feedback) * echo,
                                         block::Splat(Four{}, -1.0f), block::Splat(Four{}, kFxLineMax));
        const block::V4 previous = block::Load(Four{}, &line.At(index + 1, 0));
        block::Store(Four{}, &line.At(index, 0), block::Load(Four{}, pole) * previous + block::Load(Four{}, gain) * v);
    }
};

// What the reverb-time value v (0..97) and the damping value (0..99) set in the combs, each new
// coefficient handed to write(target, value), the type's timed write.
template <class WriteFn>
void WriteReverbTime(const FxReverbTables& tables, int32_t v, FxCombBank& combs, WriteFn write) {
    for (int32_t k = 0; k < 4; ++k)
        write(combs.feedback[k], -tables.time[k][FxReverbTimeIndex(v)]);
}
template <class WriteFn>
void WriteReverbDamping(const FxReverbTables& tables, int32_t v, FxCombBank& combs, WriteFn write) {
    for (int32_t k = 0; k < 4; ++k) {
        const float p = tables.damping[k][v];
        write(combs.pole[k], p);
        write(combs.gain[k], (kFxLimit - p) * kFxFeedbackGain);
    }
}

// The pre-delay taps' common base for a pre-delay of ms milliseconds: 6 frames even at 0.
inline int32_t ReverbPreDelayBase(int32_t ms) {
    return static_cast<int32_t>(static_cast<float>(ms) * 31.25f) + 6;
}

} // namespace y5
