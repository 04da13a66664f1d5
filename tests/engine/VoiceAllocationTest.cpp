/*
 * Plays MIDI into the fixture's tone generator and checks which voices take, keep and give up
 * notes. On and Off change the note list at once, Run counts down the pending starts, and Render
 * moves the envelopes on and picks up a new voice count. ActiveVoices lists the notes oldest
 * first; a released note leaves that list although its voice may still be fading, so tests read
 * VdaState or Sounding to see the voice itself. DampTimbre clears the notes between cases that
 * share one generator.
 */
#include <gtest/gtest.h>

#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;

namespace {

// One action of an allocation case. The op decides what a means, and key matters only for kOn and
// kOff.
struct Step {
    enum Op { kOn, kOff, kFree, kRender } op;
    int a; // channel, voice for kFree, samples for kRender
    int key = 0;
};

// Long enough for a released Init program voice to end: its release jumps to 0, the lane goes
// idle at a control update and ends at the next.
constexpr int kReleaseEnds = 3 * kControlPeriod;

struct AllocationCase {
    const char* name;
    uint8_t mode; // oscillator mode of timbre 0 (channel 0); timbre 1 (channel 1) plays a single program
    std::vector<Step> steps;
    std::vector<int> active; // voices of the active notes afterwards, oldest first
};

// Gives note-on steps for count neighbouring keys from first upward. On eight idle voices with a
// single program, key first + k lands on voice k, which the expected lists rely on.
std::vector<Step> Chord(int channel, int first, int count) {
    std::vector<Step> s;
    for (int k = 0; k < count; ++k)
        s.push_back({Step::kOn, channel, first + k});
    return s;
}

// Lets a case be written as one expression that keeps the steps in playing order. The left side is
// a copy, so appending to it changes neither operand.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr uint8_t kSingle = ProgramRecord::kOscModeSingle;
constexpr uint8_t kDouble = ProgramRecord::kOscModeDouble;

} // namespace

// Eight voices; each note starts before the next arrives.
TEST_F(ToneGeneratorTest, AllocationAndStealing) {
    // In the lowest idle voice case, keys 65 and 63 free voices 5 and 3 during the render. Key 61
    // is released afterwards, so voice 1 is still fading, and key 70 takes voice 3: lower than 5,
    // and idle unlike 1. In the last two cases key 80 takes the freed voice and key 81 must steal.
    // The oldest note's partner number then points at the voice of key 80, which must not be cut.
    const AllocationCase cases[] = {
        {"polyphony up to the voice count", kSingle, Chord(0, 60, 8), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a ninth note steals the oldest", kSingle, Chord(0, 60, 9), {1, 2, 3, 4, 5, 6, 7, 0}},
        {"an idle voice before a released one",
         kSingle,
         Chord(0, 60, 3) + std::vector<Step>{{Step::kOff, 0, 60}, {Step::kOn, 0, 63}},
         {1, 2, 3}},
        {"a released voice when none is idle",
         kSingle,
         Chord(0, 60, 8) + std::vector<Step>{{Step::kOff, 0, 62}, {Step::kOn, 0, 70}},
         {0, 1, 3, 4, 5, 6, 7, 2}},
        {"the lowest idle voice wins",
         kSingle,
         Chord(0, 60, 8) + std::vector<Step>{{Step::kOff, 0, 65},
                                             {Step::kOff, 0, 63},
                                             {Step::kRender, kReleaseEnds},
                                             {Step::kOff, 0, 61},
                                             {Step::kOn, 0, 70}},
         {0, 2, 4, 6, 7, 3}},
        {"a stolen double note takes its partner", kDouble, Chord(0, 60, 5), {2, 3, 4, 5, 6, 7, 1, 0}},
        {"an oscillator 2 note at the head is stolen alone",
         kDouble,
         Chord(0, 60, 4) + std::vector<Step>{{Step::kFree, 0}} + Chord(1, 80, 2),
         {2, 3, 4, 5, 6, 7, 0, 1}},
        {"a partner whose voice went to another note is left alone",
         kDouble,
         Chord(0, 60, 4) + std::vector<Step>{{Step::kFree, 1}} + Chord(1, 80, 2),
         {2, 3, 4, 5, 6, 7, 1, 0}},
    };
    for (const AllocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetVoiceCount(8);
        // From the second case on the voice count is already 8, so these calls clear the notes,
        // pending starts and lanes of the case before. Leftovers would shift the voice numbers
        // expected below.
        Tg().ResetNoteLists();
        Tg().ResetStartQueue();
        Tg().InitVoices();
        Listen(0, 0, c.mode);
        Listen(1, 1, kSingle);
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Step::kOn:
                On(s.a, s.key);
                // With an oscillator 2 delay of 0 both oscillators start after the same wait, so
                // this run starts the whole note before the next step.
                Run(Program(0).Get(ProgramRecord::kOsc2Delay) == 0 ? kVoiceStartDelay : 0);
                break;
            case Step::kOff:
                Off(s.a, s.key);
                break;
            case Step::kFree:
                EXPECT_EQ(Tg().FreeVoice(s.a), 1);
                break;
            case Step::kRender:
                Render(s.a);
                // These voice numbers belong to the one case that renders: 5 and 3 must be idle
                // and 1 still playing, or its last step would not tell the choices apart. Another
                // case with kRender would have to fit them.
                EXPECT_FALSE(Sounding(5));
                EXPECT_FALSE(Sounding(3));
                EXPECT_TRUE(Sounding(1));
                break;
            }
        }
        EXPECT_EQ(ActiveVoices(), c.active);
    }
}

