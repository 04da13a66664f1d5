// "Delay/Chorus": the combined types' delay on the left, one side of the chorus on the right,
// read 937 frames (30 ms) plus the sweep behind its input.
#pragma once

#include "engine/fx/FxDelayModulationDsp.h"

class CY5fx030Dsp final : public y5::FxDelayModulationDsp<16384, 937, false> {
public:
    CY5fx030Dsp(EffectMemory* memory, int64_t capacity) : FxDelayModulationDsp(30, memory, capacity) {}
};
