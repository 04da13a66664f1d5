// Held voices of the generated sound set for the voice benchmarks: 64 looped piano zones per
// timbre (keys 36..99) across five octaves, filter and resonance on, pitch MG running, sounding
// on a tone generator of its own that renders 32-sample blocks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/SampleTables.h"
#include "engine/ToneGenerator.h"
#include "engine/WaveData.h"
#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"

namespace y5bench {

constexpr int kKeysPerTimbre = 64; // keys 36..99

struct Voices {
    std::unique_ptr<PerformanceCopy> performance = std::make_unique<PerformanceCopy>();
    std::unique_ptr<GlobalRecord> global = std::make_unique<GlobalRecord>(InitGlobalRecordTemplate);
    std::unique_ptr<CY5ToneGenerator> tg;
    std::vector<std::vector<float>> buses =
        std::vector<std::vector<float>>(y5::kBusChannels, std::vector<float>(kInternalBlockSize));
    std::vector<float*> outputs;

    // Notes sent all in one block start together, and their control updates fall on the same
    // samples; `perBlock` notes a block spread the starts over many blocks, and the updates over
    // the samples of every block, as in played music.
    explicit Voices(int count, int perBlock = y5::kMaxVoices) {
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
        int sent = 0;
        for (int t = 0; t < timbres; ++t) {
            for (int k = 0; k < kKeysPerTimbre; ++k) {
                tg->ReceiveMidi(0x90 | t, 36 + k, 100, 0);
                if (++sent % perBlock == 0)
                    Render();
            }
        }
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

} // namespace y5bench
