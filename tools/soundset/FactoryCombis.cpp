// The combis of every card and disk. A combi takes a focus (the kind of program its bank is
// about) and an arrangement: a layer with a complementary sound, a bass split, a split with a
// layer, a stack, a velocity switch, a band split with drums, a solo over a pad, an octave
// double or an orchestra. Its programs come from its own bank first.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "records/InitTemplates.h"
#include "tools/soundset/Factory.h"

namespace soundset::factory {

namespace {

enum class Arrangement : uint8_t { SplitLayer, Layer, Split, Stack, Velocity, Band, LeadPad, Octave, Orchestra, Count };

// A program a combi of the bank may use, with the reference its timbre stores.
struct Candidate {
    int bank, reference;
    const BuiltProgram* program;
    bool own;
};

std::vector<Candidate> Pool(int bank, const FactorySet& set) {
    std::vector<Candidate> pool;
    const std::vector<BuiltProgram>& own = set.banks[bank].programs;
    for (size_t i = 0; i < own.size(); ++i)
        pool.push_back({bank, static_cast<int>(i), &own[i], true});
    if (y5::IsPartialCardBank(bank)) { // cards also reach into the general cards Y01 and Y02
        for (int general : {0, 1})
            if (general != bank)
                for (size_t i = 0; i < set.banks[general].programs.size(); ++i)
                    pool.push_back({general, static_cast<int>(i), &set.banks[general].programs[i], false});
    } else if (y5::IsDiskBank(bank)) { // disks: R01's programs through slots 20..99, Y02's through 100..199
        if (bank != kBankR01)
            for (int r = kDiskMappedFirstReference; r < y5::kDiskSlotCount; ++r)
                pool.push_back({bank, r, ReferencedProgram(set, bank, r), false});
        for (int r = y5::kDiskSlotCount; r < 2 * y5::kDiskSlotCount; ++r)
            pool.push_back({bank, r, ReferencedProgram(set, bank, r), false});
    }
    return pool;
}

class Picker {
public:
    Picker(const std::vector<Candidate>& pool) : pool_(pool) {}

