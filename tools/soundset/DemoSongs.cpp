#include "tools/soundset/DemoSongs.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/soundset/DrumKits.h"
#include "tools/soundset/Factory.h"

namespace soundset::factory {

namespace {

constexpr int kDivision = 480; // ticks per quarter note
constexpr int kQuarter = kDivision, kEighth = kDivision / 2, kSixteenth = kDivision / 4, kBar = 4 * kDivision;

struct Note {
    int tick, key, velocity, length;
};

// A pitch bend or a controller, as the channel message it is sent as (channel 0).
struct Move {
    int tick;
    uint8_t status, data1, data2;
};

// What a song plays: its notes and the bends and controller moves between them. Every move comes
// back to rest (bend centre, no modulation) before the song loops.
struct Phrase {
    std::vector<Note> notes;
    std::vector<Move> moves;
};

struct Chord {
    int root;               // bass root (below middle C)
    std::vector<int> upper; // voicing from middle C up
};

// A dynamic arc over a phrase of `length` ticks: from `low` up to `high` at its middle and back,
// so that every song plays soft and loud and what lies between.
int Arc(int tick, int length, int low, int high) {
    const double x = static_cast<double>(tick % length) / length;
    return low + static_cast<int>((high - low) * (x < 0.5 ? 2 * x : 2 - 2 * x) + 0.5);
}

// A ramp of `steps` moves from `from` to `to` over [tick, tick + length): pitch bends in
// semitones (a bend range of two), or the modulation wheel 0..127.
void BendRamp(Phrase& p, int tick, int length, double from, double to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const double semitones = from + (to - from) * i / steps;
        const int value = std::clamp(8192 + static_cast<int>(semitones / 2.0 * 8191.0), 0, 16383);
        p.moves.push_back(
            {tick + length * i / steps, 0xE0, static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>(value >> 7)});
    }
}
void WheelRamp(Phrase& p, int tick, int length, int from, int to, int steps) {
    for (int i = 0; i <= steps; ++i)
        p.moves.push_back({tick + length * i / steps, 0xB0, 1, static_cast<uint8_t>(from + (to - from) * i / steps)});
}

// Sixteen bars: four of soft chords, eight with a bass line and a melody that swells and bends
// into its high notes, four that hold the last chord and let it ring out.
Phrase IntroLoop() {
    const std::vector<Chord> chords = {{33, {60, 64, 69}}, {29, {60, 65, 69}}, {36, {60, 64, 67}}, {31, {59, 62, 67}}};
    // Melody: (eighth, key, eighths) per bar of the middle eight bars.
    const std::vector<std::vector<std::array<int, 3>>> melody = {
        {{0, 76, 2}, {2, 74, 1}, {3, 72, 1}, {4, 74, 2}, {6, 76, 2}},
        {{0, 77, 3}, {3, 76, 1}, {4, 72, 4}},
        {{0, 79, 2}, {2, 76, 2}, {4, 72, 2}, {6, 74, 2}},
        {{0, 74, 6}, {6, 71, 2}},
        {{0, 76, 2}, {2, 77, 1}, {3, 79, 1}, {4, 81, 4}},
        {{0, 79, 2}, {2, 77, 2}, {4, 76, 4}},
        {{0, 76, 1}, {1, 74, 1}, {2, 72, 2}, {4, 74, 2}, {6, 76, 2}},
        {{0, 72, 8}},
    };
    const int bassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 0};
    Phrase p;
    for (int bar = 0; bar < 12; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        const int level = Arc(bar * kBar, 12 * kBar, 48, 104); // the whole loop swells and settles
        if (bar >= 4)
            for (int e = 0; e < 8; ++e)
                p.notes.push_back(
                    {start + e * kEighth, c.root + bassSteps[e], level - (e % 2 == 0 ? 0 : 18), kEighth - 40});
        for (auto [beat, length] : {std::pair{0, 3}, std::pair{3, 3}, std::pair{6, 2}})
            for (int k : c.upper)
                p.notes.push_back({start + beat * kEighth, k, level - (beat == 0 ? 8 : 22), length * kEighth - 30});
        if (bar >= 4)
            for (const auto& [eighth, key, length] : melody[bar - 4])
                p.notes.push_back({start + eighth * kEighth, key, std::min(level + 14, 120), length * kEighth - 20});
    }
    // The high A of the melody is reached by a bend from a tone below.
    BendRamp(p, 8 * kBar + 4 * kEighth, kEighth, -2.0, 0.0, 8);
    // The last chord, held two bars and released, with a slow vibrato on its held top.
    const int last = 12 * kBar;
    p.notes.push_back({last, 33, 70, 2 * kBar});
    for (int k : {57, 60, 64, 69, 76})
        p.notes.push_back({last + 20 * (k % 5), k, 64, 2 * kBar - 20 * (k % 5)});
    WheelRamp(p, last + kBar / 2, kBar, 0, 70, 12);
    WheelRamp(p, last + 2 * kBar, kBar / 2, 70, 0, 4);
    return p;
}

