// The drum sounds of every bank. Each bank mixes drum families in the proportions of its style;
// names number each family across the whole table ("Kick 1", "Kick 2", ...), so no two sounds
// share a name. In the large banks neighbouring sounds of a family share one rendering at
// different tunings.
#include <map>
#include <span>
#include <stdexcept>

#include "tools/soundset/Catalog.h"
#include "tools/soundset/Families.h"

namespace soundset {

namespace {

// Turns a table of drum families and a set of styles into the plan's lists of drum sounds. A
// family row gives the category and the ranges of the voice settings, and a share row names a
// family with a count or weight. The builder splits a table's size among the rows of a style,
// renders the voices and appends the named sounds. One running number per family feeds the name,
// the settings and the seed, so the order of the calls decides what a sound is.
struct DrumFamilyRow {
    const char* word; // at most 9 characters, so "word 99" fits the 12-character name
    DrumKind kind;
    uint16_t category;
    double tuneLow, tuneHigh;   // the family's tunings spread over this range
    double decayLow, decayHigh; // and its decay factors over this one
    // Where the two ends of a range are equal, as in 0.5 and 0.5, the family has one fixed value,
    // because the interpolation in Add then yields the low end for whatever fraction it gets.
    double toneLow, toneHigh;
};

// Combining category bits with | gives a wider integer type, which is why the rows that join two
// bits cast the result back to uint16_t.
constexpr uint16_t E = Bit(kDsElectronic);

// Rows are looked up by word and the first match wins, so words must be unique. The order of the
// rows has no effect on the sounds.
constexpr DrumFamilyRow kFamilies[] = {
    {"Kick", DrumKind::Kick, Bit(kDsKick), 0.8, 1.3, 0.7, 1.2, 0.1, 0.9},
    {"E.Kick", DrumKind::ElecKick, uint16_t(Bit(kDsKick) | E), 0.85, 1.2, 0.6, 1.3, 0.0, 0.8},
    {"Snare", DrumKind::Snare, Bit(kDsSnare), 0.85, 1.25, 0.7, 1.3, 0.2, 0.9},
    {"E.Snare", DrumKind::ElecSnare, uint16_t(Bit(kDsSnare) | E), 0.85, 1.2, 0.7, 1.3, 0.2, 0.9},
    {"Brush", DrumKind::Brush, Bit(kDsSnare), 0.9, 1.1, 0.7, 1.4, 0.1, 0.9},
    {"Rim Shot", DrumKind::RimShot, uint16_t(Bit(kDsSnare) | Bit(kDsRimStick)), 0.9, 1.2, 0.8, 1.2, 0.5, 1.0},
    {"SideStick", DrumKind::SideStick, Bit(kDsRimStick), 0.85, 1.2, 1, 1, 0.5, 0.5},
    {"E.Rim", DrumKind::ElecRim, uint16_t(Bit(kDsRimStick) | E), 0.9, 1.2, 1, 1, 0.5, 0.5},
    {"Clap", DrumKind::Clap, Bit(kDsClap), 0.9, 1.2, 0.8, 1.3, 0.2, 0.9},
    {"E.Clap", DrumKind::ElecClap, uint16_t(Bit(kDsClap) | E), 0.9, 1.2, 0.8, 1.6, 0.2, 0.9},
    {"Snap", DrumKind::Snap, Bit(kDsClap), 0.85, 1.2, 1, 1, 0.5, 0.5},
    {"Tom", DrumKind::Tom, Bit(kDsTom), 0.7, 2.1, 0.7, 1.2, 0.2, 0.9},
    {"E.Tom", DrumKind::ElecTom, uint16_t(Bit(kDsTom) | E), 0.7, 2.2, 0.7, 1.2, 0.5, 0.5},
    {"HH Closed", DrumKind::ClosedHat, Bit(kDsClosedHat), 0.9, 1.15, 0.8, 1.3, 0.2, 0.9},
    {"HH Pedal", DrumKind::PedalHat, Bit(kDsClosedHat), 0.9, 1.1, 0.8, 1.3, 0.3, 0.7},
    {"HH Open", DrumKind::OpenHat, Bit(kDsOpenHat), 0.9, 1.15, 0.7, 1.2, 0.2, 0.9},
    {"E.HH Cl", DrumKind::ElecHat, uint16_t(Bit(kDsClosedHat) | E), 0.9, 1.2, 0.8, 1.4, 0.2, 0.9},
    {"E.HH Open", DrumKind::ElecOpenHat, uint16_t(Bit(kDsOpenHat) | E), 0.9, 1.2, 0.7, 1.2, 0.2, 0.9},
    {"Crash", DrumKind::Crash, Bit(kDsCymbal), 0.9, 1.1, 0.8, 1.1, 0.2, 0.9},
    {"Ride", DrumKind::Ride, Bit(kDsCymbal), 0.9, 1.15, 0.8, 1.1, 0.3, 0.8},
    {"Ride Bell", DrumKind::RideBell, Bit(kDsCymbal), 0.9, 1.15, 0.8, 1.1, 0.5, 0.5},
    {"Splash", DrumKind::Splash, Bit(kDsCymbal), 0.95, 1.1, 0.8, 1.2, 0.4, 0.9},
    {"China", DrumKind::China, Bit(kDsCymbal), 0.9, 1.1, 0.8, 1.1, 0.4, 0.9},
    {"Rev Cym", DrumKind::ReverseCymbal, uint16_t(Bit(kDsCymbal) | Bit(kDsEffect)), 0.9, 1.1, 0.7, 0.9, 0.5, 0.8},
    {"Gong", DrumKind::Gong, Bit(kDsCymbal), 0.8, 1.2, 0.7, 0.9, 0.5, 0.5},
    {"FingerCym", DrumKind::FingerCymbal, Bit(kDsCymbal), 0.9, 1.2, 0.7, 1.0, 0.5, 0.9},
    {"Cowbell", DrumKind::Cowbell, Bit(kDsHandPercussion), 0.9, 1.15, 0.8, 1.2, 0.2, 0.8},
    {"E.Cowbell", DrumKind::ElecCowbell, uint16_t(Bit(kDsHandPercussion) | E), 0.9, 1.15, 0.8, 1.2, 0.3, 0.7},
    {"Claves", DrumKind::Claves, Bit(kDsHandPercussion), 0.85, 1.15, 0.8, 1.2, 0.5, 0.5},
    {"WoodBlock", DrumKind::WoodBlock, Bit(kDsHandPercussion), 0.75, 1.3, 0.8, 1.2, 0.5, 0.5},
    {"Conga", DrumKind::Conga, Bit(kDsHandPercussion), 0.75, 1.25, 0.8, 1.2, 0.1, 0.9},
    {"Bongo", DrumKind::Bongo, Bit(kDsHandPercussion), 0.8, 1.25, 0.8, 1.2, 0.1, 0.9},
    {"Timbale", DrumKind::Timbale, Bit(kDsHandPercussion), 0.8, 1.25, 0.8, 1.2, 0.5, 0.5},
    {"Agogo", DrumKind::Agogo, Bit(kDsHandPercussion), 0.8, 1.25, 0.8, 1.2, 0.5, 0.5},
    {"Triangle", DrumKind::Triangle, Bit(kDsHandPercussion), 0.9, 1.15, 0.15, 1.0, 0.3, 0.9},
    {"Whistle", DrumKind::Whistle, Bit(kDsHandPercussion), 0.9, 1.15, 0.4, 1.0, 0.5, 0.5},
    {"Castanet", DrumKind::Castanet, Bit(kDsHandPercussion), 0.9, 1.15, 1, 1, 0.5, 0.5},
    {"Cuica", DrumKind::Cuica, Bit(kDsHandPercussion), 0.8, 1.3, 0.8, 1.2, 0.5, 0.5},
    {"Timpani", DrumKind::Timpani, Bit(kDsHandPercussion), 0.75, 1.3, 0.7, 1.0, 0.5, 0.5},
    {"Tabla", DrumKind::Tabla, Bit(kDsHandPercussion), 0.9, 1.15, 0.8, 1.2, 0.0, 1.0},
    {"Djembe", DrumKind::Djembe, Bit(kDsHandPercussion), 0.9, 1.1, 0.8, 1.2, 0.0, 1.0},
    {"Taiko", DrumKind::Taiko, Bit(kDsHandPercussion), 0.8, 1.2, 0.8, 1.2, 0.5, 0.5},
    {"Udu", DrumKind::Udu, Bit(kDsHandPercussion), 0.85, 1.2, 0.8, 1.2, 0.5, 0.5},
    {"FrameDrum", DrumKind::FrameDrum, Bit(kDsHandPercussion), 0.85, 1.2, 0.8, 1.2, 0.5, 0.5},
    {"Slap", DrumKind::Slap, Bit(kDsHandPercussion), 0.85, 1.2, 0.8, 1.2, 0.8, 1.0},
    {"Tamb", DrumKind::Tambourine, Bit(kDsShakerScraper), 0.9, 1.1, 0.6, 1.3, 0.5, 0.5},
    {"Shaker", DrumKind::Shaker, Bit(kDsShakerScraper), 0.85, 1.2, 0.7, 1.3, 0.5, 0.5},
    {"Cabasa", DrumKind::Cabasa, Bit(kDsShakerScraper), 0.85, 1.2, 0.7, 1.3, 0.5, 0.5},
    {"Maracas", DrumKind::Maracas, Bit(kDsShakerScraper), 0.85, 1.2, 0.7, 1.3, 0.5, 0.5},
    {"Guiro", DrumKind::Guiro, Bit(kDsShakerScraper), 0.85, 1.2, 1, 1, 0.5, 0.5},
    {"Quijada", DrumKind::Quijada, Bit(kDsShakerScraper), 0.9, 1.1, 0.8, 1.1, 0.5, 0.5},
    {"Zap", DrumKind::Zap, uint16_t(Bit(kDsEffect) | E), 0.6, 2.0, 0.7, 1.5, 0.5, 0.5},
    {"NoiseHit", DrumKind::NoiseHit, uint16_t(Bit(kDsEffect) | E), 0.8, 1.2, 0.6, 1.5, 0.5, 0.5},
    {"Explosion", DrumKind::Explosion, Bit(kDsEffect), 0.8, 1.2, 0.7, 1.0, 0.5, 0.5},
    {"Applause", DrumKind::Applause, Bit(kDsEffect), 1, 1, 0.8, 1.0, 0.5, 0.5},
};

// The comparison is by content, since one side is a std::string. The returned reference points
// into the static table and so stays valid. A word without a row throws, which turns a misspelt
// share row into an error as soon as Add reaches it.
const DrumFamilyRow& FamilyOf(const char* word) {
    for (const DrumFamilyRow& f : kFamilies)
        if (std::string(f.word) == word)
            return f;
    throw std::runtime_error(std::string("unknown drum family ") + word);
}

// A family's share of a table: a count of sounds, or a weight among the style's families.
struct DrumShareRow {
    // Must match a word of kFamilies exactly, including case, dots and spaces.
    const char* word;
    int count;
};

// Use one builder for the whole catalogue. A second one would start numbers_ again from nothing,
// and names such as "Kick 1" would appear twice.
class DrumBuilder {
public:
    explicit DrumBuilder(SoundSetPlan& plan) : plan_(plan) {}

