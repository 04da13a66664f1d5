// Program templates of the band families: guitars and other plucked strings, basses and drum
// programs.
#include "tools/soundset/TemplateParts.h"

namespace soundset::factory {

using namespace parts;
using F = Flavour;

// Builds the guitar table on the first call and hands back a reference to that same table
// afterwards, so the reference stays usable while the program runs and callers need no copy. Most
// entries start from kVoicePluck, whose amplitude sustain of 0 lets even a held note die away.
// They then differ mainly by cutoff: 44 for the jazz guitar, the base's 58 for nylon, 66 for steel
// and 70 for the 12 string.
const std::vector<ProgramTemplate>& GuitarTemplates() {
    // Designated initialisers must follow the order in which ProgramTemplate declares its fields,
    // and a field left out takes its default. Flavours() adds the Plain bit by itself, so a list
    // such as {F::Slow} gives Plain and Slow. Two arguments to Inst() set two bits, which files
    // one program under both instruments.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Nylon Guitar",
         .stem = "Nylon",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::AcousticGuitar, 0, "guitar.nylon"},
         .voicing = kVoicePluck,
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Space})},
        {.name = "Steel Guitar",
         .stem = "Steel",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::AcousticGuitar, 0, "guitar.steel"},
         .voicing = Tweak(kVoicePluck, [](Voicing& v) { v.cutoff = 66; }),
         .effects = {fx::kChorus, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Mellow, F::Octave, F::Space})},
        {.name = "12 String",
         .stem = "12 String",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::AcousticGuitar, 0, "guitar.12"},
         .voicing = Tweak(kVoicePluck, [](Voicing& v) { v.cutoff = 70; }),
         .effects = {fx::kChorus, fx::kHall},
         .flavours = Flavours({F::Mellow, F::Space})},
        {.name = "Clean Guitar",
         .stem = "Clean",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::ElectricGuitar, 0, "guitar.clean"},
         .voicing = kVoicePluck,
         .effects = {fx::kChorus, fx::kDelayRoom},
         .flavours = Flavours({F::Bright, F::Driven, F::Wide, F::Space, F::Punch})},
        {.name = "Jazz Guitar",
         .stem = "Jazz Gtr",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::ElectricGuitar, 0, "guitar.jazz"},
         .voicing = Tweak(kVoicePluck, [](Voicing& v) { v.cutoff = 44; }),
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Space})},
        {.name = "Muted Guitar",
         .stem = "Muted",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::ElectricGuitar, 0, "guitar.muted"},
         .voicing = Tweak(kVoicePluck, [](Voicing& v) { v.amp = kAmpShortPluck; }),
         .effects = {fx::kCrunch, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Driven})},
        {.name = "Drive Guitar",
         .stem = "Drive",
         .instrument = Inst(kInstGuitar),
         .role = Role::Guitar,
         .osc1 = {Kind::DistortedGuitar},
         .voicing = Tweak(kVoicePluck,
                          [](Voicing& v) {
                              // Slightly brighter than the base pluck, 60 against 58.
                              v.cutoff = 60;
                              // Up from 74: the tail after the break point takes longer to run
                              // out. Sustain is still 0, so the note rings longer but ends by
                              // itself.
                              v.amp.slope = 76;
                              // Down from 18, so a released note stops sooner than the plain
                              // pluck.
                              v.amp.release = 14;
                          }),
         .effects = {fx::kOverdrive, fx::kDelayRoom},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Space})},
        {.name = "Lead Guitar",
         .stem = "Lead Gtr",
         .instrument = Inst(kInstGuitar, kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::DistortedGuitar},
         .voicing = Tweak(kVoicePluck,
                          [](Voicing& v) {
                              // The filter part of the pluck stays; only its cutoff rises, from 58
                              // to 66.
                              v.cutoff = 66;
                              // Replaces the whole amplitude envelope, so it has to come before
                              // the two edits below, which it would otherwise overwrite. It also
                              // turns a dying pluck into a note that holds as long as the key is
                              // down.
                              v.amp = kAmpLead;
                              // Twice kAmpLead's 20, for a slower fall from the attack to the
                              // break point at 95.
                              v.amp.decay = 40;
                              // Lowered from 92. It must stay above 0, or the held lead would fade
                              // out like the other guitars.
                              v.amp.sustain = 80;
                          }),
         .mono = true,
         .pitchMg = kSoloVibrato,
         .bendRange = 12,
         .afterTouchVibrato = 40,
         .effects = {fx::kDistortion, fx::kDelayHall},
         .flavours = Flavours({F::Mellow, F::Space})},
        {.name = "Plucked",
         .stem = nullptr,
         .instrument = Inst(kInstGuitar),
         .role = Role::Pluck,
         .osc1 = {Kind::EthnicPluck},
         .voicing = kVoicePluck,
         .effects = {fx::kNone, fx::kStage},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Space, F::Octave})},
        {.name = "Gtr & Str",
         .stem = "Gtr & Str",
         .instrument = Inst(kInstGuitar, kInstStrings),
         .role = Role::Guitar,
         .osc1 = {Kind::AcousticGuitar},
         .osc2 = {Kind::Strings},
         .voicing = Tweak(kVoicePluck, [](Voicing& v) { v.level = 90; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoiceStrings,
                           [](Voicing& v) {
                               // Well under the guitar's 90, so the strings lie behind the pluck.
                               // Their sustain of 92 carries on after the guitar, with its sustain
                               // of 0, has died away, leaving the strings alone on a long note.
                               v.level = 56;
                               // Up from 18: the strings swell in later and leave the guitar's
                               // attack clear.
                               v.amp.attack = 30;
                           }),
         .effects = {fx::kChorus, fx::kHall},
         .flavours = Flavours({F::Slow})},
    };
    return t;
}

