// Program templates of the keyboard families: pianos, electric pianos and other keyboards,
// organs, mallets and bells.
#include "tools/soundset/TemplateParts.h"

namespace soundset::factory {

using namespace parts;
using F = Flavour;

// Hands out the piano templates as a table that is built once, on the first call, and shared by
// every later call. Each entry picks its oscillators and then starts from kVoicePiano, either as
// it stands or passed through Tweak with a lambda that sets the few fields that differ. A caller
// iterates in the order written here, so moving an entry changes any result that depends on
// position. Two entries share the stem "Grand", so a stem does not identify a template, while the
// names in this table are all different.
const std::vector<ProgramTemplate>& PianoTemplates() {
    // Designated initializers must follow the order in which ProgramTemplate declares its fields,
    // for example detune before voicing and voicing2 before effects. Fields left out take the
    // defaults of the struct. A second oscillator is balanced in one of two ways: ownVoicing2 with
    // a full voicing2, or one voicing plus level2, and no entry uses both. Piano Octave takes the
    // second way, with 86 in the voicing and 58 in level2. Initialization of a local static is
    // thread-safe, so two threads making the first call together still get one table.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Grand Piano",
         .stem = "Grand",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.grand"},
         .voicing = kVoicePiano,
         .effects = {fx::kPianoRoom, fx::kPianoHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Octave, F::Space, F::Punch})},
        {.name = "Concert Pno",
         .stem = "Concert",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.concert"},
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.amp.slope = 80; }),
         .effects = {fx::kEqBright, fx::kPianoHallWide},
         .flavours = Flavours({F::Bright, F::Mellow, F::Space})},
        {.name = "Bright Piano",
         .stem = "Piano",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.bright"},
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.cutoff = 82; }),
         .effects = {fx::kExciter, fx::kPianoHallWide},
         .flavours = Flavours({F::Punch, F::Wide, F::Octave, F::Driven})},
        {.name = "Mellow Grand",
         .stem = "Grand",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.mellow"},
         .voicing = Tweak(kVoicePiano,
                          [](Voicing& v) {
                              // The lowest cutoff set in this table, 48 against 82 for Bright
                              // Piano, on the same base voicing. The character is already in the
                              // voicing, so this entry offers no Mellow flavour and Bright Piano
                              // no Bright one.
                              v.cutoff = 48;
                              // This is the only piano with its own velocity amount; the others
                              // keep the one of kVoicePiano.
                              v.velocityToLevel = 44;
                          }),
         .effects = {fx::kEqWarm, fx::kPianoHallWide},
         .flavours = Flavours({F::Soft, F::Wide, F::Space})},
        {.name = "Upright",
         .stem = "Upright",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.upright"},
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.amp.slope = 70; }),
         .effects = {fx::kPianoRoom, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Mellow, F::Short})},
        {.name = "Honky Tonk",
         .stem = "Honky",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.honky"},
         .osc2 = {Kind::Piano, 0, "piano.upright"},
         .detune = 14,
         .voicing = Tweak(kVoicePiano,
                          [](Voicing& v) {
                              // ownVoicing2 is not set, so this cutoff serves the honky and the
                              // upright wave alike. What separates the two is the wave itself and
                              // the detune of 14.
                              v.cutoff = 74;
                              // Two oscillators sounding together add up, so each template with an
                              // osc2 states its level outright, while the single-oscillator
                              // templates leave it to their base voicing. Giving one of those a
                              // second oscillator means choosing a level here as well.
                              v.level = 80;
                          }),
         .effects = {fx::kPianoRoom, fx::kPianoHall},
         .flavours = Flavours({F::Bright, F::Short})},
        {.name = "E.Grand",
         .stem = "E.Grand",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano, 0, "piano.electric"},
         .voicing = Tweak(kVoicePiano,
                          [](Voicing& v) {
                              v.cutoff = 72;
                              // Changes one member of the amplitude envelope and leaves the others
                              // as kVoicePiano has them. Assigning to v.amp would replace the
                              // whole envelope instead. Upright uses the same 70, Concert Pno 80.
                              v.amp.slope = 70;
                          }),
         .effects = {fx::kChorus, fx::kDelayRoom},
         .flavours = Flavours({F::Bright, F::Wide, F::Punch, F::Space})},
        {.name = "Piano & Pad",
         .stem = "Piano Pad",
         .instrument = Inst(kInstPiano, kInstSynthPad),
         .role = Role::Piano,
         .osc1 = {Kind::Piano},
         .osc2 = {Kind::Pad, 0, "pad.warm"},
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.level = 86; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoicePad, [](Voicing& v) { v.level = 62; }),
         .effects = {fx::kChorus, fx::kHallLong},
         .flavours = Flavours({F::Bright, F::Slow, F::Space})},
        {.name = "Piano & Str",
         .stem = "Piano Str",
         .instrument = Inst(kInstPiano, kInstStrings),
         .role = Role::Piano,
         .osc1 = {Kind::Piano},
         .osc2 = {Kind::Strings},
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.level = 88; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoiceStrings,
                           [](Voicing& v) {
                               // This lambda shapes voicing2, the strings, which belongs with
                               // ownVoicing2 = true; the two have to be added or removed together.
                               // With 88 for the piano and 66 here, the strings lie 22 below it.
                               // Piano & Pad is built the same way with 86 and 62, a gap of 24.
                               v.level = 66;
                               // Sets the onset of the strings alone. The piano keeps the attack
                               // of kVoicePiano because the two voicings are separate values.
                               v.amp.attack = 26;
                           }),
         .effects = {fx::kPianoRoom, fx::kPianoHall},
         .flavours = Flavours({F::Mellow, F::Slow})},
        {.name = "Piano Octave",
         .stem = "Piano Oct",
         .instrument = Inst(kInstPiano),
         .role = Role::Piano,
         .osc1 = {Kind::Piano},
         .osc2 = {Kind::Piano},
         .interval = 12,
         .voicing = Tweak(kVoicePiano, [](Voicing& v) { v.level = 86; }),
         .level2 = 58,
         .effects = {fx::kPianoRoom, fx::kPianoHall},
         .flavours = Flavours({F::Bright, F::Space})},
    };
    // The caller gets a reference to the static table, not a copy, and it stays valid until
    // statics are destroyed at exit. The vector is const, so anyone who needs a changed entry has
    // to copy it first.
    return t;
}