    // Adds `count` sounds of a family to a table. Up to `perSource` neighbours share one
    // rendering, tuned a whole tone apart.
    void Add(int table, const char* word, int count, int perSource = 1) {
        const DrumFamilyRow& f = FamilyOf(word);
        // Set in the first pass, because slot is 0 when i is 0, and then kept for the other sounds
        // of the group.
        int source = -1;
        for (int i = 0; i < count; ++i) {
            // A word met for the first time starts at 0 in the map, so its first sound gets number
            // 1. The count runs on across calls and tables: bank Y01 takes "Kick 1" to "Kick 3",
            // and bank Y02 goes on with "Kick 4".
            const int n = ++numbers_[word];
            // Groups start afresh in each call, so a rendering is not shared between families or
            // tables. Five sounds with perSource 2 get slots 0, 1, 0, 1, 0 and need three
            // renderings. perSource must be at least 1.
            const int slot = i % perSource;
            if (slot == 0) {
                // Spread the family's tunings, decays and tones over its sounds, in an order that
                // keeps neighbours different.
                const double u = Fraction(n, 0.6180339887), v = Fraction(n, 0.4142135624),
                             w = Fraction(n, 0.7320508076);
                DrumVoice voice;
                voice.kind = f.kind;
                // The fraction lies from 0 up to but not including 1, so the result stays within
                // the family's range. For "Kick 1" it is about 0.618, giving 0.8 + 0.5 * 0.618 =
                // 1.109; for "Kick 2" it is 0.236, giving 0.918.
                voice.tune = f.tuneLow + (f.tuneHigh - f.tuneLow) * u;
                voice.decay = f.decayLow + (f.decayHigh - f.decayLow) * v;
                voice.tone = f.toneLow + (f.toneHigh - f.toneLow) * w;
                // The seed comes from the family's kind and the sound's number, not from the
                // table. Renumbering a family, or changing the values of DrumKind, therefore
                // changes its renderings as well. The + 1 keeps the first argument above 0.
                voice.seed = HashSeed(static_cast<uint64_t>(f.kind) + 1, static_cast<uint64_t>(n));
                // The rendering carries the name of the first sound of its group; the later sounds
                // of the group refer to it through source.
                source = plan_.AddDrum(MakeDrum(std::string(word) + " " + std::to_string(n), voice));
            }
            const std::string name = std::string(word) + " " + std::to_string(n);
            // A nine-character word just fits up to 99: "FrameDrum 99" has 12 characters, and
            // number 100 would throw. Shorter words may go further, as "Kick 100" has only 8.
            if (name.size() > 12)
                throw std::runtime_error("drum sound name too long: " + name);
            // Shared renderings: the first plays as rendered, the others up to two whole tones lower or higher.
            static const int kPitchSteps[] = {0, 256, -256, 512, -512, 384};
            // The order of these calls is the order of the sounds in the table. A group of more
            // than six would come round to step 0 again and repeat the first sound's tuning; the
            // recipes below stay at six or fewer.
            plan_.drums[table].push_back({name, f.category, source, kPitchSteps[slot % 6]});
        }
    }

