// The vocabulary of the factory programs: a program template says, in a sound designer's terms,
// which kinds of multisound its oscillators play and how the envelopes, filter, modulation and
// effects shape them. The builder turns a template, a flavour and the sounds a bank offers into
// a ProgramRecord. Values are the record's own units (0..99, signed -99..99 where the record
// says so).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ProgramRecord.h"
#include "tools/soundset/Effects.h"
#include "tools/soundset/SoundLibrary.h"

namespace soundset::factory {

// Instrument categories (bits of the instrument masks).
enum InstrumentBit : int {
    kInstPiano = 0,
    kInstKeyboard = 1,
    kInstOrgan = 2,
    kInstBellMallet = 3,
    kInstStrings = 4,
    kInstWoodwind = 5,
    kInstBrass = 6,
    kInstVocal = 7,
    kInstGuitar = 8,
    kInstBass = 9,
    kInstSynthLead = 10,
    kInstSynthPoly = 11,
    kInstSynthPad = 12,
    kInstSynthMotion = 13,
    kInstEffect = 14,
    kInstDrums = 15,
};

// Character categories: four pairs of opposites and two groups of four (one bit per pair or
// group describes a sound).
enum CharacterBit : int {
    kCharBright = 0,
    kCharDark = 1,
    kCharPercussive = 2, // fast attack
    kCharSoftAttack = 3,
    kCharAcoustic = 4,
    kCharSynthetic = 5,
    kCharClean = 6,
    kCharDriven = 7,
    kCharLow = 8, // register
    kCharMiddle = 9,
    kCharHigh = 10,
    kCharFullRange = 11,
    kCharSteady = 12, // texture
    kCharMoving = 13,
    kCharLayered = 14,
    kCharSplit = 15,
};

// What a program does in a combi.
enum class Role : uint8_t {
    Keys,
    Piano,
    Organ,
    Pad,
    Strings,
    Brass,
    Wind,
    Lead,
    Bass,
    Guitar,
    Pluck,
    Bell,
    Choir,
    Drums,
    Effect
};

struct AmpEnvelope {
    int attack = 0, level = 99, decay = 40, breakPoint = 99, slope = 40, sustain = 99, release = 20;
};
struct FilterEnvelope { // signed levels
    int attack = 0, level = 0, decay = 0, breakPoint = 0, slope = 0, sustain = 0, release = 0, releaseLevel = 0;
};
struct PitchEnvelope { // signed levels
    int start = 0, attack = 0, level = 0, decay = 0, release = 0, releaseLevel = 0, velocityToTime = 0,
        velocityToLevel = 0;
};

// The filter, amplifier and pitch envelope of one oscillator.
struct Voicing {
    int cutoff = 99;
    int keyTrack = 0; // signed, on top of the filter's own full tracking
    int egIntensity = 0;
    int velocityToEg = 0; // signed
    FilterEnvelope filterEnvelope{};
    int resonance = -1; // -1 off; only full records keep a resonance
    AmpEnvelope amp{};
    int velocityToLevel = 40; // signed
    int keyToLevel = 0;       // signed
    int keyToTime = 0;        // shortens decay and slope towards the top (and the filter's too)
    int velocityToAttack = 0; // harder playing shortens the attack
    PitchEnvelope pitchEnvelope{};
    int level = 99;
};

struct Modulation {
    int waveform = 4; // MgBlock waveforms: 0 triangle .. 4 sine, 5 sample and hold
    int targets = 3;  // bit 0 oscillator 1, bit 1 oscillator 2
    int frequency = 0, delay = 0, intensity = 0;
    bool restart = false;
};

inline constexpr int kSameOctave = 0;

struct OscChoice {
    Kind kind = Kind::None;
    int octave = kSameOctave;
    const char* prefer = nullptr; // a catalog source id (or its start) to take when the bank has it
};

enum class Flavour : uint8_t {
    Plain,
    Bright,
    Mellow,
    Soft,   // slower attack, gentler velocity
    Punch,  // harder attack and brighter filter envelope
    Wide,   // a detuned second oscillator and chorus
    Octave, // a second oscillator an octave up
    Slow,   // slow attack and long release
    Short,  // shorter decay
    Vibrato,
    Motion, // a slow filter sweep
    Driven, // overdrive
    Space,  // long reverb or delay
    Count,
};

inline constexpr uint16_t FlavourBit(Flavour f) {
    return static_cast<uint16_t>(1u << static_cast<int>(f));
}
inline constexpr uint16_t kAllFlavours = 0xFFFF;

struct ProgramTemplate {
    const char* name; // plain name, at most 12 characters
    const char* stem; // short name for flavoured names; null: the oscillator 1 multisound's name
    uint16_t instrument;
    Role role;
    OscChoice osc1;
    OscChoice osc2{}; // Kind::None: a single oscillator
    int interval = 0, detune = 0, delay = 0;
    Voicing voicing{};
    bool ownVoicing2 = false; // oscillator 2 uses voicing2 instead of voicing
    Voicing voicing2{};
    int level2 = -1; // oscillator 2 level when it shares the voicing (-1: as oscillator 1)
    bool mono = false;
    // Off, but at a singer's rate for the modulation wheel.
    Modulation pitchMg{.waveform = 4, .targets = 3, .frequency = 68, .delay = 40, .intensity = 0};
    Modulation vdfMg{.waveform = 0, .targets = 3, .frequency = 20};
    Modulation vdaMg{.waveform = 0, .targets = 3, .frequency = 30};
    int bendRange = 2;
    int wheelVibrato = 30; // modulation wheel to pitch MG depth
    int afterTouchVibrato = 0, afterTouchCutoff = 0, afterTouchLevel = 0;
    FxPair effects{};
    uint16_t flavours = kAllFlavours; // the flavours that suit the template
};

// A drum program plays one kit of its bank; its voicing sets the oscillator 1 block.
struct DrumTemplate {
    const char* name; // a word for the drum program's name
    Voicing voicing{};
    FxPair effects{};
};

// A finished program with what the combis need to know of it.
struct BuiltProgram {
    ProgramRecord record{};
    std::vector<std::string> names; // name candidates, best first (the record holds the first)
    std::string stem;               // short name, for combi names
    Role role = Role::Keys;
    Flavour flavour = Flavour::Plain;
    int lowKey = 36, highKey = 96; // the range it plays best in (from its multisounds)
    int kit = -1;                  // drum programs: the kit of their bank
};

// Template sets by family; each returns its templates, defined in the Templates*.cpp files.
const std::vector<ProgramTemplate>& PianoTemplates();
const std::vector<ProgramTemplate>& KeyboardTemplates();
const std::vector<ProgramTemplate>& OrganTemplates();
const std::vector<ProgramTemplate>& MalletTemplates();
const std::vector<ProgramTemplate>& StringTemplates();
const std::vector<ProgramTemplate>& WoodwindTemplates();
const std::vector<ProgramTemplate>& BrassTemplates();
const std::vector<ProgramTemplate>& VocalTemplates();
const std::vector<ProgramTemplate>& GuitarTemplates();
const std::vector<ProgramTemplate>& BassTemplates();
const std::vector<ProgramTemplate>& LeadTemplates();
const std::vector<ProgramTemplate>& PolyTemplates();
const std::vector<ProgramTemplate>& PadTemplates();
const std::vector<ProgramTemplate>& MotionTemplates();
const std::vector<ProgramTemplate>& EffectTemplates();
const std::vector<ProgramTemplate>& HitTemplates();
const std::vector<DrumTemplate>& DrumTemplates();

struct BuildContext {
    const SoundLibrary& library;
    int bank;
    bool fullRecord; // N01: resonance and the compressor are kept
    uint64_t seed;
};

// Builds a program from a template and a flavour with the sounds the bank offers.
BuiltProgram BuildProgram(const ProgramTemplate& t, Flavour flavour, const BuildContext& context);
// Builds a drum program named `name` playing kit `kit` (0..3) of the bank.
BuiltProgram BuildDrumProgram(const DrumTemplate& t, int kit, const std::string& name, const BuildContext& context);

// Names a flavour gives a program, best first, each at most 12 characters: the plain name (for
// the plain flavour), then the flavour's words before each stem (with its other names: the
// builder passes them).
// Other words a stem goes by, for names where it leaves no room or is taken ("Musette" for
// "Accordion").
std::vector<std::string> OtherStems(const std::string& stem);
std::vector<std::string> NameCandidates(const std::string& plain, const std::vector<std::string>& stems,
                                        Flavour flavour);

} // namespace soundset::factory
