// Standard MIDI File reading: merging, running status, the tempo map, and refusal of bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/MidiFile.h"
#include "tests/host/HostTestSupport.h"

namespace {

using y5test::Bytes;
using y5test::MakeSmf;
using y5test::MakeTrack;
using y5test::Tempo;

// One channel message as the parser should list it. For a two-byte message such as a program
// change, data2 is expected to be zero.
struct Expected {
    uint64_t tick;
    uint8_t status, data1, data2;
    uint16_t track;
};

void ExpectEvents(const y5::MidiFile& file, const std::vector<Expected>& expected) {
    // A fatal check, because the loop indexes both lists by the same counter. It leaves only this
    // helper; the calling test carries on with its own checks.
    ASSERT_EQ(file.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = file.events[i];
        EXPECT_EQ(e.tick, expected[i].tick) << "event " << i;
        EXPECT_EQ(e.data[0], expected[i].status) << "event " << i;
        EXPECT_EQ(e.data[1], expected[i].data1) << "event " << i;
        EXPECT_EQ(e.data[2], expected[i].data2) << "event " << i;
        EXPECT_EQ(e.track, expected[i].track) << "event " << i;
    }
}

y5::MidiFile Parse(const Bytes& bytes) {
    y5::MidiFile file;
    std::string error;
    // gtest's fatal assertions cannot be used in a function that returns a value, so a failed
    // parse is recorded here and the file is returned regardless.
    EXPECT_TRUE(y5::ParseMidiFile(bytes.data(), bytes.size(), file, error)) << error;
    return file;
}

// Delta times add up to the absolute ticks 0, 10, 10, 15 and 35. The event after the skipped sysex
// and track name brings its own status byte, 0x80, so the test does not ask running status to
// survive them.
TEST(MidiFile, RunningStatusCarriesAcrossEventsAndSysexAndMetasAreSkipped) {
    Bytes track = MakeTrack({
        {0, {0x90, 60, 100}},
        {10, {62, 90}},                      // running status: note-on
        {0, {0xC1, 5}},                      // program change: one data byte
        {5, {7}},                            // running program change
        {0, {0xF0, 0x03, 0x43, 0x12, 0xF7}}, // sysex, skipped
        {0, {0xFF, 0x03, 0x02, 'h', 'i'}},   // track name, skipped
        {20, {0x80, 60, 0}},
        {0, {62, 0}},
    });
    y5::MidiFile file = Parse(MakeSmf(0, 96, {track}));
    ExpectEvents(file, {{0, 0x90, 60, 100, 0},
                        {10, 0x90, 62, 90, 0},
                        {10, 0xC1, 5, 0, 0},
                        {15, 0xC1, 7, 0, 0},
                        {35, 0x80, 60, 0, 0},
                        {35, 0x80, 62, 0, 0}});
    // The size is the length of the message with its status byte: two for the program change,
    // three for a note-on.
    EXPECT_EQ(file.events[2].size, 2);
    EXPECT_EQ(file.events[0].size, 3);
    EXPECT_EQ(file.endTick, 35u);
}

TEST(MidiFile, FormatOneTracksMergeInTimeWithEqualTimesInTrackThenFileOrder) {
    // This track yields no channel events, yet it still counts in trackCount and shifts the
    // numbering, so the notes below belong to tracks 1 and 2.
    Bytes conductor = MakeTrack({{0, Tempo(400000)}, {100, {0xFF, 0x01, 0x00}}});
    // The events fall on ticks 0, 50, 50 and 150. The second track's fall on 50, 50 and 60, so
    // tick 50 tests the tie rule and tick 150 shows that tracks are not simply joined end to end.
    Bytes first = MakeTrack({{0, {0x90, 1, 1}}, {50, {0x90, 2, 1}}, {0, {0x90, 3, 1}}, {100, {0x80, 1, 0}}});
    Bytes second = MakeTrack({{50, {0x91, 4, 1}}, {0, {0x91, 5, 1}}, {10, {0x81, 4, 0}}});
    y5::MidiFile file = Parse(MakeSmf(1, 480, {conductor, first, second}));
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.trackCount, 3);
    ExpectEvents(file, {{0, 0x90, 1, 1, 1},
                        {50, 0x90, 2, 1, 1},
                        {50, 0x90, 3, 1, 1},
                        {50, 0x91, 4, 1, 2},
                        {50, 0x91, 5, 1, 2},
                        {60, 0x81, 4, 0, 2},
                        {150, 0x80, 1, 0, 1}});
    // The tempo event goes to a list of its own and does not appear among the merged channel
    // events.
    ASSERT_EQ(file.tempos.size(), 1u);
    EXPECT_EQ(file.tempos[0].microsPerQuarter, 400000u);
    EXPECT_EQ(file.endTick, 150u);
}

