// The factory drum kits: keys 35..81 in the common drum key layout (kicks, snares, toms, hi-hats
// and cymbals below, hand percussion above), filled in a kit's style from the drum sounds its
// bank offers.
#pragma once

#include <string>
#include <vector>

#include "records/DrumKitRecord.h"
#include "tools/soundset/SoundLibrary.h"

namespace soundset::factory {

enum class KitStyle : uint8_t {
    Standard,
    Room, // toms and cymbals on output pair C/D, for their own ambience
    Power,
    Rock,
    Pop,
    Brush,
    Jazz,
    Electronic,
    Dance,
    Percussion,
    Latin,
    World,
    Orchestra,
    Cinema,
};

inline constexpr int kFirstKitKey = 35, kLastKitKey = 81;

// Names for kits of a style, best first, each at most 12 characters ("Power Kit", "Heavy Kit").
const std::vector<std::string>& KitNames(KitStyle style);

// A kit of `bank` in `style`; `variant` picks other sounds of the same families, so that the
// kits of one style differ. Keys that play on output pair C/D store that as a pan code when
// `panCodes` is set (the cards' and disks' stored form), else as output 1 and their pan.
DrumKitRecord BuildKit(KitStyle style, int bank, int variant, const std::string& name, bool panCodes,
                       const SoundLibrary& library);

// Drum kit categories: acoustic and electronic sounds.
inline constexpr uint16_t kKitAcoustic = 1, kKitElectronic = 2;

} // namespace soundset::factory
