/*
 * Feeds raw MIDI messages to the tone generator and checks what they leave in the channel state,
 * the event queue and the voices. ReceiveMidi places a message in the queue and DrainEvents
 * applies what is waiting, so a test that looks at queueing, filtering or the order within a block
 * calls the two itself. The voice tests go through the fixture's helpers instead, and save a
 * voice's number while it is active so that its envelope can still be looked up once it has left
 * the active list.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;

namespace {

// Compares field by field, because a memcmp of the whole struct would also compare any padding. A
// field added to MidiChannelState must be added here too, or the tests below will not notice a
// stray change to it.
bool SameState(const MidiChannelState& a, const MidiChannelState& b) {
    return a.modulation == b.modulation && a.controller2 == b.controller2 && a.volume == b.volume && a.pan == b.pan &&
           a.expression == b.expression && a.damper == b.damper && a.controller92 == b.controller92 &&
           a.bankSelect == b.bankSelect && a.program == b.program && a.pitchBend == b.pitchBend &&
           a.channelPressure == b.channelPressure &&
           std::memcmp(a.polyPressure, b.polyPressure, sizeof a.polyPressure) == 0 && a.bendRange == b.bendRange &&
           a.selection == b.selection && a.rpnLow == b.rpnLow && a.rpnHigh == b.rpnHigh && a.nrpnLow == b.nrpnLow &&
           a.nrpnHigh == b.nrpnHigh && std::memcmp(a.nrpn, b.nrpn, sizeof a.nrpn) == 0;
}

// One bit for each group of messages, as the table below uses them: 4 for control changes, 2 for
// bank select and program change, 1 for channel and poly pressure. Together they make 7.
constexpr uint8_t kAllFilters = 7;
constexpr uint8_t kNoFilters = 0;

} // namespace

// Each message with the receive filters it needs: it changes the channel state with all filter
// bits set and changes nothing without its bit.
TEST_F(ToneGeneratorTest, ChannelMessagesAndReceiveFilters) {
    struct Case {
        const char* name;
        std::vector<std::array<uint8_t, 3>> messages; // on channel 3
        uint8_t neededFilter;                         // 0: received whatever the filters
        // Must be false for a channel that has just been reset, since it is also the proof that a
        // filtered message did nothing. That is why the volume case sends 5 and not 127, the reset
        // value.
        bool (*applied)(const MidiChannelState&);
    };
    // Some stored values differ from the bytes sent. A damper value of 64 is kept as 127, a bend
    // range of 24 is cut to 12, and the bend bytes 0x7F, 0x7F give 127 + 127 * 128 - 8192 = 8191.
    const Case cases[] = {
        {"modulation", {{0xB3, 1, 90}}, 4, [](const MidiChannelState& s) { return s.modulation == 90; }},
        {"controller 2", {{0xB3, 2, 91}}, 4, [](const MidiChannelState& s) { return s.controller2 == 91; }},
        {"volume", {{0xB3, 7, 5}}, 4, [](const MidiChannelState& s) { return s.volume == 5; }},
        {"pan", {{0xB3, 10, 0}}, 4, [](const MidiChannelState& s) { return s.pan == 0; }},
        {"expression", {{0xB3, 11, 6}}, 4, [](const MidiChannelState& s) { return s.expression == 6; }},
        {"damper", {{0xB3, 64, 64}}, 4, [](const MidiChannelState& s) { return s.damper == 127; }},
        {"controller 92", {{0xB3, 92, 7}}, 4, [](const MidiChannelState& s) { return s.controller92 == 7; }},
        {"bank select", {{0xB3, 32, 8}}, 2, [](const MidiChannelState& s) { return s.bankSelect == 8; }},
        {"program change", {{0xC3, 9, 0}}, 2, [](const MidiChannelState& s) { return s.program == 9; }},
        {"channel pressure", {{0xD3, 10, 0}}, 1, [](const MidiChannelState& s) { return s.channelPressure == 10; }},
        {"poly pressure", {{0xA3, 60, 11}}, 1, [](const MidiChannelState& s) { return s.polyPressure[60] == 11; }},
        {"pitch bend", {{0xE3, 0x7F, 0x7F}}, 0, [](const MidiChannelState& s) { return s.pitchBend == 8191; }},
        {"pitch bend low", {{0xE3, 0, 0}}, 0, [](const MidiChannelState& s) { return s.pitchBend == -8192; }},
        {"bend range by RPN 0/0, at most 12",
         {{0xB3, 101, 0}, {0xB3, 100, 0}, {0xB3, 6, 24}},
         4,
         [](const MidiChannelState& s) { return s.bendRange == 12; }},
        {"NRPN value",
         {{0xB3, 99, 5}, {0xB3, 98, 7}, {0xB3, 6, 33}},
         4,
         [](const MidiChannelState& s) { return s.nrpn[5][7] == 33; }},
    };
    for (const Case& c : cases) {
        // The third setting clears just the needed bit, for example 7 & ~4 = 3, which shows that
        // the other bits do not let the message through. The cast gives the list a single element
        // type, as the & yields an int.
        for (uint8_t filters : {kAllFilters, kNoFilters, static_cast<uint8_t>(kAllFilters & ~c.neededFilter)}) {
            Global().Set(GlobalRecord::kFilterFlags, filters);
            // Without this, the value accepted in the pass with all filters would still be there
            // in the next pass and look as if the filter had failed.
            Tg().ResetAllControllers(3);
            MidiChannelState before[kMidiChannels];
            for (int ch = 0; ch < kMidiChannels; ++ch)
                before[ch] = Tg().GetChannelState(ch);
            for (const auto& m : c.messages)
                Tg().ReceiveMidi(m[0], m[1], m[2], 0);
            Tg().DrainEvents();
            const bool expected = c.neededFilter == 0 || (filters & c.neededFilter);
            EXPECT_EQ(c.applied(Tg().GetChannelState(3)), expected) << c.name << " filters " << int(filters);
            for (int ch = 0; ch < kMidiChannels; ++ch) {
                // Channel 3 may differ only when the message was due to be received; the other
                // channels must stay as they were in every pass.
                if (ch != 3 || !expected) {
                    EXPECT_TRUE(SameState(Tg().GetChannelState(ch), before[ch]))
                        << c.name << " filters " << int(filters) << " changed channel " << ch;
                }
            }
        }
    }
}

TEST_F(ToneGeneratorTest, IgnoredMessages) {
    // A copy, not a reference, so that it keeps the old values while the engine's own state moves
    // on.
    const MidiChannelState before = Tg().GetChannelState(0);
    // The order of the rows matters. The first data entry has to come before the RPN selection,
    // and the last three rows form one sequence: select RPN 0/1, then send it a value.
    const uint8_t ignored[][3] = {
        {0xB0, 0, 5},   {0xB0, 122, 0}, {0xB0, 3, 9}, {0xB0, 65, 9}, {0xB0, 119, 9},
        {0x30, 60, 60}, {0xF0, 1, 2},   {0xFE, 0, 0}, {0xF8, 0, 0},  {0xB0, 6, 9}, // data entry with nothing selected
        {0xB0, 101, 0}, {0xB0, 100, 1}, {0xB0, 6, 9},                              // data entry of another RPN
    };
    for (const auto& m : ignored)
        Tg().ReceiveMidi(m[0], m[1], m[2], 0);
    // Of the 13 messages only 0xF8 may take a place in the queue, so the two RPN selection
    // messages must not take one either, although their effect is recorded.
    EXPECT_EQ(Tg().GetQueuedEventCount(), 1) << "only the timing clock is queued";
    Tg().DrainEvents();
    MidiChannelState after = Tg().GetChannelState(0);
    after.selection = before.selection; // the RPN selection itself is recorded
    after.rpnLow = before.rpnLow;
    after.rpnHigh = before.rpnHigh;
    EXPECT_TRUE(SameState(after, before));
}

TEST_F(ToneGeneratorTest, TheEventAfterAFullRingFirstAppliesTheQueue) {
    // The remainder keeps the volume a valid data byte however large the ring is.
    for (int i = 0; i < kEventRingSize; ++i)
        Tg().ReceiveMidi(0xB0, 7, i % 100, 0);
    EXPECT_EQ(Tg().GetQueuedEventCount(), kEventRingSize);
    // Still the reset value, so filling the ring to its last place has applied nothing yet.
    EXPECT_EQ(Tg().GetChannelState(0).volume, 127);
    Tg().ReceiveMidi(0xB0, 7, 1, 0);
    EXPECT_EQ(Tg().GetQueuedEventCount(), 1);
    // The value of the last message that fitted: the overflow applied the whole ring in order, and
    // the new message now waits alone.
    EXPECT_EQ(Tg().GetChannelState(0).volume, (kEventRingSize - 1) % 100);
    Tg().DrainEvents();
    EXPECT_EQ(Tg().GetChannelState(0).volume, 1);
}

TEST_F(ToneGeneratorTest, NoteOnWithVelocityZeroIsNoteOff) {
    Listen(0, 0);
    for (uint8_t status : {0x80, 0x90}) {
        On(0, 60);
        Run();
        ASSERT_EQ(ActiveVoices().size(), 1u);
        const int voice = ActiveVoices()[0];
        Send(status, 60, 0);
        EXPECT_TRUE(ActiveVoices().empty()) << std::hex << int(status);
        EXPECT_EQ(VdaState(voice), kEnvRelease);
    }
}

// Channel-mode messages act even when control changes are filtered out.
TEST_F(ToneGeneratorTest, ChannelModeMessagesPassTheFilter) {
    Listen(0, 0);
    Global().Set(GlobalRecord::kFilterFlags, kNoFilters);
    struct Case {
        uint8_t controller;
        bool resetsControllers;
    };
    for (Case c : {Case{120, false}, Case{121, true}, Case{123, false}, Case{127, false}}) {
        // The filter is opened for a moment so that the volume can be set to 20, and this is
        // repeated in each round because controller 121 puts it back to 127. The volume then tells
        // a controller reset from a mere note stop.
        Global().Set(GlobalRecord::kFilterFlags, kAllFilters);
        Send(0xB0, 7, 20);
        Global().Set(GlobalRecord::kFilterFlags, kNoFilters);
        On(0, 60);
        Run();
        Send(0xB0, c.controller, 0);
        EXPECT_TRUE(ActiveVoices().empty()) << int(c.controller);
        EXPECT_EQ(Tg().GetChannelState(0).volume, c.resetsControllers ? 127 : 20) << int(c.controller);
    }
}

TEST_F(ToneGeneratorTest, AllNotesOffLeavesDamperHeldNotesButAllSoundOffStopsThem) {
    Listen(0, 0);
    Damper(0, true);
    On(0, 60);
    Run();
    On(0, 62);
    Run();
    Off(0, 60);
    // Key 62 is still down here, so this message acts as its release, and the damper then holds it
    // like key 60.
    Send(0xB0, 123, 0);
    ASSERT_EQ(ActiveVoices().size(), 2u) << "both notes are held by the damper";
    const int voice = ActiveVoices()[0];
    Send(0xB0, 120, 0);
    EXPECT_TRUE(ActiveVoices().empty());
    EXPECT_EQ(VdaState(voice), kEnvRelease);
    // Nothing is left held: lifting the damper later finds nothing to release.
    On(0, 64);
    Run();
    Damper(0, false);
    // The one voice left is key 64, whose key is still down.
    EXPECT_EQ(ActiveVoices().size(), 1u);
}

// Messages of one block apply in arrival order: the damper release lets go of the held note
// before the same key is struck again.
TEST_F(ToneGeneratorTest, ADamperReleaseAndANoteOnApplyInArrivalOrder) {
    Listen(0, 0);
    Damper(0, true);
    On(0, 60);
    Run();
    Off(0, 60);
    const int first = ActiveVoices()[0];
    // Both messages are queued before a single drain, so only their order in the queue decides the
    // result.
    Tg().ReceiveMidi(0xB0, 64, 0, 0);
    Tg().ReceiveMidi(0x90, 60, 70, 0);
    Tg().DrainEvents();
    const std::vector<int> active = ActiveVoices();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_NE(active[0], first);
    EXPECT_FALSE(Entry(active[0]).held);

    // The other order: the new note is struck while the damper is down, so the release lets go
    // of the held note and the new one keeps sounding.
    Damper(0, true);
    // Key 60 is down from the second strike. Releasing it under the damper makes it the held note
    // for this half.
    Off(0, 60);
    Tg().ReceiveMidi(0x90, 62, 70, 0);
    Tg().ReceiveMidi(0xB0, 64, 0, 0);
    Tg().DrainEvents();
    ASSERT_EQ(ActiveVoices().size(), 1u);
    EXPECT_EQ(Entry(ActiveVoices()[0]).key, 62);
}

// The NRPN numbers have no reset value. With no parameter selected a data entry is taken as an
// NRPN value: after a reset, of the numbers selected before it (a new engine has none selected).
TEST_F(ToneGeneratorTest, AControllerResetKeepsTheNrpnNumbers) {
    Global().Set(GlobalRecord::kFilterFlags, kAllFilters);
    auto send = [&](uint8_t controller, uint8_t value) {
        Tg().ReceiveMidi(0xB2, controller, value, 0);
        Tg().DrainEvents();
    };
    send(99, 5);
    send(98, 7);
    Tg().ResetAllControllers(2);
    // Refers to the live state, so the last check sees the data entry that is sent after this
    // line.
    const MidiChannelState& s = Tg().GetChannelState(2);
    EXPECT_EQ(s.selection, kSelectionNone);
    EXPECT_EQ(s.rpnHigh, 127);
    EXPECT_EQ(s.nrpnHigh, 5);
    EXPECT_EQ(s.nrpnLow, 7);
    send(6, 33);
    EXPECT_EQ(s.nrpn[5][7], 33);
}

TEST_F(ToneGeneratorTest, ResetSilencesAndResetsEveryChannel) {
    Listen(0, 0);
    Listen(1, 15);
    On(0, 60);
    On(15, 61);
    Run();
    // Channel 9 has been given no note, so the reset must also reach channels that are not
    // playing. The bend bytes 0, 0 mean -8192, not the centre, which makes the later check for 0 a
    // real one.
    for (int ch : {0, 9, 15}) {
        Send(0xB0 | ch, 1, 100);
        Send(0xE0 | ch, 0, 0);
    }
    Tg().Reset();
    EXPECT_TRUE(ActiveVoices().empty());
    EXPECT_FALSE(Sounding(0));
    for (int ch = 0; ch < kMidiChannels; ++ch) {
        const MidiChannelState& s = Tg().GetChannelState(ch);
        EXPECT_EQ(s.modulation, 0) << ch;
        EXPECT_EQ(s.pitchBend, 0) << ch;
        EXPECT_EQ(s.volume, 127) << ch;
        EXPECT_EQ(s.pan, 64) << ch;
        EXPECT_EQ(s.expression, 127) << ch;
        EXPECT_EQ(s.selection, kSelectionNone) << ch;
        EXPECT_EQ(s.rpnLow, 127) << ch;
    }
}
