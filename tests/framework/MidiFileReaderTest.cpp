// The Standard MIDI File track reader under its two rules: what each accepts, refuses or drops,
// where a strict read stops, and damaged tracks that must never make it read out of bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "framework/MidiFileReader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using y5::SmfEvent;
using y5::SmfEventKind;
using y5::SmfRules;
using y5::SmfTrackReader;

// Turns an event into the short text that the expected strings are written in. Channel bytes
// appear in hex, so note 60 with velocity 100 on status 0x90 reads "90 3C 64". For sysex and meta
// events the number is the count of bytes really there: a sysex that declares 5 bytes but has 2
// left reads "sysex(2, clipped)".
std::string Describe(const SmfEvent& e) {
    char text[64];
    switch (e.kind) {
    case SmfEventKind::Channel:
        // A two-byte message uses the shorter format. The third argument is still passed, which is
        // allowed, as printf functions ignore arguments beyond the format.
        std::snprintf(text, sizeof(text), e.size == 2 ? "%02X %02X" : "%02X %02X %02X", e.message[0], e.message[1],
                      e.message[2]);
        break;
    case SmfEventKind::SysEx:
        std::snprintf(text, sizeof(text), "sysex(%u%s)", e.length, e.clipped ? ", clipped" : "");
        break;
    case SmfEventKind::Meta:
        std::snprintf(text, sizeof(text), "meta %02X(%u%s)", e.metaType, e.length, e.clipped ? ", clipped" : "");
        break;
    }
    return text;
}

// The whole track as "delta:event" items. A strict read ends at its first failure with the
// reason and the position; a lenient one notes a dropped event and goes on, as the player does.
std::string Read(const Bytes& track, SmfRules rules) {
    SmfTrackReader reader(track.data(), track.size(), rules);
    // Captures the reader by reference, so the text and position are those at the moment of the
    // call, not those at the start of the track.
    auto failure = [&] {
        return y5::SmfErrorText(reader.Error(), reader.ErrorByte()) + "@" + std::to_string(reader.Position());
    };
    std::string out;
    while (!reader.AtEnd()) {
        uint32_t delta = 0;
        // A failed delta time ends the read under both rules, since no event can be placed without
        // it. That is why the "delta cut" case expects the same text twice.
        if (!reader.ReadDelta(delta))
            return out + failure();
        out += std::to_string(delta) + ":";
        SmfEvent event;
        if (!reader.ReadEvent(event)) {
            if (rules == SmfRules::Strict)
                return out + failure();
            // The loop goes on from wherever the reader stopped. It ends only because a failed
            // event read still leaves the reader further on than before the delta time.
            out += "dropped ";
            continue;
        }
        out += Describe(event) + " ";
    }
    return out + "end";
}

