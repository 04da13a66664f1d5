// The plug-in object's part of the render path for the render benchmarks: host blocks at a host
// rate ask the rate converter, which pulls 32-sample blocks from the host object (MIDI drain, tone
// generator, nine insert sections, sends, master section, fades, volume) and converts them.
// Timbres play the Init program with a chorus in their insert sections and a reverb in the master
// section.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FsConverter.h"
#include "engine/WaveData.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"
#include "tests/support/TestHostOwner.h"

namespace y5bench {

constexpr int kHostFrames = 512;
constexpr uint8_t kChorus = 12;
constexpr uint8_t kReverb = 1;

// The plug-in object's part: the converter's pulls and MIDI go to the host object, the host
// object's channel switches to the converter.
class Plugin : public TestHostOwner, public CFsConvListener {
public:
    explicit Plugin(float hostRate) {
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        host = std::make_unique<CY5Host>(this);
        converter = std::make_unique<CFsConverter>(this);
        converter->Reset();
        host->SetSampleRate(kInternalSampleRate);
        host->SetBlockSize(kInternalBlockSize);
        converter->SetNumChannels(2 * host->GetOutputNum() + 2);
        converter->SetSampleRate(hostRate);
        converter->SetBlockSize(kHostFrames);
        host->Resume();
        outputs.assign(16, std::vector<float>(kHostFrames));
        for (auto& channel : outputs)
            pointers.push_back(channel.data());
    }
    ~Plugin() { y5::SetWaveDataFolder(nullptr); }

    // Timbres 0..count-1 play the Init program on channel 0, straight to output pair 1 and into
    // the master section; the other timbres are off.
    void SetUpTimbres(int count) {
        y5::LivePerformance::Writer live = host->GetLivePerformance().Write();
        for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t) {
            TimbreRecord& timbre = live.Timbre(static_cast<int32_t>(t));
            timbre = InitCombiTimbreTemplate;
            timbre.Set(TimbreRecord::kTimbreOff, t < static_cast<size_t>(count) ? 0 : 1);
            timbre.Set(TimbreRecord::kChannelByte, t < static_cast<size_t>(count) ? 0 : 0x10);
            timbre.Set(TimbreRecord::kOutputCD, 0);
            timbre.Set(TimbreRecord::kSend1, 40);
            timbre.Set(TimbreRecord::kSend2, 0);
            timbre.Set(TimbreRecord::kIfxSwitch, 1);
            ProgramRecord& program = live.Program(static_cast<int32_t>(t));
            program = InitProgramTemplate;
            program.InsertEffects().Set(EffectBlock::kType.At(0), kChorus);
            program.InsertEffects().SetFxOn(0, true);
            if (t < 8)
                host->ApplyTimbreEffects(static_cast<int32_t>(t));
        }
        live.Common().Effects().Set(EffectBlock::kType.At(0), kReverb);
        live.Common().Effects().SetFxOn(0, true);
        host->ApplyMasterEffects();
    }

    void Midi(uint8_t status, uint8_t data1, uint8_t data2) { converter->QueueMidiEvent(0, status, data1, data2); }
    void Render() { converter->ProcessReplacing(nullptr, pointers.data(), kHostFrames); }
    int Sounding() const {
        int n = 0;
        for (int v = 0; v < y5::kMaxVoices; ++v)
            n += host->GetToneGenerator().IsVoiceActive(v);
        return n;
    }

    void EnableOutputChannel(int32_t channel, bool on) override { converter->EnableChannel(channel, on); }
    void OnProcess(float** in, float** out, int32_t frames) override { host->Process(in, out, frames); }
    void OnProcessReplacing(float** in, float** out, int32_t frames) override {
        host->ProcessReplacing(in, out, frames);
    }
    int32_t OnProcessEvents(std::span<const TimedMidiEvent>) override { return 1; }
    void OnSetSampleRate(float rate) override { host->SetSampleRate(rate); }
    void OnSetBlockSize(int32_t frames) override { host->SetBlockSize(frames); }
    void OnMidiMessage(uint32_t message, int32_t offset) override {
        host->ProcessMidiMessage(static_cast<uint8_t>(message >> 24), static_cast<uint8_t>(message >> 16),
                                 static_cast<uint8_t>(message >> 8), offset);
    }
    void OnBeginProcess() override {}
    void OnSetHostBlockSize(int32_t) override {}

    std::unique_ptr<CY5Host> host;
    std::unique_ptr<CFsConverter> converter;
    std::vector<std::vector<float>> outputs;
    std::vector<float*> pointers;
};

// Held chords as BM_HeldChords plays them: 256 voices at most, timbres 0..7 layered on channel 0,
// voices / 8 notes held. False when the voices do not all sound.
inline bool StartHeldChords(Plugin& plugin, int voices) {
    plugin.host->SetGlobalSetting(kGlobalMaxVoices, 5); // 256 voices
    for (int i = 0; i < 200; ++i)
        plugin.Render(); // takes the voice count and lets the effect changes settle
    plugin.SetUpTimbres(8);
    for (int n = 0; n < voices / 8; ++n)
        plugin.Midi(0x90, static_cast<uint8_t>(36 + 2 * n), 100);
    for (int i = 0; i < 4; ++i)
        plugin.Render();
    return plugin.Sounding() == voices;
}

} // namespace y5bench
