// Zone layouts by playing range, the formant sets of bodies and vowels, and plain oscillator waves.
#pragma once

#include "tools/soundset/Families.h"

namespace soundset::models {

// The zones a source is rendered for: sample keys every `step` semitones from lowSample to
// highSample and one more above the range, each reaching `above` semitones over its key (the last
// one to key 127). Sample keys sit a third of a zone below its top, so no sample is raised by more
// than a few semitones and each is band-limited only that much.
struct ZoneSpread {
    int lowSample, highSample, step, above;
};
std::vector<ZoneKey> Zones(const ZoneSpread& spread);

// Zone layouts by playing range.
inline constexpr ZoneSpread kPianoZones{23, 95, 9, 3};
inline constexpr ZoneSpread kKeyboardZones{28, 92, 8, 3};
inline constexpr ZoneSpread kOrganZones{24, 108, 9, 3};
inline constexpr ZoneSpread kWideZones{18, 114, 8, 3};   // synth waves: the whole keyboard, dense
inline constexpr ZoneSpread kTrebleZones{52, 100, 8, 3}; // mallets, bells
inline constexpr ZoneSpread kMiddleZones{36, 96, 10, 4}; // brass, reed keys, pads
// Formants move with a sample that is raised: voices, winds and strings take zones of six
// semitones, so that their colour does not jump at the splits.
inline constexpr ZoneSpread kFluteZones{52, 100, 6, 2};   // flutes, pipes, high voices
inline constexpr ZoneSpread kVoiceZones{36, 96, 6, 2};    // strings, reeds, voices
inline constexpr ZoneSpread kLowVoiceZones{28, 78, 6, 2}; // cellos, bassoons, low voices
inline constexpr ZoneSpread kGuitarZones{40, 88, 8, 3};
inline constexpr ZoneSpread kBassZones{23, 63, 8, 3};
inline constexpr ZoneSpread kLowZones{28, 78, 10, 4}; // trombones, timpani

// Formant sets (absolute frequencies) of bodies and vowels.
std::vector<Formant> ViolinBody();
std::vector<Formant> CelloBody();
std::vector<Formant> GuitarBody();
// 'a', 'e', 'i', 'o', 'u'; any other letter gives a closed hum.
std::vector<Formant> Vowel(char vowel, bool male);

// A plain oscillator wave with a fast attack and a short loop, the start of the synthesizer sounds.
VoicedModel SynthWave(Wave wave, double pulseWidth = 0.5);

} // namespace soundset::models
