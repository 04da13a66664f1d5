// The Standard MIDI File player: timing in step with 32-frame blocks at the internal rate, loops,
// tempo modes, the messages it sends, and files that are short, long or damaged.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/SeqPlayer.h"
#include "tests/support/MidiFileBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
const Bytes kEndOfTrack{0xFF, 0x2F, 0x00};

struct Received {
    Bytes bytes;
    int64_t block;
};

class RecordingListener : public CJelSeqPlayerListener {
public:
    std::vector<Received> messages;
    int64_t block = 0;
    void OnSeqPlayerMidi(const uint8_t* bytes, int length, int frameOffset) override {
        EXPECT_TRUE(length == 2 || length == 3);
        EXPECT_EQ(frameOffset, 0);
        messages.push_back({Bytes(bytes, bytes + length), block});
    }
    std::vector<int64_t> BlocksOf(uint8_t status) const {
        std::vector<int64_t> blocks;
        for (const Received& m : messages)
            if (m.bytes[0] == status)
                blocks.push_back(m.block);
        return blocks;
    }
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The player as the host drives it: fixed tempo, 31,250 Hz, 32-frame blocks.
class SeqPlayerTest : public ::testing::Test {
protected:
    TempFolder dir;
    RecordingListener listener;
    CJelSeqPlayer player;

    void SetUp() override {
        player.SetListener(&listener);
        player.SetSampleRate(31250.0f);
        player.SetTempoMode(CJelSeqPlayer::kFixedTempo);
    }
    bool LoadTrack(const Bytes& track, uint16_t division = 480) {
        const std::string path = dir / "song.mid";
        y5test::WriteFile(path, y5test::MakeMidiFile(track, division));
        return player.Load(path.c_str());
    }
    // Blocks are counted from 1: the first Process call is block 1.
    void RunBlocks(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            ++listener.block;
            player.Process(32);
        }
    }
};

TEST_F(SeqPlayerTest, EventsFallOnTheBlocksTheirTicksReach) {
    // A 32-frame block is 1024 us: 491,520 of the 500,000 a tick needs at 120 BPM and division 480,
    // so the first block yields no tick and the second one. The first event waits for that tick,
    // whatever its delta; the next one 480 ticks later comes 488 blocks after it.
    ASSERT_TRUE(LoadTrack(Concat({{0x64, 0x90, 60, 100}, {0x83, 0x60, 0x80, 60, 0}, {0x00}, kEndOfTrack})));
    player.Start();
    RunBlocks(1);
    EXPECT_TRUE(listener.messages.empty());
    RunBlocks(1);
    ASSERT_EQ(listener.BlocksOf(0x90), std::vector<int64_t>{2});
    RunBlocks(600);
    ASSERT_EQ(listener.BlocksOf(0x80), std::vector<int64_t>{2 + 488});
}

TEST_F(SeqPlayerTest, ALoopEndingAtTick1920RepeatsEvery1955Blocks) {
    player.SetLoop(true);
    ASSERT_TRUE(LoadTrack(Concat({{0x00, 0x90, 60, 100}, {0x8F, 0x00}, kEndOfTrack}))); // end of track at 1920
    player.Start();
    RunBlocks(3 * 1955 + 10);
    EXPECT_EQ(listener.BlocksOf(0x90), (std::vector<int64_t>{2, 2 + 1955, 2 + 2 * 1955, 2 + 3 * 1955}));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(listener.BlocksOf(0xB0).empty()); // a loop sends no all-sound-off
}

TEST_F(SeqPlayerTest, StoppingSendsAllSoundOffOnEveryChannelInOrder) {
    ASSERT_TRUE(LoadTrack(Concat({{0x00, 0x90, 60, 100}, {0x10}, kEndOfTrack})));
    auto expectAllSoundOff = [&](size_t first) {
        ASSERT_EQ(listener.messages.size(), first + 16);
        for (uint8_t c = 0; c < 16; ++c)
            EXPECT_EQ(listener.messages[first + c].bytes, (Bytes{static_cast<uint8_t>(0xB0 + c), 0x78, 0x00}));
    };

    // Without loop the end of the track stops the song.
    player.Start();
    RunBlocks(40);
    EXPECT_FALSE(player.IsPlaying());
    expectAllSoundOff(1);

    listener.messages.clear();
    player.Start();
    player.Stop(false);
    EXPECT_TRUE(listener.messages.empty());
    player.Stop(true);
    expectAllSoundOff(0);
    RunBlocks(10); // nothing plays while stopped
    EXPECT_EQ(listener.messages.size(), 16u);
}

