// One effect section: two effect units FX1 and FX2 with their types, balances, output pans, the
// on and routing flags and eight parameter bytes each. Every program holds one for its insert
// effects and every combi and multi one for its master effects. Layout fixed byte for byte.
#pragma once

#include "records/RecordField.h"

struct EffectBlock : y5::ByteRecord<25> {
    static constexpr size_t kUnitCount = 2;
    static constexpr size_t kParamCount = 8;

    static constexpr y5::U8Field kFx1Type{0}; // EffectTypeId 0..34, 0 = no effect
    static constexpr y5::U8Field kFx2Type{1};
    static constexpr y5::U8Field kFx1Balance{2}; // dry/wet 0..100
    // The second algorithm's balance for the composite types; equals the first for single types.
    static constexpr y5::U8Field kFx1Balance2{3};
    static constexpr y5::U8Field kFx2Balance{4};
    static constexpr y5::U8Field kFx2Balance2{5};
    // Output pans: bits 0..6 position 1..101 (51 = centre), bit 7 pan switch (1 = on).
    static constexpr y5::U8Field kFx1Pan{6};
    static constexpr y5::U8Field kFx2Pan{7};
    static constexpr y5::U8Field kFlags{8};
    static constexpr y5::BitField kSerial{8, 4, 1}; // 1 FX1 feeds FX2, 0 parallel
    // Parameter bytes of each unit; their meaning depends on the unit's type. A 16-bit parameter
    // occupies its byte and the next one, low byte first.
    static constexpr y5::FieldArray<y5::U8Field> kFx1Params{9, kParamCount};
    static constexpr y5::FieldArray<y5::U8Field> kFx2Params{17, kParamCount};

    // The same fields by unit u = 0 (FX1) or 1 (FX2).
    static constexpr y5::FieldArray<y5::U8Field> kType{0, kUnitCount};
    static constexpr y5::FieldArray<y5::U8Field> kBalance{2, kUnitCount, 2};
    static constexpr y5::FieldArray<y5::U8Field> kBalance2{3, kUnitCount, 2};
    static constexpr y5::FieldArray<y5::U8Field> kPan{6, kUnitCount};
    static constexpr y5::BitField PanPosition(size_t u) { return {kPan.At(u).offset, 0, 7}; }
    static constexpr y5::BitField PanSwitch(size_t u) { return {kPan.At(u).offset, 7, 1}; }
    static constexpr y5::U8Field Param(size_t u, size_t p) {
        assert(u < kUnitCount && p < kParamCount);
        return {kFx1Params.offset + u * kParamCount + p};
    }
    static constexpr y5::U16LeField Param16(size_t u, size_t p) {
        assert(u < kUnitCount && p + 1 < kParamCount);
        return {kFx1Params.offset + u * kParamCount + p};
    }

    // A unit is on when bit 2u of the flags is set; its two bits are always written together.
    bool FxOn(size_t u) const { return Get(y5::BitField{kFlags.offset, unsigned(2 * u), 1}) != 0; }
    constexpr void SetFxOn(size_t u, bool on) { Set(y5::BitField{kFlags.offset, unsigned(2 * u), 2}, on ? 3 : 0); }
};

static_assert(sizeof(EffectBlock) == EffectBlock::kSize);
static_assert(EffectBlock::kFx2Params.End() == EffectBlock::kSize);
static_assert(EffectBlock::kFx1Params.End() == EffectBlock::kFx2Params.offset);
static_assert(EffectBlock::Param(1, 0).offset == EffectBlock::kFx2Params.offset);
static_assert(EffectBlock::kBalance2.At(1).offset == EffectBlock::kFx2Balance2.offset);