TEST(MidiFile, EventsAfterEndOfTrackAndUnknownChunksAreIgnored) {
    Bytes track = MakeTrack({{0, {0x90, 60, 1}}});
    // MakeSmf counts these bytes into the chunk length, so the extra note lies inside the track
    // chunk but behind its end marker.
    track.insert(track.end(), {0x00, 0x90, 61, 1}); // after the end-of-track meta
    Bytes file = MakeSmf(0, 96, {track});
    Bytes alien{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAA, 0xBB};
    // Offset 14 is the end of the MThd chunk, 8 bytes of chunk header plus 6 of content, so the
    // foreign chunk sits between the file header and the first track.
    file.insert(file.begin() + 14, alien.begin(), alien.end());
    ExpectEvents(Parse(file), {{0, 0x90, 60, 1, 0}});
}

TEST(TempoMap, TicksBecomeSamplesThroughTempoChangesInAnyTrack) {
    // 480 ticks per quarter, 120 BPM until tick 960 (one second), then 60 BPM. The tempo change
    // sits in the conductor track and governs the other track's events.
    Bytes conductor = MakeTrack({{960, Tempo(1000000)}});
    // The deltas put the notes on ticks 0, 1, 8, 960 and 1440. Tick 1441, asked about below, has
    // no event: the map has to answer for ticks beyond the last one too.
    Bytes notes = MakeTrack(
        {{0, {0x90, 60, 1}}, {1, {0x90, 61, 1}}, {7, {0x90, 62, 1}}, {952, {0x90, 63, 1}}, {480, {0x90, 64, 1}}});
    y5::MidiFile file = Parse(MakeSmf(1, 480, {conductor, notes}));
    // At 44.1 kHz a quarter at 120 BPM lasts 22050 samples, which is 45.9375 per tick. At 60 BPM a
    // tick takes twice that, 91.875.
    y5::TempoMap map(file, 44100);
    struct Case {
        uint64_t tick;
        int64_t sample;
    } cases[] = {
        {0, 0},        {1, 46}, // 45.9375
        {8, 368},               // 367.5: halves round up
        {960, 44100},           // the change itself
        {1440, 88200},          // one quarter at 60 BPM after the change
        {1441, 88292},          // 88200 + 91.875
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.TickToSample(c.tick), c.sample) << "tick " << c.tick;

    EXPECT_DOUBLE_EQ(map.TempoAtSample(0), 120.0);
    // The old tempo holds through the last sample before the change, and the new one starts
    // exactly on sample 44100.
    EXPECT_DOUBLE_EQ(map.TempoAtSample(44099), 120.0);
    EXPECT_DOUBLE_EQ(map.TempoAtSample(44100), 60.0);
    EXPECT_DOUBLE_EQ(map.PpqAtSample(22050), 1.0);
    // The first second covers two quarters at 120 BPM and the next second one at 60 BPM, three in
    // all.
    EXPECT_DOUBLE_EQ(map.PpqAtSample(88200), 3.0);
}

