#include "tools/soundset/Models.h"

namespace soundset::models {

// Sample keys sit a third of a zone below its top, so no sample is raised by more than a few
// semitones and each is band-limited only that much.
std::vector<ZoneKey> PianoZones() {
    return SpreadZones(23, 95, 9, 3);
}
std::vector<ZoneKey> KeyboardZones() {
    return SpreadZones(28, 92, 8, 3);
}
std::vector<ZoneKey> OrganZones() {
    return SpreadZones(24, 108, 9, 3);
}
std::vector<ZoneKey> WideZones() {
    return SpreadZones(18, 114, 8, 3);
}
std::vector<ZoneKey> TrebleZones() {
    return SpreadZones(52, 100, 8, 3);
}
std::vector<ZoneKey> MiddleZones() {
    return SpreadZones(36, 96, 10, 4);
}
std::vector<ZoneKey> GuitarZones() {
    return SpreadZones(40, 88, 8, 3);
}
std::vector<ZoneKey> BassZones() {
    return SpreadZones(23, 63, 8, 3);
}
std::vector<ZoneKey> LowZones() {
    return SpreadZones(28, 78, 10, 4);
}

std::vector<Formant> ViolinBody() {
    return {{290, 120, 1.0}, {480, 200, 0.6}, {1100, 600, 0.5}, {3000, 1500, 0.7}};
}
std::vector<Formant> CelloBody() {
    return {{200, 100, 1.0}, {380, 200, 0.6}, {900, 500, 0.5}, {2200, 1200, 0.4}};
}
std::vector<Formant> GuitarBody() {
    return {{100, 40, 0.8}, {210, 80, 0.6}, {400, 250, 0.4}, {2500, 2500, 0.25}};
}

std::vector<Formant> Vowel(char vowel, bool male) {
    // Formant centres, bandwidths and levels of sung vowels.
    const double s = male ? 0.87 : 1.0;
    switch (vowel) {
    case 'a':
        return {{800 * s, 110, 1.0}, {1150 * s, 120, 0.5}, {2900 * s, 150, 0.25}, {3900 * s, 200, 0.1}};
    case 'o':
        return {{450 * s, 90, 1.0}, {800 * s, 100, 0.45}, {2830 * s, 150, 0.08}};
    case 'u':
        return {{325 * s, 80, 1.0}, {700 * s, 100, 0.25}, {2700 * s, 150, 0.04}};
    case 'e':
        return {{400 * s, 90, 1.0}, {1600 * s, 120, 0.35}, {2700 * s, 150, 0.25}, {3300 * s, 200, 0.1}};
    case 'i':
        return {{270 * s, 70, 1.0}, {2100 * s, 120, 0.3}, {3000 * s, 160, 0.25}};
    default: // a closed hum
        return {{250 * s, 60, 1.0}, {1000 * s, 300, 0.05}, {2500 * s, 400, 0.03}};
    }
}

} // namespace soundset::models
