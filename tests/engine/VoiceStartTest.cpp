// Voice start and sample lookup: which sample a note plays and at what pitch, measured on the
// rendered sound of fixture sines.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/SignalAnalysis.h"
#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;
using y5test::Sine;
using y5test::ZoneRow;

namespace {

// Pitches are measured against the internal sample rate, in which the captured buses are counted.
constexpr double kRate = kInternalSampleRate;
constexpr double kSineHz = kRate / y5test::kSinePeriod; // 488.28125 Hz
// Frames at the head of a capture that the measurements skip.
constexpr int kSettle = 2 * kControlPeriod;             // the start and the first update

// Frequency ratio of n equal-tempered semitones: 12 gives 2.0, -7 about 0.667. Fractions work too,
// which the pitch counts of 1/128 semitone need.
double Semitones(double n) {
    return std::exp2(n / 12.0);
}

} // namespace

class VoiceStartTest : public ToneGeneratorTest {
protected:
    // Plays the key on channel 0 and returns the frequency of bus A once the voice has settled.
    double PlayedFrequency(int key, int channelBus = 0) {
        On(0, key);
        // The settling frames come on top, so a full 8192 frames remain to be measured.
        const auto buses = Capture(kSettle + 8192);
        return y5test::ZeroCrossingFrequency(buses[channelBus], kSettle, kRate);
    }
    // Takes the end of the active list, so a voice must be active before the call.
    int LastVoice() { return ActiveVoices().back(); }
};

