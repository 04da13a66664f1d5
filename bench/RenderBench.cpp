// The whole render path as the plug-in runs it: host blocks of 512 frames at 48 kHz ask the rate
// converter, which pulls 32-sample blocks from the host object (MIDI drain, tone generator, nine
// insert sections, sends, master section, fades, volume) and converts them. Timbres play the Init
// program with a chorus in their insert sections and a reverb in the master section. The
// "realtime" counter is the real-time factor: seconds of sound rendered per second of computing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/WaveData.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"
#include "tests/support/TestHostOwner.h"

namespace {

constexpr float kHostRate = 48000.0f;
constexpr int kHostFrames = 512;
constexpr int kBlocksPerIteration = 16;
constexpr uint8_t kChorus = 12;
constexpr uint8_t kReverb = 1;

// The plug-in object's part: the converter's pulls and MIDI go to the host object, the host
// object's channel switches to the converter.
class Plugin : public TestHostOwner, public CFsConvListener {
public:
    Plugin() {
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        host = std::make_unique<CY5Host>(this);
        converter = std::make_unique<CFsConverter>(this);
        converter->Reset();
        host->SetSampleRate(kInternalSampleRate);
        host->SetBlockSize(kInternalBlockSize);
        converter->SetNumChannels(2 * host->GetOutputNum() + 2);
        converter->SetSampleRate(kHostRate);
        converter->SetBlockSize(kHostFrames);
        host->Resume();
        outputs.assign(16, std::vector<float>(kHostFrames));
        for (auto& channel : outputs)
            pointers.push_back(channel.data());
    }
    ~Plugin() { y5::SetWaveDataFolder(nullptr); }

    // Timbres 0..count-1 play the Init program on channel 0, straight to output pair 1 and into
    // the master section; the other timbres are off.
    void SetUpTimbres(int count) {
        y5::LivePerformance::Writer live = host->GetLivePerformance().Write();
        for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t) {
            TimbreRecord& timbre = live.Timbre(static_cast<int32_t>(t));
            timbre = InitCombiTimbreTemplate;
            timbre.Set(TimbreRecord::kTimbreOff, t < static_cast<size_t>(count) ? 0 : 1);
            timbre.Set(TimbreRecord::kChannelByte, t < static_cast<size_t>(count) ? 0 : 0x10);
            timbre.Set(TimbreRecord::kOutputCD, 0);
            timbre.Set(TimbreRecord::kSend1, 40);
            timbre.Set(TimbreRecord::kSend2, 0);
            ProgramRecord& program = live.Program(static_cast<int32_t>(t));
            program = InitProgramTemplate;
            program.InsertEffects().Set(EffectBlock::kType.At(0), kChorus);
            if (t < 8)
                host->ApplyTimbreEffects(static_cast<int32_t>(t));
        }
        live.Common().Effects().Set(EffectBlock::kType.At(0), kReverb);
        host->ApplyMasterEffects();
    }

    void Midi(uint8_t status, uint8_t data1, uint8_t data2) { converter->QueueMidiEvent(0, status, data1, data2); }
    void Render() { converter->ProcessReplacing(nullptr, pointers.data(), kHostFrames); }
    int Sounding() const {
        int n = 0;
        for (int v = 0; v < y5::kMaxVoices; ++v)
            n += host->GetToneGenerator().IsVoiceActive(v);
        return n;
    }

    void EnableOutputChannel(int32_t channel, bool on) override { converter->EnableChannel(channel, on); }
    void OnProcess(float** in, float** out, int32_t frames) override { host->Process(in, out, frames); }
    void OnProcessReplacing(float** in, float** out, int32_t frames) override {
        host->ProcessReplacing(in, out, frames);
    }
    int32_t OnProcessEvents(std::span<const TimedMidiEvent>) override { return 1; }
    void OnSetSampleRate(float rate) override { host->SetSampleRate(rate); }
    void OnSetBlockSize(int32_t frames) override { host->SetBlockSize(frames); }
    void OnMidiMessage(uint32_t message, int32_t offset) override {
        host->ProcessMidiMessage(static_cast<uint8_t>(message >> 24), static_cast<uint8_t>(message >> 16),
                                 static_cast<uint8_t>(message >> 8), offset);
    }
    void OnBeginProcess() override {}
    void OnSetHostBlockSize(int32_t) override {}

    std::unique_ptr<CY5Host> host;
    std::unique_ptr<CFsConverter> converter;
    std::vector<std::vector<float>> outputs;
    std::vector<float*> pointers;
};

// timbres layered on channel 0, each note sounding on every one of them.
void RenderPath(benchmark::State& state, int timbres, int notes) {
    Plugin plugin;
    plugin.host->SetGlobalSetting(kGlobalMaxVoices, 5); // 256 voices, so that none is stolen
    for (int i = 0; i < 200; ++i)
        plugin.Render(); // takes the voice count and lets the effect changes settle
    plugin.SetUpTimbres(timbres);
    for (int n = 0; n < notes; ++n)
        plugin.Midi(0x90, static_cast<uint8_t>(36 + 3 * n), 100);
    for (int i = 0; i < 4; ++i)
        plugin.Render();
    const int voices = timbres * notes;
    if (plugin.Sounding() != voices) {
        state.SkipWithError("the voices do not sound (is y5ex.dat built?)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kBlocksPerIteration; ++i)
            plugin.Render();
        benchmark::DoNotOptimize(plugin.outputs[0][0]);
    }
    if (plugin.Sounding() != voices)
        state.SkipWithError("voices ended while rendering");
    const double seconds = static_cast<double>(kBlocksPerIteration * kHostFrames) / kHostRate;
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["voices"] = voices;
}

// A combi of two layered timbres, eight notes held: 16 voices.
void BM_Combi16Voices(benchmark::State& state) {
    RenderPath(state, 2, 8);
}
BENCHMARK(BM_Combi16Voices)->Unit(benchmark::kMillisecond);

// All eight timbres, sixteen notes held: 128 voices.
void BM_EightTimbres128Voices(benchmark::State& state) {
    RenderPath(state, 8, 16);
}
BENCHMARK(BM_EightTimbres128Voices)->Unit(benchmark::kMillisecond);

} // namespace