TEST(TempoMap, SmpteDivisionCountsFramesAndIgnoresTempo) {
    struct Case {
        int8_t framesPerSecond;
        uint8_t ticksPerFrame;
        uint64_t tick;
        int64_t sample;
    } cases[] = {
        {-25, 40, 1000, 48000}, // 1000 ticks per second
        {-24, 2, 48, 48000},    // 48 ticks per second
        {-29, 1, 2997, 100000}, // 29.97 frames per second: 99.9999 s, at 1000 Hz below
    };
    for (const Case& c : cases) {
        // The high byte is the negative frame rate in two's complement, the low byte the ticks per
        // frame: -25 and 40 give 0xE728. The cast to uint8_t stops the sign from spreading above
        // that byte.
        uint16_t division = static_cast<uint16_t>(static_cast<uint8_t>(c.framesPerSecond) << 8 | c.ticksPerFrame);
        // A tempo of 60 BPM at tick 0 is there to be ignored; if it entered the calculation, the
        // expected samples would not come out.
        Bytes track = MakeTrack({{0, Tempo(1000000)}, {static_cast<uint32_t>(c.tick), {0x90, 60, 1}}});
        y5::MidiFile file = Parse(MakeSmf(0, division, {track}));
        ASSERT_TRUE(file.IsSmpte());
        // At 1000 Hz, 99.9999 s are 99999.9 samples, which round to the expected 100000.
        uint32_t rate = c.framesPerSecond == -29 ? 1000 : 48000;
        EXPECT_EQ(y5::TempoMap(file, rate).TickToSample(c.tick), c.sample) << int(c.framesPerSecond);
    }
}

