/*
 * Builds Standard MIDI Files as byte vectors and carries bytes between memory and disk for the
 * host tests. An event list gets its encoded delta times in MakeTrack, then its chunk header in
 * MakeSmf; TempoChangeSongBytes sends the shared marker tables down that path. In the other
 * direction ReadWav loads a whole file and walks its chunks, filling the caller's record as it
 * goes. MIDI numbers are written most significant byte first, while WAV numbers are read least
 * significant byte first.
 */
#include "tests/host/HostTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace y5test {

// The lowest seven bits go in first without the continuation bit, and every higher group is
// inserted in front with 0x80 set. For 480 (0x1E0) that is 0x60, then 0x83 before it: 83 60. Zero
// still gives one byte.
Bytes Vlq(uint32_t value) {
    Bytes bytes{static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7)
        bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return bytes;
}

namespace {

// Big-endian, as MIDI chunk lengths are stored: 258 becomes 00 00 01 02.
void Put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint16_t Get16(const Bytes& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}
uint32_t Get32(const Bytes& in, size_t at) {
    // Widening before the shift keeps a top byte of 0x80 or more from reaching the sign bit of an
    // int.
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

} // namespace

Bytes MakeSmf(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks) {
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    // The track count comes from the list, so a header that disagrees with its tracks cannot be
    // made here. The division is written as given, which lets SMPTE values through.
    for (uint16_t word : {format, static_cast<uint16_t>(tracks.size()), division}) {
        file.push_back(static_cast<uint8_t>(word >> 8));
        file.push_back(static_cast<uint8_t>(word));
    }
    for (const Bytes& track : tracks) {
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        Put32(file, static_cast<uint32_t>(track.size()));
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

Bytes MakeTrack(const std::vector<TrackEvent>& events, bool endOfTrack) {
    Bytes track;
    for (const TrackEvent& event : events) {
        Bytes delta = Vlq(event.delta);
        track.insert(track.end(), delta.begin(), delta.end());
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
    }
    // A zero delta and the End of Track meta event. Passing false lets a test append raw bytes
    // that the reader still meets inside the track.
    if (endOfTrack)
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    return track;
}

// The value is stored in 24 bits, so higher bits are dropped: 1000000 (0x0F4240) becomes 0F 42 40.
Bytes Tempo(uint32_t micros) {
    return {0xFF,
            0x51,
            0x03,
            static_cast<uint8_t>(micros >> 16),
            static_cast<uint8_t>(micros >> 8),
            static_cast<uint8_t>(micros)};
}

Bytes TempoChangeSongBytes() {
    std::vector<std::pair<uint64_t, Bytes>> timed;
    for (const Marker& m : kNoteOns)
        timed.push_back({m.tick, {0x90, m.note, 100}});
    for (const Marker& m : kNoteOffs)
        timed.push_back({m.tick, {0x80, m.note, 0}});
    // Delta times need ascending ticks. A stable sort would keep a note-on ahead of a note-off at
    // the same tick.
    std::stable_sort(timed.begin(), timed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<TrackEvent> notes;
    uint64_t last = 0;
    for (auto& [tick, bytes] : timed) {
        // Absolute ticks 12, 100 and 500 become deltas 1, 88 and 400.
        notes.push_back({static_cast<uint32_t>(tick - last), bytes});
        last = tick;
    }
    // No tempo is written at tick 0, so the format's default of 120 BPM holds up to tick 960.
    return MakeSmf(1, 480, {MakeTrack({{960, Tempo(1000000)}}), MakeTrack(notes)});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, which ReadWav then reports as a missing
    // header.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "y5host-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the mutable string. On failure path_ stays
    // empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

bool ReadWav(const std::filesystem::path& path, WavContents& wav, std::string& error) {
    Bytes in = ReadFile(path);
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
        error = "no RIFF WAVE header";
        return false;
    }
    // The RIFF size leaves out the four-byte tag and the size field itself, so it must be the file
    // length less 8.
    if (Get32(in, 4) != in.size() - 8) {
        error = "RIFF size " + std::to_string(Get32(in, 4)) + " for a file of " + std::to_string(in.size());
        return false;
    }
    size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= in.size()) {
        std::string id(reinterpret_cast<const char*>(in.data() + at), 4);
        uint32_t size = Get32(in, at + 4);
        size_t body = at + 8;
        if (body + size > in.size()) {
            error = "chunk " + id + " runs past the end";
            return false;
        }
        if (id == "fmt ") {
            wav.formatTag = Get16(in, body);
            wav.channels = Get16(in, body + 2);
            wav.sampleRate = Get32(in, body + 4);
            wav.byteRate = Get32(in, body + 8);
            wav.blockAlign = Get16(in, body + 12);
            wav.bitsPerSample = Get16(in, body + 14);
            if (wav.formatTag == 0xFFFE) {
                static const uint8_t kFloatGuid[16] = {3,    0, 0, 0,    0, 0,    0x10, 0,
                                                       0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
                if (size != 40 || Get16(in, body + 16) != 22) {
                    error = "extensible format chunk of the wrong size";
                    return false;
                }
                wav.validBits = Get16(in, body + 18);
                wav.channelMask = Get32(in, body + 20);
                wav.floatSubFormat = std::memcmp(in.data() + body + 24, kFloatGuid, 16) == 0;
            }
            haveFormat = true;
        } else if (id == "fact") {
            wav.factFrames = Get32(in, body);
        } else if (id == "data") {
            // The channel count comes from the format chunk, which therefore has to precede the
            // data. The size must be whole frames of four-byte samples, a multiple of 8 for two
            // channels.
            if (!haveFormat || wav.channels == 0 || size % (4u * wav.channels) != 0) {
                error = "data chunk without a matching format";
                return false;
            }
            size_t frames = size / (4u * wav.channels);
            wav.samples.assign(wav.channels, std::vector<float>(frames));
            // Samples are interleaved by frame: with two channels, frame 3 of channel 1 is sample
            // 7, at byte 28 of the body.
            for (size_t f = 0; f < frames; ++f)
                for (size_t c = 0; c < wav.channels; ++c)
                    std::memcpy(&wav.samples[c][f], in.data() + body + (f * wav.channels + c) * 4, 4);
            return true;
        }
        // Chunks are padded to an even length: a 3-byte body at offset 20 is followed by the next
        // chunk at 24.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

} // namespace y5test
