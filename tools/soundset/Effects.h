// Effect settings of the factory sounds: named presets a sound designer picks from, and how a
// pair of them fills an EffectBlock. How each type's eight parameter bytes are stored and its
// default balances come from the instrument's own tables.
#pragma once

#include <cstdint>

#include "engine/fx/FxTypeTable.h"
#include "records/EffectBlock.h"
#include "records/EffectParameterTable.h"

namespace soundset::factory {

enum FxType : uint8_t {
    kFxNone = 0,
    kFxHall = 1,
    kFxEnsembleHall = 2,
    kFxConcertHall = 3,
    kFxRoom = 4,
    kFxLargeRoom = 5,
    kFxLiveStage = 6,
    kFxEarlyRef1 = 7,
    kFxEarlyRef2 = 8,
    kFxEarlyRef3 = 9,
    kFxStereoDelay = 10,
    kFxCrossDelay = 11,
    kFxChorus1 = 12,
    kFxChorus2 = 13,
    kFxFlanger = 14,
    kFxCrossFlanger = 15,
    kFxPhaser1 = 16,
    kFxPhaser2 = 17,
    kFxTremolo1 = 18,
    kFxTremolo2 = 19,
    kFxEqualizer = 20,
    kFxOverdrive = 21,
    kFxDistortion = 22,
    kFxExciter = 23,
    kFxEnsemble = 24,
    kFxRotary = 25,
    kFxDelayHall = 26,
    kFxDelayRoom = 27,
    kFxDelayEarlyRef = 28,
    kFxDelayDelay = 29,
    kFxDelayChorus = 30,
    kFxDelayFlanger = 31,
    kFxDelayPhaser = 32,
    kFxDelayTremolo = 33,
    kFxCompressor = 34,
    kFxTypeCount = kEffectTypeCount,
};
static_assert(kFxTypeCount == kEffectTableTypeCount);

// One parameter a preset sets (index -1: unused slot).
struct FxValue {
    int8_t index = -1;
    int16_t value = 0;
};

// An effect unit as a sound designer sets it: a type, its balance (-1: the type's default; the
// second balance only means something for the combined types 26..33) and up to five parameters
// that differ from the type's defaults.
struct FxPreset {
    uint8_t type = kFxNone;
    int8_t balance = -1;
    int8_t balance2 = -1;
    FxValue values[5] = {};
};

// Named presets.
namespace fx {
inline constexpr FxPreset kNone{};
inline constexpr FxPreset kHall{kFxHall, 24, -1, {{0, 42}, {3, 30}}};
inline constexpr FxPreset kHallLong{kFxHall, 28, -1, {{0, 66}, {2, 30}, {3, 45}}};
inline constexpr FxPreset kDarkHall{kFxHall, 26, -1, {{0, 55}, {2, 70}, {6, -6}}};
inline constexpr FxPreset kEnsembleHall{kFxEnsembleHall, 25, -1, {{0, 36}}};
inline constexpr FxPreset kConcertHall{kFxConcertHall, 24, -1, {{0, 46}}};
inline constexpr FxPreset kRoom{kFxRoom, 20, -1, {{0, 12}}};
inline constexpr FxPreset kLargeRoom{kFxLargeRoom, 22, -1, {{0, 20}}};
inline constexpr FxPreset kStage{kFxLiveStage, 20, -1, {{0, 22}}};
inline constexpr FxPreset kEarlyRef{kFxEarlyRef1, 22, -1, {{0, 14}}};
inline constexpr FxPreset kEarlyRefWide{kFxEarlyRef2, 24, -1, {{0, 24}, {1, 40}}};
inline constexpr FxPreset kEarlyRefShort{kFxEarlyRef3, 22, -1, {{0, 8}}};
// A mono piano sample spread as a stereo pair of microphones would hear it: a short, bright room
// ahead of the hall, whose left and right reflections differ (a short stereo delay would comb the
// mono sum instead). Alone after an equaliser, the wider hall does the spreading.
inline constexpr FxPreset kPianoRoom{kFxRoom, 30, -1, {{0, 8}}};
inline constexpr FxPreset kPianoHall{kFxHall, 32, -1, {{0, 30}, {3, 20}}};
inline constexpr FxPreset kPianoHallWide{kFxHall, 42, -1, {{0, 30}, {3, 20}}};
inline constexpr FxPreset kPianoHallLong{kFxHall, 40, -1, {{0, 55}, {3, 30}}};
inline constexpr FxPreset kDelay{kFxStereoDelay, 18, -1, {{0, 300}, {2, 30}, {4, 450}}};
inline constexpr FxPreset kDelayShort{kFxStereoDelay, 16, -1, {{0, 125}, {2, 20}, {4, 187}}};
inline constexpr FxPreset kCrossDelay{kFxCrossDelay, 20, -1, {{0, 250}, {2, 40}, {4, 375}}};
inline constexpr FxPreset kChorus{kFxChorus1, 40, -1, {{0, 55}, {1, 12}}};
inline constexpr FxPreset kChorusDeep{kFxChorus1, 45, -1, {{0, 80}, {1, 8}, {4, 14}}};
inline constexpr FxPreset kChorusFast{kFxChorus2, 40, -1, {{0, 30}, {1, 60}}};
inline constexpr FxPreset kFlanger{kFxFlanger, 50, -1, {{0, 65}, {1, 6}}};
inline constexpr FxPreset kCrossFlanger{kFxCrossFlanger, 55, -1, {{1, 8}}};
inline constexpr FxPreset kPhaser{kFxPhaser1, 60, -1, {{0, 60}, {1, 16}}};
inline constexpr FxPreset kPhaserSlow{kFxPhaser2, 45, -1, {{1, 8}}};
// Speeds 100..199 run from 3.1 Hz in tenths of a hertz: a tine piano's stereo pan at 3.9 Hz, a reed
// piano's own tremolo (both sides together) at 5.3 Hz.
inline constexpr FxPreset kTremolo{kFxTremolo1, 100, -1, {{0, 50}, {1, 108}}};
inline constexpr FxPreset kTremoloMono{kFxTremolo2, 100, -1, {{0, 45}, {1, 122}}};
inline constexpr FxPreset kEqBright{kFxEqualizer, 100, -1, {{4, 1}, {5, 1}, {6, 5}, {7, 2}}};
inline constexpr FxPreset kEqWarm{kFxEqualizer, 100, -1, {{4, 1}, {5, 0}, {6, -3}, {7, 4}}};
inline constexpr FxPreset kOverdrive{kFxOverdrive, 100, -1, {{2, 55}, {3, 22}}};
inline constexpr FxPreset kCrunch{kFxOverdrive, 100, -1, {{2, 35}, {3, 30}, {6, 2}}};
inline constexpr FxPreset kDistortion{kFxDistortion, 100, -1, {{2, 70}, {3, 18}}};
inline constexpr FxPreset kExciter{kFxExciter, 100, -1, {{0, 24}, {1, 3}}};
inline constexpr FxPreset kEnsemble{kFxEnsemble, 50, -1, {{0, 80}}};
// A section spread across the stereo field: a light ensemble under the reverb (string sections a
// little more of it: every balance step takes loudness that an airy pad at full level lacks).
inline constexpr FxPreset kSectionWidth{kFxEnsemble, 30, -1, {{0, 55}}};
inline constexpr FxPreset kStringSection{kFxEnsemble, 40, -1, {{0, 55}}};
// Halls whose left and right reflections part a mono section or pad: strings at 4.2 s, pads at 5.7 s
// (a spacious pad 7.7 s) and at a balance where the reverb carries about as much as the dry sound.
inline constexpr FxPreset kStringHall{kFxHall, 30, -1, {{0, 40}, {3, 25}}};
inline constexpr FxPreset kPadHall{kFxHall, 40, -1, {{0, 55}, {3, 30}}};
inline constexpr FxPreset kPadHallLong{kFxHall, 40, -1, {{0, 75}, {3, 40}}};
// An organ comes out of the rotary speaker with heavier lows and a duller top than it went in (the
// full drawbar registration about 510 Hz of spectral centroid against 790 to 920 dry): the
// equaliser after it, or the overdrive's own ahead of it, takes 8 dB off the lows (the highest low
// corner) and lifts the top by 4 dB, which brings the registration back near its dry balance. A
// clean organ takes a light chorus instead.
inline constexpr FxPreset kRotary{kFxRotary, 100, -1, {{0, 62}}};
inline constexpr FxPreset kRotaryFast{kFxRotary, 100, -1, {{0, 70}, {2, 8}}};
inline constexpr FxPreset kRotaryEq{kFxEqualizer, 100, -1, {{4, 2}, {5, 1}, {6, 4}, {7, -8}}};
inline constexpr FxPreset kOrganDrive{kFxOverdrive, 100, -1, {{2, 55}, {3, 22}, {6, 4}, {7, -8}}};
inline constexpr FxPreset kOrganChorus{kFxChorus1, 25, -1, {{0, 35}, {1, 30}}};
inline constexpr FxPreset kDelayHall{kFxDelayHall, 22, 30, {{0, 280}, {2, 30}, {4, 40}}};
inline constexpr FxPreset kDelayRoom{kFxDelayRoom, 20, 30, {{0, 190}, {2, 25}}};
inline constexpr FxPreset kDelayEarlyRef{kFxDelayEarlyRef, 20, 30, {{0, 220}, {4, 16}}};
inline constexpr FxPreset kDoubleDelay{kFxDelayDelay, 22, 22, {{0, 333}, {2, 35}, {4, 500}, {6, 35}}};
inline constexpr FxPreset kDelayChorus{kFxDelayChorus, 20, 40, {{0, 250}, {2, 25}, {4, 55}}};
inline constexpr FxPreset kDelayFlanger{kFxDelayFlanger, 20, 50, {{0, 375}, {2, 30}}};
inline constexpr FxPreset kDelayPhaser{kFxDelayPhaser, 20, 55, {{0, 300}, {2, 30}}};
inline constexpr FxPreset kDelayTremolo{kFxDelayTremolo, 20, 90, {{0, 250}, {2, 25}, {4, 60}}};
inline constexpr FxPreset kCompressor{kFxCompressor, 100, -1, {{1, 60}, {6, 20}}};
} // namespace fx

// The two units of an effect section. Programs run FX1 into FX2; `serial` is the routing bit
// that drum programs and combis use (1: FX1 feeds FX2, 0: side by side).
struct FxPair {
    FxPreset fx1;
    FxPreset fx2;
    bool serial = true;
};

// Sets one unit (0: FX1, 1: FX2) of an EffectBlock to the preset; `vary` as below.
void WriteEffectUnit(EffectBlock& block, int unit, const FxPreset& preset, double vary);

// Fills an EffectBlock with the pair as the instrument holds it (types 0..34, output pans with
// their switch bit). `vary` (0..1) moves times and depths a little so that sounds made from one
// design do not share identical effects.
void WriteEffects(EffectBlock& block, const FxPair& pair, double vary);

} // namespace soundset::factory