// Each file is refused with a message and leaves the output as it was.
TEST(MidiFile, BadOrTruncatedFilesAreRefused) {
    Bytes good = MakeSmf(0, 96, {MakeTrack({{0, {0x90, 60, 100}}})});
    // Builds the MThd chunk alone, so a case can state a track count or format that MakeSmf would
    // not produce for the tracks that follow.
    auto header = [](uint16_t format, uint16_t tracks, uint16_t division) {
        return Bytes{'M',
                     'T',
                     'h',
                     'd',
                     0,
                     0,
                     0,
                     6,
                     static_cast<uint8_t>(format >> 8),
                     static_cast<uint8_t>(format),
                     static_cast<uint8_t>(tracks >> 8),
                     static_cast<uint8_t>(tracks),
                     static_cast<uint8_t>(division >> 8),
                     static_cast<uint8_t>(division)};
    };
    // Uses MakeSmf only to wrap the body in a track chunk: its own 14-byte header is cut off and
    // the caller's header takes its place.
    auto withTrack = [](Bytes head, const Bytes& body) {
        Bytes chunk = MakeSmf(0, 96, {body});
        head.insert(head.end(), chunk.begin() + 14, chunk.end());
        return head;
    };
    // Each case breaks one thing. As signed bytes, 0xEC is -20, a frame rate to be refused, and
    // 0xE7 is -25, a valid rate here paired with zero ticks per frame. Cutting the last byte of
    // the good file leaves its track chunk declaring one byte more than there is, and "track
    // missing" announces two tracks but holds one.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not MThd", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}},
        {"header cut", Bytes(good.begin(), good.begin() + 10)},
        {"header length 5", {'M', 'T', 'h', 'd', 0, 0, 0, 5, 0, 0, 0, 1, 0}},
        {"format 2", withTrack(header(2, 1, 96), MakeTrack({}))},
        {"format 7", withTrack(header(7, 1, 96), MakeTrack({}))},
        {"no tracks", header(0, 0, 96)},
        {"division 0", withTrack(header(0, 1, 0), MakeTrack({}))},
        {"SMPTE 20 fps", withTrack(header(0, 1, 0xEC28), MakeTrack({}))},
        {"SMPTE 0 ticks", withTrack(header(0, 1, 0xE700), MakeTrack({}))},
        {"track missing", withTrack(header(1, 2, 96), MakeTrack({}))},
        {"chunk past the end", Bytes(good.begin(), good.end() - 1)},
        {"track refused by its reader", withTrack(header(0, 1, 96), {0x00, 0x90, 60})},
        {"tempo of 2 bytes", withTrack(header(0, 1, 96), {0x00, 0xFF, 0x51, 0x02, 1, 2})},
        {"tempo of zero", withTrack(header(0, 1, 96), {0x00, 0xFF, 0x51, 0x03, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        y5::MidiFile file;
        // A marker value no parse would store; finding it again afterwards shows that the refused
        // file did not touch the caller's format field.
        file.format = 42;
        std::string error;
        EXPECT_FALSE(y5::ParseMidiFile(c.bytes.data(), c.bytes.size(), file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(file.format, 42) << c.what;
    }
}

// The reasons a track is refused for are the track reader's (tests/framework/MidiFileReaderTest);
// the file's error says which track and which byte of it.
TEST(MidiFile, TrackErrorsNameTheTrackAndTheByte) {
    // Written without an end marker so that the faulty tempo event appended next is still read.
    Bytes second = MakeTrack({{0, {0x90, 60, 1}}}, false);
    second.insert(second.end(), {0x00, 0xFF, 0x51, 0x02, 1, 2});
    const Bytes file = MakeSmf(1, 96, {MakeTrack({}), second});
    y5::MidiFile parsed;
    std::string error;
    ASSERT_FALSE(y5::ParseMidiFile(file.data(), file.size(), parsed, error));
    // Tracks and bytes both count from 0 within the track body. The note takes bytes 0 to 3, the
    // delta, FF, 51 and the length take 4 to 7, so byte 8 is where the tempo's data begins.
    EXPECT_EQ(error, "track 1, byte 8: tempo event of 2 bytes instead of 3");

    // The body is six bytes long and ends on the program change status, so byte 6 is the position
    // just past the end, where the data byte should be.
    const Bytes cut = MakeSmf(0, 96, {{0x00, 0x90, 60, 1, 0x00, 0xC0}});
    ASSERT_FALSE(y5::ParseMidiFile(cut.data(), cut.size(), parsed, error));
    EXPECT_EQ(error, "track 0, byte 6: truncated channel message");
}

// Covers both ways to fail, a file that is not there and one whose content is refused; the path
// has to show up in either message.
TEST(MidiFile, ReadingNamesTheFileInItsErrors) {
    y5test::ScratchDir dir;
    y5::MidiFile file;
    std::string error;
    EXPECT_FALSE(y5::ReadMidiFile((dir / "missing.mid").string(), file, error));
    EXPECT_NE(error.find("missing.mid"), std::string::npos) << error;

    y5test::WriteFile(dir / "bad.mid", {'M', 'T', 'h', 'd'});
    EXPECT_FALSE(y5::ReadMidiFile((dir / "bad.mid").string(), file, error));
    EXPECT_NE(error.find("bad.mid"), std::string::npos) << error;
}

// Seeded mutations of a valid two-track file: every result is either refused or a well-formed
// event list; nothing reads out of bounds (ASan) or misbehaves (UBSan).
TEST(MidiFile, MutatedFilesNeverBreakTheReader) {
    // The seed holds the constructs the reader treats differently: tempo events, a sysex, running
    // status, a text meta event, pitch bend and the largest delta time four bytes can encode.
    // Mutations therefore start close to each of those paths.
    Bytes seed = MakeSmf(1, 480,
                         {MakeTrack({{0, Tempo(500000)}, {0, {0xF0, 0x02, 0x01, 0xF7}}, {960, Tempo(250000)}}),
                          MakeTrack({{0, {0x90, 60, 100}},
                                     {120, {62, 90}},
                                     {0, {0xFF, 0x03, 0x01, 'x'}},
                                     {240, {0x80, 60, 0}},
                                     {0, {0xE0, 0, 64}},
                                     {0x0FFFFFFF, {0xB0, 7, 100}}})});
    // A fixed seed repeats the same mutations on each run, so a failing iteration can be
    // reproduced.
    std::mt19937 random(12345);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        Bytes bytes = seed;
        int edits = 1 + static_cast<int>(random() % 4);
        // Truncation at position 0 can empty the vector. Stopping then also avoids taking a
        // remainder by zero in the next round.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0:
                bytes[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 2:
                bytes.resize(at);
                break;
            default:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
                break;
            }
        }
        y5::MidiFile file;
        std::string error;
        if (y5::ParseMidiFile(bytes.data(), bytes.size(), file, error)) {
            // A mutated file may still be valid, so acceptance alone is no failure. What is
            // checked is that the accepted events are in tick order and that none of them maps to
            // a negative sample, as an overflow could cause.
            ASSERT_TRUE(std::is_sorted(file.events.begin(), file.events.end(),
                                       [](const auto& a, const auto& b) { return a.tick < b.tick; }));
            y5::TempoMap map(file, 44100);
            for (const auto& event : file.events)
                ASSERT_GE(map.TickToSample(event.tick), 0);
        } else {
            ASSERT_FALSE(error.empty());
        }
    }
}

} // namespace
