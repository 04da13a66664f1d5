/*
 * Turns effect presets into the stored bytes of an EffectBlock. WriteEffects fills both units
 * through WriteEffectUnit, then sets the output pans, flags, on switches and routing. Each unit
 * starts from its type's table defaults, takes the preset's own values over them, and is shifted
 * slightly by `vary` before it is stored.
 */
#include "tools/soundset/Effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundset::factory {

namespace {

using Row = EffectParameterRow;

// An empty unit is stored with its balances at 0.
int DefaultBalance(int type, bool second) {
    if (type == kFxNone)
        return 0;
    const FxTypeInfo& info = *GetFxTypeInfo(type);
    return second ? info.secondDefaultLevel : info.defaultLevel;
}

constexpr int kWordMax = 500; // milliseconds

int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}

// Moves a value by up to +-span (in the parameter's own units) without leaving its row.
int Vary(int value, int span, double vary, int lo, int hi) {
    // A vary of 0.5 leaves the value alone, while 0 and 1 give the full span down or up: 300 with
    // span 20 and vary 0.25 becomes 290.
    return Clamp(value + static_cast<int>(std::lround((2.0 * vary - 1.0) * span)), lo, hi);
}

// How much a parameter may move between sounds of one design: times and depths a little,
// switches, corners and gains not at all.
int VarySpan(int type, int index, const Row& row) {
    // Rows spanning ten steps or fewer stay fixed, since even a small move would be audible as a
    // different setting.
    if (row.kind == kEffectParamSwitch || row.max - row.min <= 10)
        return 0;
    if (row.kind == kEffectParamWord)
        return 20;
    if (type >= kFxHall && type <= kFxEarlyRef3 && index == 0)
        return 3;
    if (index == 0 || index == 1)
        return 4;
    return 0;
}

} // namespace

void WriteEffectUnit(EffectBlock& block, int unit, const FxPreset& preset, double vary) {
    const int type = preset.type;
    // The type indexes the parameter table and the type info below, so it must be checked first.
    if (type < 0 || type >= kFxTypeCount)
        throw std::runtime_error("effect type out of range");
    block.Set(EffectBlock::kType.At(unit), type);
    const int b1 = preset.balance >= 0 ? preset.balance : DefaultBalance(type, false);
    // Only the combined types have a second balance of their own; the others repeat the first, so
    // a hall at 24 stores 24 twice.
    const int b2 = type >= kFxDelayHall && type <= kFxDelayTremolo
                       ? (preset.balance2 >= 0 ? preset.balance2 : DefaultBalance(type, true))
                       : b1;
    block.Set(EffectBlock::kBalance.At(unit), Clamp(b1, 0, 100));
    block.Set(EffectBlock::kBalance2.At(unit), Clamp(b2, 0, 100));

    int values[8];
    for (int i = 0; i < 8; ++i)
        values[i] = EffectParameterTable[type][i].def;
    for (const FxValue& v : preset.values) {
        if (v.index < 0)
            continue;
        const Row& row = EffectParameterTable[type][v.index];
        if (row.kind == kEffectParamWord) {
            // A word takes two slots, low byte first: 300 is held as 44 and 1.
            values[v.index] = v.value & 0xFF;
            values[v.index + 1] = v.value >> 8;
        } else if (row.kind == kEffectParamSwitch) {
            // Only bit 0 is the preset's; the default's other bits are kept.
            values[v.index] = (row.def & ~1) | (v.value & 1);
        } else {
            values[v.index] = v.value;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const Row& row = EffectParameterTable[type][i];
        if (row.kind == kEffectParamWord) {
            const int word = Vary(values[i] | (values[i + 1] << 8), VarySpan(type, i, row), vary, 0, kWordMax);
            block.Set(EffectBlock::Param16(unit, i), word);
            // The high byte went out with the word and must not be varied as a parameter.
            ++i;
            continue;
        }
        int v = values[i];
        if (row.kind != kEffectParamSwitch)
            v = Vary(Clamp(v, row.min, row.max), VarySpan(type, i, row), vary, row.min, row.max);
        // Negative values are stored as two's complement bytes, so -6 becomes 250.
        block.Set(EffectBlock::Param(unit, i), static_cast<uint8_t>(v));
    }
}

void WriteEffects(EffectBlock& block, const FxPair& pair, double vary) {
    WriteEffectUnit(block, 0, pair.fx1, vary);
    // The second unit moves the opposite way: at vary 0 FX1 shifts down and FX2 up.
    WriteEffectUnit(block, 1, pair.fx2, 1.0 - vary);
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