TEST_F(ToneGeneratorTest, AStolenVoiceFadesBeforeItsNewNoteStarts) {
    SetVoiceCount(8);
    Listen(0, 0);
    for (int k = 0; k < 8; ++k) {
        On(0, 60 + k);
        Run();
    }
    EXPECT_EQ(VdaState(0), kEnvAttack);
    // All eight voices are busy, so the note steals voice 0, the oldest. Its note entry takes the
    // new key and velocity at once, while the lane goes on fading the old sound.
    On(0, 70, 33);
    EXPECT_EQ(VdaState(0), kEnvRelease) << "the old note fades over 32 samples";
    EXPECT_EQ(Entry(0).key, 70);
    EXPECT_EQ(Entry(0).velocity, 33);
    EXPECT_EQ(Tg().GetPendingCountdown(0), kVoiceStartDelay);
    // One sample short of the delay the fade still runs; the next sample starts the new note, and
    // the lane then holds key 70.
    Run(kVoiceStartDelay - 1);
    EXPECT_EQ(VdaState(0), kEnvRelease);
    Run(1);
    EXPECT_EQ(VdaState(0), kEnvAttack);
    EXPECT_EQ(Tg().GetVoiceBlocks()[0].key[0], 70);
}

// Oscillator 2 of a double program starts trunc(table value x 41.25) samples after oscillator 1.
TEST_F(ToneGeneratorTest, Oscillator2Delay) {
    Listen(0, 0, kDouble);
    struct Case {
        uint8_t delay;
        int64_t osc2Countdown;
    };
    // Both countdowns include the 32 samples of the normal start. Delay 1 adds trunc(1 x 41.25) =
    // 41. Delay 99 adds 201506, which is trunc(4885 x 41.25), and 200 gives the same result as the
    // last valid setting. The long wait does not fit in 16 bits.
    for (Case c : {Case{0, 32}, Case{1, 32 + 41}, Case{99, 201538}, Case{200, 201538}}) {
        Program(0).Set(ProgramRecord::kOsc2Delay, c.delay);
        On(0, 60);
        const std::vector<int> active = ActiveVoices();
        ASSERT_EQ(active.size(), 2u);
        EXPECT_EQ(Entry(active[0]).oscillator, 0u);
        EXPECT_EQ(Entry(active[1]).oscillator, 1u);
        EXPECT_EQ(Entry(active[0]).partner, active[1]);
        EXPECT_EQ(Entry(active[1]).partner, active[0]);
        EXPECT_EQ(Tg().GetPendingCountdown(active[0]), 32) << int(c.delay);
        EXPECT_EQ(Tg().GetPendingCountdown(active[1]), c.osc2Countdown) << int(c.delay);
        Tg().DampTimbre(0);
    }
}

