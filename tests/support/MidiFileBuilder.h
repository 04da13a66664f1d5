// Standard MIDI Files for tests: a header chunk and one track chunk around the given track bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace y5test {

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Format 0, one track, `division` ticks per quarter note.
inline std::vector<uint8_t> MakeMidiFile(const std::vector<uint8_t>& track, uint16_t division = 480) {
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    PutBigEndian(file, division, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// A track-name meta event at delta 0.
inline std::vector<uint8_t> TrackNameEvent(const std::string& name) {
    std::vector<uint8_t> event{0x00, 0xFF, 0x03, static_cast<uint8_t>(name.size())};
    event.insert(event.end(), name.begin(), name.end());
    return event;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace y5test
