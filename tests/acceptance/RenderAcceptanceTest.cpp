// The instrument played through the built bundle's dispatcher as a host plays it: notes in and
// sound out on the pairs they are routed to, master volume and output gain, the parameters'
// texts and values, and bank select and program change loading combis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/AllDataImage.h"
#include "data/ControllerMapImage.h"
#include "data/FactoryLayout.h"
#include "engine/ValueConversion.h"
#include "records/TimbreParamTable.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace {

using Channels = std::vector<std::vector<float>>;

double Energy(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    double sum = 0.0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

bool AllZero(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float v) { return v == 0.0f; });
}

// A card combi's header as the bundle's factory file holds it.
FactoryCombiHeader CardCombi(int64_t bank, int64_t index) {
    std::ifstream file(y5test::kBundle + "/Contents/Resources/preset_combi.bin", std::ios::binary);
    file.seekg(static_cast<std::streamoff>(y5::CardCombiOffset(bank, index)));
    FactoryCombiHeader header{};
    file.read(reinterpret_cast<char*>(header.bytes), FactoryCombiHeader::kSize);
    EXPECT_TRUE(file) << "combi " << bank << "/" << index;
    return header;
}

class RenderAcceptanceTest : public y5test::AcceptanceTest {
protected:
    static constexpr int kFrames = 512;

    std::unique_ptr<y5::VstPlugin> Start(float rate = 48000.0f) {
        auto plugin = Load();
        plugin->Open();
        plugin->SetSampleRate(rate);
        plugin->SetBlockSize(kFrames);
        plugin->Resume();
        return plugin;
    }
    // Host blocks of kFrames, each output channel joined up.
    static Channels Render(y5::VstPlugin& plugin, int blocks) {
        Channels out(static_cast<size_t>(plugin.OutputCount()));
        for (int b = 0; b < blocks; ++b) {
            EXPECT_TRUE(plugin.Process(kFrames));
            for (int c = 0; c < plugin.OutputCount(); ++c)
                out[c].insert(out[c].end(), plugin.Output(c), plugin.Output(c) + kFrames);
        }
        return out;
    }
    static void Send(y5::VstPlugin& plugin, std::initializer_list<y5::MidiMessage> messages) {
        plugin.SendMidi(std::data(messages), messages.size());
    }
    // Each timbre that the card combi switches on shows the level and pan of the combi's record
    // through the track parameters' display texts.
    static void ExpectCombiShown(y5::VstPlugin& plugin, int64_t bank, int64_t index) {
        const FactoryCombiHeader header = CardCombi(bank, index);
        int on = 0;
        for (size_t t = 0; t < 8; ++t) {
            TimbreRecord timbre;
            std::copy_n(header.bytes + CombiRecord::kTimbres.At(t).offset, TimbreRecord::kSize, timbre.bytes);
            if (timbre.Get(TimbreRecord::kTimbreOff))
                continue;
            ++on;
            const int pan = timbre.Get(TimbreRecord::kPan);
            const std::string panText = pan < 50   ? "L" + std::to_string(50 - pan)
                                        : pan > 50 ? "R" + std::to_string(pan - 50)
                                                   : "CNT";
            const auto first = static_cast<VstInt32>(1 + 15 * t);
            EXPECT_EQ(plugin.GetString(effGetParamDisplay, first), std::to_string(timbre.Get(TimbreRecord::kLevel)))
                << "combi " << bank << "/" << index << " timbre " << t;
            EXPECT_EQ(plugin.GetString(effGetParamDisplay, first + 1), panText);
        }
        EXPECT_GT(on, 0);
    }
};

// Combi 0 of bank Y01, loaded at start-up, plays its timbres on the global channel 0 through the
// master section's first return onto output pair 1. Pairs 3 and 4 have nothing routed to them.
TEST_F(RenderAcceptanceTest, ANoteSoundsOnTheMainPairAtEitherRateAndIsReleased) {
    StoreOutputNum(3);
    for (float rate : {44100.0f, 48000.0f}) {
        auto plugin = Start(rate);
        ASSERT_EQ(plugin->OutputCount(), 8);
        for (const auto& channel : Render(*plugin, 4))
            EXPECT_TRUE(AllZero(channel)) << "silence before any note";

        Send(*plugin, {{100, {0x90, 60, 100}}});
        const Channels held = Render(*plugin, 40);
        EXPECT_GT(Energy(held[0]), 1.0) << rate;
        EXPECT_GT(Energy(held[1]), 1.0) << rate;
        for (int c = 4; c < 8; ++c)
            EXPECT_TRUE(AllZero(held[c])) << rate << " channel " << c;
        for (const auto& channel : held)
            for (float v : channel)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);

        Send(*plugin, {{0, {0x80, 60, 0}}});
        const Channels released = Render(*plugin, 300);
        const size_t tail = released[0].size() - 20 * kFrames;
        EXPECT_LT(Energy(released[0], tail), Energy(held[0], held[0].size() - 20 * kFrames) / 1000.0) << rate;
    }
}