    // Fills a table to `total` sounds in the proportions of a style.
    void Fill(int table, int total, std::span<const DrumShareRow> style, int perSource) {
        // The sum is the divisor below, so a style needs at least one weight above 0.
        int weights = 0;
        for (const DrumShareRow& s : style)
            weights += s.count;
        std::vector<int> counts(style.size());
        int given = 0;
        for (size_t i = 0; i < style.size(); ++i) {
            // Multiplying before dividing matters in whole numbers: 19 sounds with weight 4 of 28
            // give 76 / 28 = 2, while 4 / 28 first would give 0. The division rounds down, so the
            // counts never add up to more than total.
            counts[i] = total * style[i].count / weights;
            given += counts[i];
        }
        // Hands out what rounding left over, one sound per row from the top. The rest is smaller
        // than the number of rows, so no row gets two. For 99 sounds of kLibrary the division
        // gives 67, and the first 32 rows get one more.
        for (size_t i = 0; given < total; i = (i + 1) % style.size(), ++given)
            ++counts[i];
        // Small weights can end at 0: in that 99-sound table the rows from "Tamb" onwards get
        // nothing. Put the families a small table must have near the top of the style.
        for (size_t i = 0; i < style.size(); ++i)
            if (counts[i] > 0)
                Add(table, style[i].word, counts[i], perSource);
    }

private:
    // The cast cuts towards zero, which is the whole part here because n and step are positive.
    static double Fraction(int n, double step) { return n * step - static_cast<int>(n * step); }

