// What the factory programs sound like, measured by playing them through the engine. The audit
// sets every program's level from its measured loudness, moves apart programs that measure alike
// and writes every program's figures as a table for the tests to check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/soundset/Factory.h"
#include "tools/soundset/Measure.h"

namespace soundset::factory {

// The engine leaves one voice at full level about -14 dBFS of headroom: a held organ note then
// measures about -23 LUFS, a piano's or a guitar's decaying note some 8 to 14 dB less. Every
// program is brought to what the decaying instruments reach, so that none stands out.
inline constexpr double kTargetLufs = -32.0;

// Two programs sound alike when no third-octave band of their notes (C2, C4 and C6, each in its
// first 0.3 s and after) differs by this much; the audit keeps a margin over the tests' 0.5 dB.
inline constexpr double kAlikeDb = 0.5;
inline constexpr double kSeparateDb = 1.0;

// A file opened to write a table to; throws when it cannot be.
std::FILE* OpenToWrite(const std::string& path);

// The notes a program's loudness is measured on: one middle C at velocity 100 held for two
// seconds, or a drum program's kick and snare.
std::vector<NotePlay> LoudnessNotes(const ProgramRecord& program);

// What the audit settled for one program, as the committed table (ProgramLevels.cpp) keeps it:
// applied to the program as the catalog builds it, it gives the program as stored.
struct ProgramLevel {
    const char* bank;
    int index;              // in its bank
    const char* name;       // the program's 12 characters: a row that no longer matches is stale
    uint8_t level1, level2; // oscillator levels, 0..99
    uint8_t lift;           // lift steps taken (a gentler velocity response, a longer ring, an opener filter)
    uint8_t apart;          // steps away from a program it sounded like
    float lufs;             // what its reference notes measured, LUFS
};
extern const ProgramLevel kProgramLevels[];
extern const size_t kProgramLevelCount;

class ProgramAudit {
public:
    // Every bank's own programs of the set (disk slots that copy R01's programs follow them).
    ProgramAudit(FactorySet& set, const SoundLibrary& library, int threads);
    ~ProgramAudit();

    // Measures every program from scratch: SetLevels, then SeparateAlike.
    void Settle();
    // What Settle found, from a committed table of rows in the audit's order. Throws when the
    // banks no longer hold the table's programs or a name differs: the catalog changed since the
    // table was measured, and its levels would belong to other sounds.
    void Apply(const ProgramLevel* rows, size_t count);
    // The rows of the programs as they are now, as C++ source.
    void WriteLevels(const std::string& path) const;
    // Measures every `every`-th program (from the first) as the tests check them, and writes
    // one line per measured program: what it is and what it measures.
    void MeasureFigures(size_t every);
    void WriteFigures(const std::string& path) const;

    struct Figures;
    struct Character;

private:
    struct Settled {
        uint8_t lift = 0, apart = 0;
        float lufs = 0;
    };
    // Scales the oscillator levels so that every reference note lands at kTargetLufs, measuring
    // again where a change left it more than half a decibel off (effects need not be linear).
    // A note still too quiet at full level is lifted by a gentler velocity response, a longer
    // ring, an opener filter, in that order, as far as it needs.
    void Level(const std::vector<size_t>& which);
    // Measures every program and moves each one that sounds like an earlier one further the way
    // its flavour goes (or darker), a step at a time, until none is left alike.
    void SeparateAlike();
    void Measure(const std::vector<size_t>& which);
    // The program as built, `apart` steps away from its like, then `lift` lifts.
    ProgramRecord Adjusted(size_t i, int apart, int lift) const;

    const SoundLibrary& library_;
    std::vector<BuiltProgram*> programs_;
    std::vector<ProgramRecord> built_;
    std::vector<int> banks_;
    std::vector<Character> characters_;
    std::vector<Settled> settled_;
    std::vector<Figures> figures_;
    std::vector<bool> measured_;
    int threads_;
};

} // namespace soundset::factory
