// The render's longest block while the host's other thread selects programs as fast as it can,
// against the same render undisturbed: a load holds the host lock, which the render waits for.
// The built bundle is loaded as a host loads it; blocks of 512 frames at 48 kHz, four notes
// struck again in every block. "longest_us" is the slowest block of the run, "mean_us" the mean
// and "loads" the programs selected meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "host/VstHost.h"

namespace {

constexpr int kBlock = 512;
constexpr int kBlocks = 1000;

std::unique_ptr<y5::VstPlugin> LoadBundle() {
    y5::HostOptions options;
    options.productString = "Bench DAW";
    std::string error;
    auto plugin = y5::VstPlugin::Load(Y5_BUNDLE_DIR, options, error);
    if (!plugin)
        return nullptr;
    plugin->Open();
    plugin->SetSampleRate(48000.0);
    plugin->SetBlockSize(kBlock);
    plugin->Resume();
    return plugin;
}

void LongestBlock(benchmark::State& state) {
    const bool loading = state.range(0) != 0;
    auto plugin = LoadBundle();
    if (!plugin) {
        state.SkipWithError("the bundle did not load");
        return;
    }
    for (int warm = 0; warm < 50; ++warm)
        plugin->Process(kBlock);

    std::atomic<bool> stop{false};
    std::atomic<int> loads{0};
    std::thread loader;
    if (loading)
        loader = std::thread([&] {
            for (VstIntPtr program = 0; !stop.load(std::memory_order_relaxed); program = (program + 1) % 100) {
                plugin->Dispatch(effSetProgram, 0, program);
                loads.fetch_add(1, std::memory_order_relaxed);
            }
        });

    double longest = 0.0, total = 0.0;
    int64_t blocks = 0;
    for (auto _ : state) {
        const uint8_t note = static_cast<uint8_t>(48 + blocks % 24);
        const y5::MidiMessage chord[] = {{0, {0x90, note, 100}},
                                         {0, {0x90, static_cast<uint8_t>(note + 4), 100}},
                                         {0, {0x90, static_cast<uint8_t>(note + 7), 100}},
                                         {0, {0x90, static_cast<uint8_t>(note + 12), 100}},
                                         {kBlock / 2, {0x80, note, 0}}};
        const auto start = std::chrono::steady_clock::now();
        plugin->SendMidi(chord, std::size(chord));
        plugin->Process(kBlock);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
        total += seconds;
        ++blocks;
    }
    stop = true;
    if (loader.joinable())
        loader.join();
    state.counters["longest_us"] = longest * 1e6;
    state.counters["mean_us"] = blocks ? total / static_cast<double>(blocks) * 1e6 : 0.0;
    state.counters["loads"] = loads.load();
}

BENCHMARK(LongestBlock)
    ->ArgName("loading")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
