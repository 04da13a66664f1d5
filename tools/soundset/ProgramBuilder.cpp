// Turns a program template, a flavour and the bank's sounds into a ProgramRecord.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "records/InitTemplates.h"
#include "tools/soundset/KindWords.h"
#include "tools/soundset/ProgramDesign.h"
#include "tools/soundset/Synth.h"

namespace soundset::factory {

namespace {

using O = y5::OscParamBlock;

int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}

// Kinds to fall back on when no bank a program may use has the kind it asks for; any kind not
// listed falls back on pianos.
struct FallbackRow {
    Kind kind, fallback;
};
constexpr FallbackRow kFallbacks[] = {
    {Kind::SynthPluck, Kind::SynthWave},
    {Kind::SynthLead, Kind::SynthWave},
    {Kind::SynthStrings, Kind::Strings},
    {Kind::Pizzicato, Kind::Strings},
    {Kind::SoloString, Kind::Strings},
    {Kind::SynthBrass, Kind::Brass},
    {Kind::SoloBrass, Kind::Brass},
    {Kind::Harp, Kind::AcousticGuitar},
    {Kind::EthnicPluck, Kind::AcousticGuitar},
    {Kind::Timpani, Kind::Mallet},
    {Kind::Bell, Kind::Mallet},
    {Kind::Voice, Kind::Choir},
    {Kind::AcousticBass, Kind::ElectricBass},
    {Kind::DistortedGuitar, Kind::ElectricGuitar},
    {Kind::PipeOrgan, Kind::Organ},
    {Kind::ReedKeys, Kind::Organ},
    {Kind::Hit, Kind::Noise},
};

Kind Fallback(Kind kind) {
    for (const FallbackRow& row : kFallbacks)
        if (row.kind == kind)
            return row.fallback;
    return Kind::Piano;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return prefix != nullptr && s.rfind(prefix, 0) == 0;
}

// The multisound an oscillator plays: a preferred source if any usable bank has it, else the
// bank's own sounds of the kind, else the internal ones; `pick` chooses within that group.
const LibraryMultisound& Choose(const OscChoice& osc, const BuildContext& ctx, uint64_t pick) {
    Kind kind = osc.kind;
    std::vector<const LibraryMultisound*> all = ctx.library.Candidates(kind, ctx.bank);
    for (int guard = 0; all.empty() && guard < 4; ++guard) {
        kind = Fallback(kind);
        all = ctx.library.Candidates(kind, ctx.bank);
    }
    if (all.empty())
        throw std::runtime_error(std::string("no multisound for kind ") + KindName(osc.kind));
    std::vector<const LibraryMultisound*> group;
    for (const LibraryMultisound* m : all)
        if (StartsWith(m->source, osc.prefer) && m->bank == ctx.bank)
            group.push_back(m);
    if (group.empty())
        for (const LibraryMultisound* m : all)
            if (StartsWith(m->source, osc.prefer))
                group.push_back(m);
    if (group.empty())
        for (const LibraryMultisound* m : all)
            if (m->bank == ctx.bank)
                group.push_back(m);
    if (group.empty())
        group = all;
    return *group[pick % group.size()];
}

std::string Trim(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ')
        --end;
    return s.substr(0, end);
}

// The library's short forms, written out: a program's name is read by a player, not a sampler.
constexpr std::pair<const char*, const char*> kWrittenOut[] = {
    {"Orch Hit", "Tutti Hit"},
    {"Piano & Str", "Piano&String"},
    {"Brass & Str", "Brass&String"},
    {"Gtr & Str", "Guitar&Bows"},
    {"Concert Pno", "Grand Piano"},
    {"Perc Organ", "Click Organ"},
    {"Drawbar Org", "Drawbars"},
    {"Syn Str", "Poly Strings"},
    {"Orch Str", "Orchestra"},
    {"Accord", "Accordion"},
    {"Accrd", "Accordion"},
    {"Acc", "Accordion"},
    {"Acou", "Acoustic"},
    {"Anlg", "Analog"},
    {"Bel", "Bell"},
    {"Brs", "Brass"},
    {"Brt", "Bright"},
    {"Bs", "Bass"},
    {"Celst", "Celesta"},
    {"Cla", "Clav"},
    {"Concertn", "Concertina"},
    {"Didg", "Didgeridoo"},
    {"Dig", "Digital"},
    {"Dist", "Distorted"},
    {"Dr", "Drum"},
    {"Drk", "Dark"},
    {"Elec", "Electric"},
    {"Eng", "English"},
    {"Ens", "Ensemble"},
    {"Flt", "Flute"},
    {"Fr", "French"},
    {"Glocken", "Glockenspiel"},
    {"Gmln", "Gamelan"},
    {"Gtr", "Guitar"},
    {"Harps", "Harpsichord"},
    {"Harpsi", "Harpsichord"},
    {"Harpsicord", "Harpsichord"},
    {"Hps", "Harpsichord"},
    {"Hrp", "Harp"},
    {"Ld", "Lead"},
    {"LdSaw", "Lead Saw"},
    {"Lo", "Low"},
    {"Mbir", "Mbira"},
    {"Mrb", "Marimba"},
    {"Nyl", "Nylon"},
    {"Oct", "Octave"},
    {"Orch", "Orchestra"},
    {"Org", "Organ"},
    {"P2", "Pulse"},
    {"Perc", "Percussive"},
    {"Pizz", "Pizzicato"},
    {"Plk", "Pluck"},
    {"Pno", "Piano"},
    {"Sant", "Santur"},
    {"Shmi", "Shamisen"},
    {"Shng", "Sheng"},
    {"Sitr", "Sitar"},
    {"Sect", "Section"},
    {"Shakuhach", "Shakuhachi"},
    {"Str", "Strings"},
    {"Sx", "Sax"},
    {"Syn", "Synth"},
    {"Tp", "Trumpet"},
    {"Tromb", "Trombone"},
    {"Sqr", "Square"},
    {"Tri", "Triangle"},
    {"Vib", "Vibes"},
    {"Vln", "Violin"},
    {"Whistl", "Whistle"},
    {"Xylo", "Xylophone"},
    {"Trem", "Tremolo"},
    {"Glockenspi", "Glock"},
    {"Glockenspiel", "Glock"},
};

// Shorter stems for stems that leave a flavour's word no room ("Soft Musette" where "Soft
// Accordion" is too long), or that many programs share.
constexpr std::pair<const char*, std::array<const char*, 3>> kOtherStems[] = {
    {"Accordion", {"Musette", "Squeeze", "Bellows"}},
    {"Clarinet", {"Reed", "Woodwind", "Chalumeau"}},
    {"Fretless", {"Bass", "Slide Bass", "Fretless"}},
    {"Shamisen", {"Lute", "Samisen", "Plucked"}},
    {"Flugelhorn", {"Flugel", "Horn", "Cornet"}},
    {"Pad", {"Wash", "Bed", "Texture"}},
    {"Glock", {"Bells", "Chimes", "Glock"}},
    {"Harpsichord", {"Cembalo", "Virginal", "Spinet"}},
    {"Xylophone", {"Mallets", "Woodbar", "Bars"}},
    {"Strings", {"Bows", "Violins", "Section"}},
    {"Orchestra", {"Tutti", "Symphony", "Orchestral"}},
    {"Pizzicato", {"Pizz", "Plucks", "Pizz Bows"}},
    {"Brass", {"Horns", "Section", "Fanfare"}},
    {"Nylon Long", {"Nylon", "Classical", "Spanish"}},
    {"Steel Dark", {"Steel", "Folk", "Western"}},
    {"Celesta", {"Celeste", "Music Box", "Chimes"}},
    {"12 String", {"Jangle", "Twelve", "Strummer"}},
    {"Nylon", {"Classical", "Spanish", "Gut String"}},
    {"Trumpet", {"Cornet", "Bugle", "Horn"}},
    {"Upright", {"Double Bass", "Contrabass", "Wood Bass"}},
    {"Acoustic Bass", {"Upright", "Double Bass", "Wood Bass"}},
    {"Guitar", {"E.Guitar", "Six String", "Axe"}},
    {"Flute", {"Fife", "Flauto", "Piccolo"}},
};

} // namespace