TEST_F(ToneGeneratorTest, MonoPlaysTheLastKeyHeld) {
    Listen(0, 0);
    Program(0).SetMono(true);
    const int a = 60, b = 64;
    // Gives the key of the one active note, -1 if there is none and -2 if there are several, so a
    // second note in mono can never pass for a key.
    auto sounding = [&] {
        const std::vector<int> v = ActiveVoices();
        return v.size() == 1 ? Entry(v[0]).key : (v.empty() ? -1 : -2);
    };
    On(0, a, 50);
    Run();
    On(0, b, 90);
    Run();
    EXPECT_EQ(sounding(), b);
    Off(0, b);
    EXPECT_EQ(sounding(), a) << "releasing B brings A back";
    // The returning note has the velocity of its own key press, 50, not the 90 of the key just
    // released.
    EXPECT_EQ(Entry(ActiveVoices()[0]).velocity, 50);
    Run();
    On(0, b, 90);
    Run();
    Off(0, a);
    EXPECT_EQ(sounding(), b) << "releasing A while B sounds changes nothing";
    Off(0, b);
    EXPECT_EQ(sounding(), -1) << "releasing the last key releases the note";
}

// A note off of key k on channel 1 removes the held key k that channel 0 left.
TEST_F(ToneGeneratorTest, ANoteOffRemovesTheHeldKeyOfAnyChannel) {
    Listen(0, 0);
    Program(0).SetMono(true);
    On(0, 60);
    Run();
    On(0, 64);
    Run();
    // No timbre listens on channel 1 here, so this note off releases no sound; it still takes key
    // 60 out of the held keys. Otherwise the next line would bring 60 back.
    Off(1, 60);
    Off(0, 64);
    EXPECT_TRUE(ActiveVoices().empty()) << "key 60 is no longer held, so nothing comes back";
}

TEST_F(ToneGeneratorTest, HoldKeepsNotesThroughNoteOff) {
    struct Case {
        const char* name;
        uint8_t mode;
        bool noteOffReceived;
        bool released;
    };
    // Hold overrides the note off except for a drum key that is set to receive it, the one case
    // that expects a release.
    for (Case c : {Case{"single", kSingle, false, false}, Case{"double", kDouble, false, false},
                   Case{"drum key without note off", ProgramRecord::kOscModeDrumKit, false, false},
                   Case{"drum key with note off", ProgramRecord::kOscModeDrumKit, true, true}}) {
        SCOPED_TRACE(c.name);
        Listen(0, 0, c.mode);
        Program(0).SetHold(true);
        DrumKeyRecord& key = Program(0).DrumKit().Key(60);
        key.Set(DrumKeyRecord::kSoundNumber, 1);
        key.Set(DrumKeyRecord::kNoteOffReceived, c.noteOffReceived);
        On(0, 60);
        Run();
        ASSERT_FALSE(ActiveVoices().empty());
        Off(0, 60);
        EXPECT_EQ(ActiveVoices().empty(), c.released);
        // Held notes are still active here, so they must be cleared before the next case counts
        // its own.
        Tg().DampTimbre(0);
    }
}

