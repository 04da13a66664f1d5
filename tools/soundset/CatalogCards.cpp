// The multisounds of the cards and disks beyond the internal table. Each card has a theme; it
// brings a few sounds of its own and plays the internal sources with its own tuning of level,
// filter and decay.
#include <stdexcept>

#include "tools/soundset/Catalog.h"
#include "tools/soundset/Models.h"

namespace soundset {

using namespace models;

namespace {

struct CardEntry {
    const char* name;
    int category;
    const char* source;
    Variation variation;
};

void AddCard(SoundSetPlan& plan, int table, std::initializer_list<CardEntry> entries) {
    for (const CardEntry& e : entries)
        plan.multisounds[table].push_back({e.name, Bit(e.category), plan.Source(e.source), e.variation});
}

// The card-only sources.
void AddCardSources(SoundSetPlan& plan) {
    const StringModel concert{.inharmonicity = 2.2e-4,
                              .excitePoint = 0.12,
                              .tilt = 0.8,
                              .brightHz = 3000,
                              .decay = 5.0,
                              .dampHz = 2500,
                              .unison = 3,
                              .unisonCents = 1.0,
                              .noise = 0.05,
                              .noiseHz = 800};
    plan.AddSource(StringInstrument("piano.concert", concert, PianoZones()));

    const StringModel santur{.inharmonicity = 3e-5,
                             .excitePoint = 0.1,
                             .tilt = 0.7,
                             .brightHz = 5000,
                             .decay = 2.5,
                             .dampHz = 3500,
                             .unison = 3,
                             .unisonCents = 3,
                             .noise = 0.06,
                             .noiseHz = 3000};
    plan.AddSource(StringInstrument("santur", santur, GuitarZones()));
    const StringModel pipa{.inharmonicity = 3e-5,
                           .excitePoint = 0.08,
                           .tilt = 0.75,
                           .brightHz = 4500,
                           .decay = 1.0,
                           .dampHz = 2500,
                           .body = {{500, 200, 1.0}, {1600, 600, 0.5}},
                           .noise = 0.07,
                           .noiseHz = 2500};
    plan.AddSource(StringInstrument("pipa", pipa, GuitarZones()));
    const StringModel oud{.inharmonicity = 2e-5,
                          .excitePoint = 0.15,
                          .tilt = 1.0,
                          .brightHz = 2500,
                          .decay = 1.4,
                          .dampHz = 1800,
                          .unison = 2,
                          .unisonCents = 3,
                          .body = {{150, 80, 1.0}, {350, 200, 0.6}},
                          .noise = 0.05,
                          .noiseHz = 1500};
    plan.AddSource(StringInstrument("oud", oud, GuitarZones()));
    plan.AddSource(ModalInstrument("handpan",
                                   {.modes = {{1, 1, 2.2}, {2.0, 0.45, 1.4}, {3.0, 0.2, 0.7}, {4.1, 0.08, 0.4}},
                                    .decayScale = 1.3,
                                    .strike = 0.05,
                                    .strikeHz = 900},
                                   MiddleZones()));
    plan.AddSource(ModalInstrument(
        "slitdrum",
        {.modes = {{1, 1, 0.35}, {2.4, 0.3, 0.1}, {4.6, 0.1, 0.04}}, .decayScale = 1.4, .strike = 0.2, .strikeHz = 700},
        MiddleZones()));

    VoicedModel erhu{.wave = Wave::Saw,
                     .slope = 0.2,
                     .formants = {{1000, 400, 1.0}, {2600, 900, 0.5}},
                     .formantFloor = 0.1,
                     .attack = 0.06,
                     .vibratoCents = 25,
                     .vibratoHz = 6,
                     .vibratoDelay = 0.15,
                     .noise = 0.06,
                     .noiseHz = 2500,
                     .preLoop = 0.25,
                     .loop = 0.3};
    plan.AddSource(VoicedInstrument("erhu", erhu, MiddleZones()));
    const VoicedModel didgeridoo{.wave = Wave::Saw,
                                 .slope = 0.3,
                                 .formants = {{300, 100, 1.0}, {1400, 300, 0.8}},
                                 .formantFloor = 0.05,
                                 .attack = 0.05,
                                 .noise = 0.05,
                                 .noiseHz = 800,
                                 .preLoop = 0.15,
                                 .loop = 0.3,
                                 .sub = 0.0};
    plan.AddSource(VoicedInstrument("didgeridoo", didgeridoo, BassZones()));
    const VoicedModel sheng{.wave = Wave::Saw,
                            .evenLevel = 0.8,
                            .formants = {{1200, 600, 1.0}, {3000, 900, 0.4}},
                            .attack = 0.04,
                            .members = 3,
                            .detuneCents = 5,
                            .noise = 0.03,
                            .preLoop = 0.15,
                            .loop = 0.4};
    plan.AddSource(VoicedInstrument("sheng", sheng, MiddleZones()));
    VoicedModel choirE{.wave = Wave::Saw,
                       .slope = 0.5,
                       .formants = Vowel('e', false),
                       .formantFloor = 0.03,
                       .attack = 0.15,
                       .members = 5,
                       .detuneCents = 9,
                       .noise = 0.03,
                       .noiseHz = 1200,
                       .preLoop = 0.2,
                       .loop = 0.5};
    plan.AddSource(VoicedInstrument("choir.eh", choirE, MiddleZones()));
    VoicedModel boys = choirE;
    boys.formants = Vowel('o', false);
    boys.members = 3;
    boys.detuneCents = 6;
    boys.slope = 0.8;
    plan.AddSource(VoicedInstrument("choir.boys", boys, TrebleZones()));
    VoicedModel scat = choirE;
    scat.members = 1;
    scat.formants = Vowel('a', true);
    scat.attack = 0.02;
    scat.noiseAttack = 1.0;
    scat.noiseHz = 400;
    plan.AddSource(VoicedInstrument("voice.scat", scat, MiddleZones()));

    plan.AddSource(OrganInstrument("organ.gospel",
                                   {.drawbars = {1, 1, 1, 1, 0, 0, 0, 0, 0},
                                    .percussion = 0.5,
                                    .percussionFootage = 3,
                                    .click = 0.18,
                                    .drive = 0.15},
                                   OrganZones()));
    plan.AddSource(OrganInstrument("organ.positive",
                                   {.drawbars = {0, 0.8, 0, 1, 0, 0.7, 0, 0, 0.4},
                                    .pipeTilt = 1.6,
                                    .rankDetune = 2,
                                    .click = 0,
                                    .chiff = 0.15,
                                    .attack = 0.025,
                                    .preLoop = 0.15,
                                    .loop = 0.15},
                                   OrganZones()));

    VoicedModel chip;
    chip.wave = Wave::Pulse;
    chip.pulseWidth = 0.125;
    chip.attack = 0.001;
    chip.preLoop = 0.03;
    chip.loop = 0.03;
    chip.lowPassRatio = 14; // a coarse, few-harmonic tone
    chip.lowPassQ = 0.5;
    plan.AddSource(VoicedInstrument("wave.chip", chip, WideZones()));
    VoicedModel acid = chip;
    acid.wave = Wave::Saw;
    acid.lowPassRatio = 1.6;
    acid.lowPassQ = 6;
    plan.AddSource(VoicedInstrument("synbass.acid", acid, BassZones()));
    VoicedModel pluck = chip;
    pluck.wave = Wave::Saw;
    pluck.lowPassRatio = 0;
    pluck.brightStart = -1.5;
    pluck.brightTime = 0.08;
    pluck.swell = 1.5;
    pluck.swellTime = 0.1;
    pluck.preLoop = 0.25;
    pluck.loop = 0.1;
    plan.AddSource(VoicedInstrument("synth.pluck", pluck, WideZones()));
    VoicedModel analogPad = chip;
    analogPad.wave = Wave::Square;
    analogPad.lowPassRatio = 4;
    analogPad.lowPassQ = 1.5;
    analogPad.members = 4;
    analogPad.detuneCents = 12;
    analogPad.attack = 0.15;
    analogPad.preLoop = 0.2;
    analogPad.loop = 0.5;
    plan.AddSource(VoicedInstrument("pad.analog", analogPad, MiddleZones()));
    VoicedModel formantPad = analogPad;
    formantPad.wave = Wave::Saw;
    formantPad.lowPassRatio = 0;
    formantPad.formants = Vowel('i', false);
    plan.AddSource(VoicedInstrument("pad.formant", formantPad, MiddleZones()));
}

} // namespace

void AddCardMultisounds(SoundSetPlan& plan) {
    AddCardSources(plan);
    const Variation none{}, dark{0, -25, 0}, darker{0, -40, 0}, bright{0, 20, 0}, shortDecay{0, 0, -40},
        longDecay{0, 0, 40}, soft{-15, -20, 0}, quiet{-10, 0, 0}, punch{0, 10, -25};

    AddCard(plan, 2,
            {// Y03: pianos and electric pianos
             {"Concert", kMsPiano, "piano.concert", none},
             {"Soft Grand", kMsPiano, "piano.mellow", soft},
             {"Pop Piano", kMsPiano, "piano.bright", bright},
             {"Tine Soft", kMsKeyboard, "ep.tine", soft},
             {"Tine Hard", kMsKeyboard, "ep.tine.bright", punch},
             {"Reed EP 2", kMsKeyboard, "ep.reed", dark},
             {"FM EP 3", kMsKeyboard, "ep.fm", bright},
             {"Clav Funk", kMsKeyboard, "clav", punch}});
    AddCard(plan, 3,
            {// Y04: orchestra
             {"Orch Str", kMsStrings, "strings.bright", none},
             {"Violins", kMsStrings, "strings.bright", bright},
             {"Violas", kMsStrings, "strings.warm", dark},
             {"Cellos", kMsStrings, "strings.low", none},
             {"Contrabass", kMsStrings, "strings.low", darker},
             {"Orch Pizz", kMsStrings, "strings.pizz", none},
             {"Orch Harp", kMsGuitarPlucked, "harp", bright},
             {"Fr Horns", kMsBrass, "horn", none},
             {"Trumpets", kMsBrass, "brass.section", bright},
             {"Trombones", kMsBrass, "trombone", dark},
             {"Orch Tuba", kMsBrass, "tuba", none},
             {"Flutes", kMsWoodwind, "flute", dark},
             {"Oboe 2", kMsWoodwind, "oboe", dark},
             {"Clarinet 3", kMsWoodwind, "clarinet", bright},
             {"Bassoon 2", kMsWoodwind, "bassoon", dark},
             {"Timpani 2", kMsBellMallet, "timpani", longDecay},
             {"Celesta 2", kMsBellMallet, "celesta", dark}});
    AddCard(plan, 5, {// Y06: analog synthesizer
                      {"Saw A", kMsSynth, "wave.saw", bright},      {"Square A", kMsSynth, "wave.square", bright},
                      {"Pulse A", kMsSynth, "wave.pulse25", dark},  {"Tri A", kMsSynth, "wave.triangle", bright},
                      {"Sync A", kMsSynth, "lead.sync", dark},      {"PWM A", kMsSynth, "wave.pulse.ens", none},
                      {"Reso A", kMsSynth, "synbass.reso", bright}, {"Bass A", kMsBass, "synbass.saw", punch},
                      {"Bass B", kMsBass, "synbass.square", punch}, {"Acid Bass", kMsBass, "synbass.acid", none},
                      {"Pluck A", kMsSynth, "synth.pluck", none},   {"Pad A", kMsSynth, "pad.analog", none},
                      {"Pad B", kMsSynth, "pad.analog", darker},    {"Str A", kMsStrings, "strings.synth", bright},
                      {"Brass A", kMsBrass, "brass.synth", bright}, {"Lead A", kMsSynth, "lead.saw", bright},
                      {"Lead B", kMsSynth, "lead.square", dark},    {"Fifth A", kMsSynth, "wave.fifth", dark},
                      {"Octave A", kMsSynth, "wave.octave", dark},  {"Sub A", kMsBass, "synbass.sub", none}});
    AddCard(plan, 6, {{"Grand Solo", kMsPiano, "piano.concert", bright}}); // Y07: one large piano
    AddCard(plan, 7,
            {// Y08: guitars
             {"Nylon 2", kMsGuitarPlucked, "guitar.nylon", dark},
             {"Steel 2", kMsGuitarPlucked, "guitar.steel", bright},
             {"Jazz Gtr 2", kMsGuitarPlucked, "guitar.jazz", dark},
             {"Clean Gtr", kMsGuitarPlucked, "guitar.clean", bright},
             {"Mute Gtr", kMsGuitarPlucked, "guitar.muted", dark},
             {"Overdrive", kMsGuitarPlucked, "guitar.dist", dark},
             {"Dist Lead", kMsGuitarPlucked, "guitar.dist", bright},
             {"12 Str 2", kMsGuitarPlucked, "guitar.12", dark},
             {"Funk Gtr", kMsGuitarPlucked, "guitar.clean", punch},
             {"Gtr Harmon", kMsGuitarPlucked, "glass", quiet},
             {"Pick Gtr", kMsGuitarPlucked, "guitar.steel", punch},
             {"Soft Nylon", kMsGuitarPlucked, "guitar.nylon", soft},
             {"Banjo 2", kMsGuitarPlucked, "banjo", dark},
             {"Mando 2", kMsGuitarPlucked, "mandolin", dark}});
    AddCard(plan, 8,
            {// Y09: organs
             {"Drawbar 1", kMsOrgan, "organ.full", none},
             {"Drawbar 2", kMsOrgan, "organ.theatre", dark},
             {"Perc 2nd", kMsOrgan, "organ.perc2", none},
             {"Perc 3rd", kMsOrgan, "organ.jazz", bright},
             {"Gospel Org", kMsOrgan, "organ.gospel", none},
             {"Rock Org 3", kMsOrgan, "organ.rock", dark},
             {"Theatre", kMsOrgan, "organ.theatre", bright},
             {"Pipe Flute", kMsOrgan, "organ.flute", none},
             {"Pipe Mix", kMsOrgan, "organ.church", bright},
             {"Positive", kMsOrgan, "organ.positive", none},
             {"Combo 2", kMsOrgan, "organ.combo", dark},
             {"Harmonium", kMsOrgan, "reed.organ", bright}});
    AddCard(plan, 9,
            {// Y10: world
             {"Sitar 2", kMsGuitarPlucked, "sitar", dark},
             {"Koto 2", kMsGuitarPlucked, "koto", bright},
             {"Shamisen 2", kMsGuitarPlucked, "shamisen", dark},
             {"Oud", kMsGuitarPlucked, "oud", none},
             {"Pipa", kMsGuitarPlucked, "pipa", none},
             {"Santur", kMsGuitarPlucked, "santur", none},
             {"Dulcimer", kMsGuitarPlucked, "santur", dark},
             {"Erhu", kMsStrings, "erhu", none},
             {"Shakuhach2", kMsWoodwind, "shakuhachi", dark},
             {"Bagpipe 2", kMsWoodwind, "bagpipe", dark},
             {"Didgeridoo", kMsWoodwind, "didgeridoo", none},
             {"Mbira 2", kMsBellMallet, "mbira", dark},
             {"Gamelan 2", kMsBellMallet, "gamelan", bright},
             {"Steel Dr 2", kMsBellMallet, "steeldrum", dark},
             {"Handpan", kMsBellMallet, "handpan", none},
             {"Slit Drum", kMsBellMallet, "slitdrum", none},
             {"Sheng", kMsWoodwind, "sheng", none},
             {"Accord 2", kMsKeyboard, "accordion", dark},
             {"Musette", kMsKeyboard, "accordion", bright},
             {"Pan Pipes", kMsWoodwind, "panflute", dark},
             {"Ocarina 2", kMsWoodwind, "ocarina", dark},
             {"Tin Whistl", kMsWoodwind, "whistle", bright},
             {"Concertn 2", kMsKeyboard, "concertina", dark},
             {"Harmonica2", kMsWoodwind, "harmonica", dark},
             {"Erhu Soft", kMsStrings, "erhu", soft},
             {"Oud Mute", kMsGuitarPlucked, "oud", shortDecay},
             {"Santur Brt", kMsGuitarPlucked, "santur", bright}});
    AddCard(plan, 10,
            {// Y11: voices
             {"Choir Aah2", kMsVoice, "choir.aah", dark},
             {"Choir Ooh2", kMsVoice, "choir.ooh", bright},
             {"Choir Eh", kMsVoice, "choir.eh", none},
             {"Boys Choir", kMsVoice, "choir.boys", none},
             {"Male Ooh", kMsVoice, "choir.male", dark},
             {"Humming", kMsVoice, "voice.hum", bright},
             {"Scat", kMsVoice, "voice.scat", none},
             {"Breath Vox", kMsVoice, "voice.solo", soft},
             {"Vox Pad 2", kMsVoice, "pad.choir", bright}});
    AddCard(plan, 11,
            {// Y12: dance
             {"Saw Stack2", kMsSynth, "wave.sawstack", bright},
             {"Reso Bass", kMsBass, "synbass.reso", punch},
             {"Acid Bass2", kMsBass, "synbass.acid", bright},
             {"Pluck Syn", kMsSynth, "synth.pluck", bright},
             {"Trance Pad", kMsSynth, "wave.sawstack", soft},
             {"Formant", kMsSynth, "pad.formant", none},
             {"Sub Bass 2", kMsBass, "synbass.sub", punch},
             {"Chip Pulse", kMsSynth, "wave.chip", none},
             {"Chip Dark", kMsSynth, "wave.chip", dark},
             {"Bell Pluck", kMsBellMallet, "wave.fmbell", shortDecay},
             {"Saw Stab", kMsSynth, "wave.saw", punch},
             {"House Org", kMsOrgan, "organ.combo", punch},
             {"Stab Hit", kMsEffect, "hit.brass", bright},
             {"Dance Pad", kMsSynth, "pad.analog", bright},
             {"Noise Rise", kMsEffect, "fx.sweep", none},
             {"FM Bass 2", kMsBass, "synbass.fm", punch}});
    AddCard(plan, 12,
            {// Y13: mallets
             {"Vibes 3", kMsBellMallet, "vibes", bright},
             {"Marimba 3", kMsBellMallet, "marimba", dark},
             {"Xylo 2", kMsBellMallet, "xylophone", dark},
             {"Glock 2", kMsBellMallet, "glockenspiel", dark},
             {"Crotales 2", kMsBellMallet, "crotales", dark},
             {"Chimes", kMsBellMallet, "tubular", bright},
             {"Bell 4", kMsBellMallet, "bell.church", dark}});
    AddCard(plan, 13,
            {// Y14: bass
             {"Upright 2", kMsBass, "bass.upright", dark},
             {"Finger 2", kMsBass, "bass.finger", bright},
             {"Pick 3", kMsBass, "bass.pick", bright},
             {"Slap 2", kMsBass, "bass.slap", dark},
             {"Fretless 2", kMsBass, "bass.fretless", dark},
             {"Muted Bass", kMsBass, "bass.finger", shortDecay},
             {"Bass Long", kMsBass, "bass.finger", longDecay},
             {"Syn Bass 5", kMsBass, "synbass.square", dark},
             {"FM Bass 3", kMsBass, "synbass.fm", dark},
             {"Sub Sine", kMsBass, "synbass.sub", soft},
             {"Acid Dark", kMsBass, "synbass.acid", darker},
             {"Tuba Bass", kMsBass, "tuba", dark}});
    AddCard(plan, 14,
            {// Y15: jazz
             {"Jazz Pno", kMsPiano, "piano.mellow", bright},
             {"Vibes Jazz", kMsBellMallet, "vibes.soft", bright},
             {"Mute Tp 2", kMsBrass, "trumpet.mute", dark},
             {"Flugel 2", kMsBrass, "flugelhorn", dark},
             {"Tenor Sax2", kMsWoodwind, "sax.tenor", bright},
             {"Trombone 2", kMsBrass, "trombone", bright},
             {"Jazz Gtr 3", kMsGuitarPlucked, "guitar.jazz", soft},
             {"Upright 3", kMsBass, "bass.upright", bright},
             {"Jazz Organ", kMsOrgan, "organ.jazz", dark},
             {"Clarinet 4", kMsWoodwind, "clarinet", soft},
             {"Alto Sax 2", kMsWoodwind, "sax", dark},
             {"Scat 2", kMsVoice, "voice.scat", dark},
             {"Bari Sax", kMsWoodwind, "sax.tenor", darker},
             {"Soprano Sx", kMsWoodwind, "oboe", bright},
             {"Brush Pad", kMsSynth, "pad.soft", dark}});
    AddCard(plan, 15,
            {// Y16: pop
             {"Pop Keys", kMsPiano, "piano.bright", punch},    {"Pop EP", kMsKeyboard, "ep.tine", bright},
             {"Pop Str", kMsStrings, "strings.bright", punch}, {"Pop Brass", kMsBrass, "brass.section", punch},
             {"Pop Organ", kMsOrgan, "organ.full", bright},    {"Pop Gtr", kMsGuitarPlucked, "guitar.steel", soft},
             {"Pop Bass", kMsBass, "bass.pick", punch},        {"Pop Pad", kMsSynth, "pad.warm", bright},
             {"Pop Lead", kMsSynth, "lead.square", bright},    {"Pop Bell", kMsBellMallet, "bell.fm", bright},
             {"Pop Choir", kMsVoice, "choir.ooh", soft},       {"Pop Synth", kMsSynth, "wave.pulse.ens", bright},
             {"Pop Clav", kMsKeyboard, "clav.muted", bright},  {"Pop Marimb", kMsBellMallet, "marimba", bright},
             {"Pop Flute", kMsWoodwind, "flute", bright},      {"Pop Harp", kMsGuitarPlucked, "harp", punch},
             {"Pop Sax", kMsWoodwind, "sax", punch},           {"Pop Horn", kMsBrass, "horn", bright},
             {"Pop Vox", kMsVoice, "voice.doo", bright},       {"Pop Nylon", kMsGuitarPlucked, "guitar.nylon", bright},
             {"Pop Glass", kMsSynth, "pad.glass", bright},     {"Pop Saw", kMsSynth, "wave.saw", soft},
             {"Pop Sub", kMsBass, "synbass.sub", bright},      {"Pop Hit", kMsEffect, "hit.orchestra", bright}});
    AddCard(plan, 17,
            {// Y18: film and ambience
             {"Film Str", kMsStrings, "strings.warm", soft},
             {"Film Brass", kMsBrass, "brass.soft", bright},
             {"Film Choir", kMsVoice, "choir.aah", longDecay},
             {"Dark Pad", kMsSynth, "pad.air", darker},
             {"Glass Air", kMsSynth, "pad.glass", soft},
             {"Bowl", kMsBellMallet, "glass", longDecay},
             {"Deep Bell", kMsBellMallet, "bell.church", darker},
             {"Drone", kMsSynth, "didgeridoo", darker},
             {"Wind 2", kMsEffect, "fx.wind", dark},
             {"Surf 2", kMsEffect, "fx.surf", dark},
             {"Rain 2", kMsEffect, "fx.rain", dark},
             {"Thunder 2", kMsEffect, "fx.thunder", bright},
             {"Rumble 2", kMsEffect, "fx.rumble", bright},
             {"Whoosh 2", kMsEffect, "fx.whoosh", dark},
             {"Sonar 2", kMsEffect, "fx.sonar", dark},
             {"Sweep 2", kMsEffect, "fx.sweep", dark},
             {"Film Hit", kMsEffect, "hit.strings", dark},
             {"Air Noise", kMsEffect, "fx.pink", dark}});
    AddCard(plan, 26, {{"Lo Piano", kMsPiano, "piano.upright", darker}}); // R01
    AddCard(plan, 27,
            {// R02: rock
             {"Rock Gtr", kMsGuitarPlucked, "guitar.dist", punch},
             {"Rock Gtr 2", kMsGuitarPlucked, "guitar.dist", soft},
             {"Rock Bass", kMsBass, "bass.pick", bright},
             {"Rock Bass2", kMsBass, "bass.finger", punch},
             {"Rock Organ", kMsOrgan, "organ.rock", punch},
             {"Rock Piano", kMsPiano, "piano.bright", punch},
             {"Rock Clean", kMsGuitarPlucked, "guitar.clean", soft},
             {"Rock 12", kMsGuitarPlucked, "guitar.12", bright},
             {"Rock Lead", kMsSynth, "lead.saw", punch},
             {"Rock Str", kMsStrings, "strings.synth", dark},
             {"Rock Brass", kMsBrass, "brass.synth", punch},
             {"Rock Mute", kMsGuitarPlucked, "guitar.muted", bright}});
    AddCard(plan, 29,
            {// R04: keys
             {"Keys Grand", kMsPiano, "piano.grand", bright},
             {"Keys Soft", kMsPiano, "piano.mellow", darker},
             {"Keys EP", kMsKeyboard, "ep.tine", quiet},
             {"Keys FM", kMsKeyboard, "ep.fm.soft", bright},
             {"Keys Reed", kMsKeyboard, "ep.reed", bright},
             {"Keys Clav", kMsKeyboard, "clav", dark},
             {"Keys Harps", kMsKeyboard, "harpsichord.lute", bright},
             {"Keys Celst", kMsBellMallet, "celesta", bright},
             {"Keys Organ", kMsOrgan, "organ.gospel", dark},
             {"Keys Accrd", kMsKeyboard, "accordion", soft}});
    AddCard(plan, 30,
            {// R05: electronic
             {"Elec Saw", kMsSynth, "wave.saw", shortDecay},
             {"Elec Sqr", kMsSynth, "wave.square", shortDecay},
             {"Elec Pulse", kMsSynth, "wave.pulse10", bright},
             {"Elec Dig 1", kMsSynth, "wave.digital.0", bright},
             {"Elec Dig 2", kMsSynth, "wave.digital.3", dark},
             {"Elec Bell", kMsBellMallet, "wave.fmbell", dark},
             {"Elec Bass", kMsBass, "synbass.reso", dark},
             {"Elec Pad", kMsSynth, "pad.formant", bright},
             {"Elec Chip", kMsSynth, "wave.chip", bright}});
    AddCard(plan, 31,
            {// R06: world and ethnic
             {"Ethno Pipa", kMsGuitarPlucked, "pipa", bright},
             {"Ethno Oud", kMsGuitarPlucked, "oud", bright},
             {"Ethno Koto", kMsGuitarPlucked, "koto", dark},
             {"Ethno Sitr", kMsGuitarPlucked, "sitar", bright},
             {"Ethno Erhu", kMsStrings, "erhu", bright},
             {"Ethno Shak", kMsWoodwind, "shakuhachi", bright},
             {"Ethno Pan", kMsWoodwind, "panflute", bright},
             {"Ethno Shng", kMsWoodwind, "sheng", dark},
             {"Ethno Didg", kMsWoodwind, "didgeridoo", bright},
             {"Ethno Mbir", kMsBellMallet, "mbira", bright},
             {"Ethno Gmln", kMsBellMallet, "gamelan", dark},
             {"Ethno Hand", kMsBellMallet, "handpan", dark},
             {"Ethno Slit", kMsBellMallet, "slitdrum", bright},
             {"Ethno Bag", kMsWoodwind, "bagpipe", bright},
             {"Ethno Sant", kMsGuitarPlucked, "santur", soft},
             {"Ethno Shmi", kMsGuitarPlucked, "shamisen", bright}});
    AddCard(plan, 32,
            {// R07: strings and pads
             {"Str Pad", kMsStrings, "strings.warm", longDecay},
             {"Str Bright", kMsStrings, "strings.bright", punch},
             {"Str Low 2", kMsStrings, "strings.low", bright},
             {"Str Synth2", kMsStrings, "strings.synth", soft},
             {"Solo Vln 2", kMsStrings, "violin", dark},
             {"Solo Vc 2", kMsStrings, "cello", bright},
             {"Pad Soft 2", kMsSynth, "pad.soft", bright},
             {"Pad Warm 2", kMsSynth, "pad.warm", soft},
             {"Pad Air 2", kMsSynth, "pad.air", bright},
             {"Pad Glass2", kMsSynth, "pad.glass", dark},
             {"Pad Anlg 2", kMsSynth, "pad.analog", soft},
             {"Pad Form 2", kMsSynth, "pad.formant", dark},
             {"Pad Choir2", kMsVoice, "pad.choir", soft},
             {"Pizz 2", kMsStrings, "strings.pizz", bright}});
    AddCard(plan, 33,
            {// R08: brass and winds
             {"Brass 4", kMsBrass, "brass.section", dark},
             {"Brass Soft", kMsBrass, "brass.soft", soft},
             {"Trumpet 3", kMsBrass, "trumpet", dark},
             {"Tromb 3", kMsBrass, "trombone", soft},
             {"Horn 2", kMsBrass, "horn", dark},
             {"Tuba 2", kMsBrass, "tuba", bright},
             {"Flugel 3", kMsBrass, "flugelhorn", bright},
             {"Mute Tp 3", kMsBrass, "trumpet.mute", bright},
             {"Flute 2", kMsWoodwind, "flute", soft},
             {"Oboe 3", kMsWoodwind, "oboe", bright},
             {"Clarinet 5", kMsWoodwind, "clarinet", darker},
             {"Bassoon 3", kMsWoodwind, "bassoon", bright},
             {"Sax 2", kMsWoodwind, "sax", soft},
             {"Tenor 3", kMsWoodwind, "sax.tenor", soft},
             {"Recorder 2", kMsWoodwind, "recorder", dark},
             {"Piccolo", kMsWoodwind, "recorder", bright},
             {"Eng Horn", kMsWoodwind, "oboe", darker}});
    AddCard(plan, 34,
            {// R09: mixed studio set
             {"Studio Pno", kMsPiano, "piano.concert", dark},
             {"Studio EP", kMsKeyboard, "ep.tine", punch},
             {"Studio FM", kMsKeyboard, "ep.fm", dark},
             {"Studio Org", kMsOrgan, "organ.full", dark},
             {"Studio Str", kMsStrings, "strings.bright", soft},
             {"Studio Brs", kMsBrass, "brass.section", soft},
             {"Studio Gtr", kMsGuitarPlucked, "guitar.clean", none},
             {"Studio Bs", kMsBass, "bass.finger", dark},
             {"Studio Pad", kMsSynth, "pad.warm", dark},
             {"Studio Vox", kMsVoice, "choir.eh", soft},
             {"Studio Bel", kMsBellMallet, "bell.fm.glass", dark},
             {"Studio Vib", kMsBellMallet, "vibes", soft},
             {"Studio Mrb", kMsBellMallet, "marimba.hard", dark},
             {"Studio Flt", kMsWoodwind, "flute", punch},
             {"Studio Sax", kMsWoodwind, "sax.tenor", punch},
             {"Studio Ld", kMsSynth, "lead.sync", bright},
             {"Studio Sub", kMsBass, "synbass.sub", dark},
             {"Studio Plk", kMsSynth, "synth.pluck", dark},
             {"Studio Hrp", kMsGuitarPlucked, "harp", soft},
             {"Studio Nyl", kMsGuitarPlucked, "guitar.nylon", punch},
             {"Studio Cla", kMsKeyboard, "clav.muted", dark},
             {"Studio Hps", kMsKeyboard, "harpsichord", dark},
             {"Studio Acc", kMsKeyboard, "concertina", bright},
             {"Studio Hit", kMsEffect, "hit.orchestra", dark}});
    AddCard(plan, 35,
            {// R10: synthesizer waves
             {"Wave Saw", kMsSynth, "wave.saw", quiet},          {"Wave Sqr", kMsSynth, "wave.square", quiet},
             {"Wave P25", kMsSynth, "wave.pulse25", quiet},      {"Wave P10", kMsSynth, "wave.pulse10", quiet},
             {"Wave Tri", kMsSynth, "wave.triangle", quiet},     {"Wave Sine", kMsSynth, "wave.sine", quiet},
             {"Wave Dig1", kMsSynth, "wave.digital.0", quiet},   {"Wave Dig2", kMsSynth, "wave.digital.1", quiet},
             {"Wave Dig3", kMsSynth, "wave.digital.2", quiet},   {"Wave Dig4", kMsSynth, "wave.digital.3", quiet},
             {"Wave Dig5", kMsSynth, "wave.digital.4", quiet},   {"Wave Dig6", kMsSynth, "wave.digital.5", quiet},
             {"Wave Fifth", kMsSynth, "wave.fifth", quiet},      {"Wave Oct", kMsSynth, "wave.octave", quiet},
             {"Wave Chip", kMsSynth, "wave.chip", quiet},        {"Wave Sync", kMsSynth, "lead.sync", quiet},
             {"Wave Stack", kMsSynth, "wave.sawstack", quiet},   {"Wave PEns", kMsSynth, "wave.pulse.ens", quiet},
             {"Wave LdSaw", kMsSynth, "lead.saw", quiet},        {"Wave LdSqr", kMsSynth, "lead.square", quiet},
             {"Wave Bell", kMsBellMallet, "wave.fmbell", quiet}, {"Wave Pluck", kMsSynth, "synth.pluck", quiet},
             {"Wave Reso", kMsSynth, "synbass.reso", quiet},     {"Wave Acid", kMsSynth, "synbass.acid", quiet},
             {"Wave Sub", kMsSynth, "synbass.sub", quiet},       {"Wave FM", kMsSynth, "synbass.fm", quiet}});
    AddCard(plan, 36,
            {// R11: effects
             {"FX Noise", kMsEffect, "fx.noise", dark},
             {"FX Wind", kMsEffect, "fx.wind", bright},
             {"FX Laser", kMsEffect, "fx.laser", dark},
             {"FX Zap", kMsEffect, "fx.zap", bright},
             {"FX Metal", kMsEffect, "fx.metal", dark},
             {"FX Bird", kMsEffect, "fx.bird", dark},
             {"FX Siren", kMsEffect, "fx.siren", dark},
             {"FX Bubble", kMsEffect, "fx.bubbles", bright}});
}

} // namespace soundset
