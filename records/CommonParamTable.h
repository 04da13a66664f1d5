// The section-level settings of an effect section, addressed by CommonParamId: the types, balances,
// output pans, on switches and routing of the two units of an EffectBlock, and the two returns of
// a CommonRecord (master section only). Ids 0..10 address the same settings of a program's insert
// section. Also the two balances each effect type loads when it is chosen.
#pragma once

#include <array>
#include <cstdint>

#include "records/CombiRecord.h"
#include "records/ParameterDescriptor.h"

enum CommonParamId : int32_t {
    kCommonFx1Type = 0,
    kCommonFx2Type = 1,
    kCommonFx1Balance = 2,
    kCommonFx1Balance2 = 3,
    kCommonFx2Balance = 4,
    kCommonFx2Balance2 = 5,
    kCommonPan1 = 6, // sub 0 the position 1..101, any other sub the switch (bit 7)
    kCommonPan2 = 7,
    kCommonFxSerial = 8,
    kCommonFx1On = 9,
    kCommonFx2On = 10,
    kCommonReturn1Output = 11,
    kCommonReturn2Output = 12,
    kCommonReturn1Level = 13,
    kCommonReturn2Level = 14,
    kCommonParamCount = 15,
    kInsertFxParamCount = 11,
};

// Rows in id order: kind, bit position and width (bit fields), byte of the CommonRecord (of the
// EffectBlock for ids 0..10), range and the default a reset sets. Kind 1 bytes are written by
// the generic path, kind 5 is a bit field, kind 8 ids have their own code.
inline constexpr ParameterDescriptor CommonParameterDescriptorTable[kCommonParamCount] = {
    {kDescriptorUnsigned, 0, 0, 0, 0, 0, 34, 0},   // FX1 type
    {kDescriptorUnsigned, 0, 0, 1, 0, 0, 34, 0},   // FX2 type
    {kDescriptorOwnCode, 0, 0, 2, 0, 0, 100, 50},  // FX1 balance
    {kDescriptorOwnCode, 0, 0, 3, 0, 0, 100, 50},  // FX1 second balance
    {kDescriptorOwnCode, 0, 0, 4, 0, 0, 100, 50},  // FX2 balance
    {kDescriptorOwnCode, 0, 0, 5, 0, 0, 100, 50},  // FX2 second balance
    {kDescriptorOwnCode, 0, 0, 6, 0, 0, 229, 179}, // FX1 pan: switch on, centre
    {kDescriptorOwnCode, 0, 0, 7, 0, 0, 229, 179}, // FX2 pan
    {kDescriptorBitField, 4, 1, 8, 0, 0, 1, 0},    // routing: 1 serial
    {kDescriptorOwnCode, 0, 2, 8, 0, 0, 1, 0},     // FX1 on: bits 0 and 1 together
    {kDescriptorOwnCode, 2, 2, 8, 0, 0, 1, 0},     // FX2 on: bits 2 and 3 together
    {kDescriptorUnsigned, 0, 0, 25, 0, 0, 7, 0},   // return 1 output pair
    {kDescriptorUnsigned, 0, 0, 26, 0, 0, 7, 0},   // return 2 output pair
    {kDescriptorUnsigned, 0, 0, 27, 0, 0, 99, 0},  // return 1 level
    {kDescriptorUnsigned, 0, 0, 28, 0, 0, 99, 0},  // return 2 level
};

// The insert section of a program has the first 11 rows, on its EffectBlock.
inline constexpr std::array<ParameterDescriptor, kInsertFxParamCount> InsertFxParameterDescriptorTable = [] {
    std::array<ParameterDescriptor, kInsertFxParamCount> rows{};
    for (int32_t id = 0; id < kInsertFxParamCount; ++id)
        rows[static_cast<size_t>(id)] = CommonParameterDescriptorTable[id];
    return rows;
}();

// Per EffectTypeId the first and second balance a type change loads (each limited to 100 when
// used). Composite types 26..33 pair the delay's balance with the second algorithm's.
inline constexpr uint8_t FxBalanceDefaultTable[35][2] = {
    {0, 0},     {40, 40},   {40, 40},   {40, 40},  {60, 60},   {40, 40},   {40, 40},   // 0..6
    {40, 40},   {40, 40},   {40, 40},   {30, 30},  {30, 30},   {40, 40},   {40, 40},   // 7..13
    {60, 60},   {75, 75},   {75, 75},   {40, 40},  {100, 100}, {100, 100}, {100, 100}, // 14..20
    {100, 100}, {100, 100}, {100, 100}, {50, 100}, {100, 100}, {30, 40},   {30, 40},   // 21..27
    {30, 40},   {30, 30},   {30, 40},   {30, 60},  {30, 75},   {30, 100},  {100, 100}, // 28..34
};

// Types up to this one run a single algorithm whose second balance follows the first.
inline constexpr int32_t kLastSingleEffectType = 25;
inline constexpr int32_t kCompressorEffectType = 34;

static_assert(CommonParameterDescriptorTable[kCommonReturn2Level].byteOffset + 1 == CommonRecord::kSize);
