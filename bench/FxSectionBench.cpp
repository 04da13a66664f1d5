// Cost of effect sections: one section per 32-frame block with a chorus and a reverb (in the
// parallel and the first serial routing) and idle, whose units have stopped; and the host's full
// set, the master section and the nine insert sections, each running its two heaviest types on
// four busy inputs, per second of audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/fx/Y5fx.h"

namespace {

constexpr int32_t kSecond = 31250;
// The two costliest types as the per-type benchmark measures them.
constexpr int32_t kHeaviestFx1 = 28; // Delay/Early Ref
constexpr int32_t kHeaviestFx2 = 24; // Ensemble

void Configure(CY5fx& fx, int32_t routing, int32_t fx1, int32_t fx2) {
    fx.SetParameterValue(kFxSectionUnit, kFxSectionRouting, routing, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionPan1, 128 + 51, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionPan2, 128 + 51, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, fx1, 0);
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, fx2, 0);
    fx.SetParameterValue(0, kFxUnitOn, 1, 0);
    fx.SetParameterValue(1, kFxUnitOn, 1, 0);
}

struct Buffers {
    std::array<std::vector<float>, 4> in, out;
    explicit Buffers(int32_t frames, float amplitude) {
        for (int k = 0; k < 4; ++k) {
            in[k].resize(frames);
            out[k].resize(frames);
            for (int32_t n = 0; n < frames; ++n)
                in[k][n] = amplitude * std::sin(0.05f * static_cast<float>(n * (k + 1)));
        }
    }
    void Process(CY5fx& fx, int32_t start, int32_t frames) {
        const float* i[4] = {in[0].data() + start, in[1].data() + start, in[2].data() + start, in[3].data() + start};
        float* o[4] = {out[0].data() + start, out[1].data() + start, out[2].data() + start, out[3].data() + start};
        fx.Process(i, o, frames, true);
    }
};

void RunSection(benchmark::State& state, int32_t routing, float amplitude) {
    CY5fx fx;
    Configure(fx, routing, 12, 1);
    Buffers buffers(kFxMaxFrames, amplitude);
    for (int block = 0; block < 1000; ++block) // settle the changes; a silent input goes idle
        buffers.Process(fx, 0, kFxMaxFrames);
    for (auto _ : state) {
        buffers.Process(fx, 0, kFxMaxFrames);
        benchmark::DoNotOptimize(buffers.out[0].data());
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

// Ten sections, each with both units on the costliest types and all four inputs busy, render one
// second of audio per iteration; audio_seconds is how many seconds of audio they render per second.
void BM_MasterAndNineInserts(benchmark::State& state) {
    std::vector<std::unique_ptr<CY5fx>> sections;
    for (int i = 0; i < 10; ++i) {
        sections.push_back(std::make_unique<CY5fx>());
        Configure(*sections.back(), kFxRoutingParallel, kHeaviestFx1, kHeaviestFx2);
    }
    Buffers buffers(kSecond, 0.3f);
    auto renderSecond = [&] {
        for (int32_t start = 0; start < kSecond; start += kFxMaxFrames)
            for (auto& fx : sections)
                buffers.Process(*fx, start, std::min(kFxMaxFrames, kSecond - start));
    };
    renderSecond(); // the type changes and fades settle
    for (auto _ : state) {
        renderSecond();
        benchmark::DoNotOptimize(buffers.out[0].data());
    }
    state.counters["audio_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_SectionParallel);
BENCHMARK(BM_SectionSerial1);
BENCHMARK(BM_SectionIdle);
BENCHMARK(BM_MasterAndNineInserts)->Unit(benchmark::kMillisecond);
