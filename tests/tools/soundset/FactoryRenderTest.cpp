// Plays the first note of every factory program as a timbre plays it after a load: the program
// goes through the host object's load into Multi track 0, whose engine refresh sets up the
// track's insert-effect section, and the note is rendered by the host's tone generator and that
// section under the host lock, as the render does. Checks what comes out: sound, no NaN, no
// clipping. One case per bank, so that the banks render side by side.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/WaveData.h"
#include "engine/fx/Y5fx.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHostOwner.h"
#include "tests/tools/soundset/FactoryFiles.h"

namespace {

using namespace factory_test;

constexpr int kBlock = 32;
// A note is held 0.31 s, or 0.61 s where an oscillator's amplitude envelope rises slowly, then
// released for 0.1 s.
constexpr int kHeldBlocks = 300, kSlowHeldBlocks = 600, kReleaseBlocks = 100;
constexpr int kSlowAttack = 12;   // VDA attack times above this take a good part of a second
constexpr float kSilence = 1e-3f; // -60 dBFS
constexpr float kClip = 0.999f;   // the effect section holds its outputs to +-1
constexpr int32_t kTrack = 0;
constexpr int64_t kEightVoices = 0; // the voice-count setting's first step; a double program's note takes two

struct Heard {
    float peak = 0.0f;
    bool finite = true;
};

// A host object on this build's bundle, with preferences and default files in a folder of its own.
class FirstNote {
public:
    FirstNote() {
        SetPluginBundle(Y5_BUNDLE_DIR);
        y5::SetWaveDataFolder(kResources.c_str());
        host_ = std::make_unique<CY5Host>(&owner_);
        host_->SetGlobalSetting(kGlobalMaxVoices, kEightVoices);
        host_->SetMode(kModeMulti, false);
        buses_.assign(y5::kBusChannels, std::vector<float>(kBlock));
        for (auto& b : buses_)
            busPointers_.push_back(b.data());
        for (auto& o : fxOut_)
            o.assign(kBlock, 0.0f);
    }
    ~FirstNote() {
        host_.reset();
        y5::SetWaveDataFolder(nullptr);
        SetPluginBundle(previousBundle_);
    }

    bool HasWaveData() { return Engine().LoadWaveData() == 1; }

    // Loads the program into track 0, which plays on channel 0, and plays middle C, or the kick of
    // a drum program; `loaded` receives the program as the load put it into the track.
    Heard Play(int bank, int index, ProgramRecord& loaded) {
        // Nothing left of the previous program's note and effect tails.
        {
            y5::GuardScope lock(host_->GetGuard());
            Engine().Reset();
        }
        host_->FlushEffectSection(kTrack + 1);
        host_->LoadProgramToTimbre(kTrack, bank, index, 0);
        loaded = host_->GetPerformanceCopy().Program(kTrack);
        const bool drums = loaded.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        const int key = drums ? 36 : 60;
        int attack = 0;
        for (size_t osc = 0; osc < 2; ++osc)
            attack = std::max<int>(attack, loaded.Osc(osc).Get(y5::OscParamBlock::kVdaEgAttackTime));
        const int held = attack > kSlowAttack ? kSlowHeldBlocks : kHeldBlocks;
        Heard heard;
        y5::GuardScope lock(host_->GetGuard());
        Engine().ReceiveMidi(0x90, static_cast<uint8_t>(key), 100, 0);
        for (int b = 0; b < held + kReleaseBlocks; ++b) {
            if (b == held)
                Engine().ReceiveMidi(0x80, static_cast<uint8_t>(key), 0, 0);
            RenderBlock(heard);
        }
        return heard;
    }

private:
    // The host's own engine; the render drives it the same way under the host lock.
    CY5ToneGenerator& Engine() { return const_cast<CY5ToneGenerator&>(host_->GetToneGenerator()); }

    void RenderBlock(Heard& heard) {
        Engine().RenderBlock(nullptr, busPointers_.data(), kBlock);
        const float* in[4] = {busPointers_[0], busPointers_[1], busPointers_[2], busPointers_[3]};
        float* out[4] = {fxOut_[0].data(), fxOut_[1].data(), fxOut_[2].data(), fxOut_[3].data()};
        for (int c = 0; c < 4; ++c)
            for (float v : buses_[c]) {
                heard.finite = heard.finite && std::isfinite(v);
                heard.peak = std::max(heard.peak, std::fabs(v)); // the buses before the effects
            }
        const y5::LivePerformance::RenderScope live(host_->GetLivePerformance());
        live.Section(kTrack + 1).Process(in, out, kBlock, true);
        for (int c = 0; c < 2; ++c)
            for (float v : fxOut_[c]) {
                heard.finite = heard.finite && std::isfinite(v);
                heard.peak = std::max(heard.peak, std::fabs(v));
            }
    }

    TempFolder dir_;
    ScopedEnv dataHome_{"XDG_DATA_HOME", dir_ / "data"};
    ScopedEnv configHome_{"XDG_CONFIG_HOME", dir_ / "config"};
    std::string previousBundle_ = CopyPluginBundle();
    TestHostOwner owner_;
    std::unique_ptr<CY5Host> host_;
    std::vector<std::vector<float>> buses_;
    std::vector<float*> busPointers_;
    std::array<std::vector<float>, 4> fxOut_;
};

std::vector<int> FactoryBanks() {
    std::vector<int> banks;
    for (int b = 0; b < kLibraryBankCount; ++b)
        if (y5::IsFactoryBank(b))
            banks.push_back(b);
    return banks;
}

class FactoryRender : public testing::TestWithParam<int> {};

TEST_P(FactoryRender, EveryProgramsFirstNoteSoundsCleanly) {
    const int bank = GetParam();
    FirstNote player;
    ASSERT_TRUE(player.HasWaveData());
    // Card and disk programs; a disk's own ones (its other slots copy R01's and Y02's).
    for (int i = 0; i < y5::BankCount(kLibraryProgram, bank); ++i) {
        ProgramRecord program;
        const Heard heard = player.Play(bank, i, program);
        const std::string what = std::string(y5::BankLabel(bank)) + " " + std::to_string(i) + " " +
                                 std::string(reinterpret_cast<const char*>(program.bytes), 12);
        EXPECT_TRUE(heard.finite) << what;
        EXPECT_GT(heard.peak, kSilence) << what << ": silent";
        EXPECT_LT(heard.peak, kClip) << what << ": clips";
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, FactoryRender, testing::ValuesIn(FactoryBanks()),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(y5::BankLabel(info.param));
                         });

} // namespace