// Each case changes one group of settings, plays a note and compares its frequency with that of
// the fixture sine. Detune and bend are expected in steps of 1/128 semitone, so detune +50 comes
// to 63 steps and not 64.
TEST_F(VoiceStartTest, PitchFollowsKeyTransposesDetuneOctaveAndMasterTune) {
    struct Case {
        const char* name;
        int key;
        void (*setup)(TimbreRecord&, ProgramRecord&, GlobalRecord&);
        double ratio;
        // -1 sends no bend before the note.
        int bendChannel = -1;
        int bend = 8192; // 14-bit, 8192 = centre
    };
    const Case cases[] = {
        {"the sample key", 60, [](TimbreRecord&, ProgramRecord&, GlobalRecord&) {}, 1.0},
        {"an octave up", 72, [](TimbreRecord&, ProgramRecord&, GlobalRecord&) {}, 2.0},
        {"a fifth down", 53, [](TimbreRecord&, ProgramRecord&, GlobalRecord&) {}, Semitones(-7)},
        {"timbre transpose", 60,
         [](TimbreRecord& t, ProgramRecord&, GlobalRecord&) { t.Set(TimbreRecord::kTranspose, 5); }, Semitones(5)},
        {"key transpose", 60,
         [](TimbreRecord&, ProgramRecord&, GlobalRecord& g) { g.Set(GlobalRecord::kKeyTranspose, -12); }, 0.5},
        {"detune +50", 60, [](TimbreRecord& t, ProgramRecord&, GlobalRecord&) { t.Set(TimbreRecord::kDetune, 50); },
         Semitones(63.0 / 128)},
        {"detune -50", 60, [](TimbreRecord& t, ProgramRecord&, GlobalRecord&) { t.Set(TimbreRecord::kDetune, -50); },
         Semitones(-64.0 / 128)},
        {"oscillator octave", 60,
         [](TimbreRecord&, ProgramRecord& p, GlobalRecord&) { p.Set(ProgramRecord::kOsc1Octave, 1); }, 2.0},
        {"master tune 460.00 Hz", 60,
         [](TimbreRecord&, ProgramRecord&, GlobalRecord& g) { g.Set(GlobalRecord::kMasterTune, 46000); },
         46000.0 / 44000.0},
        {"oscillator 2 interval, octave and detune", 60,
         [](TimbreRecord&, ProgramRecord& p, GlobalRecord&) {
             p.Set(ProgramRecord::kOscMode, ProgramRecord::kOscModeDouble);
             p.Osc(0).Set(OscParamBlock::kLevel, 0); // only oscillator 2 is heard
             // 7 semitones up and an octave down leave -5; the detune adds its 63/128 to that.
             p.Set(ProgramRecord::kOsc2Interval, 7);
             p.Set(ProgramRecord::kOsc2Octave, -1);
             p.Set(ProgramRecord::kOsc2Detune, 50);
         },
         Semitones(-5 + 63.0 / 128)},
        {"zone fine tune and pitch offset", 60,
         [](TimbreRecord&, ProgramRecord& p, GlobalRecord&) { p.Set(ProgramRecord::kOsc1MultisoundNumber, 1); },
         Semitones(kIntensityTable[150] / 128.0 - 1)},
        {"bend by the program's range", 60,
         [](TimbreRecord&, ProgramRecord& p, GlobalRecord&) { p.Set(ProgramRecord::kPitchBendRange, 2); },
         Semitones(((8191 * 2) >> 6) / 128.0), 0, 16383},
        {"bend of the global channel by the global range", 60,
         [](TimbreRecord&, ProgramRecord&, GlobalRecord& g) {
             g.Set(GlobalRecord::kPitchBendValid, 1);
             g.Set(GlobalRecord::kPitchBendRange, 12);
             // The bend arrives on channel 15 while the note plays on channel 0. Value 0 lies 8192
             // below the centre, and 8192 * 12 / 64 = 1536 steps of 1/128 semitone, so the note
             // drops by 12 semitones to half its frequency.
             g.Set(GlobalRecord::kMidiChannel, 15);
         },
         0.5, 15, 0},
    };
    // Multisound 1: the same sine, fine tune +50 (through the intensity table), pitch offset +1 semitone.
    ZoneRow tuned{Sounds().AddSample(Sine(y5test::kSinePeriod, 64), true)};
    tuned.fineTune = 50;
    // 128 steps make one semitone, which the expected ratio takes off the pitch:
    // kIntensityTable[150] / 128 - 1.
    tuned.pitchOffset = 128;
    Sounds().AddMultisound(0, {tuned});
    InstallSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three records go back to their defaults before the setup, since cases would
        // otherwise inherit each other's transposes, tunings and bend ranges.
        Timbre(0) = MakeInitTimbre(1, 0);
        Program(0) = InitProgramTemplate;
        Global() = InitGlobalRecordTemplate;
        c.setup(Timbre(0), Program(0), Global());
        // The mode is read back from the program, so that the oscillator 2 case passes on the
        // double mode its setup chose.
        Listen(0, 0, Program(0).Get(ProgramRecord::kOscMode));
        Recreate();
        // A bend message carries the low seven bits first: 16383 goes out as 127, 127. That is
        // 8191 above the centre, and with range 2 it gives (8191 * 2) >> 6 = 255 steps, just short
        // of two semitones.
        if (c.bendChannel >= 0)
            Send(0xE0 | c.bendChannel, c.bend & 127, c.bend >> 7);
        // The tolerance of 2e-4 is about 0.35 cent. One pitch step of 1/128 semitone is about 0.78
        // cent, so a result that is off by a single step fails.
        EXPECT_NEAR(PlayedFrequency(c.key) / kSineHz, c.ratio, 2e-4 * c.ratio);
    }
    Recreate();
    // The last case left a global channel and bend range behind, so the records are reset once
    // more.
    Program(0) = InitProgramTemplate;
    Global() = InitGlobalRecordTemplate;
    Listen(0, 0);
    On(0, 60);
    Run();
    // Compared exactly, as any rounding in the pitch path would resample a note that needs none.
    // The first note after Recreate is expected in voice 0, lane 0.
    EXPECT_EQ(BlockOfVoice(0).increment[0], 1.0f) << "the sample key plays the sample at its own rate";
}

