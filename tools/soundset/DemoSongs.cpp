#include "tools/soundset/DemoSongs.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/soundset/DrumKits.h"
#include "tools/soundset/Factory.h"

namespace soundset::factory {

namespace {

constexpr int kDivision = 480; // ticks per quarter note
constexpr int kEighth = kDivision / 2, kSixteenth = kDivision / 4, kBar = 4 * kDivision;

struct Note {
    int tick, key, velocity, length;
};

struct Chord {
    int root;               // bass root (below middle C)
    std::vector<int> upper; // voicing from middle C up
};

// A bass line under the split of the factory combis, chords and melody above it.
std::vector<Note> IntroLoop() {
    const std::vector<Chord> chords = {{33, {60, 64, 69}}, {29, {60, 65, 69}}, {36, {60, 64, 67}}, {31, {59, 62, 67}}};
    // Melody of the second half: (eighth, key, eighths) per bar.
    const std::vector<std::vector<std::array<int, 3>>> melody = {
        {{0, 76, 2}, {2, 74, 1}, {3, 72, 1}, {4, 74, 2}, {6, 76, 2}},
        {{0, 77, 3}, {3, 76, 1}, {4, 72, 4}},
        {{0, 79, 2}, {2, 76, 2}, {4, 72, 2}, {6, 74, 2}},
        {{0, 74, 6}, {6, 71, 2}},
    };
    const int bassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 0};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        for (int e = 0; e < 8; ++e)
            notes.push_back({start + e * kEighth, c.root + bassSteps[e], e % 2 == 0 ? 96 : 78, kEighth - 40});
        for (auto [beat, length] : {std::pair{0, 3}, std::pair{3, 3}, std::pair{6, 2}})
            for (int k : c.upper)
                notes.push_back({start + beat * kEighth, k, beat == 0 ? 84 : 70, length * kEighth - 30});
        if (bar >= 4)
            for (const auto& [eighth, key, length] : melody[bar % 4])
                notes.push_back({start + eighth * kEighth, key, 92, length * kEighth - 20});
    }
    return notes;
}

// Sixteenth arpeggios up and down two octaves of seventh chords over a held bass.
std::vector<Note> Arpeggio() {
    const std::vector<Chord> chords = {
        {36, {60, 64, 67, 71}}, {33, {60, 64, 67, 69}}, {38, {60, 62, 65, 69}}, {31, {59, 62, 65, 67}}};
    const int pattern[16] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2, 3};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        notes.push_back({start, c.root, 90, kBar - 60});
        for (int s = 0; s < 16; ++s) {
            const int step = pattern[s];
            const int key = c.upper[step % 4] + 12 * (step / 4);
            notes.push_back({start + s * kSixteenth, key, s % 4 == 0 ? 96 : 74, kSixteenth - 10});
        }
    }
    return notes;
}

// A syncopated bass line with off-beat chord stabs.
std::vector<Note> BassAndChord() {
    const std::vector<Chord> chords = {
        {28, {64, 67, 71, 74}}, {28, {64, 67, 71, 74}}, {33, {60, 64, 67, 69}}, {35, {63, 66, 69, 71}}};
    const std::array<std::pair<int, int>, 7> bass = {{{0, 0}, {3, 0}, {6, 12}, {8, 0}, {10, 7}, {11, 10}, {14, 12}}};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        for (const auto& [sixteenth, step] : bass)
            notes.push_back(
                {start + sixteenth * kSixteenth, c.root + step, sixteenth % 4 == 0 ? 100 : 84, kSixteenth * 2 - 30});
        for (int sixteenth : {2, 6, 10, 14})
            for (int k : c.upper)
                notes.push_back({start + sixteenth * kSixteenth, k, sixteenth == 6 ? 88 : 76, kSixteenth + 40});
    }
    return notes;
}

