/*
 * Renders the set's programs, reduces each take to a few figures and writes tables by instrument
 * family. Both studies begin with Members, which finds the kind of each program's first
 * oscillator, and FamilyOf turns that kind into a family. CompareFamilies sets medians for a fixed
 * phrase beside those of recorded General MIDI takes; StudyHeadroom sets loudness against the peak
 * of a loud chord. The renders run in parallel, each job writing only its own element of a vector
 * sized beforehand and playing on its thread's own Audition, and the results are tabulated
 * afterwards.
 */
#include "tools/soundset/FamilyStudy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tools/soundset/Assembly.h"
#include "tools/soundset/Measure.h"
#include "tools/soundset/ProgramAudit.h"
#include "tools/soundset/Synth.h"

namespace soundset::factory {

namespace {

using O = y5::OscParamBlock;

// The families as a player looks for them, with the General MIDI programs that play the same.
struct Family {
    // Also the key by which StudyHeadroom matches members to table rows, so names must be unique
    // and differ from "drums" and "all".
    const char* name;
    std::vector<Kind> kinds;
    std::vector<int> gm;
};
// Built once and handed out by reference, so a Family pointer stays valid and can be compared by
// address. Each kind should stand in one family only, as FamilyOf returns the first that lists it.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"piano", {Kind::Piano}, {0, 1}},
        {"electric piano", {Kind::ElectricPiano}, {4, 5}},
        {"clav, harpsichord", {Kind::Clav, Kind::Harpsichord}, {6, 7}},
        {"organ", {Kind::Organ, Kind::PipeOrgan, Kind::ReedKeys}, {16, 17, 19, 21}},
        {"mallets, bells", {Kind::Mallet, Kind::Bell, Kind::Timpani}, {11, 12, 14}},
        {"strings",
         {Kind::Strings, Kind::SoloString, Kind::SynthStrings, Kind::Pizzicato, Kind::Harp},
         {40, 45, 46, 48, 49}},
        {"brass", {Kind::Brass, Kind::SoloBrass, Kind::SynthBrass}, {56, 57, 61, 62}},
        {"winds", {Kind::Flute, Kind::Reed}, {65, 68, 71, 73}},
        {"voices", {Kind::Choir, Kind::Voice}, {52, 53, 54}},
        {"guitar",
         {Kind::AcousticGuitar, Kind::ElectricGuitar, Kind::DistortedGuitar, Kind::EthnicPluck},
         {24, 25, 26, 27, 29, 105}},
        {"bass", {Kind::AcousticBass, Kind::ElectricBass, Kind::SynthBass}, {32, 33, 38}},
        {"synth", {Kind::SynthWave, Kind::SynthLead, Kind::SynthPluck}, {80, 81}},
        {"pad", {Kind::Pad}, {88, 89}},
        {"hits, noises", {Kind::Hit, Kind::Noise}, {55}},
    };
    return families;
}

// Each worker thread gets its own Audition on first use and keeps it for later jobs, so renders
// share no engine state. The load is checked on each call, and a failure ends the study with an
// exception.
Audition& StudyAudition() {
    thread_local Audition audition;
    if (!audition.Ready())
        throw std::runtime_error("the wave data could not be loaded for the auditions");
    return audition;
}

struct Member {
    // Points into the FactorySet, which must outlive the member and keep its program lists
    // unchanged.
    const ProgramRecord* program;
    Kind kind;
    std::string name;
    std::string source; // the catalog source its first oscillator plays
};