// Sixteenth arpeggios up and down two octaves of seventh chords over a held bass, rising and
// falling in four-bar waves, then a held chord.
Phrase Arpeggio() {
    const std::vector<Chord> chords = {
        {36, {60, 64, 67, 71}}, {33, {60, 64, 67, 69}}, {38, {60, 62, 65, 69}}, {31, {59, 62, 65, 67}}};
    const int pattern[16] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2, 3};
    Phrase p;
    for (int bar = 0; bar < 11; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        p.notes.push_back({start, c.root, Arc(start, 4 * kBar, 60, 100), kBar - 60});
        for (int s = 0; s < 16; ++s) {
            const int step = pattern[s];
            const int key = c.upper[step % 4] + 12 * (step / 4);
            const int tick = start + s * kSixteenth;
            const int level = Arc(tick, 4 * kBar, 40, 112) + (s % 4 == 0 ? 8 : 0);
            p.notes.push_back({tick, key, std::min(level, 124), kSixteenth - 10});
        }
    }
    const int last = 11 * kBar;
    p.notes.push_back({last, 36, 80, 3 * kBar});
    for (int k : {60, 64, 67, 71, 76})
        p.notes.push_back({last + 30 * (k - 60) / 4, k, 70, 3 * kBar - 30 * (k - 60) / 4});
    WheelRamp(p, last + kBar, kBar, 0, 50, 8);
    WheelRamp(p, last + 3 * kBar, kBar / 2, 50, 0, 4);
    return p;
}

// A syncopated bass line with ghost notes and accented off-beat chord stabs; the bass slides into
// each phrase with a bend.
Phrase BassAndChord() {
    const std::vector<Chord> chords = {
        {28, {64, 67, 71, 74}}, {28, {64, 67, 71, 74}}, {33, {60, 64, 67, 69}}, {35, {63, 66, 69, 71}}};
    // (sixteenth, semitones over the root, accent: 2 strong, 1 plain, 0 ghost)
    const std::array<std::array<int, 3>, 9> bass = {
        {{0, 0, 2}, {2, 0, 0}, {3, 0, 1}, {6, 12, 1}, {8, 0, 2}, {9, 0, 0}, {10, 7, 1}, {11, 10, 1}, {14, 12, 1}}};
    Phrase p;
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        const int level = Arc(start, 8 * kBar, 70, 110);
        for (const auto& [sixteenth, step, accent] : bass)
            p.notes.push_back({start + sixteenth * kSixteenth, c.root + step,
                               accent == 0 ? 42 : (accent == 2 ? std::min(level + 12, 124) : level - 10),
                               kSixteenth * (accent == 0 ? 1 : 2) - 30});
        for (int sixteenth : {2, 6, 10, 14})
            for (int k : c.upper)
                p.notes.push_back({start + sixteenth * kSixteenth, k, sixteenth == 6 ? level : level - 26,
                                   kSixteenth + (sixteenth == 14 ? kEighth : 40)});
        if (bar % 4 == 0)
            BendRamp(p, start, kSixteenth, -1.0, 0.0, 6);
    }
    return p;
}

