// Reading and scheduling a long Standard MIDI File: the work y5host does before a render starts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/MidiFile.h"
#include "host/MidiRender.h"

namespace {

// A format 1 file of two note tracks with `notes` note-on/off pairs each (running status) and a
// conductor track changing tempo every bar.
std::vector<uint8_t> LongSong(int notes) {
    // Writes the most significant byte first, the order in which a MIDI file stores its chunk
    // lengths.
    auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<uint8_t>(v >> s));
    };
    std::vector<std::vector<uint8_t>> tracks(3);
    for (int bar = 0; bar < notes / 8; ++bar) {
        // Cycles through seven tempos, 400000 to 520000 microseconds per quarter note, which fit
        // the event's three data bytes. The delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks.
        uint32_t micros = 400000 + static_cast<uint32_t>(bar % 7) * 20000;
        tracks[0].insert(tracks[0].end(), {0x83, 0x60, 0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16),
                                           static_cast<uint8_t>(micros >> 8), static_cast<uint8_t>(micros)});
    }
    for (int t = 1; t <= 2; ++t) {
        // The status byte is written once per track; the pairs below rely on it, so no other event
        // may come between them.
        tracks[t].insert(tracks[t].end(), {0x00, static_cast<uint8_t>(0x90 + t)});
        for (int n = 0; n < notes; ++n) {
            // Steps of 7 visit all 60 keys from 36 to 95 before one repeats: track 1 starts 37,
            // 44, 51.
            uint8_t key = static_cast<uint8_t>(36 + (n * 7 + t) % 60);
            // Velocity 0 makes the second event a note-off; each 0x78 is the 120-tick delta of the
            // event after it.
            tracks[t].insert(tracks[t].end(), {key, 100, 0x78, key, 0, 0x78});
        }
        tracks[t].pop_back(); // the end-of-track event brings its own delta
    }
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0};
    for (auto& track : tracks) {
        // Must be appended before the length is written, since the length counts these four bytes
        // too.
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        put32(file, static_cast<uint32_t>(track.size()));
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

void BM_ParseMidiFile(benchmark::State& state) {
    std::vector<uint8_t> bytes = LongSong(static_cast<int>(state.range(0)));
    y5::MidiFile check;
    std::string checkError;
    // Parsed once untimed, so that a rejected song is reported instead of its early exit being
    // measured.
    if (!y5::ParseMidiFile(bytes.data(), bytes.size(), check, checkError)) {
        state.SkipWithError(checkError.c_str());
        return;
    }
    for (auto _ : state) {
        y5::MidiFile file;
        std::string error;
        benchmark::DoNotOptimize(y5::ParseMidiFile(bytes.data(), bytes.size(), file, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // Two tracks with an on and an off per note: 10000 notes count as 40000 items, tempo events
    // left out.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_ParseMidiFile)->Arg(10000)->Arg(100000);

void BM_ScheduleMidi(benchmark::State& state) {
    std::vector<uint8_t> bytes = LongSong(static_cast<int>(state.range(0)));
    y5::MidiFile file;
    std::string error;
    y5::ParseMidiFile(bytes.data(), bytes.size(), file, error);
    for (auto _ : state)
        benchmark::DoNotOptimize(y5::ScheduleMidi(file, 44100));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * file.events.size()));
}
BENCHMARK(BM_ScheduleMidi)->Arg(10000)->Arg(100000);

} // namespace