TEST_F(RenderAcceptanceTest, BlocksOfAnySizeAreRendered) {
    auto plugin = Load("Y5Host"); // the standalone host: the main pair only
    plugin->Open();
    plugin->SetSampleRate(96000.0f);
    plugin->SetBlockSize(kFrames);
    plugin->Resume();
    Send(*plugin, {{0, {0x90, 64, 100}}, {300, {0xB0, 7, 90}}});
    for (int frames : {1, 100000}) { // far larger than announced, into buffers holding other values
        std::vector<float> left(frames, 7.0f), right(frames, -7.0f);
        float* outputs[2] = {left.data(), right.data()};
        plugin->ProcessReplacing(nullptr, outputs, frames);
        for (const auto& channel : {left, right})
            EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float v) { return std::fabs(v) <= 1.0f; }));
        if (frames > 1) {
            EXPECT_GT(Energy(left), 1.0);
        }
    }
}

TEST_F(RenderAcceptanceTest, MasterVolumeZeroGivesExactZeros) {
    auto plugin = Start();
    Send(*plugin, {{0, {0x90, 60, 110}}, {0, {0x90, 67, 110}}});
    Render(*plugin, 10);
    plugin->Effect()->setParameter(plugin->Effect(), 0, 0.0f);
    Render(*plugin, 1); // the 32-sample ramp and the converter's history
    for (const auto& channel : Render(*plugin, 10))
        EXPECT_TRUE(AllZero(channel));
    EXPECT_EQ(plugin->GetString(effGetParamDisplay, 0), "0");
}