// Same build-once table as the guitars, around two bases. kVoiceBass has an amplitude sustain of
// 0, so its notes decay while held; kVoiceSynthBass sustains at 74 until the key is released.
// Choosing the base therefore decides how long notes last, not just their tone.
const std::vector<ProgramTemplate>& BassTemplates() {
    static const std::vector<ProgramTemplate> t = {
        {.name = "Acoustic Bs",
         .stem = "Wood Bass",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::AcousticBass},
         .voicing = Tweak(kVoiceBass, [](Voicing& v) { v.cutoff = 40; }),
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Short})},
        {.name = "Finger Bass",
         .stem = "Finger",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::ElectricBass, 0, "bass.finger"},
         .voicing = kVoiceBass,
         .effects = {fx::kEqWarm, fx::kNone},
         .flavours = Flavours({F::Bright, F::Mellow, F::Punch, F::Short})},
        {.name = "Pick Bass",
         .stem = "Pick Bass",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::ElectricBass, 0, "bass.pick"},
         .voicing = Tweak(kVoiceBass, [](Voicing& v) { v.cutoff = 54; }),
         .effects = {fx::kCrunch, fx::kNone},
         .flavours = Flavours({F::Mellow, F::Punch})},
        {.name = "Slap Bass",
         .stem = "Slap",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::ElectricBass, 0, "bass.slap"},
         .voicing = Tweak(kVoiceBass,
                          [](Voicing& v) {
                              // Up from 46, the highest cutoff among the basses here.
                              v.cutoff = 62;
                              // Up from 40, so the difference in brightness between soft and hard
                              // notes grows.
                              v.velocityToEg = 60;
                          }),
         .effects = {fx::kExciter, fx::kNone},
         .flavours = Flavours({F::Mellow, F::Short})},
        {.name = "Fretless",
         .stem = "Fretless",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::ElectricBass, 0, "bass.fretless"},
         .voicing = Tweak(kVoiceBass, [](Voicing& v) { v.amp.slope = 72; }),
         .mono = true,
         .pitchMg = kVibrato,
         .effects = {fx::kChorus, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Space})},
        {.name = "Synth Bass",
         .stem = "Syn Bass",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass, 0, "synbass.saw"},
         .voicing = kVoiceSynthBass,
         .mono = true,
         .effects = {fx::kNone, fx::kNone},
         .flavours = Flavours({F::Bright, F::Mellow, F::Punch, F::Wide, F::Octave, F::Driven})},
        {.name = "Square Bass",
         .stem = "Square",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass, 0, "synbass.square"},
         .voicing = Tweak(kVoiceSynthBass, [](Voicing& v) { v.cutoff = 28; }),
         .mono = true,
         .effects = {fx::kChorus, fx::kNone},
         .flavours = Flavours({F::Bright, F::Short})},
        {.name = "Acid Bass",
         .stem = "Acid",
         .instrument = Inst(kInstBass, kInstSynthMotion),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass, 0, "synbass.acid"},
         .voicing = Tweak(kVoiceSynthBass,
                          [](Voicing& v) {
                              // Starts darker than the base's 22, which leaves more room for the
                              // envelope to sweep.
                              v.cutoff = 18;
                              // Up from 44. kFilterBass peaks at 99 at once and falls through 30
                              // to 12, so the added depth is heard mostly as a bright onset that
                              // closes quickly.
                              v.egIntensity = 56;
                              // Up from 40: harder notes get a deeper sweep, so playing strength
                              // works as an accent.
                              v.velocityToEg = 60;
                          }),
         .mono = true,
         .effects = {fx::kDistortion, fx::kDelayShort},
         .flavours = Flavours({F::Motion, F::Punch})},
        {.name = "Sub Bass",
         .stem = "Sub Bass",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass, 0, "synbass.sub"},
         .voicing = Tweak(kVoiceSynthBass,
                          [](Voicing& v) {
                              // Opened from 22 to make up for the envelope depth removed below.
                              v.cutoff = 40;
                              // Down from 44, which leaves the filter almost still and the tone
                              // steady through the note.
                              v.egIntensity = 10;
                          }),
         .mono = true,
         .effects = {fx::kNone, fx::kNone},
         .flavours = Flavours({F::Punch, F::Octave})},
        {.name = "Synth Basses",
         .stem = nullptr,
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass},
         .voicing = kVoiceSynthBass,
         .mono = true,
         .effects = {fx::kNone, fx::kNone},
         .flavours = Flavours({F::Bright, F::Mellow, F::Punch, F::Wide, F::Driven})},
        {.name = "Rubber Bass",
         .stem = "Rubber",
         .instrument = Inst(kInstBass),
         .role = Role::Bass,
         .osc1 = {Kind::SynthBass},
         .osc2 = {Kind::SynthWave, 0, "wave.sine"},
         .interval = -12,
         .voicing = Tweak(kVoiceSynthBass,
                          [](Voicing& v) {
                              // Set together with level2 = 70 below: this template has no voicing
                              // of its own for the second oscillator, so the two numbers fix the
                              // balance.
                              v.level = 84;
                              // Assigns a whole new pitch envelope, so fields not named here
                              // return to their defaults. The start is a little further off than
                              // kPitchBlow's 8 and the attack shorter, 3 against 4, giving a quick
                              // bend into each note.
                              v.pitchEnvelope = {.start = 10, .attack = 3};
                          }),
         .level2 = 70,
         .effects = {fx::kNone, fx::kNone},
         .flavours = Flavours({F::Bright})},
        {.name = "Bass & Piano",
         .stem = "Bass Piano",
         .instrument = Inst(kInstBass, kInstPiano),
         .role = Role::Bass,
         .osc1 = {Kind::AcousticBass},
         .osc2 = {Kind::Piano},
         .voicing = Tweak(kVoiceBass, [](Voicing& v) { v.level = 90; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoicePiano, [](Voicing& v) { v.level = 52; }),
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright})},
    };
    return t;
}

