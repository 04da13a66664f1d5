// The four damped, saturating combs at the heart of the reverbs (the reverb types and the reverb
// inside Delay/Hall and Delay/Room), with the settings their reverb-time and damping values give.
#pragma once

#include <cstdint>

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

    template <class Line> void Process(const Line& line, int32_t index, float h) const {
        for (int32_t k = 0; k < 4; ++k) {
            const float v = ClampLine(h + feedback[k] * line.At(index + delay[k], k));
            line.At(index, k) = pole[k] * line.At(index + 1, k) + gain[k] * v;
        }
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
