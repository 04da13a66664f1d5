/*
 * Turns a switch's bitmap name into its caption: the prefix picks one of two shared 16-word
 * tables, and the number after it picks the word.
 */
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

struct LabelFamily {
    const char* prefix; // followed by the two-digit number 01..16
    // The pointer drops the array's length, so each table needs 16 entries to match the lookup's
    // range check.
    const char* const* labels;
};
constexpr LabelFamily kFamilies[] = {
    {"BrowserSwitchCBInst_", kInstrumentLabels}, {"BrowserSwitchWCBInst_", kInstrumentLabels},
    {"BrowserSwitchCBChar_", kCharacterLabels},  {"BrowserSwitchPGChar_", kCharacterLabels},
    {"BrowserSwitchWCBChar_", kCharacterLabels}, {"BrowserSwitchWPGChar_", kCharacterLabels},
};

} // namespace

std::string BrowserCategoryLabel(const std::string& name) {
    for (const LabelFamily& family : kFamilies) {
        const std::string prefix = family.prefix;
        // A name shorter than the prefix compares unequal too.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Decimal despite the leading zero: "07" gives 7, index 6, "BRASS" for instruments.
        // Without digits it gives 0, hence an empty label.
        const int number = std::atoi(name.c_str() + prefix.size());
        return number >= 1 && number <= 16 ? family.labels[number - 1] : "";
    }
    return "";
}

} // namespace artwork
