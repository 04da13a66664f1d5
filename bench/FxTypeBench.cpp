// Cost of each effect type per second of audio: one effect section at 31,250 Hz with FX1 running
// the type at its default parameters (switched on) on a stereo chord, FX2 at No Effect, in
// 32-frame blocks. The time of one iteration is the time one second of audio takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/fx/FxTypeTable.h"
#include "engine/fx/Y5fx.h"

namespace {

constexpr int32_t kSecond = 31250;

struct Signal {
    std::array<std::vector<float>, 4> in, out;
    Signal() {
        for (int k = 0; k < 4; ++k) {
            in[k].resize(kSecond);
            out[k].resize(kSecond);
        }
        for (int32_t n = 0; n < kSecond; ++n)
            for (int k = 0; k < 4; ++k)
                in[k][n] = 0.2f * std::sin(0.031f * static_cast<float>(n * (k + 1))) +
                           0.2f * std::sin(0.0047f * static_cast<float>(n * (k + 2)));
    }
};

void RenderSecond(CY5fx& fx, Signal& s) {
    for (int32_t start = 0; start < kSecond; start += kFxMaxFrames) {
        const float* i[4] = {s.in[0].data() + start, s.in[1].data() + start, s.in[2].data() + start,
                             s.in[3].data() + start};
        float* o[4] = {s.out[0].data() + start, s.out[1].data() + start, s.out[2].data() + start,
                       s.out[3].data() + start};
        fx.Process(i, o, std::min(kFxMaxFrames, kSecond - start), true);
    }
}

void BM_FxType(benchmark::State& state, int32_t type) {
    CY5fx fx;
    fx.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, type, 0);
    fx.SetParameterValue(0, kFxUnitOn, 1, 0);
    Signal signal;
    RenderSecond(fx, signal); // the type change and the fades settle
    for (auto _ : state) {
        RenderSecond(fx, signal);
        benchmark::DoNotOptimize(signal.out[0].data());
    }
    state.SetItemsProcessed(state.iterations() * kSecond);
}

const bool kRegistered = [] {
    for (int32_t type = 0; type < kEffectTypeCount; ++type) {
        const std::string name = "BM_FxType/" + std::to_string(type) + "/" + GetFxTypeInfo(type)->name;
        benchmark::RegisterBenchmark(name.c_str(), BM_FxType, type)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
