// What the factory programs sound like, measured by playing them through the engine. The audit
// sets every program's level from its measured loudness, moves apart programs that measure alike
// and writes every program's figures as a table for the tests to check.
#pragma once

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

// The notes a program's loudness is measured on: one middle C at velocity 100 held for two
// seconds, or a drum program's kick and snare.
std::vector<NotePlay> LoudnessNotes(const ProgramRecord& program);

class ProgramAudit {
public:
    // Every bank's own programs of the set (disk slots that copy R01's programs follow them).
    ProgramAudit(FactorySet& set, const SoundLibrary& library, int threads);
    ~ProgramAudit();

    // Scales the oscillator levels so that every reference note lands at kTargetLufs, measuring
    // again where a change left it more than half a decibel off (effects need not be linear).
    // A note still too quiet at full level is lifted by a gentler velocity response, a longer
    // ring, an opener filter, in that order, as far as it needs.
    void SetLevels();
    // Measures every program and moves each one that sounds like an earlier one further the way
    // its flavour goes (or darker), a step at a time, until none is left alike.
    void SeparateAlike();
    // One line per program: what it is and what it measures (SeparateAlike's last figures).
    void WriteFigures(const std::string& path) const;

    struct Figures;
    struct Character;

private:
    void Level(const std::vector<size_t>& which);
    void Measure(const std::vector<size_t>& which);

    const SoundLibrary& library_;
    std::vector<BuiltProgram*> programs_;
    std::vector<int> banks_;
    std::vector<Character> characters_;
    std::vector<Figures> figures_;
    int threads_;
};

} // namespace soundset::factory
