// The per-sample mix: the four-lane form against the lane-by-lane one, and the render's real-time
// rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/VoiceMix.h"
#include "tests/engine/LockCounter.h"
#include "tests/engine/ToneGeneratorFixture.h"
#include "tests/engine/fx/AllocationCounter.h"

using namespace y5;

// Lanes of block 0 sounding one per timbre: a looped noise, except timbre 2's one-shot sine,
// each with its own cutoff and pan and a strong resonance, past their start and first control
// update.
class VoiceMixTest : public ToneGeneratorTest {
protected:
    const VoiceBlock& StartLanes(int timbres) {
        const y5test::SampleSpan noise = Sounds().AddSample(y5test::Noise(3000, 3), true, 1000);
        const y5test::SampleSpan shot = Sounds().AddSample(y5test::Sine(50, 40), false);
        Sounds().AddMultisound(0, {y5test::ZoneRow{noise}});
        Sounds().AddMultisound(0, {y5test::ZoneRow{shot}});
        InstallSounds();
        constexpr int kKeys[] = {67, 55, 84, 72};
        constexpr int kPans[] = {20, 50, 80, 35}; // 0..100
        constexpr int kCutoffs[] = {40, 60, 80, 50};
        for (int t = 0; t < timbres; ++t) {
            Listen(t, t);
            Program(t).Set(ProgramRecord::kOsc1MultisoundNumber, t == 2 ? 2 : 1);
            Program(t).Osc(0).Set(OscParamBlock::kVdfCutoff, kCutoffs[t]);
            Program(t).Osc(0).Set(OscParamBlock::kVdfResonanceByte, 90);
            Timbre(t).Set(TimbreRecord::kPan, kPans[t]);
        }
        for (int t = 0; t < timbres; ++t)
            On(t, kKeys[t]);
        Render(kVoiceStartDelay + kControlPeriod + 10);
        return Tg().GetVoiceBlocks()[0];
    }
};

#if defined(__SSE2__)
// Three sounding lanes and an empty one, with loops, a one-shot that ends, fractional steps,
// resonance and running ramps, adding into shared or separate buses: both forms give the same
// sound and the same lane state.
TEST_F(VoiceMixTest, TheFourLaneMixMatchesTheLaneByLaneMix) {
    const VoiceBlock& started = StartLanes(3);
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

#if defined(__x86_64__)
// Every wider form the processor has gives the SSE2 form's bits: seven blocks (an odd count, one
// without active lanes, one with lanes missing, each in its own state) adding into one shared
// bus row, where the order of the additions shows, or into bus pairs of their own.
TEST_F(VoiceMixTest, TheWiderFormsGiveTheBitsOfTheSse2Form) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2 on this processor";
    const VoiceBlock& started = StartLanes(4);
    ASSERT_EQ(started.laneMask, 15u);

    constexpr int kBlocks = 7;
    const uint32_t laneMasks[kBlocks] = {15, 7, 0, 10, 15, 1, 14};
    const struct {
        const char* name;
        MixRoutine mix;
    } forms[] = {{"AVX2", MixBlocksAvx2}};
    for (const auto& form : forms) {
        for (bool shared : {true, false}) {
            SCOPED_TRACE(std::string(form.name) + (shared ? ", one shared bus row" : ", bus pairs of their own"));
            std::vector<VoiceBlock> base(kBlocks), wide(kBlocks);
            float baseBuses[2][kBlocks][kVoiceLanes] = {}, wideBuses[2][kBlocks][kVoiceLanes] = {};
            for (int k = 0; k < kBlocks; ++k) {
                VoiceBlock& b = base[k] = started;
                b.laneMask = laneMasks[k];
                for (int l = 0; l < kVoiceLanes; ++l) {
                    b.fraction[l] = 0.1f * static_cast<float>(k + l) - std::floor(0.1f * static_cast<float>(k + l));
                    b.increment[l] *= 1.0f + 0.07f * static_cast<float>(k);
                    b.amplitudeTarget[l] = 0.05f * static_cast<float>(k + 1);
                    b.amplitudeStep[l] = k % 2 ? 0.0001f : -0.0001f;
                    b.poleTarget[l] = b.pole[l] + 0.01f * static_cast<float>(l);
                    b.poleStep[l] = 0.00002f * static_cast<float>(k);
                }
                wide[k] = b;
                for (int l = 0; l < kVoiceLanes; ++l) {
                    const int row = shared ? 0 : k;
                    base[k].bus1[l] = &baseBuses[0][row][l];
                    base[k].bus2[l] = &baseBuses[1][row][l];
                    wide[k].bus1[l] = &wideBuses[0][row][l];
                    wide[k].bus2[l] = &wideBuses[1][row][l];
                }
            }
            const VoiceBlock empty = wide[2];
            int differing = 0;
            float peak = 0.0f;
            for (int i = 0; i < 4000; ++i) {
                MixBlocksSse2(base.data(), kBlocks);
                form.mix(wide.data(), kBlocks);
                differing += std::memcmp(baseBuses, wideBuses, sizeof(baseBuses)) != 0;
                peak = std::max(peak, std::fabs(baseBuses[0][0][0]));
            }
            EXPECT_GT(peak, 0.01f);
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(std::memcmp(&wide[2], &empty, sizeof(VoiceBlock)), 0)
                << "a block without active lanes is left alone";
            for (int k = 0; k < kBlocks; ++k) {
                for (int l = 0; l < kVoiceLanes; ++l) { // the bus pointers differ by design
                    wide[k].bus1[l] = base[k].bus1[l];
                    wide[k].bus2[l] = base[k].bus2[l];
                }
                EXPECT_EQ(std::memcmp(&base[k], &wide[k], sizeof(VoiceBlock)), 0) << "block " << k;
            }
        }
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
