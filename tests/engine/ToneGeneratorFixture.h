// A tone generator with its own performance copy and global settings. Every timbre starts
// switched off; tests switch on the timbres they play. The sample tables and wave data are the
// fixture's own: multisound 0 and drum sound 1 of the internal tables play a looped sine of 64
// samples (488.28 Hz at 31,250 Hz) with its sample key at 60. Tests add sounds of their own and
// call InstallSounds, or write other wave data to the scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/ToneGenerator.h"
#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"
#include "tests/engine/SoundFixture.h"
#include "tests/engine/WaveFixture.h"

namespace y5test {
inline constexpr int kSinePeriod = 64; // samples per cycle of the fixture's sine
} // namespace y5test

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
        const y5test::SampleSpan sine = sounds_.AddSample(y5test::Sine(y5test::kSinePeriod, 64), true);
        sounds_.AddMultisound(0, {y5test::ZoneRow{sine}});
        sounds_.AddDrumSound(0, sine);
        InstallSounds();
    }

    // Writes the wave data, installs the tables and makes a tone generator that loads them.
    void InstallSounds() {
        sounds_.Install(waves_);
        Recreate();
    }
    y5test::FixtureSounds& Sounds() { return sounds_; }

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

    VoiceBlock& BlockOfVoice(int voice) { return Tg().GetVoiceBlocks()[y5::BlockOf(voice)]; }

    // Renders in blocks of 32 samples as the host does; returns the 36 bus channels.
    std::vector<std::vector<float>> Capture(int frames) {
        std::vector<std::vector<float>> buses(y5::kBusChannels, std::vector<float>(frames));
        for (int done = 0; done < frames; done += kInternalBlockSize) {
            const int n = std::min(kInternalBlockSize, frames - done);
            std::vector<float*> outputs;
            for (auto& b : buses)
                outputs.push_back(b.data() + done);
            Tg().RenderBlock(nullptr, outputs.data(), n);
        }
        return buses;
    }

private:
    WaveFolder waves_;
    y5test::FixtureSounds sounds_;
    std::unique_ptr<PerformanceCopy> performance_;
    std::unique_ptr<GlobalRecord> global_;
    std::unique_ptr<CY5ToneGenerator> tg_;
};
