// Sound records and wave data come from outside (files, chunks, SysEx, a replaced y5ex.dat):
// whatever they hold, a voice reads only its tables and the loaded samples.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/SignalAnalysis.h"
#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;

namespace {

bool AllFinite(const std::vector<std::vector<float>>& buses) {
    for (const auto& bus : buses)
        for (float v : bus)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

// Random program, timbre and global bytes (every envelope, MG, bank, number, kit and scale byte
// out of its range at times), random controllers: the render stays finite and in bounds.
TEST_F(ToneGeneratorTest, RandomRecordsPlaySafely) {
    const y5test::SampleSpan shot = Sounds().AddSample(y5test::Sine(40, 30), false);
    Sounds().AddMultisound(
        0, {y5test::ZoneRow{shot, 50}, y5test::ZoneRow{Sounds().AddSample(y5test::Noise(900, 1), true, 100)}});
    Sounds().AddDrumSound(0, shot, 300);
    InstallSounds();
    std::mt19937 random(20240611);
    auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        for (auto& b : Program(0).bytes)
            b = byte();
        Program(0).Set(ProgramRecord::kOscMode, round % 3);
        for (auto& b : Timbre(0).bytes)
            b = byte();
        Timbre(0).Set(TimbreRecord::kChannelByte, 0);
        Timbre(0).Set(TimbreRecord::kKeyBottom, 0);
        Timbre(0).Set(TimbreRecord::kKeyTop, 127);
        Timbre(0).Set(TimbreRecord::kVelocityBottom, 1);
        Timbre(0).Set(TimbreRecord::kVelocityTop, 127);
        for (size_t i = 0; i < 15; ++i)
            Global().bytes[i] = byte();
        for (size_t i = 15; i < GlobalRecord::kControllerMap.offset; ++i)
            Global().bytes[i] = byte();
        Global().Set(GlobalRecord::kMaxVoices, 16);
        for (int n = 0; n < 6; ++n) {
            On(0, byte() & 127, 1 + byte() % 127);
            Send(0xB0, 1 + (n % 2), byte() & 127);
            Send(0xE0, byte() & 127, byte() & 127);
            Send(0xD0, byte() & 127);
            Send(0xB0, 92, byte() & 127);
        }
        Tg().SetVdfMgSyncRate(0, static_cast<float>(static_cast<int8_t>(byte())) * 1000.0f);
        EXPECT_TRUE(AllFinite(Capture(3 * kControlPeriod)));
        Tg().AllNotesOff(0);
        EXPECT_TRUE(AllFinite(Capture(2 * kControlPeriod)));
    }
}

// A short y5ex.dat: zones and drum sounds that lie wholly in it play; those that reach past its
// end are refused and stay silent.
TEST_F(ToneGeneratorTest, ShortWaveDataPlaysOnlyTheSamplesItHolds) {
    const y5test::SampleSpan inside = Sounds().AddSample(y5test::Sine(y5test::kSinePeriod, 32), true);
    const y5test::SampleSpan past = Sounds().AddSample(y5test::Sine(y5test::kSinePeriod, 32), true);
    Sounds().AddMultisound(0, {y5test::ZoneRow{inside}});  // 1
    Sounds().AddMultisound(0, {y5test::ZoneRow{past}});    // 2
    Sounds().AddDrumSound(0, past);                        // 2
    Sounds().Install(Waves(), past.end - 100);
    Recreate();
    struct Case {
        const char* name;
        uint8_t mode;
        int multisound, drumSound;
        bool plays;
    };
    for (Case c : {Case{"zone inside", ProgramRecord::kOscModeSingle, 1, 0, true},
                   Case{"zone past the end", ProgramRecord::kOscModeSingle, 2, 0, false},
                   Case{"drum sound inside", ProgramRecord::kOscModeDrumKit, 0, 1, true},
                   Case{"drum sound past the end", ProgramRecord::kOscModeDrumKit, 0, 2, false}}) {
        SCOPED_TRACE(c.name);
        Tg().DampTimbre(0);
        Render(kControlPeriod);
        Listen(0, 0, c.mode);
        Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, c.multisound);
        Program(0).DrumKit().Key(60).Set(DrumKeyRecord::kSoundNumber, c.drumSound);
        On(0, 60);
        const auto buses = Capture(kControlPeriod);
        EXPECT_EQ(y5test::Peak(buses[0]) > 0.01f, c.plays);
        EXPECT_EQ(Sounding(ActiveVoices().back()), c.plays);
    }
}

// A loop shorter than one step at the very end of the loaded samples: the position goes back by
// whole loops, so the 8 samples read from it never leave the buffer.
TEST_F(ToneGeneratorTest, ALoopShorterThanOneStepStaysInsideTheSamples) {
    std::vector<int16_t> tail = y5test::Sine(8, 4);
    const y5test::SampleSpan loop = Sounds().AddSample(tail, true, static_cast<uint32_t>(tail.size()) - 2);
    Sounds().AddMultisound(0, {y5test::ZoneRow{loop}});
    Sounds().Install(Waves(), loop.end); // nothing after the loop but the loader's padding
    Recreate();
    Listen(0, 0);
    Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, 1);
    On(0, 127); // 67 semitones up: the top step, 8 samples a sample
    const auto buses = Capture(4 * kControlPeriod);
    EXPECT_TRUE(Sounding(0));
    EXPECT_GE(BlockOfVoice(0).increment[0], 8.0f);
    EXPECT_GE(BlockOfVoice(0).position[0], static_cast<int32_t>(loop.loopStart));
    EXPECT_LT(BlockOfVoice(0).position[0], static_cast<int32_t>(loop.end));
}
