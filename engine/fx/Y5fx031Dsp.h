// "Delay/Flanger": the combined types' delay on the left, one side of the flanger on the right,
// read 125 frames (4 ms) plus the sweep behind its input.
#pragma once

#include "engine/fx/FxDelayModulationDsp.h"

class CY5fx031Dsp final : public y5::FxDelayModulationDsp<1024, 125, true> {
public:
    CY5fx031Dsp(EffectMemory* memory, int64_t capacity) : FxDelayModulationDsp(31, memory, capacity) {}
};
