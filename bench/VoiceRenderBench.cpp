// Voice rendering cost: 64, 128 and 256 sounding voices of the generated sound set (looped piano
// zones across five octaves), filter and resonance on, pitch MG running, rendered in 32-sample
// blocks on one core; 256 also with their starts spread out. The "realtime" counter is the real-time factor: seconds of
// sound rendered per second of computing.
#include <benchmark/benchmark.h>

#include "bench/HeldVoices.h"

namespace {

using y5bench::Voices;

constexpr int kBlocksPerIteration = 32;

// range(1): notes sent per block before the measure (256: all at once).
void BM_RenderVoices(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Voices voices(count, static_cast<int>(state.range(1)));
    if (voices.tg->GetWaveData() == nullptr || voices.Sounding() != count) {
        state.SkipWithError("the voices do not sound (is y5ex.dat built?)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kBlocksPerIteration; ++i)
            voices.Render();
        benchmark::DoNotOptimize(voices.buses[0][0]);
    }
    if (voices.Sounding() != count)
        state.SkipWithError("voices ended while rendering");
    const double seconds = static_cast<double>(kBlocksPerIteration * kInternalBlockSize) / kInternalSampleRate;
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["voices"] = count;
}
BENCHMARK(BM_RenderVoices)
    ->Args({64, 256})
    ->Args({128, 256})
    ->Args({256, 256})
    ->Args({256, 3}) // starts over 86 blocks: the updates fall on every sample of a block
    ->Unit(benchmark::kMillisecond);

} // namespace
