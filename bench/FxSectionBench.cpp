// Cost of one effect section per 32-frame block: the gain smoothing, the activity scans and the
// two units (here types without an algorithm, so the figure is the section's own overhead plus
// two pass-through units), and an idle section whose units have stopped.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/fx/Y5fx.h"

namespace {

void RunSection(benchmark::State& state, int32_t routing, float amplitude) {
    CY5fx fx;
    fx.SetParameterValue(kFxSectionUnit, kFxSectionRouting, routing, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionPan1, 128 + 51, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionPan2, 128 + 51, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, 12, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, 1, 0);
    std::array<std::vector<float>, 4> in, out;
    for (int k = 0; k < 4; ++k) {
        in[k].resize(kFxMaxFrames);
        out[k].resize(kFxMaxFrames);
        for (int32_t n = 0; n < kFxMaxFrames; ++n)
            in[k][n] = amplitude * std::sin(0.05f * static_cast<float>(n * (k + 1)));
    }
    const float* i[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
    float* o[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    for (int block = 0; block < 1000; ++block) // settle the changes; a silent input goes idle
        fx.Process(i, o, kFxMaxFrames, true);
    for (auto _ : state) {
        fx.Process(i, o, kFxMaxFrames, true);
        benchmark::DoNotOptimize(out[0].data());
    }
    state.SetItemsProcessed(state.iterations() * kFxMaxFrames);
}

void BM_SectionParallel(benchmark::State& state) {
    RunSection(state, kFxRoutingParallel, 0.5f);
}
void BM_SectionSerial1(benchmark::State& state) {
    RunSection(state, kFxRoutingSerial1, 0.5f);
}
void BM_SectionIdle(benchmark::State& state) {
    RunSection(state, kFxRoutingParallel, 0.0f);
}

} // namespace

BENCHMARK(BM_SectionParallel);
BENCHMARK(BM_SectionSerial1);
BENCHMARK(BM_SectionIdle);
