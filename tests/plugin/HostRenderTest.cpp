// The render: routing onto the output pairs, the sends and master returns, the fades of the
// enable mask, master volume and output gain, and the converter channels switched on only where
// something sounds. Twin hosts fed the same MIDI render the same samples, so a change made to one
// of them shows as the exact gain between their outputs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/Y5fx.h"
#include "tests/plugin/SoundingHost.h"

namespace {

using y5test::AllZero;
using y5test::Channels;
using y5test::Energy;
using y5test::SoundingHost;

constexpr int kBlock = SoundingHost::kBlock;

// Two hosts playing the Init program on timbre 0, channel 0, output pair 1.
struct Twins {
    SoundingHost a, b;
    Twins() {
        for (SoundingHost* h : {&a, &b}) {
            h->Play(0, 0, 1);
            h->Midi(0x90, 60, 110);
        }
        a.Render(40); // past the attack and the insert section's fade-in
        b.Render(40);
    }
};

TEST(HostRender, ANoteSoundsOnTheOutputPairItIsRoutedToAndNowhereElse) {
    for (int pair : {1, 3, 8}) {
        SoundingHost h;
        h.host->GetLivePerformance().Write().Common().Set(CommonRecord::kReturn1Output, 0);
        h.host->GetLivePerformance().Write().Common().Set(CommonRecord::kReturn2Output, 0);
        h.Play(0, 0, pair);
        h.Render(4);
        h.Midi(0x90, 60, 100);
        const Channels on = h.Render(60);
        for (int c = 0; c < 16; ++c) {
            const bool routed = c / 2 == pair - 1;
            EXPECT_EQ(h.owner.enabled[c], routed) << "pair " << pair << " channel " << c;
            if (routed) {
                EXPECT_GT(Energy(on[c]), 1.0) << "pair " << pair << " channel " << c;
            } else {
                EXPECT_TRUE(AllZero(on[c])) << "pair " << pair << " channel " << c;
            }
        }

        // The note released, its sound dies away.
        const double held = Energy(on[2 * pair - 2], 30 * kBlock);
        h.Midi(0x80, 60, 0);
        const Channels released = h.Render(400);
        EXPECT_LT(Energy(released[2 * pair - 2], 370 * kBlock), held / 100.0) << pair;
    }
}

TEST(HostRender, APairBeyondTheDeclaredOutputsIsNotHeardAndNotSwitchedOn) {
    SoundingHost h(true); // the standalone host: the main pair only
    ASSERT_EQ(h.host->GetOutputNum(), 0);
    h.host->GetLivePerformance().Write().Common().Set(CommonRecord::kReturn1Output, 0);
    h.Play(0, 0, 3);
    h.Render(2);
    h.Midi(0x90, 60, 100);
    const Channels out = h.Render(40);
    EXPECT_TRUE(AllZero(out[0]) && AllZero(out[1]));
    EXPECT_FALSE(h.owner.enabled[0] || h.owner.enabled[1]);
}

// Send 1 into master input pair 1 (destination 0) comes out of the master section's first return,
// send 2 into input pair 2 out of its second; each return goes to its own output pair.
TEST(HostRender, SendsReachTheOutputPairOfTheirMasterReturn) {
    SoundingHost h;
    y5::LivePerformance& live = h.host->GetLivePerformance();
    h.Play(0, 0, 0);
    h.Play(1, 1, 0);
    {
        y5::LivePerformance::Writer write = live.Write();
        write.Common().Set(CommonRecord::kReturn1Output, 2);
        write.Common().Set(CommonRecord::kReturn2Output, 4);
        write.Common().Set(CommonRecord::kReturn1Level, 99);
        write.Common().Set(CommonRecord::kReturn2Level, 99);
        // No effects, the first serial routing and both pans off: effect 1 carries input pair 1
        // alone and input pair 2 passes to the second return.
        write.PushSectionCommon(0, {{kFxSectionFx1Type, 0},
                                    {kFxSectionFx2Type, 0},
                                    {kFxSectionPan1, 0},
                                    {kFxSectionPan2, 0},
                                    {kFxSectionRouting, kFxRoutingSerial1}});
        write.Timbre(0).Set(TimbreRecord::kSend1, 99);
        write.Timbre(1).Set(TimbreRecord::kSend2, 99);
        write.Timbre(1).Set(TimbreRecord::kSend2Destination, 1);
    }
    h.Render(600); // the type and routing changes are done and the input gains faded in

    h.Midi(0x90, 60, 100);
    Channels out = h.Render(60);
    EXPECT_GT(Energy(out[2]), 1.0);
    for (int c : {0, 1, 4, 5, 6, 7})
        EXPECT_TRUE(AllZero(out[c])) << c;

    h.Midi(0x80, 60, 0);
    h.Render(600);
    h.Midi(0x91, 60, 100);
    out = h.Render(60);
    EXPECT_GT(Energy(out[6]), 1.0);
    for (int c : {0, 1, 2, 3, 4, 5})
        EXPECT_TRUE(AllZero(out[c])) << c;

    live.Write().Common().Set(CommonRecord::kReturn2Level, 0);
    out = h.Render(2);
    EXPECT_TRUE(AllZero(out[6], kBlock)) << "a return at level 0 adds nothing";
}

// Clearing a timbre's bit fades its bus out by 0.7996382 per sample to exact zero within 52
// samples; setting it again fades in from 0.001 by 1.2505655 per sample to full gain in 31.
TEST(HostRender, TheEnableMaskFadesABusOutAndInSampleBySample) {
    // Products below 0.00001 are written as 0, hence the tolerance.
    constexpr float kTolerance = 2e-5f;
    Twins t;
    t.b.host->SetTimbreEnableMask(0x1FE);
    Channels a = t.a.Render(3), b = t.b.Render(3);
    float gain = 1.0f;
    for (int i = 0; i < 51; ++i) {
        gain *= 0.7996382f;
        ASSERT_NEAR(b[0][i], a[0][i] * gain, kTolerance) << i;
    }
    EXPECT_TRUE(AllZero(b[0], 51) && AllZero(b[1], 51)) << "exact zero from the 52nd sample on";
    EXPECT_GT(Energy(a[0], 51), 1e-3);

    t.b.host->SetTimbreEnableMask(0x1FF);
    a = t.a.Render(2);
    b = t.b.Render(2);
    gain = 0.001f;
    for (int i = 0; i < 30; ++i) {
        gain *= 1.2505655f;
        ASSERT_NEAR(b[0][i], a[0][i] * gain, kTolerance) << i;
    }
    for (int i = 30; i < 2 * kBlock; ++i)
        ASSERT_EQ(b[0][i], a[0][i]) << "full gain from the 31st sample on: " << i;
}

TEST(HostRender, MasterVolumeRampsAcrossOneBlockAndZeroIsExact) {
    Twins t;
    t.b.host->SetParameter(0, 0.5f); // level 49
    Channels a = t.a.Render(2), b = t.b.Render(2);
    const float target = 49.0f / 99.0f;
    for (int i = 0; i < 2 * kBlock; ++i) {
        const float gain = i >= kBlock - 1 ? target : 1.0f + (target - 1.0f) * static_cast<float>(i + 1) / kBlock;
        if (std::fabs(a[0][i]) > 1e-3f) {
            ASSERT_NEAR(b[0][i] / a[0][i], gain, 1e-5f) << i;
        }
    }

    t.b.host->SetParameter(0, 0.0f);
    t.a.Render(1);
    t.b.Render(1);
    b = t.b.Render(20);
    for (const auto& channel : b)
        EXPECT_TRUE(AllZero(channel));
}

// Output gain 0.25 .. 4 scales the output by exactly that factor once its ramp is done (powers of
// two scale floats exactly); samples near the flush threshold are left out.
TEST(HostRender, OutputGainStepsGiveTheirExactRatios) {
    const float factors[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    for (int index = 0; index < 5; ++index) {
        Twins t;
        t.b.host->SetGlobalSetting(kGlobalOutputGain, index);
        t.a.Render(1);
        t.b.Render(1);
        const Channels a = t.a.Render(8), b = t.b.Render(8);
        int compared = 0;
        for (size_t i = 0; i < a[0].size(); ++i) {
            if (std::fabs(a[0][i]) < 1e-3f)
                continue;
            ASSERT_EQ(b[0][i], a[0][i] * factors[index]) << "index " << index << " sample " << i;
            ++compared;
        }
        EXPECT_GT(compared, 100) << index;
    }
}

TEST(HostRender, AccumulatingRenderAddsToWhatTheOutputsHold) {
    Twins t;
    Channels held(16, std::vector<float>(4 * kBlock, 0.25f));
    const Channels a = t.a.Render(4);
    const Channels b = t.b.Render(4, &held);
    for (int c = 0; c < 16; ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            ASSERT_EQ(b[c][i], a[c][i] + 0.25f) << c << " " << i;
}

TEST(HostRender, ABlockLongerThanTheBusesIsRenderedInPieces) {
    Twins t;
    const Channels pieces = t.a.Render(8);
    std::vector<std::vector<float>> whole(16, std::vector<float>(8 * kBlock, 1.0f));
    std::vector<float*> pointers;
    for (auto& channel : whole)
        pointers.push_back(channel.data());
    t.b.host->ProcessReplacing(nullptr, pointers.data(), 8 * kBlock);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(whole[c], pieces[c]) << c;
}

// With 256 voices stored, a chord played in the very first block keeps sounding past the tone
// generator's first voice-activity period (3125 samples), where the stored count used to be taken
// by stopping every voice.
TEST(HostRender, AChordInTheFirstBlockWithAllVoicesStoredSoundsWhole) {
    SoundingHost h;
    h.host->SetGlobalSetting(kGlobalMaxVoices, 5); // 256 voices
    h.Play(0, 0, 1);
    for (uint8_t key : {48, 55, 60, 64})
        h.Midi(0x90, key, 100);
    auto sounding = [&] {
        int n = 0;
        for (int v = 0; v < y5::kMaxVoices; ++v)
            n += h.host->GetToneGenerator().IsVoiceActive(v);
        return n;
    };
    const Channels start = h.Render(20);
    const int voices = sounding();
    ASSERT_GE(voices, 4);
    const Channels later = h.Render(200); // 0.2 s
    EXPECT_EQ(sounding(), voices);
    EXPECT_EQ(h.host->GetToneGenerator().GetVoiceCount(), 256);
    // No gap: every block after the attack carries the chord.
    const double floor = Energy(start[0], 10 * kBlock) / 1000.0;
    int firstQuiet = -1;
    for (int b = 0; b < 200 && firstQuiet < 0; ++b)
        if (Energy(later[0], b * kBlock, (b + 1) * kBlock) <= floor)
            firstQuiet = b;
    EXPECT_EQ(firstQuiet, -1);
}

} // namespace