TEST_F(SeqPlayerTest, RunningStatusKeepsEachMessagesLength) {
    // Program change and channel pressure carry one data byte, also under running status; meta and
    // system-exclusive events in between send nothing and keep the running status.
    ASSERT_TRUE(LoadTrack(Concat({{0x00, 0xC1, 0x05},
                                  {0x00, 0x06},
                                  {0x00, 0xD2, 0x40},
                                  {0x00, 0x41},
                                  {0x00, 0x93, 60, 100},
                                  {0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7},
                                  {0x00, 0xFF, 0x01, 0x02, 'h', 'i'},
                                  {0x00, 62, 90},
                                  {0x00},
                                  kEndOfTrack})));
    player.Start();
    RunBlocks(2);
    std::vector<Bytes> sent;
    for (const Received& m : listener.messages)
        if (m.bytes[0] >> 4 != 0xB) // the all-sound-off of the end of the song
            sent.push_back(m.bytes);
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        {0xC1, 0x05}, {0xC1, 0x06}, {0xD2, 0x40}, {0xD2, 0x41}, {0x93, 60, 100}, {0x93, 62, 90}}));
}

TEST_F(SeqPlayerTest, TempoEventsMoveTheSpeedOnlyWhenTheFileTempoIsFollowed) {
    // A tempo event of 250,000 us per quarter (240 BPM) after the first note.
    const Bytes track =
        Concat({{0x00, 0x90, 60, 100}, {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}, {0x00}, kEndOfTrack});
    ASSERT_TRUE(LoadTrack(track));
    player.Start();
    RunBlocks(2);
    EXPECT_FLOAT_EQ(player.GetFileTempo(), 240.0f);
    EXPECT_EQ(player.GetQuarterNoteLength(), 500000); // fixed tempo: the speed stays

    player.SetTempo(100.0f);
    EXPECT_EQ(player.GetQuarterNoteLength(), 600000); // at once in the fixed mode
    player.Start();
    EXPECT_EQ(player.GetQuarterNoteLength(), 500000); // a start plays at 120 until told otherwise

    player.SetTempoMode(CJelSeqPlayer::kFollowFileTempo);
    EXPECT_EQ(player.GetQuarterNoteLength(), 250000); // the file's tempo
    player.Start();
    RunBlocks(2);
    EXPECT_EQ(player.GetQuarterNoteLength(), 250000);
    player.SetTempo(90.0f); // the fixed tempo waits for its mode
    EXPECT_EQ(player.GetQuarterNoteLength(), 250000);

    for (float bad : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        player.SetTempo(bad);
        player.SetSampleRate(bad);
    }
    EXPECT_FLOAT_EQ(player.GetTempo(), 90.0f);
    EXPECT_FLOAT_EQ(player.GetSampleRate(), 31250.0f);
    player.SetTempoMode(2); // no such mode
    EXPECT_EQ(player.GetTempoMode(), CJelSeqPlayer::kFollowFileTempo);
}

TEST_F(SeqPlayerTest, LoadReadsTheTrackNameAndRefusesDamagedFiles) {
    ASSERT_TRUE(
        LoadTrack(Concat({{0x00, 0xFF, 0x02, 0x01, 'c'}, y5test::TrackNameEvent("Intro"), {0x00}, kEndOfTrack}), 96));
    ASSERT_NE(player.GetTrackName(), nullptr);
    EXPECT_STREQ(player.GetTrackName(), "Intro");
    EXPECT_EQ(player.GetDivision(), 96);

    const Bytes good = y5test::MakeMidiFile(Concat({{0x00, 0x90, 60, 100}, {0x00}, kEndOfTrack}));
    auto withLength = [&](uint32_t length) {
        Bytes file(good.begin(), good.begin() + 18);
        y5test::PutBigEndian(file, length, 4);
        file.insert(file.end(), good.begin() + 22, good.end());
        return file;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"short header", Bytes(good.begin(), good.begin() + 13)},
        {"no track header", Bytes(good.begin(), good.begin() + 20)},
        {"length above 256 MB", withLength(0x10000001)},
        {"negative length", withLength(0x80000000)},
        {"length beyond the file", withLength(static_cast<uint32_t>(good.size()))},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadTrack(y5test::TrackNameEvent("x")));
        const std::string path = dir / "bad.mid";
        y5test::WriteFile(path, c.file);
        listener.messages.clear();
        EXPECT_FALSE(player.Load(path.c_str())) << c.what;
        EXPECT_FALSE(player.IsLoaded()) << c.what;
        EXPECT_EQ(player.GetTrackName(), nullptr) << c.what;
        EXPECT_EQ(listener.messages.size(), 16u) << c.what; // the song before was stopped
        player.Start();
        RunBlocks(4);
        EXPECT_FALSE(player.IsPlaying()) << c.what;
    }
    EXPECT_FALSE(player.Load((dir / "missing.mid").c_str()));
    EXPECT_FALSE(player.Load(nullptr));
}