TEST_F(ToneGeneratorTest, DrumKeysAndExclusiveGroups) {
    Listen(0, 0, ProgramRecord::kOscModeDrumKit);
    DrumKitRecord& kit = Program(0).DrumKit();
    auto sound = [&](int k, int group) {
        kit.Key(k).Set(DrumKeyRecord::kSoundNumber, 1);
        kit.Key(k).Set(DrumKeyRecord::kExclusiveGroup, group);
    };
    sound(42, 3); // closed hat
    sound(46, 3); // open hat: same group
    sound(38, 0);
    sound(50, 0);
    kit.Key(50).Set(DrumKeyRecord::kNoteOnEnabled, 0);

    On(0, 46);
    Run();
    On(0, 38);
    Run();
    // The list runs oldest first, so its head is key 46. The voice number is kept because the
    // entry leaves the list once the group cuts it.
    const int openHat = ActiveVoices()[0];
    On(0, 42);
    EXPECT_EQ(VdaState(openHat), kEnvRelease) << "the closed hat cuts the open one with a fade";
    EXPECT_FALSE(Entry(openHat).active);
    EXPECT_EQ(ActiveVoices().size(), 2u) << "the snare, in no group, keeps sounding";

    Tg().DampTimbre(0);
    On(0, 39); // no sound: plays the next key above that has one
    ASSERT_EQ(ActiveVoices().size(), 1u);
    // The search from 39 goes upward and stops at 42, which is in group 3; key 38 is nearer but
    // lies below.
    EXPECT_EQ(Entry(ActiveVoices()[0]).group, 3);
    Tg().DampTimbre(0);
    // The search ends at the first key that has a sound, even if that key may not play, so the
    // note is not passed on to a higher one.
    On(0, 47); // the next key with a sound is 50, whose note on is disabled
    EXPECT_TRUE(ActiveVoices().empty());
    On(0, 51); // nothing above has a sound
    EXPECT_TRUE(ActiveVoices().empty());

    // Drum notes move with the transposes and the octave.
    Program(0).Set(ProgramRecord::kOsc1Octave, -1);
    Global().Set(GlobalRecord::kKeyTranspose, 2);
    // Without the shift, key 48 would find key 50, whose note on is disabled, and nothing would
    // play.
    On(0, 48); // 48 + 2 - 12 = 38
    EXPECT_EQ(ActiveVoices().size(), 1u);
}

TEST_F(ToneGeneratorTest, DamperHoldsReleasedNotes) {
    Listen(0, 0);
    Listen(1, 0);
    // Both timbres hear the same channel, so one pedal and one note off show the two behaviours
    // side by side.
    Timbre(1).Set(TimbreRecord::kReceiveDamper, 0);
    Damper(0, true);
    On(0, 60);
    Run();
    ASSERT_EQ(ActiveVoices().size(), 2u);
    Off(0, 60);
    const std::vector<int> held = ActiveVoices();
    ASSERT_EQ(held.size(), 1u) << "the timbre without damper releases at note off";
    EXPECT_EQ(Entry(held[0]).timbre, 0);
    EXPECT_TRUE(Entry(held[0]).held);
    Damper(0, false);
    EXPECT_TRUE(ActiveVoices().empty());
    // The number saved in held still finds the lane after its note has left the list, which shows
    // a fade and not a sudden stop.
    EXPECT_EQ(VdaState(held[0]), kEnvRelease);
}

