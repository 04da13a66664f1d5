// How an effect unit's own parameters are read from and written to its bytes of an EffectBlock,
// by the row of the unit's present type in EffectParameterTable.
#pragma once

#include <algorithm>
#include <cstdint>

#include "records/EffectBlock.h"
#include "records/EffectParameterTable.h"

namespace y5 {

inline constexpr int32_t kEffectWordMax = 500; // every 16-bit parameter, whatever its row says

// The row of the unit's present type; a type byte beyond the table reads the No Effect row.
inline const EffectParameterRow& EffectRowOf(const EffectBlock& fx, size_t unit, size_t index) {
    return GetEffectParameterRow(fx.Get(EffectBlock::kType.At(unit)), static_cast<int32_t>(index));
}

// What the getters answer: a signed byte sign-extended, a switch its bit, a word its 16 bits.
inline int32_t ReadEffectParameter(const EffectBlock& fx, size_t unit, size_t index) {
    const uint8_t byte = fx.Get(EffectBlock::Param(unit, index));
    switch (EffectRowOf(fx, unit, index).kind) {
    case kEffectParamSigned:
        return static_cast<int8_t>(byte);
    case kEffectParamSwitch:
        return byte & 1;
    case kEffectParamWord:
        return fx.Get(EffectBlock::Param16(unit, index));
    default:
        return byte;
    }
}

// What the effect object receives as unit parameter 20 + index: as the getter reads it, except
// that a switch sends its whole byte (the other bits carry what the type's default loaded).
inline int32_t EffectParameterForObject(const EffectBlock& fx, size_t unit, size_t index) {
    if (EffectRowOf(fx, unit, index).kind == kEffectParamSwitch)
        return fx.Get(EffectBlock::Param(unit, index));
    return ReadEffectParameter(fx, unit, index);
}

// Stores a value by the row's kind (clamped to the row, a switch's bit 0 into bit 0 only, a word to
// 0..500 over its two bytes) and answers what the listeners are told: the stored value, for a
// switch its bit.
inline int32_t StoreEffectParameter(EffectBlock& fx, size_t unit, size_t index, int64_t value) {
    const EffectParameterRow& row = EffectRowOf(fx, unit, index);
    const U8Field byte = EffectBlock::Param(unit, index);
    switch (row.kind) {
    case kEffectParamSwitch: {
        // Bit 0 of the value: a type default such as 2 means the first wave, not the second.
        const auto bit = static_cast<int32_t>(value & 1);
        fx.Set(byte, (fx.Get(byte) & 0xFE) | bit);
        return bit;
    }
    case kEffectParamWord: {
        const auto word = static_cast<int32_t>(std::clamp<int64_t>(value, 0, kEffectWordMax));
        fx.Set(EffectBlock::Param16(unit, index), word);
        return word;
    }
    default: {
        const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, row.min, row.max));
        fx.Set(byte, static_cast<uint8_t>(v));
        return v;
    }
    }
}

} // namespace y5
