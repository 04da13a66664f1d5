// The sound browser on a layer manager over a host object and a window without a display: opening
// the program browser (the layer made, its controls created, the whole library searched and
// listed, everything drawn into the layer) and a category search over all 1,950 programs (the
// filter changed and the next idle pass that lists and draws the result).
#include <benchmark/benchmark.h>

#include <chrono>

#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5PluginEditor.h"
#include "tests/support/TestHostOwner.h"

namespace {

using Clock = std::chrono::steady_clock;

// A host, a window and a layer manager open on them, with the built bundle's art.
struct BrowserBench {
    TestHostOwner owner;
    CY5Host host{&owner};
    CJelWindow window;
    CY5LayerManager manager;

    BrowserBench() {
        AcquireSharedBitmaps();
        SetPluginBundle(Y5_BUNDLE_DIR);
        owner.window = &window;
        manager.Open(&host, &window);
        host.SetMainListener(&manager);
        host.SetMode(kModeProgram, false);
        manager.Idle();
    }
    ~BrowserBench() {
        host.SetMainListener(nullptr);
        manager.Close();
        owner.window = nullptr;
        ReleaseSharedBitmaps();
    }
    BrowserBench(const BrowserBench&) = delete;
    BrowserBench& operator=(const BrowserBench&) = delete;

    template <typename Step> static double Seconds(Step step) {
        const auto start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void BM_OpenProgramBrowser(benchmark::State& state) {
    BrowserBench bench;
    for (auto _ : state) {
        state.SetIterationTime(BrowserBench::Seconds([&] {
            bench.host.OpenBrowser(1, nullptr);
            bench.manager.Idle();
        }));
        bench.host.EndBrowsing();
        bench.manager.Idle();
    }
}

// Each iteration selects another instrument category, so that every pass lists a new result.
void BM_ProgramCategorySearch(benchmark::State& state) {
    BrowserBench bench;
    bench.host.OpenBrowser(1, nullptr);
    bench.manager.Idle();
    CY5BrowseLayer* browser = bench.manager.GetBrowserLayer();
    if (!browser) {
        state.SkipWithError("no browser");
        return;
    }
    int bit = 0;
    for (auto _ : state) {
        bit = (bit + 1) % 16;
        state.SetIterationTime(BrowserBench::Seconds([&] {
            browser->SetInstrumentFilter(1u << bit, true);
            bench.manager.Idle();
        }));
    }
}

} // namespace

BENCHMARK(BM_OpenProgramBrowser)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ProgramCategorySearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(64);