// Gathers instruments that share a family but not a base voicing: the electric pianos start from
// kVoiceElectricPiano, Clavi and Harpsichord from kVoicePluck, Accordion and Musette from
// kVoiceWind, and Celesta from kVoiceMallet. Changing one of these presets can reach beyond this
// table, since MalletTemplates uses the mallet one too. Celesta has Role::Bell, so selecting by
// Role::Keys does not return the whole table.
const std::vector<ProgramTemplate>& KeyboardTemplates() {
    // An oscillator written with its kind alone, as in both halves of Musette, leaves the wave
    // name at its default, while most entries pin a wave by name. In the effects pair, fx::kNone
    // holds the first place: writing only fx::kRoom for Accordion would move the room from the
    // second position to the first.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Tine E.Piano",
         .stem = "Tine EP",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::ElectricPiano, 0, "ep.tine"},
         .voicing = kVoiceElectricPiano,
         .effects = {fx::kTremolo, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Short, F::Wide, F::Driven, F::Space, F::Punch})},
        {.name = "FM E.Piano",
         .stem = "FM EP",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::ElectricPiano, 0, "ep.fm"},
         .voicing = Tweak(kVoiceElectricPiano,
                          [](Voicing& v) {
                              // Cutoff and envelope amount work as a pair here: the filter rests
                              // low, at 34, and the envelope opens it from there. Reed E.Piano
                              // rests lower still, at 28, but keeps the envelope amount of the
                              // base voicing.
                              v.cutoff = 34;
                              // The larger of the two envelope amounts set in this table; Clavi
                              // uses 30. Raising the resting cutoff without lowering this value
                              // makes the attack of each note brighter as well.
                              v.egIntensity = 36;
                          }),
         .effects = {fx::kChorus, fx::kDelayHall},
         .flavours = Flavours({F::Bright, F::Soft, F::Wide, F::Octave, F::Space})},
        {.name = "Reed E.Piano",
         .stem = "Reed EP",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::ElectricPiano, 0, "ep.reed"},
         .voicing = Tweak(kVoiceElectricPiano, [](Voicing& v) { v.cutoff = 28; }),
         .effects = {fx::kTremoloMono, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Driven, F::Punch, F::Short})},
        {.name = "EP Pad",
         .stem = "EP Pad",
         .instrument = Inst(kInstKeyboard, kInstSynthPad),
         .role = Role::Keys,
         .osc1 = {Kind::ElectricPiano},
         .osc2 = {Kind::Pad, 0, "pad.soft"},
         .voicing = Tweak(kVoiceElectricPiano, [](Voicing& v) { v.level = 88; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoicePad, [](Voicing& v) { v.level = 58; }),
         .effects = {fx::kChorusDeep, fx::kHallLong},
         .flavours = Flavours({F::Bright, F::Slow, F::Motion})},
        {.name = "Clavi",
         .stem = "Clavi",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::Clav, 0, "clav"},
         .voicing = Tweak(kVoicePluck,
                          [](Voicing& v) {
                              v.cutoff = 68;
                              v.egIntensity = 30;
                              // Replaces the whole amplitude envelope of kVoicePluck, not just one
                              // stage of it.
                              v.amp = kAmpGate;
                              // Has to follow the assignment above. In the other order kAmpGate
                              // would overwrite the 4 with its own release. As written, the
                              // envelope is kAmpGate in every stage but the release.
                              v.amp.release = 4;
                          }),
         .effects = {fx::kPhaser, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Punch, F::Driven, F::Short})},
        {.name = "Harpsichord",
         .stem = "Harpsi",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::Harpsichord, 0, "harpsichord"},
         .voicing = Tweak(kVoicePluck,
                          [](Voicing& v) {
                              // The highest cutoff set among the keyboard families, so the filter
                              // takes little away from the wave. Bright is not among the flavours,
                              // but Mellow is.
                              v.cutoff = 84;
                              // Keeps the loudness nearly independent of touch, as on a real
                              // harpsichord, whose plucked strings hardly respond to how hard a
                              // key is struck. For comparison, Mellow Grand uses 44.
                              v.velocityToLevel = 10;
                              v.amp.slope = 72;
                          }),
         .effects = {fx::kNone, fx::kEarlyRefWide},
         .flavours = Flavours({F::Octave, F::Mellow, F::Space})},
        {.name = "Accordion",
         .stem = "Accordion",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::ReedKeys, 0, "accordion"},
         .voicing = Tweak(kVoiceWind,
                          [](Voicing& v) {
                              v.cutoff = 70;
                              // Puts the flat pitch envelope in place of the one in kVoiceWind, so
                              // the reeds hold their pitch from the start of the note. Musette
                              // repeats the line because its Tweak begins from kVoiceWind again,
                              // not from the Accordion voicing.
                              v.pitchEnvelope = kPitchFlat;
                          }),
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Wide, F::Mellow})},
        {.name = "Musette",
         .stem = "Musette",
         .instrument = Inst(kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::ReedKeys},
         .osc2 = {Kind::ReedKeys},
         .detune = 16,
         .voicing = Tweak(kVoiceWind,
                          [](Voicing& v) {
                              v.cutoff = 76;
                              // Two oscillators of the same reed kind share this voicing, detuned
                              // by 16 against each other, which gives the beating that a musette
                              // tuning is known for. The level matches the 80 of Honky Tonk, the
                              // other detuned pair among the keyboards, and neither of them sets
                              // level2.
                              v.level = 80;
                              v.pitchEnvelope = kPitchFlat;
                          }),
         .effects = {fx::kNone, fx::kStage},
         .flavours = Flavours({F::Bright})},
        {.name = "Celesta",
         .stem = "Celesta",
         .instrument = Inst(kInstKeyboard, kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet, 0, "celesta"},
         .voicing = Tweak(kVoiceMallet, [](Voicing& v) { v.amp.slope = 66; }),
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Octave, F::Space})},
    };
    return t;
}