TEST(MidiFileReader, StrictAndLenientRulesTakeEachTrackTheirOwnWay) {
    // The number after @ is how many bytes were taken when the read failed. A missing status byte
    // is noticed before the data byte is taken, so the running status case stops at 12, the offset
    // of the 64. A bad data byte is taken first, so 0xBC at offset 2 is reported at 3.
    struct Case {
        const char* what;
        Bytes track;
        const char* strict;
        const char* lenient;
    } cases[] = {
        {"running status, and a meta event between",
         {0x00, 0x90, 60, 100, 0x0A, 62, 90, 0x00, 0xFF, 0x01, 0x00, 0x00, 64, 80},
         "0:90 3C 64 10:90 3E 5A 0:meta 01(0) 0:data byte without a status byte@12",
         "0:90 3C 64 10:90 3E 5A 0:meta 01(0) 0:90 40 50 end"},
        {"one data byte for program change and pressure",
         {0x00, 0xC1, 5, 0x05, 7, 0x00, 0xD2, 0x40},
         "0:C1 05 5:C1 07 0:D2 40 end",
         "0:C1 05 5:C1 07 0:D2 40 end"},
        {"sysex kept or clipped",
         {0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xF0, 0x05, 1, 2},
         "0:sysex(2) 0:sysex event runs past the end of the track@8",
         "0:sysex(2) 0:sysex(2, clipped) end"},
        {"meta past the end",
         {0x00, 0xFF, 0x03, 0x09, 'a'},
         "0:meta event runs past the end of the track@4",
         "0:meta 03(1, clipped) end"},
        {"system common status",
         {0x00, 0xF2, 1, 2, 0x00, 3, 4},
         "0:unexpected status byte 0xF2@2",
         "0:F2 01 02 0:F2 03 04 end"},
        {"data byte with its top bit",
         {0x00, 0x90, 0xBC, 100},
         "0:data byte 0xBC has its top bit set@3",
         "0:90 BC 64 end"},
        {"stray data byte",
         {0x00, 0x40, 0x00, 0x90, 60, 100},
         "0:data byte without a status byte@1",
         "0:dropped 0:90 3C 64 end"},
        {"five-byte delta wraps through 32 bits",
         {0x90, 0x80, 0x80, 0x80, 0x01, 0x90, 60, 1},
         "delta time longer than four bytes@4",
         "1:90 3C 01 end"},
        {"five-byte sysex length",
         {0x00, 0xF0, 0x81, 0x81, 0x81, 0x81, 0x00},
         "0:sysex length longer than four bytes@6",
         "0:sysex(0, clipped) end"},
        {"five-byte meta length",
         {0x00, 0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x00},
         "0:meta event length longer than four bytes@7",
         "0:meta 01(0, clipped) end"},
        {"delta cut", {0x81}, "truncated delta time@1", "truncated delta time@1"},
        {"cut after a delta", {0x00}, "0:truncated after a delta time@1", "0:dropped end"},
        {"message cut", {0x00, 0x90, 60}, "0:truncated channel message@3", "0:dropped end"},
        {"meta type cut", {0x00, 0xFF}, "0:truncated meta event@2", "0:dropped end"},
        {"meta length cut", {0x00, 0xFF, 0x01}, "0:truncated meta event length@3", "0:dropped end"},
        {"sysex length cut", {0x00, 0xF7}, "0:truncated sysex length@2", "0:dropped end"},
        {"empty track", {}, "end", "end"},
    };
    // Both rules read the same bytes, so each row shows where they part. After a meta event the
    // strict reader has lost the running status and the lenient one still uses it. In the
    // five-byte delta the leading 0x10 is shifted by 28 bits, falls out of 32 bits and leaves 1.
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.track, SmfRules::Strict), c.strict) << c.what;
        EXPECT_EQ(Read(c.track, SmfRules::Lenient), c.lenient) << c.what;
    }
}

TEST(MidiFileReader, RewindForgetsTheRunningStatus) {
    const Bytes track{0x00, 0x90, 60, 100, 0x00, 62, 90};
    SmfTrackReader reader(track.data(), track.size(), SmfRules::Strict);
    uint32_t delta = 0;
    SmfEvent event;
    ASSERT_TRUE(reader.ReadDelta(delta) && reader.ReadEvent(event));
    // Position goes back to 0, ahead of the first delta time, so both the delta and the event have
    // to be read again.
    reader.Rewind();
    EXPECT_EQ(reader.Position(), 0u);
    ASSERT_TRUE(reader.ReadDelta(delta) && reader.ReadEvent(event));
    EXPECT_EQ(Describe(event), "90 3C 64");
}

