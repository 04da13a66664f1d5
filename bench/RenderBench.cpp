// The whole render path as the plug-in runs it: host blocks of 512 frames at 48 kHz ask the rate
// converter, which pulls 32-sample blocks from the host object (MIDI drain, tone generator, nine
// insert sections, sends, master section, fades, volume) and converts them. Timbres play the Init
// program with a chorus in their insert sections and a reverb in the master section. The
// "realtime" counter is the real-time factor: seconds of sound rendered per second of computing.
//
// The cost per voice-second of held chords (CPU microseconds for one voice sounding one second,
// effects on) is measured at 44.1 kHz beside fluidsynth rendering held string chords with its
// reverb and chorus on, where its library and the GM sound font are installed (loaded at run
// time; nothing of it is needed to build).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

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
    explicit Plugin(float hostRate = kHostRate) {
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        host = std::make_unique<CY5Host>(this);
        converter = std::make_unique<CFsConverter>(this);
        converter->Reset();
        host->SetSampleRate(kInternalSampleRate);
        host->SetBlockSize(kInternalBlockSize);
        converter->SetNumChannels(2 * host->GetOutputNum() + 2);
        converter->SetSampleRate(hostRate);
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

// Held chords, 256 voices at most: timbres 0..7 layered on channel 0, voices / 8 notes held.
constexpr float kCompareRate = 44100.0f;
constexpr int kCompareBlocks = 32; // host blocks of 512 frames per iteration

void SetVoiceSecondCounters(benchmark::State& state, int voices, double secondsPerIteration) {
    state.counters["voices"] = voices;
    state.counters["realtime"] = benchmark::Counter(secondsPerIteration, benchmark::Counter::kIsIterationInvariantRate);
    // CPU seconds per voice-second, shown in microseconds.
    state.counters["us_per_voice_second"] =
        benchmark::Counter(secondsPerIteration * voices * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeldChords(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Plugin plugin(kCompareRate);
    plugin.host->SetGlobalSetting(kGlobalMaxVoices, 5); // 256 voices
    for (int i = 0; i < 200; ++i)
        plugin.Render();
    plugin.SetUpTimbres(8);
    for (int n = 0; n < voices / 8; ++n)
        plugin.Midi(0x90, static_cast<uint8_t>(36 + 2 * n), 100);
    for (int i = 0; i < 4; ++i)
        plugin.Render();
    if (plugin.Sounding() != voices) {
        state.SkipWithError("the voices do not sound (is y5ex.dat built?)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCompareBlocks; ++i)
            plugin.Render();
        benchmark::DoNotOptimize(plugin.outputs[0][0]);
    }
    if (plugin.Sounding() != voices)
        state.SkipWithError("voices ended while rendering");
    SetVoiceSecondCounters(state, voices, kCompareBlocks * kHostFrames / kCompareRate);
}
BENCHMARK(BM_HeldChords)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// The few entry points of fluidsynth's C interface that the comparison uses.
struct Fluidsynth {
    void* library = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    template <class F> F Get(const char* name) { return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr; }
    void* (*newSettings)() = Get<void* (*)()>("new_fluid_settings");
    int (*setInt)(void*, const char*, int) = Get<int (*)(void*, const char*, int)>("fluid_settings_setint");
    int (*setNum)(void*, const char*, double) = Get<int (*)(void*, const char*, double)>("fluid_settings_setnum");
    void* (*newSynth)(void*) = Get<void* (*)(void*)>("new_fluid_synth");
    int (*load)(void*, const char*, int) = Get<int (*)(void*, const char*, int)>("fluid_synth_sfload");
    int (*programChange)(void*, int, int) = Get<int (*)(void*, int, int)>("fluid_synth_program_change");
    int (*noteOn)(void*, int, int, int) = Get<int (*)(void*, int, int, int)>("fluid_synth_noteon");
    int (*write)(void*, int, void*, int, int, void*, int,
                 int) = Get<int (*)(void*, int, void*, int, int, void*, int, int)>("fluid_synth_write_float");
    int (*activeVoices)(void*) = Get<int (*)(void*)>("fluid_synth_get_active_voice_count");
    void (*deleteSynth)(void*) = Get<void (*)(void*)>("delete_fluid_synth");
    void (*deleteSettings)(void*) = Get<void (*)(void*)>("delete_fluid_settings");

    bool Ok() const {
        return newSettings && setInt && setNum && newSynth && load && programChange && noteOn && write &&
               activeVoices && deleteSynth && deleteSettings;
    }
};

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kStrings = 48; // GM String Ensemble 1: it sustains while held

void BM_FluidsynthHeldChords(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    static Fluidsynth fluid;
    if (!fluid.Ok() || access(kSoundFont, R_OK) != 0) {
        state.SkipWithError("fluidsynth or its GM sound font is not installed");
        return;
    }
    void* settings = fluid.newSettings();
    fluid.setInt(settings, "synth.polyphony", 256);
    fluid.setNum(settings, "synth.sample-rate", kCompareRate);
    fluid.setInt(settings, "synth.reverb.active", 1);
    fluid.setInt(settings, "synth.chorus.active", 1);
    fluid.setInt(settings, "synth.cpu-cores", 1);
    void* synth = fluid.newSynth(settings);
    std::vector<float> left(kHostFrames), right(kHostFrames);
    auto render = [&] { fluid.write(synth, kHostFrames, left.data(), 0, 1, right.data(), 0, 1); };
    if (fluid.load(synth, kSoundFont, 1) < 0) {
        state.SkipWithError("the sound font does not load");
    } else {
        // Notes on channels 0..7 until the target voice count sounds.
        for (int channel = 0; channel < 8; ++channel)
            fluid.programChange(synth, channel, kStrings);
        for (int n = 0; n < 8 * 48 && fluid.activeVoices(synth) < target; ++n) {
            fluid.noteOn(synth, n % 8, 36 + n / 8, 100);
            render();
        }
        const int voices = fluid.activeVoices(synth);
        for (auto _ : state) {
            for (int i = 0; i < kCompareBlocks; ++i)
                render();
            benchmark::DoNotOptimize(left[0]);
        }
        SetVoiceSecondCounters(state, voices, kCompareBlocks * kHostFrames / kCompareRate);
    }
    fluid.deleteSynth(synth);
    fluid.deleteSettings(settings);
}
BENCHMARK(BM_FluidsynthHeldChords)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
