// Tone generator costs: note on/off through the event ring (allocation, stealing, pending
// starts), a sample-rate change (the 8192-entry filter tables and a voice reset) and reading the
// wave data file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/ToneGenerator.h"
#include "engine/WaveData.h"
#include "engine/WaveDataCodec.h"
#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"

namespace {

struct Setup {
    std::unique_ptr<PerformanceCopy> performance = std::make_unique<PerformanceCopy>();
    std::unique_ptr<GlobalRecord> global = std::make_unique<GlobalRecord>(InitGlobalRecordTemplate);
    std::unique_ptr<CY5ToneGenerator> tg = std::make_unique<CY5ToneGenerator>();

    // timbres layered on channel 0 with the given oscillator mode; the rest switched off.
    Setup(int voices, int timbres, uint8_t mode) {
        global->Set(GlobalRecord::kMaxVoices, voices);
        for (int t = 0; t < y5::kToneTimbres; ++t) {
            performance->Timbre(t) = y5::MakeInitTimbre(1, 0);
            performance->Timbre(t).Set(TimbreRecord::kTimbreOff, t < timbres ? 0 : 1);
            performance->Program(t) = InitProgramTemplate;
            performance->Program(t).Set(ProgramRecord::kOscMode, mode);
        }
        tg->SetSampleRate(kInternalSampleRate);
        tg->AttachSoundData(performance.get(), global.get());
        std::vector<float> scratch(y5::kActivityPeriod);
        std::vector<float*> outputs(y5::kBusChannels, scratch.data());
        tg->RenderBlock(nullptr, outputs.data(), y5::kActivityPeriod); // takes the voice count
    }
};

// One note on and one note off per iteration, with a full pool: every note on steals. The
// pending starts run as the render would run them, 32 samples per note.
void BM_NoteOnOff(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), ProgramRecord::kOscModeDouble);
    int key = 0;
    for (auto _ : state) {
        s.tg->ReceiveMidi(0x90, key, 100, 0);
        s.tg->ReceiveMidi(0x80, (key + 64) & 127, 0, 0);
        s.tg->DrainEvents();
        for (int i = 0; i < y5::kVoiceStartDelay; ++i)
            s.tg->RunPendingStarts();
        key = (key + 1) & 127;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_NoteOnOff)->Args({128, 1})->Args({256, 4})->Args({256, 9});

void BM_SetSampleRate(benchmark::State& state) {
    CY5ToneGenerator tg;
    float rate = 44100.0f;
    for (auto _ : state) {
        tg.SetSampleRate(rate);
        rate = rate == 44100.0f ? 48000.0f : 44100.0f;
    }
}
BENCHMARK(BM_SetSampleRate)->Unit(benchmark::kMillisecond);

// A fresh read and restore of a wave data file of the given size in MiB (no instance holds it).
void BM_LoadWaveData(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    std::string folder = (std::filesystem::temp_directory_path() / "y5bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        std::vector<uint8_t> data(bytes);
        for (size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
        y5::ScrambleWaveData(data.data(), data.size());
        std::ofstream(folder + "/" + y5::kWaveDataFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    y5::SetWaveDataFolder(folder.c_str());
    for (auto _ : state) {
        auto wave = y5::AcquireWaveData();
        if (!wave) {
            state.SkipWithError("wave data did not load");
            break;
        }
        benchmark::DoNotOptimize(wave->Samples());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    y5::SetWaveDataFolder(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadWaveData)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
