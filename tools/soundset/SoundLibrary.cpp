/*
 * Turns the sound set's plan into per-bank lists of multisounds and drum sounds, and answers
 * searches over them. The constructor does the tagging once: source ids become kinds through an
 * ordered rule table, and drum names lose their number to give a family. Searches then compare
 * only those tags and return pointers into the lists, so the pointers last no longer than the
 * library they came from.
 */
#include "tools/soundset/SoundLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "engine/SampleTables.h"

namespace soundset::factory {

namespace {

// Source ids to kinds: an id matches a rule when it equals the rule's text or starts with the
// text followed by a dot. Earlier rules win.
struct KindRule {
    const char* id;
    Kind kind;
};

// A special case must stand above its general rule: with "wave" before "wave.fmbell", or "pad"
// before "pad.choir", the longer rule would never be reached. Texts that merely begin alike, such
// as "harp" and "harpsichord", can stand in either order because of the dot.
constexpr KindRule kKindRules[] = {
    {"piano", Kind::Piano},
    {"ep", Kind::ElectricPiano},
    {"clav", Kind::Clav},
    {"harpsichord", Kind::Harpsichord},
    {"organ.pipe", Kind::PipeOrgan},
    {"organ.church", Kind::PipeOrgan},
    {"organ.flute", Kind::PipeOrgan},
    {"organ.positive", Kind::PipeOrgan},
    {"organ", Kind::Organ},
    {"reed.organ", Kind::ReedKeys},
    {"accordion", Kind::ReedKeys},
    {"concertina", Kind::ReedKeys},
    {"harmonica", Kind::Reed},
    {"timpani", Kind::Timpani},
    {"tubular", Kind::Bell},
    {"bell", Kind::Bell},
    {"glass", Kind::Bell},
    {"wave.fmbell", Kind::Bell},
    {"vibes", Kind::Mallet},
    {"marimba", Kind::Mallet},
    {"xylophone", Kind::Mallet},
    {"glockenspiel", Kind::Mallet},
    {"celesta", Kind::Mallet},
    {"musicbox", Kind::Mallet},
    {"mbira", Kind::Mallet},
    {"steeldrum", Kind::Mallet},
    {"handpan", Kind::Mallet},
    {"slitdrum", Kind::Mallet},
    {"gamelan", Kind::Mallet},
    {"crotales", Kind::Mallet},
    {"strings.synth", Kind::SynthStrings},
    {"strings.pizz", Kind::Pizzicato},
    {"strings", Kind::Strings},
    {"violin", Kind::SoloString},
    {"cello", Kind::SoloString},
    {"erhu", Kind::SoloString},
    {"harp", Kind::Harp},
    {"brass.synth", Kind::SynthBrass},
    {"brass", Kind::Brass},
    {"horn", Kind::Brass},
    {"trumpet", Kind::SoloBrass},
    {"trombone", Kind::SoloBrass},
    {"tuba", Kind::SoloBrass},
    {"flugelhorn", Kind::SoloBrass},
    {"flute", Kind::Flute},
    {"panflute", Kind::Flute},
    {"recorder", Kind::Flute},
    {"shakuhachi", Kind::Flute},
    {"ocarina", Kind::Flute},
    {"whistle", Kind::Flute},
    {"clarinet", Kind::Reed},
    {"oboe", Kind::Reed},
    {"sax", Kind::Reed},
    {"bassoon", Kind::Reed},
    {"bagpipe", Kind::Reed},
    {"sheng", Kind::Reed},
    {"didgeridoo", Kind::Reed},
    {"pad.choir", Kind::Choir},
    {"choir", Kind::Choir},
    {"voice.hum", Kind::Choir},
    {"voice", Kind::Voice},
    {"guitar.dist", Kind::DistortedGuitar},
    {"guitar.clean", Kind::ElectricGuitar},
    {"guitar.jazz", Kind::ElectricGuitar},
    {"guitar.muted", Kind::ElectricGuitar},
    {"guitar", Kind::AcousticGuitar},
    {"banjo", Kind::EthnicPluck},
    {"mandolin", Kind::EthnicPluck},
    {"sitar", Kind::EthnicPluck},
    {"koto", Kind::EthnicPluck},
    {"shamisen", Kind::EthnicPluck},
    {"santur", Kind::EthnicPluck},
    {"pipa", Kind::EthnicPluck},
    {"oud", Kind::EthnicPluck},
    {"bass.upright", Kind::AcousticBass},
    {"bass", Kind::ElectricBass},
    {"synbass", Kind::SynthBass},
    {"wave", Kind::SynthWave},
    {"lead", Kind::SynthLead},
    {"synth.pluck", Kind::SynthPluck},
    {"pad", Kind::Pad},
    {"hit", Kind::Hit},
    {"fx", Kind::Noise},
};

bool Matches(const std::string& id, const char* rule) {
    const std::string r(rule);
    // The size test comes first so that a character after the prefix exists. "organ.pipe" passes
    // "organ" because its character 5 is the dot; "bassoon" fails "bass" because its character 4
    // is an 'o'.
    return id == r || (id.size() > r.size() && id.compare(0, r.size(), r) == 0 && id[r.size()] == '.');
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// "HH Closed 12" -> "HH Closed": the catalog numbers every family across the tables.
std::string FamilyOf(const std::string& name) {
    const size_t space = name.find_last_of(' ');
    if (space == std::string::npos)
        return name;
    for (size_t i = space + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.substr(0, space);
}

// The items of `bank` that match, then those of the internal banks Y01 and Y02.
template <class Item, class Match>
std::vector<const Item*> Matching(const std::vector<Item> (&banks)[y5::kBankCount], int bank, Match match) {
    std::vector<const Item*> out;
    // When `bank` is itself 0 or 1 it comes up twice here, and the address search below drops the
    // second round: bank 1 gives its own items, then those of bank 0, without repeats.
    for (int b : {bank, 0, 1})
        for (const Item& item : banks[b])
            if (match(item) && std::find(out.begin(), out.end(), &item) == out.end())
                out.push_back(&item);
    return out;
}

} // namespace

Kind KindOfSource(const std::string& sourceId) {
    for (const KindRule& r : kKindRules)
        if (Matches(sourceId, r.id))
            return r.kind;
    // The constructor calls this for each multisound, so a source family without a rule stops the
    // library from being built instead of passing as Kind::None.
    throw std::runtime_error("no kind for source " + sourceId);
}

const char* KindName(Kind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < static_cast<int>(Kind::Count) ? kKindNames[k] : "none";
}

SoundLibrary::SoundLibrary(const SoundSetPlan& plan) {
    for (int bank = 0; bank < y5::kBankCount; ++bank) {
        const y5::BankTableRange& ms = y5::kMultisoundBankRanges[bank];
        // A negative table marks a bank without multisounds, and is tested before the body uses it
        // as an index. Both ends of the range are included and each entry adds one sound, so a
        // sound's place in its bank's list equals its index.
        for (int entry = ms.first; ms.table >= 0 && entry <= ms.last; ++entry) {
            const MultisoundEntry& e = plan.multisounds[ms.table].at(entry);
            const InstrumentSource& src = plan.sources.at(e.source);
            LibraryMultisound m;
            m.bank = bank;
            m.index = entry - ms.first;
            m.name = e.name;
            m.source = src.id;
            m.kind = KindOfSource(src.id);
            m.category = e.category;
            m.lowKey = src.zones.front().sampleKey;
            // A spread's last sample lies above the range it was made for.
            const bool above = src.zones.size() > 1 && src.zones.back().bandKey >= 0;
            // With five zones, a last bandKey of 0 or more selects zone 3, otherwise zone 4. A
            // single zone gives the same low and high key; a source without zones is not allowed
            // for.
            m.highKey = src.zones[src.zones.size() - (above ? 2 : 1)].sampleKey;
            m.fixedPitch = src.fixedPitch;
            m.vibrato = src.vibrato;
            m.detuned = src.detuned;
            m.cutoffOffset = e.variation.cutoff;
            multisounds_[bank].push_back(m);
        }
        const y5::BankTableRange& ds = y5::kDrumSoundBankRanges[bank];
        for (int entry = ds.first; ds.table >= 0 && entry <= ds.last; ++entry) {
            const DrumEntry& e = plan.drums[ds.table].at(entry);
            LibraryDrumSound d;
            d.bank = bank;
            // Drum numbers start at 1 because 0 is taken by "No Assign": in a range that starts at
            // 40, entry 43 becomes drum sound 4, where a multisound would get index 3.
            d.index = entry - ds.first + 1;
            // The padding has to go before the family is taken: in "Kick 1 " the last space would
            // be the trailing one, and the number would stay in the family.
            d.name = TrimRight(e.name);
            d.family = FamilyOf(d.name);
            d.category = e.category;
            drums_[bank].push_back(d);
        }
    }
}

std::vector<const LibraryMultisound*> SoundLibrary::Candidates(Kind kind, int bank) const {
    return Matching(multisounds_, bank, [kind](const LibraryMultisound& m) { return m.kind == kind; });
}

std::vector<const LibraryDrumSound*> SoundLibrary::DrumCandidates(const std::string& family, int bank) const {
    // The comparison is exact, so the family has to be given without a number, as in "HH Closed".
    return Matching(drums_, bank, [&family](const LibraryDrumSound& d) { return d.family == family; });
}

bool IsSynthetic(Kind kind) {
    switch (kind) {
    case Kind::SynthStrings:
    case Kind::SynthBrass:
    case Kind::SynthBass:
    case Kind::SynthWave:
    case Kind::SynthLead:
    case Kind::SynthPluck:
    case Kind::Pad:
    case Kind::Noise:
        return true;
    // Unlisted kinds, Choir and Hit among them, count as instruments; a new synthetic kind has to
    // be added above.
    default:
        return false;
    }
}

} // namespace soundset::factory
