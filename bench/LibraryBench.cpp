// Cost of the library's operations on the editor's thread: loading a combi (eight programs and
// kits expanded from the factory data) and a program into a timbre, reading a combi, listing the
// names of every program of the library, and the flat-number conversions.
#include <benchmark/benchmark.h>

#include "plugin/Y5Host.h"
#include "records/BankTable.h"

namespace {

void BM_LoadCardCombi(benchmark::State& state) {
    CY5Host host(nullptr);
    int32_t index = 0;
    for (auto _ : state) {
        host.LoadCombi(0, index);
        index = (index + 1) % 100;
    }
}
BENCHMARK(BM_LoadCardCombi)->Unit(benchmark::kMicrosecond);

void BM_LoadUserCombi(benchmark::State& state) {
    CY5Host host(nullptr);
    for (auto _ : state)
        host.LoadCombi(kBankU01, 0);
}
BENCHMARK(BM_LoadUserCombi)->Unit(benchmark::kMicrosecond);

void BM_LoadProgramToTimbre(benchmark::State& state) {
    CY5Host host(nullptr);
    int32_t index = 0;
    for (auto _ : state) {
        host.LoadProgramToTimbre(index % 8, 0, index % 100, 0);
        ++index;
    }
}
BENCHMARK(BM_LoadProgramToTimbre)->Unit(benchmark::kMicrosecond);

void BM_ReadCardCombi(benchmark::State& state) {
    CY5Host host(nullptr);
    auto combi = std::make_unique<CombiRecord>();
    for (auto _ : state) {
        host.ReadCombi(combi.get(), 26, 0);
        benchmark::DoNotOptimize(combi->bytes[0]);
    }
}
BENCHMARK(BM_ReadCardCombi)->Unit(benchmark::kMicrosecond);

// What a browser pays to list the whole program library by name.
void BM_NamesOfAllPrograms(benchmark::State& state) {
    CY5Host host(nullptr);
    char name[13];
    for (auto _ : state) {
        for (int32_t bank = 0; bank < kLibraryBankCount; ++bank)
            for (int64_t i = 0; i < host.GetProgramCount(bank); ++i)
                host.GetBankProgramName(bank, static_cast<int32_t>(i), name);
        benchmark::DoNotOptimize(name[0]);
    }
    state.SetItemsProcessed(state.iterations() * y5::KindTotal(kLibraryProgram));
}
BENCHMARK(BM_NamesOfAllPrograms)->Unit(benchmark::kMicrosecond);

void BM_FlatNumberToBankAndIndex(benchmark::State& state) {
    FlatNumber n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(y5::FromFlatNumber(kLibraryDrumSound, n));
        n = (n + 97) % 1147;
    }
}
BENCHMARK(BM_FlatNumberToBankAndIndex);

} // namespace
