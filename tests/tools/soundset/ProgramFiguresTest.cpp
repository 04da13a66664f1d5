// What every factory program measures through the engine and its insert effects, as the optimised
// y5factory measures it in the build (one line per program in ProgramFigures.tsv): loudness of a
// middle C at velocity 100, the pitch of that note over its first two seconds, the spectra of C2,
// C4 and C6, and whether those notes sound cleanly. Drum programs play their kick, snare and open
// hat instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/FactoryLayout.h"
#include "tools/soundset/KindWords.h"
#include "tools/soundset/ProgramAudit.h"

namespace {

using namespace soundset::factory;

struct Program {
    std::string bank, name, kind;
    int index = 0;
    bool pitched = false, undetuned = false, steady = false;
    unsigned instruments = 0;
    double lufs = 0, tableLufs = 0, swing = 0, offset = 0, sineShare = 0, peak = 0, quietest = 0;
    int harmonic = 0, clicks = 0;
    bool finite = false;
    std::vector<double> bands; // C2, C4, C6: each its first 0.3 s, then the rest

    std::string Label() const { return bank + " " + std::to_string(index) + " \"" + name + "\" (" + kind + ")"; }
};

const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = [] {
        std::vector<Program> all;
        std::ifstream in(Y5_PROGRAM_FIGURES);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');)
                f.push_back(field);
            if (f.size() < 18)
                continue;
            Program p;
            p.bank = f[0];
            p.index = std::stoi(f[1]);
            p.name = f[2];
            p.kind = f[3];
            p.pitched = f[4] == "1";
            p.undetuned = f[5] == "1";
            p.steady = f[6] == "1";
            p.instruments = static_cast<unsigned>(std::stoul(f[7]));
            p.lufs = std::stod(f[8]);
            p.tableLufs = std::stod(f[9]);
            p.harmonic = std::stoi(f[10]);
            p.swing = std::stod(f[11]);
            p.offset = std::stod(f[12]);
            p.sineShare = std::stod(f[13]);
            p.finite = f[14] == "1";
            p.peak = std::stod(f[15]);
            p.quietest = std::stod(f[16]);
            p.clicks = std::stoi(f[17]);
            for (size_t i = 18; i < f.size(); ++i)
                p.bands.push_back(std::stod(f[i]));
            all.push_back(p);
        }
        return all;
    }();
    return programs;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kBands = 28;      // third octaves from 25 Hz to 12.5 kHz
constexpr int kWindows = 6;     // three notes, each in two parts
constexpr double kAudible = 30; // dB under a window's loudest band: what counts in a comparison

// The loudest band of each window of a program.
std::vector<double> Tops(const Program& p) {
    std::vector<double> tops;
    for (int w = 0; w < kWindows; ++w)
        tops.push_back(*std::max_element(p.bands.begin() + w * kBands, p.bands.begin() + (w + 1) * kBands));
    return tops;
}

// Alike: no band that either program sounds in differs by kAlikeDb or more.
bool Alike(const Program& a, const std::vector<double>& topsA, const Program& b, const std::vector<double>& topsB) {
    for (int w = 0; w < kWindows; ++w)
        for (int k = w * kBands; k < (w + 1) * kBands; ++k)
            if ((a.bands[k] >= topsA[w] - kAudible || b.bands[k] >= topsB[w] - kAudible) &&
                std::fabs(a.bands[k] - b.bands[k]) >= kAlikeDb)
                return false;
    return true;
}

TEST(ProgramFigures, EveryProgramOfEveryBankWasMeasured) {
    size_t own = 0;
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        if (y5::IsFactoryBank(bank))
            own += static_cast<size_t>(y5::BankCount(kLibraryProgram, bank));
    ASSERT_EQ(Programs().size(), own);
    for (const Program& p : Programs())
        EXPECT_EQ(p.bands.size(), static_cast<size_t>(kBands * kWindows)) << p.Label();
}

// The levels are measured by hand into a committed table (scripts/measure-factory-levels.sh); the
// same measurement of this build's programs over this build's wave data must give what the table
// recorded, or the sound set changed since it was measured.
TEST(ProgramFigures, TheLevelTableIsCurrent) {
    for (const Program& p : Programs())
        ASSERT_NEAR(p.lufs, p.tableLufs, 0.05) << p.Label() << ": run scripts/measure-factory-levels.sh";
}