std::vector<std::string> OtherStems(const std::string& stem) {
    std::vector<std::string> out;
    for (const auto& [of, others] : kOtherStems)
        if (stem == of || stem.ends_with(std::string(" ") + of))
            out.insert(out.end(), others.begin(), others.end());
    return out;
}

namespace {

// "Sitar 2" -> "Sitar", "Choir Aah2" -> "Choir Aah", "Pulse 25" -> "Pulse", "Saw A" -> "Saw",
// "Studio Pno" -> "Studio Piano": a multisound's name without what tells it from its neighbours
// (a number or a letter), its short forms written out.
std::string WithoutNumber(const std::string& name) {
    std::string whole = Trim(name);
    for (const auto& [brief, full] : kWrittenOut)
        if (whole.starts_with(std::string(brief) + " ") || whole == brief)
            whole = full + whole.substr(std::strlen(brief));
    std::vector<std::string> words;
    std::string word;
    for (const char c : whole + " ") {
        if (c != ' ') {
            word.push_back(c);
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
    }
    if (words.size() > 1 &&
        std::all_of(words.back().begin(), words.back().end(), [](char c) { return std::isdigit(c); }))
        words.pop_back();
    else if (words.size() > 1 && words.back().size() == 1 && std::isupper(static_cast<unsigned char>(words.back()[0])))
        words.pop_back();
    std::string out;
    for (std::string& w : words) {
        for (const auto& [brief, full] : kWrittenOut)
            if (w == brief)
                w = full;
        while (w.size() > 2 && std::isdigit(static_cast<unsigned char>(w.back())) &&
               std::isalpha(static_cast<unsigned char>(w[w.size() - 2])))
            w.pop_back();
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

// Words that say what a flavour does, best first; a name takes the first that is still free.
const std::vector<const char*>& FlavourWords(Flavour f) {
    // Short words come early enough that long stems still find one that fits; the longer ones
    // after them spare the names of much-used templates a sequence number.
    static const std::vector<std::vector<const char*>> words = {
        {"Classic", "Pure",  "True", "Real", "Fine",  "Studio", "Stage",  "Basic",  "Modern", "Natural",
         "Session", "Prime", "Core", "Home", "Clean", "Plain",  "Simple", "Honest", "Good",   "Solo"},
        {"Bright", "Clear", "Airy", "Crisp", "Lit", "Hi", "Shiny", "Sharp", "Sparkle", "Glassy", "Sunny", "Vivid",
         "Keen", "Open", "Fresh", "Brisk", "Glow", "Sheen", "Gleam"},
        {"Mellow", "Warm", "Dark", "Mild", "Round", "Dim", "Velvet", "Smooth", "Dusky", "Muted", "Cozy", "Dusk", "Low",
         "Amber", "Cocoa", "Shade", "Hushed"},
        {"Soft", "Gentle", "Calm", "Light", "Pale", "Tender", "Quiet", "Silk", "Feather", "Hush", "Easy", "Kind",
         "Sweet", "Faint", "Lulled"},
        {"Punchy", "Hard", "Bold", "Snap", "Hot", "Strong", "Power", "Tough", "Firm", "Hit", "Edge", "Attack", "Loud",
         "Kick"},
        {"Wide", "Twin", "Dual", "Big", "Fat", "Broad", "Stereo", "Lush", "Full", "Rich", "Thick", "Plush", "Grand"},
        {"Octave", "High", "8ve", "Doubled", "Octaves", "Up", "Two", "Tall", "Lofty", "Sky"},
        {"Slow", "Swell", "Lazy", "Rise", "Bloom", "Tidal", "Dawn", "Rising", "Fade", "Grow", "Ease", "Gradual"},
        {"Short", "Tight", "Dry", "Snip", "Stab", "Brief", "Clipped", "Quick", "Pick", "Blip", "Chop", "Dot"},
        {"Singing", "Sing", "Wavy", "Vibrant", "Lyric", "Vocal", "Aria", "Song", "Cantabile", "Ardent"},
        {"Moving", "Sweep", "Flow", "Drift", "Morph", "Wander", "Shift", "Roam", "Sway", "Glide", "Swirl", "Rolling"},
        {"Dirty", "Drive", "Fuzz", "Grit", "Raw", "Crunch", "Gritty", "Rough", "Dusty", "Burnt", "Hairy", "Gravel"},
        {"Deep", "Spacey", "Vast", "Far", "Echo", "Cosmic", "Hall", "Distant", "Space", "Cave", "Abyss", "Astral",
         "Remote"},
    };
    static_assert(static_cast<size_t>(Flavour::Count) == 13);
    return words.at(static_cast<size_t>(f));
}

// The darkest filter a flavour leaves: lower, a bass note's own fundamental would be cut.
constexpr int kLowestCutoff = 14;

// The flavour's changes to the design. Returns false where the flavour does not apply (an
// oscillator pair where it needs a free second oscillator).
bool ApplyFlavour(ProgramTemplate& t, Flavour f) {
    Voicing* voicings[] = {&t.voicing, t.ownVoicing2 ? &t.voicing2 : nullptr};
    auto each = [&](auto change) {
        for (Voicing* v : voicings)
            if (v != nullptr)
                change(*v);
    };
    const bool single = t.osc2.kind == Kind::None;
    switch (f) {
    case Flavour::Plain:
        return true;
    case Flavour::Bright:
        each([](Voicing& v) {
            v.cutoff = Clamp(v.cutoff + 16, 0, 99);
            v.egIntensity = Clamp(v.egIntensity + 8, 0, 99);
            v.velocityToEg = Clamp(v.velocityToEg + 10, -99, 99);
        });
        return true;
    case Flavour::Mellow:
        each([](Voicing& v) {
            v.cutoff = Clamp(v.cutoff - 16, kLowestCutoff, 99);
            v.egIntensity = Clamp(v.egIntensity - 6, 0, 99);
        });
        return true;
    case Flavour::Soft:
        each([](Voicing& v) {
            v.amp.attack = Clamp(v.amp.attack + 10, 0, 99);
            v.filterEnvelope.attack = Clamp(v.filterEnvelope.attack + 10, 0, 99);
            v.velocityToLevel = Clamp(v.velocityToLevel - 12, 0, 99);
            v.cutoff = Clamp(v.cutoff - 8, kLowestCutoff, 99);
        });
        return true;
    case Flavour::Punch:
        each([](Voicing& v) {
            v.amp.attack = 0;
            v.filterEnvelope.attack = 0;
            v.egIntensity = Clamp(v.egIntensity + 14, 0, 99);
            v.velocityToEg = Clamp(v.velocityToEg + 14, -99, 99);
        });
        return true;
    case Flavour::Wide:
        if (!single)
            return false;
        t.osc2 = t.osc1;
        // An acoustic piano's twin beats as its own unison strings do, slower than a chorus.
        t.detune = t.role == Role::Piano ? 3 : 9;
        t.voicing.level = 82;
        if (t.effects.fx1.type == kFxNone)
            t.effects.fx1 = fx::kChorus;
        return true;
    case Flavour::Octave:
        if (!single)
            return false;
        t.osc2 = t.osc1;
        t.interval = 12;
        t.voicing.level = 86;
        t.level2 = 56;
        return true;
    case Flavour::Slow:
        each([](Voicing& v) {
            v.amp.attack = Clamp(v.amp.attack + 20, 0, 52); // a swell of a second or two
            v.amp.release = Clamp(v.amp.release + 18, 0, 70);
            v.filterEnvelope.attack = Clamp(v.filterEnvelope.attack + 24, 0, 70);
            if (v.amp.sustain == 0) { // a decaying sound held out
                v.amp.sustain = 60;
                v.amp.breakPoint = std::max(v.amp.breakPoint, 80);
            }
        });
        return true;
    case Flavour::Short:
        each([](Voicing& v) {
            v.amp.decay = Clamp(v.amp.decay - 10, 0, 99);
            v.amp.slope = Clamp(v.amp.slope - 18, 0, 99);
            v.amp.release = Clamp(v.amp.release - 8, 0, 99);
        });
        return true;
    case Flavour::Vibrato:
        t.pitchMg = {.waveform = 4, .targets = 3, .frequency = 70, .delay = 30, .intensity = 6};
        return true;
    case Flavour::Motion:
        t.vdfMg = {.waveform = 0, .targets = 3, .frequency = 10, .delay = 20, .intensity = 24};
        each([](Voicing& v) { v.cutoff = Clamp(v.cutoff - 10, kLowestCutoff, 99); });
        return true;
    case Flavour::Driven:
        // A driven organ plays into its rotary speaker, as the rock organ does.
        if (t.effects.fx1.type == kFxRotary)
            t.effects = {fx::kOrganDrive, t.effects.fx1};
        else
            t.effects.fx1 = fx::kOverdrive;
        return true;
    case Flavour::Space:
        t.effects.fx2 = t.effects.fx2.type == kFxStereoDelay || t.effects.fx2.type == kFxCrossDelay ? fx::kDelayHall
                        : t.role == Role::Piano                                                     ? fx::kPianoHallLong
                        : t.role == Role::Pad                                                       ? fx::kPadHallLong
                                                                                                    : fx::kHallLong;
        each([](Voicing& v) { v.amp.release = Clamp(v.amp.release + 12, 0, 80); });
        return true;
    default:
        return false;
    }
}

// Small differences between programs made from one design, so that no two are the same.
void Jitter(ProgramTemplate& t, Rng& rng) {
    auto nudge = [&](int& v, int span, int lo, int hi) {
        v = Clamp(v + static_cast<int>(rng.Next() % (2 * span + 1)) - span, lo, hi);
    };
    for (Voicing* v : {&t.voicing, &t.voicing2}) {
        nudge(v->cutoff, 3, 4, 99);
        if (v->amp.attack > 0)
            nudge(v->amp.attack, 2, 1, 99);
        nudge(v->amp.release, 2, 0, 99);
        nudge(v->velocityToLevel, 3, -99, 99);
    }
    if (t.detune != 0)
        nudge(t.detune, 2, -50, 50);
    nudge(t.pitchMg.frequency, 2, 0, 99);
    nudge(t.vdfMg.frequency, 2, 0, 99);
}

void WriteMg(y5::MgBlock& mg, const Modulation& m, bool doubleOsc) {
    mg.Set(y5::MgBlock::kFlags, 0);
    mg.SetWaveform(static_cast<uint8_t>(Clamp(m.waveform, 0, 5)));
    mg.SetTargets(static_cast<uint8_t>(doubleOsc ? (m.targets & 3) : 1));
    mg.SetRestart(m.restart);
    mg.Set(y5::MgBlock::kFrequency, Clamp(m.frequency, 0, 99));
    mg.Set(y5::MgBlock::kDelay, Clamp(m.delay, 0, 99));
    mg.Set(y5::MgBlock::kIntensity, Clamp(m.intensity, 0, 99));
    mg.Set(y5::MgBlock::kTempoSync, 0);
    mg.Set(y5::MgBlock::kNoteValue, 3);
    mg.Set(y5::MgBlock::kTimes, 0);
}

// Keyboard tracking of envelope times shortens decay, slope and release towards the top;
// velocity shortens the attack.
constexpr uint8_t kKeyTimeSwitches = 0x0E;      // decay, slope and release, minus
constexpr uint8_t kVelocityTimeSwitches = 0x01; // attack, minus

void WriteVoicing(y5::OscParamBlock& o, const Voicing& v, bool keepResonance) {
    const PitchEnvelope& p = v.pitchEnvelope;
    o.Set(O::kPitchEgStartLevel, Clamp(p.start, -99, 99));
    o.Set(O::kPitchEgAttackTime, Clamp(p.attack, 0, 99));
    o.Set(O::kPitchEgAttackLevel, Clamp(p.level, -99, 99));
    o.Set(O::kPitchEgDecayTime, Clamp(p.decay, 0, 99));
    o.Set(O::kPitchEgReleaseTime, Clamp(p.release, 0, 99));
    o.Set(O::kPitchEgReleaseLevel, Clamp(p.releaseLevel, -99, 99));
    o.Set(O::kPitchEgVelocityToTime, Clamp(p.velocityToTime, -99, 99));
    o.Set(O::kPitchEgVelocityToIntensity, Clamp(p.velocityToLevel, -99, 99));

    o.Set(O::kVdfCutoff, Clamp(v.cutoff, 0, 99));
    if (keepResonance && v.resonance >= 0)
        o.Set(O::kVdfResonanceByte, Clamp(v.resonance, 0, 99));
    else
        o.Set(O::kVdfResonanceByte, 0x80);
    o.Set(O::kVdfKeyboardCentreKey, 60);
    o.Set(O::kVdfKeyboardTracking, Clamp(v.keyTrack, -99, 99));
    o.Set(O::kVdfEgIntensity, Clamp(v.egIntensity, 0, 99));
    o.Set(O::kVdfKeyboardToEgTime, Clamp(v.keyToTime, 0, 99));
    o.Set(O::kVdfVelocityToEgTime, Clamp(v.velocityToAttack, 0, 99));
    o.Set(O::kVdfVelocityToEgIntensity, Clamp(v.velocityToEg, -99, 99));
    const FilterEnvelope& f = v.filterEnvelope;
    o.Set(O::kVdfEgAttackTime, Clamp(f.attack, 0, 99));
    o.Set(O::kVdfEgAttackLevel, Clamp(f.level, -99, 99));
    o.Set(O::kVdfEgDecayTime, Clamp(f.decay, 0, 99));
    o.Set(O::kVdfEgBreakPoint, Clamp(f.breakPoint, -99, 99));
    o.Set(O::kVdfEgSlopeTime, Clamp(f.slope, 0, 99));
    o.Set(O::kVdfEgSustainLevel, Clamp(f.sustain, -99, 99));
    o.Set(O::kVdfEgReleaseTime, Clamp(f.release, 0, 99));
    o.Set(O::kVdfEgReleaseLevel, Clamp(f.releaseLevel, -99, 99));

    o.Set(O::kLevel, Clamp(v.level, 0, 99));
    o.Set(O::kVdaKeyboardCentreKey, 60);
    o.Set(O::kVdaKeyboardToLevel, Clamp(v.keyToLevel, -99, 99));
    o.Set(O::kVdaVelocityToLevel, Clamp(v.velocityToLevel, -99, 99));
    o.Set(O::kVdaKeyboardToEgTime, Clamp(v.keyToTime, 0, 99));
    o.Set(O::kVdaVelocityToEgTime, Clamp(v.velocityToAttack, 0, 99));
    const AmpEnvelope& a = v.amp;
    o.Set(O::kVdaEgAttackTime, Clamp(a.attack, 0, 99));
    o.Set(O::kVdaEgAttackLevel, Clamp(a.level, 0, 99));
    o.Set(O::kVdaEgDecayTime, Clamp(a.decay, 0, 99));
    o.Set(O::kVdaEgBreakPoint, Clamp(a.breakPoint, 0, 99));
    o.Set(O::kVdaEgSlopeTime, Clamp(a.slope, 0, 99));
    o.Set(O::kVdaEgSustainLevel, Clamp(a.sustain, 0, 99));
    o.Set(O::kVdaEgReleaseTime, Clamp(a.release, 0, 99));

    o.Set(O::kVdfKeyboardTimeSwitches, v.keyToTime != 0 ? kKeyTimeSwitches : 0);
    o.Set(O::kVdfVelocityTimeSwitches, v.velocityToAttack != 0 ? kVelocityTimeSwitches : 0);
    o.Set(O::kVdaKeyboardTimeSwitches, v.keyToTime != 0 ? kKeyTimeSwitches : 0);
    o.Set(O::kVdaVelocityTimeSwitches, v.velocityToAttack != 0 ? kVelocityTimeSwitches : 0);
}

void WriteName(ProgramRecord& p, const std::string& name) {
    if (name.size() > 12)
        throw std::runtime_error("program name longer than 12 characters: " + name);
    uint8_t* field = p.Bytes(ProgramRecord::kName);
    std::fill(field, field + 12, ' ');
    std::copy(name.begin(), name.end(), field);
    field[12] = 0;
}

bool HasDrive(const FxPair& fx) {
    for (int type : {fx.fx1.type, fx.fx2.type})
        if (type == kFxOverdrive || type == kFxDistortion)
            return true;
    return false;
}

uint16_t CharacterMask(const ProgramTemplate& t, Kind kind1, int lowKey, int highKey, Role role) {
    uint16_t mask = 0;
    auto set = [&](int bit) { mask = static_cast<uint16_t>(mask | (1u << bit)); };
    const Voicing& v = t.voicing;
    const int brightness = v.cutoff + v.egIntensity / 2;
    if (brightness >= 72)
        set(kCharBright);
    else if (brightness <= 44)
        set(kCharDark);
    if (v.amp.attack <= 4)
        set(kCharPercussive);
    else if (v.amp.attack >= 20)
        set(kCharSoftAttack);
    set(IsSynthetic(kind1) ? kCharSynthetic : kCharAcoustic);
    set(HasDrive(t.effects) ? kCharDriven : kCharClean);
    if (role == Role::Bass)
        set(kCharLow);
    else if (highKey - lowKey >= 60)
        set(kCharFullRange);
    else if ((lowKey + highKey) / 2 < 50)
        set(kCharLow);
    else if ((lowKey + highKey) / 2 > 70)
        set(kCharHigh);
    else
        set(kCharMiddle);
    if (t.osc2.kind != Kind::None && t.osc2.kind != t.osc1.kind)
        set(kCharLayered);
    else if (t.vdfMg.intensity > 0 || t.vdaMg.intensity > 0)
        set(kCharMoving);
    else
        set(kCharSteady);
    return mask;
}

// Full records keep a filter resonance: synthetic sounds with a filter envelope get some.
void AddResonance(ProgramTemplate& t, Rng& rng) {
    for (Voicing* v : {&t.voicing, &t.voicing2})
        if (IsSynthetic(t.osc1.kind) && v->egIntensity >= 20)
            v->resonance = 30 + static_cast<int>(rng.Next() % 30);
}

} // namespace

namespace {

std::vector<std::string> Stems(const std::vector<std::string>& names, Kind kind) {
    std::vector<std::string> stems;
    auto add = [&](const std::string& stem) {
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            stems.push_back(stem);
    };
    // The names that say what the program plays, as they stand; a long one leaves no room for a
    // flavour's word, so its last word that names the instrument follows ("Warm Brass" for
    // "Synth Brass", "Soft Bell" for "Bell Pad"): never a layer's second sound or a character
    // word ("Studio Pad" for a piano layered with a pad, "Bright Dark" for a dark bell).
    std::vector<std::string> words;
    for (const std::string& name : names) {
        std::string named;
        std::string word;
        for (const char c : name + " ") {
            if (c != ' ' && c != '&') {
                word.push_back(c);
                continue;
            }
            // "12" names a twelve-string guitar only beside "String".
            if (NamesKind(word, kind) && !std::isdigit(static_cast<unsigned char>(word[0])))
                named = word;
            word.clear();
        }
        if (named.empty())
            continue;
        add(name);
        words.push_back(named);
    }
    for (const std::string& word : words)
        add(word);
    if (stems.empty()) {
        const std::string list = KindWordList(kind);
        add(list.substr(0, list.find(' ')));
    }
    // Then the other names of those stems that name the same instrument ("Musette" for an
    // accordion, but no "Double Bass" for an upright piano).
    for (size_t i = 0, count = stems.size(); i < count; ++i)
        for (const std::string& other : OtherStems(stems[i]))
            if (NamesKind(other.substr(other.find_last_of(' ') + 1), kind) ||
                NamesKind(other.substr(0, other.find(' ')), kind))
                add(other);
    return stems;
}

} // namespace

std::vector<std::string> NameCandidates(const std::string& plain, const std::vector<std::string>& stems,
                                        Flavour flavour) {
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (!name.empty() && name.size() <= 12 && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    if (flavour == Flavour::Plain)
        add(plain);
    for (const char* word : FlavourWords(flavour))
        for (const std::string& stem : stems)
            add(std::string(word) + " " + stem);
    // Last, the plain name and the stems: taken by a flavoured program only when every word is
    // taken, and the bases a number is added to.
    add(plain);
    for (const std::string& stem : stems)
        add(stem);
    if (names.empty())
        names.push_back(plain.substr(0, 12));
    return names;
}

BuiltProgram BuildProgram(const ProgramTemplate& source, Flavour flavour, const BuildContext& ctx) {
    ProgramTemplate t = source;
    if (!ApplyFlavour(t, flavour))
        throw std::runtime_error(std::string("flavour does not apply to ") + source.name);
    Rng rng(HashSeed(ctx.seed, 0x5eed));
    Jitter(t, rng);
    if (ctx.fullRecord)
        AddResonance(t, rng);
    const bool doubleOsc = t.osc2.kind != Kind::None;
    if (!t.ownVoicing2) {
        t.voicing2 = t.voicing;
        if (t.level2 >= 0)
            t.voicing2.level = t.level2;
    }

    const uint64_t pick = rng.Next();
    const LibraryMultisound& m1 = Choose(t.osc1, ctx, pick);
    // A detuned or octave twin plays the same multisound; a layer chooses its own.
    const bool twin = doubleOsc && t.osc2.kind == t.osc1.kind && t.osc2.prefer == t.osc1.prefer;
    const LibraryMultisound& m2 = doubleOsc ? (twin ? m1 : Choose(t.osc2, ctx, pick >> 16)) : m1;
    // A vibrato on top of one in the samples would beat against it.
    if (m1.vibrato || m2.vibrato)
        t.pitchMg.intensity = 0;

    BuiltProgram out;
    ProgramRecord& p = out.record;
    p = InitProgramTemplate;
    // Names: the template's, or the multisound's where the template leaves it to the sound; the
    // multisound's name is the second choice of stem.
    const std::string plain = WithoutNumber(t.stem != nullptr ? t.name : m1.name);
    const std::vector<std::string> stems = Stems(
        {WithoutNumber(t.stem != nullptr ? t.stem : m1.name), WithoutNumber(m1.name), t.stem != nullptr ? plain : ""},
        m1.kind);
    out.names = NameCandidates(plain, stems, flavour);
    WriteName(p, out.names.front());
    out.stem = stems.front();
    out.role = t.role;
    out.flavour = flavour;

    p.Set(ProgramRecord::kOscMode, doubleOsc ? ProgramRecord::kOscModeDouble : ProgramRecord::kOscModeSingle);
    p.Set(ProgramRecord::kAssignFlags, 0);
    p.SetMono(t.mono);
    p.Set(ProgramRecord::kOsc1MultisoundBank, m1.bank);
    p.Set(ProgramRecord::kOsc1MultisoundNumber, m1.index);
    p.Set(ProgramRecord::kOsc1Octave, Clamp(t.osc1.octave, -1, 1));
    p.Set(ProgramRecord::kOsc2MultisoundBank, m2.bank);
    p.Set(ProgramRecord::kOsc2MultisoundNumber, m2.index);
    p.Set(ProgramRecord::kOsc2Octave, Clamp(doubleOsc ? t.osc2.octave : 0, -1, 1));
    p.Set(ProgramRecord::kOsc2Interval, Clamp(doubleOsc ? t.interval : 0, -12, 12));
    p.Set(ProgramRecord::kOsc2Detune, Clamp(doubleOsc ? t.detune : 0, -50, 50));
    p.Set(ProgramRecord::kOsc2Delay, Clamp(doubleOsc ? t.delay : 0, 0, 99));

    WriteMg(p.PitchMg(), t.pitchMg, doubleOsc);
    WriteMg(p.VdfMg(), t.vdfMg, doubleOsc);
    WriteMg(p.VdaMg(), t.vdaMg, doubleOsc);
    p.Set(ProgramRecord::kAfterTouchPitch, 0);
    p.Set(ProgramRecord::kAfterTouchPitchMg, Clamp(t.afterTouchVibrato, 0, 99));
    p.Set(ProgramRecord::kAfterTouchCutoff, Clamp(t.afterTouchCutoff, -99, 99));
    p.Set(ProgramRecord::kAfterTouchVdfMg, 0);
    p.Set(ProgramRecord::kAfterTouchVdaMg, 0);
    p.Set(ProgramRecord::kAfterTouchLevel, Clamp(t.afterTouchLevel, -99, 99));
    p.Set(ProgramRecord::kPitchBendRange, Clamp(t.bendRange, -12, 12));
    p.Set(ProgramRecord::kPitchBendCutoff, 0);
    p.Set(ProgramRecord::kCc1PitchMgDepth, Clamp(t.wheelVibrato, 0, 99));
    p.Set(ProgramRecord::kCc1PitchMgSpeed, 1);
    p.Set(ProgramRecord::kCc2VdfMgDepth, 30);
    p.Set(ProgramRecord::kCc2VdfMgSpeed, 1);
    p.Set(ProgramRecord::kCc92VdaMgDepth, 30);
    p.Set(ProgramRecord::kCc92VdaMgSpeed, 0);

    FxPair effects = t.effects;
    if (!ctx.fullRecord && (effects.fx1.type == kFxCompressor || effects.fx2.type == kFxCompressor))
        throw std::runtime_error(std::string("a card program cannot keep the compressor: ") + source.name);
    if (ctx.fullRecord && effects.fx1.type == kFxNone && (t.role == Role::Bass || t.role == Role::Lead))
        effects.fx1 = fx::kCompressor;
    WriteEffects(p.InsertEffects(), effects, rng.Uniform());

    // A multisound made darker or brighter than its source moves its zones' cutoff; the filter
    // takes back half of that, so that a dark sound under a mellow design stays audible.
    t.voicing.cutoff = Clamp(t.voicing.cutoff - m1.cutoffOffset / 2, kLowestCutoff, 99);
    t.voicing2.cutoff = Clamp(t.voicing2.cutoff - m2.cutoffOffset / 2, kLowestCutoff, 99);
    WriteVoicing(p.Osc(0), t.voicing, ctx.fullRecord);
    WriteVoicing(p.Osc(1), t.voicing2, ctx.fullRecord);

    // The range the program plays best in: where its first oscillator's samples were made,
    // moved by its octave.
    out.lowKey = Clamp(m1.lowKey - 12 * t.osc1.octave, 0, 127);
    out.highKey = Clamp(m1.highKey - 12 * t.osc1.octave, 0, 127);
    p.Set(ProgramRecord::kInstrumentCategoryMask, t.instrument);
    t.effects = effects;
    p.Set(ProgramRecord::kCharacterCategoryMask, CharacterMask(t, m1.kind, out.lowKey, out.highKey, t.role));
    return out;
}

BuiltProgram BuildDrumProgram(const DrumTemplate& t, int kit, const std::string& name, const BuildContext& ctx) {
    BuiltProgram out;
    ProgramRecord& p = out.record;
    p = InitProgramTemplate;
    WriteName(p, name);
    out.stem = name.ends_with(" Drums") ? name.substr(0, name.size() - 6) : name;
    out.names = {name};
    for (const char* word : {" Set", " Traps", " Beat", " Kit", " Rhythm", " Groove", " Skins", " Sticks", " Drumset"})
        if (out.stem.size() + std::strlen(word) <= 12)
            out.names.push_back(out.stem + word);
    out.names.push_back(out.stem);
    out.role = Role::Drums;
    out.kit = kit;
    out.lowKey = 35;
    out.highKey = 81;
    p.Set(ProgramRecord::kOscMode, ProgramRecord::kOscModeDrumKit);
    p.Set(ProgramRecord::kAssignFlags, 0);
    p.SetHold(true); // one-shots ring out whatever the note length
    p.Set(ProgramRecord::kOsc1MultisoundBank, 0);
    p.Set(ProgramRecord::kOsc1MultisoundNumber, kit);
    p.Set(ProgramRecord::kOsc2MultisoundBank, 0);
    p.Set(ProgramRecord::kOsc2MultisoundNumber, 0);
    for (y5::MgBlock* mg : {&p.PitchMg(), &p.VdfMg(), &p.VdaMg()})
        WriteMg(*mg, Modulation{}, false);
    p.Set(ProgramRecord::kPitchBendRange, 2);
    Rng rng(HashSeed(ctx.seed, 0xd5));
    FxPair effects = t.effects;
    if (ctx.fullRecord && effects.fx1.type == kFxNone)
        effects.fx1 = fx::kCompressor;
    WriteEffects(p.InsertEffects(), effects, rng.Uniform());
    WriteVoicing(p.Osc(0), t.voicing, false);
    WriteVoicing(p.Osc(1), t.voicing, false);
    p.Set(ProgramRecord::kInstrumentCategoryMask, static_cast<uint16_t>(1u << kInstDrums));
    uint16_t character = (1u << kCharPercussive) | (1u << kCharFullRange) | (1u << kCharSteady);
    character |= HasDrive(effects) ? (1u << kCharDriven) : (1u << kCharClean);
    p.Set(ProgramRecord::kCharacterCategoryMask, character);
    return out;
}

} // namespace soundset::factory
