#include "tools/soundset/Effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundset::factory {

namespace {

// How one parameter byte of a type is stored: unsigned, signed, a switch in bit 0 (the other bits
// keep the type's default), or a 16-bit value over this byte and the next (milliseconds 0..500).
enum class FxStorage : uint8_t { Unsigned, Signed, Switch, Word };

struct FxParamRow {
    FxStorage storage;
    int16_t min, max, def;
};

constexpr FxStorage U = FxStorage::Unsigned, S = FxStorage::Signed, B = FxStorage::Switch, W = FxStorage::Word;

constexpr FxParamRow kShelf{S, -12, 12, 0};
constexpr FxParamRow kUnused{U, 0, 0, 0};
// A 16-bit delay time: the word row names the low byte, the next row the high byte.
constexpr FxParamRow kTimeHigh0{U, 0, 245, 0};
constexpr FxParamRow kTimeHigh1{U, 0, 245, 1};

// The eight rows of every type; a word's default is its low byte plus 256 x the next row's.
constexpr FxParamRow kRows[kFxTypeCount][8] = {
    {kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused},
    {{U, 0, 97, 33}, kUnused, {U, 0, 99, 40}, {U, 0, 200, 55}, {U, 0, 99, 46}, kUnused, kShelf, {S, -12, 12, -5}},
    {{U, 0, 97, 26}, kUnused, {U, 0, 99, 40}, {U, 0, 200, 30}, {U, 0, 99, 46}, kUnused, kShelf, {S, -12, 12, -3}},
    {{U, 0, 97, 36}, kUnused, {U, 0, 99, 40}, {U, 0, 200, 120}, {U, 0, 99, 46}, kUnused, {S, -12, 12, -2}, kShelf},
    {{U, 0, 47, 3}, kUnused, {U, 0, 99, 10}, {U, 0, 200, 22}, {U, 0, 99, 76}, kUnused, kShelf, {S, -12, 12, 1}},
    {{U, 0, 47, 13},
     kUnused,
     {U, 0, 99, 30},
     {U, 0, 200, 30},
     {U, 0, 99, 76},
     kUnused,
     {S, -12, 12, 4},
     {S, -12, 12, 2}},
    {{U, 0, 47, 18}, kUnused, {U, 0, 99, 20}, {U, 0, 200, 20}, {U, 0, 99, 60}, kUnused, kShelf, {S, -12, 12, 3}},
    {{U, 0, 70, 7}, {U, 0, 200, 30}, kUnused, kUnused, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 70, 10}, {U, 0, 200, 20}, kUnused, kUnused, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 70, 9}, {U, 0, 200, 10}, kUnused, kUnused, kUnused, kUnused, kShelf, kShelf},
    {{W, 0, 255, 250}, kTimeHigh0, {S, -99, 99, 50}, {U, 0, 99, 10}, {W, 0, 255, 4}, kTimeHigh1, kShelf, kShelf},
    {{W, 0, 255, 180}, kTimeHigh0, {S, -99, 99, 80}, {U, 0, 99, 10}, {W, 0, 255, 104}, kTimeHigh1, kShelf, kShelf},
    {{U, 0, 99, 60}, {U, 0, 216, 9}, {B, 0, 7, 3}, kUnused, {U, 0, 200, 10}, kUnused, kShelf, kShelf},
    {{U, 0, 99, 20}, {U, 0, 216, 79}, {B, 0, 7, 2}, kUnused, {U, 0, 200, 5}, kUnused, kShelf, kShelf},
    {{U, 0, 99, 70}, {U, 0, 216, 5}, {B, 0, 7, 6}, {S, -99, 99, -75}, {U, 0, 50, 0}, kUnused, kShelf, kShelf},
    {{U, 0, 99, 37}, {U, 0, 216, 6}, {B, 0, 7, 6}, {S, -99, 99, 80}, {U, 0, 50, 25}, kUnused, kShelf, kShelf},
    {{U, 0, 99, 60}, {U, 0, 216, 22}, {B, 0, 7, 0}, {S, -99, 99, -75}, {U, 0, 99, 99}, kUnused, kUnused, kUnused},
    {{U, 0, 99, 69}, {U, 0, 216, 18}, {B, 0, 7, 3}, {S, -99, 99, 87}, {U, 0, 99, 99}, kUnused, kUnused, kUnused},
    {{U, 0, 99, 80}, {U, 0, 216, 52}, {B, 0, 7, 0}, {S, -99, 99, 99}, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 99, 63}, {U, 0, 216, 109}, {B, 0, 7, 3}, {S, -99, 99, 0}, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 2, 0}, {S, -12, 12, 0}, kUnused, kUnused, {U, 0, 2, 1}, {U, 0, 2, 1}, kShelf, kShelf},
    {{U, 0, 2, 0}, {S, -12, 12, 0}, {U, 0, 100, 80}, {U, 0, 100, 15}, kUnused, kUnused, kShelf, kShelf},
    {kUnused, kUnused, {U, 0, 100, 80}, {U, 0, 100, 20}, kUnused, kUnused, kUnused, kShelf},
    {{S, -99, 99, 99}, {U, 0, 9, 4}, kUnused, kUnused, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 99, 80}, kUnused, kUnused, kUnused, kUnused, kUnused, kShelf, kShelf},
    {{U, 0, 99, 62}, kUnused, {S, -10, 10, 5}, kUnused, kUnused, kUnused, kUnused, kUnused},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 97, 33},
     kUnused,
     {U, 0, 99, 40},
     {U, 0, 150, 55}},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 47, 13},
     kUnused,
     {U, 0, 99, 30},
     {U, 0, 150, 30}},
    {{W, 0, 255, 250}, kTimeHigh0, {S, -99, 99, 50}, {U, 0, 99, 10}, {U, 0, 30, 10}, {U, 0, 100, 30}, kUnused, kUnused},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {W, 0, 255, 4},
     kTimeHigh1,
     {S, -99, 99, 50},
     {U, 0, 99, 10}},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 99, 60},
     {U, 0, 216, 9},
     {B, 0, 7, 1},
     {S, -99, 99, 0}},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 99, 70},
     {U, 0, 216, 5},
     {B, 0, 7, 4},
     {S, -99, 99, -75}},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 99, 60},
     {U, 0, 216, 22},
     {S, -99, 99, -75},
     kUnused},
    {{W, 0, 255, 250},
     kTimeHigh0,
     {S, -99, 99, 50},
     {U, 0, 99, 10},
     {U, 0, 99, 80},
     {U, 0, 216, 52},
     kUnused,
     {S, -99, 99, 0}},
    {{U, 0, 1, 1},
     {U, 0, 99, 49},
     {U, 0, 255, 130},
     {U, 0, 100, 100},
     {S, -15, 15, 0},
     {S, -15, 15, 0},
     {U, 0, 100, 35},
     kUnused},
};

