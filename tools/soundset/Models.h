// Zone layouts by playing range, and the formant sets of bodies and vowels.
#pragma once

#include "tools/soundset/Families.h"

namespace soundset::models {

// Zone layouts by playing range.
std::vector<ZoneKey> PianoZones();
std::vector<ZoneKey> KeyboardZones();
std::vector<ZoneKey> OrganZones();
std::vector<ZoneKey> WideZones();   // synth waves: the whole keyboard, dense
std::vector<ZoneKey> TrebleZones(); // mallets, bells, flutes
std::vector<ZoneKey> MiddleZones(); // strings, brass, reeds, voices
std::vector<ZoneKey> GuitarZones();
std::vector<ZoneKey> BassZones();
std::vector<ZoneKey> LowZones(); // cellos, tubas, bassoons

// Formant sets (absolute frequencies) of bodies and vowels.
std::vector<Formant> ViolinBody();
std::vector<Formant> CelloBody();
std::vector<Formant> GuitarBody();
std::vector<Formant> Vowel(char vowel, bool male);

} // namespace soundset::models
