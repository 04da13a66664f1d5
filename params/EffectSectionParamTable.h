// The section-level settings of an effect section (CommonParamId): the master section of a combi
// or multi (ids 0..14, CommonRecord bytes) and a program's insert section (ids 0..10, the same
// EffectBlock bytes), with their ranges and defaults, and the two balances each effect type
// loads when it is chosen.
#pragma once

#include <array>
#include <cstdint>

#include "params/ParameterDescriptor.h"

enum CommonParamId : int32_t {
    kCommonFx1Type = 0,
    kCommonFx2Type = 1,
    kCommonFx1Balance = 2,
    kCommonFx1Balance2 = 3,
    kCommonFx2Balance = 4,
    kCommonFx2Balance2 = 5,
    kCommonPan1 = 6, // bits 0..6 position 1..101, bit 7 the pan switch
    kCommonPan2 = 7,
    kCommonFxSerial = 8,
    kCommonFx1On = 9,
    kCommonFx2On = 10,
    kCommonReturn1Output = 11,
    kCommonReturn2Output = 12,
    kCommonReturn1Level = 13,
    kCommonReturn2Level = 14,
    kCommonParamCount = 15,
};
inline constexpr int32_t kInsertFxParamCount = 11; // ids 0..10: an EffectBlock has no returns

// Row: type (1 byte, 5 bit field, 8 own setter), bit position, bit width, byte, 0, min, max,
// default.
inline constexpr ParameterDescriptor CommonParameterDescriptorTable[kCommonParamCount] = {
    {1, 0, 0, 0, 0, 0, 34, 0},    {1, 0, 0, 1, 0, 0, 34, 0},    {8, 0, 0, 2, 0, 0, 100, 50},
    {8, 0, 0, 3, 0, 0, 100, 50},  {8, 0, 0, 4, 0, 0, 100, 50},  {8, 0, 0, 5, 0, 0, 100, 50},
    {8, 0, 0, 6, 0, 0, 229, 179}, {8, 0, 0, 7, 0, 0, 229, 179}, {5, 4, 1, 8, 0, 0, 1, 0},
    {8, 0, 2, 8, 0, 0, 1, 0},     {8, 2, 2, 8, 0, 0, 1, 0},     {1, 0, 0, 25, 0, 0, 7, 0},
    {1, 0, 0, 26, 0, 0, 7, 0},    {1, 0, 0, 27, 0, 0, 99, 0},   {1, 0, 0, 28, 0, 0, 99, 0},
};

inline constexpr auto InsertFxParameterDescriptorTable = [] {
    std::array<ParameterDescriptor, kInsertFxParamCount> rows{};
    for (int32_t id = 0; id < kInsertFxParamCount; ++id)
        rows[static_cast<size_t>(id)] = CommonParameterDescriptorTable[id];
    return rows;
}();

// By EffectTypeId 0..34: the first and second balance a type loads (0..100).
inline constexpr uint8_t FxBalanceDefaultTable[35][2] = {
    {0, 0},     {40, 40},   {40, 40},   {40, 40},   {60, 60},   {40, 40},   {40, 40},  {40, 40},   {40, 40},
    {40, 40},   {30, 30},   {30, 30},   {40, 40},   {40, 40},   {60, 60},   {75, 75},  {75, 75},   {40, 40},
    {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {50, 100}, {100, 100}, {30, 40},
    {30, 40},   {30, 40},   {30, 30},   {30, 40},   {30, 60},   {30, 75},   {30, 100}, {100, 100},
};