// Every program of the set with the kind its first oscillator plays (None for drum programs).
std::vector<Member> Members(const FactorySet& set, const SoundLibrary& library) {
    std::vector<Member> out;
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        for (const BuiltProgram& p : set.banks[bank].programs) {
            // None also remains when no multisound of the bank has the program's number.
            Kind kind = Kind::None;
            std::string source;
            if (p.record.Get(ProgramRecord::kOscMode) != ProgramRecord::kOscModeDrumKit)
                for (const LibraryMultisound& m : library.Multisounds(p.record.Get(ProgramRecord::kOsc1MultisoundBank)))
                    if (m.index == p.record.Get(ProgramRecord::kOsc1MultisoundNumber)) {
                        kind = m.kind;
                        source = m.source;
                    }
            out.push_back({&p.record, kind, p.names.empty() ? std::string() : p.names.front(), source});
        }
    return out;
}

// Returns null for None and for kinds that no family lists; CompareFamilies uses this to leave
// such programs out.
const Family* FamilyOf(Kind kind) {
    for (const Family& f : Families())
        if (std::find(f.kinds.begin(), f.kinds.end(), kind) != f.kinds.end())
            return &f;
    return nullptr;
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values, so {1, 2,
// 3, 4} yields 3, and an empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// For amplitudes, not powers: 0.5 gives -6.0. Silence becomes -200 instead of minus infinity, so
// it can still be sorted, added and printed.
double Db(double x) {
    return x > 0 ? 20 * std::log10(x) : -200;
}

// The phrase both sets play: C3, C4 and C5, each held and released before the next.
const std::vector<NotePlay> kPhrase = {{48, 100, 1.5, 0.5}, {60, 100, 2.0, 1.0}, {72, 100, 1.5, 0.5}};
// These follow from kPhrase and must change with it: the first note takes 1.5 + 0.5 s, so C4
// starts at 2.0 and ends after 2.0 + 1.0 s more.
constexpr double kMiddleFrom = 2.0, kMiddleTo = 5.0; // the C4 note with its release, seconds
constexpr double kPhraseSeconds = 7.0;

// Centroid is in Hz, tilt in dB per octave, attack and decay in seconds; harmonics is a count. All
// are doubles so that CompareFamilies can take the median of any field through one pointer to
// member.
struct Figures {
    double lufs, centroid, tilt, harmonics, correlation, attack, decay;
};

// Takes loudness, spectrum and stereo figures from the whole take, but harmonics and envelope from
// the C4 note alone. The take must therefore follow the timing of kPhrase.
Figures Measure(const Take& take) {
    Figures f{};
    f.lufs = IntegratedLoudness(take);
    const PowerSpectrum whole = SpectrumOf(take, 0, take.left.size());
    double sum = 0, weighted = 0;
    // Starts at bin 1 so that a constant offset does not count as sound.
    for (size_t k = 1; k < whole.power.size(); ++k) {
        sum += whole.power[k];
        weighted += whole.power[k] * static_cast<double>(k) * whole.binHz;
    }
    f.centroid = sum > 0 ? weighted / sum : 0;
    // The slope of the third-octave levels from 100 Hz (band 6) to 10 kHz (band 26), dB per octave.
    const std::vector<double> bands = ThirdOctaveLevels(whole);
    // Sums for a least-squares line through the band levels. With x in octaves from band 16, near
    // 1 kHz, the slope comes out directly in dB per octave.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (int b = 6; b <= 26; ++b, ++n) {
        const double x = (b - 16) / 3.0;
        sx += x;
        sy += bands[b];
        sxx += x * x;
        sxy += x * bands[b];
    }
    f.tilt = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    // Harmonics of the held C4 within 40 dB of its strongest, up to 12 kHz.
    const auto from = static_cast<size_t>(Samples(kMiddleFrom)), to = static_cast<size_t>(Samples(kMiddleTo));
    // From 2.3 to 3.8 s of the take: past the attack of C4 and before its release at 4.0 s.
    const PowerSpectrum held =
        SpectrumOf(take, from + static_cast<size_t>(Samples(0.3)), from + static_cast<size_t>(Samples(1.8)));
    std::vector<double> peaks;
    for (int h = 1; KeyHz(60) * h < 12000; ++h) {
        const double hz = KeyHz(60) * h;
        // Looks 2 % to either side of the exact harmonic, so slightly detuned or stretched
        // partials are still found.
        const auto lo = static_cast<size_t>(hz * 0.98 / held.binHz),
                   hi = static_cast<size_t>(hz * 1.02 / held.binHz) + 1;
        double peak = 0;
        for (size_t k = lo; k <= hi && k < held.power.size(); ++k)
            peak = std::max(peak, held.power[k]);
        peaks.push_back(peak);
    }
    const double strongest = *std::max_element(peaks.begin(), peaks.end());
    // The spectrum holds powers, so 40 dB is a factor of 1e-4. The test for p > 0 makes a silent
    // take count no harmonics, where zero would otherwise equal the threshold.
    f.harmonics = static_cast<double>(
        std::count_if(peaks.begin(), peaks.end(), [&](double p) { return p > 0 && p >= strongest * 1e-4; }));
    double lr = 0, ll = 0, rr = 0;
    for (size_t i = 0; i < take.left.size(); ++i) {
        lr += double(take.left[i]) * take.right[i];
        ll += double(take.left[i]) * take.left[i];
        rr += double(take.right[i]) * take.right[i];
    }
    // 1 means both channels carry the same signal, 0 unrelated ones, -1 opposite ones. A take with
    // a silent channel is counted as 1.
    f.correlation = ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1;
    // The C4 note's envelope in 5 ms windows: the time to 90 % of its largest window, and from
    // there to 20 dB under it (the note's release included).
    const auto window = static_cast<size_t>(Samples(0.005));
    std::vector<double> envelope;
    // Only whole windows are used, and a take shorter than the phrase ends the envelope early.
    for (size_t i = from; i + window <= std::min(to, take.left.size()); i += window) {
        double e = 0;
        for (size_t j = i; j < i + window; ++j)
            e += double(take.left[j]) * take.left[j] + double(take.right[j]) * take.right[j];
        envelope.push_back(std::sqrt(e / double(window)));
    }
    const auto top = std::max_element(envelope.begin(), envelope.end());
    const auto reach = std::find_if(envelope.begin(), envelope.end(), [&](double e) { return e >= 0.9 * *top; });
    // Counted in windows from the start of the note, so reaching 90 % in the fifth window gives
    // 0.020 s.
    f.attack = static_cast<double>(reach - envelope.begin()) * 0.005;
    // The envelope is an amplitude, so 20 dB is a factor of 0.1. The time runs from the largest
    // window itself; a sound that never falls that far gets the time to the end of the envelope.
    const auto fall = std::find_if(top, envelope.end(), [&](double e) { return e < 0.1 * *top; });
    f.decay = static_cast<double>(fall - top) * 0.005;
    return f;
}

// Reads a little-endian number of up to four bytes: 0x34 0x12 gives 0x1234. The bytes from at to
// at + bytes must lie inside b.
uint32_t Word(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// A 16-bit stereo WAV file at the engine's rate, cut to the phrase's length.
Take ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0)
        throw std::runtime_error("not a WAV file: " + path);
    Take take;
    // Walks the chunks after the 12-byte RIFF header. Each has a 4-byte name and a 4-byte size
    // before its contents, and unknown chunks are passed over.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Word(b, at + 4, 4);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 &&
            (Word(b, at + 10, 2) != 2 || Word(b, at + 12, 4) != static_cast<uint32_t>(kRate) ||
             Word(b, at + 22, 2) != 16))
            throw std::runtime_error(path + " is not 16-bit stereo at 31,250 Hz");
        if (std::memcmp(&b[at], "data", 4) == 0) {
            // A frame is 4 bytes, two for each channel. The count is limited to the bytes actually
            // present, in case the header gives a larger size.
            const size_t frames = std::min<size_t>(size, b.size() - at - 8) / 4;
            for (size_t i = 0; i < std::min(frames, static_cast<size_t>(Samples(kPhraseSeconds))); ++i) {
                // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0.
                take.left.push_back(static_cast<int16_t>(Word(b, at + 8 + 4 * i, 2)) / 32768.0f);
                take.right.push_back(static_cast<int16_t>(Word(b, at + 10 + 4 * i, 2)) / 32768.0f);
            }
        }
        // Chunks are padded to an even length, and the padding byte is not part of the stated
        // size.
        at += 8 + size + (size & 1);
    }
    return take;
}

} // namespace

