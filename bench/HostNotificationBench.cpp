// Cost of a host notification: on the audio thread, where it is copied into the hand-over queue
// (the figure the render pays per notification), and on the editor's thread, where it reaches the
// registered listeners directly or at the idle pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "plugin/Y5Host.h"

namespace {

class Listener : public CY5HostListener {
public:
    int calls = 0;
    void OnDrumEditKeyChanged(int32_t, int32_t) override { ++calls; }
    void OnNameEdited(const char*) override { ++calls; }
};

// Pushes a batch the size of a busy render block's notifications, then lets the idle pass empty
// the queue outside the timing.
void BM_DeferOnAudioThread(benchmark::State& state) {
    CY5Host host(nullptr);
    Listener listener;
    host.AddListener(&listener);
    constexpr int kBatch = 256;
    for (auto _ : state) {
        {
            y5::AudioThreadScope audioThread;
            for (int i = 0; i < kBatch; ++i)
                host.NotifyDrumEditKey(0, i & 127);
        }
        state.PauseTiming();
        host.OnEditorIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DeferOnAudioThread);

// A notification with a name: the text is copied into the queue.
void BM_DeferNameOnAudioThread(benchmark::State& state) {
    CY5Host host(nullptr);
    Listener listener;
    host.AddListener(&listener);
    constexpr int kBatch = 256;
    for (auto _ : state) {
        {
            y5::AudioThreadScope audioThread;
            for (int i = 0; i < kBatch; ++i)
                host.NotifyCombiNameChanged("Grand Piano ");
        }
        state.PauseTiming();
        host.OnEditorIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DeferNameOnAudioThread);

// Delivery at the idle pass to a number of listeners (an open editor registers dozens of panels).
void BM_DeliverAtIdle(benchmark::State& state) {
    CY5Host host(nullptr);
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners)
        host.AddListener(&l);
    constexpr int kBatch = 256;
    for (auto _ : state) {
        state.PauseTiming();
        {
            y5::AudioThreadScope audioThread;
            for (int i = 0; i < kBatch; ++i)
                host.NotifyDrumEditKey(0, i & 127);
        }
        state.ResumeTiming();
        host.OnEditorIdle();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DeliverAtIdle)->Arg(1)->Arg(64);

void BM_NotifyDirectly(benchmark::State& state) {
    CY5Host host(nullptr);
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners)
        host.AddListener(&l);
    for (auto _ : state)
        host.NotifyDrumEditKey(0, 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NotifyDirectly)->Arg(1)->Arg(64);

} // namespace
