// The multisounds of every bank: the distinct sounds (sources) and the names that use them.
#include <stdexcept>

#include "tools/soundset/Catalog.h"
#include "tools/soundset/Models.h"

namespace soundset {

namespace {

using namespace models;

// Builds the sources of the multisounds and then fills the internal table with names that refer to
// them. The model methods make an instrument from a set of parameters, add it to the plan and
// return the number by which it is known. Add later pairs such a number with a name, a category
// and an optional variation, so that one source can serve several names. A source must therefore
// exist before the first name that uses it, and the names must be added in table order.
class Builder {
public:
    explicit Builder(SoundSetPlan& plan) : plan_(plan) {}

    // The zones are taken by value and moved on, so a caller can pass the result of a zone
    // function without a further copy. The model is only read, which lets the caller go on to copy
    // and change it for the next sound.
    int Str(const char* id, const StringModel& m, std::vector<ZoneKey> z) {
        return plan_.AddSource(StringInstrument(id, m, std::move(z)));
    }
    // The zones are fixed here, so all tine sounds share the KeyboardZones layout.
    int Tine(const char* id, const TineModel& m) { return plan_.AddSource(TineInstrument(id, m, KeyboardZones())); }
    int Fm(const char* id, const FmModel& m, std::vector<ZoneKey> z) {
        return plan_.AddSource(FmInstrument(id, m, std::move(z)));
    }
    // Like Tine, this fixes its zones; only the model differs between organs.
    int Organ(const char* id, const OrganModel& m) { return plan_.AddSource(OrganInstrument(id, m, OrganZones())); }
    int Modal(const char* id, const ModalModel& m, std::vector<ZoneKey> z) {
        return plan_.AddSource(ModalInstrument(id, m, std::move(z)));
    }
    int Voiced(const char* id, const VoicedModel& m, std::vector<ZoneKey> z) {
        return plan_.AddSource(VoicedInstrument(id, m, std::move(z)));
    }
    // A hit takes an ordinary voiced model plus a chord, and its zones are the same for all hits.
    // The chord is a list of offsets, with 0 for the played note.
    int Hit(const char* id, const VoicedModel& m, std::vector<int> chord) {
        return plan_.AddSource(HitInstrument(id, m, chord, SpreadZones(36, 84, 12, 5)));
    }
    // Effects have no model to adjust: the kind and the seed are all that distinguishes them here.
    int Fx(const char* id, Effect e, uint64_t seed) { return plan_.AddSource(EffectInstrument(id, e, seed)); }

