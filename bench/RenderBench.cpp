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

#include <vector>

#include "bench/RenderPlugin.h"

namespace {

using y5bench::kHostFrames;
using y5bench::Plugin;

constexpr float kHostRate = 48000.0f;
constexpr int kBlocksPerIteration = 16;

// timbres layered on channel 0, each note sounding on every one of them.
void RenderPath(benchmark::State& state, int timbres, int notes) {
    Plugin plugin(kHostRate);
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
    if (!y5bench::StartHeldChords(plugin, voices)) {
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