// Eighths that leap between a root and its octave under a held chord; the chords swell with the
// modulation wheel, and the last one is held and released.
Phrase Octave() {
    const std::vector<Chord> chords = {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {36, {60, 64, 67}}, {33, {61, 64, 69}}};
    Phrase p;
    for (int bar = 0; bar < 14; ++bar) {
        const Chord& c = chords[bar % 4];
        const int start = bar * kBar;
        for (int e = 0; e < 8; ++e) {
            const int level = Arc(start + e * kEighth, 4 * kBar, 56, 116);
            p.notes.push_back({start + e * kEighth, c.root + (e % 2) * 12, e % 2 == 0 ? level : level - 20,
                               e == 7 ? kEighth + 120 : kEighth - 30});
        }
        for (int k : c.upper)
            p.notes.push_back({start, k, Arc(start, 8 * kBar, 50, 90), kBar - 40});
    }
    WheelRamp(p, 4 * kBar, 2 * kBar, 0, 64, 16);
    WheelRamp(p, 6 * kBar, kBar, 64, 0, 8);
    const int last = 14 * kBar;
    p.notes.push_back({last, 38, 96, kBar + kBar / 2});
    p.notes.push_back({last, 50, 84, kBar + kBar / 2});
    for (int k : {62, 66, 69, 74})
        p.notes.push_back({last, k, 78, kBar + kBar / 2});
    return p;
}

// Chords held two bars each and rolled in softly, then released into a bar of silence each time:
// the attack, the held sound and the release of every pad and string. The wheel swells the
// third and fourth.
Phrase SlowChord() {
    const std::vector<Chord> chords = {
        {36, {60, 64, 67, 71, 74}}, {33, {60, 64, 67, 71}}, {29, {60, 64, 65, 69, 72}}, {31, {59, 62, 65, 69}}};
    const int levels[4] = {46, 62, 84, 58};
    Phrase p;
    for (int i = 0; i < 4; ++i) {
        const Chord& c = chords[i];
        const int start = i * 3 * kBar;
        p.notes.push_back({start, c.root, levels[i] + 10, 2 * kBar - 60});
        for (size_t k = 0; k < c.upper.size(); ++k) // a slow roll into the chord
            p.notes.push_back({start + static_cast<int>(k) * 60, c.upper[k], levels[i] + static_cast<int>(k) * 3,
                               2 * kBar - 60 - static_cast<int>(k) * 60});
        if (i == 2 || i == 3) {
            WheelRamp(p, start + kBar / 2, kBar, 0, 80, 12);
            WheelRamp(p, start + 2 * kBar, kBar / 2, 80, 0, 4);
        }
    }
    return p;
}

// Every key the factory kits assign, bottom to top, struck soft and then hard.
Phrase DrumAssignCheck() {
    Phrase p;
    for (int key = kFirstKitKey; key <= kLastKitKey; ++key) {
        const int tick = (key - kFirstKitKey) * kQuarter;
        p.notes.push_back({tick, key, 56, kEighth - 40});
        p.notes.push_back({tick + kEighth, key, 112, kEighth - 40});
    }
    return p;
}

struct Song {
    const char* title;
    Phrase (*phrase)();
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
        int order; // at one tick: note-offs, then bends and controllers, then note-ons
        uint8_t status, data1, data2;
    };
    std::vector<Event> events;
    int end = 0;
    const Phrase phrase = song.phrase();
    for (const Note& note : phrase.notes) {
        if (note.key < 0 || note.key > 127 || note.velocity < 1 || note.velocity > 127 || note.length < 1)
            throw std::runtime_error(std::string("bad note in demo song ") + song.title);
        events.push_back({note.tick, 2, 0x90, static_cast<uint8_t>(note.key), static_cast<uint8_t>(note.velocity)});
        events.push_back({note.tick + note.length, 0, 0x80, static_cast<uint8_t>(note.key), 64});
        end = std::max(end, note.tick + note.length);
    }
    for (const Move& move : phrase.moves) {
        events.push_back({move.tick, 1, move.status, move.data1, move.data2});
        end = std::max(end, move.tick);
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