TEST(MidiFileReader, TempoAndBigEndianFields) {
    const uint8_t bytes[] = {0x07, 0xA1, 0x20, 0x55};
    struct Case {
        uint32_t length;
        uint32_t micros;
    } cases[] = {{2, 0}, {3, 500000}, {4, 500000}};
    // 0x07A120 is 500000. Two bytes are too few for a tempo and give 0, while with four bytes the
    // trailing 0x55 is ignored.
    for (const Case& c : cases) {
        SmfEvent tempo;
        tempo.kind = SmfEventKind::Meta;
        tempo.metaType = y5::kSmfMetaTempo;
        tempo.body = bytes;
        tempo.length = c.length;
        EXPECT_EQ(y5::SmfTempo(tempo), c.micros) << c.length;
    }
    EXPECT_EQ(y5::ReadBigEndian(bytes, 4), 0x07A12055u);

    // A read that does not fit fails and leaves the cursor where it was.
    y5::SmfBytes in(bytes, 3);
    uint16_t word = 0;
    uint32_t longWord = 0;
    // Only three bytes are available. Had the failed four-byte read moved the cursor, the U16
    // after it could not return the first two bytes, 0x07A1.
    EXPECT_FALSE(in.U32(longWord));
    ASSERT_TRUE(in.U16(word));
    EXPECT_EQ(word, 0x07A1);
    // One byte is left after the U16, so neither another U16 nor a skip of two fits, and the
    // position has to stay at 2.
    EXPECT_FALSE(in.U16(word));
    EXPECT_FALSE(in.Skip(2));
    EXPECT_EQ(in.Position(), 2u);
}

// Seeded random tracks under both rules: every read stays inside the track (ASan checks each
// byte), positions only move forward, and every event read is well formed.
TEST(MidiFileReader, RandomTracksNeverReadOutsideTheTrack) {
    // The fixed seed makes each run build the same tracks, so a failure can be repeated.
    std::mt19937 random(2024);
    const uint8_t likely[] = {0x00, 0x7F, 0x80, 0x81, 0x90, 0xC0, 0xF0, 0xF2, 0xF7, 0xF8, 0xFF, 0x2F, 0x51, 0x03};
    for (int iteration = 0; iteration < 20000; ++iteration) {
        // Lengths run from 0 to 39, so empty tracks are tried too.
        Bytes track(random() % 40);
        for (uint8_t& b : track)
            b = random() % 2 ? likely[random() % sizeof(likely)] : static_cast<uint8_t>(random());
        const uint8_t* end = track.data() + track.size();
        // The same bytes go through both rules, each with a fresh reader.
        for (SmfRules rules : {SmfRules::Strict, SmfRules::Lenient}) {
            SmfTrackReader reader(track.data(), track.size(), rules);
            size_t last = 0;
            for (size_t step = 0; !reader.AtEnd(); ++step) {
                // Guards against a reader that stands still: with at least one byte taken per
                // round, a track of n bytes can't need more than n rounds.
                ASSERT_LE(step, track.size()); // every round takes at least one byte
                uint32_t delta = 0;
                SmfEvent event;
                // ReadEvent runs only when the delta time was read, so event holds nothing to
                // check unless read is true.
                const bool read = reader.ReadDelta(delta) && reader.ReadEvent(event);
                // Checked before the result is looked at, because a failed read has to take at
                // least one byte as well. Without that the lenient loop would never end.
                ASSERT_GT(reader.Position(), last);
                ASSERT_LE(reader.Position(), track.size());
                last = reader.Position();
                if (!read) {
                    // A strict read is over at its first failure, whereas the lenient one carries
                    // on with the next delta time.
                    if (rules == SmfRules::Strict)
                        break;
                    continue;
                }
                if (event.kind == SmfEventKind::Channel) {
                    ASSERT_TRUE(event.size == 2 || event.size == 3);
                    ASSERT_TRUE(event.message[0] & 0x80);
                    if (rules == SmfRules::Strict) {
                        // The third byte is tested for two-byte messages too, so the reader has to
                        // leave it without a top bit even when the message doesn't use it.
                        ASSERT_EQ((event.message[1] | event.message[2]) & 0x80, 0);
                    }
                } else {
                    // These bounds hold for clipped events as well, so length has to be the number
                    // of bytes present and not the number the track declares.
                    ASSERT_GE(event.body, track.data());
                    ASSERT_LE(event.body + event.length, end);
                }
            }
        }
    }
}

} // namespace