TEST(ProgramFigures, EveryNoteSoundsCleanly) {
    for (const Program& p : Programs()) {
        EXPECT_TRUE(p.finite) << p.Label();
        EXPECT_GT(p.quietest, 1e-3) << p.Label() << ": a note is silent";
        EXPECT_LT(p.peak, 0.999) << p.Label() << ": clips";
        EXPECT_EQ(p.clicks, 0) << p.Label() << ": steps in a held tone";
    }
}

// Vibrato at a singer's depth; ensembles and detuned pairs are measured over 200 ms, which their
// beats leave alone but a slow, wide swing does not.
TEST(ProgramFigures, NoPitchSwingsMoreThanFiftyCents) {
    for (const Program& p : Programs())
        if (p.pitched) {
            EXPECT_LE(p.swing, 50.0) << p.Label();
        }
}

TEST(ProgramFigures, SteadyTonesAreInTune) {
    int steady = 0;
    for (const Program& p : Programs())
        if (p.steady) {
            ++steady;
            EXPECT_LE(std::fabs(p.offset), 3.0) << p.Label() << " on harmonic " << p.harmonic;
        }
    EXPECT_GT(steady, 50);
}

TEST(ProgramFigures, MiddleCIsAsLoudInEveryProgram) {
    std::vector<double> lufs;
    for (const Program& p : Programs())
        lufs.push_back(p.lufs);
    const double median = Median(lufs);
    EXPECT_NEAR(median, kTargetLufs, 1.0);
    size_t near = 0;
    for (const Program& p : Programs()) {
        near += std::fabs(p.lufs - median) <= 3.0 ? 1 : 0;
        EXPECT_LE(std::fabs(p.lufs - median), 6.0) << p.Label() << " at " << p.lufs << " LUFS";
    }
    EXPECT_GE(static_cast<double>(near), 0.95 * static_cast<double>(lufs.size()));
}

// A high note that keeps 99 % of its energy below its second harmonic is all but a sine.
TEST(ProgramFigures, HighNotesKeepTheirOvertones) {
    const unsigned families =
        (1u << kInstPiano) | (1u << kInstStrings) | (1u << kInstBrass) | (1u << kInstOrgan) | (1u << kInstGuitar);
    size_t pitched = 0, sines = 0;
    for (const Program& p : Programs()) {
        if (!p.pitched)
            continue;
        ++pitched;
        const bool sine = p.sineShare >= 0.99;
        sines += sine ? 1 : 0;
        EXPECT_FALSE(sine && (p.instruments & families) != 0) << p.Label() << " is a sine at C6";
    }
    EXPECT_LT(static_cast<double>(sines), 0.05 * static_cast<double>(pitched));
}

// A name says what its first oscillator plays: "Studio Pad" for a piano layered with a pad, or
// "Bright Dark" for a dark bell, would send a player to the wrong sound.
TEST(ProgramFigures, EveryNameSaysWhatItPlays) {
    auto kindOf = [](const std::string& name) {
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
            if (name == kKindNames[k])
                return static_cast<Kind>(k);
        return Kind::None;
    };
    for (const Program& p : Programs()) {
        if (p.kind == "drums")
            continue;
        const Kind kind = kindOf(p.kind);
        ASSERT_NE(kind, Kind::None) << p.Label();
        bool named = false;
        std::string word;
        for (const char c : p.name + " ") {
            if (c == ' ' || c == '&' || c == '/') {
                named = named || NamesKind(word, kind);
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        EXPECT_TRUE(named) << p.Label() << " has none of \"" << KindWordList(kind) << "\"";
    }
}

TEST(ProgramFigures, NoTwoProgramsSoundAlike) {
    const std::vector<Program>& all = Programs();
    std::vector<std::vector<double>> tops;
    for (const Program& p : all)
        tops.push_back(Tops(p));
    for (size_t j = 0; j < all.size(); ++j)
        for (size_t i = 0; i < j; ++i)
            EXPECT_FALSE(Alike(all[i], tops[i], all[j], tops[j])) << all[i].Label() << " and " << all[j].Label();
}

} // namespace