TEST_F(SeqPlayerTest, ASongHandedOverReplacesTheOneLoaded) {
    ASSERT_TRUE(LoadTrack(y5test::TrackNameEvent("old")));
    CJelSeqPlayer incoming;
    const std::string path = dir / "new.mid";
    y5test::WriteFile(path, y5test::MakeMidiFile(Concat({y5test::TrackNameEvent("new"), {0x00, 0x90, 64, 90}}), 240));
    ASSERT_TRUE(incoming.Load(path.c_str()));
    player.Start();
    player.TakeSong(incoming);
    EXPECT_FALSE(incoming.IsLoaded());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(listener.messages.size(), 16u); // the old song stopped with all sound off
    EXPECT_STREQ(player.GetTrackName(), "new");
    EXPECT_EQ(player.GetDivision(), 240);
    player.Start();
    RunBlocks(3); // at 240 ticks per quarter the first tick takes three blocks
    ASSERT_GT(listener.messages.size(), 16u);
    EXPECT_EQ(listener.messages[16].bytes, (Bytes{0x90, 64, 90}));

    player.TakeSong(incoming); // an empty player hands over nothing: this one is empty too
    EXPECT_FALSE(player.IsLoaded());
}

TEST_F(SeqPlayerTest, EventsCutShortByTheEndOfTheTrackAreDropped) {
    struct Case {
        const char* what;
        Bytes track;
    };
    const Case cases[] = {
        {"note without its velocity", {0x00, 0x90, 60}},
        {"delta time cut short", {0x00, 0x90, 60, 100, 0x81}},
        {"meta longer than the track", {0x00, 0x90, 60, 100, 0x00, 0xFF, 0x51, 0x7F, 0x01}},
        {"data byte with no status", {0x00, 0x40, 0x00, 0x90, 60, 100}},
        {"zero tempo", {0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x00, 0x90, 60, 100}},
        {"empty track", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadTrack(c.track)) << c.what;
        listener.messages.clear();
        player.Start();
        RunBlocks(20);
        for (const Received& m : listener.messages)
            EXPECT_TRUE(m.bytes == (Bytes{0x90, 60, 100}) || m.bytes[0] >> 4 == 0xB) << c.what;
        EXPECT_FALSE(player.IsPlaying()) << c.what;
        EXPECT_FLOAT_EQ(player.GetFileTempo(), 120.0f) << c.what;
    }
}

// Seeded random damage to a valid song: whatever the bytes, loading and playing in a loop stays
// inside the track and sends only 2- and 3-byte messages that begin with a status (ASan checks
// every read).
TEST_F(SeqPlayerTest, DamagedSongsNeverReadOutsideTheTrack) {
    const Bytes song = y5test::MakeMidiFile(Concat({y5test::TrackNameEvent("Fuzz"),
                                                    {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
                                                    {0x00, 0x90, 60, 100, 0x10, 0x3E, 0x50, 0x10, 0xC0, 0x05},
                                                    {0x05, 0xF0, 0x02, 0x01, 0xF7, 0x08, 0xE0, 0x00, 0x40},
                                                    {0x30, 0x80, 60, 0},
                                                    {0x20},
                                                    kEndOfTrack}));
    struct CheckingListener : CJelSeqPlayerListener {
        int64_t messages = 0;
        int64_t badLengths = 0;
        void OnSeqPlayerMidi(const uint8_t* bytes, int length, int) override {
            ++messages;
            badLengths += (length != 2 && length != 3) || !(bytes[0] & 0x80);
        }
    } checking;
    player.SetListener(&checking);
    std::mt19937 random(12345);
    const std::string path = dir / "fuzz.mid";
    player.SetLoop(true);
    player.SetTempoMode(CJelSeqPlayer::kFollowFileTempo);
    for (int iteration = 0; iteration < 2000; ++iteration) {
        Bytes file = song;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t at = 14 + random() % (file.size() - 14); // the header is read but not checked
            switch (random() % 3) {
            case 0:
                file[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                file.erase(file.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
                break;
            }
        }
        if (random() % 4 == 0) {
            file.resize(random() % file.size());
        } else if (file.size() >= 22 && random() % 2 == 0) { // a length that matches the damaged track
            const auto length = static_cast<uint32_t>(file.size() - 22);
            for (int i = 0; i < 4; ++i)
                file[18 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        }
        y5test::WriteFile(path, file);
        if (player.Load(path.c_str()))
            player.Start();
        for (int block = 0; block < 64; ++block)
            player.Process(32);
    }
    EXPECT_GT(checking.messages, 0);
    EXPECT_EQ(checking.badLengths, 0);
    player.SetListener(nullptr);
}

} // namespace
