/*
 * Keeps fixed resonance data for bodies and sung vowels and returns it as fresh vectors, so a
 * caller may change its copy. Vowel picks a table row and scales it for male voices; the other
 * functions fill in constants or forward to SpreadZones.
 */
#include "tools/soundset/Models.h"

#include <algorithm>

namespace soundset::models {

namespace {

// Formant centres (female voices), bandwidths and levels of sung vowels; male voices sit lower.
struct VowelRow {
    char vowel;
    // How many entries of formants are in use; the rest are zero-filled.
    int count;
    Formant formants[4];
};

constexpr VowelRow kVowels[] = {
    {'a', 4, {{800, 110, 1.0}, {1150, 120, 0.5}, {2900, 150, 0.25}, {3900, 200, 0.1}}},
    {'o', 3, {{450, 90, 1.0}, {800, 100, 0.45}, {2830, 150, 0.08}}},
    {'u', 3, {{325, 80, 1.0}, {700, 100, 0.25}, {2700, 150, 0.04}}},
    {'e', 4, {{400, 90, 1.0}, {1600, 120, 0.35}, {2700, 150, 0.25}, {3300, 200, 0.1}}},
    {'i', 3, {{270, 70, 1.0}, {2100, 120, 0.3}, {3000, 160, 0.25}}},
    {0, 3, {{250, 60, 1.0}, {1000, 300, 0.05}, {2500, 400, 0.03}}}, // a closed hum: any other letter
};
constexpr double kMaleScale = 0.87;

} // namespace

std::vector<ZoneKey> Zones(const ZoneSpread& spread) {
    return SpreadZones(spread.lowSample, spread.highSample, spread.step, spread.above);
}

std::vector<Formant> ViolinBody() {
    return {{290, 120, 0.8}, {480, 200, 0.7}, {1100, 600, 0.6}, {2800, 2200, 1.5}};
}
std::vector<Formant> CelloBody() {
    return {{200, 100, 1.0}, {380, 200, 0.6}, {900, 500, 0.55}, {2200, 1400, 0.65}};
}
std::vector<Formant> GuitarBody() {
    return {{100, 40, 0.7}, {210, 80, 0.6}, {400, 250, 0.4}, {1100, 900, 0.3}, {2800, 2500, 0.35}};
}

std::vector<Formant> Vowel(char vowel, bool male) {
    // The search leaves out the last row, so a miss returns the position of the hum row itself;
    // that row must stay last.
    const VowelRow* row = std::find_if(std::begin(kVowels), std::end(kVowels) - 1,
                                       [vowel](const VowelRow& r) { return r.vowel == vowel; });
    const double s = male ? kMaleScale : 1.0;
    std::vector<Formant> formants;
    // Only the centre is scaled: a male 'a' starts at 800 * 0.87 = 696 Hz, still 110 wide.
    for (int i = 0; i < row->count; ++i)
        formants.push_back({row->formants[i].hz * s, row->formants[i].width, row->formants[i].gain});
    return formants;
}

VoicedModel SynthWave(Wave wave, double pulseWidth) {
    return {.wave = wave, .pulseWidth = pulseWidth, .attack = 0.002, .preLoop = 0.03, .loop = 0.03};
}

} // namespace soundset::models