TEST_F(ToneGeneratorTest, WhichTimbresAnswerANote) {
    struct Case {
        const char* name;
        void (*setup)(TimbreRecord&);
        int key, velocity;
        bool plays;
    };
    const Case cases[] = {
        {"inside the windows",
         [](TimbreRecord& t) {
             t.Set(TimbreRecord::kKeyBottom, 40);
             t.Set(TimbreRecord::kKeyTop, 60);
         },
         60, 64, true},
        {"above the key window", [](TimbreRecord& t) { t.Set(TimbreRecord::kKeyTop, 60); }, 61, 64, false},
        {"below the velocity window", [](TimbreRecord& t) { t.Set(TimbreRecord::kVelocityBottom, 65); }, 60, 64, false},
        {"transposed past 127", [](TimbreRecord& t) { t.Set(TimbreRecord::kTranspose, 10); }, 120, 64, false},
        {"transposed below 0", [](TimbreRecord& t) { t.Set(TimbreRecord::kTranspose, -24); }, 20, 64, false},
        {"switched off", [](TimbreRecord& t) { t.Set(TimbreRecord::kTimbreOff, 1); }, 60, 64, false},
        {"another channel", [](TimbreRecord& t) { t.Set(TimbreRecord::kMidiChannel, 5); }, 60, 64, false},
    };
    for (const Case& c : cases) {
        // A fresh timbre keeps the windows of one case out of the next. Listen comes before setup
        // because setup may switch the timbre off or move it to another channel.
        Timbre(0) = MakeInitTimbre(1, 0);
        Listen(0, 0);
        c.setup(Timbre(0));
        // The key window includes its top, so 60 plays with a top of 60 and 61 does not.
        // Transposed keys are not folded back: 120 + 10 = 130 and 20 - 24 = -4 stay silent.
        On(0, c.key, c.velocity);
        EXPECT_EQ(ActiveVoices().size(), c.plays ? 1u : 0u) << c.name;
        Tg().DampTimbre(0);
    }
    // The last case left the timbre on channel 5; Listen brings it back, so the silence below
    // comes from the mode alone.
    Listen(0, 0);
    Program(0).Set(ProgramRecord::kOscMode, 7);
    On(0, 60);
    EXPECT_TRUE(ActiveVoices().empty()) << "an unknown oscillator mode plays nothing";
}

// The stored voice count arrives unchecked from preferences and chunks.
TEST_F(ToneGeneratorTest, VoiceCountIsTakenWithinItsRange) {
    Listen(0, 0);
    struct Case {
        int stored, taken;
    };
    // Counts below 8 are raised to 8 and those above 256 are lowered to 256.
    for (Case c :
         {Case{0, 8}, Case{1, 8}, Case{16, 16}, Case{100, 100}, Case{256, 256}, Case{257, 256}, Case{65535, 256}}) {
        On(0, 60);
        Run();
        SetVoiceCount(c.stored);
        EXPECT_EQ(Tg().GetVoiceCount(), c.taken) << c.stored;
        // 300 notes exceed the largest count, so the list must fill and then steal. Keys repeat
        // after 128, and a repeated key takes an entry of its own, or 256 could not be reached.
        for (int k = 0; k < 300; ++k)
            On(0, k % 128);
        EXPECT_EQ(Tg().GetActiveNoteCount(), c.taken) << c.stored;
        Tg().DampTimbre(0);
    }
}

TEST_F(ToneGeneratorTest, AVoiceCountChangeStopsEverySound) {
    Listen(0, 0);
    On(0, 60);
    Run();
    // This note is left pending on voice 1, so the change has both a playing and a waiting note to
    // clear. A countdown of -1 means that no start is pending.
    On(0, 62);
    ASSERT_TRUE(Sounding(0));
    SetVoiceCount(64);
    EXPECT_EQ(Tg().GetActiveNoteCount(), 0);
    EXPECT_FALSE(Sounding(0));
    EXPECT_EQ(Tg().GetPendingCountdown(1), -1);
}

TEST(ToneGeneratorUnattached, NotesDoNothingBeforeSoundDataIsAttached) {
    CY5ToneGenerator tg;
    tg.ReceiveMidi(0x90, 60, 100, 0);
    tg.ReceiveMidi(0x80, 60, 0, 0);
    // Controller 120 is All Sound Off in MIDI, so this path is also tried without a performance or
    // global settings.
    tg.ReceiveMidi(0xB0, 120, 0, 0);
    tg.DrainEvents();
    EXPECT_EQ(tg.GetActiveNoteCount(), 0);
}
