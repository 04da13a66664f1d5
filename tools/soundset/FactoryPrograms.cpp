// The programs of every card and disk: each bank has a theme, a share of programs per family,
// filled from the family's templates in turn, each template taking its next flavour.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <stdexcept>

#include "tools/soundset/Factory.h"
#include "tools/soundset/Synth.h"

namespace soundset::factory {

namespace {

using Family = const std::vector<ProgramTemplate>& (*)();

// A filter narrows a family to the templates a share may use. It is a preference, not a guarantee:
// when no template passes, BuildBankPrograms falls back to the whole family.
enum class Filter : uint8_t {
    Any,
    Synthetic, // synthesizer sounds only
    // Only the first oscillator is tested, so a second oscillator may still be of a kind the bank
    // has no multisound for.
    OwnSounds, // templates whose first oscillator the bank's own multisounds can play
};

// The count is a number of programs, not of templates. A share larger than its family goes round
// the templates again, and each return to a template takes that template's next flavour.
struct Share {
    Family family;
    int count;
    Filter filter = Filter::Any;
};

// The share counts plus the drums must add up to the bank's program count, or BuildBankPrograms
// throws. Bank 3 has 16 + 12 + 12 + 4 + 3 + 2 = 49 programs and 1 drum program, which fills its 50
// slots. The order of the shares counts too: it sets each program's slot, and the slot feeds its
// seed.
struct BankTheme {
    std::vector<Share> shares;
    int drums = 0; // drum programs, after the others
};

// Shorthands for the families.
constexpr Family kPiano = PianoTemplates, kKeys = KeyboardTemplates, kOrgan = OrganTemplates, kMallet = MalletTemplates,
                 kStrings = StringTemplates, kWinds = WoodwindTemplates, kBrass = BrassTemplates,
                 kVocal = VocalTemplates, kGuitar = GuitarTemplates, kBass = BassTemplates, kLead = LeadTemplates,
                 kPoly = PolyTemplates, kPad = PadTemplates, kMotion = MotionTemplates, kEffect = EffectTemplates,
                 kHit = HitTemplates;
constexpr Filter kSyn = Filter::Synthetic, kOwn = Filter::OwnSounds;

// Keys are zero-based bank numbers, so Y01 is 0 and R01 is 26. The table is built once, on the
// first call, and lives until the program ends, so callers may keep the returned reference.
const BankTheme& Theme(int bank) {
    static const std::map<int, BankTheme> themes = {
        // Y01, Y02: the internal sounds, a bit of everything.
        {0,
         {{{kPiano, 8},
           {kKeys, 8},
           {kOrgan, 7},
           {kMallet, 7},
           {kStrings, 9},
           {kWinds, 6},
           {kBrass, 7},
           {kVocal, 5},
           {kGuitar, 8},
           {kBass, 8},
           {kLead, 5},
           {kPoly, 6},
           {kPad, 6},
           {kMotion, 3},
           {kEffect, 2},
           {kHit, 1}},
          4}},
        {1,
         {{{kPiano, 6},
           {kKeys, 7},
           {kOrgan, 6},
           {kMallet, 6},
           {kStrings, 8},
           {kWinds, 7},
           {kBrass, 7},
           {kVocal, 5},
           {kGuitar, 8},
           {kBass, 9},
           {kLead, 6},
           {kPoly, 7},
           {kPad, 7},
           {kMotion, 4},
           {kEffect, 3},
           {kHit, 2}},
          2}},
        // Y03: pianos and electric pianos.
        {2,
         {{{kPiano, 36}, {kKeys, 34}, {kOrgan, 4}, {kStrings, 4}, {kPad, 6}, {kBass, 6}, {kMallet, 4}, {kPoly, 4}}, 2}},
        // Y04: orchestra.
        {3, {{{kStrings, 16}, {kBrass, 12}, {kWinds, 12}, {kMallet, 4}, {kVocal, 3}, {kHit, 2}}, 1}},
        // Y05: rock band (its own drum sounds).
        {4,
         {{{kGuitar, 14},
           {kBass, 8},
           {kOrgan, 6},
           {kLead, 5},
           {kPiano, 3},
           {kKeys, 2},
           {kPoly, 3},
           {kStrings, 2},
           {kPad, 3}},
          4}},
        // Y06: analog synthesizer.
        {5, {{{kLead, 10}, {kBass, 10, kSyn}, {kPoly, 12}, {kPad, 8}, {kMotion, 6}, {kEffect, 2}}, 2}},
        // Y07: the large grand.
        {6, {{{kPiano, 34}, {kKeys, 4}, {kStrings, 4}, {kPad, 4}, {kBass, 2}}, 2}},
        // Y08: guitars.
        {7, {{{kGuitar, 38}, {kBass, 6}, {kKeys, 2}}, 4}},
        // Y09: organs.
        {8, {{{kOrgan, 40}, {kKeys, 4}, {kBass, 2}, {kVocal, 2}}, 2}},
        // Y10: world.
        {9,
         {{{kGuitar, 12, kOwn},
           {kWinds, 12, kOwn},
           {kMallet, 10, kOwn},
           {kStrings, 4, kOwn},
           {kKeys, 4, kOwn},
           {kPad, 4}},
          4}},
        // Y11: voices.
        {10, {{{kVocal, 30}, {kPad, 8}, {kStrings, 4}, {kKeys, 2}, {kMotion, 4}}, 2}},
        // Y12: dance.
        {11,
         {{{kBass, 10, kSyn}, {kPoly, 10}, {kLead, 6}, {kPad, 6}, {kMotion, 6}, {kHit, 3}, {kOrgan, 2}, {kEffect, 3}},
          4}},
        // Y13: mallets.
        {12, {{{kMallet, 36}, {kKeys, 4}, {kPad, 4}, {kPoly, 2}}, 4}},
        // Y14: bass.
        {13, {{{kBass, 40}, {kGuitar, 2}, {kKeys, 2}, {kLead, 2}}, 4}},
        // Y15: jazz.
        {14,
         {{{kPiano, 8}, {kMallet, 5}, {kBrass, 8}, {kWinds, 8}, {kGuitar, 5}, {kBass, 6}, {kOrgan, 4}, {kVocal, 2}},
          4}},
        // Y16: pop.
        {15,
         {{{kPiano, 5},
           {kKeys, 4},
           {kStrings, 4},
           {kBrass, 4},
           {kOrgan, 3},
           {kGuitar, 5},
           {kBass, 5},
           {kPad, 4},
           {kLead, 3},
           {kMallet, 3},
           {kVocal, 3},
           {kWinds, 3}},
          4}},
        // Y17: latin and percussion (its own drum sounds).
        {16,
         {{{kMallet, 8}, {kGuitar, 8}, {kBrass, 8}, {kPiano, 4}, {kBass, 6}, {kWinds, 4}, {kOrgan, 2}, {kStrings, 2}},
          8}},
        // Y18: film and ambience.
        {17,
         {{{kStrings, 10}, {kPad, 8}, {kVocal, 6}, {kMotion, 6}, {kEffect, 8}, {kBrass, 4}, {kMallet, 4}, {kHit, 2}},
          2}},
        // Y19: synthesizers; Y20: acoustic instruments; Y21: studio collection.
        {18,
         {{{kLead, 14},
           {kBass, 14, kSyn},
           {kPoly, 18},
           {kPad, 16},
           {kMotion, 12},
           {kEffect, 6},
           {kHit, 4},
           {kKeys, 4},
           {kStrings, 4, kSyn},
           {kBrass, 4, kSyn}},
          4}},
        {19,
         {{{kPiano, 10},
           {kKeys, 8},
           {kOrgan, 8},
           {kMallet, 8},
           {kStrings, 12},
           {kWinds, 10},
           {kBrass, 10},
           {kVocal, 6},
           {kGuitar, 10},
           {kBass, 8},
           {kPad, 6}},
          4}},
        {20,
         {{{kPiano, 8},
           {kKeys, 8},
           {kOrgan, 6},
           {kMallet, 6},
           {kStrings, 10},
           {kWinds, 6},
           {kBrass, 8},
           {kVocal, 6},
           {kGuitar, 8},
           {kBass, 8},
           {kLead, 6},
           {kPoly, 6},
           {kPad, 8},
           {kMotion, 2}},
          4}},
        // N01: full programs with resonant filters, and a drum program for each of its 15 kits.
        {21,
         {{{kBass, 12, kSyn},
           {kLead, 10},
           {kPoly, 14},
           {kPad, 12},
           {kMotion, 10},
           {kPiano, 5},
           {kKeys, 6},
           {kOrgan, 4},
           {kGuitar, 4},
           {kStrings, 4},
           {kEffect, 4}},
          15}},
        // R01: the general disk.
        {26,
         {{{kPiano, 8},
           {kKeys, 8},
           {kOrgan, 7},
           {kMallet, 6},
           {kStrings, 9},
           {kWinds, 6},
           {kBrass, 7},
           {kVocal, 5},
           {kGuitar, 8},
           {kBass, 9},
           {kLead, 6},
           {kPoly, 6},
           {kPad, 7},
           {kMotion, 3},
           {kEffect, 1}},
          4}},
        {27, {{{kGuitar, 7, kOwn}, {kBass, 4}, {kOrgan, 2}, {kLead, 2}, {kPiano, 1}, {kStrings, 1}}, 3}},
        {28, {{{kBass, 4, kSyn}, {kPoly, 4}, {kLead, 2}, {kPad, 2}, {kMotion, 2}}, 6}},
        {29, {{{kPiano, 6}, {kKeys, 8}, {kOrgan, 3}, {kMallet, 1}}, 2}},
        {30, {{{kPoly, 5}, {kBass, 4, kSyn}, {kLead, 3}, {kPad, 3}, {kMotion, 2}}, 3}},
        {31, {{{kGuitar, 6, kOwn}, {kWinds, 5, kOwn}, {kMallet, 4, kOwn}, {kStrings, 2, kOwn}}, 3}},
        {32, {{{kStrings, 9}, {kPad, 8}, {kVocal, 1}}, 2}},
        {33, {{{kBrass, 9}, {kWinds, 9}}, 2}},
        {34,
         {{{kPiano, 2},
           {kKeys, 3},
           {kOrgan, 1},
           {kStrings, 2},
           {kBrass, 1},
           {kGuitar, 2},
           {kBass, 2},
           {kPad, 2},
           {kLead, 1},
           {kMallet, 1},
           {kWinds, 1}},
          2}},
        {35, {{{kLead, 5}, {kPoly, 6}, {kBass, 3, kSyn}, {kPad, 2}, {kMotion, 2}}, 2}},
        {36, {{{kEffect, 12}, {kMotion, 3}, {kHit, 2}}, 3}},
    };
    // The user banks 22 to 25 have no theme; asking for one throws std::out_of_range.
    return themes.at(bank);
}

// Decides whether a share may use a template. Both real filters judge the kind of the first
// oscillator alone.
bool Passes(const ProgramTemplate& t, Filter filter, int bank, const SoundLibrary& library) {
    switch (filter) {
    case Filter::Any:
        return true;
    case Filter::Synthetic:
        return IsSynthetic(t.osc1.kind);
    case Filter::OwnSounds:
        // One multisound of the same kind in this bank is enough. Sounds of other banks do not
        // count, and a bank without multisounds passes nothing.
        for (const LibraryMultisound& m : library.Multisounds(bank))
            if (m.kind == t.osc1.kind)
                return true;
        return false;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return false;
}

// A flavour needs its bit in the template's mask. Wide and Octave also need a free second
// oscillator, so a two-oscillator template skips them even when its mask allows them.
bool FlavourApplies(const ProgramTemplate& t, Flavour f) {
    const bool single = t.osc2.kind == Kind::None;
    return (t.flavours & FlavourBit(f)) != 0 && (single || (f != Flavour::Wide && f != Flavour::Octave));
}

// Gives a built program its unique name and, for full records, the kit the load would give it.
void Finish(BuiltProgram& p, int bank, const std::vector<DrumKitRecord>& kits, FactoryBook& book) {
    // The name is written straight into the record's 12-byte field, padded with spaces and without
    // a terminating zero.
    uint8_t* field = p.record.Bytes(ProgramRecord::kName);
    // Claims the name in the book as well as choosing it, so Finish must run once per program. The
    // result has at most 12 characters, which keeps the copy below inside the field.
    const std::string name = book.UniqueName(FactoryBook::kProgram, p.names);
    std::fill(field, field + 12, ' ');
    std::copy(name.begin(), name.end(), field);
    // A program without a kit of its own has a negative number here and gets kit 0, so the bank
    // must have at least one kit; otherwise the at() below throws.
    const int kit = p.kit >= 0 ? p.kit : 0;
    p.record.Put(ProgramRecord::kDrumKit, kits.at(static_cast<size_t>(kit)));
    // Bank and index say where the kit embedded above came from, so the three values must change
    // together.
    p.record.Set(ProgramRecord::kDrumKitBank, bank);
    p.record.Set(ProgramRecord::kDrumKitIndex, kit);
}

} // namespace

// Names that differ only in spaces or case read as one: "Soft Pad" and "SoftPad".
std::string FactoryBook::Spelling(const std::string& name) {
    // The key is for comparison only and is never shown. The cast to unsigned char is needed
    // because tolower is undefined for negative values, which a plain char can hold.
    std::string key;
    for (char c : name)
        if (c != ' ')
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

// A successful call reserves the name, so this is a claim and not a query. The length is tested
// first, so a name over 12 characters is refused without being recorded. Each item kind has its
// own set: a program and an item of another kind may share a name.
bool FactoryBook::Take(Item item, const std::string& name) {
    return name.size() <= 12 && used_[item].insert(Spelling(name)).second;
}

// Tries the candidates in order, so the preferred name comes first. The list must not be empty, as
// the error below quotes its first entry.
std::string FactoryBook::UniqueName(Item item, const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (Take(item, c))
            return c;
    // All taken: the first candidate with room for a number takes the lowest free one, a last
    // resort the name tests reject; a name is never cut short.
    for (int n = 2;; ++n) {
        // The space counts towards the 12 characters: " 2" leaves room for a candidate of 10, "
        // 10" for one of 9. Longer candidates are passed over.
        const std::string number = " " + std::to_string(n);
        // Every candidate is tried with this number before the number rises, so a later candidate
        // with 2 wins over the first one with 3.
        for (const std::string& c : candidates)
            if (c.size() + number.size() <= 12 && Take(item, c + number))
                return c + number;
        // Tested after the attempts, so 100 is still tried before the search gives up.
        if (n > 99)
            throw std::runtime_error("no free name for \"" + candidates.front() + "\"");
    }
}

// Deals out a template's usable flavours in enum order, round and round: with three usable,
// successive calls give the first, second, third and first again. At least one flavour must apply,
// since the count is the divisor below.
Flavour FactoryBook::NextFlavour(const ProgramTemplate& t) {
    std::vector<Flavour> usable;
    for (int f = 0; f < static_cast<int>(Flavour::Count); ++f)
        if (FlavourApplies(t, static_cast<Flavour>(f)))
            usable.push_back(static_cast<Flavour>(f));
    // The count is kept per template address and lives in the book, so it carries on from one bank
    // to the next. A copy of a template would start its own count.
    return usable[uses_[&t]++ % usable.size()];
}

// Builds the bank's programs in slot order, then names them. The book carries used names and
// flavour counts between calls, so the order in which banks are built changes the result, and
// calls sharing a book must not run at the same time.
std::vector<BuiltProgram> BuildBankPrograms(int bank, const std::vector<DrumKitRecord>& kits,
                                            const SoundLibrary& library, FactoryBook& book) {
    const BankTheme& theme = Theme(bank);
    const bool full = bank == kBankN01;
    std::vector<BuiltProgram> out;
    for (const Share& share : theme.shares) {
        // These pointers refer into the family's own vector, which keeps the addresses that
        // NextFlavour counts by the same for every bank.
        std::vector<const ProgramTemplate*> usable;
        for (const ProgramTemplate& t : share.family())
            if (Passes(t, share.filter, bank, library))
                usable.push_back(&t);
        // Without this fallback an empty list would make the remainder below a division by zero.
        if (usable.empty())
            for (const ProgramTemplate& t : share.family())
                usable.push_back(&t);
        for (int i = 0; i < share.count; ++i) {
            // Each bank starts three templates further on, so that banks sharing a family do not
            // all open with the same one. With 10 usable templates, bank 2 starts at 6 and goes on
            // with 7, 8, 9, 0.
            const ProgramTemplate& t = *usable[static_cast<size_t>(i + 3 * bank) % usable.size()];
            // The seed comes from the bank and the slot about to be filled. Adding a program to an
            // early share therefore changes the seeds of all later programs in the bank.
            const BuildContext ctx{library, bank, full, HashSeed(static_cast<uint64_t>(bank) + 1, out.size())};
            out.push_back(BuildProgram(t, book.NextFlavour(t), ctx));
        }
    }
    const std::vector<DrumTemplate>& drums = DrumTemplates();
    for (int i = 0; i < theme.drums; ++i) {
        // Kits are taken in turn: 8 drum programs over 4 kits use each kit twice. The kit list
        // must not be empty.
        const int kit = i % static_cast<int>(kits.size());
        const char* field = reinterpret_cast<const char*>(kits[kit].Bytes(DrumKitRecord::kName));
        // A name that fills all 12 bytes has no terminating zero, so the length is bounded here.
        const std::string kitName(field, strnlen(field, 12));
        // "Heavy Kit" plays as "Heavy Drums", "Room Kit 2" as another "Room" drum program.
        std::string word = kitName;
        // The number has to go first, or the test for " Kit" below would miss: "Room Kit 2"
        // becomes "Room Kit", then "Room". Finding a space also proves the word is not empty
        // before back() reads it.
        if (const size_t space = word.find_last_of(' '); space != std::string::npos && std::isdigit(word.back()))
            word = word.substr(0, space);
        if (word.ends_with(" Kit"))
            word = word.substr(0, word.size() - 4);
        // " Drums" takes 6 characters, so only words of up to 6 get it: "Heavy Drums" has 11,
        // while a word of 7 letters stands alone.
        const std::string name = word.size() + 6 <= 12 ? word + " Drums" : word;
        const BuildContext ctx{library, bank, full, HashSeed(static_cast<uint64_t>(bank) + 1, out.size())};
        // The drum templates start at the bank number, so neighbouring banks begin with different
        // ones; the kit is chosen separately, from i alone.
        out.push_back(BuildDrumProgram(drums[static_cast<size_t>(bank + i) % drums.size()], kit, name, ctx));
    }
    // Checked before any name is claimed. Records are read at fixed offsets, so one program too
    // many or too few would not line up with the bank's slots.
    if (static_cast<int>(out.size()) != y5::BankCount(kLibraryProgram, bank))
        throw std::runtime_error(std::string("bank ") + y5::BankLabel(bank) + " has " + std::to_string(out.size()) +
                                 " programs, not " + std::to_string(y5::BankCount(kLibraryProgram, bank)));
    // Names are given in slot order, so when two programs want the same name the earlier slot gets
    // it and the later one moves to its next candidate.
    for (BuiltProgram& p : out)
        Finish(p, bank, kits, book);
    return out;
}

} // namespace soundset::factory
