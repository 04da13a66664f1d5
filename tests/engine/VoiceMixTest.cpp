// The per-sample mix: the four-lane form against the lane-by-lane one, and the render's real-time
// rules.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "engine/VoiceMix.h"
#include "tests/engine/LockCounter.h"
#include "tests/engine/ToneGeneratorFixture.h"
#include "tests/engine/fx/AllocationCounter.h"

using namespace y5;

#if defined(__SSE2__)
// Three sounding lanes and an empty one, with loops, a one-shot that ends, fractional steps,
// resonance and running ramps, adding into shared or separate buses: both forms give the same
// sound and the same lane state.
TEST_F(ToneGeneratorTest, TheFourLaneMixMatchesTheLaneByLaneMix) {
    const y5test::SampleSpan noise = Sounds().AddSample(y5test::Noise(3000, 3), true, 1000);
    const y5test::SampleSpan shot = Sounds().AddSample(y5test::Sine(50, 40), false);
    Sounds().AddMultisound(0, {y5test::ZoneRow{noise}});
    Sounds().AddMultisound(0, {y5test::ZoneRow{shot}});
    InstallSounds();
    for (int t = 0; t < 3; ++t) {
        Listen(t, t);
        Program(t).Set(ProgramRecord::kOsc1MultisoundNumber, t == 2 ? 2 : 1);
        Program(t).Osc(0).Set(OscParamBlock::kVdfCutoff, 40 + 20 * t);
        Program(t).Osc(0).Set(OscParamBlock::kVdfResonanceByte, 90);
        Timbre(t).Set(TimbreRecord::kPan, 20 + 30 * t);
    }
    On(0, 67);
    On(1, 55);
    On(2, 84);
    Render(kVoiceStartDelay + kControlPeriod + 10);
    const VoiceBlock& started = Tg().GetVoiceBlocks()[0];
    ASSERT_EQ(started.laneMask, 7u);

    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared buses" : "a bus pair per lane");
        auto blocks = std::make_unique<VoiceBlock[]>(2);
        float buses[2][2 * kVoiceLanes][kVoiceLanes] = {};
        for (int k = 0; k < 2; ++k) {
            VoiceBlock& b = blocks[k] = started;
            for (int l = 0; l < kVoiceLanes; ++l) {
                b.bus1[l] = &buses[k][shared ? 0 : 2 * l][l];
                b.bus2[l] = &buses[k][shared ? 1 : 2 * l + 1][l];
                b.amplitudeTarget[l] = 0.05f;
                b.amplitudeStep[l] = -0.0001f;
                b.poleTarget[l] = b.pole[l] + 0.01f;
                b.poleStep[l] = 0.00002f;
            }
        }
        double worst = 0.0, peak = 0.0;
        for (int i = 0; i < 4000; ++i) {
            std::fill(&buses[0][0][0], &buses[0][0][0] + sizeof(buses) / sizeof(float), 0.0f);
            MixBlocksPortable(&blocks[0], 1);
            MixBlocksSse2(&blocks[1], 1);
            for (int c = 0; c < 2 * kVoiceLanes; ++c)
                for (int l = 0; l < kVoiceLanes; ++l) {
                    worst = std::max(worst, static_cast<double>(std::fabs(buses[0][c][l] - buses[1][c][l])));
                    peak = std::max(peak, static_cast<double>(std::fabs(buses[0][c][l])));
                }
        }
        EXPECT_GT(peak, 0.01);
        EXPECT_LT(worst, 1e-4 * peak);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(blocks[0].position[l], blocks[1].position[l]) << l;
            EXPECT_EQ(blocks[0].ended[l], blocks[1].ended[l]) << l;
            EXPECT_FLOAT_EQ(blocks[0].amplitude[l], blocks[1].amplitude[l]) << l;
            EXPECT_FLOAT_EQ(blocks[0].pole[l], blocks[1].pole[l]) << l;
        }
        EXPECT_EQ(blocks[0].ended[2], -1) << "the one-shot has ended";
        EXPECT_EQ(blocks[1].position[3], started.position[3]) << "the empty lane stays where it was";
    }
}
#endif

// Notes, stealing, releases, controllers, voice ends, the activity rebuild and a voice-count
// change, all inside the render: nothing is allocated and no mutex is taken.
TEST_F(ToneGeneratorTest, RenderingAllocatesNothingAndTakesNoLock) {
    for (int t = 0; t < 4; ++t) {
        Listen(t, t, t == 3 ? ProgramRecord::kOscModeDrumKit : ProgramRecord::kOscModeDouble);
        Program(t).PitchMg().SetTargets(3);
        Program(t).PitchMg().Set(MgBlock::kFrequency, 40);
        Program(t).VdaMg().SetWaveform(MgBlock::kSampleAndHold);
        Program(t).VdaMg().SetTargets(1);
        Program(t).VdaMg().Set(MgBlock::kFrequency, 60);
        Program(t).Osc(0).Set(OscParamBlock::kVdfResonanceByte, 70);
        for (int k = 30; k < 90; ++k)
            Program(t).DrumKit().Key(k).Set(DrumKeyRecord::kSoundNumber, 1);
    }
    SetVoiceCount(256);
    std::vector<std::vector<float>> buses(kBusChannels, std::vector<float>(kInternalBlockSize));
    std::vector<float*> outputs;
    for (auto& b : buses)
        outputs.push_back(b.data());

    y5test::AllocationCounter allocations;
    y5test::LockCounter locks;
    for (int block = 0; block < 1200; ++block) {
        const int channel = block % 4;
        const int key = 30 + (block * 7) % 60;
        Tg().ReceiveMidi(0x90 | channel, key, 1 + block % 127, 0);
        if (block % 3 == 0)
            Tg().ReceiveMidi(0x80 | channel, 30 + (block * 5) % 60, 0, 0);
        if (block % 50 == 0) {
            Tg().ReceiveMidi(0xB0 | channel, 1, block % 128, 0);
            Tg().ReceiveMidi(0xE0 | channel, 0, block % 128, 0);
            Tg().ReceiveMidi(0xB0 | channel, 64, block % 100 < 50 ? 127 : 0, 0);
        }
        if (block == 900)
            Global().Set(GlobalRecord::kMaxVoices, 64);
        Tg().RenderBlock(nullptr, outputs.data(), kInternalBlockSize);
    }
    EXPECT_EQ(Tg().GetVoiceCount(), 64);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(locks.Count(), 0);

    // The counters see what they count.
    std::mutex m;
    m.lock();
    m.unlock();
    EXPECT_EQ(locks.Count(), 1);
    int* volatile allocated = new int(1);
    delete allocated;
    EXPECT_EQ(allocations.Count(), 1);
}
