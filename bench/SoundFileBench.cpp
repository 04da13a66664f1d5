// The editor's file and import paths: applying a combi file image (the edit buffer, the engine's
// copy and the effect refresh of eight timbres) and importing the largest SysEx dump (65,953
// bytes: unpacking, a global block, 200 programs and 100 combinations converted into the banks).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "data/SysExDump.h"
#include "plugin/Y5Host.h"

namespace {

void BM_ApplyCombiImage(benchmark::State& state) {
    CY5Host host(nullptr);
    void* data = nullptr;
    const int32_t size = host.BuildCombiImage(&data);
    const std::vector<uint8_t> image(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    for (auto _ : state) {
        if (!host.ApplyCombiImage(image.data(), size))
            state.SkipWithError("the image was refused");
    }
}
BENCHMARK(BM_ApplyCombiImage)->Unit(benchmark::kMicrosecond);

// An all-data dump of the large model with a payload of noise (7-bit bytes, high bits packed).
std::vector<uint8_t> LargeAllDataDump() {
    const size_t payload = 1701 + 100 * 240 + 200 * 160;
    std::vector<uint8_t> dump = {0xF0, 0x7D, 0x30, 0x5B, 0x50, 0, 0, 0};
    std::mt19937 random(3);
    for (size_t i = 0; i < y5::SysExPackedSize(payload); ++i)
        dump.push_back(static_cast<uint8_t>(random() & 0x7F));
    dump.push_back(0xF7);
    return dump;
}

void BM_ImportSysExAllData(benchmark::State& state) {
    CY5Host host(nullptr);
    const std::vector<uint8_t> dump = LargeAllDataDump();
    for (auto _ : state) {
        if (host.ImportSysEx(dump.data(), static_cast<int64_t>(dump.size()), kSysExAllData) != 1)
            state.SkipWithError("the dump was refused");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(dump.size()));
}
BENCHMARK(BM_ImportSysExAllData)->Unit(benchmark::kMicrosecond);

} // namespace
