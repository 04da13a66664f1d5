// The six demo songs: short loops as Standard MIDI Files of one track (the player reads only
// the first), written for the fixed demo tempo of 120 BPM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundset::factory {

inline constexpr int kDemoSongCount = 6;
inline constexpr const char* kDemoSongFiles[kDemoSongCount] = {
    "1.IntroLoop.mid", "2.Arpeggio.mid", "3.Bass&Chord.mid", "4.Octave.mid", "5.SlowChord.mid", "6.DrumAssignCheck.mid",
};

// The file of song n (0..5).
std::vector<uint8_t> DemoSong(int n);
void WriteDemoSongs(const std::string& dir);

} // namespace soundset::factory
