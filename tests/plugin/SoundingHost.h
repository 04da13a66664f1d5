// A host object that sounds: the bundle's wave data, folders of the test's own for the default
// files, 32-frame blocks, and only the timbres of the engine's copy that the test sets up to play
// the Init program. Renders go straight to the host object's ProcessReplacing, as the converter's
// pulls do.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/WaveData.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHostOwner.h"

namespace y5test {

// Records which output channels the host switches on and off.
class ChannelOwner : public TestHostOwner {
public:
    bool enabled[16] = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    void EnableOutputChannel(int32_t channel, bool on) override {
        if (channel >= 0 && channel < 16)
            enabled[channel] = on;
    }
};

// The output channels of some blocks, one vector per channel.
using Channels = std::vector<std::vector<float>>;

inline double Energy(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    double sum = 0.0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

inline bool AllZero(const std::vector<float>& samples, size_t from = 0) {
    for (size_t i = from; i < samples.size(); ++i)
        if (samples[i] != 0.0f)
            return false;
    return true;
}

class SoundingHost {
public:
    static constexpr int kBlock = 32;

    // Seven extra output pairs (the setting's start value), or none in the standalone host.
    explicit SoundingHost(bool standalone = false) {
        static WaveDataFromBundle waveData;
        owner.standalone = standalone;
        host = std::make_unique<CY5Host>(&owner);
        host->SetBlockSize(kBlock);
        // Whatever start-up loaded into the engine's copy is silenced: the test sets up what plays.
        y5::LivePerformance::Writer live = host->GetLivePerformance().Write();
        for (int32_t t = 0; t < static_cast<int32_t>(PerformanceCopy::kTimbreCount); ++t)
            live.Timbre(t).Set(TimbreRecord::kTimbreOff, 1);
    }
    ~SoundingHost() { host.reset(); }

    // Timbre t of the engine's copy plays the Init program on the channel, bus pair A/B going
    // straight to output pair `outputAB` (0 none), pair C/D nowhere, and no sends.
    void Play(int t, int channel, int outputAB) {
        y5::LivePerformance::Writer live = host->GetLivePerformance().Write();
        TimbreRecord& timbre = live.Timbre(t);
        timbre = InitCombiTimbreTemplate;
        timbre.Set(TimbreRecord::kChannelByte, channel);
        timbre.Set(TimbreRecord::kOutputAB, outputAB);
        timbre.Set(TimbreRecord::kOutputCD, 0);
        timbre.Set(TimbreRecord::kSend1, 0);
        timbre.Set(TimbreRecord::kSend2, 0);
        live.PutProgram(t, InitProgramTemplate);
    }

    void Midi(uint8_t status, uint8_t data1, uint8_t data2) { host->ProcessMidiMessage(status, data1, data2, 0); }

    // Renders blocks into fresh channels (replacing), or adding into `into` when given.
    Channels Render(int blocks, Channels* into = nullptr) {
        const int channels = 2 * host->GetOutputNum() + 2;
        Channels out = into ? *into : Channels(channels, std::vector<float>(blocks * kBlock, 0.0f));
        for (int b = 0; b < blocks; ++b) {
            std::vector<float*> pointers;
            for (auto& channel : out)
                pointers.push_back(channel.data() + b * kBlock);
            if (into)
                host->Process(nullptr, pointers.data(), kBlock);
            else
                host->ProcessReplacing(nullptr, pointers.data(), kBlock);
        }
        return out;
    }

    TestHostOwner& Owner() { return owner; }

private:
    // The bundle's wave data stays loaded for the whole test program.
    struct WaveDataFromBundle {
        WaveDataFromBundle() {
            y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
            data = y5::AcquireWaveData();
        }
        std::shared_ptr<const y5::WaveData> data;
    };
    TempFolder dir_;
    ScopedEnv dataHome_{"XDG_DATA_HOME", dir_ / "data"};
    ScopedEnv configHome_{"XDG_CONFIG_HOME", dir_ / "config"};

public:
    ChannelOwner owner;
    std::unique_ptr<CY5Host> host;
};

} // namespace y5test