// Starts every organ from kVoiceOrgan, whether its oscillator kind is Organ, PipeOrgan or
// ReedKeys, so a change to that preset moves the whole table. Character comes mainly from the wave
// and the effects: Drawbar and Perc Organ share one pair of rotary effects, Rock Organ puts a
// drive before the fast rotary, and the pipes go without a first effect into a hall.
const std::vector<ProgramTemplate>& OrganTemplates() {
    // Vibrato enters in one of two ways. Combo and Theatre Org build it in through pitchMg and do
    // not list the Vibrato flavour, while Drawbar and Jazz Organ list the flavour and set no
    // pitchMg. Keeping to one way per template avoids asking for it twice.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Drawbar Org",
         .stem = "Drawbar",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.full"},
         .voicing = kVoiceOrgan,
         .effects = {fx::kRotary, fx::kRotaryEq},
         .flavours = Flavours({F::Bright, F::Mellow, F::Driven, F::Octave, F::Vibrato})},
        {.name = "Perc Organ",
         .stem = "Perc Organ",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.perc2"},
         .voicing = Tweak(kVoiceOrgan, [](Voicing& v) { v.velocityToLevel = 10; }),
         .effects = {fx::kRotary, fx::kRotaryEq},
         .flavours = Flavours({F::Bright, F::Driven})},
        {.name = "Rock Organ",
         .stem = "Rock Organ",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.rock"},
         .voicing = kVoiceOrgan,
         .effects = {fx::kOrganDrive, fx::kRotaryFast},
         .flavours = Flavours({F::Mellow, F::Octave})},
        {.name = "Jazz Organ",
         .stem = "Jazz Organ",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.jazz"},
         .voicing = Tweak(kVoiceOrgan, [](Voicing& v) { v.cutoff = 80; }),
         .effects = {fx::kOrganChorus, fx::kStage},
         .flavours = Flavours({F::Bright, F::Vibrato})},
        {.name = "Combo Organ",
         .stem = "Combo",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.combo"},
         .voicing = kVoiceOrgan,
         .pitchMg = Tweak(kVibrato,
                          [](Modulation& m) {
                              // With no delay the vibrato runs from the start of the note, as part
                              // of the instrument and not as something the player adds later. The
                              // intensity is left alone, so Combo Organ has the depth of kVibrato,
                              // while Theatre Org sets its own.
                              m.delay = 0;
                              m.frequency = 72;
                          }),
         .effects = {fx::kNone, fx::kDelayRoom},
         .flavours = Flavours({F::Bright, F::Driven})},
        {.name = "Church Organ",
         .stem = "Church",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::PipeOrgan, 0, "organ.church"},
         .voicing = Tweak(kVoiceOrgan,
                          [](Voicing& v) {
                              // The two pipe organs set both ends of the note, 6 and 30 here
                              // against 4 and 28 in Pipe Organ. Templates of Kind::Organ keep the
                              // attack and release of kVoiceOrgan.
                              v.amp.attack = 6;
                              // This release runs into the long hall of the second effect, so the
                              // two tails overlap. Lengthening both blurs chord changes quickly.
                              v.amp.release = 30;
                          }),
         .effects = {fx::kNone, fx::kHallLong},
         .flavours = Flavours({F::Octave, F::Mellow})},
        {.name = "Pipe Organ",
         .stem = "Pipes",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::PipeOrgan, 0, "organ.pipe"},
         .osc2 = {Kind::PipeOrgan, 0, "organ.flute"},
         .interval = 12,
         .voicing = Tweak(kVoiceOrgan,
                          [](Voicing& v) {
                              v.amp.attack = 4;
                              v.amp.release = 28;
                              // Level of the first rank. The second one, at interval 12, comes in
                              // through level2 at 60, which is 24 below. Raising one of the two
                              // numbers alone shifts the balance between the ranks.
                              v.level = 84;
                          }),
         .level2 = 60,
         .effects = {fx::kNone, fx::kConcertHall},
         .flavours = Flavours({F::Bright, F::Mellow})},
        {.name = "Theatre Org",
         .stem = "Theatre",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::Organ, 0, "organ.theatre"},
         .voicing = kVoiceOrgan,
         .pitchMg = Tweak(kVibrato,
                          [](Modulation& m) {
                              m.delay = 0;
                              // The pitch moves by this small amount while vdaMg moves the
                              // loudness with an intensity of 14, so the two act on the same note.
                              // They are separate modulations: the frequency of 74 below belongs
                              // to the pitch, and the tremolo keeps the frequency of kTremolo.
                              m.intensity = 6;
                              m.frequency = 74;
                          }),
         .vdaMg = Tweak(kTremolo, [](Modulation& m) { m.intensity = 14; }),
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Wide, F::Space})},
        {.name = "Reed Organ",
         .stem = "Reed Organ",
         .instrument = Inst(kInstOrgan),
         .role = Role::Organ,
         .osc1 = {Kind::ReedKeys, 0, "reed.organ"},
         .voicing = Tweak(kVoiceOrgan,
                          [](Voicing& v) {
                              // The largest attack among the organs, 10 against 6 for Church and 4
                              // for Pipe Organ, so its notes speak more slowly.
                              v.amp.attack = 10;
                              v.cutoff = 64;
                          }),
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Wide})},
    };
    return t;
}

