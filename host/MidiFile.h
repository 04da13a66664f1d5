// Standard MIDI Files, formats 0 and 1: the channel messages of every track merged in time
// order, and the tempo map that turns their ticks into sample positions. The file is outside
// input: every read is bounds-checked and a bad file is refused with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace y5 {

struct MidiFileEvent {
    uint64_t tick;
    uint8_t data[3]; // status and data bytes; data[2] is 0 for two-byte messages
    uint8_t size;    // 2 or 3
    uint16_t track;
};

struct MidiTempoChange {
    uint64_t tick;
    uint32_t microsPerQuarter;
};

struct MidiFile {
    int format = 0;
    int trackCount = 0;
    uint16_t division = 0; // the header word: ticks per quarter, or SMPTE frames and ticks per frame
    // Channel messages of all tracks in time order; at equal ticks, track order then file order.
    std::vector<MidiFileEvent> events;
    // Set Tempo meta events of all tracks in time order. Sysex and other metas are skipped.
    std::vector<MidiTempoChange> tempos;
    uint64_t endTick = 0; // the latest tick of any event, end-of-track included

    bool IsSmpte() const { return (division & 0x8000) != 0; }
};

// Largest file read: far above any real song, it bounds what a bad file can make us allocate.
constexpr size_t kMaxMidiFileBytes = 64u << 20;

bool ParseMidiFile(const uint8_t* data, size_t size, MidiFile& file, std::string& error);
bool ReadMidiFile(const std::string& path, MidiFile& file, std::string& error);

// Ticks to samples at an integer sample rate, exact and rounded to the nearest sample (halves
// up). Without tempo events the tempo is 120 BPM; SMPTE-timed files ignore tempo events.
class TempoMap {
public:
    TempoMap(const MidiFile& file, uint32_t sampleRate);

    // Saturates at kMaxSample for positions no render could reach.
    int64_t TickToSample(uint64_t tick) const;
    // For the host's time information: the tempo (BPM) and the position in quarter notes at a
    // sample position.
    double TempoAtSample(int64_t sample) const;
    double PpqAtSample(int64_t sample) const;

    static constexpr int64_t kMaxSample = int64_t{1} << 62;

private:
    struct Segment {
        uint64_t tick;
        unsigned __int128 time; // in units of unitNumerator / unitDenominator seconds
        uint32_t microsPerQuarter;
        double startSeconds;
    };

    std::vector<Segment> segments_;
    uint32_t rate_;
    uint32_t ticksPerQuarter_ = 0; // 0 for SMPTE timing
    uint64_t unitNumerator_ = 1;
    uint64_t unitDenominator_ = 1;
};

} // namespace y5