// A zone reaches up to and including its top key, and the next zone begins one key higher. The
// cases sit on both sides of each border: 40 and 41, 90 and 91.
TEST_F(VoiceStartTest, ZonesByTopKeyAndFixedPitch) {
    // The doubled period puts this zone an octave lower, so the frequency tells which zone played.
    // Key 40 gives half of kSineHz, while key 41 takes the high zone, 31 semitones below its
    // sample key 72.
    ZoneRow low{Sounds().AddSample(Sine(2 * y5test::kSinePeriod, 32), true), 40, 40};
    ZoneRow high{Sounds().AddSample(Sine(y5test::kSinePeriod, 64), true), 90, 72};
    Sounds().AddMultisound(0, {low, high}); // multisound 1
    ZoneRow fixed{Sounds().AddSample(Sine(y5test::kSinePeriod, 64), true)};
    // Keys 20 and 100 must both give the sine's own frequency.
    fixed.fixedPitch = true;
    Sounds().AddMultisound(0, {fixed}); // multisound 2
    InstallSounds();

    struct Case {
        int multisound, key;
        double hz; // 0: silent
    };
    for (Case c :
         {Case{1, 40, kSineHz / 2}, Case{1, 41, kSineHz * Semitones(41 - 72)}, Case{1, 90, kSineHz * Semitones(18)},
          Case{1, 91, 0.0}, Case{2, 20, kSineHz}, Case{2, 100, kSineHz}}) {
        SCOPED_TRACE(testing::Message() << "multisound " << c.multisound << " key " << c.key);
        Recreate();
        Listen(0, 0);
        Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, c.multisound);
        // For a silent case the tolerance is zero as well, so the measured frequency must be
        // exactly 0.
        EXPECT_NEAR(PlayedFrequency(c.key), c.hz, 2e-4 * c.hz);
        if (c.hz == 0.0) {
            EXPECT_EQ(Tg().GetActiveNoteCount(), 1) << "the silent note lives on until it is released";
            EXPECT_FALSE(Sounding(LastVoice()));
            EXPECT_EQ(Tg().GetVoiceActivityMask(), 0u);
        }
    }
}