// One program number per line, in the order of the families. These are the numbers CompareFamilies
// puts into the names gm-<number>.wav, so a new entry in Families also calls for a new recording.
std::string ComparisonPrograms() {
    std::string out;
    for (const Family& f : Families())
        for (int gm : f.gm)
            out += std::to_string(gm) + "\n";
    return out;
}

// Writes two files: the table of family medians at path, and the single programs' figures at path
// with ".programs" added. The folder must hold a recording for every program listed in Families,
// as ReadWave throws on one it cannot read.
void CompareFamilies(const FactorySet& set, const SoundLibrary& library, const std::string& folder,
                     const std::string& path, int threads) {
    const std::vector<Member> members = Members(set, library);
    std::vector<Figures> ours(members.size());
    // Programs outside the families are not rendered. Their figures stay zero and are never read,
    // because the loops below apply the same family test.
    RunParallel(members.size(), threads, [&](size_t i) {
        if (FamilyOf(members[i].kind) != nullptr)
            ours[i] = Measure(StudyAudition().Play(*members[i].program, kPhrase));
    });
    std::FILE* out = OpenToWrite(path);
    std::fprintf(out, "| family | set | programs | LUFS | centroid Hz | tilt dB/oct | harmonics | L/R correlation | "
                      "attack s | decay s |\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Family& f : Families()) {
        std::vector<Figures> gm;
        for (int program : f.gm)
            gm.push_back(Measure(ReadWave(folder + "/gm-" + std::to_string(program) + ".wav")));
        std::vector<Figures> own;
        for (size_t i = 0; i < members.size(); ++i)
            if (FamilyOf(members[i].kind) == &f)
                own.push_back(ours[i]);
        for (const auto& [label, figures] : {std::pair{"Y5", &own}, std::pair{"GM", &gm}}) {
            // Each column has its own median, so a row need not describe any single program.
            auto median = [&](double Figures::*field) {
                std::vector<double> v;
                for (const Figures& x : *figures)
                    v.push_back(x.*field);
                return Median(v);
            };
            std::fprintf(out, "| %s | %s | %zu | %.1f | %.0f | %.1f | %.0f | %.2f | %.3f | %.2f |\n", f.name, label,
                         figures->size(), median(&Figures::lufs), median(&Figures::centroid), median(&Figures::tilt),
                         median(&Figures::harmonics), median(&Figures::correlation), median(&Figures::attack),
                         median(&Figures::decay));
        }
    }
    std::fclose(out);
    // Every program's own figures beside the medians, to see which hold a family down.
    std::FILE* each = OpenToWrite(path + ".programs");
    std::fprintf(each, "family\tprogram\tsource\tcentroid Hz\ttilt dB/oct\tharmonics\n");
    for (size_t i = 0; i < members.size(); ++i)
        if (const Family* f = FamilyOf(members[i].kind))
            std::fprintf(each, "%s\t%s\t%s\t%.0f\t%.1f\t%.0f\n", f->name, members[i].name.c_str(),
                         members[i].source.c_str(), ours[i].centroid, ours[i].tilt, ours[i].harmonics);
    std::fclose(each);
}

