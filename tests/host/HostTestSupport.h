// Small helpers of the host tests: Standard MIDI Files built in memory, a scratch folder, and a
// WAV reader that checks the header it reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace y5test {

using Bytes = std::vector<uint8_t>;

// The bytes of a variable-length quantity.
Bytes Vlq(uint32_t value);

// A Standard MIDI File: the header, then the given track bodies each in its MTrk chunk.
Bytes MakeSmf(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks);

// Track bodies are written as lists of events: a delta time followed by the event's bytes.
struct TrackEvent {
    uint32_t delta;
    Bytes bytes;
};
Bytes MakeTrack(const std::vector<TrackEvent>& events, bool endOfTrack = true);
// A Set Tempo meta event's bytes.
Bytes Tempo(uint32_t microsPerQuarter);

// A song with a tempo change: 480 ticks per quarter, 120 BPM until tick 960 (44,100 samples
// at 44.1 kHz), 60 BPM after it, with note-ons and note-offs whose samples are worked out by hand.
struct Marker {
    uint64_t tick;
    int64_t sample; // at 44.1 kHz
    uint8_t note;
};
inline constexpr Marker kNoteOns[] = {{0, 0, 10},       {11, 505, 11},    {12, 551, 12},
                                      {500, 22969, 13}, {960, 44100, 14}, {1441, 88292, 15}};
inline constexpr Marker kNoteOffs[] = {{100, 4594, 10}, {1200, 66150, 11}};
Bytes TempoChangeSongBytes();

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);

// A fresh folder removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A float WAV file as read back: its format fields and its samples de-interleaved. Read fails
// the calling test (through gtest assertions recorded in error) when the header is inconsistent.
struct WavContents {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t validBits = 0;
    uint32_t channelMask = 0;
    bool floatSubFormat = false;
    uint32_t factFrames = 0;
    std::vector<std::vector<float>> samples;
};
bool ReadWav(const std::filesystem::path& path, WavContents& wav, std::string& error);

} // namespace y5test
