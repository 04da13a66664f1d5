// Start-up of a plug-in instance as a host sees it: VSTPluginMain on the built Y5.so. No instance
// decodes any of the editor's art (an editor decodes what it draws when it opens); the first
// instance of a process makes the shared bitmap set's entries, a second one only takes a reference
// on it, so start-up is mostly the host object's construction, measured on its own as well.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "framework/Files.h"
#include "plugin/Y5Host.h"
#include "vst/VstInterface.h"

namespace {

using PluginMain = AEffect* (*)(audioMasterCallback);

VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "StartupBench");
        return 1;
    default:
        return 0;
    }
}

PluginMain LoadPlugin() {
    static void* module = dlopen(Y5_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(dlerror());
    return reinterpret_cast<PluginMain>(dlsym(module, "VSTPluginMain"));
}

AEffect* CreateInstance(PluginMain entry) {
    AEffect* effect = entry(HostCallback);
    if (!effect)
        throw std::runtime_error("the plug-in refused to start");
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

void CloseInstance(AEffect* effect) {
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// Times the creation of one instance while `others` instances already exist.
void MeasureStartup(benchmark::State& state, int others) {
    const PluginMain entry = LoadPlugin();
    AEffect* kept[1] = {};
    for (int i = 0; i < others; ++i)
        kept[i] = CreateInstance(entry);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AEffect* effect = CreateInstance(entry);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        CloseInstance(effect);
    }
    for (int i = 0; i < others; ++i)
        CloseInstance(kept[i]);
}

void BM_FirstInstanceStartup(benchmark::State& state) {
    MeasureStartup(state, 0);
}
void BM_SecondInstanceStartup(benchmark::State& state) {
    MeasureStartup(state, 1);
}

// The host object alone, made while another one exists: its effect sections, user banks and
// buses, the factory data and demo song read from the built bundle, the start state. Only the
// construction is timed, as for the plug-in instances above.
void BM_SecondHostObject(benchmark::State& state) {
    SetPluginBundle(Y5_BUNDLE_DIR);
    CY5Host first(nullptr);
    first.SetBlockSize(32);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto second = std::make_unique<CY5Host>(nullptr);
        second->SetBlockSize(32);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    SetPluginBundle("");
}

} // namespace

BENCHMARK(BM_SecondHostObject)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstInstanceStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SecondInstanceStartup)->UseManualTime()->Unit(benchmark::kMillisecond);