    // Selects the table for the Add calls that follow, until the next call of Table.
    void Table(int bank) { table_ = bank; }
    // category is a bit number and becomes a mask here, unlike the drum rows, which already hold
    // masks. The position of the new entry is the number of entries before it, so inserting a name
    // in the middle shifts all later ones.
    void Add(const char* name, int category, int source, Variation v = {}) {
        plan_.multisounds[table_].push_back({name, Bit(category), source, v});
    }

private:
    // A reference, so the plan has to live as long as the builder.
    SoundSetPlan& plan_;
    int table_ = 0;
};

// Starting point for the synthesizer sounds. The pulse width is stored for other waves too, though
// callers pass one only with Wave::Pulse. The short 0.03 loop suits a single steady wave; the
// models below that raise members also raise loop, to 0.25 or 0.5.
VoicedModel SynthWave(Wave w, double pulse = 0.5) {
    VoicedModel m;
    m.wave = w;
    m.pulseWidth = pulse;
    m.attack = 0.002;
    m.preLoop = 0.03;
    m.loop = 0.03;
    return m;
}

// A harmonic spectrum with a few seeded peaks: the "digital" single-cycle waves.
std::vector<double> DigitalSpectrum(uint64_t seed, int harmonics, double tilt) {
    // A local generator makes the spectrum depend on the arguments alone. The draws come in a
    // fixed order: the number of peaks, then place and width of each peak, then one value per
    // harmonic. An extra draw anywhere would change everything after it.
    Rng rng(seed);
    std::vector<double> levels(harmonics);
    // With Uniform below 1 the cast gives 0, 1 or 2, hence two to four peaks.
    const int peaks = 2 + static_cast<int>(rng.Uniform() * 3);
    std::vector<std::pair<double, double>> centres;
    // For 48 harmonics the centres fall between 2 and 33.6, so the top of the spectrum gets no
    // peak of its own. The two draws stand in braces, which are evaluated from left to right; as
    // plain function arguments their order would not be fixed.
    for (int i = 0; i < peaks; ++i)
        centres.push_back({rng.Range(2, harmonics * 0.7), rng.Range(0.8, 4)});
    for (int h = 1; h <= harmonics; ++h) {
        // The falling base of the spectrum: 1 for the first harmonic and, with tilt 0.6, about
        // 0.66 for the second. A larger tilt makes the upper harmonics weaker.
        double v = std::pow(h, -tilt);
        // Adds a bell-shaped bump around each centre: 0.5 at the centre itself and about 0.18 one
        // width away from it. Overlapping bumps add up.
        for (auto [c, w] : centres)
            v += 0.5 * std::exp(-std::pow((h - c) / w, 2));
        // Harmonics count from 1 and the vector from 0. The random factor makes neighbouring
        // levels uneven by up to 40 percent.
        levels[h - 1] = v * rng.Range(0.6, 1.0);
    }
    return levels;
}

} // namespace

// Works in two halves: first all sources are built, and then the names of banks Y01 and Y02 are
// added to table 0, with a size check after each. The table has to be empty on entry, since the
// checks count everything in it. The order of the sources is free as far as the names go, because
// those use the returned numbers, but a model must come before its copies.
void AddMultisounds(SoundSetPlan& plan) {
    Builder b(plan);

    // ---- Pianos and keyboards -------------------------------------------------------------
    const StringModel grand{.inharmonicity = 2.5e-4,
                            .excitePoint = 0.125,
                            .tilt = 0.85,
                            .brightHz = 2600,
                            .decay = 4.5,
                            .dampHz = 2200,
                            .unison = 3,
                            .unisonCents = 1.2,
                            .noise = 0.05,
                            .noiseHz = 900,
                            .preLoop = 0.3};
    // The designated initialisers above name just the fields that matter; the others keep the
    // defaults of StringModel. C++ wants the named fields in the order in which the struct
    // declares them, so a new field has to be put in its proper place.
    const int piano = b.Str("piano.grand", grand, PianoZones());
    // A copy of the grand with three changes: brightHz falls from 2600 to 1400, tilt rises from
    // 0.85 to 1.15 and the excitation point moves slightly. Later changes to the grand's other
    // values carry over to this piano, as they do to the other copies.
    StringModel mellow = grand;
    mellow.brightHz = 1400;
    mellow.tilt = 1.15;
    mellow.excitePoint = 0.14;
    const int piano2 = b.Str("piano.mellow", mellow, PianoZones());
    // Goes the opposite way from the mellow piano, with higher brightHz and lower tilt, and widens
    // the unison from 1.2 to 1.8 cents. It starts from the grand, so nothing of the mellow
    // settings leaks in.
    StringModel bright = grand;
    bright.brightHz = 4200;
    bright.tilt = 0.7;
    bright.unisonCents = 1.8;
    const int piano3 = b.Str("piano.bright", bright, PianoZones());
    // Two strings instead of three, 3 cents apart, and a decay of 2.8 instead of 4.5. The
    // remaining values, among them the noise and the preLoop, are the grand's.
    StringModel upright = grand;
    upright.inharmonicity = 4e-4;
    upright.unison = 2;
    upright.unisonCents = 3;
    upright.decay = 2.8;
    upright.brightHz = 2000;
    const int uprightPiano = b.Str("piano.upright", upright, PianoZones());
    // Copies the upright, not the grand, and so keeps its two strings, shorter decay and higher
    // inharmonicity. The change of the unison from 3 to 16 cents is what sets it apart. An edit to
    // the upright model above therefore reaches both pianos.
    StringModel honky = upright;
    honky.unisonCents = 16;
    honky.brightHz = 3000;
    const int honkyTonk = b.Str("piano.honky", honky, PianoZones());
    // A list of its own and not a copy of the grand, so noiseHz and preLoop fall back to the
    // model's defaults. It adds a pickup, which the other pianos leave alone.
    const StringModel egrand{.inharmonicity = 3e-4,
                             .excitePoint = 0.12,
                             .tilt = 0.9,
                             .brightHz = 3200,
                             .decay = 3.2,
                             .dampHz = 2600,
                             .unison = 2,
                             .unisonCents = 2.5,
                             .pickup = 0.13,
                             .noise = 0.03};
    const int electricGrand = b.Str("piano.electric", egrand, PianoZones());

    // The empty braces ask for a tine model made up of defaults. A change to those defaults alters
    // this sound directly, and the other two in whichever fields they do not name.
    const int tine = b.Tine("ep.tine", {});
    const int tineBright = b.Tine(
        "ep.tine.bright",
        {.harmonic2 = 0.4, .harmonic3 = 0.15, .clangRatio = 7.1, .clang = 0.7, .clangDecay = 0.04, .decay = 2.0});
    // A reed sound made with the tine model: more second and third harmonic than the bright tine,
    // less clang, and an oddBias that neither tine sound sets.
    const int reedEp = b.Tine("ep.reed", {.harmonic2 = 0.45,
                                          .harmonic3 = 0.3,
                                          .clangRatio = 4.3,
                                          .clang = 0.25,
                                          .clangDecay = 0.03,
                                          .decay = 1.8,
                                          .oddBias = 0.6});
    // Two carrier and modulator pairs. The second is a short attack colour: its level is 0.22 and
    // its decay 0.06, against 1.6 for the first, so it is gone while the main tone still sounds.
    const int fmEp = b.Fm("ep.fm",
                          {.carrier = 1,
                           .modulator = 1,
                           .denominator = 1,
                           .index = 1.8,
                           .indexEnd = 0.25,
                           .indexDecay = 0.25,
                           .attack = 0.001,
                           .decay = 1.6,
                           .sustain = 0.45,
                           .carrier2 = 14,
                           .modulator2 = 1,
                           .level2 = 0.22,
                           .index2 = 0.6,
                           .decay2 = 0.06},
                          KeyboardZones());
    // The gentler counterpart of the sound above, with the same fields spelled out in full instead
    // of copied. The index starts at 0.9 instead of 1.8 and the second pair is less than half as
    // loud, so an edit to one of them does not reach the other.
    const int fmEpSoft = b.Fm("ep.fm.soft",
                              {.carrier = 1,
                               .modulator = 1,
                               .denominator = 1,
                               .index = 0.9,
                               .indexEnd = 0.1,
                               .indexDecay = 0.4,
                               .attack = 0.002,
                               .decay = 2.0,
                               .sustain = 0.5,
                               .carrier2 = 9,
                               .modulator2 = 1,
                               .level2 = 0.1,
                               .index2 = 0.3,
                               .decay2 = 0.05},
                              KeyboardZones());
    const StringModel clavModel{.inharmonicity = 5e-5,
                                .excitePoint = 0.05,
                                .tilt = 0.55,
                                .brightHz = 6000,
                                .decay = 1.3,
                                .dampHz = 2500,
                                .pickup = 0.08,
                                .noise = 0.08,
                                .noiseHz = 2500,
                                .preLoop = 0.35,
                                .loop = 0.12};
    const int clav = b.Str("clav", clavModel, KeyboardZones());
    // Keeps the string and its attack noise, and shortens the decay from 1.3 to 0.35 with dampHz
    // cut to less than half. The pickup moves as well, from 0.08 to 0.2.
    StringModel clavMuted = clavModel;
    clavMuted.decay = 0.35;
    clavMuted.dampHz = 1200;
    clavMuted.pickup = 0.2;
    const int clav2 = b.Str("clav.muted", clavMuted, KeyboardZones());
    const StringModel harpsi{.inharmonicity = 3e-5,
                             .excitePoint = 0.1,
                             .tilt = 0.5,
                             .brightHz = 7000,
                             .decay = 2.2,
                             .dampHz = 3200,
                             .octaveRank = 0.5,
                             .noise = 0.1,
                             .noiseHz = 3200,
                             .preLoop = 0.32,
                             .loop = 0.15};
    const int harpsichord = b.Str("harpsichord", harpsi, KeyboardZones());
    // Sets octaveRank to 0, which removes the added octave of the harpsichord, and darkens the
    // tone through brightHz and tilt. Decay and noise stay as they were.
    StringModel lute = harpsi;
    lute.octaveRank = 0;
    lute.brightHz = 2500;
    lute.tilt = 0.9;
    const int harpsichord2 = b.Str("harpsichord.lute", lute, KeyboardZones());

    // ---- Organs and free reeds ------------------------------------------------------------
    const int organFull = b.Organ("organ.full", {.drawbars = {1, 1, 0.8, 0.6, 0.4, 0.5, 0, 0.3, 0.6}, .click = 0.15});
    // Differs from the full organ by using three drawbars and adding percussion. The organ sounds
    // here give nine drawbar values, zeros included, so that each value keeps its place in the
    // row.
    const int organJazz = b.Organ(
        "organ.jazz",
        {.drawbars = {0.8, 0.8, 0.8, 0, 0, 0, 0, 0, 0}, .percussion = 0.7, .percussionFootage = 4, .click = 0.12});
    const int organRock =
        b.Organ("organ.rock", {.drawbars = {0.9, 0.9, 0.9, 0.6, 0, 0, 0, 0, 0}, .click = 0.2, .drive = 0.45});
    // One of three pipe sounds, with the church and flute organs. They set click to 0 outright
    // instead of relying on the default, and use chiff, a slower attack, some rank detuning and
    // longer preLoop and loop times. Keep those together when adding another pipe organ.
    const int organPipe = b.Organ("organ.pipe", {.drawbars = {0.5, 1, 0, 0.6, 0, 0.4, 0, 0, 0.25},
                                                 .pipeTilt = 1.3,
                                                 .rankDetune = 3,
                                                 .click = 0,
                                                 .chiff = 0.08,
                                                 .attack = 0.04,
                                                 .preLoop = 0.15,
                                                 .loop = 0.15});
    const int organChurch = b.Organ("organ.church", {.drawbars = {0.8, 1, 0.3, 0.8, 0.5, 0.6, 0.3, 0.3, 0.5},
                                                     .pipeTilt = 0.9,
                                                     .rankDetune = 4,
                                                     .click = 0,
                                                     .chiff = 0.05,
                                                     .attack = 0.05,
                                                     .preLoop = 0.15,
                                                     .loop = 0.15});
    // Only two drawbars sound, and pipeTilt is 3 against 1.3 and 0.9 for the other pipe organs.
    // The chiff is the strongest of the three.
    const int organFlute = b.Organ("organ.flute", {.drawbars = {0, 1, 0, 0.5, 0, 0, 0, 0, 0},
                                                   .pipeTilt = 3,
                                                   .rankDetune = 2,
                                                   .click = 0,
                                                   .chiff = 0.12,
                                                   .attack = 0.03,
                                                   .preLoop = 0.15,
                                                   .loop = 0.15});
    const int organTheatre = b.Organ("organ.theatre", {.drawbars = {1, 1, 0, 0.8, 0, 0.6, 0, 0, 0}, .click = 0.05});
    const int organCombo = b.Organ(
        "organ.combo", {.drawbars = {0, 1, 0, 0.7, 0, 0.6, 0, 0, 0.4}, .click = 0.08, .drive = 0.25, .attack = 0.002});
    // Its percussion uses footage 3 where the jazz organ has 4, and two drawbars instead of three.
    // The two are otherwise built alike.
    const int organPerc2 =
        b.Organ("organ.perc2",
                {.drawbars = {0.8, 0.8, 0, 0, 0, 0, 0, 0, 0}, .percussion = 0.8, .percussionFootage = 3, .click = 0.1});
    // The free reeds use the voiced model with formants, since the organ model works with
    // drawbars. This one and the concertina have two members a few cents apart, which gives a
    // slight beating.
    const int reedOrgan = b.Voiced("reed.organ",
                                   {.wave = Wave::Saw,
                                    .slope = 0.4,
                                    .evenLevel = 0.8,
                                    .formants = {{600, 800, 1.0}, {1800, 900, 0.3}},
                                    .attack = 0.08,
                                    .members = 2,
                                    .detuneCents = 4,
                                    .noise = 0.02,
                                    .preLoop = 0.15,
                                    .loop = 0.3},
                                   MiddleZones());
    // Three members 14 cents apart make the accordion much wider than the concertina below, which
    // has two members at 3 cents. The longer loop of 0.4 goes with that.
    const int accordion = b.Voiced("accordion",
                                   {.wave = Wave::Saw,
                                    .evenLevel = 0.7,
                                    .formants = {{800, 600, 1.0}, {2500, 1000, 0.4}},
                                    .attack = 0.03,
                                    .members = 3,
                                    .detuneCents = 14,
                                    .noise = 0.02,
                                    .preLoop = 0.12,
                                    .loop = 0.4},
                                   MiddleZones());
    const int concertina = b.Voiced("concertina",
                                    {.wave = Wave::Saw,
                                     .slope = 0.3,
                                     .evenLevel = 0.8,
                                     .formants = {{650, 500, 1.0}, {1900, 900, 0.3}},
                                     .attack = 0.05,
                                     .members = 2,
                                     .detuneCents = 3,
                                     .noise = 0.03,
                                     .preLoop = 0.15,
                                     .loop = 0.3},
                                    MiddleZones());
    // Has no members or detuning of its own and starts from a pulse wave instead of a saw. The
    // formants and the reduced even harmonics shape the tone.
    const int harmonica = b.Voiced("harmonica",
                                   {.wave = Wave::Pulse,
                                    .pulseWidth = 0.4,
                                    .evenLevel = 0.6,
                                    .formants = {{1000, 800, 1.0}, {2200, 900, 0.5}},
                                    .attack = 0.03,
                                    .noise = 0.04,
                                    .noiseHz = 1500,
                                    .preLoop = 0.15,
                                    .loop = 0.2},
                                   TrebleZones());

    // ---- Mallets and bells ----------------------------------------------------------------
    const int vibes = b.Modal("vibes",
                              {.modes = {{1, 1, 3.5}, {4.0, 0.3, 0.8}, {10.0, 0.08, 0.25}},
                               .decayScale = 1.4,
                               .strike = 0.05,
                               .strikeHz = 2500},
                              TrebleZones());
    // Leaves out the third mode of the vibes above and weakens the second from 0.3 to 0.12. With
    // less strike at a lower strikeHz, the attack is softer too.
    const int vibesSoft = b.Modal(
        "vibes.soft", {.modes = {{1, 1, 4}, {4.0, 0.12, 0.6}}, .decayScale = 1.4, .strike = 0.02, .strikeHz = 1200},
        TrebleZones());
    const int marimba = b.Modal("marimba",
                                {.modes = {{1, 1, 0.55}, {3.93, 0.22, 0.12}, {9.2, 0.06, 0.04}},
                                 .decayScale = 1.6,
                                 .strike = 0.12,
                                 .strikeHz = 900,
                                 .preLoop = 0.35},
                                SpreadZones(36, 96, 8, 3));
    // The same three mode ratios as the marimba, 1, 3.93 and 9.2, so it stays the same instrument.
    // The harder mallet comes from louder upper modes, about twice the strike and a strikeHz of
    // 2000 instead of 900.
    const int marimbaHard = b.Modal("marimba.hard",
                                    {.modes = {{1, 1, 0.45}, {3.93, 0.4, 0.1}, {9.2, 0.15, 0.04}},
                                     .decayScale = 1.6,
                                     .strike = 0.25,
                                     .strikeHz = 2000,
                                     .preLoop = 0.32},
                                    SpreadZones(36, 96, 8, 3));
    const int xylophone = b.Modal("xylophone",
                                  {.modes = {{1, 1, 0.35}, {3.0, 0.45, 0.1}, {6.2, 0.15, 0.05}},
                                   .decayScale = 1.5,
                                   .strike = 0.2,
                                   .strikeHz = 3500,
                                   .preLoop = 0.35},
                                  TrebleZones());
    // 1, 2.76, 5.40 and 8.93 are the frequency ratios of a uniform bar that is free at both ends.
    // The tubular bells use the same series, with other levels and decays and an extra mode at
    // 0.36.
    const int glocken = b.Modal("glockenspiel",
                                {.modes = {{1, 1, 1.6}, {2.76, 0.45, 0.6}, {5.40, 0.25, 0.3}, {8.93, 0.1, 0.15}},
                                 .decayScale = 1.3,
                                 .strike = 0.08,
                                 .strikeHz = 5000},
                                SpreadZones(64, 104, 8, 3));
    const int celesta = b.Modal("celesta",
                                {.modes = {{1, 1, 1.1}, {3.0, 0.15, 0.3}, {5.5, 0.05, 0.1}},
                                 .decayScale = 1.4,
                                 .strike = 0.06,
                                 .strikeHz = 1500},
                                TrebleZones());
    const int tubular =
        b.Modal("tubular",
                {.modes = {{0.36, 0.15, 1.2}, {1, 1, 2.6}, {2.76, 0.5, 1.4}, {5.40, 0.3, 0.8}, {8.93, 0.1, 0.4}},
                 .decayScale = 1.2,
                 .strike = 0.1,
                 .strikeHz = 3000,
                 .preLoop = 0.45},
                TrebleZones());
    // The ratios follow the partials of a tuned church bell: an octave below at 0.5, a minor third
    // at 1.19, a fifth at 1.5 and an octave at 2.0. The lower modes ring longest, so the third
    // number falls steadily from 3 to 0.4.
    const int churchBell = b.Modal("bell.church",
                                   {.modes = {{0.5, 0.5, 3},
                                              {1, 1, 2},
                                              {1.19, 0.45, 1.5},
                                              {1.5, 0.3, 1.2},
                                              {2.0, 0.6, 1.0},
                                              {2.5, 0.2, 0.6},
                                              {2.66, 0.15, 0.5},
                                              {3.0, 0.1, 0.4}},
                                    .decayScale = 1.2,
                                    .strike = 0.1,
                                    .strikeHz = 2500,
                                    .preLoop = 0.45},
                                   MiddleZones());
    // Carrier equals denominator in this sound and in the glass bell, so the ratio of modulator to
    // carrier is 7 / 2 = 3.5 here and 7 / 5 = 1.4 there. Ratios that are not whole numbers give
    // frequency modulation its inharmonic, bell-like partials.
    const int fmBell = b.Fm("bell.fm",
                            {.carrier = 2,
                             .modulator = 7,
                             .denominator = 2,
                             .index = 3.0,
                             .indexEnd = 0.4,
                             .indexDecay = 0.6,
                             .attack = 0.001,
                             .decay = 2.0,
                             .sustain = 0.35,
                             .preLoop = 0.4},
                            TrebleZones());
    const int fmBell2 = b.Fm("bell.fm.glass",
                             {.carrier = 5,
                              .modulator = 7,
                              .denominator = 5,
                              .index = 1.6,
                              .indexEnd = 0.3,
                              .indexDecay = 0.8,
                              .attack = 0.002,
                              .decay = 2.5,
                              .sustain = 0.4,
                              .preLoop = 0.4},
                             TrebleZones());
    const int musicBox = b.Modal("musicbox",
                                 {.modes = {{1, 1, 0.9}, {3.0, 0.25, 0.15}, {5.8, 0.15, 0.08}, {9.5, 0.06, 0.04}},
                                  .decayScale = 1.3,
                                  .strike = 0.1,
                                  .strikeHz = 5000,
                                  .preLoop = 0.32},
                                 SpreadZones(60, 104, 8, 3));
    const int mbira = b.Modal("mbira",
                              {.modes = {{1, 1, 0.7}, {5.9, 0.3, 0.06}, {13.3, 0.1, 0.02}},
                               .decayScale = 1.5,
                               .strike = 0.15,
                               .strikeHz = 1500,
                               .preLoop = 0.32},
                              TrebleZones());
    // The modes lie at the whole-number ratios 1 to 4, and the one at 2.0 is nearly as loud as the
    // first. That makes this sound harmonic, unlike the bars and bells around it.
    const int steelDrum = b.Modal("steeldrum",
                                  {.modes = {{1, 1, 1.0}, {2.0, 0.8, 0.7}, {3.0, 0.25, 0.4}, {4.0, 0.1, 0.3}},
                                   .decayScale = 1.4,
                                   .strike = 0.08,
                                   .strikeHz = 1200,
                                   .preLoop = 0.35},
                                  TrebleZones());
    // A drum placed among the tuned sounds, with LowZones instead of the treble layout. The modes
    // lie close together between 1 and 2.245, and the strike is the strongest of this group.
    const int timpani =
        b.Modal("timpani",
                {.modes = {{1, 1, 1.6}, {1.504, 0.5, 1.0}, {1.742, 0.35, 0.8}, {2.0, 0.25, 0.7}, {2.245, 0.15, 0.6}},
                 .decayScale = 1.3,
                 .strike = 0.3,
                 .strikeHz = 500,
                 .preLoop = 0.4},
                LowZones());
    // The one modal sound here that sets an attack: 0.08, with next to no strike. It swells in as
    // rubbed glass does, while the others start with a blow.
    const int glass = b.Modal("glass",
                              {.modes = {{1, 1, 3}, {2.32, 0.3, 2}, {4.25, 0.1, 1}},
                               .decayScale = 1.2,
                               .strike = 0.01,
                               .strikeHz = 3000,
                               .attack = 0.08,
                               .preLoop = 0.32},
                              TrebleZones());
    const int gamelan = b.Modal("gamelan",
                                {.modes = {{1, 1, 1.5}, {2.67, 0.4, 0.8}, {4.1, 0.2, 0.4}, {6.3, 0.08, 0.2}},
                                 .decayScale = 1.3,
                                 .strike = 0.12,
                                 .strikeHz = 1800,
                                 .preLoop = 0.4},
                                TrebleZones());
    const int crotales = b.Modal(
        "crotales",
        {.modes = {{1, 1, 2.2}, {2.7, 0.3, 1.0}, {5.1, 0.2, 0.5}}, .decayScale = 1.2, .strike = 0.05, .strikeHz = 6000},
        SpreadZones(72, 108, 8, 3));

    // ---- Strings, brass and winds -------------------------------------------------------
    const VoicedModel strings{.wave = Wave::Saw,
                              .slope = 0.1,
                              .formants = ViolinBody(),
                              .formantFloor = 0.3,
                              .attack = 0.12,
                              .brightStart = 0.6,
                              .brightTime = 0.15,
                              .members = 5,
                              .detuneCents = 10,
                              .noise = 0.04,
                              .noiseHz = 3000,
                              .noiseQ = 0.7,
                              .preLoop = 0.15,
                              .loop = 0.5};
    // The model above is the base of the warm, violin and low string sounds, and again of the
    // string hit near the end of the function. A change to it reaches all of them in the fields
    // they do not replace.
    const int stringsBright = b.Voiced("strings.bright", strings, MiddleZones());
    VoicedModel warm = strings;
    warm.slope = 0.55;
    warm.attack = 0.25;
    warm.detuneCents = 8;
    const int stringsWarm = b.Voiced("strings.warm", warm, MiddleZones());
    // One player instead of five, with vibrato added. The section's detuneCents of 10 stays in the
    // copy, and the preLoop is doubled to 0.3.
    VoicedModel violin = strings;
    violin.members = 1;
    violin.vibratoCents = 18;
    violin.vibratoHz = 5.5;
    violin.attack = 0.06;
    violin.noise = 0.06;
    violin.preLoop = 0.3;
    const int violinSolo = b.Voiced("violin", violin, SpreadZones(55, 100, 8, 3));
    // Starts from the violin and thus takes over its single player, the vibrato rate and the short
    // attack. Only the body and the vibrato depth change.
    VoicedModel cello = violin;
    cello.formants = CelloBody();
    cello.vibratoCents = 15;
    const int celloSolo = b.Voiced("cello", cello, LowZones());
    // Starts from the section and not from the cello, because a copy of the cello would bring the
    // solo vibrato and a single member with it.
    VoicedModel celloSection = strings;
    celloSection.formants = CelloBody();
    celloSection.members = 4;
    const int lowStrings = b.Voiced("strings.low", celloSection, LowZones());
    // Shapes the saw with a low pass in place of the formants of the acoustic strings, so it is
    // written out separately and not derived from them.
    const VoicedModel synStrings{.wave = Wave::Saw,
                                 .lowPassRatio = 6,
                                 .lowPassQ = 0.6,
                                 .attack = 0.15,
                                 .members = 3,
                                 .detuneCents = 12,
                                 .preLoop = 0.15,
                                 .loop = 0.5};
    const int synthStrings = b.Voiced("strings.synth", synStrings, MiddleZones());
    // A plucked sound and so made with the string model, but it uses the same ViolinBody as the
    // bowed strings, passed as body instead of formants.
    const StringModel pizz{.inharmonicity = 2e-5,
                           .excitePoint = 0.25,
                           .tilt = 1.1,
                           .brightHz = 2000,
                           .decay = 0.45,
                           .dampHz = 1500,
                           .body = ViolinBody(),
                           .noise = 0.03,
                           .preLoop = 0.35,
                           .loop = 0.1};
    const int pizzicato = b.Str("strings.pizz", pizz, MiddleZones());
    const StringModel harpModel{.inharmonicity = 2e-5,
                                .excitePoint = 0.3,
                                .tilt = 1.2,
                                .brightHz = 2000,
                                .decay = 4,
                                .dampHz = 2000,
                                .noise = 0.02,
                                .preLoop = 0.35,
                                .loop = 0.15};
    const int harp = b.Str("harp", harpModel, SpreadZones(28, 100, 8, 3));

    // Base of the soft brass and, much further down, of the orchestra and brass hits. The formants
    // and noise chosen here are therefore heard in those hits too.
    const VoicedModel brass{.wave = Wave::Saw,
                            .formants = {{1200, 800, 1.0}, {2500, 1200, 0.4}},
                            .formantFloor = 0.2,
                            .attack = 0.04,
                            .brightStart = 1.2,
                            .brightTime = 0.08,
                            .swell = 0.3,
                            .swellTime = 0.08,
                            .members = 3,
                            .detuneCents = 6,
                            .noise = 0.02,
                            .preLoop = 0.25,
                            .loop = 0.35};
    const int brassSection = b.Voiced("brass.section", brass, MiddleZones());
    // Setting swell to 0 takes away the swell at the start of the note, and the doubled attack and
    // higher slope do the rest. The inherited swellTime is left as it is.
    VoicedModel softBrass = brass;
    softBrass.slope = 0.6;
    softBrass.attack = 0.08;
    softBrass.swell = 0;
    const int brassSoft = b.Voiced("brass.soft", softBrass, MiddleZones());
    // Base of the trombone, horn and muted trumpet, and through the horn also of the tuba and the
    // flugelhorn. The scoop values set here reach all of them, though the horn halves the amount.
    const VoicedModel trumpet{.wave = Wave::Saw,
                              .formants = {{1300, 700, 1.0}, {2800, 900, 0.5}},
                              .formantFloor = 0.15,
                              .attack = 0.03,
                              .brightStart = 1.5,
                              .brightTime = 0.07,
                              .swell = 0.35,
                              .swellTime = 0.07,
                              .scoopCents = 30,
                              .scoopTime = 0.03,
                              .noise = 0.02,
                              .preLoop = 0.22,
                              .loop = 0.3};
    const int trumpetSolo = b.Voiced("trumpet", trumpet, SpreadZones(52, 96, 8, 3));
    // Moves the formants down to 550 and 1400 and starts less bright. The scoop of 30 cents and
    // the swell remain the trumpet's.
    VoicedModel trombone = trumpet;
    trombone.formants = {{550, 400, 1.0}, {1400, 700, 0.4}};
    trombone.attack = 0.05;
    trombone.brightStart = 1.0;
    const int tromboneSolo = b.Voiced("trombone", trombone, LowZones());
    // Copied from the trumpet, so the trombone's lower brightStart does not apply: the horn keeps
    // 1.5. Its darker tone comes from low formants and a slope of 0.8.
    VoicedModel horn = trumpet;
    horn.formants = {{400, 300, 1.0}, {1000, 500, 0.3}};
    horn.slope = 0.8;
    horn.attack = 0.07;
    horn.scoopCents = 15;
    const int hornSolo = b.Voiced("horn", horn, SpreadZones(40, 88, 8, 3));
    // The mute is two narrow, strong formants with the floor between them lowered from 0.15 to
    // 0.05. It is the trumpet in all else and uses the same zones.
    VoicedModel mute = trumpet;
    mute.formants = {{1700, 400, 1.2}, {3500, 800, 0.6}};
    mute.formantFloor = 0.05;
    const int muteTrumpet = b.Voiced("trumpet.mute", mute, SpreadZones(52, 96, 8, 3));
    // Derived from the horn, whose slow attack of 0.07 and small scoop suit it. The lower formants
    // are its own, and the slope goes back from 0.8 to 0.6.
    VoicedModel tuba = horn;
    tuba.formants = {{250, 250, 1.0}, {700, 500, 0.3}};
    tuba.slope = 0.6;
    const int tubaSolo = b.Voiced("tuba", tuba, BassZones());
    // Another copy of the horn, with a single broad formant, but laid out over the trumpet's zones
    // instead of the horn's.
    VoicedModel flugel = horn;
    flugel.formants = {{900, 600, 1.0}};
    flugel.slope = 0.6;
    const int flugelhorn = b.Voiced("flugelhorn", flugel, SpreadZones(52, 96, 8, 3));
    const VoicedModel synBrass{.wave = Wave::Saw,
                               .lowPassRatio = 5,
                               .lowPassQ = 1.0,
                               .attack = 0.03,
                               .brightStart = 2,
                               .brightTime = 0.12,
                               .members = 3,
                               .detuneCents = 9,
                               .preLoop = 0.2,
                               .loop = 0.4};
    const int synthBrass = b.Voiced("brass.synth", synBrass, MiddleZones());

    // Base of the pan flute, recorder, shakuhachi and ocarina. The custom list holds the levels of
    // the harmonics from the first upwards, so the first dominates and the rest fall away quickly.
    const VoicedModel flute{.wave = Wave::Custom,
                            .custom = {1, 0.25, 0.12, 0.05, 0.03, 0.02},
                            .attack = 0.06,
                            .vibratoCents = 12,
                            .vibratoHz = 5,
                            .vibratoDelay = 0.3,
                            .noise = 0.12,
                            .noiseHz = 2500,
                            .noiseQ = 0.6,
                            .noiseAttack = 0.3,
                            .preLoop = 0.25,
                            .loop = 0.3};
    const int fluteSolo = b.Voiced("flute", flute, TrebleZones());
    // Fewer harmonics and about twice the noise make it breathier. A vibratoCents of 0 turns the
    // flute's vibrato off, so the rate and delay that stay in the copy do not matter.
    VoicedModel panFlute = flute;
    panFlute.custom = {1, 0.1, 0.05};
    panFlute.noise = 0.25;
    panFlute.noiseAttack = 0.6;
    panFlute.vibratoCents = 0;
    const int panPipes = b.Voiced("panflute", panFlute, TrebleZones());
    // A square wave holds only odd harmonics, which is the mark of the clarinet's low register.
    // The evenLevel of 0.1 keeps the even ones weak, against 0.6 to 0.8 in the reeds above.
    const VoicedModel clarinet{.wave = Wave::Square,
                               .slope = 0.3,
                               .evenLevel = 0.1,
                               .formants = {{1500, 1200, 0.5}},
                               .formantFloor = 0.5,
                               .attack = 0.04,
                               .noise = 0.02,
                               .preLoop = 0.2,
                               .loop = 0.25};
    const int clarinetSolo = b.Voiced("clarinet", clarinet, MiddleZones());
    const VoicedModel oboe{.wave = Wave::Saw,
                           .formants = {{1100, 300, 1.0}, {2800, 600, 0.6}},
                           .formantFloor = 0.04,
                           .attack = 0.03,
                           .vibratoCents = 10,
                           .vibratoHz = 5.2,
                           .noise = 0.02,
                           .preLoop = 0.2,
                           .loop = 0.25};
    const int oboeSolo = b.Voiced("oboe", oboe, SpreadZones(58, 96, 8, 3));
    const VoicedModel sax{.wave = Wave::Saw,
                          .slope = 0.1,
                          .formants = {{550, 300, 1.0}, {1600, 600, 0.7}, {2800, 1000, 0.3}},
                          .formantFloor = 0.1,
                          .attack = 0.03,
                          .scoopCents = 20,
                          .scoopTime = 0.04,
                          .noise = 0.05,
                          .noiseHz = 2500,
                          .preLoop = 0.22,
                          .loop = 0.25};
    const int saxSolo = b.Voiced("sax", sax, MiddleZones());
    // Its formants lie lower than those of the sax it copies, and it has more noise. The lower
    // range comes from using LowZones in place of MiddleZones.
    VoicedModel tenor = sax;
    tenor.formants = {{450, 250, 1.0}, {1300, 600, 0.7}, {2500, 1000, 0.3}};
    tenor.noise = 0.08;
    const int tenorSax = b.Voiced("sax.tenor", tenor, LowZones());
    const VoicedModel bassoon{.wave = Wave::Saw,
                              .slope = 0.2,
                              .formants = {{450, 200, 1.0}, {1150, 300, 0.5}},
                              .formantFloor = 0.05,
                              .attack = 0.04,
                              .noise = 0.02,
                              .preLoop = 0.2,
                              .loop = 0.25};
    const int bassoonSolo = b.Voiced("bassoon", bassoon, LowZones());
    // Made from the plain flute and not from the pan flute, so it has to switch the vibrato off
    // once more. Its third harmonic, at 0.15, is stronger than the second.
    VoicedModel recorder = flute;
    recorder.custom = {1, 0.08, 0.15, 0.03, 0.04};
    recorder.noise = 0.05;
    recorder.noiseAttack = 0.2;
    recorder.vibratoCents = 0;
    const int recorderSolo = b.Voiced("recorder", recorder, TrebleZones());
    // The breathiest of the flutes, with noise at 0.35 and noiseAttack at 0.7. It keeps a vibrato,
    // deeper and slower than the flute's, and uses the middle zones where the flute has the treble
    // ones.
    VoicedModel shaku = flute;
    shaku.custom = {1, 0.15, 0.05};
    shaku.noise = 0.35;
    shaku.noiseAttack = 0.7;
    shaku.vibratoCents = 15;
    shaku.vibratoHz = 4;
    const int shakuhachi = b.Voiced("shakuhachi", shaku, MiddleZones());
    // Switches the wave from Custom to Sine. The flute's list of harmonics stays behind in the
    // copy, so anyone who sets the wave back to Custom would get the flute's spectrum again.
    VoicedModel ocarinaModel = flute;
    ocarinaModel.wave = Wave::Sine;
    ocarinaModel.noise = 0.04;
    ocarinaModel.noiseAttack = 0.1;
    ocarinaModel.vibratoCents = 6;
    const int ocarina = b.Voiced("ocarina", ocarinaModel, TrebleZones());
    // Taken from the ocarina, so the sine wave comes along without being set here. The differences
    // are the deeper vibrato, slightly less noise and the higher zones.
    VoicedModel whistleModel = ocarinaModel;
    whistleModel.noise = 0.03;
    whistleModel.vibratoCents = 15;
    const int whistle = b.Voiced("whistle", whistleModel, SpreadZones(64, 104, 8, 3));
    // Adds a sub level of 0.35, which no other voiced model here sets. There is no vibrato and
    // hardly any attack.
    const VoicedModel bagpipeModel{.wave = Wave::Saw,
                                   .formants = {{900, 300, 1.0}, {2000, 600, 0.6}},
                                   .formantFloor = 0.05,
                                   .attack = 0.02,
                                   .noise = 0.02,
                                   .preLoop = 0.15,
                                   .loop = 0.25,
                                   .sub = 0.35};
    const int bagpipe = b.Voiced("bagpipe", bagpipeModel, MiddleZones());

    // ---- Voices ---------------------------------------------------------------------------
    const VoicedModel choir{.wave = Wave::Saw,
                            .slope = 0.5,
                            .formants = Vowel('a', false),
                            .formantFloor = 0.03,
                            .attack = 0.15,
                            .members = 5,
                            .detuneCents = 9,
                            .noise = 0.03,
                            .noiseHz = 1000,
                            .preLoop = 0.15,
                            .loop = 0.5};
    // The choir model is the base of the voices that follow, and they differ mainly in the vowel
    // given to Vowel. The second argument is true for the male choir alone.
    const int choirAah = b.Voiced("choir.aah", choir, MiddleZones());
    VoicedModel ooh = choir;
    ooh.formants = Vowel('u', false);
    const int choirOoh = b.Voiced("choir.ooh", ooh, MiddleZones());
    // The male choir also gets a steeper slope and the low zones. Its five members and slow attack
    // are those of the choir it copies.
    VoicedModel maleAah = choir;
    maleAah.formants = Vowel('a', true);
    maleAah.slope = 0.7;
    const int choirMale = b.Voiced("choir.male", maleAah, LowZones());
    // A single singer with vibrato and a quicker attack. The vowel is not set again, so it sings
    // the same one as the choir.
    VoicedModel solo = choir;
    solo.members = 1;
    solo.vibratoCents = 20;
    solo.vibratoHz = 5.2;
    solo.attack = 0.08;
    const int voiceSolo = b.Voiced("voice.solo", solo, MiddleZones());
    // Copied from the "ooh" model for the sake of its vowel. The attack falls from 0.15 to 0.02,
    // so the note starts like a spoken syllable, and the noise is moved down to 300.
    VoicedModel doo = ooh;
    doo.members = 3;
    doo.attack = 0.02;
    doo.noiseAttack = 0.3;
    doo.noiseHz = 300;
    const int voiceDoo = b.Voiced("voice.doo", doo, MiddleZones());
    VoicedModel hum = choir;
    hum.formants = Vowel('m', false);
    hum.members = 3;
    const int voiceHum = b.Voiced("voice.hum", hum, MiddleZones());
    // Goes back to the full choir with its five members and adds an octave level of 0.4. The
    // octave and the longer attack make it a pad.
    VoicedModel voxPad = choir;
    voxPad.attack = 0.2;
    voxPad.octave = 0.4;
    voxPad.formants = Vowel('o', false);
    const int choirPad = b.Voiced("pad.choir", voxPad, MiddleZones());

    // ---- Guitars and basses (plucked) ----------------------------------------------------
    const StringModel nylon{.inharmonicity = 2e-5,
                            .excitePoint = 0.2,
                            .tilt = 1.2,
                            .brightHz = 2000,
                            .decay = 2.0,
                            .dampHz = 1800,
                            .body = GuitarBody(),
                            .noise = 0.04,
                            .noiseHz = 1500,
                            .preLoop = 0.35,
                            .loop = 0.15};
    const int guitarNylon = b.Str("guitar.nylon", nylon, GuitarZones());
    // Keeps the nylon guitar's body, preLoop and loop and replaces everything else that list sets.
    // The twelve-string further down copies this model, so changes here reach that sound too.
    StringModel steel = nylon;
    steel.inharmonicity = 4e-5;
    steel.excitePoint = 0.15;
    steel.tilt = 0.9;
    steel.brightHz = 4000;
    steel.decay = 2.5;
    steel.dampHz = 2600;
    steel.noise = 0.06;
    steel.noiseHz = 3000;
    const int guitarSteel = b.Str("guitar.steel", steel, GuitarZones());
    // The electric guitars have a pickup where the acoustic ones have a body. This clean sound is
    // the base of the muted and jazz guitars.
    const StringModel electric{.inharmonicity = 4e-5,
                               .excitePoint = 0.15,
                               .tilt = 1.0,
                               .brightHz = 3500,
                               .decay = 2.5,
                               .dampHz = 2500,
                               .pickup = 0.1,
                               .noise = 0.02,
                               .noiseHz = 2000,
                               .preLoop = 0.35,
                               .loop = 0.15};
    const int guitarClean = b.Str("guitar.clean", electric, GuitarZones());
    // The decay drops to a tenth, from 2.5 to 0.25, and the preLoop is shortened from 0.35 to 0.25
    // along with it.
    StringModel muted = electric;
    muted.decay = 0.25;
    muted.dampHz = 900;
    muted.brightHz = 1800;
    muted.preLoop = 0.25;
    const int guitarMuted = b.Str("guitar.muted", muted, GuitarZones());
    StringModel jazz = electric;
    jazz.pickup = 0.25;
    jazz.brightHz = 1500;
    jazz.tilt = 1.3;
    const int guitarJazz = b.Str("guitar.jazz", jazz, GuitarZones());
    // A distorted guitar sustains instead of dying away, so it is built as a voiced saw and not as
    // a plucked string. The slope and brightStart are negative, which no other voiced model here
    // has.
    const VoicedModel dist{.wave = Wave::Saw,
                           .slope = -0.05,
                           .formants = {{800, 600, 1.0}, {2000, 1000, 0.8}, {3500, 1500, 0.3}},
                           .formantFloor = 0.05,
                           .attack = 0.005,
                           .brightStart = -0.3,
                           .brightTime = 0.1,
                           .swell = 0.3,
                           .swellTime = 0.1,
                           .members = 2,
                           .detuneCents = 4,
                           .preLoop = 0.15,
                           .loop = 0.3};
    const int guitarDist = b.Voiced("guitar.dist", dist, GuitarZones());
    // Pairs of strings 4 cents apart plus an octave rank of 0.6 make twelve strings out of the
    // steel guitar. Body and decay are unchanged.
    StringModel twelve = steel;
    twelve.octaveRank = 0.6;
    twelve.unison = 2;
    twelve.unisonCents = 4;
    const int guitar12 = b.Str("guitar.12", twelve, GuitarZones());
    const StringModel banjoModel{.inharmonicity = 3e-5,
                                 .excitePoint = 0.1,
                                 .tilt = 0.7,
                                 .brightHz = 5000,
                                 .decay = 0.9,
                                 .dampHz = 3000,
                                 .body = {{550, 150, 1.2}, {1500, 800, 0.5}},
                                 .noise = 0.06,
                                 .noiseHz = 3000,
                                 .preLoop = 0.32,
                                 .loop = 0.12};
    const int banjo = b.Str("banjo", banjoModel, GuitarZones());
    // The banjo with doubled strings, a somewhat longer decay and a body of its own. The inherited
    // brightness and picking noise remain.
    StringModel mandolinModel = banjoModel;
    mandolinModel.unison = 2;
    mandolinModel.unisonCents = 4;
    mandolinModel.decay = 1.2;
    mandolinModel.body = {{350, 150, 1.0}, {1200, 600, 0.4}};
    const int mandolin = b.Str("mandolin", mandolinModel, SpreadZones(55, 96, 8, 3));
    // Its brightHz of 6000 and dampHz of 5000 lie close together, unlike in the other plucked
    // sounds of this group, and the strings are tripled.
    const StringModel sitarModel{.inharmonicity = 1e-5,
                                 .excitePoint = 0.05,
                                 .tilt = 0.5,
                                 .brightHz = 6000,
                                 .decay = 2.5,
                                 .dampHz = 5000,
                                 .unison = 3,
                                 .unisonCents = 5,
                                 .body = {{2500, 800, 1.5}, {600, 400, 0.5}},
                                 .noise = 0.04,
                                 .preLoop = 0.4,
                                 .loop = 0.2};
    const int sitar = b.Str("sitar", sitarModel, GuitarZones());
    const StringModel kotoModel{.inharmonicity = 3e-5,
                                .excitePoint = 0.12,
                                .tilt = 0.8,
                                .brightHz = 4000,
                                .decay = 1.8,
                                .dampHz = 2500,
                                .body = {{400, 200, 1.0}, {1200, 400, 0.5}},
                                .noise = 0.05,
                                .noiseHz = 2500,
                                .preLoop = 0.35,
                                .loop = 0.15};
    const int koto = b.Str("koto", kotoModel, GuitarZones());
    // Shares the koto's string and noise settings but is plucked nearer the end, decays in less
    // than half the time and has a higher body.
    StringModel shamisenModel = kotoModel;
    shamisenModel.excitePoint = 0.06;
    shamisenModel.decay = 0.8;
    shamisenModel.body = {{700, 200, 1.2}, {2200, 800, 0.6}};
    const int shamisen = b.Str("shamisen", shamisenModel, GuitarZones());

    // The underscore sets the name apart from upright, which is already the upright piano's model
    // in this function.
    const StringModel upright_bass{.inharmonicity = 1e-5,
                                   .excitePoint = 0.25,
                                   .tilt = 1.3,
                                   .brightHz = 900,
                                   .decay = 1.5,
                                   .dampHz = 800,
                                   .body = {{90, 40, 1.0}, {180, 60, 0.6}},
                                   .noise = 0.05,
                                   .noiseHz = 600,
                                   .preLoop = 0.32,
                                   .loop = 0.15};
    const int acousticBass = b.Str("bass.upright", upright_bass, BassZones());
    const StringModel finger{.inharmonicity = 2e-5,
                             .excitePoint = 0.2,
                             .tilt = 1.1,
                             .brightHz = 1500,
                             .decay = 2.5,
                             .dampHz = 1200,
                             .pickup = 0.15,
                             .noise = 0.03,
                             .noiseHz = 800,
                             .preLoop = 0.32,
                             .loop = 0.15};
    const int bassFinger = b.Str("bass.finger", finger, BassZones());
    // Brighter than the finger bass in all its settings: lower tilt, with brightHz doubled and the
    // noise raised from 0.03 to 0.08. The pickup stays at 0.15, as it does for the slap bass.
    StringModel pick = finger;
    pick.excitePoint = 0.1;
    pick.tilt = 0.8;
    pick.brightHz = 3000;
    pick.decay = 2.0;
    pick.dampHz = 2000;
    pick.noise = 0.08;
    pick.noiseHz = 2500;
    const int bassPick = b.Str("bass.pick", pick, BassZones());
    // The strongest noise of the basses, five times that of the finger bass, combined with an
    // excitation point very close to the end of the string and about half the decay.
    StringModel slap = finger;
    slap.excitePoint = 0.06;
    slap.tilt = 0.6;
    slap.brightHz = 5000;
    slap.decay = 1.2;
    slap.dampHz = 3000;
    slap.noise = 0.15;
    slap.noiseHz = 1500;
    const int bassSlap = b.Str("bass.slap", slap, BassZones());
    // Has a body as well as a pickup, which no other string model here does. Very little noise and
    // a longer decay give it a smooth start and a long note.
    StringModel fretless = finger;
    fretless.brightHz = 1200;
    fretless.decay = 3.0;
    fretless.pickup = 0.2;
    fretless.body = {{600, 300, 0.8}};
    fretless.noise = 0.01;
    const int bassFretless = b.Str("bass.fretless", fretless, BassZones());

    // ---- Synthesizer waves -----------------------------------------------------------------
    const int saw = b.Voiced("wave.saw", SynthWave(Wave::Saw), WideZones());
    // The plain waves take the defaults of SynthWave and differ only in the wave, or in the width
    // for the two pulses. They cover the wide zones.
    const int square = b.Voiced("wave.square", SynthWave(Wave::Square), WideZones());
    const int pulse25 = b.Voiced("wave.pulse25", SynthWave(Wave::Pulse, 0.25), WideZones());
    const int pulse10 = b.Voiced("wave.pulse10", SynthWave(Wave::Pulse, 0.1), WideZones());
    const int triangle = b.Voiced("wave.triangle", SynthWave(Wave::Triangle), WideZones());
    const int sine = b.Voiced("wave.sine", SynthWave(Wave::Sine), WideZones());
    // Two saws 6 cents apart. The loop is raised from 0.03 to 0.25, because slow beating needs far
    // more time than a single wave; the square lead below does the same.
    VoicedModel lead1 = SynthWave(Wave::Saw);
    lead1.members = 2;
    lead1.detuneCents = 6;
    lead1.loop = 0.25;
    const int synLead1 = b.Voiced("lead.saw", lead1, WideZones());
    VoicedModel lead2 = SynthWave(Wave::Square);
    lead2.members = 2;
    lead2.detuneCents = 5;
    lead2.loop = 0.25;
    const int synLead2 = b.Voiced("lead.square", lead2, WideZones());
    // Still a single plain saw, so the short loop can stay. The character comes from the low pass
    // with a lowPassQ of 4, the highest value used here.
    VoicedModel sync = SynthWave(Wave::Saw);
    sync.lowPassRatio = 4.5;
    sync.lowPassQ = 4;
    const int syncLead = b.Voiced("lead.sync", sync, WideZones());
    VoicedModel bass1 = SynthWave(Wave::Saw);
    bass1.lowPassRatio = 3;
    bass1.lowPassQ = 1.2;
    const int synBass1 = b.Voiced("synbass.saw", bass1, BassZones());
    VoicedModel bass2 = SynthWave(Wave::Square);
    bass2.lowPassRatio = 4;
    bass2.lowPassQ = 0.8;
    const int synBass2 = b.Voiced("synbass.square", bass2, BassZones());
    // The third bass uses the saw of the first with a lower lowPassRatio, 2 instead of 3, and a
    // much higher lowPassQ. The two settings together make it the resonant one.
    VoicedModel bass3 = SynthWave(Wave::Saw);
    bass3.lowPassRatio = 2;
    bass3.lowPassQ = 3;
    const int synBass3 = b.Voiced("synbass.reso", bass3, BassZones());
    // A sine with a little of the octave added at 0.2. Without that it would differ from the plain
    // sine wave only in its zones.
    VoicedModel sub = SynthWave(Wave::Sine);
    sub.octave = 0.2;
    const int subBass = b.Voiced("synbass.sub", sub, BassZones());
    const int fmBass = b.Fm("synbass.fm",
                            {.carrier = 1,
                             .modulator = 1,
                             .denominator = 1,
                             .index = 3.0,
                             .indexEnd = 0.8,
                             .indexDecay = 0.15,
                             .attack = 0.001,
                             .decay = 1.0,
                             .sustain = 0.6,
                             .preLoop = 0.3,
                             .loop = 0.1},
                            BassZones());
    // The pads replace the short preLoop and loop of SynthWave with 0.2 and 0.5, and use the
    // middle zones. A new pad made from SynthWave needs these values set again, as they are not
    // inherited from this one.
    VoicedModel softPad = SynthWave(Wave::Triangle);
    softPad.members = 3;
    softPad.detuneCents = 8;
    softPad.attack = 0.15;
    softPad.preLoop = 0.2;
    softPad.loop = 0.5;
    const int padSoft = b.Voiced("pad.soft", softPad, MiddleZones());
    VoicedModel warmPad = SynthWave(Wave::Saw);
    warmPad.lowPassRatio = 3;
    warmPad.lowPassQ = 0.7;
    warmPad.members = 5;
    warmPad.detuneCents = 10;
    warmPad.attack = 0.15;
    warmPad.preLoop = 0.2;
    warmPad.loop = 0.5;
    const int padWarm = b.Voiced("pad.warm", warmPad, MiddleZones());
    // SynthWave only selects the custom wave, so the list of harmonics has to follow. The zeros
    // hold the places of the second, fourth and sixth harmonics, leaving mostly odd ones.
    VoicedModel glassPad = SynthWave(Wave::Custom);
    glassPad.custom = {1, 0, 0.5, 0, 0.35, 0, 0.2, 0.1, 0.15};
    glassPad.members = 3;
    glassPad.detuneCents = 5;
    glassPad.octave = 0.5;
    glassPad.attack = 0.05;
    glassPad.preLoop = 0.2;
    glassPad.loop = 0.5;
    const int padGlass = b.Voiced("pad.glass", glassPad, MiddleZones());
    // The soft pad's triangle with three members, but with noise at 0.3 and 5000 mixed in, which
    // makes the airy part. The detuning is slightly narrower.
    VoicedModel airPad = SynthWave(Wave::Triangle);
    airPad.members = 3;
    airPad.detuneCents = 6;
    airPad.noise = 0.3;
    airPad.noiseHz = 5000;
    airPad.attack = 0.15;
    airPad.preLoop = 0.2;
    airPad.loop = 0.5;
    const int padAir = b.Voiced("pad.air", airPad, MiddleZones());
    // Seven members spread by 18 cents, the most and the widest among the synthesizer waves. It
    // keeps a shorter preLoop than the pads but their long loop.
    VoicedModel sawStackModel = SynthWave(Wave::Saw);
    sawStackModel.members = 7;
    sawStackModel.detuneCents = 18;
    sawStackModel.preLoop = 0.1;
    sawStackModel.loop = 0.5;
    const int sawStack = b.Voiced("wave.sawstack", sawStackModel, MiddleZones());
    VoicedModel pulseEns = SynthWave(Wave::Pulse, 0.35);
    pulseEns.members = 2;
    pulseEns.detuneCents = 5;
    pulseEns.loop = 0.25;
    const int pulseEnsemble = b.Voiced("wave.pulse.ens", pulseEns, WideZones());
    // Collects the six source numbers in order, so that the loop in bank Y02 can name them by the
    // same index.
    std::vector<int> digital;
    for (int i = 0; i < 6; ++i) {
        VoicedModel m = SynthWave(Wave::Custom);
        // Seeds 1000 to 1005 give six different spectra, and the tilt grows from 0.6 to 1.35 in
        // steps of 0.15, so the later waves are darker.
        m.custom = DigitalSpectrum(1000 + i, 48, 0.6 + 0.15 * i);
        // The temporary string lives until the end of this statement, so the pointer from c_str()
        // stays valid throughout the call. The identifiers count from 0, while the names in the
        // table count from 1.
        digital.push_back(b.Voiced(("wave.digital." + std::to_string(i)).c_str(), m, WideZones()));
    }
    // A saw with its fifth mixed in at 0.7. This and the octave wave use the fields of the model
    // for the second tone, so members stays at its default.
    VoicedModel fifthWave = SynthWave(Wave::Saw);
    fifthWave.fifth = 0.7;
    const int sawFifth = b.Voiced("wave.fifth", fifthWave, WideZones());
    VoicedModel octWave = SynthWave(Wave::Square);
    octWave.octave = 0.6;
    const int squareOctave = b.Voiced("wave.octave", octWave, WideZones());
    // Modulator 3 over carrier 1 is a whole-number ratio, so unlike the two bells above this one
    // has harmonic partials.
    const int synBell = b.Fm("wave.fmbell",
                             {.carrier = 1,
                              .modulator = 3,
                              .denominator = 1,
                              .index = 2.2,
                              .indexEnd = 0.5,
                              .indexDecay = 0.4,
                              .attack = 0.001,
                              .decay = 1.5,
                              .sustain = 0.4},
                             TrebleZones());

    // ---- Hits, noises and effects -----------------------------------------------------
    VoicedModel hit = brass;
    // The hit starts as the brass section, with its members, formants and swell. In a hit the
    // times take on the meaning given beside them, so they have to be set again here.
    hit.attack = 0.003;
    hit.swellTime = 0.12; // decay of the stab
    hit.preLoop = 0.5;    // length of the stab
    // Taken as semitones, the chord is the root, the fifth, the octave and the major third above
    // it. The brass hit leaves out the third and so fits major and minor alike.
    const int orchHit = b.Hit("hit.orchestra", hit, {0, 7, 12, 16});
    VoicedModel brassHitModel = hit;
    brassHitModel.swellTime = 0.1;
    const int brassHit = b.Hit("hit.brass", brassHitModel, {0, 7, 12});
    // Copies the bowed strings from far above and shortens their attack from 0.12 to 0.004. It
    // needs its own swellTime and preLoop, because it does not pass through the hit model.
    VoicedModel strHitModel = strings;
    strHitModel.attack = 0.004;
    strHitModel.swellTime = 0.11;
    strHitModel.preLoop = 0.35;
    const int stringHit = b.Hit("hit.strings", strHitModel, {0, 12, 19});
    // The effects count their seeds from 1 to 20, so no two share one. Give a new effect the next
    // free number and leave the others alone, since a changed seed is a different argument to the
    // effect.
    const int noiseWhite = b.Fx("fx.noise", Effect::WhiteNoise, 1);
    const int noisePink = b.Fx("fx.pink", Effect::PinkNoise, 2);
    const int wind = b.Fx("fx.wind", Effect::Wind, 3);
    const int breath = b.Fx("fx.breath", Effect::Breath, 4);
    const int surf = b.Fx("fx.surf", Effect::Surf, 5);
    const int laser = b.Fx("fx.laser", Effect::Laser, 6);
    const int zap = b.Fx("fx.zap", Effect::Zap, 7);
    const int metalHit = b.Fx("fx.metal", Effect::MetalHit, 8);
    const int click = b.Fx("fx.click", Effect::Click, 9);
    const int scratch = b.Fx("fx.scratch", Effect::Scratch, 10);
    const int rain = b.Fx("fx.rain", Effect::Rain, 11);
    const int thunder = b.Fx("fx.thunder", Effect::Thunder, 12);
    const int bird = b.Fx("fx.bird", Effect::Bird, 13);
    const int sweep = b.Fx("fx.sweep", Effect::Sweep, 14);
    const int rumble = b.Fx("fx.rumble", Effect::Rumble, 15);
    const int crackle = b.Fx("fx.crackle", Effect::Crackle, 16);
    const int whoosh = b.Fx("fx.whoosh", Effect::Whoosh, 17);
    const int sonar = b.Fx("fx.sonar", Effect::Sonar, 18);
    const int siren = b.Fx("fx.siren", Effect::Siren, 19);
    const int bubbles = b.Fx("fx.bubbles", Effect::Bubbles, 20);

    // Changes applied to a name without building another source. The dark and bright ones move the
    // second number, the decay ones the third, and soft lowers the first two together. An entry
    // without a variation gets the default one.
    const Variation dark{0, -25, 0}, darker{0, -40, 0}, brighter{0, 20, 0}, shortDecay{0, 0, -40}, longDecay{0, 0, 40},
        soft{-15, -20, 0};

    // ---- The internal table: bank Y01 (entries 0..99) ------------------------------------
    b.Table(0);
    // From here on the order matters: the first entry is number 0, and the last one of this bank
    // is number 99. To change a sound, replace its line; adding or removing one shifts all those
    // after it.
    b.Add("Piano", kMsPiano, piano);
    b.Add("E.Piano 1", kMsKeyboard, tine);
    b.Add("E.Piano 2", kMsKeyboard, fmEp);
    b.Add("Clav", kMsKeyboard, clav);
    b.Add("Harpsicord", kMsKeyboard, harpsichord);
    b.Add("Piano 2", kMsPiano, piano2);
    b.Add("Upright", kMsPiano, uprightPiano);
    b.Add("HonkyTonk", kMsPiano, honkyTonk);
    b.Add("E.Grand", kMsPiano, electricGrand);
    b.Add("E.Piano 3", kMsKeyboard, reedEp);
    b.Add("Organ 1", kMsOrgan, organFull);
    b.Add("Organ 2", kMsOrgan, organJazz);
    b.Add("Organ 3", kMsOrgan, organRock);
    b.Add("Pipe Organ", kMsOrgan, organPipe);
    b.Add("Reed Organ", kMsOrgan, reedOrgan);
    // The category follows the use of the sound and not the way it is built: the accordion counts
    // as a keyboard, the harmonica below as a woodwind, and the reed organ above as an organ.
    b.Add("Accordion", kMsKeyboard, accordion);
    b.Add("Harmonica", kMsWoodwind, harmonica);
    b.Add("Celesta", kMsBellMallet, celesta);
    b.Add("Vibes", kMsBellMallet, vibes);
    b.Add("Marimba", kMsBellMallet, marimba);
    b.Add("Xylophone", kMsBellMallet, xylophone);
    b.Add("Glocken", kMsBellMallet, glocken);
    b.Add("Tubular", kMsBellMallet, tubular);
    b.Add("Bell 1", kMsBellMallet, fmBell);
    b.Add("Bell 2", kMsBellMallet, churchBell);
    b.Add("Music Box", kMsBellMallet, musicBox);
    b.Add("Mbira", kMsBellMallet, mbira);
    b.Add("Steel Drum", kMsBellMallet, steelDrum);
    b.Add("Strings 1", kMsStrings, stringsBright);
    b.Add("Strings 2", kMsStrings, stringsWarm);
    b.Add("Violin", kMsStrings, violinSolo);
    b.Add("Cello", kMsStrings, celloSolo);
    b.Add("Pizzicato", kMsStrings, pizzicato);
    // The harp is filed with the plucked sounds, although its source is built among the strings.
    b.Add("Harp", kMsGuitarPlucked, harp);
    b.Add("Brass 1", kMsBrass, brassSection);
    b.Add("Brass 2", kMsBrass, brassSoft);
    b.Add("Trumpet", kMsBrass, trumpetSolo);
    b.Add("Trombone", kMsBrass, tromboneSolo);
    b.Add("Horn", kMsBrass, hornSolo);
    b.Add("Mute Tp", kMsBrass, muteTrumpet);
    b.Add("Flute", kMsWoodwind, fluteSolo);
    b.Add("Pan Flute", kMsWoodwind, panPipes);
    b.Add("Clarinet", kMsWoodwind, clarinetSolo);
    b.Add("Oboe", kMsWoodwind, oboeSolo);
    b.Add("Sax", kMsWoodwind, saxSolo);
    b.Add("Bassoon", kMsWoodwind, bassoonSolo);
    b.Add("Recorder", kMsWoodwind, recorderSolo);
    b.Add("Shakuhachi", kMsWoodwind, shakuhachi);
    b.Add("Choir Aah", kMsVoice, choirAah);
    b.Add("Choir Ooh", kMsVoice, choirOoh);
    b.Add("Voice", kMsVoice, voiceSolo);
    b.Add("Whistle", kMsWoodwind, whistle);
    b.Add("Guitar 1", kMsGuitarPlucked, guitarNylon);
    b.Add("Guitar 2", kMsGuitarPlucked, guitarSteel);
    b.Add("E.Guitar 1", kMsGuitarPlucked, guitarClean);
    b.Add("E.Guitar 2", kMsGuitarPlucked, guitarMuted);
    b.Add("Dist Gtr", kMsGuitarPlucked, guitarDist);
    b.Add("12 String", kMsGuitarPlucked, guitar12);
    b.Add("Banjo", kMsGuitarPlucked, banjo);
    b.Add("Mandolin", kMsGuitarPlucked, mandolin);
    b.Add("Sitar", kMsGuitarPlucked, sitar);
    b.Add("Koto", kMsGuitarPlucked, koto);
    b.Add("Acou Bass", kMsBass, acousticBass);
    b.Add("E.Bass 1", kMsBass, bassFinger);
    b.Add("E.Bass 2", kMsBass, bassPick);
    b.Add("Slap Bass", kMsBass, bassSlap);
    b.Add("Fretless", kMsBass, bassFretless);
    b.Add("Syn Bass 1", kMsBass, synBass1);
    b.Add("Syn Bass 2", kMsBass, synBass2);
    b.Add("Syn Bass 3", kMsBass, synBass3);
    b.Add("Saw", kMsSynth, saw);
    b.Add("Square", kMsSynth, square);
    b.Add("Pulse 25", kMsSynth, pulse25);
    b.Add("Pulse 10", kMsSynth, pulse10);
    b.Add("Triangle", kMsSynth, triangle);
    b.Add("Sine", kMsSynth, sine);
    // The synthetic brass, choir pad and synthetic strings go into the categories of the
    // instruments they imitate, while the other pads and leads are listed as synthesizer sounds.
    b.Add("Syn Brass", kMsBrass, synthBrass);
    b.Add("Syn Lead 1", kMsSynth, synLead1);
    b.Add("Syn Lead 2", kMsSynth, synLead2);
    b.Add("Sync Lead", kMsSynth, syncLead);
    b.Add("Soft Pad", kMsSynth, padSoft);
    b.Add("Warm Pad", kMsSynth, padWarm);
    b.Add("Glass Pad", kMsSynth, padGlass);
    b.Add("Air Pad", kMsSynth, padAir);
    b.Add("Choir Pad", kMsVoice, choirPad);
    b.Add("Syn Str", kMsStrings, synthStrings);
    b.Add("Orch Hit", kMsEffect, orchHit);
    b.Add("Timpani", kMsBellMallet, timpani);
    b.Add("Noise", kMsEffect, noiseWhite);
    b.Add("Wind", kMsEffect, wind);
    b.Add("Breath", kMsEffect, breath);
    b.Add("Surf", kMsEffect, surf);
    b.Add("Laser", kMsEffect, laser);
    b.Add("Zap", kMsEffect, zap);
    b.Add("Metal Hit", kMsEffect, metalHit);
    b.Add("Glass", kMsBellMallet, glass);
    b.Add("Scratch", kMsEffect, scratch);
    b.Add("Click", kMsEffect, click);
    b.Add("Pink Noise", kMsEffect, noisePink);
    b.Add("Rain", kMsEffect, rain);

    // Runs before bank Y02 is added, because both banks go into the same table and the boundary
    // could not be checked later. It also fails if the table was not empty at the start.
    if (plan.multisounds[0].size() != 100)
        throw std::runtime_error("bank Y01 must hold 100 multisounds");

    // ---- The internal table: bank Y02 (entries 100..189) ---------------------------------
    b.Add("Piano 3", kMsPiano, piano3);
    // Uses the mellow piano again and darkens it further, so this name costs no new source. Many
    // entries of this bank pair a source with a variation in this way.
    b.Add("Dark Piano", kMsPiano, piano2, darker);
    b.Add("E.Piano 4", kMsKeyboard, tineBright);
    b.Add("E.Piano 5", kMsKeyboard, fmEpSoft);
    b.Add("Clav 2", kMsKeyboard, clav2);
    b.Add("Harpsi 2", kMsKeyboard, harpsichord2);
    b.Add("Organ 4", kMsOrgan, organFlute);
    b.Add("Organ 5", kMsOrgan, organTheatre);
    b.Add("Church Org", kMsOrgan, organChurch);
    b.Add("Combo Org", kMsOrgan, organCombo);
    b.Add("Perc Organ", kMsOrgan, organPerc2);
    b.Add("Concertina", kMsKeyboard, concertina);
    b.Add("Vibes 2", kMsBellMallet, vibesSoft);
    b.Add("Marimba 2", kMsBellMallet, marimbaHard);
    b.Add("Bell 3", kMsBellMallet, fmBell2);
    b.Add("Crotales", kMsBellMallet, crotales);
    b.Add("Gamelan", kMsBellMallet, gamelan);
    b.Add("Syn Bell", kMsBellMallet, synBell);
    b.Add("Strings 3", kMsStrings, stringsBright, dark);
    b.Add("Low Str", kMsStrings, lowStrings);
    // The slow strings are the warm section with its third value raised by 40. The attack is the
    // one built into that source.
    b.Add("Slow Str", kMsStrings, stringsWarm, longDecay);
    b.Add("Brass 3", kMsBrass, brassSection, brighter);
    b.Add("Tuba", kMsBrass, tubaSolo);
    b.Add("Flugelhorn", kMsBrass, flugelhorn);
    b.Add("Syn Brass2", kMsBrass, synthBrass, dark);
    b.Add("Tenor Sax", kMsWoodwind, tenorSax);
    b.Add("Ocarina", kMsWoodwind, ocarina);
    b.Add("Bagpipe", kMsWoodwind, bagpipe);
    b.Add("Male Aah", kMsVoice, choirMale);
    b.Add("Doo Voice", kMsVoice, voiceDoo);
    b.Add("Hum", kMsVoice, voiceHum);
    b.Add("Jazz Gtr", kMsGuitarPlucked, guitarJazz);
    b.Add("Shamisen", kMsGuitarPlucked, shamisen);
    b.Add("Nylon Soft", kMsGuitarPlucked, guitarNylon, soft);
    b.Add("Steel Dark", kMsGuitarPlucked, guitarSteel, dark);
    b.Add("Dist Gtr 2", kMsGuitarPlucked, guitarDist, darker);
    b.Add("Sub Bass", kMsBass, subBass);
    b.Add("FM Bass", kMsBass, fmBass);
    b.Add("Syn Bass 4", kMsBass, synBass1, dark);
    b.Add("Bass Short", kMsBass, bassFinger, shortDecay);
    b.Add("Saw Stack", kMsSynth, sawStack);
    b.Add("Pulse Ens", kMsSynth, pulseEnsemble);
    b.Add("Saw Fifth", kMsSynth, sawFifth);
    b.Add("Square Oct", kMsSynth, squareOctave);
    // These become entries 144 to 149. The name list has to have as many items as the loop that
    // filled digital made sources.
    for (int i = 0; i < 6; ++i) {
        static const char* const kNames[] = {"Digital 1", "Digital 2", "Digital 3",
                                             "Digital 4", "Digital 5", "Digital 6"};
        b.Add(kNames[i], kMsSynth, digital[i]);
    }
    b.Add("Dark Saw", kMsSynth, saw, darker);
    b.Add("Soft Pulse", kMsSynth, pulse25, soft);
    b.Add("Pad Dark", kMsSynth, padWarm, darker);
    // Same source as "Choir Pad" in bank Y01, darkened. It stays in the voice category with it.
    b.Add("Vox Pad", kMsVoice, choirPad, dark);
    b.Add("Brass Hit", kMsEffect, brassHit);
    b.Add("Str Hit", kMsEffect, stringHit);
    b.Add("Thunder", kMsEffect, thunder);
    b.Add("Bird", kMsEffect, bird);
    b.Add("Sweep", kMsEffect, sweep);
    b.Add("Rumble", kMsEffect, rumble);
    b.Add("Crackle", kMsEffect, crackle);
    b.Add("Whoosh", kMsEffect, whoosh);
    b.Add("Sonar", kMsEffect, sonar);
    b.Add("Siren", kMsEffect, siren);
    b.Add("Bubbles", kMsEffect, bubbles);
    // The rest of this bank adds variations of sources already named, one line each. An edit to
    // such a source therefore changes the sound under both names.
    b.Add("Piano Soft", kMsPiano, piano, soft);
    b.Add("Bright EP", kMsKeyboard, tineBright, brighter);
    b.Add("EP Dark", kMsKeyboard, tine, dark);
    b.Add("Harpsi Brt", kMsKeyboard, harpsichord, brighter);
    b.Add("Organ Soft", kMsOrgan, organFull, soft);
    b.Add("Rock Org 2", kMsOrgan, organRock, brighter);
    b.Add("Pipe Soft", kMsOrgan, organPipe, soft);
    b.Add("Vibes Dark", kMsBellMallet, vibes, dark);
    b.Add("Bell Dark", kMsBellMallet, fmBell, dark);
    b.Add("Tubular 2", kMsBellMallet, tubular, shortDecay);
    b.Add("Str Ens", kMsStrings, stringsBright, brighter);
    // Built on the low string section and not on the solo cello, hence the name. "Horn Sect" below
    // likewise uses the soft brass section and not the horn.
    b.Add("Cello Sect", kMsStrings, lowStrings, dark);
    b.Add("Pizz Short", kMsStrings, pizzicato, shortDecay);
    b.Add("Harp Dark", kMsGuitarPlucked, harp, dark);
    b.Add("Horn Sect", kMsBrass, brassSoft, dark);
    b.Add("Trumpet 2", kMsBrass, trumpetSolo, brighter);
    b.Add("Flute Soft", kMsWoodwind, fluteSolo, soft);
    // The same source as "Sax" in bank Y01, made brighter; "Tenor Sax" has a source of its own.
    b.Add("Alto Sax", kMsWoodwind, saxSolo, brighter);
    b.Add("Clarinet 2", kMsWoodwind, clarinetSolo, dark);
    b.Add("Choir Soft", kMsVoice, choirAah, soft);
    b.Add("Nylon Long", kMsGuitarPlucked, guitarNylon, longDecay);
    b.Add("Clean Dark", kMsGuitarPlucked, guitarClean, dark);
    b.Add("Pick Dark", kMsBass, bassPick, dark);
    b.Add("Square Drk", kMsSynth, square, darker);
    b.Add("Tri Soft", kMsSynth, triangle, soft);
    // Counts both banks together: 100 + 90 = 190. If either check fails, the exception leaves the
    // function before the card tables are added.
    if (plan.multisounds[0].size() != 190)
        throw std::runtime_error("bank Y02 must hold 90 multisounds");

    // Takes the plan and not the builder, so the table selected above has no influence on it.
    AddCardMultisounds(plan);
}

} // namespace soundset