// Answers two questions for each family: how many programs could reach targetLufs by raising their
// oscillator levels, and how many would clip on a loud chord once brought to that loudness.
void StudyHeadroom(const FactorySet& set, const SoundLibrary& library, double targetLufs, const std::string& path,
                   int threads) {
    const std::vector<Member> members = Members(set, library);
    struct Row {
        // The first two are in LUFS and dB; chordPeak is a linear amplitude in which 1 is full
        // scale.
        double lufs = 0, levelGain = 0, chordPeak = 0;
    };
    std::vector<Row> rows(members.size());
    RunParallel(members.size(), threads, [&](size_t i) {
        const ProgramRecord& p = *members[i].program;
        const bool drums = members[i].kind == Kind::None;
        Audition& audition = StudyAudition();
        Row& r = rows[i];
        r.lufs = IntegratedLoudness(audition.Play(p, LoudnessNotes(p)));
        const bool both = p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDouble;
        // The second oscillator counts only in double mode. The louder of the two sets the limit,
        // since both must rise together to keep their balance.
        const int level = std::max<int>(p.Osc(0).Get(O::kLevel), both ? p.Osc(1).Get(O::kLevel) : 0);
        // The gain left up to the top level of 99: a level of 50 leaves 5.9 dB. A level of 0 is
        // treated as 1 to avoid dividing by zero.
        r.levelGain = Db(99.0 / std::max(level, 1));
        // Eight notes either way, but drum programs get separate drum keys instead of a chord.
        const std::vector<int> chord =
            drums ? std::vector<int>{36, 38, 42, 46, 49, 51, 45, 41} : std::vector<int>{48, 52, 55, 60, 64, 67, 72, 76};
        r.chordPeak = audition.PlayChord(p, chord, 127, 2.0, 1.0).peak;
    });
    std::FILE* out = OpenToWrite(path);
    std::fprintf(
        out,
        "| family | programs | C4 LUFS | at full level | reach %.0f+-2 | chord peak dBFS | clip | at %.0f LUFS: "
        "chord peak | clip |\n|---|---|---|---|---|---|---|---|---|\n",
        targetLufs, targetLufs);
    std::vector<const char*> names;
    for (const Family& f : Families())
        names.push_back(f.name);
    names.push_back("drums");
    names.push_back("all");
    // Goes through all members once per row. The "all" row takes every program, including those
    // whose kind belongs to no family.
    for (const char* name : names) {
        std::vector<double> lufs, full, peak, peakAtTarget;
        int reach = 0, clip = 0, clipAsStored = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            const Family* f = FamilyOf(members[i].kind);
            const char* of = members[i].kind == Kind::None ? "drums" : f != nullptr ? f->name : "";
            if (std::strcmp(name, "all") != 0 && std::strcmp(of, name) != 0)
                continue;
            const Row& r = rows[i];
            lufs.push_back(r.lufs);
            full.push_back(r.lufs + r.levelGain);
            peak.push_back(Db(r.chordPeak));
            // Peak and loudness move together dB for dB: a program at -20 LUFS peaking at -3 dBFS
            // would peak at +3 when raised to -14 LUFS, and counts as clipping.
            const double atTarget = Db(r.chordPeak) + targetLufs - r.lufs;
            peakAtTarget.push_back(atTarget);
            // Being louder than the target also counts as reaching it; the 2 dB tolerance matters
            // only below.
            reach += r.lufs + r.levelGain >= targetLufs - 2 ? 1 : 0;
            clip += atTarget >= 0 ? 1 : 0;
            clipAsStored += r.chordPeak >= 1 ? 1 : 0;
        }
        // The first clip column is for the programs as stored, the second for them at the target
        // loudness.
        std::fprintf(out, "| %s | %zu | %.1f | %.1f | %d | %.1f | %d | %.1f (max %.1f) | %d |\n", name, lufs.size(),
                     Median(lufs), Median(full), reach, Median(peak), clipAsStored, Median(peakAtTarget),
                     peakAtTarget.empty() ? 0.0 : *std::max_element(peakAtTarget.begin(), peakAtTarget.end()), clip);
    }
    std::fclose(out);
}

} // namespace soundset::factory