    // The n-th program of a role, the bank's own first; null when no program has the role.
    const Candidate* Pick(Role role, size_t n, const std::vector<const Candidate*>& avoid = {}) const {
        std::vector<const Candidate*> own, other;
        for (const Candidate& c : pool_) {
            if (c.program->role != role || std::find(avoid.begin(), avoid.end(), &c) != avoid.end())
                continue;
            (c.own ? own : other).push_back(&c);
        }
        const std::vector<const Candidate*>& from = own.empty() ? other : own;
        return from.empty() ? nullptr : from[n % from.size()];
    }
    // The first role of the list that some program has.
    const Candidate* PickAny(const std::vector<Role>& roles, size_t n,
                             const std::vector<const Candidate*>& avoid = {}) const {
        for (Role r : roles)
            if (const Candidate* c = Pick(r, n, avoid))
                return c;
        return nullptr;
    }

private:
    const std::vector<Candidate>& pool_;
};

// Per focus: the roles that sit well with it, in order of preference, and the master effects.
// FX1 colours the timbres sent to input 1, FX2 (a reverb) takes everything after it (series
// routing; basses and drums join after FX1).
struct FocusRow {
    Role focus;
    Role complements[4];
    int complementCount;
    FxPair effects;
};
constexpr FocusRow kFocusRows[] = {
    {Role::Piano, {Role::Strings, Role::Pad, Role::Choir}, 3, {fx::kNone, fx::kHall}},
    {Role::Keys, {Role::Pad, Role::Strings, Role::Bell}, 3, {fx::kChorus, fx::kHall}},
    {Role::Organ, {Role::Pad, Role::Choir, Role::Strings}, 3, {fx::kRotary, fx::kRoom}},
    {Role::Pad, {Role::Bell, Role::Pluck, Role::Strings, Role::Choir}, 4, {fx::kChorusDeep, fx::kHallLong}},
    {Role::Strings, {Role::Brass, Role::Choir, Role::Pad, Role::Piano}, 4, {fx::kEnsemble, fx::kConcertHall}},
    {Role::Brass, {Role::Strings, Role::Brass, Role::Pad}, 3, {fx::kNone, fx::kHall}},
    {Role::Wind, {Role::Strings, Role::Pad, Role::Wind}, 3, {fx::kNone, fx::kHall}},
    {Role::Lead, {Role::Pad, Role::Strings, Role::Lead}, 3, {fx::kDelay, fx::kHall}},
    {Role::Guitar, {Role::Strings, Role::Pad, Role::Keys}, 3, {fx::kDelayChorus, fx::kRoom}},
    {Role::Pluck, {Role::Pad, Role::Strings, Role::Bell}, 3, {fx::kCrossDelay, fx::kHallLong}},
    {Role::Bell, {Role::Pad, Role::Strings, Role::Choir}, 3, {fx::kCrossDelay, fx::kHallLong}},
    {Role::Choir, {Role::Strings, Role::Pad, Role::Bell}, 3, {fx::kEnsemble, fx::kHallLong}},
    {Role::Bass, {Role::Keys, Role::Piano, Role::Guitar}, 3, {fx::kChorus, fx::kRoom}},
    {Role::Effect, {Role::Pad, Role::Strings, Role::Keys}, 3, {fx::kFlanger, fx::kHallLong}},
};
// Any other focus (drums).
constexpr FocusRow kOtherFocus{Role::Drums, {Role::Pad, Role::Strings, Role::Keys}, 3, {fx::kNone, fx::kHall}};

const FocusRow& FocusOf(Role focus) {
    for (const FocusRow& row : kFocusRows)
        if (row.focus == focus)
            return row;
    return kOtherFocus;
}

std::vector<Role> Complements(Role focus) {
    const FocusRow& row = FocusOf(focus);
    return {row.complements, row.complements + row.complementCount};
}

// A band split plays in a room whatever leads it.
FxPair MasterEffects(Role focus, Arrangement a) {
    return a == Arrangement::Band ? FxPair{fx::kNone, fx::kRoom} : FocusOf(focus).effects;
}

struct Part {
    const Candidate* candidate;
    int level = 80;
    int keyBottom = 0, keyTop = 127;
    int velocityBottom = 1, velocityTop = 127;
    int transpose = 0, detune = 0, pan = 50;
};

TimbreRecord MakeTimbre(const Part& p, bool insertEffects) {
    TimbreRecord t = InitCombiTimbreTemplate;
    t.Set(TimbreRecord::kBank, p.candidate->bank);
    t.Set(TimbreRecord::kProgram, p.candidate->reference);
    t.Set(TimbreRecord::kLevel, p.level);
    t.Set(TimbreRecord::kTranspose, p.transpose);
    t.Set(TimbreRecord::kDetune, p.detune);
    // Basses and drums skip the colour effect and join at the reverb.
    const Role role = p.candidate->program->role;
    t.Set(TimbreRecord::kOutputAB, role == Role::Bass || role == Role::Drums ? 2 : 1);
    t.Set(TimbreRecord::kOutputCD, 2);
    t.Set(TimbreRecord::kPan, p.pan);
    t.Set(TimbreRecord::kKeyTop, p.keyTop);
    t.Set(TimbreRecord::kKeyBottom, p.keyBottom);
    t.Set(TimbreRecord::kVelocityTop, p.velocityTop);
    t.Set(TimbreRecord::kVelocityBottom, p.velocityBottom);
    t.Set(TimbreRecord::kChannelByte, 0); // the global channel, timbre on
    t.Set(TimbreRecord::kIfxSwitch, insertEffects ? 1 : 0);
    return t;
}

// The key a bass split ends on: a fifth under the top of the bass's sampled range, within
// C3..B3.
int SplitPoint(const BuiltProgram& bass) {
    return std::clamp(bass.highKey - 6, 48, 59);
}

// The parts of one combi, with the part that leads it (its name and effects follow that one)
// and a second that may share the name.
struct Arranged {
    std::vector<Part> parts;
    const Candidate* main = nullptr;
    const Candidate* second = nullptr;
};

// A bass as the focus leads from the left hand: the other arrangements split it off.
Arranged ArrangeBass(Arrangement a, const Candidate* bass, const Picker& picker, size_t n) {
    Arranged r{{}, bass, nullptr};
    const Candidate* right = picker.PickAny(Complements(Role::Bass), n, {bass});
    const Candidate* lead = picker.Pick(Role::Lead, n, {bass});
    const int split = SplitPoint(*bass->program);
    switch (a) {
    case Arrangement::Octave:
        r.parts = {{bass, 84}, {bass, 62, 0, 127, 1, 127, -12, 2}};
        return r;
    case Arrangement::Velocity:
        r.second = picker.Pick(Role::Bass, n + 1, {bass});
        r.parts = {{bass, 84, 0, 127, 1, r.second != nullptr ? 95 : 127}};
        if (r.second != nullptr)
            r.parts.push_back({r.second, 86, 0, 127, 96, 127});
        return r;
    case Arrangement::Band:
        if (const Candidate* drums = picker.Pick(Role::Drums, n); drums != nullptr && right != nullptr) {
            r.parts = {{drums, 84, 0, 47, 1, 127, 12}, {bass, 86, 48, 59, 1, 127, -12}, {right, 80, 60, 127}};
            r.second = right;
            return r;
        }
        break;
    case Arrangement::LeadPad:
        if (lead != nullptr) {
            r.parts = {{bass, 86, 0, split}, {lead, 82, split + 1, 127}};
            r.second = lead;
            return r;
        }
        break;
    default:
        break;
    }
    r.parts = {{bass, 86, 0, split}};
    if (right != nullptr) {
        r.parts.push_back({right, 82, split + 1, 127});
        r.second = right;
        const Candidate* layer = picker.PickAny(Complements(right->program->role), n, {bass, right});
        if (layer != nullptr && a != Arrangement::Split && a != Arrangement::Layer)
            r.parts.push_back({layer, 62, split + 1, 127});
    }
    return r;
}

Arranged Arrange(Arrangement a, Role focus, const Picker& picker, size_t n) {
    Arranged r;
    const Candidate* main = picker.Pick(focus, n);
    if (main == nullptr)
        return r;
    if (focus == Role::Bass)
        return ArrangeBass(a, main, picker, n);
    r.main = main;
    std::vector<Part>& parts = r.parts;
    const Candidate* other = picker.PickAny(Complements(focus), n, {main});
    const Candidate* bass = picker.Pick(Role::Bass, n, {main});
    r.second = other;
    switch (a) {
    case Arrangement::SplitLayer:
        if (bass != nullptr && other != nullptr) {
            const int split = SplitPoint(*bass->program);
            parts = {{main, 82, split + 1, 127}, {other, 62, split + 1, 127}, {bass, 86, 0, split}};
            return r;
        }
        [[fallthrough]];
    case Arrangement::Layer:
        parts.push_back({main, 82});
        if (other != nullptr)
            parts.push_back({other, 66});
        return r;
    case Arrangement::Split:
        if (bass != nullptr) {
            const int split = SplitPoint(*bass->program);
            parts = {{main, 82, split + 1, 127}, {bass, 86, 0, split}};
            r.second = bass;
            return r;
        }
        parts.push_back({main, 84, 60, 127});
        if (other != nullptr)
            parts.push_back({other, 72, 0, 59});
        return r;
    case Arrangement::Stack: {
        const Candidate* twin = picker.Pick(focus, n + 1, {main});
        const Candidate* third = picker.PickAny(Complements(focus), n + 1, {main, twin});
        parts.push_back({main, 78, 0, 127, 1, 127, 0, 0, 50});
        if (twin != nullptr)
            parts.push_back({twin, 66, 0, 127, 1, 127, 0, -6, 28});
        if (third != nullptr)
            parts.push_back({third, 66, 0, 127, 1, 127, 0, 6, 72});
        r.second = twin != nullptr ? twin : third;
        return r;
    }
    case Arrangement::Velocity: {
        const Candidate* hard = picker.Pick(focus, n + 1, {main});
        parts.push_back({main, 80, 0, 127, 1, hard != nullptr ? 95 : 127});
        if (hard != nullptr)
            parts.push_back({hard, 82, 0, 127, 96, 127});
        if (other != nullptr)
            parts.push_back({other, 54});
        return r;
    }
    case Arrangement::Band: {
        const Candidate* drums = picker.Pick(Role::Drums, n, {main});
        if (drums != nullptr && bass != nullptr) {
            // Drums on the lowest keys (C1 plays the kick), bass on the octave below middle C.
            parts = {{drums, 84, 0, 47, 1, 127, 12}, {bass, 86, 48, 59, 1, 127, -12}, {main, 80, 60, 127}};
            return r;
        }
        parts.push_back({main, 82});
        if (other != nullptr)
            parts.push_back({other, 64});
        return r;
    }
    case Arrangement::LeadPad: {
        const Candidate* lead = focus == Role::Lead ? main : picker.Pick(Role::Lead, n, {main});
        const Candidate* pad = picker.PickAny({Role::Pad, Role::Strings, Role::Choir}, n, {main, lead});
        if (lead != nullptr && pad != nullptr) {
            parts = {{lead, 84, 60, 127}, {pad, 72, 0, 59}};
            if (lead != main && focus != Role::Pad && focus != Role::Strings && focus != Role::Choir)
                parts.push_back({main, 60, 0, 59});
            r.main = lead;
            r.second = pad;
            return r;
        }
        parts.push_back({main, 82});
        return r;
    }
    case Arrangement::Octave:
        parts = {{main, 82}, {main, 58, 0, 127, 1, 127, 12, 3}};
        r.second = nullptr;
        return r;
    case Arrangement::Orchestra: {
        const Candidate* strings = picker.Pick(Role::Strings, n);
        const Candidate* brass = picker.Pick(Role::Brass, n, {strings});
        const Candidate* wind = picker.Pick(Role::Wind, n, {strings, brass});
        if (strings != nullptr && brass != nullptr) {
            parts = {{strings, 80}, {brass, 74, 0, 127, 90, 127}};
            if (wind != nullptr)
                parts.push_back({wind, 64, 60, 127});
            if (main != strings && main != brass && main != wind)
                parts.push_back({main, 66});
            r.second = main == strings ? brass : strings;
            return r;
        }
        parts.push_back({main, 82});
        if (other != nullptr)
            parts.push_back({other, 66});
        return r;
    }
    default:
        return r;
    }
}

// A program's stem in at most `room` characters: whole, else its last word ("Warm Brass" for
// "Brass"), never a word cut short; empty where neither fits.
std::string TrimmedStem(const Candidate* c, size_t room) {
    if (c == nullptr)
        return {};
    const std::string& stem = c->program->stem;
    if (stem.size() <= room)
        return stem;
    const size_t space = stem.find_last_of(' ');
    const std::string last = space == std::string::npos ? stem : stem.substr(space + 1);
    return last.size() <= room ? last : std::string();
}

// Name candidates of a combi: its leading stem with a word for the arrangement, both stems
// joined, then the second stem with the word; shortened stems only when nothing else fits.
std::vector<std::string> CombiNames(Arrangement a, const Arranged& r, size_t j) {
    static const std::vector<std::vector<const char*>> words = {
        {"Stage", "Setup", "Combo", "Rig", "Deck", "Zones", "Station", "Desk"},
        {"Layer", "Blend", "Mix", "Meld", "Pair", "Fusion", "Union", "Weave"},
        {"Split", "& Bass", "Duo", "Two", "Halves", "Hands", "Divide"},
        {"Stack", "Wall", "Wash", "Mass", "Cloud", "Tower", "Heap", "Pile"},
        {"Touch", "Force", "Strike", "Accent", "Dynamic", "Response"},
        {"Band", "Jam", "Groove", "Trio", "Gig", "Crew", "Quartet", "Session"},
        {"Solo", "Lead", "Top", "Over", "Line", "Melody", "Above", "Tune"},
        {"Octave", "Twin", "Double", "8ve", "Unison", "Doubled", "Octaves"},
        {"Tutti", "Score", "Suite", "Section", "Symphony", "Ensemble", "Concert", "Finale", "Overture", "Anthem",
         "Opus"},
    };
    std::vector<const char*> list = words[static_cast<size_t>(a)];
    std::rotate(list.begin(), list.begin() + static_cast<long>(j % list.size()), list.end());
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (!name.empty() && name.size() <= 12 && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    const std::string main = TrimmedStem(r.main, 12), second = TrimmedStem(r.second, 12);
    for (const char* w : list)
        add(main + " " + w);
    if (!second.empty() && second != main) {
        add(main + (a == Arrangement::Split ? "/" : "&") + second);
        for (const char* w : list)
            add(second + " " + w);
    }
    for (const char* w : list)
        if (const std::string shorter = TrimmedStem(r.main, 11 - std::string(w).size()); !shorter.empty())
            add(shorter + " " + w);
    // Then the programs' own names, and each stem's last word with the words.
    for (const Candidate* c : {r.main, r.second})
        if (c != nullptr)
            if (std::string name(reinterpret_cast<const char*>(c->program->record.bytes), 12);
                name.find_last_not_of(' ') != std::string::npos)
                add(name.substr(0, name.find_last_not_of(' ') + 1));
    for (const char* w : list)
        if (const std::string shorter = TrimmedStem(r.second, 11 - std::string(w).size()); !shorter.empty())
            add(shorter + " " + w);
    for (const std::string& stem : {main, second})
        for (const std::string& other : OtherStems(stem))
            for (const char* w : list)
                add(other + " " + w);
    add(main); // the bases a number is added to when everything else is taken
    add(second);
    add(TrimmedStem(r.main, 9));
    return names;
}

void WriteCombiName(CombiRecord& c, const std::string& name) {
    uint8_t* field = c.Bytes(CombiRecord::kName);
    std::fill(field, field + 12, ' ');
    std::copy(name.begin(), name.end(), field);
    field[12] = 0;
}

// The roles a bank is about, most frequent first.
std::vector<Role> FocusRoles(const std::vector<BuiltProgram>& programs) {
    std::map<Role, int> counts;
    for (const BuiltProgram& p : programs)
        ++counts[p.role];
    std::vector<std::pair<int, Role>> order;
    for (const auto& [role, count] : counts)
        if (role != Role::Drums && role != Role::Effect)
            order.push_back({-count, role});
    std::sort(order.begin(), order.end());
    std::vector<Role> roles;
    // A bank where pianos are more than an aside opens with a piano combi.
    if (counts[Role::Piano] * 12 >= static_cast<int>(programs.size()))
        roles.push_back(Role::Piano);
    for (const auto& [count, role] : order)
        if (role != Role::Piano || roles.empty())
            roles.push_back(role);
    if (roles.empty())
        roles.push_back(Role::Effect);
    return roles;
}

} // namespace

std::vector<CombiRecord> BuildBankCombis(int bank, const FactorySet& set, FactoryBook& book) {
    const std::vector<Candidate> pool = Pool(bank, set);
    const Picker picker(pool);
    const std::vector<Role> focusRoles = FocusRoles(set.banks[bank].programs);
    const bool full = bank == kBankN01;
    const int count = y5::BankCount(kLibraryCombi, bank);
    const int arrangements = static_cast<int>(Arrangement::Count);

    std::vector<CombiRecord> combis;
    for (int j = 0; j < count; ++j) {
        const Arrangement a = static_cast<Arrangement>(j % arrangements);
        // The focus moves on every round of arrangements and every few combis, so that each
        // role meets each arrangement.
        const Role focus = focusRoles[static_cast<size_t>(j / 3 + j) % focusRoles.size()];
        const size_t n = static_cast<size_t>(j / arrangements);
        Arranged arranged = Arrange(a, focus, picker, n);
        if (arranged.parts.empty()) // the focus has no program here: the bank's main role leads
            arranged = Arrange(a, focusRoles.front(), picker, n);
        const std::vector<Part>& parts = arranged.parts;
        if (parts.empty() || parts.size() > 8)
            throw std::runtime_error(std::string("no combi arrangement in bank ") + y5::BankLabel(bank));

        CombiRecord c = InitCombiTemplate;
        const BuiltProgram& lead = *arranged.main->program;
        WriteCombiName(c, book.UniqueName(FactoryBook::kCombi, CombiNames(a, arranged, static_cast<size_t>(j))));

        CommonRecord& common = c.Common();
        FxPair master = MasterEffects(lead.role, a);
        master.serial = true;
        WriteEffects(common.Effects(), master, static_cast<double>(j % 7) / 6.0);

        uint16_t instrument = 0;
        for (size_t t = 0; t < parts.size(); ++t) {
            c.Timbre(t) = MakeTimbre(parts[t], full);
            instrument |= parts[t].candidate->program->record.Get(ProgramRecord::kInstrumentCategoryMask);
        }
        for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t) {
            if (t < parts.size()) {
                c.Program(t) = parts[t].candidate->program->record;
            } else {
                ProgramRecord off = InitProgramTemplate;
                std::fill(off.Bytes(ProgramRecord::kName), off.Bytes(ProgramRecord::kName) + 12, '-');
                c.Program(t) = off;
            }
        }
        // Character: the leading program's, with the combi's own texture and register.
        uint16_t character = lead.record.Get(ProgramRecord::kCharacterCategoryMask) & 0x00FF;
        bool split = false;
        for (const Part& p : parts)
            split = split || p.keyBottom > 0 || p.keyTop < 127;
        character |= split ? (1u << kCharFullRange) : (lead.record.Get(ProgramRecord::kCharacterCategoryMask) & 0x0F00);
        character |= split ? (1u << kCharSplit) : parts.size() > 1 ? (1u << kCharLayered) : (1u << kCharSteady);
        c.Set(CombiRecord::kInstrumentCategoryMask, instrument);
        c.Set(CombiRecord::kCharacterCategoryMask, character);
        combis.push_back(c);
    }
    return combis;
}

} // namespace soundset::factory