// The six programs share one drum voicing, with the filter at 99 and an envelope that holds the
// samples open until they end. They differ in their effect pair, and in two cases in velocity
// response: 44 evens out soft and hard hits for the stage set, 64 widens the contrast for the dry
// one, against the usual 56.
const std::vector<DrumTemplate>& DrumTemplates() {
    // These entries are positional, unlike the tables above: name, voicing, effects. Reordering
    // the fields of DrumTemplate means reordering every row.
    static const std::vector<DrumTemplate> t = {
        {"Drums", kVoiceDrums, {fx::kNone, fx::kRoom}},
        {"Room Drums", kVoiceDrums, {fx::kEqBright, fx::kLargeRoom}},
        {"Stage Drums", Tweak(kVoiceDrums, [](Voicing& v) { v.velocityToLevel = 44; }), {fx::kExciter, fx::kStage}},
        {"Hall Drums", kVoiceDrums, {fx::kNone, fx::kHall}},
        {"Tight Drums", kVoiceDrums, {fx::kEqBright, fx::kEarlyRefShort}},
        {"Dry Drums", Tweak(kVoiceDrums, [](Voicing& v) { v.velocityToLevel = 64; }), {fx::kNone, fx::kNone}},
    };
    return t;
}

} // namespace soundset::factory
