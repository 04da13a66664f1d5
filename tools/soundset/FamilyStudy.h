// Studies of the factory set by family, done by hand rather than by the build: how its families
// compare with another sound set playing the same phrase, and how loud its programs could be
// made without clipping.
#pragma once

#include <string>

#include "tools/soundset/Factory.h"

namespace soundset::factory {

// The General MIDI programs (0-based) whose renderings the comparison reads, one per line.
std::string ComparisonPrograms();

// Plays the comparison phrase (C3, C4 and C5 at velocity 100, held 1.5, 2 and 1.5 seconds, each
// with its release) on every program of each compared family and reads the same phrase as the
// other set played it from `folder`/gm-<program>.wav (16-bit stereo at the engine's rate), and
// writes a table of the families' medians: loudness, spectral centroid and tilt, harmonics of
// the C4 note within 40 dB of its strongest, inter-channel correlation, attack and decay times.
void CompareFamilies(const FactorySet& set, const SoundLibrary& library, const std::string& folder,
                     const std::string& path, int threads);

// The loudness a broadcast programme is mixed to, which the headroom study measures against.
inline constexpr double kHeadroomTargetLufs = -23.0;

// Per family: the C4 loudness as stored, what it reaches with the oscillator levels at full, and
// the peak of an eight-note chord at velocity 127, as stored and at the level that would bring
// the C4 note to `targetLufs`. Written as a table to `path`.
void StudyHeadroom(const FactorySet& set, const SoundLibrary& library, double targetLufs, const std::string& path,
                   int threads);

} // namespace soundset::factory
