// The host chunk for the whole state: getChunk (build the 3.5 MB image and deflate it after a
// change; with nothing changed since the last call, compare the state with it) and
// setChunk (inflate, check and apply it), for the start state and for a state of incompressible
// content (every user bank and edit buffer filled with noise, the worst case for zlib); and the
// small preset chunk both ways.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "data/AllDataImage.h"
#include "plugin/Y5Host.h"

namespace {

// Arg 0: the start state; arg 1: noise in the user banks and the edit buffers.
void PrepareHost(CY5Host& host, int64_t content) {
    if (content == 0)
        return;
    void* data = nullptr;
    host.BuildAllDataImage(&data);
    std::vector<uint8_t> image(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + AllDataImage::kSize);
    std::mt19937 random(1);
    for (size_t i = AllDataImage::kUserCombis.offset; i < AllDataImage::kCombiView.offset; ++i)
        image[i] = static_cast<uint8_t>(random());
    host.ApplyAllDataImage(image.data(), AllDataImage::kSize, true);
}

// Arg 0 as above; arg 1: 1 when one user bank byte changes before each request (the image is
// built and deflated every time), 0 when nothing changes between the requests.
void BM_GetChunkBank(benchmark::State& state) {
    CY5Host host(nullptr);
    PrepareHost(host, state.range(0));
    const bool change = state.range(1) != 0;
    int32_t size = 0;
    for (auto _ : state) {
        if (change)
            host.GetUserBanks().programs[0][0].bytes[20] ^= 1;
        void* data = nullptr;
        size = host.GetChunk(&data, false);
        benchmark::DoNotOptimize(data);
    }
    state.counters["chunk_bytes"] = size;
    state.SetBytesProcessed(state.iterations() * AllDataImage::kSize);
}
BENCHMARK(BM_GetChunkBank)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SetChunkBank(benchmark::State& state) {
    CY5Host source(nullptr);
    PrepareHost(source, state.range(0));
    void* data = nullptr;
    const int32_t size = source.GetChunk(&data, false);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    CY5Host host(nullptr);
    for (auto _ : state) {
        if (host.SetChunk(chunk.data(), size, false) != 1)
            state.SkipWithError("the chunk was refused");
    }
    state.SetBytesProcessed(state.iterations() * AllDataImage::kSize);
}
BENCHMARK(BM_SetChunkBank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetChunkPreset(benchmark::State& state) {
    CY5Host host(nullptr);
    for (auto _ : state) {
        void* data = nullptr;
        benchmark::DoNotOptimize(host.GetChunk(&data, true));
    }
}
BENCHMARK(BM_GetChunkPreset)->Unit(benchmark::kMicrosecond);

void BM_SetChunkPreset(benchmark::State& state) {
    CY5Host source(nullptr);
    void* data = nullptr;
    const int32_t size = source.GetChunk(&data, true);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    CY5Host host(nullptr);
    for (auto _ : state) {
        if (host.SetChunk(chunk.data(), size, true) != 1)
            state.SkipWithError("the chunk was refused");
    }
}
BENCHMARK(BM_SetChunkPreset)->Unit(benchmark::kMicrosecond);

} // namespace
