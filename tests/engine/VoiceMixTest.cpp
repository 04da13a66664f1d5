// The per-sample mix: the four-lane form against the lane-by-lane one, and the render's real-time
// rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ToneTables.h"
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
            MixBlocks(kPortableMix, &blocks[0], 1, 1);
            MixBlocks(kSse2Mix, &blocks[1], 1, 1);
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

// Where the lanes add: all into one bus row (where the order of the additions shows), a row per
// block, or a row per lane; and where they read their kernel sets: the tables, or copies of them
// placed a whole number of 8-byte units from the tables or not.
enum class BusLayout { kOneRow, kRowPerBlock, kRowPerLane };
enum class KernelCopy { kNone, kOnGrid, kOffGrid };

// Copies of the kernel sets whose distance from the tables' is (or is not) a multiple of 8 bytes.
const KernelSet* CopiedKernels(KernelCopy copy) {
    alignas(16) static char buffer[sizeof(KernelSet) * kKernelSetCount + 16];
    const auto tables = reinterpret_cast<uintptr_t>(GetToneTables().kernels);
    const uintptr_t start = reinterpret_cast<uintptr_t>(buffer) + 8;
    const uintptr_t onGrid = start + ((tables - start) & 7u);
    char* placed = reinterpret_cast<char*>(copy == KernelCopy::kOnGrid ? onGrid : onGrid + 2);
    std::memcpy(placed, GetToneTables().kernels, sizeof(KernelSet) * kKernelSetCount);
    return reinterpret_cast<const KernelSet*>(placed);
}

// Every form the processor has, over runs of any length, gives the bits of the SSE2 form taken
// one sample at a time: eleven blocks (two groups, an odd count, one without active lanes, some
// with lanes missing, each in its own state) in every bus layout, some reading kernel sets from
// elsewhere.
TEST_F(VoiceMixTest, EveryFormAndRunLengthGivesTheBitsOfTheSse2FormSampleBySample) {
    const VoiceBlock& started = StartLanes(4);
    ASSERT_EQ(started.laneMask, 15u);

    constexpr int kBlocks = 11;
    constexpr int kRows = 29; // samples per call of the forms under test
    const uint32_t laneMasks[kBlocks] = {15, 7, 0, 10, 15, 1, 14, 15, 15, 3, 12};
    struct Case {
        BusLayout layout;
        KernelCopy kernels;
        const char* name;
    };
    const Case cases[] = {
        {BusLayout::kOneRow, KernelCopy::kNone, "one shared bus row"},
        {BusLayout::kRowPerBlock, KernelCopy::kNone, "a bus row per block"},
        {BusLayout::kRowPerLane, KernelCopy::kNone, "a bus row per lane"},
        {BusLayout::kOneRow, KernelCopy::kOnGrid, "one shared bus row, kernels copied on the grid"},
        {BusLayout::kRowPerBlock, KernelCopy::kOffGrid, "a bus row per block, kernels copied off the grid"},
    };
    std::vector<const MixForm*> forms = {&kSse2Mix};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
        forms.push_back(&kAvx2Mix);
#endif
    for (const MixForm* form : forms) {
        for (int frames : {1, 5, kRows}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(form->name) + ", runs of " + std::to_string(frames) + ", " + c.name);
                std::vector<VoiceBlock> base(kBlocks), wide(kBlocks);
                // A bus row per lane, block or for all, and sample, kVoiceLanes floats each.
                constexpr int kBusRows = kBlocks * kVoiceLanes;
                std::vector<float> baseBuses(2 * kBusRows * kRows * kVoiceLanes);
                std::vector<float> wideBuses(baseBuses.size());
                auto at = [](std::vector<float>& buses, int bus, int row, int l) {
                    return &buses[((bus * kBusRows + row) * kRows) * kVoiceLanes + l];
                };
                const KernelSet* copied = c.kernels == KernelCopy::kNone ? nullptr : CopiedKernels(c.kernels);
                for (int k = 0; k < kBlocks; ++k) {
                    VoiceBlock& b = base[k] = started;
                    b.laneMask = laneMasks[k];
                    for (int l = 0; l < kVoiceLanes; ++l) {
                        const float f = 0.1f * static_cast<float>(k + l);
                        b.fraction[l] = f - std::floor(f);
                        b.increment[l] *= 1.0f + 0.07f * static_cast<float>(k);
                        b.amplitudeTarget[l] = 0.05f * static_cast<float>(k + 1);
                        b.amplitudeStep[l] = k % 2 ? 0.0001f : -0.0001f;
                        b.poleTarget[l] = b.pole[l] + 0.01f * static_cast<float>(l);
                        b.poleStep[l] = 0.00002f * static_cast<float>(k);
                        b.leftStep[l] = k % 3 ? 0.001f : -0.001f;
                    }
                    // Blocks 0, 4 and 8: two lanes read copies of their kernel sets.
                    if (copied && k % 4 == 0) {
                        for (int l = 1; l < 3; ++l)
                            b.kernelSet[l] = copied + (b.kernelSet[l] - GetToneTables().kernels);
                    }
                    wide[k] = b;
                    for (int l = 0; l < kVoiceLanes; ++l) {
                        const int row = c.layout == BusLayout::kOneRow        ? 0
                                        : c.layout == BusLayout::kRowPerBlock ? k
                                                                              : k * kVoiceLanes + l;
                        base[k].bus1[l] = at(baseBuses, 0, row, l);
                        base[k].bus2[l] = at(baseBuses, 1, row, l);
                        wide[k].bus1[l] = at(wideBuses, 0, row, l);
                        wide[k].bus2[l] = at(wideBuses, 1, row, l);
                    }
                }
                const VoiceBlock empty = wide[2];
                int differing = 0;
                float peak = 0.0f;
                for (int i = 0; i < 4000 / kRows; ++i) {
                    std::fill(baseBuses.begin(), baseBuses.end(), 0.0f);
                    std::fill(wideBuses.begin(), wideBuses.end(), 0.0f);
                    for (int n = 0; n < kRows; ++n) {
                        for (int k = 0; k < kBlocks; ++k) {
                            VoiceBlock* one = &base[k];
                            if (one->laneMask)
                                MixGroupSse2(&one, 1, n, 1);
                        }
                    }
                    for (int n = 0; n < kRows; n += frames) {
                        const int run = std::min(frames, kRows - n);
                        std::vector<VoiceBlock*> group;
                        for (auto& b : wide) {
                            if (b.laneMask)
                                group.push_back(&b);
                        }
                        for (size_t g = 0; g < group.size(); g += kMixGroupBlocks)
                            form->run(&group[g], std::min<int>(kMixGroupBlocks, group.size() - g), n, run);
                    }
                    differing += baseBuses != wideBuses;
                    peak = std::max(peak, std::fabs(*at(baseBuses, 0, 0, 0)));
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