// Covers struck bars, bells and timpani with two base voicings, kVoiceMallet and kVoiceBell. The
// split does not follow the oscillator kind exactly: Glockenspiel is Kind::Mallet but takes the
// bell voicing. The role is Bell throughout except for Bell Pad, which counts as Role::Pad
// although its first oscillator is a bell.
const std::vector<ProgramTemplate>& MalletTemplates() {
    // Mallets and Bells are the general entries: osc1 gives a kind without a wave name, and stem
    // is null. Code that reads the stem has to test for null first, because treating a null
    // pointer as a C string is undefined behaviour. Timpani shows that the two are independent,
    // with no wave name but a stem.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Vibraphone",
         .stem = "Vibes",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet, 0, "vibes"},
         .voicing = Tweak(kVoiceMallet,
                          [](Voicing& v) {
                              v.amp.slope = 72;
                              // The largest release set among the keyboard families, so the bars
                              // ring on after the key is let go. The vdaMg field takes kTremolo
                              // unchanged, so any edit to that preset reaches this entry directly.
                              v.amp.release = 40;
                          }),
         .vdaMg = kTremolo,
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Mellow, F::Bright, F::Space})},
        {.name = "Marimba",
         .stem = "Marimba",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet, 0, "marimba"},
         .voicing = kVoiceMallet,
         .effects = {fx::kNone, fx::kRoom},
         .flavours = Flavours({F::Bright, F::Octave, F::Space})},
        {.name = "Xylophone",
         .stem = "Xylo",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet, 0, "xylophone"},
         .voicing = Tweak(kVoiceMallet, [](Voicing& v) { v.amp = kAmpShortPluck; }),
         .effects = {fx::kNone, fx::kEarlyRef},
         .flavours = Flavours({F::Mellow})},
        {.name = "Glockenspiel",
         .stem = "Glock",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet, 0, "glockenspiel"},
         .voicing = Tweak(kVoiceBell, [](Voicing& v) { v.amp.slope = 70; }),
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Space, F::Mellow})},
        {.name = "Mallets",
         .stem = nullptr,
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Mallet},
         .voicing = kVoiceMallet,
         .effects = {fx::kNone, fx::kStage},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Space})},
        {.name = "Tubular Bell",
         .stem = "Tubular",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Bell, 0, "tubular"},
         .voicing = kVoiceBell,
         .effects = {fx::kNone, fx::kHallLong},
         .flavours = Flavours({F::Mellow, F::Space})},
        {.name = "Bells",
         .stem = nullptr,
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Bell},
         .voicing = kVoiceBell,
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Octave, F::Space})},
        {.name = "Crystal",
         .stem = "Crystal",
         .instrument = Inst(kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Bell, 0, "glass"},
         .osc2 = {Kind::Mallet, 0, "celesta"},
         .interval = 12,
         .voicing = Tweak(kVoiceBell, [](Voicing& v) { v.level = 84; }),
         .level2 = 60,
         .effects = {fx::kChorus, fx::kHallLong},
         .flavours = Flavours({F::Space, F::Slow})},
        {.name = "Bell Pad",
         .stem = "Bell Pad",
         .instrument = Inst(kInstBellMallet, kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Bell, 0, "bell.fm"},
         .osc2 = {Kind::Pad, 0, "pad.glass"},
         .voicing = Tweak(kVoiceBell, [](Voicing& v) { v.level = 80; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoicePad, [](Voicing& v) { v.level = 66; }),
         .effects = {fx::kChorus, fx::kHallLong},
         .flavours = Flavours({F::Bright, F::Motion})},
        {.name = "Timpani",
         .stem = "Timpani",
         .instrument = Inst(kInstBellMallet, kInstDrums),
         .role = Role::Bell,
         .osc1 = {Kind::Timpani},
         .voicing = Tweak(kVoiceMallet,
                          [](Voicing& v) {
                              v.cutoff = 60;
                              v.amp.slope = 70;
                              // Zero removes the influence of the key on the envelope times, so
                              // low and high notes run through the envelope at the same pace. No
                              // other template overrides this field; they keep the value of their
                              // base voicing.
                              v.keyToTime = 0;
                          }),
         .effects = {fx::kNone, fx::kConcertHall},
         .flavours = Flavours({F::Space})},
    };
    return t;
}

} // namespace soundset::factory
