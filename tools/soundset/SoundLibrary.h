// The library as the factory sounds see it: every multisound and drum sound by its (bank, index),
// with what the catalog knows of it (the kind of sound from its source, the keys its samples
// were made for, its drum family), so that programs and kits choose their sounds by what they
// are rather than by numbers.
#pragma once

#include <string>
#include <vector>

#include "tools/soundset/Plan.h"

namespace soundset::factory {

// What a multisound plays, finer than its browser category.
enum class Kind : int {
    None = -1,
    Piano,
    ElectricPiano,
    Clav,
    Harpsichord,
    Organ,     // drawbar and combo organs
    PipeOrgan, // pipe and church organs
    ReedKeys,  // accordion, concertina, reed organ
    Mallet,    // vibes, marimba, xylophone, celesta, music box, steel drum
    Bell,      // tubular bells, church and FM bells, glass
    Timpani,
    Strings,    // sections
    SoloString, // violin, cello, erhu
    SynthStrings,
    Pizzicato,
    Harp,
    Brass,     // sections and horns
    SoloBrass, // trumpet, trombone, tuba, flugelhorn
    SynthBrass,
    Flute, // flutes, pipes, recorder, ocarina, whistle
    Reed,  // clarinet, oboe, sax, bassoon, bagpipe, harmonica
    Choir,
    Voice,
    AcousticGuitar,
    ElectricGuitar,
    DistortedGuitar,
    EthnicPluck, // banjo, mandolin, sitar, koto, oud ...
    AcousticBass,
    ElectricBass,
    SynthBass,
    SynthWave, // plain and digital oscillator waves
    SynthLead,
    SynthPluck,
    Pad,
    Hit,   // orchestra, brass and string hits
    Noise, // noises and effects
    Count,
};

struct LibraryMultisound {
    int bank = 0, index = 0;
    std::string name;
    std::string source; // the catalog's source id
    Kind kind = Kind::None;
    uint16_t category = 0;
    int lowKey = 0, highKey = 127; // first and last sample key: the range the sound was made for
    bool fixedPitch = false;
    bool vibrato = false; // its samples carry a vibrato: a program adds none of its own
    bool detuned = false; // its samples hold members a few cents apart
    int cutoffOffset = 0; // the variation's zone offsets: brighter or darker than its source
};

struct LibraryDrumSound {
    int bank = 0, index = 0; // index = drum sound number (1-based; 0 is "No Assign")
    std::string name;
    std::string family; // the name without its number: "Kick", "HH Closed", "E.Snare" ...
    uint16_t category = 0;
};

class SoundLibrary {
public:
    explicit SoundLibrary(const SoundSetPlan& plan);

    const std::vector<LibraryMultisound>& Multisounds(int bank) const { return multisounds_[bank]; }
    const std::vector<LibraryDrumSound>& DrumSounds(int bank) const { return drums_[bank]; }

    // Multisounds of one kind that a program of `bank` plays: the bank's own first, then those of
    // the internal banks Y01 and Y02. Empty when no bank has the kind.
    std::vector<const LibraryMultisound*> Candidates(Kind kind, int bank) const;
    // Drum sounds of one family for a kit of `bank`: the bank's own first, then the internal ones.
    std::vector<const LibraryDrumSound*> DrumCandidates(const std::string& family, int bank) const;

private:
    std::vector<LibraryMultisound> multisounds_[y5::kBankCount];
    std::vector<LibraryDrumSound> drums_[y5::kBankCount]; // without "No Assign"
};

// Synthesizer waves, pads and noises (rather than the sound of an instrument).
bool IsSynthetic(Kind kind);
// The kind a catalog source plays; throws for a source id no rule knows.
Kind KindOfSource(const std::string& sourceId);
const char* KindName(Kind kind);
// The kinds' names by their number, as the measurement tables write them.
inline constexpr const char* kKindNames[] = {
    "piano",      "electric piano", "clav",       "harpsichord", "organ",        "pipe organ", "reed keys",
    "mallet",     "bell",           "timpani",    "strings",     "solo string",  "synth str",  "pizzicato",
    "harp",       "brass",          "solo brass", "synth brass", "flute",        "reed",       "choir",
    "voice",      "ac guitar",      "el guitar",  "dist guitar", "ethnic pluck", "ac bass",    "el bass",
    "synth bass", "synth wave",     "synth lead", "synth pluck", "pad",          "hit",        "noise",
};
static_assert(sizeof kKindNames / sizeof kKindNames[0] == static_cast<size_t>(Kind::Count));

} // namespace soundset::factory
