// Creates the type object of one effect type on a unit's block.
#pragma once

#include <memory>

#include "engine/fx/Y5fxDsp.h"

// The object of type 0..34 (CY5fx000Dsp..CY5fx034Dsp) on memory, with a queue of capacity
// timed writes; null for any other type. Runs at construction time only: it allocates.
std::unique_ptr<CY5fxDsp> CreateEffectType(int32_t type, EffectMemory* memory, int64_t capacity);