// Output gain 0.5, 1 and 2 (settings 1, 2, 3) scale the output by these factors while the
// converter's soft clipper is in its linear range (a quiet note). Powers of two scale floats
// exactly; what differs is only the flushing of the host's tiniest samples.
TEST_F(RenderAcceptanceTest, OutputGainStepsGiveTheirRatios) {
    Channels out[3];
    for (int setting = 1; setting <= 3; ++setting) {
        StorePreferences("OutputNum=0\nOutputGain=" + std::to_string(setting) + "\n");
        auto plugin = Start();
        Send(*plugin, {{0, {0x90, 60, 40}}});
        out[setting - 1] = Render(*plugin, 20);
    }
    const float peak = *std::max_element(out[2][0].begin(), out[2][0].end(),
                                         [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    ASSERT_LT(std::fabs(peak), 0.4226f * 1.2383f) << "the note must stay in the clipper's linear range";
    int compared = 0;
    for (size_t i = 0; i < out[1][0].size(); ++i) {
        const float unity = out[1][0][i];
        if (std::fabs(unity) < 1e-2f) // host samples below 0.00001 are written as 0: at 0.5 more of them
            continue;
        ASSERT_NEAR(out[0][0][i] / unity, 0.5f, 1e-4f) << i;
        ASSERT_NEAR(out[2][0][i] / unity, 2.0f, 1e-4f) << i;
        ++compared;
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(RenderAcceptanceTest, ParametersShowTheirValuesThroughTheDispatcher) {
    auto plugin = Start();
    AEffect* e = plugin->Effect();
    e->setParameter(e, 0, 0.5f);
    EXPECT_EQ(plugin->GetString(effGetParamDisplay, 0), "49");
    EXPECT_EQ(e->getParameter(e, 0), IndexToNormalized(49, 100, 0));
    ExpectCombiShown(*plugin, 0, 0);
    // The sends are Multi-mode parameters: in Combi mode they read 0 whatever the record holds.
    for (VstInt32 send : {14, 15, 119, 120}) {
        EXPECT_EQ(e->getParameter(e, send), 0.0f) << send;
        EXPECT_EQ(plugin->GetString(effGetParamDisplay, send), "0") << send;
    }
}

// In Combi mode the global channel selects combis: a bank select (controller 32) waits for the
// program change, which loads that combi of that bank; a later program change alone stays in the
// current combi's bank. With the global program filter off neither reaches the model.
TEST_F(RenderAcceptanceTest, BankSelectAndProgramChangeLoadCombis) {
    {
        auto plugin = Start();
        Send(*plugin, {{0, {0xB0, 32, 2}}, {10, {0xC0, 5, 0}}});
        Render(*plugin, 1);
        ExpectCombiShown(*plugin, 2, 5);
        Send(*plugin, {{0, {0xC0, 6, 0}}});
        Render(*plugin, 1);
        ExpectCombiShown(*plugin, 2, 6);
        Send(*plugin, {{0, {0xC1, 9, 0}}}); // channel 1: no timbre of this combi takes it
        Render(*plugin, 1);
        ExpectCombiShown(*plugin, 2, 6);
    }
    StorePreferences("FilterProgram=0\n");
    auto plugin = Start();
    Send(*plugin, {{0, {0xB0, 32, 2}}, {10, {0xC0, 5, 0}}});
    Render(*plugin, 1);
    ExpectCombiShown(*plugin, 0, 0);
}

// A preset restored with every timbre of the combi muted (its audible mask cleared) plays nothing:
// the buses fade to exact zero and stay there. Restored with the mask as it was, the note sounds.
TEST_F(RenderAcceptanceTest, MutedTimbresOfARestoredPresetFadeToExactZero) {
    auto plugin = Start();
    void* data = nullptr;
    const VstIntPtr size = plugin->Dispatch(effGetChunk, 1, 0, &data);
    ASSERT_EQ(size, static_cast<VstIntPtr>(PerformanceChunk::kSize));
    std::vector<uint8_t> preset(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    const size_t mask = PerformanceChunk::kCombiView.offset + ModeViewState::Combi::kAudibleMask.offset;
    ASSERT_EQ(preset[mask], 0xFF);

    for (uint8_t audible : {0xFF, 0x00}) {
        std::vector<uint8_t> chunk = preset;
        chunk[mask] = audible;
        ASSERT_EQ(plugin->Dispatch(effSetChunk, 1, size, chunk.data()), 1);
        Render(*plugin, 300); // the fades and what still rang of the last note
        Send(*plugin, {{0, {0x90, 64, 100}}});
        const Channels out = Render(*plugin, 20);
        if (audible) {
            EXPECT_GT(Energy(out[0]), 1.0);
        } else {
            EXPECT_TRUE(AllZero(out[0]) && AllZero(out[1]));
        }
        Send(*plugin, {{0, {0x80, 64, 0}}});
    }
}

// The default controller map, read at start-up, drives the level (a host automation parameter)
// with controller 20 and the VDF cutoff offset with controller 21: the host hears each change of
// the timbres on the controller's channel as automation of their parameter.
TEST_F(RenderAcceptanceTest, AMappedControllerIsHeardAsHostAutomation) {
    ControllerMapImage map{};
    FileHeader::Make(y5::kControllerMapFormat, 0x02030100, y5::FourCC("QTY5")).WriteTo(map.bytes);
    for (size_t cc = 0; cc < ControllerMapImage::kEntries.count; ++cc) {
        ControllerMapEntry& entry = map.At(ControllerMapImage::kEntries.At(cc));
        entry.Set(ControllerMapEntry::kTarget, cc == 20 ? kTimbreLevel : cc == 21 ? kTimbreVdfCutoff : 255);
        entry.Set(ControllerMapEntry::kEnabled, cc == 20 || cc == 21 ? 1 : 0);
    }
    std::filesystem::create_directories(dir / "data/NIXA/Y5");
    std::ofstream(dir / "data/NIXA/Y5/Y5.cmap", std::ios::binary)
        .write(reinterpret_cast<const char*>(map.bytes), ControllerMapImage::kSize);

    auto plugin = Start();
    plugin->ClearRecordedEdits();
    Send(*plugin, {{0, {0xB0, 20, 127}}, {0, {0xB0, 21, 0}}, {0, {0xB1, 20, 64}}});
    Render(*plugin, 1);
    const std::vector<y5::HostEdit> edits = plugin->RecordedEdits();
    auto heard = [&](VstInt32 index, float value) {
        return std::find(edits.begin(), edits.end(), y5::HostEdit{audioMasterAutomate, index, value}) != edits.end();
    };
    EXPECT_TRUE(heard(1, 1.0f)) << "TRACK1 LEVEL at 99";
    EXPECT_TRUE(heard(1 + 6, 0.0f)) << "TRACK1 VDF CUTOFF at -50";
    for (const y5::HostEdit& edit : edits) {
        EXPECT_EQ(edit.opcode, audioMasterAutomate);
        const int kind = (edit.index - 1) % 15;
        EXPECT_TRUE((kind == 0 && edit.value == 1.0f) || (kind == 6 && edit.value == 0.0f))
            << "channel 1 has no timbre: " << edit.index << " " << edit.value;
    }
}

} // namespace