    // Held by reference, so the plan must outlive the builder.
    SoundSetPlan& plan_;
    // The last number given out for each family, keyed by its word.
    std::map<std::string, int> numbers_;
};

// The internal table: bank Y01's 44 sounds, then bank Y02's 41, each family's count as given.
constexpr DrumShareRow kBankY01[] = {{"Kick", 3},    {"Snare", 4},   {"Rim Shot", 1},  {"SideStick", 1}, {"Brush", 1},
                                     {"Clap", 1},    {"Tom", 6},     {"HH Closed", 2}, {"HH Pedal", 1},  {"HH Open", 2},
                                     {"Crash", 2},   {"Ride", 1},    {"Ride Bell", 1}, {"Splash", 1},    {"China", 1},
                                     {"Cowbell", 1}, {"Tamb", 1},    {"Claves", 1},    {"WoodBlock", 2}, {"Conga", 3},
                                     {"Bongo", 2},   {"Timbale", 2}, {"Agogo", 2},     {"Triangle", 2}};
// Families that also occur in bank Y01 continue its numbers, so the one triangle here becomes
// "Triangle 3".
constexpr DrumShareRow kBankY02[] = {
    {"Kick", 3},    {"Snare", 4},     {"E.Kick", 3},    {"E.Snare", 3}, {"E.Clap", 1},   {"E.Tom", 4},
    {"E.HH Cl", 2}, {"E.HH Open", 1}, {"E.Cowbell", 1}, {"E.Rim", 1},   {"Shaker", 1},   {"Cabasa", 1},
    {"Maracas", 1}, {"Guiro", 1},     {"Quijada", 1},   {"Whistle", 1}, {"Castanet", 1}, {"Cuica", 1},
    {"Timpani", 2}, {"Triangle", 1},  {"Snap", 1},      {"Zap", 1},     {"NoiseHit", 1}, {"Rev Cym", 1},
    {"Gong", 1},    {"Tabla", 2}};

// Being constexpr lets the check below run at compile time, so a wrong count stops the build.
constexpr int CountOf(std::span<const DrumShareRow> rows) {
    int count = 0;
    for (const DrumShareRow& r : rows)
        count += r.count;
    return count;
}
static_assert(CountOf(kBankY01) == 44 && CountOf(kBankY02) == 41);

// Styles: the weights of the families in the tables of the other banks.
constexpr DrumShareRow kRock[] = {{"Kick", 4},     {"Snare", 5},   {"Tom", 6},      {"HH Closed", 2},
                                  {"HH Pedal", 1}, {"HH Open", 2}, {"Crash", 3},    {"Ride", 2},
                                  {"China", 1},    {"Splash", 1},  {"Ride Bell", 1}};
// These weights add up to 12, the size of table 9, so there they are exact counts. In the 36-sound
// table 34 each family gets three times its weight.
constexpr DrumShareRow kWorld[] = {{"Tabla", 2},     {"Djembe", 3},    {"Taiko", 2}, {"Udu", 1},
                                   {"FrameDrum", 2}, {"FingerCym", 1}, {"Gong", 1}};
constexpr DrumShareRow kDance[] = {{"E.Kick", 2},    {"E.Snare", 1}, {"E.Clap", 1},  {"E.HH Cl", 1},
                                   {"E.HH Open", 1}, {"Zap", 1},     {"NoiseHit", 1}};
constexpr DrumShareRow kJazz[] = {{"Kick", 2},      {"Brush", 4},     {"Snare", 2},    {"Ride", 2},
                                  {"Ride Bell", 1}, {"HH Closed", 1}, {"HH Pedal", 1}, {"Crash", 1}};
constexpr DrumShareRow kPop[] = {{"Kick", 3},    {"Snare", 4}, {"Clap", 2}, {"Tom", 4},    {"HH Closed", 2},
                                 {"HH Open", 1}, {"Crash", 1}, {"Tamb", 1}, {"Shaker", 1}, {"Snap", 1}};
constexpr DrumShareRow kLatin[] = {{"Conga", 3},  {"Bongo", 2}, {"Timbale", 2}, {"Cowbell", 1}, {"Agogo", 1},
                                   {"Claves", 1}, {"Guiro", 1}, {"Maracas", 1}, {"Cabasa", 1}};
constexpr DrumShareRow kCinema[] = {{"Taiko", 2},   {"Gong", 1},     {"Timpani", 2}, {"Explosion", 1},
                                    {"Rev Cym", 1}, {"NoiseHit", 1}, {"Applause", 1}};
// The weights add up to 433, more than either table that uses them. With 411 sounds "Kick" gets
// 411 * 60 / 433 = 56 and one of the left-over sounds, 57 in all.
constexpr DrumShareRow kLibrary[] = {
    {"Kick", 60},     {"E.Kick", 30},    {"Snare", 60},    {"E.Snare", 25}, {"Brush", 12},    {"Rim Shot", 10},
    {"SideStick", 8}, {"E.Rim", 4},      {"Clap", 8},      {"E.Clap", 8},   {"Snap", 3},      {"Tom", 36},
    {"E.Tom", 16},    {"HH Closed", 16}, {"HH Pedal", 6},  {"HH Open", 12}, {"E.HH Cl", 8},   {"E.HH Open", 6},
    {"Crash", 10},    {"Ride", 6},       {"Ride Bell", 3}, {"Splash", 3},   {"China", 3},     {"Cowbell", 3},
    {"E.Cowbell", 2}, {"Conga", 6},      {"Bongo", 4},     {"Timbale", 4},  {"Agogo", 2},     {"Claves", 2},
    {"WoodBlock", 2}, {"Triangle", 2},   {"Tamb", 3},      {"Shaker", 3},   {"Cabasa", 2},    {"Maracas", 2},
    {"Guiro", 2},     {"Quijada", 1},    {"Whistle", 2},   {"Castanet", 2}, {"Cuica", 2},     {"Timpani", 4},
    {"Tabla", 4},     {"Djembe", 3},     {"Taiko", 2},     {"Udu", 2},      {"FrameDrum", 2}, {"FingerCym", 2},
    {"Gong", 1},      {"Zap", 4},        {"NoiseHit", 4},  {"Rev Cym", 2},  {"Explosion", 1}, {"Applause", 1},
    {"Slap", 2}};
constexpr DrumShareRow kElectronic[] = {{"E.Kick", 6},  {"E.Snare", 5},   {"E.Clap", 3},    {"E.Tom", 4},
                                        {"E.HH Cl", 3}, {"E.HH Open", 2}, {"E.Cowbell", 1}, {"E.Rim", 1},
                                        {"Zap", 2},     {"NoiseHit", 2}};
constexpr DrumShareRow kPercussion[] = {
    {"Conga", 4},     {"Bongo", 3},    {"Timbale", 2},  {"Cowbell", 2}, {"Agogo", 2},  {"Claves", 1},
    {"WoodBlock", 2}, {"Triangle", 2}, {"Tamb", 2},     {"Shaker", 2},  {"Cabasa", 1}, {"Maracas", 1},
    {"Guiro", 1},     {"Whistle", 1},  {"Castanet", 1}, {"Cuica", 1},   {"Slap", 1}};
constexpr DrumShareRow kMixed[] = {{"Kick", 5},  {"E.Kick", 2},    {"Snare", 5},   {"E.Snare", 2}, {"Clap", 1},
                                   {"Tom", 4},   {"HH Closed", 2}, {"HH Open", 1}, {"Crash", 1},   {"Ride", 1},
                                   {"Conga", 1}, {"Tamb", 1},      {"Cowbell", 1}, {"Shaker", 1}};

// The drum sound tables of the other banks, in the order their families are numbered: the table,
// its size, its style and how many neighbours share a rendering.
struct DrumTableRecipe {
    int table;
    int total;
    std::span<const DrumShareRow> style;
    int perSource;
};
// Inserting or moving a recipe renumbers the families in the tables after it, and with the numbers
// change their names, voice settings and seeds. New tables disturb the least at the end.
constexpr DrumTableRecipe kDrumTables[] = {
    {4, 28, kRock, 2},        {9, 12, kWorld, 2},       {11, 8, kDance, 2},       {14, 14, kJazz, 2},
    {15, 20, kPop, 2},        {16, 13, kLatin, 2},      {17, 9, kCinema, 2},      {21, 411, kLibrary, 6},
    {26, 19, kRock, 2},       {27, 57, kRock, 5},       {28, 13, kElectronic, 2}, {29, 50, kMixed, 4},
    {30, 40, kElectronic, 4}, {31, 51, kPercussion, 4}, {32, 99, kMixed, 6},      {33, 99, kLibrary, 6},
    {34, 36, kWorld, 4},      {35, 14, kJazz, 2},       {36, 48, kPop, 4},
};

} // namespace

// The internal table must come first, so that its sounds get the lowest number of each family.
void AddDrumSounds(SoundSetPlan& plan) {
    DrumBuilder b(plan);
    // Both loops leave perSource at 1, so these 85 sounds each have a rendering of their own and
    // play it at pitch step 0.
    for (const DrumShareRow& s : kBankY01)
        b.Add(0, s.word, s.count);
    for (const DrumShareRow& s : kBankY02)
        b.Add(0, s.word, s.count);
    for (const DrumTableRecipe& t : kDrumTables)
        b.Fill(t.table, t.total, t.style, t.perSource);
}

} // namespace soundset
