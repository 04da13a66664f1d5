// The multisounds of the cards and disks beyond the internal table. Each card has a theme; it
// brings a few sounds of its own and plays the internal sources with its own tuning of level,
// filter and decay.
#include "tools/soundset/Catalog.h"
#include "tools/soundset/Tweak.h"

namespace soundset {

namespace {

using namespace models;

// Models that other card sources start from.
// clang-format off
const VoicedModel kChoirEh{.wave = Wave::Saw, .slope = 0.5, .formants = Vowel('e', false), .formantFloor = 0.03,
                           .attack = 0.15, .members = 5, .detuneCents = 9, .noise = 0.03, .noiseHz = 1200,
                           .preLoop = 0.2, .loop = 0.5};
// A coarse, few-harmonic tone.
const VoicedModel kChip{.wave = Wave::Pulse, .pulseWidth = 0.125, .lowPassRatio = 14, .lowPassQ = 0.5, .attack = 0.001,
                        .preLoop = 0.03, .loop = 0.03};
// The lambda works on a copy, since kChip is const, and each field it leaves alone keeps kChip's
// value: pulseWidth stays 0.125, for one. A change to kChip therefore reaches this model, and
// through it both pad.analog and pad.formant, besides the sources tweaked from kChip directly,
// such as synbass.acid and synth.pluck. The definition has to stay below kChip and above
// kCardSources: objects at namespace scope that are initialised at run time take their turn in the
// order they are written, and a base read before its turn would pass on zeroed fields.
const VoicedModel kAnalogPad = Tweak(kChip,
                                     [](VoicedModel& m) { m.wave = Wave::Square; m.lowPassRatio = 4; m.lowPassQ = 1.5;
                                                          // Four members are more than the one that IsDetuned
                                                          // allows, so AddSources marks pad.analog as detuned,
                                                          // and pad.formant as well, because its own tweak
                                                          // leaves the member count alone. Setting members to
                                                          // 1 would clear the mark on both sources, even with
                                                          // detuneCents still at 12, since the test for voiced
                                                          // models looks at the count and not at the cents.
                                                          // The attack rises from kChip's 0.001 to 0.15, which
                                                          // is why the loop times have to be replaced along
                                                          // with it.
                                                          m.members = 4; m.detuneCents = 12; m.attack = 0.15;
                                                          // The voiced models and tweaks in this table keep
                                                          // preLoop longer than attack: 0.2 against 0.15 here,
                                                          // 0.25 against 0.06 for erhu, 0.03 against 0.001 for
                                                          // kChip. Had kChip's preLoop of 0.03 been kept, the
                                                          // new attack would be five times as long as it.
                                                          // Raise preLoop too when lengthening the attack. The
                                                          // loop of 0.5 equals that of kChoirEh, which also
                                                          // has several detuned members. pad.formant takes
                                                          // over both times unchanged, so an edit here has to
                                                          // suit a saw with vowel formants as well as this
                                                          // square wave.
                                                          m.preLoop = 0.2; m.loop = 0.5; });
// clang-format on

// The card-only sources, after the internal ones.
const SourceRecipe kCardSources[] = {
    // clang-format off
    {"piano.concert",
     StringModel{.inharmonicity = 2.2e-4, .excitePoint = 0.12, .tilt = 0.8, .brightHz = 3000, .decay = 5.0,
                 .dampHz = 2500, .unison = 3, .unisonCents = 1.0, .noise = 0.05, .noiseHz = 800}, kPianoZones},
    {"santur",
     StringModel{.inharmonicity = 3e-5, .excitePoint = 0.1, .tilt = 0.7, .brightHz = 5000, .decay = 2.5, .dampHz = 3500,
                 .unison = 3, .unisonCents = 3, .noise = 0.06, .noiseHz = 3000}, kGuitarZones},
    {"pipa",
     StringModel{.inharmonicity = 3e-5, .excitePoint = 0.08, .tilt = 0.75, .brightHz = 4500, .decay = 1.0,
                 .dampHz = 2500, .body = {{500, 200, 1.0}, {1600, 600, 0.5}}, .noise = 0.07, .noiseHz = 2500},
     kGuitarZones},
    {"oud",
     StringModel{.inharmonicity = 2e-5, .excitePoint = 0.15, .tilt = 1.0, .brightHz = 2500, .decay = 1.4,
                 .dampHz = 1800, .unison = 2, .unisonCents = 3, .body = {{150, 80, 1.0}, {350, 200, 0.6}},
                 .noise = 0.05, .noiseHz = 1500}, kGuitarZones},
    {"handpan",
     ModalModel{.modes = {{1, 1, 2.2}, {2.0, 0.45, 1.4}, {3.0, 0.2, 0.7}, {4.1, 0.08, 0.4}}, .decayScale = 1.3,
                .strike = 0.05, .strikeHz = 900}, kMiddleZones},
    {"slitdrum",
     ModalModel{.modes = {{1, 1, 0.35}, {2.4, 0.3, 0.1}, {4.6, 0.1, 0.04}}, .decayScale = 1.4, .strike = 0.2,
                .strikeHz = 700}, kMiddleZones},
    {"erhu",
     VoicedModel{.wave = Wave::Saw, .slope = 0.2, .formants = {{1000, 400, 1.0}, {2600, 900, 0.5}}, .formantFloor = 0.1,
                 .attack = 0.06, .vibratoCents = 15, .vibratoHz = 6, .vibratoDelay = 0.15, .noise = 0.06,
                 .noiseHz = 2500, .preLoop = 0.25, .loop = 0.3}, kMiddleZones},
    {"didgeridoo",
     VoicedModel{.wave = Wave::Saw, .slope = 0.3, .formants = {{300, 100, 1.0}, {1400, 300, 0.8}}, .formantFloor = 0.05,
                 .attack = 0.05, .noise = 0.05, .noiseHz = 800, .preLoop = 0.15, .loop = 0.3, .sub = 0.0}, kBassZones},
    {"sheng",
     VoicedModel{.wave = Wave::Saw, .evenLevel = 0.8, .formants = {{1200, 600, 1.0}, {3000, 900, 0.4}}, .attack = 0.04,
                 .members = 3, .detuneCents = 5, .noise = 0.03, .preLoop = 0.15, .loop = 0.4}, kMiddleZones},
    {"choir.eh", kChoirEh, kVoiceZones},
    {"choir.boys",
     Tweak(kChoirEh,
           [](VoicedModel& m) { m.formants = Vowel('o', false); m.members = 3; m.detuneCents = 6; m.slope = 0.8; }),
     kFluteZones},
    {"voice.scat",
     Tweak(kChoirEh,
           [](VoicedModel& m) { m.members = 1; m.formants = Vowel('a', true); m.attack = 0.02; m.noiseAttack = 1.0;
                                // Lowers the noise frequency from the choir's 1200 to 400, while
                                // the noise level of 0.03 is still inherited from kChoirEh. With
                                // members at 1 this is the one source of the three built on
                                // kChoirEh that IsDetuned does not mark: choir.eh has 5 members
                                // and choir.boys has 3. The shorter attack of 0.02 needs no new
                                // loop times, because the inherited preLoop of 0.2 is already
                                // longer. The zones are not part of the model, so each recipe
                                // names its own: kMiddleZones here, kVoiceZones for choir.eh and
                                // kFluteZones for choir.boys.
                                m.noiseHz = 400; }), kMiddleZones},
    {"organ.gospel",
     OrganModel{.drawbars = {1, 1, 1, 1, 0, 0, 0, 0, 1}, .percussion = 0.5, .percussionFootage = 3, .click = 0.2,
                .drive = 0.15}, kOrganZones},
    {"organ.positive",
     OrganModel{.drawbars = {0, 0.8, 0, 1, 0, 0.7, 0, 0, 0.4}, .pipeTilt = 1.6, .rankDetune = 2, .mixture = 0.3,
                .click = 0, .chiff = 0.15, .attack = 0.025, .preLoop = 0.15, .loop = 0.15}, kOrganZones},
    {"wave.chip", kChip, kWideZones},
    {"synbass.acid", Tweak(kChip, [](VoicedModel& m) { m.wave = Wave::Saw; m.lowPassRatio = 1.6; m.lowPassQ = 6; }),
     kBassZones},
    {"synth.pluck",
     Tweak(kChip,
           [](VoicedModel& m) { m.wave = Wave::Saw; m.lowPassRatio = 0; m.brightStart = -0.6; m.brightTime = 0.08;
                                // The preLoop of 0.25 is longer than both the brightTime of 0.08
                                // and the swellTime of 0.1, so these two times fit inside it.
                                // kChip's 0.03 would be shorter than either, which is why it
                                // cannot be left as inherited; keep preLoop above both when
                                // changing them. The attack of 0.001 and the lowPassQ of 0.5 still
                                // come from kChip. Four tables play this source, as Pluck A, Pluck
                                // Syn, Studio Plk and Wave Pluck, so a change to the model is
                                // heard in all of them, each with its own variation on top.
                                m.swell = 0.5; m.swellTime = 0.1; m.preLoop = 0.25; m.loop = 0.1; }), kWideZones},
    {"pad.analog", kAnalogPad, kMiddleZones},
    {"pad.formant",
     Tweak(kAnalogPad, [](VoicedModel& m) { m.wave = Wave::Saw; m.lowPassRatio = 0; m.formants = Vowel('i', false); }),
     kMiddleZones},
    // clang-format on
};

// The card and disk tables, each with the table it fills.
// Y03: pianos and electric pianos
constexpr MultisoundRow kY03[] = {
    {"Concert", kMsPiano, "piano.concert"},
    {"Soft Grand", kMsPiano, "piano.mellow", kSoft},
    {"Pop Piano", kMsPiano, "piano.bright", kBright},
    {"Tine Soft", kMsKeyboard, "ep.tine", kSoft},
    {"Tine Hard", kMsKeyboard, "ep.tine.bright", kPunch},
    {"Reed EP 2", kMsKeyboard, "ep.reed", kDark},
    {"FM EP 3", kMsKeyboard, "ep.fm", kBright},
    {"Clav Funk", kMsKeyboard, "clav", kPunch},
};

// Y04: orchestra
constexpr MultisoundRow kY04[] = {
    {"Orch Str", kMsStrings, "strings.bright"},
    {"Violins", kMsStrings, "strings.bright", kBright},
    {"Violas", kMsStrings, "strings.warm", kDark},
    {"Cellos", kMsStrings, "strings.low"},
    {"Contrabass", kMsStrings, "strings.low", kDarker},
    {"Orch Pizz", kMsStrings, "strings.pizz"},
    {"Orch Harp", kMsGuitarPlucked, "harp", kBright},
    {"Fr Horns", kMsBrass, "horn"},
    {"Trumpets", kMsBrass, "brass.section", kBright},
    {"Trombones", kMsBrass, "trombone", kDark},
    {"Orch Tuba", kMsBrass, "tuba"},
    {"Flutes", kMsWoodwind, "flute", kDark},
    {"Oboe 2", kMsWoodwind, "oboe", kDark},
    {"Clarinet 3", kMsWoodwind, "clarinet", kBright},
    {"Bassoon 2", kMsWoodwind, "bassoon", kDark},
    {"Timpani 2", kMsBellMallet, "timpani", kLongDecay},
    {"Celesta 2", kMsBellMallet, "celesta", kDark},
};

// Y06: analog synthesizer
constexpr MultisoundRow kY06[] = {
    {"Saw A", kMsSynth, "wave.saw", kBright},      {"Square A", kMsSynth, "wave.square", kBright},
    {"Pulse A", kMsSynth, "wave.pulse25", kDark},  {"Tri A", kMsSynth, "wave.triangle", kBright},
    {"Sync A", kMsSynth, "lead.sync", kDark},      {"PWM A", kMsSynth, "wave.pulse.ens"},
    {"Reso A", kMsSynth, "synbass.reso", kBright}, {"Bass A", kMsBass, "synbass.saw", kPunch},
    {"Bass B", kMsBass, "synbass.square", kPunch}, {"Acid Bass", kMsBass, "synbass.acid"},
    {"Pluck A", kMsSynth, "synth.pluck"},          {"Pad A", kMsSynth, "pad.analog"},
    {"Pad B", kMsSynth, "pad.analog", kDarker},    {"Str A", kMsStrings, "strings.synth", kBright},
    {"Brass A", kMsBrass, "brass.synth", kBright}, {"Lead A", kMsSynth, "lead.saw", kBright},
    {"Lead B", kMsSynth, "lead.square", kDark},    {"Fifth A", kMsSynth, "wave.fifth", kDark},
    {"Octave A", kMsSynth, "wave.octave", kDark},  {"Sub A", kMsBass, "synbass.sub"},
};

// Y07: one large piano
constexpr MultisoundRow kY07[] = {
    {"Grand Solo", kMsPiano, "piano.concert", kBright},
};

// Y08: guitars
constexpr MultisoundRow kY08[] = {
    {"Nylon 2", kMsGuitarPlucked, "guitar.nylon", kDark},    {"Steel 2", kMsGuitarPlucked, "guitar.steel", kBright},
    {"Jazz Gtr 2", kMsGuitarPlucked, "guitar.jazz", kDark},  {"Clean Gtr", kMsGuitarPlucked, "guitar.clean", kBright},
    {"Mute Gtr", kMsGuitarPlucked, "guitar.muted", kDark},   {"Overdrive", kMsGuitarPlucked, "guitar.dist", kDark},
    {"Dist Lead", kMsGuitarPlucked, "guitar.dist", kBright}, {"12 Str 2", kMsGuitarPlucked, "guitar.12", kDark},
    {"Funk Gtr", kMsGuitarPlucked, "guitar.clean", kPunch},  {"Gtr Harmon", kMsGuitarPlucked, "glass", kQuiet},
    {"Pick Gtr", kMsGuitarPlucked, "guitar.steel", kPunch},  {"Soft Nylon", kMsGuitarPlucked, "guitar.nylon", kSoft},
    {"Banjo 2", kMsGuitarPlucked, "banjo", kDark},           {"Mando 2", kMsGuitarPlucked, "mandolin", kDark},
};

// Y09: organs
constexpr MultisoundRow kY09[] = {
    {"Drawbar 1", kMsOrgan, "organ.full"},           {"Drawbar 2", kMsOrgan, "organ.theatre", kDark},
    {"Perc 2nd", kMsOrgan, "organ.perc2"},           {"Perc 3rd", kMsOrgan, "organ.jazz", kBright},
    {"Gospel Org", kMsOrgan, "organ.gospel"},        {"Rock Org 3", kMsOrgan, "organ.rock", kDark},
    {"Theatre", kMsOrgan, "organ.theatre", kBright}, {"Pipe Flute", kMsOrgan, "organ.flute"},
    {"Pipe Mix", kMsOrgan, "organ.church", kBright}, {"Positive", kMsOrgan, "organ.positive"},
    {"Combo 2", kMsOrgan, "organ.combo", kDark},     {"Harmonium", kMsOrgan, "reed.organ", kBright},
};

// Y10: world
constexpr MultisoundRow kY10[] = {
    {"Sitar 2", kMsGuitarPlucked, "sitar", kDark},
    {"Koto 2", kMsGuitarPlucked, "koto", kBright},
    {"Shamisen 2", kMsGuitarPlucked, "shamisen", kDark},
    {"Oud", kMsGuitarPlucked, "oud"},
    {"Pipa", kMsGuitarPlucked, "pipa"},
    {"Santur", kMsGuitarPlucked, "santur"},
    {"Dulcimer", kMsGuitarPlucked, "santur", kDark},
    {"Erhu", kMsStrings, "erhu"},
    {"Shakuhach2", kMsWoodwind, "shakuhachi", kDark},
    {"Bagpipe 2", kMsWoodwind, "bagpipe", kDark},
    {"Didgeridoo", kMsWoodwind, "didgeridoo"},
    {"Mbira 2", kMsBellMallet, "mbira", kDark},
    {"Gamelan 2", kMsBellMallet, "gamelan", kBright},
    {"Steel Dr 2", kMsBellMallet, "steeldrum", kDark},
    {"Handpan", kMsBellMallet, "handpan"},
    {"Slit Drum", kMsBellMallet, "slitdrum"},
    {"Sheng", kMsWoodwind, "sheng"},
    {"Accord 2", kMsKeyboard, "accordion", kDark},
    {"Musette", kMsKeyboard, "accordion", kBright},
    {"Pan Pipes", kMsWoodwind, "panflute", kDark},
    {"Ocarina 2", kMsWoodwind, "ocarina", kDark},
    {"Tin Whistl", kMsWoodwind, "whistle", kBright},
    {"Concertn 2", kMsKeyboard, "concertina", kDark},
    {"Harmonica2", kMsWoodwind, "harmonica", kDark},
    {"Erhu Soft", kMsStrings, "erhu", kSoft},
    {"Oud Mute", kMsGuitarPlucked, "oud", kShortDecay},
    {"Santur Brt", kMsGuitarPlucked, "santur", kBright},
};

// Y11: voices
constexpr MultisoundRow kY11[] = {
    {"Choir Aah2", kMsVoice, "choir.aah", kDark},
    {"Choir Ooh2", kMsVoice, "choir.ooh", kBright},
    {"Choir Eh", kMsVoice, "choir.eh"},
    {"Boys Choir", kMsVoice, "choir.boys"},
    {"Male Ooh", kMsVoice, "choir.male", kDark},
    {"Humming", kMsVoice, "voice.hum", kBright},
    {"Scat", kMsVoice, "voice.scat"},
    {"Breath Vox", kMsVoice, "voice.solo", kSoft},
    {"Vox Pad 2", kMsVoice, "pad.choir", kBright},
};

// Y12: dance
constexpr MultisoundRow kY12[] = {
    {"Saw Stack2", kMsSynth, "wave.sawstack", kBright},
    {"Reso Bass", kMsBass, "synbass.reso", kPunch},
    {"Acid Bass2", kMsBass, "synbass.acid", kBright},
    {"Pluck Syn", kMsSynth, "synth.pluck", kBright},
    {"Trance Pad", kMsSynth, "wave.sawstack", kSoft},
    {"Formant", kMsSynth, "pad.formant"},
    {"Sub Bass 2", kMsBass, "synbass.sub", kPunch},
    {"Chip Pulse", kMsSynth, "wave.chip"},
    {"Chip Dark", kMsSynth, "wave.chip", kDark},
    {"Bell Pluck", kMsBellMallet, "wave.fmbell", kShortDecay},
    {"Saw Stab", kMsSynth, "wave.saw", kPunch},
    {"House Org", kMsOrgan, "organ.combo", kPunch},
    {"Stab Hit", kMsEffect, "hit.brass", kBright},
    {"Dance Pad", kMsSynth, "pad.analog", kBright},
    {"Noise Rise", kMsEffect, "fx.sweep"},
    {"FM Bass 2", kMsBass, "synbass.fm", kPunch},
};

// Y13: mallets
constexpr MultisoundRow kY13[] = {
    {"Vibes 3", kMsBellMallet, "vibes", kBright},     {"Marimba 3", kMsBellMallet, "marimba", kDark},
    {"Xylo 2", kMsBellMallet, "xylophone", kDark},    {"Glock 2", kMsBellMallet, "glockenspiel", kDark},
    {"Crotales 2", kMsBellMallet, "crotales", kDark}, {"Chimes", kMsBellMallet, "tubular", kBright},
    {"Bell 4", kMsBellMallet, "bell.church", kDark},
};

// Y14: bass
constexpr MultisoundRow kY14[] = {
    {"Upright 2", kMsBass, "bass.upright", kDark},     {"Finger 2", kMsBass, "bass.finger", kBright},
    {"Pick 3", kMsBass, "bass.pick", kBright},         {"Slap 2", kMsBass, "bass.slap", kDark},
    {"Fretless 2", kMsBass, "bass.fretless", kDark},   {"Muted Bass", kMsBass, "bass.finger", kShortDecay},
    {"Bass Long", kMsBass, "bass.finger", kLongDecay}, {"Syn Bass 5", kMsBass, "synbass.square", kDark},
    {"FM Bass 3", kMsBass, "synbass.fm", kDark},       {"Sub Sine", kMsBass, "synbass.sub", kSoft},
    {"Acid Dark", kMsBass, "synbass.acid", kDarker},   {"Tuba Bass", kMsBass, "tuba", kDark},
};

// Y15: jazz
constexpr MultisoundRow kY15[] = {
    {"Jazz Pno", kMsPiano, "piano.mellow", kBright},
    {"Vibes Jazz", kMsBellMallet, "vibes.soft", kBright},
    {"Mute Tp 2", kMsBrass, "trumpet.mute", kDark},
    {"Flugel 2", kMsBrass, "flugelhorn", kDark},
    {"Tenor Sax2", kMsWoodwind, "sax.tenor", kBright},
    {"Trombone 2", kMsBrass, "trombone", kBright},
    {"Jazz Gtr 3", kMsGuitarPlucked, "guitar.jazz", kSoft},
    {"Upright 3", kMsBass, "bass.upright", kBright},
    {"Jazz Organ", kMsOrgan, "organ.jazz", kDark},
    {"Clarinet 4", kMsWoodwind, "clarinet", kSoft},
    {"Alto Sax 2", kMsWoodwind, "sax", kDark},
    {"Scat 2", kMsVoice, "voice.scat", kDark},
    {"Bari Sax", kMsWoodwind, "sax.tenor", kDarker},
    {"Soprano Sx", kMsWoodwind, "oboe", kBright},
    {"Brush Pad", kMsSynth, "pad.soft", kDark},
};

// Y16: pop
constexpr MultisoundRow kY16[] = {
    {"Pop Keys", kMsPiano, "piano.bright", kPunch},    {"Pop EP", kMsKeyboard, "ep.tine", kBright},
    {"Pop Str", kMsStrings, "strings.bright", kPunch}, {"Pop Brass", kMsBrass, "brass.section", kPunch},
    {"Pop Organ", kMsOrgan, "organ.full", kBright},    {"Pop Gtr", kMsGuitarPlucked, "guitar.steel", kSoft},
    {"Pop Bass", kMsBass, "bass.pick", kPunch},        {"Pop Pad", kMsSynth, "pad.warm", kBright},
    {"Pop Lead", kMsSynth, "lead.square", kBright},    {"Pop Bell", kMsBellMallet, "bell.fm", kBright},
    {"Pop Choir", kMsVoice, "choir.ooh", kSoft},       {"Pop Synth", kMsSynth, "wave.pulse.ens", kBright},
    {"Pop Clav", kMsKeyboard, "clav.muted", kBright},  {"Pop Marimb", kMsBellMallet, "marimba", kBright},
    {"Pop Flute", kMsWoodwind, "flute", kBright},      {"Pop Harp", kMsGuitarPlucked, "harp", kPunch},
    {"Pop Sax", kMsWoodwind, "sax", kPunch},           {"Pop Horn", kMsBrass, "horn", kBright},
    {"Pop Vox", kMsVoice, "voice.doo", kBright},       {"Pop Nylon", kMsGuitarPlucked, "guitar.nylon", kBright},
    {"Pop Glass", kMsSynth, "pad.glass", kBright},     {"Pop Saw", kMsSynth, "wave.saw", kSoft},
    {"Pop Sub", kMsBass, "synbass.sub", kBright},      {"Pop Hit", kMsEffect, "hit.orchestra", kBright},
};

// Y18: film and ambience
constexpr MultisoundRow kY18[] = {
    {"Film Str", kMsStrings, "strings.warm", kSoft},
    {"Film Brass", kMsBrass, "brass.soft", kBright},
    {"Film Choir", kMsVoice, "choir.aah", kLongDecay},
    {"Dark Pad", kMsSynth, "pad.air", kDarker},
    {"Glass Air", kMsSynth, "pad.glass", kSoft},
    {"Bowl", kMsBellMallet, "glass", kLongDecay},
    {"Deep Bell", kMsBellMallet, "bell.church", kDarker},
    {"Drone", kMsSynth, "didgeridoo", kDarker},
    {"Wind 2", kMsEffect, "fx.wind", kDark},
    {"Surf 2", kMsEffect, "fx.surf", kDark},
    {"Rain 2", kMsEffect, "fx.rain", kDark},
    {"Thunder 2", kMsEffect, "fx.thunder", kBright},
    {"Rumble 2", kMsEffect, "fx.rumble", kBright},
    {"Whoosh 2", kMsEffect, "fx.whoosh", kDark},
    {"Sonar 2", kMsEffect, "fx.sonar", kDark},
    {"Sweep 2", kMsEffect, "fx.sweep", kDark},
    {"Film Hit", kMsEffect, "hit.strings", kDark},
    {"Air Noise", kMsEffect, "fx.pink", kDark},
};

// R01: a darker upright
constexpr MultisoundRow kR01[] = {
    {"Lo Piano", kMsPiano, "piano.upright", kDarker},
};

// R02: rock
constexpr MultisoundRow kR02[] = {
    {"Rock Gtr", kMsGuitarPlucked, "guitar.dist", kPunch},
    {"Rock Gtr 2", kMsGuitarPlucked, "guitar.dist", kSoft},
    {"Rock Bass", kMsBass, "bass.pick", kBright},
    {"Rock Bass2", kMsBass, "bass.finger", kPunch},
    {"Rock Organ", kMsOrgan, "organ.rock", kPunch},
    {"Rock Piano", kMsPiano, "piano.bright", kPunch},
    {"Rock Clean", kMsGuitarPlucked, "guitar.clean", kSoft},
    {"Rock 12", kMsGuitarPlucked, "guitar.12", kBright},
    {"Rock Lead", kMsSynth, "lead.saw", kPunch},
    {"Rock Str", kMsStrings, "strings.synth", kDark},
    {"Rock Brass", kMsBrass, "brass.synth", kPunch},
    {"Rock Mute", kMsGuitarPlucked, "guitar.muted", kBright},
};

// R04: keys
constexpr MultisoundRow kR04[] = {
    {"Keys Grand", kMsPiano, "piano.grand", kBright},
    {"Keys Soft", kMsPiano, "piano.mellow", kDarker},
    {"Keys EP", kMsKeyboard, "ep.tine", kQuiet},
    {"Keys FM", kMsKeyboard, "ep.fm.soft", kBright},
    {"Keys Reed", kMsKeyboard, "ep.reed", kBright},
    {"Keys Clav", kMsKeyboard, "clav", kDark},
    {"Keys Harps", kMsKeyboard, "harpsichord.lute", kBright},
    {"Keys Celst", kMsBellMallet, "celesta", kBright},
    {"Keys Organ", kMsOrgan, "organ.gospel", kDark},
    {"Keys Accrd", kMsKeyboard, "accordion", kSoft},
};

// R05: electronic
constexpr MultisoundRow kR05[] = {
    {"Elec Saw", kMsSynth, "wave.saw", kShortDecay},   {"Elec Sqr", kMsSynth, "wave.square", kShortDecay},
    {"Elec Pulse", kMsSynth, "wave.pulse10", kBright}, {"Elec Dig 1", kMsSynth, "wave.digital.0", kBright},
    {"Elec Dig 2", kMsSynth, "wave.digital.3", kDark}, {"Elec Bell", kMsBellMallet, "wave.fmbell", kDark},
    {"Elec Bass", kMsBass, "synbass.reso", kDark},     {"Elec Pad", kMsSynth, "pad.formant", kBright},
    {"Elec Chip", kMsSynth, "wave.chip", kBright},
};

// R06: world and ethnic
constexpr MultisoundRow kR06[] = {
    {"Ethno Pipa", kMsGuitarPlucked, "pipa", kBright},  {"Ethno Oud", kMsGuitarPlucked, "oud", kBright},
    {"Ethno Koto", kMsGuitarPlucked, "koto", kDark},    {"Ethno Sitr", kMsGuitarPlucked, "sitar", kBright},
    {"Ethno Erhu", kMsStrings, "erhu", kBright},        {"Ethno Shak", kMsWoodwind, "shakuhachi", kBright},
    {"Ethno Pan", kMsWoodwind, "panflute", kBright},    {"Ethno Shng", kMsWoodwind, "sheng", kDark},
    {"Ethno Didg", kMsWoodwind, "didgeridoo", kBright}, {"Ethno Mbir", kMsBellMallet, "mbira", kBright},
    {"Ethno Gmln", kMsBellMallet, "gamelan", kDark},    {"Ethno Hand", kMsBellMallet, "handpan", kDark},
    {"Ethno Slit", kMsBellMallet, "slitdrum", kBright}, {"Ethno Bag", kMsWoodwind, "bagpipe", kBright},
    {"Ethno Sant", kMsGuitarPlucked, "santur", kSoft},  {"Ethno Shmi", kMsGuitarPlucked, "shamisen", kBright},
};

// R07: strings and pads
constexpr MultisoundRow kR07[] = {
    {"Str Pad", kMsStrings, "strings.warm", kLongDecay}, {"Str Bright", kMsStrings, "strings.bright", kPunch},
    {"Str Low 2", kMsStrings, "strings.low", kBright},   {"Str Synth2", kMsStrings, "strings.synth", kSoft},
    {"Solo Vln 2", kMsStrings, "violin", kDark},         {"Solo Vc 2", kMsStrings, "cello", kBright},
    {"Pad Soft 2", kMsSynth, "pad.soft", kBright},       {"Pad Warm 2", kMsSynth, "pad.warm", kSoft},
    {"Pad Air 2", kMsSynth, "pad.air", kBright},         {"Pad Glass2", kMsSynth, "pad.glass", kDark},
    {"Pad Anlg 2", kMsSynth, "pad.analog", kSoft},       {"Pad Form 2", kMsSynth, "pad.formant", kDark},
    {"Pad Choir2", kMsVoice, "pad.choir", kSoft},        {"Pizz 2", kMsStrings, "strings.pizz", kBright},
};

// R08: brass and winds
constexpr MultisoundRow kR08[] = {
    {"Brass 4", kMsBrass, "brass.section", kDark},
    {"Brass Soft", kMsBrass, "brass.soft", kSoft},
    {"Trumpet 3", kMsBrass, "trumpet", kDark},
    {"Tromb 3", kMsBrass, "trombone", kSoft},
    {"Horn 2", kMsBrass, "horn", kDark},
    {"Tuba 2", kMsBrass, "tuba", kBright},
    {"Flugel 3", kMsBrass, "flugelhorn", kBright},
    {"Mute Tp 3", kMsBrass, "trumpet.mute", kBright},
    {"Flute 2", kMsWoodwind, "flute", kSoft},
    {"Oboe 3", kMsWoodwind, "oboe", kBright},
    {"Clarinet 5", kMsWoodwind, "clarinet", kDarker},
    {"Bassoon 3", kMsWoodwind, "bassoon", kBright},
    {"Sax 2", kMsWoodwind, "sax", kSoft},
    {"Tenor 3", kMsWoodwind, "sax.tenor", kSoft},
    {"Recorder 2", kMsWoodwind, "recorder", kDark},
    {"Piccolo", kMsWoodwind, "recorder", kBright},
    {"Eng Horn", kMsWoodwind, "oboe", kDarker},
};

// R09: mixed studio set
constexpr MultisoundRow kR09[] = {
    {"Studio Pno", kMsPiano, "piano.concert", kDark},
    {"Studio EP", kMsKeyboard, "ep.tine", kPunch},
    {"Studio FM", kMsKeyboard, "ep.fm", kDark},
    {"Studio Org", kMsOrgan, "organ.full", kDark},
    {"Studio Str", kMsStrings, "strings.bright", kSoft},
    {"Studio Brs", kMsBrass, "brass.section", kSoft},
    {"Studio Gtr", kMsGuitarPlucked, "guitar.clean"},
    {"Studio Bs", kMsBass, "bass.finger", kDark},
    {"Studio Pad", kMsSynth, "pad.warm", kDark},
    {"Studio Vox", kMsVoice, "choir.eh", kSoft},
    {"Studio Bel", kMsBellMallet, "bell.fm.glass", kDark},
    {"Studio Vib", kMsBellMallet, "vibes", kSoft},
    {"Studio Mrb", kMsBellMallet, "marimba.hard", kDark},
    {"Studio Flt", kMsWoodwind, "flute", kPunch},
    {"Studio Sax", kMsWoodwind, "sax.tenor", kPunch},
    {"Studio Ld", kMsSynth, "lead.sync", kBright},
    {"Studio Sub", kMsBass, "synbass.sub", kDark},
    {"Studio Plk", kMsSynth, "synth.pluck", kDark},
    {"Studio Hrp", kMsGuitarPlucked, "harp", kSoft},
    {"Studio Nyl", kMsGuitarPlucked, "guitar.nylon", kPunch},
    {"Studio Cla", kMsKeyboard, "clav.muted", kDark},
    {"Studio Hps", kMsKeyboard, "harpsichord", kDark},
    {"Studio Acc", kMsKeyboard, "concertina", kBright},
    {"Studio Hit", kMsEffect, "hit.orchestra", kDark},
};

// R10: synthesizer waves
constexpr MultisoundRow kR10[] = {
    {"Wave Saw", kMsSynth, "wave.saw", kQuiet},          {"Wave Sqr", kMsSynth, "wave.square", kQuiet},
    {"Wave P25", kMsSynth, "wave.pulse25", kQuiet},      {"Wave P10", kMsSynth, "wave.pulse10", kQuiet},
    {"Wave Tri", kMsSynth, "wave.triangle", kQuiet},     {"Wave Sine", kMsSynth, "wave.sine", kQuiet},
    {"Wave Dig1", kMsSynth, "wave.digital.0", kQuiet},   {"Wave Dig2", kMsSynth, "wave.digital.1", kQuiet},
    {"Wave Dig3", kMsSynth, "wave.digital.2", kQuiet},   {"Wave Dig4", kMsSynth, "wave.digital.3", kQuiet},
    {"Wave Dig5", kMsSynth, "wave.digital.4", kQuiet},   {"Wave Dig6", kMsSynth, "wave.digital.5", kQuiet},
    {"Wave Fifth", kMsSynth, "wave.fifth", kQuiet},      {"Wave Oct", kMsSynth, "wave.octave", kQuiet},
    {"Wave Chip", kMsSynth, "wave.chip", kQuiet},        {"Wave Sync", kMsSynth, "lead.sync", kQuiet},
    {"Wave Stack", kMsSynth, "wave.sawstack", kQuiet},   {"Wave PEns", kMsSynth, "wave.pulse.ens", kQuiet},
    {"Wave LdSaw", kMsSynth, "lead.saw", kQuiet},        {"Wave LdSqr", kMsSynth, "lead.square", kQuiet},
    {"Wave Bell", kMsBellMallet, "wave.fmbell", kQuiet}, {"Wave Pluck", kMsSynth, "synth.pluck", kQuiet},
    {"Wave Reso", kMsSynth, "synbass.reso", kQuiet},     {"Wave Acid", kMsSynth, "synbass.acid", kQuiet},
    {"Wave Sub", kMsSynth, "synbass.sub", kQuiet},       {"Wave FM", kMsSynth, "synbass.fm", kQuiet},
};

// R11: effects
constexpr MultisoundRow kR11[] = {
    {"FX Noise", kMsEffect, "fx.noise", kDark}, {"FX Wind", kMsEffect, "fx.wind", kBright},
    {"FX Laser", kMsEffect, "fx.laser", kDark}, {"FX Zap", kMsEffect, "fx.zap", kBright},
    {"FX Metal", kMsEffect, "fx.metal", kDark}, {"FX Bird", kMsEffect, "fx.bird", kDark},
    {"FX Siren", kMsEffect, "fx.siren", kDark}, {"FX Bubble", kMsEffect, "fx.bubbles", kBright},
};

// Pairs a table number with the rows that go into it, so that one loop can fill all the card
// tables. The row arrays have different lengths, and so different types: kY07 holds a single row
// and kR10 holds 26. A span hides the length from the type and lets them stand side by side in one
// array. The struct copies no rows; it only points at arrays that are constants at namespace scope
// and live as long as the program, so the views in kCardTables cannot outlive what they show.
struct CardTableRow {
    // AddMultisoundRows uses this number directly as the subscript of plan.multisounds, so it
    // counts from 0 and must name a table that the plan holds. It is not the number in the card's
    // name. For the Y cards it is one less than that number, so Y03 is 2 and Y18 is 17; for the R
    // cards it is 25 more, so R01 is 26 and R11 is 36. A wrong but existing number raises no
    // error: the rows simply end up in another card's table.
    int table;
    // The order of the rows is the order of the entries, because they are appended one by one. In
    // a table that starts out empty, the first row of kY03, Concert, becomes entry 0 and Clav
    // Funk, the eighth, becomes entry 7. Inserting or removing a row in the middle therefore moves
    // the later entries to other positions, and whatever refers to an entry by its position would
    // then find a different sound. A new row at the end leaves the existing positions as they are.
    // An empty span would add nothing.
    std::span<const MultisoundRow> rows;
};

// Each number appears once, so no table receives the rows of two cards; listing one twice would
// append the second set behind the first instead of replacing it. Because the tables are separate
// and the sources are all added beforehand, the order of these entries has no effect on the
// result. Numbers without an entry get no rows from here: 4, 16 and 28, for example, which by the
// same count would be Y05, Y17 and R03. A new row array has no effect until it is listed here with
// its number.
constexpr CardTableRow kCardTables[] = {
    {2, kY03},  {3, kY04},  {5, kY06},  {6, kY07},  {7, kY08},  {8, kY09},  {9, kY10},  {10, kY11},
    {11, kY12}, {12, kY13}, {13, kY14}, {14, kY15}, {15, kY16}, {17, kY18}, {26, kR01}, {27, kR02},
    {29, kR04}, {30, kR05}, {31, kR06}, {32, kR07}, {33, kR08}, {34, kR09}, {35, kR10}, {36, kR11},
};

} // namespace

// The internal sources must already be in the plan when this is called. Many rows play sounds that
// kCardSources does not define: the second row of the first table, Soft Grand, names piano.mellow,
// and without it the lookup throws std::runtime_error. Nothing is rolled back in that case, so the
// plan keeps the sources and rows added up to then and should not be used further. Call it once
// per plan, because a second call would append all the rows again behind the first set.
void AddCardMultisounds(SoundSetPlan& plan) {
    // This has to come before the loop, because rows are resolved to source indices as they are
    // added. The very first row, Concert, names piano.concert, which exists only in this table, so
    // with the two steps swapped the function would throw at once. The marks for vibrato and
    // detuning are set on the way: erhu gets the vibrato mark for its 15 cents, oud counts as
    // detuned for its unison of 2, and organ.positive for its rankDetune of 2. A card source must
    // not reuse an internal id, since the lookup would return the earlier one.
    AddSources(plan, kCardSources);
    // Several rows may share one source, in one table or across cards, and differ only in name,
    // category and variation. For table 9, Santur, Dulcimer and Santur Brt all resolve to the
    // index of santur; Dulcimer adds kDark, which is {0, -25, 0}, and Santur Brt adds kBright,
    // which is {0, 20, 0}, while Santur keeps the default variation. No further source is made for
    // them. The category belongs to the row as well: synbass.acid is filed under kMsBass in kY06
    // but under kMsSynth in kR10. A misspelt id stops the loop at that row, with the earlier
    // tables already filled.
    for (const CardTableRow& card : kCardTables)
        AddMultisoundRows(plan, card.table, card.rows);
}

} // namespace soundset
