// Plays factory programs through the instrument's own tone generator and insert effects, at the
// engine's internal rate, so that the generator can measure what a program sounds like: its
// loudness, its pitch over time and its spectrum.
#pragma once

#include <memory>
#include <vector>

#include "records/ProgramRecord.h"

namespace soundset::factory {

// A rendered note: the insert effects' left and right outputs at 31,250 Hz.
struct Take {
    std::vector<float> left, right;
    bool finite = true;
    float peak = 0; // of the tone generator's buses and of the effect outputs
};

struct NotePlay {
    int key = 60;
    int velocity = 100;
    double heldSeconds = 2.0;
    double releaseSeconds = 1.0;
};

// One tone generator with one timbre (Program mode's: level 80, centre, insert effects on) and
// that timbre's insert-effect section. The wave data folder must be set before the first one is
// made. Each audition is independent; several may run on separate threads.
class Audition {
public:
    Audition();
    ~Audition();
    Audition(const Audition&) = delete;
    Audition& operator=(const Audition&) = delete;

    // False when the wave data could not be loaded.
    bool Ready() const;
    // Plays the notes one after the other from silence on a fresh engine and section. The take is
    // the effects' output; `dry`, when given, gets the timbre's dry buses of the same run (A and C
    // left, B and D right).
    Take Play(const ProgramRecord& program, const std::vector<NotePlay>& notes, Take* dry = nullptr);
    // Plays the keys together, at one velocity, held and released as one, from silence.
    Take PlayChord(const ProgramRecord& program, const std::vector<int>& keys, int velocity, double heldSeconds,
                   double releaseSeconds);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The folder of y5ex.dat for every audition of this process.
void SetAuditionWaveFolder(const char* folder);

} // namespace soundset::factory