// Balances loaded with a type (first, second).
constexpr uint8_t kBalances[kFxTypeCount][2] = {
    {0, 0},     {40, 40},   {40, 40},   {40, 40},   {60, 60},   {40, 40},   {40, 40},  {40, 40},   {40, 40},
    {40, 40},   {30, 30},   {30, 30},   {40, 40},   {40, 40},   {60, 60},   {75, 75},  {75, 75},   {40, 40},
    {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {50, 100}, {100, 100}, {30, 40},
    {30, 40},   {30, 40},   {30, 30},   {30, 40},   {30, 60},   {30, 75},   {30, 100}, {100, 100},
};

constexpr int kWordMax = 500; // milliseconds

int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}

// Moves a value by up to +-span (in the parameter's own units) without leaving its row.
int Vary(int value, int span, double vary, int lo, int hi) {
    return Clamp(value + static_cast<int>(std::lround((2.0 * vary - 1.0) * span)), lo, hi);
}

// How much a parameter may move between sounds of one design: times and depths a little,
// switches, corners and gains not at all.
int VarySpan(int type, int index, const FxParamRow& row) {
    if (row.storage == FxStorage::Switch || row.max - row.min <= 10)
        return 0;
    if (row.storage == FxStorage::Word)
        return 20;
    if (type >= kFxHall && type <= kFxEarlyRef3 && index == 0)
        return 3;
    if (index == 0 || index == 1)
        return 4;
    return 0;
}

void WriteUnit(EffectBlock& block, int unit, const FxPreset& preset, double vary) {
    const int type = preset.type;
    if (type < 0 || type >= kFxTypeCount)
        throw std::runtime_error("effect type out of range");
    block.Set(EffectBlock::kType.At(unit), type);
    const int b1 = preset.balance >= 0 ? preset.balance : kBalances[type][0];
    const int b2 = type >= kFxDelayHall && type <= kFxDelayTremolo
                       ? (preset.balance2 >= 0 ? preset.balance2 : kBalances[type][1])
                       : b1;
    block.Set(EffectBlock::kBalance.At(unit), Clamp(b1, 0, 100));
    block.Set(EffectBlock::kBalance2.At(unit), Clamp(b2, 0, 100));

    int values[8];
    for (int i = 0; i < 8; ++i)
        values[i] = kRows[type][i].def;
    for (const FxValue& v : preset.values) {
        if (v.index < 0)
            continue;
        const FxParamRow& row = kRows[type][v.index];
        if (row.storage == FxStorage::Word) {
            values[v.index] = v.value & 0xFF;
            values[v.index + 1] = v.value >> 8;
        } else if (row.storage == FxStorage::Switch) {
            values[v.index] = (row.def & ~1) | (v.value & 1);
        } else {
            values[v.index] = v.value;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const FxParamRow& row = kRows[type][i];
        if (row.storage == FxStorage::Word) {
            const int word = Vary(values[i] | (values[i + 1] << 8), VarySpan(type, i, row), vary, 0, kWordMax);
            block.Set(EffectBlock::Param16(unit, i), word);
            ++i;
            continue;
        }
        int v = values[i];
        if (row.storage != FxStorage::Switch)
            v = Vary(Clamp(v, row.min, row.max), VarySpan(type, i, row), vary, row.min, row.max);
        block.Set(EffectBlock::Param(unit, i), static_cast<uint8_t>(v));
    }
}

} // namespace

void WriteEffects(EffectBlock& block, const FxPair& pair, double vary) {
    WriteUnit(block, 0, pair.fx1, vary);
    WriteUnit(block, 1, pair.fx2, 1.0 - vary);
    // Both outputs at the two ends with their switches on: the stereo image passes unchanged.
    block.Set(EffectBlock::PanPosition(0), 1);
    block.Set(EffectBlock::PanSwitch(0), 1);
    block.Set(EffectBlock::PanPosition(1), 101);
    block.Set(EffectBlock::PanSwitch(1), 1);
    block.Set(EffectBlock::kFlags, 0);
    block.SetFxOn(0, true);
    block.SetFxOn(1, true);
    block.Set(EffectBlock::kSerial, pair.serial ? 1 : 0);
}

} // namespace soundset::factory