// Eighths that leap between a root and its octave, with a chord held above.
std::vector<Note> Octave() {
    const std::vector<Chord> chords = {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {36, {60, 64, 67}}, {33, {61, 64, 69}}};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        for (int e = 0; e < 8; ++e)
            notes.push_back({start + e * kEighth, c.root + (e % 2) * 12, e % 2 == 0 ? 98 : 82, kEighth - 30});
        for (int k : c.upper)
            notes.push_back({start, k, 72, kBar - 40});
    }
    return notes;
}

// Chords held two bars each.
std::vector<Note> SlowChord() {
    const std::vector<Chord> chords = {
        {36, {60, 64, 67, 71, 74}}, {33, {60, 64, 67, 71}}, {29, {60, 64, 65, 69, 72}}, {31, {59, 62, 65, 69}}};
    std::vector<Note> notes;
    for (int i = 0; i < 4; ++i) {
        const Chord& c = chords[i];
        const int start = i * 2 * kBar;
        notes.push_back({start, c.root, 84, 2 * kBar - 60});
        for (size_t k = 0; k < c.upper.size(); ++k) // a slow roll into the chord
            notes.push_back(
                {start + static_cast<int>(k) * 40, c.upper[k], 72, 2 * kBar - 60 - static_cast<int>(k) * 40});
    }
    return notes;
}

// Every key the factory kits assign, one per eighth note, bottom to top.
std::vector<Note> DrumAssignCheck() {
    std::vector<Note> notes;
    for (int key = kFirstKitKey; key <= kLastKitKey; ++key)
        notes.push_back({(key - kFirstKitKey) * kEighth, key, 100, kEighth - 40});
    return notes;
}

struct Song {
    const char* title;
    std::vector<Note> (*notes)();
};

constexpr Song kSongs[kDemoSongCount] = {
    {"Intro Loop", IntroLoop}, {"Arpeggio", Arpeggio},    {"Bass and Chord", BassAndChord},
    {"Octave", Octave},        {"Slow Chord", SlowChord}, {"Drum Assign Check", DrumAssignCheck},
};

void PutVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
    }
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> DemoSong(int n) {
    const Song& song = kSongs[n];
    struct Event {
        int tick;
        int order; // note-offs before note-ons at the same tick
        uint8_t status, data1, data2;
    };
    std::vector<Event> events;
    int end = 0;
    for (const Note& note : song.notes()) {
        if (note.key < 0 || note.key > 127 || note.velocity < 1 || note.velocity > 127 || note.length < 1)
            throw std::runtime_error(std::string("bad note in demo song ") + song.title);
        events.push_back({note.tick, 1, 0x90, static_cast<uint8_t>(note.key), static_cast<uint8_t>(note.velocity)});
        events.push_back({note.tick + note.length, 0, 0x80, static_cast<uint8_t>(note.key), 64});
        end = std::max(end, note.tick + note.length);
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    const int loop = (end + kBar - 1) / kBar * kBar; // the end of track closes the last bar

    std::vector<uint8_t> track;
    // Delta 0: the track's name and the tempo the loop was written for.
    const std::string title = song.title;
    track.insert(track.end(), {0x00, 0xFF, 0x03});
    PutVarLen(track, static_cast<uint32_t>(title.size()));
    track.insert(track.end(), title.begin(), title.end());
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
    PutBigEndian(track, 500000, 3); // 120 BPM
    int now = 0;
    for (const Event& e : events) {
        PutVarLen(track, static_cast<uint32_t>(e.tick - now));
        now = e.tick;
        track.insert(track.end(), {e.status, e.data1, e.data2});
    }
    PutVarLen(track, static_cast<uint32_t>(loop - now));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    PutBigEndian(file, kDivision, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

void WriteDemoSongs(const std::string& dir) {
    for (int n = 0; n < kDemoSongCount; ++n) {
        WriteFile(dir + "/" + kDemoSongFiles[n], DemoSong(n));
    }
}

} // namespace soundset::factory
