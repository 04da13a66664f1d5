// Voice rendering cost: 64, 128 and 256 sounding voices of the generated sound set (looped piano
// zones across five octaves), filter and resonance on, pitch MG running, rendered in 32-sample
// blocks on one core. The "realtime" counter is the real-time factor: seconds of sound rendered
// per second of computing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/SampleTables.h"
#include "engine/ToneGenerator.h"
#include "engine/WaveData.h"
#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"

namespace {

constexpr int kKeysPerTimbre = 64; // keys 36..99
constexpr int kBlocksPerIteration = 32;

struct Voices {
    std::unique_ptr<PerformanceCopy> performance = std::make_unique<PerformanceCopy>();
    std::unique_ptr<GlobalRecord> global = std::make_unique<GlobalRecord>(InitGlobalRecordTemplate);
    std::unique_ptr<CY5ToneGenerator> tg;
    std::vector<std::vector<float>> buses =
        std::vector<std::vector<float>>(y5::kBusChannels, std::vector<float>(kInternalBlockSize));
    std::vector<float*> outputs;

    explicit Voices(int count) {
        y5::InstallSampleTables(nullptr);
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        global->Set(GlobalRecord::kMaxVoices, y5::kMaxVoices);
        const int timbres = count / kKeysPerTimbre;
        for (int t = 0; t < y5::kToneTimbres; ++t) {
            TimbreRecord& timbre = performance->Timbre(t);
            timbre = y5::MakeInitTimbre(1, 0);
            timbre.Set(TimbreRecord::kTimbreOff, t < timbres ? 0 : 1);
            timbre.Set(TimbreRecord::kMidiChannel, t);
            ProgramRecord& program = performance->Program(t);
            program = InitProgramTemplate;
            y5::OscParamBlock& osc = program.Osc(0);
            osc.Set(y5::OscParamBlock::kVdfCutoff, 60);
            osc.Set(y5::OscParamBlock::kVdfResonanceByte, 60); // resonance on
            osc.Set(y5::OscParamBlock::kVdfEgIntensity, 40);
            program.PitchMg().SetTargets(1);
            program.PitchMg().Set(y5::MgBlock::kFrequency, 45);
            program.PitchMg().Set(y5::MgBlock::kIntensity, 5);
        }
        tg = std::make_unique<CY5ToneGenerator>();
        tg->SetSampleRate(kInternalSampleRate);
        tg->AttachSoundData(performance.get(), global.get());
        for (auto& b : buses)
            outputs.push_back(b.data());
        for (int i = 0; i < y5::kActivityPeriod / kInternalBlockSize + 1; ++i)
            Render(); // takes the voice count
        for (int t = 0; t < timbres; ++t)
            for (int k = 0; k < kKeysPerTimbre; ++k)
                tg->ReceiveMidi(0x90 | t, 36 + k, 100, 0);
        for (int i = 0; i < 4; ++i)
            Render();
    }
    ~Voices() { y5::SetWaveDataFolder(nullptr); }

    void Render() { tg->RenderBlock(nullptr, outputs.data(), kInternalBlockSize); }

    int Sounding() const {
        int n = 0;
        for (int v = 0; v < y5::kMaxVoices; ++v)
            n += tg->IsVoiceActive(v);
        return n;
    }
};

void BM_RenderVoices(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Voices voices(count);
    if (voices.tg->GetWaveData() == nullptr || voices.Sounding() != count) {
        state.SkipWithError("the voices do not sound (is y5ex.dat built?)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kBlocksPerIteration; ++i)
            voices.Render();
        benchmark::DoNotOptimize(voices.buses[0][0]);
    }
    if (voices.Sounding() != count)
        state.SkipWithError("voices ended while rendering");
    const double seconds = static_cast<double>(kBlocksPerIteration * kInternalBlockSize) / kInternalSampleRate;
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["voices"] = count;
}
BENCHMARK(BM_RenderVoices)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
