#include "tools/soundset/ProgramAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/soundset/Assembly.h"
#include "tools/soundset/Synth.h"

namespace soundset::factory {

namespace {

using O = y5::OscParamBlock;

constexpr int kLevelPasses = 3;
constexpr double kLevelTolerance = 0.5; // dB
constexpr int kLiftSteps = 3;
constexpr double kShortfall = 1.5; // dB under the target at full level that calls for a lift
constexpr int kSeparateRounds = 24;
constexpr int kFlavourSteps = 3; // then another multisound as well
constexpr int kOtherTakes = 4;   // then a shorter envelope
// The keys every program is measured on: C2, C4 and C6; a drum program's kick, snare and open hat.
constexpr int kKeys[] = {36, 60, 84};
constexpr int kDrumKeys[] = {36, 38, 46};
constexpr int kNotes = 3, kMiddle = 1, kTop = 2;
constexpr double kHeld = 1.5, kRelease = 0.5;                  // C2 and C6
constexpr double kPitchFrom = 0.3, kPitchTo = 2.0;             // seconds of the held C4: after the attack
constexpr double kVibratoWindow = 0.05, kEnsembleWindow = 0.2; // pitch windows, seconds
constexpr double kOnset = 0.3;                                 // the spectra's first window, seconds
constexpr double kAudibleDb = 30; // bands further below a window's loudest band do not count

bool IsDrums(const ProgramRecord& p) {
    return p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
}

// Each thread keeps one audition for all the programs it plays.
Audition& ThreadAudition() {
    thread_local Audition audition;
    if (!audition.Ready())
        throw std::runtime_error("the wave data could not be loaded for the auditions");
    return audition;
}

double ReferenceLoudness(const ProgramRecord& p) {
    return IntegratedLoudness(ThreadAudition().Play(p, LoudnessNotes(p)));
}

// Oscillator levels are linear gains (0..99); a change of `db` scales both.
void ScaleLevels(ProgramRecord& p, double db) {
    for (size_t osc = 0; osc < 2; ++osc) {
        const int level = p.Osc(osc).Get(O::kLevel);
        const long scaled = std::lround(level * std::pow(10.0, db / 20.0));
        p.Osc(osc).Set(O::kLevel, static_cast<uint8_t>(std::clamp<long>(scaled, 1, 99)));
    }
}

bool AtFullLevel(const ProgramRecord& p) {
    return p.Osc(0).Get(O::kLevel) >= 99;
}

// What lifts a note that stays too quiet at full level, one step more each time: a gentler
// velocity response (velocity 100 then plays nearer the top of the curve), then a longer ring
// (decay and slope), then an opener filter.
void Lift(ProgramRecord& p, int step) {
    for (size_t osc = 0; osc < 2; ++osc) {
        O& o = p.Osc(osc);
        auto add = [&](y5::U8Field field, int change) {
            o.Set(field, static_cast<uint8_t>(std::clamp(o.Get(field) + change, 0, 99)));
        };
        switch (step) {
        case 1:
            o.Set(O::kVdaVelocityToLevel,
                  static_cast<uint8_t>(static_cast<int8_t>(o.Get(O::kVdaVelocityToLevel)) / 2 & 0xFF));
            break;
        case 2:
            if (o.Get(O::kVdaEgSustainLevel) < 50) {
                add(O::kVdaEgDecayTime, 10);
                add(O::kVdaEgBreakPoint, 10);
                add(O::kVdaEgSlopeTime, 10);
            }
            break;
        default:
            add(O::kVdfCutoff, 10);
            break;
        }
    }
}

const LibraryMultisound* MultisoundOf(const SoundLibrary& library, int bank, int index) {
    for (const LibraryMultisound& m : library.Multisounds(bank))
        if (m.index == index)
            return &m;
    return nullptr;
}

// Kinds whose samples hold harmonic partials (not stretched strings, bars, bells or noise).
constexpr Kind kHarmonicKinds[] = {
    Kind::Organ, Kind::PipeOrgan, Kind::ReedKeys,   Kind::Strings,   Kind::SoloString, Kind::SynthStrings,
    Kind::Brass, Kind::SoloBrass, Kind::SynthBrass, Kind::Flute,     Kind::Reed,       Kind::Choir,
    Kind::Voice, Kind::SynthWave, Kind::SynthLead,  Kind::SynthBass, Kind::Pad};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The moves that part a program from one it sounds like, `step` times over, the way its flavour
// goes: brighter attacks (or, where the filter is open already, a brightening equaliser in a free
// first effect unit), shorter or slower envelopes, a darker filter for a mellow one (or, where it
// is closed already, a shorter envelope), or else an opener filter, and a darker one where it is
// open already. Closing the filter of a program that is not meant to be mellow would leave its
// high notes bare sines. False where nothing is left to move.
bool MoveApart(ProgramRecord& p, Flavour flavour, int step) {
    const bool brighter = flavour == Flavour::Bright || flavour == Flavour::Punch;
    const bool open = p.Osc(0).Get(O::kVdfCutoff) + p.Osc(0).Get(O::kVdfEgIntensity) / 2 >= 80;
    if (brighter && open && p.InsertEffects().Get(EffectBlock::kFx1Type) == kFxNone) {
        WriteEffectUnit(p.InsertEffects(), 0, fx::kEqBright, 0.5);
        if (step == 1)
            return true;
        --step;
    }
    if (brighter && open)
        return false;
    for (size_t osc = 0; osc < 2; ++osc) {
        O& o = p.Osc(osc);
        auto add = [&](y5::U8Field field, int change, int lo, int hi) {
            o.Set(field, static_cast<uint8_t>(std::clamp(o.Get(field) + change * step, lo, hi)));
        };
        const bool dark = o.Get(O::kVdfCutoff) <= 20;
        const bool shut = o.Get(O::kVdfCutoff) + o.Get(O::kVdfEgIntensity) / 2 < 80;
        switch (flavour) {
        case Flavour::Bright:
        case Flavour::Punch: // with the filter shut enough to open further
            add(O::kVdfEgIntensity, 12, 0, 99);
            add(O::kVdfCutoff, 4, 0, 99);
            break;
        case Flavour::Mellow:
            if (!dark) {
                add(O::kVdfCutoff, -10, 14, 99);
                break;
            }
            [[fallthrough]];
        case Flavour::Short:
            add(O::kVdaEgDecayTime, -6, 0, 99);
            add(O::kVdaEgSlopeTime, -8, 0, 99);
            break;
        case Flavour::Slow:
            add(O::kVdaEgAttackTime, 6, 0, 80);
            add(O::kVdaEgReleaseTime, 6, 0, 80);
            break;
        default:
            add(O::kVdfCutoff, shut ? 8 : -10, 14, 99);
            break;
        }
    }
    return true;
}

// The bank's other multisounds of the kind oscillator 1 plays, those of the same source first (a
// brighter or darker take of it).
std::vector<const LibraryMultisound*> OtherTakes(const ProgramRecord& p, const SoundLibrary& library, int bank) {
    const LibraryMultisound* current =
        MultisoundOf(library, p.Get(ProgramRecord::kOsc1MultisoundBank), p.Get(ProgramRecord::kOsc1MultisoundNumber));
    std::vector<const LibraryMultisound*> others;
    if (current == nullptr)
        return others;
    for (bool sameSource : {true, false})
        for (const LibraryMultisound* m : library.Candidates(current->kind, bank))
            if (m != current && (m->source == current->source) == sameSource)
                others.push_back(m);
    return others;
}

// Oscillator 1 plays `next` instead; an oscillator 2 playing the same multisound follows.
void PlayAnother(ProgramRecord& p, const LibraryMultisound& next) {
    const int msBank = p.Get(ProgramRecord::kOsc1MultisoundBank), msIndex = p.Get(ProgramRecord::kOsc1MultisoundNumber);
    const bool twin =
        p.Get(ProgramRecord::kOsc2MultisoundBank) == msBank && p.Get(ProgramRecord::kOsc2MultisoundNumber) == msIndex;
    p.Set(ProgramRecord::kOsc1MultisoundBank, next.bank);
    p.Set(ProgramRecord::kOsc1MultisoundNumber, next.index);
    if (next.vibrato) // one vibrato at a time
        p.PitchMg().Set(y5::MgBlock::kIntensity, 0);
    if (twin) {
        p.Set(ProgramRecord::kOsc2MultisoundBank, next.bank);
        p.Set(ProgramRecord::kOsc2MultisoundNumber, next.index);
    }
}

// Step `step` away from a program that sounds alike: the flavour's own moves, then up to
// kOtherTakes of the bank's other takes of the kind one by one, then a shorter envelope (a real
// move for any note that decays), then a darker filter as well.
void MoveAway(ProgramRecord& p, Flavour flavour, const SoundLibrary& library, int bank, int step) {
    int left = step;
    if (MoveApart(p, flavour, std::min(step, kFlavourSteps)))
        left -= kFlavourSteps;
    if (left <= 0)
        return;
    const std::vector<const LibraryMultisound*> others = OtherTakes(p, library, bank);
    const int takes = std::min(static_cast<int>(others.size()), kOtherTakes);
    if (left <= takes) {
        PlayAnother(p, *others[static_cast<size_t>(left - 1)]);
        return;
    }
    left -= takes;
    MoveApart(p, Flavour::Short, std::min(left, kFlavourSteps));
    if (left > kFlavourSteps)
        MoveApart(p, Flavour::Mellow, std::min(left - kFlavourSteps, kFlavourSteps));
}

} // namespace

struct ProgramAudit::Character {
    // What a program plays, as the checks group it: a pitch at all (not drums, noises, hits or
    // sound effects); a pitch no intended detune blurs (no ensemble or detuned oscillator pair:
    // what remains is vibrato and the pitch envelope); a steady harmonic tone that not even a
    // vibrato moves. The pitch is measured before the effects, whose echoes joining in would
    // shift the phase of the sum as a pitch step would.
    Kind kind = Kind::None;
    bool pitched = false, undetuned = false, steady = false;
};

struct ProgramAudit::Figures {
    double lufs = 0;
    int harmonic = 1;
    double swing = 0, offset = 0; // cents at C4: peak to peak, and the median from the note
    double sineShare = 0;         // share of the C6 note's energy below twice its fundamental
    bool finite = true;
    float peak = 0, quietest = 1; // the loudest sample of all notes, the loudest of the quietest note
    int clicks = 0;
    std::vector<double> bands; // per note, its onset then the rest: kThirdOctaveBands levels each
};

namespace {

ProgramAudit::Character CharacterOf(const ProgramRecord& p, const SoundLibrary& library) {
    ProgramAudit::Character c;
    if (IsDrums(p))
        return c;
    const LibraryMultisound* m1 =
        MultisoundOf(library, p.Get(ProgramRecord::kOsc1MultisoundBank), p.Get(ProgramRecord::kOsc1MultisoundNumber));
    const LibraryMultisound* m2 =
        MultisoundOf(library, p.Get(ProgramRecord::kOsc2MultisoundBank), p.Get(ProgramRecord::kOsc2MultisoundNumber));
    if (m1 == nullptr || m2 == nullptr)
        return c;
    c.kind = m1->kind;
    const bool effect = (p.Get(ProgramRecord::kInstrumentCategoryMask) & (1u << kInstEffect)) != 0;
    c.pitched = c.kind != Kind::Noise && c.kind != Kind::Hit && !effect;
    const bool single = p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeSingle;
    c.undetuned = c.pitched && !m1->detuned && (single || (!m2->detuned && p.Get(ProgramRecord::kOsc2Detune) == 0));
    c.steady = c.undetuned && p.PitchMg().Get(y5::MgBlock::kIntensity) == 0 && !m1->vibrato &&
               (single || (!m2->vibrato && p.Get(ProgramRecord::kOsc2Interval) == 0)) &&
               std::find(std::begin(kHarmonicKinds), std::end(kHarmonicKinds), c.kind) != std::end(kHarmonicKinds);
    return c;
}

ProgramAudit::Figures MeasureProgram(const ProgramRecord& p, const ProgramAudit::Character& character) {
    ProgramAudit::Figures f;
    Audition& audition = ThreadAudition();
    const bool drums = IsDrums(p);
    const double fundamental = KeyHz(60) * std::pow(2.0, drums ? 0 : p.Get(ProgramRecord::kOsc1Octave));
    for (int n = 0; n < kNotes; ++n) {
        const bool middle = n == kMiddle;
        const NotePlay note{drums ? kDrumKeys[n] : kKeys[n], 100, middle ? kPitchTo : kHeld, middle ? 1.0 : kRelease};
        Take dry;
        const Take take = audition.Play(p, {note}, middle ? &dry : nullptr);
        f.finite = f.finite && take.finite;
        f.peak = std::max(f.peak, take.peak);
        f.quietest = std::min(f.quietest, take.peak);
        const auto from = static_cast<size_t>(Samples(kPitchFrom)), onset = static_cast<size_t>(Samples(kOnset));
        const auto heldEnd = static_cast<size_t>(Samples(note.heldSeconds));
        f.clicks += CountClicks(take, from, heldEnd);
        for (const auto& [begin, end] : {std::pair{size_t{0}, onset}, std::pair{onset, take.left.size()}}) {
            const std::vector<double> bands = ThirdOctaveLevels(SpectrumOf(take, begin, end));
            f.bands.insert(f.bands.end(), bands.begin(), bands.end());
        }
        if (n == kTop)
            f.sineShare = ShareBelow(SpectrumOf(take, 0, take.left.size()), 2 * fundamental * 4);
        if (middle) {
            f.lufs = drums ? ReferenceLoudness(p) : IntegratedLoudness(take);
            // Bars and bells have no harmonics above the fundamental to follow.
            const bool bars =
                character.kind == Kind::Mallet || character.kind == Kind::Bell || character.kind == Kind::Timpani;
            f.harmonic = bars ? 1 : StrongestHarmonic(dry, fundamental, from, heldEnd);
            const double window = character.undetuned ? kVibratoWindow : kEnsembleWindow;
            const std::vector<double> cents = PitchCents(dry, fundamental, f.harmonic, from, heldEnd, window);
            if (!cents.empty()) {
                const auto [lo, hi] = std::minmax_element(cents.begin(), cents.end());
                f.swing = *hi - *lo;
                f.offset = Median(cents);
            }
        }
    }
    return f;
}

// The largest difference (dB) between two programs' bands, over the bands within kAudibleDb of
// the loudest band of their window in either program.
double Distance(const ProgramAudit::Figures& a, const ProgramAudit::Figures& b) {
    double largest = 0;
    for (size_t w = 0; w + kThirdOctaveBands <= a.bands.size(); w += kThirdOctaveBands) {
        const auto first = a.bands.begin() + static_cast<long>(w), second = b.bands.begin() + static_cast<long>(w);
        const double topA = *std::max_element(first, first + kThirdOctaveBands);
        const double topB = *std::max_element(second, second + kThirdOctaveBands);
        for (int k = 0; k < kThirdOctaveBands; ++k)
            if (first[k] >= topA - kAudibleDb || second[k] >= topB - kAudibleDb)
                largest = std::max(largest, std::fabs(first[k] - second[k]));
    }
    return largest;
}

void Close(std::FILE* out, const std::string& path) {
    if (std::fclose(out) != 0)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

std::FILE* OpenToWrite(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr)
        throw std::runtime_error("cannot write " + path);
    return out;
}

std::vector<NotePlay> LoudnessNotes(const ProgramRecord& program) {
    if (IsDrums(program))
        return {{36, 100, 1.0, 0.5}, {38, 100, 1.0, 0.5}};
    return {{60, 100, 2.0, 1.0}};
}

ProgramAudit::ProgramAudit(FactorySet& set, const SoundLibrary& library, int threads)
    : library_(library), threads_(threads) {
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        for (BuiltProgram& p : set.banks[bank].programs) {
            programs_.push_back(&p);
            built_.push_back(p.record);
            banks_.push_back(bank);
            characters_.push_back(CharacterOf(p.record, library));
        }
    settled_.resize(programs_.size());
    figures_.resize(programs_.size());
    measured_.assign(programs_.size(), false);
}

ProgramAudit::~ProgramAudit() = default;

ProgramRecord ProgramAudit::Adjusted(size_t i, int apart, int lift) const {
    ProgramRecord p = built_[i];
    if (apart > 0)
        MoveAway(p, programs_[i]->flavour, library_, banks_[i], apart);
    for (int step = 1; step <= lift; ++step)
        Lift(p, step);
    return p;
}

void ProgramAudit::Level(const std::vector<size_t>& which) {
    RunParallel(which.size(), threads_, [&](size_t i) {
        const size_t j = which[i];
        Settled& s = settled_[j];
        ProgramRecord& p = programs_[j]->record;
        for (int lift = 0;; ++lift) {
            const ProgramRecord levels = p;
            p = Adjusted(j, s.apart, lift);
            for (size_t osc = 0; osc < 2; ++osc)
                p.Osc(osc).Set(O::kLevel, levels.Osc(osc).Get(O::kLevel));
            double change = 0;
            for (int pass = 0;; ++pass) {
                s.lufs = static_cast<float>(ReferenceLoudness(p));
                change = kTargetLufs - s.lufs;
                if (std::fabs(change) <= kLevelTolerance || pass == kLevelPasses)
                    break;
                ScaleLevels(p, change);
            }
            s.lift = static_cast<uint8_t>(lift);
            if (lift == kLiftSteps || change < kShortfall || !AtFullLevel(p))
                return;
        }
    });
}

void ProgramAudit::Measure(const std::vector<size_t>& which) {
    RunParallel(which.size(), threads_, [&](size_t i) {
        figures_[which[i]] = MeasureProgram(programs_[which[i]]->record, characters_[which[i]]);
    });
    for (size_t i : which)
        measured_[i] = true;
}

void ProgramAudit::Settle() {
    std::vector<size_t> all(programs_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    Level(all);
    SeparateAlike();
}

void ProgramAudit::SeparateAlike() {
    std::vector<size_t> all(programs_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    Measure(all);
    for (int round = 0; round < kSeparateRounds; ++round) {
        std::vector<size_t> alike;
        for (size_t j = 0; j < programs_.size(); ++j)
            for (size_t i = 0; i < j; ++i)
                if (Distance(figures_[i], figures_[j]) < kSeparateDb) {
                    alike.push_back(j);
                    break;
                }
        if (alike.empty())
            return;
        for (size_t j : alike) {
            // From the program as it was built, so that steps do not pile up past their limits.
            ++settled_[j].apart;
            characters_[j] = CharacterOf(Adjusted(j, settled_[j].apart, 0), library_);
        }
        Level(alike);
        Measure(alike);
    }
}

void ProgramAudit::Apply(const ProgramLevel* rows, size_t count) {
    const std::string remedy = ": the table is stale, run scripts/measure-factory-levels.sh and build again";
    if (count != programs_.size())
        throw std::runtime_error("the level table has " + std::to_string(count) + " rows for " +
                                 std::to_string(programs_.size()) + " programs" + remedy);
    std::vector<int> indexInBank(kLibraryBankCount, 0);
    for (size_t i = 0; i < count; ++i) {
        const ProgramLevel& row = rows[i];
        ProgramRecord& p = programs_[i]->record;
        const std::string name(reinterpret_cast<const char*>(p.bytes), 12);
        const int index = indexInBank[banks_[i]]++;
        if (std::string(y5::BankLabel(banks_[i])) != row.bank || row.index != index || name != row.name)
            throw std::runtime_error(std::string("the level table's row ") + std::to_string(i) + " is " + row.bank +
                                     " " + std::to_string(row.index) + " \"" + row.name + "\" where the catalog has " +
                                     y5::BankLabel(banks_[i]) + " " + std::to_string(index) + " \"" + name + "\"" +
                                     remedy);
        p = Adjusted(i, row.apart, row.lift);
        p.Osc(0).Set(O::kLevel, row.level1);
        p.Osc(1).Set(O::kLevel, row.level2);
        settled_[i] = {row.lift, row.apart, row.lufs};
        characters_[i] = CharacterOf(p, library_);
    }
}

void ProgramAudit::WriteLevels(const std::string& path) const {
    std::FILE* out = OpenToWrite(path);
    std::fprintf(out,
                 "// Written by y5factory --levels (scripts/measure-factory-levels.sh): what every factory program\n"
                 "// measured through the engine, in the order of the banks. Bank, index, name, oscillator levels,\n"
                 "// lift steps, steps apart, and the loudness of its reference notes in LUFS.\n"
                 "#include \"tools/soundset/ProgramAudit.h\"\n\n"
                 "namespace soundset::factory {\n\n"
                 "// clang-format off\n"
                 "const ProgramLevel kProgramLevels[] = {\n");
    std::vector<int> indexInBank(kLibraryBankCount, 0);
    for (size_t i = 0; i < programs_.size(); ++i) {
        const ProgramRecord& p = programs_[i]->record;
        const std::string name(reinterpret_cast<const char*>(p.bytes), 12);
        std::fprintf(out, "    {\"%s\", %d, \"%s\", %d, %d, %d, %d, %.2ff},\n", y5::BankLabel(banks_[i]),
                     indexInBank[banks_[i]]++, name.c_str(), p.Osc(0).Get(O::kLevel), p.Osc(1).Get(O::kLevel),
                     settled_[i].lift, settled_[i].apart, settled_[i].lufs);
    }
    std::fprintf(out, "};\n"
                      "// clang-format on\n"
                      "const size_t kProgramLevelCount = sizeof kProgramLevels / sizeof kProgramLevels[0];\n\n"
                      "} // namespace soundset::factory\n");
    Close(out, path);
}

void ProgramAudit::MeasureFigures(size_t every) {
    std::vector<size_t> which;
    for (size_t i = 0; i < programs_.size(); i += std::max<size_t>(every, 1))
        if (!measured_[i]) // Settle's last figures still hold
            which.push_back(i);
    Measure(which);
}

void ProgramAudit::WriteFigures(const std::string& path) const {
    std::FILE* out = OpenToWrite(path);
    std::fprintf(out,
                 "# bank\tindex\tname\tkind\tpitched\tundetuned\tsteady\tinstruments\tlufs\ttable_lufs\tharmonic\t"
                 "swing\toffset\tsine_c6\tfinite\tpeak\tquietest\tclicks\tbands (dB, 25 Hz .. 12.5 kHz) of C2, C4, "
                 "C6: their first 0.3 s, then the rest\n");
    std::vector<int> indexInBank(kLibraryBankCount, 0);
    for (size_t i = 0; i < programs_.size(); ++i) {
        const int index = indexInBank[banks_[i]]++;
        if (!measured_[i])
            continue;
        const ProgramRecord& p = programs_[i]->record;
        const Figures& f = figures_[i];
        const Character& c = characters_[i];
        const std::string name(reinterpret_cast<const char*>(p.bytes), 12);
        std::fprintf(out, "%s\t%d\t%s\t%s\t%d\t%d\t%d\t%u\t%.2f\t%.2f\t%d\t%.2f\t%.2f\t%.4f\t%d\t%.4f\t%.4f\t%d",
                     y5::BankLabel(banks_[i]), index, name.c_str(), IsDrums(p) ? "drums" : KindName(c.kind),
                     c.pitched ? 1 : 0, c.undetuned ? 1 : 0, c.steady ? 1 : 0,
                     static_cast<unsigned>(p.Get(ProgramRecord::kInstrumentCategoryMask)), f.lufs, settled_[i].lufs,
                     f.harmonic, f.swing, f.offset, f.sineShare, f.finite ? 1 : 0, f.peak, f.quietest, f.clicks);
        for (double b : f.bands)
            std::fprintf(out, "\t%.2f", b);
        std::fprintf(out, "\n");
    }
    Close(out, path);
}

} // namespace soundset::factory
