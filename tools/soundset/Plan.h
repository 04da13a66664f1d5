// The plan of the sound set: the sources the families render (one per distinct sound), the
// multisounds and drum sounds of each table that name and reuse them, and their categories.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/SampleTables.h"
#include "tools/soundset/Synth.h"

namespace soundset {

// Category bits of the multisound name records (the browser shows them as 12 switches).
enum MultisoundCategoryBit : int {
    kMsPiano = 0,
    kMsOrgan = 1,
    kMsKeyboard = 2,
    kMsBellMallet = 3,
    kMsStrings = 4,
    kMsBrass = 5,
    kMsGuitarPlucked = 6,
    kMsBass = 7,
    kMsWoodwind = 8,
    kMsVoice = 9,
    kMsSynth = 10,
    kMsEffect = 11, // noises, effects and hits: no steady pitch
};

// Category bits of the drum sound name records.
enum DrumCategoryBit : int {
    kDsKick = 0,
    kDsElectronic = 1,
    kDsSnare = 2,
    kDsClap = 3,
    kDsTom = 4,
    kDsClosedHat = 5,
    kDsOpenHat = 6,
    kDsRimStick = 7,
    kDsCymbal = 8,
    kDsHandPercussion = 9,
    kDsShakerScraper = 10,
    kDsEffect = 11,
};

struct CategoryName {
    int bit;
    const char* identifier; // as emitted into the generated header
};
inline constexpr CategoryName kMultisoundCategoryNames[] = {
    {kMsPiano, "kMultisoundPiano"},
    {kMsOrgan, "kMultisoundOrgan"},
    {kMsKeyboard, "kMultisoundKeyboard"},
    {kMsBellMallet, "kMultisoundBellMallet"},
    {kMsStrings, "kMultisoundStrings"},
    {kMsBrass, "kMultisoundBrass"},
    {kMsGuitarPlucked, "kMultisoundGuitarPlucked"},
    {kMsBass, "kMultisoundBass"},
    {kMsWoodwind, "kMultisoundWoodwind"},
    {kMsVoice, "kMultisoundVoice"},
    {kMsSynth, "kMultisoundSynth"},
    {kMsEffect, "kMultisoundEffect"},
};
inline constexpr CategoryName kDrumCategoryNames[] = {
    {kDsKick, "kDrumSoundKick"},
    {kDsElectronic, "kDrumSoundElectronic"},
    {kDsSnare, "kDrumSoundSnare"},
    {kDsClap, "kDrumSoundClap"},
    {kDsTom, "kDrumSoundTom"},
    {kDsClosedHat, "kDrumSoundClosedHat"},
    {kDsOpenHat, "kDrumSoundOpenHat"},
    {kDsRimStick, "kDrumSoundRimStick"},
    {kDsCymbal, "kDrumSoundCymbal"},
    {kDsHandPercussion, "kDrumSoundHandPercussion"},
    {kDsShakerScraper, "kDrumSoundShakerScraper"},
    {kDsEffect, "kDrumSoundEffect"},
};

inline constexpr uint16_t Bit(int b) {
    return static_cast<uint16_t>(1u << b);
}

// One zone of a source: the key its sample is made for, the highest key it plays and the highest
// its content is band-limited for (-1: the top key). A top zone is band-limited only for the
// keys just above its sample: higher up the interpolator's kernels cut what would fold over.
struct ZoneKey {
    int sampleKey;
    int topKey;
    int bandKey = -1;
};

// Sample keys every `step` semitones from lowSample to highSample and one more above it; each
// zone reaches `above` semitones over its sample key and the last one, band-limited as the others,
// to key 127.
std::vector<ZoneKey> SpreadZones(int lowSample, int highSample, int step, int above);
// One zone for every key, sampled at `sampleKey`.
std::vector<ZoneKey> SingleZone(int sampleKey);

// A distinct sound: a renderer and the zones it is rendered for.
struct InstrumentSource {
    std::string id;
    std::vector<ZoneKey> zones;
    bool fixedPitch = false; // zones play the sample's pitch on every key
    bool vibrato = false;    // the samples carry a vibrato of their own
    bool detuned = false;    // members, unison strings or ranks a few cents apart
    std::function<RenderedSample(const ZoneRequest&)> render;
};

// What a multisound changes on the zones of its source.
struct Variation {
    int level = 0;  // -99..99
    int cutoff = 0; // cutoff offset
    int decay = 0;  // decay-time scaling
};

struct MultisoundEntry {
    std::string name; // at most 10 characters
    uint16_t category = 0;
    int source = -1;
    Variation variation;
};

struct DrumSource {
    std::string id;
    std::function<RenderedSample()> render;
};

struct DrumEntry {
    std::string name; // at most 12 characters
    uint16_t category = 0;
    int source = -1;     // -1: "No Assign" of the name table only
    int pitchOffset = 0; // 1/128 semitone, subtracted from the pitch
};

struct SoundSetPlan {
    std::vector<InstrumentSource> sources;
    std::vector<DrumSource> drumSources;
    std::vector<MultisoundEntry> multisounds[y5::kBankCount]; // per table bank
    std::vector<DrumEntry> drums[y5::kBankCount];

    int AddSource(InstrumentSource s) {
        sources.push_back(std::move(s));
        return static_cast<int>(sources.size()) - 1;
    }
    // The source with this id; throws when there is none.
    int Source(const std::string& id) const;
    int AddDrum(DrumSource s) {
        drumSources.push_back(std::move(s));
        return static_cast<int>(drumSources.size()) - 1;
    }
};

// The whole sound set, bank by bank.
SoundSetPlan BuildPlan();

} // namespace soundset
