// Checks the demo songs the generator wrote for this build: read by the rules of the demo-song
// player (the header's division, the first track only, running status, meta and system
// exclusive events skipped, the loop at the end of the track data), and played by the player
// itself.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/SeqPlayer.h"
#include "tests/tools/soundset/FactoryFiles.h"

namespace {

using namespace factory_test;

const char* const kSongs[] = {"1.IntroLoop.mid", "2.Arpeggio.mid",  "3.Bass&Chord.mid",
                              "4.Octave.mid",    "5.SlowChord.mid", "6.DrumAssignCheck.mid"};

struct ChannelMessage {
    int64_t tick;
    uint8_t status, data1, data2;
};

struct ParsedSong {
    bool ok = false;
    std::string error;
    int division = 0;
    int64_t firstDelta = -1;
    int64_t endTick = 0;    // when the end-of-track event comes
    bool endIsLast = false; // the end-of-track event ends the track data
    std::vector<ChannelMessage> messages;
};

// Reads a song as the player does; a read past the data is an error here.
ParsedSong Parse(const std::vector<uint8_t>& file) {
    ParsedSong song;
    if (file.size() < 22 || std::string(file.begin(), file.begin() + 4) != "MThd") {
        song.error = "no header";
        return song;
    }
    song.division = (file[12] << 8) | file[13];
    if (std::string(file.begin() + 14, file.begin() + 18) != "MTrk") {
        song.error = "no track";
        return song;
    }
    const size_t length = (size_t(file[18]) << 24) | (size_t(file[19]) << 16) | (size_t(file[20]) << 8) | file[21];
    if (22 + length > file.size()) {
        song.error = "track longer than the file";
        return song;
    }
    const uint8_t* data = file.data() + 22;
    size_t pos = 0;
    bool past = false;
    auto byte = [&]() -> uint8_t {
        if (pos >= length) {
            past = true;
            return 0;
        }
        return data[pos++];
    };
    // A quantity of more than four bytes (an event out of time order written as a huge delta)
    // is an error, as it is to the player.
    bool overlong = false;
    auto varLen = [&]() {
        int64_t v = 0;
        uint8_t b = 0;
        int bytes = 0;
        do {
            b = byte();
            v = (v << 7) | (b & 0x7F);
            overlong = overlong || ++bytes > 4;
        } while ((b & 0x80) != 0 && !past);
        return v;
    };
    int64_t tick = 0;
    uint8_t running = 0;
    while (pos < length && !past) {
        const int64_t delta = varLen();
        if (song.firstDelta < 0)
            song.firstDelta = delta;
        tick += delta;
        const uint8_t b = byte();
        if (b == 0xFF) {
            const uint8_t type = byte();
            const int64_t size = varLen();
            pos += static_cast<size_t>(size);
            if (type == 0x2F) {
                song.endTick = tick;
                song.endIsLast = pos == length;
            }
        } else if (b == 0xF0 || b == 0xF7) {
            pos += static_cast<size_t>(varLen());
        } else {
            uint8_t status = b, first;
            if (b >= 0x80) {
                running = b;
                first = byte();
            } else {
                status = running;
                first = b;
            }
            const bool twoBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0;
            song.messages.push_back({tick, status, first, twoBytes ? uint8_t{0} : byte()});
        }
    }
    song.ok = !past && !overlong && pos == length;
    if (!song.ok)
        song.error = overlong ? "a delta time longer than four bytes" : "an event runs past the track data";
    return song;
}

TEST(DemoSongs, StartAtOnceAndEndOnAWholeBarWithEveryNoteEnded) {
    for (const char* name : kSongs) {
        const ParsedSong song = Parse(ReadFile(kResources + "/" + name));
        ASSERT_TRUE(song.ok) << name << ": " << song.error;
        EXPECT_EQ(song.firstDelta, 0) << name << ": the song starts at once";
        EXPECT_TRUE(song.endIsLast) << name << ": the end of track closes the data, where the player loops";
        const int64_t bar = 4 * song.division;
        ASSERT_GT(bar, 0) << name;
        EXPECT_EQ(song.endTick % bar, 0) << name << ": the loop is whole bars long";
        // Notes, pitch bends and the modulation wheel only: a program change or another
        // controller would change the sound the user plays through, and bend and wheel are back
        // at rest when the loop starts again, as is every note.
        std::map<int, int> held;
        int notes = 0, bend = 0x2000, wheel = 0;
        for (const ChannelMessage& m : song.messages) {
            const int kind = m.status & 0xF0;
            if (kind == 0xE0) {
                bend = m.data1 | (m.data2 << 7);
                continue;
            }
            if (kind == 0xB0) {
                EXPECT_EQ(m.data1, 1) << name << ": controller " << int(m.data1);
                wheel = m.data2;
                continue;
            }
            ASSERT_TRUE(kind == 0x80 || kind == 0x90) << name << ": message " << std::hex << int(m.status);
            EXPECT_LE(m.tick, song.endTick) << name;
            if (kind == 0x90 && m.data2 > 0) {
                ++held[m.data1];
                ++notes;
            } else {
                EXPECT_GT(held[m.data1]--, 0) << name << ": a note off without its note";
            }
        }
        for (const auto& [key, count] : held)
            EXPECT_EQ(count, 0) << name << ": key " << key << " still held at the loop";
        EXPECT_EQ(bend, 0x2000) << name << ": the bend is back at its centre";
        EXPECT_EQ(wheel, 0) << name << ": the wheel is back at 0";
        EXPECT_GT(notes, 8) << name;
    }
}

// Previews that flatter the sound they audition play soft and loud, and bend and swell it.
TEST(DemoSongs, TheMusicalSongsPlayDynamicsBendsAndTheWheel) {
    int bends = 0, wheel = 0;
    for (const char* name :
         {"1.IntroLoop.mid", "2.Arpeggio.mid", "3.Bass&Chord.mid", "4.Octave.mid", "5.SlowChord.mid"}) {
        const ParsedSong song = Parse(ReadFile(kResources + "/" + name));
        ASSERT_TRUE(song.ok) << name;
        std::set<int> velocities;
        for (const ChannelMessage& m : song.messages) {
            if ((m.status & 0xF0) == 0x90 && m.data2 > 0)
                velocities.insert(m.data2);
            bends += (m.status & 0xF0) == 0xE0 ? 1 : 0;
            wheel += (m.status & 0xF0) == 0xB0 ? 1 : 0;
        }
        ASSERT_FALSE(velocities.empty()) << name;
        EXPECT_GE(velocities.size(), 8u) << name;
        EXPECT_GE(*velocities.rbegin() - *velocities.begin(), 40) << name;
    }
    EXPECT_GT(bends, 0);
    EXPECT_GT(wheel, 0);
}

// The messages the demo-song player hands to its listener.
struct Recorder : CJelSeqPlayerListener {
    std::vector<std::vector<uint8_t>> messages;
    void OnSeqPlayerMidi(const uint8_t* bytes, int length, int) override {
        messages.emplace_back(bytes, bytes + length);
    }
};

TEST(DemoSongs, ThePlayerRepeatsThemFromTheirEnd) {
    for (const char* name : kSongs) {
        const ParsedSong song = Parse(ReadFile(kResources + "/" + name));
        ASSERT_TRUE(song.ok) << name;
        // As the host plays them: looping, at the fixed tempo of 120 BPM, at the internal rate.
        Recorder recorder;
        CJelSeqPlayer player;
        player.SetListener(&recorder);
        player.SetLoop(true);
        player.SetSampleRate(31250.0f);
        player.SetTempoMode(CJelSeqPlayer::kFixedTempo);
        player.SetTempo(120.0f);
        ASSERT_TRUE(player.Load((kResources + "/" + name).c_str())) << name;
        player.Start();
        const int64_t loopSamples = song.endTick * 31250 / (2 * song.division); // 2 quarter notes a second
        for (int64_t played = 0; played < 2 * loopSamples + 31250; played += 32)
            player.Process(32);
        EXPECT_TRUE(player.IsPlaying()) << name;
        const size_t n = song.messages.size();
        ASSERT_GE(recorder.messages.size(), 2 * n) << name << ": the song came round again";
        for (size_t i = 0; i < n; ++i) {
            const ChannelMessage& m = song.messages[i];
            EXPECT_EQ(recorder.messages[i], (std::vector<uint8_t>{m.status, m.data1, m.data2})) << name << " " << i;
            EXPECT_EQ(recorder.messages[n + i], recorder.messages[i])
                << name << ": message " << i << " of the second pass";
        }
    }
}

TEST(DemoSongs, TheDrumCheckStrikesEveryKeyTheKitsUse) {
    std::set<int> used;
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        for (int i = 0; y5::IsFactoryBank(bank) && i < y5::BankCount(kLibraryDrumKit, bank); ++i)
            for (int key = 0; key < 128; ++key)
                if (Kit(bank, i).Key(key).HasSound())
                    used.insert(key);
    ASSERT_FALSE(used.empty());
    const ParsedSong song = Parse(ReadFile(kResources + "/6.DrumAssignCheck.mid"));
    ASSERT_TRUE(song.ok) << song.error;
    std::set<int> struck;
    for (const ChannelMessage& m : song.messages)
        if ((m.status & 0xF0) == 0x90 && m.data2 > 0)
            struck.insert(m.data1);
    for (int key : used)
        EXPECT_TRUE(struck.count(key)) << "key " << key;
}

} // namespace
