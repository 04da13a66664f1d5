// Cost of a program parameter set through the host's one door: clamp, store, notify one listener
// and commit the 1,869-byte program to the engine's copy under the host lock. And the cost of
// publishing the 121 host parameters for the plug-in host's reads, which the holder of the state
// lock pays as it lets go after a change (the render too, after a block that applied MIDI).
#include <benchmark/benchmark.h>

#include <memory>

#include "plugin/Y5Host.h"

namespace {

struct Setup {
    CY5HostListener listener;
    std::unique_ptr<CY5Host> host = std::make_unique<CY5Host>(nullptr);
    Setup() { host->AddListener(&listener); }
};

// A plain field, a performance-offset target (base and effective value) and a linked VDF edit on
// the Easy page (the twin moves too).
void BM_SetProgramParameter(benchmark::State& state) {
    Setup s;
    const auto id = static_cast<int32_t>(state.range(0));
    const bool linked = state.range(1) != 0;
    if (linked) {
        s.host->SetProgramParameter(0, kProgOscMode, ProgramRecord::kOscModeDouble, 0);
        s.host->SetOscLink(0, 1);
    }
    int64_t value = 0;
    for (auto _ : state) {
        s.host->SetProgramParameter(0, id, 0, value, 0, linked ? 1 : 0);
        value = (value + 7) % 100;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetProgramParameter)
    ->Args({kProgOsc2Delay, 0})
    ->Args({kProgVdf1Cutoff, 0})
    ->Args({kProgVdf1Cutoff, 1})
    ->ArgNames({"id", "linked"});

void BM_GetProgramParameter(benchmark::State& state) {
    Setup s;
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.host->GetProgramParameter(0, id, 0));
        id = (id + 1) % kProgramParamCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetProgramParameter);

void BM_PublishHostParameters(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        s.host->PublishParameters();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishHostParameters);

} // namespace
