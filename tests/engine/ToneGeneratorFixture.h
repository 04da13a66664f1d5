// A tone generator with its own performance copy and global settings. Every timbre starts
// switched off; tests switch on the timbres they play. The wave data is read from a scratch
// folder, empty until a test writes a file there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/ToneGenerator.h"
#include "params/GlobalRecord.h"
#include "plugin/records/InitTemplates.h"
#include "tests/engine/WaveFixture.h"

class ToneGeneratorTest : public testing::Test {
protected:
    ToneGeneratorTest() : performance_(std::make_unique<PerformanceCopy>()) {
        global_ = std::make_unique<GlobalRecord>(InitGlobalRecordTemplate);
        for (int t = 0; t < y5::kToneTimbres; ++t) {
            TimbreRecord& timbre = Timbre(t);
            timbre = y5::MakeInitTimbre(1, 0);
            timbre.Set(TimbreRecord::kTimbreOff, 1);
            performance_->Program(t) = InitProgramTemplate;
        }
        Recreate();
    }

    // A new tone generator in place of the old one, prepared as the host prepares it.
    void Recreate() {
        tg_.reset();
        tg_ = std::make_unique<CY5ToneGenerator>();
        tg_->SetSampleRate(kInternalSampleRate);
        tg_->AttachSoundData(performance_.get(), global_.get());
    }
    const WaveFolder& Waves() const { return waves_; }

    CY5ToneGenerator& Tg() { return *tg_; }
    TimbreRecord& Timbre(int t) { return performance_->Timbre(t); }
    ProgramRecord& Program(int t) { return performance_->Program(t); }
    GlobalRecord& Global() { return *global_; }

    // Switches timbre t on, listening on channel, over the whole keyboard and velocity range.
    void Listen(int t, int channel, uint8_t oscMode = ProgramRecord::kOscModeSingle) {
        Timbre(t).Set(TimbreRecord::kTimbreOff, 0);
        Timbre(t).Set(TimbreRecord::kMidiChannel, channel);
        Program(t).Set(ProgramRecord::kOscMode, oscMode);
    }

    // MIDI as the host sends it, applied as the next block would.
    void Send(uint8_t status, uint8_t d1, uint8_t d2 = 0) {
        Tg().ReceiveMidi(status, d1, d2, 0);
        Tg().DrainEvents();
    }
    void On(int channel, int key, int velocity = 100) { Send(0x90 | channel, key, velocity); }
    void Off(int channel, int key) { Send(0x80 | channel, key, 0); }
    void Damper(int channel, bool down) { Send(0xB0 | channel, 64, down ? 127 : 0); }

    // Runs the pending starts for the given number of samples.
    void Run(int samples = y5::kVoiceStartDelay) {
        for (int i = 0; i < samples; ++i)
            Tg().RunPendingStarts();
    }

    // Renders one block of the given length into scratch buses; returns the largest magnitude.
    float Render(int frames) {
        std::vector<std::vector<float>> buses(y5::kBusChannels, std::vector<float>(frames, 1.0f));
        std::vector<float*> outputs;
        for (auto& b : buses)
            outputs.push_back(b.data());
        Tg().RenderBlock(nullptr, outputs.data(), frames);
        float peak = 0.0f;
        for (auto& b : buses)
            for (float v : b)
                peak = std::max(peak, std::fabs(v));
        return peak;
    }

    // Takes the stored voice count as the render does at its next activity rebuild.
    void SetVoiceCount(int count) {
        Global().Set(GlobalRecord::kMaxVoices, count);
        Render(y5::kActivityPeriod);
    }

    std::vector<int> ActiveVoices() const {
        int voices[y5::kMaxVoices];
        const int n = tg_->GetActiveVoices(voices, y5::kMaxVoices);
        return std::vector<int>(voices, voices + n);
    }
    const NoteEntry& Entry(int voice) const { return tg_->GetNoteEntry(voice); }
    int VdaState(int voice) { return Tg().GetVoiceBlocks()[y5::BlockOf(voice)].vdaEg.state[y5::LaneOf(voice)]; }
    bool Sounding(int voice) { return Tg().IsVoiceActive(voice); }

    // What the render does when a voice's sound has ended: the lane becomes idle.
    void EndSound(int voice) {
        VoiceBlock& b = Tg().GetVoiceBlocks()[y5::BlockOf(voice)];
        b.laneMask &= ~(1u << y5::LaneOf(voice));
        b.vdaEg.state[y5::LaneOf(voice)] = y5::kEnvIdle;
    }

private:
    WaveFolder waves_;
    std::unique_ptr<PerformanceCopy> performance_;
    std::unique_ptr<GlobalRecord> global_;
    std::unique_ptr<CY5ToneGenerator> tg_;
};