// A key without a sound plays the next key above that has one, a semitone lower per key skipped.
// A scale shift can take the note below key 0: the search then starts at key 0.
TEST_F(VoiceStartTest, DrumKeysPlayTheNextSoundAboveLowerPerSkippedKey) {
    struct Case {
        const char* name;
        int key;
        int scale; // user scale 4 cents of every note
        double hz; // 0: silent
    };
    const Case cases[] = {
        {"a key with its sound", 40, 0, kSineHz},
        {"two keys below it", 38, 0, kSineHz * Semitones(-2)},
        {"above every sound", 41, 0, 0.0},
        {"key 0 shifted below key 0", 0, -99, kSineHz * Semitones(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recreate();
        Listen(0, 0, ProgramRecord::kOscModeDrumKit);
        Program(0).DrumKit().Key(40).Set(DrumKeyRecord::kSoundNumber, 1);
        // Only the shifted case has a sound on key 0. It still plays a semitone low, because its
        // note starts one key below the sound. The other cases write 0 to clear the key.
        Program(0).DrumKit().Key(0).Set(DrumKeyRecord::kSoundNumber, c.scale ? 1 : 0);
        Global().Set(GlobalRecord::kScaleType, c.scale ? 4 : 0);
        // All twelve notes get the same shift, so the result does not depend on which note of the
        // scale the key is.
        for (int n = 0; n < 12; ++n)
            Global().Set(GlobalRecord::ScaleCents(4, n), c.scale);
        EXPECT_NEAR(PlayedFrequency(c.key), c.hz, 2e-4 * c.hz);
    }
}

// Drum keys routed to C/D mix into the timbre's second bus pair and light its activity bit.
TEST_F(VoiceStartTest, DrumKeysTakeTheirOutputPairAndPan) {
    // Timbre 2 listens to channel 0, which keeps the timbre's bus and bit numbers apart from the
    // channel's.
    Listen(2, 0, ProgramRecord::kOscModeDrumKit);
    DrumKeyRecord& key = Program(2).DrumKit().Key(40);
    key.Set(DrumKeyRecord::kSoundNumber, 1);
    key.Set(DrumKeyRecord::kOutput, 1);
    key.Set(DrumKeyRecord::kPan, 0);
    On(0, 40);
    const auto buses = Capture(kSettle + 2048);
    // Each timbre has two activity bits, one per bus pair: the second pair of timbre 2 is bit 5.
    EXPECT_EQ(Tg().GetVoiceActivityMask(), 1u << (2 * 2 + 1));
    // Four buses per timbre put A of timbre 2 at 8, C at 10 and D at 11. A must stay at exact zero
    // through the whole capture, including the start.
    EXPECT_EQ(y5test::Peak(buses[4 * 2]), 0.0f);
    EXPECT_GT(y5test::Rms(buses[4 * 2 + 2], kSettle), 0.05) << "C carries the key panned hard left";
    EXPECT_LT(y5test::Rms(buses[4 * 2 + 3], kSettle), 1e-6);
}

// Scale offsets reach the pitch in 1/128 semitone: with a zone without fine tune, a voice's
// sample pitch offset is the scale offset plus 128 per semitone from the sample key.
TEST_F(VoiceStartTest, ScaleOffsets) {
    Listen(0, 0);
    auto offsetOf = [&](int key) {
        On(0, key);
        Run();
        const int v = LastVoice();
        // The key transpose counts as played semitones, so it drops out and only the scale's share
        // is left.
        const int keys = key + Global().Get(GlobalRecord::kKeyTranspose) - 60;
        return BlockOfVoice(v).samplePitchOffset[LaneOf(v)] - 128 * keys;
    };

    // Random pitch: one generator for all voices, from 22863 after InitVoices.
    Global().Set(GlobalRecord::kScaleType, 1);
    const std::vector<int> expected = {-6, 9, -3, -12, 1, 6, -8, 5};
    // The second round must repeat the same eight numbers, which shows that InitVoices starts the
    // generator over. Within a round each note takes the next number.
    for (int round = 0; round < 2; ++round) {
        std::vector<int> offsets;
        for (int k = 0; k < 8; ++k)
            offsets.push_back(offsetOf(60 + k));
        EXPECT_EQ(offsets, expected) << "round " << round;
        Tg().DampTimbre(0);
        Tg().InitVoices();
    }

    struct Case {
        int type, root, key, keyTranspose;
        int offset;
    };
    Global().Set(GlobalRecord::ScaleCents(5, 4), 50);
    // Type 200 is expected to read user scale 15: key 60 is note 0 there, and its -99 cents come
    // out as -128, a whole semitone.
    Global().Set(GlobalRecord::ScaleCents(15, 0), -99);
    // The offset depends on the distance from the root after transposing: key 61 with transpose 3
    // gives the same -14 as key 64. A key below the root wraps around the octave, so key 0 with
    // root 11 counts as one semitone above it.
    for (Case c : {Case{2, 0, 64, 0, -14}, Case{2, 2, 64, 0, 4}, Case{2, 0, 61, 3, -14}, Case{3, 0, 63, 0, 16},
                   Case{3, 11, 0, 0, 33}, Case{5, 0, 64, 0, kIntensityTable[150]}, Case{5, 0, 65, 0, 0},
                   Case{0, 0, 64, 0, 0}, Case{200, 0, 60, 0, -128}}) {
        Global().Set(GlobalRecord::kScaleType, c.type);
        Global().Set(GlobalRecord::kRootKey, c.root);
        Global().Set(GlobalRecord::kKeyTranspose, c.keyTranspose);
        EXPECT_EQ(offsetOf(c.key), c.offset) << "type " << c.type << " root " << c.root << " key " << c.key;
        Tg().DampTimbre(0);
    }
}
