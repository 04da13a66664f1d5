#include "tools/artwork/BrowserLabels.h"

#include <cstdlib>

namespace artwork {
namespace {

constexpr const char* kInstrumentLabels[16] = {
    "PIANO",          "KEYBOARD", "ORGAN",      "BELL/MALLET", "STRINGS",   "WOODWIND",     "BRASS",      "VOCAL/AIRLY",
    "GUITAR/PLUCKED", "BASS",     "SYNTH LEAD", "SYNTH POLY",  "SYNTH PAD", "SYNTH MOTION", "SE/COMPLEX", "DRUMS/HIT"};
constexpr const char* kCharacterLabels[16] = {"SOFT", "HARD", "DARK",     "BRIGHT",   "SLOW",      "FAST",
                                              "DRY",  "WET",  "ACOUSTIC", "ELECTRIC", "SYNTHETIC", "HYBRID",
                                              "POP",  "ROCK", "JAZZ",     "WORLD"};

// The categories of multisounds, drum sounds and drum kits, by bit (as the sound set assigns them).
constexpr const char* kMultisoundLabels[12] = {"PIANO",  "ORGAN", "KEYBOARD", "BELL/MALLET", "STRINGS", "BRASS",
                                               "GUITAR", "BASS",  "WOODWIND", "VOICE",       "SYNTH",   "EFFECT"};
constexpr const char* kDrumSoundLabels[12] = {"KICK",     "ELECTRONIC", "SNARE",  "CLAP",      "TOM",    "CLOSED HAT",
                                              "OPEN HAT", "RIM/STICK",  "CYMBAL", "HAND PERC", "SHAKER", "EFFECT"};
constexpr const char* kDrumKitLabels[2] = {"ACOUSTIC", "ELECTRONIC"};
// Card switches that only ever show N01 or a user bank (the others also show a disk's number in the
// disk view, so they keep a bare number). The combi browser's switches are as narrow as two digits.
constexpr const char* kCombiCardLabels[5] = {"N1", "U1", "U2", "U3", "U4"};      // _22.._26
constexpr const char* kSoundCardLabels[1] = {"N01"};                             // _22
constexpr const char* kDrumKitCardLabels[2] = {"U01", "U02"};                    // _23, _24

struct LabelFamily {
    const char* prefix; // followed by the two-digit number first..first + count - 1
    const char* const* labels;
    int count;
    int first = 1;
};
constexpr LabelFamily kFamilies[] = {
    {"BrowserSwitchCBInst_", kInstrumentLabels, 16},   {"BrowserSwitchWCBInst_", kInstrumentLabels, 16},
    {"BrowserSwitchCBChar_", kCharacterLabels, 16},    {"BrowserSwitchPGChar_", kCharacterLabels, 16},
    {"BrowserSwitchWCBChar_", kCharacterLabels, 16},   {"BrowserSwitchWPGChar_", kCharacterLabels, 16},
    {"BrowserSwitchMSInst_", kMultisoundLabels, 12},   {"BrowserSwitchDSInst_", kDrumSoundLabels, 12},
    {"BrowserSwitchDKInst_", kDrumKitLabels, 2},       {"BrowserSwitchCBCard_", kCombiCardLabels, 5, 22},
    {"BrowserSwitchMSCard_", kSoundCardLabels, 1, 22}, {"BrowserSwitchDKCard_", kDrumKitCardLabels, 2, 23},
};

} // namespace

std::string BrowserCategoryLabel(const std::string& name) {
    for (const LabelFamily& family : kFamilies) {
        const std::string prefix = family.prefix;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const int number = std::atoi(name.c_str() + prefix.size());
        const int i = number - family.first;
        return i >= 0 && i < family.count ? family.labels[i] : "";
    }
    return "";
}

} // namespace artwork
