// Plays the first note of every factory program through the tone generator and the program's
// insert effects, as a timbre plays it after a load, and checks what comes out: sound, no NaN,
// no clipping. One case per bank, so that the banks render side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/ToneGenerator.h"
#include "engine/WaveData.h"
#include "engine/fx/Y5fx.h"
#include "params/GlobalRecord.h"
#include "plugin/records/InitTemplates.h"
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

// The program as a load puts it into a timbre: card and disk kits with their pan codes turned
// into outputs, a drum program's sound references cleared.
ProgramRecord AsLoaded(int bank, int index) {
    ProgramRecord p = ReadProgram(bank, index);
    if (bank == layout::kFullCard)
        return p;
    for (int key = 0; key < 128; ++key) {
        DrumKeyRecord& k = p.DrumKit().Key(key);
        const int pan = k.Get(DrumKeyRecord::kPan);
        if (pan >= 101 && pan <= 103) {
            k.Set(DrumKeyRecord::kPan, (pan - 101) * 50);
            k.Set(DrumKeyRecord::kOutput, 1);
        }
    }
    if (p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit)
        for (const auto& f : {ProgramRecord::kOsc1MultisoundBank, ProgramRecord::kOsc1MultisoundNumber,
                              ProgramRecord::kOsc2MultisoundBank, ProgramRecord::kOsc2MultisoundNumber})
            p.Set(f, 0);
    return p;
}

struct Heard {
    float peak = 0.0f;
    bool finite = true;
};

class FirstNote {
public:
    FirstNote() : performance_(std::make_unique<PerformanceCopy>(InitPerformanceCopyTemplate)) {
        y5::SetWaveDataFolder(kResources.c_str());
        global_ = std::make_unique<GlobalRecord>(InitGlobalRecordTemplate);
        global_->Set(GlobalRecord::kMaxVoices, 8); // one note of a double program needs two
        tg_.SetSampleRate(31250.0f);
        tg_.AttachSoundData(performance_.get(), global_.get());
        buses_.assign(y5::kBusChannels, std::vector<float>(kBlock));
        for (auto& b : buses_)
            busPointers_.push_back(b.data());
        for (auto& o : fxOut_)
            o.assign(kBlock, 0.0f);
    }

    bool HasWaveData() { return tg_.LoadWaveData() == 1; }

    // Timbre 0 plays the program on channel 0; middle C, or the kick of a drum program.
    Heard Play(const ProgramRecord& program) {
        tg_.Reset();
        performance_->Program(0) = program;
        TimbreRecord& timbre = performance_->Timbre(0);
        timbre = InitMultiTimbreTemplate;
        timbre.Set(TimbreRecord::kTimbreOff, 0);
        ApplyInsertEffects(program);
        const bool drums = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        const int key = drums ? 36 : 60;
        int attack = 0;
        for (size_t osc = 0; osc < 2; ++osc)
            attack = std::max<int>(attack, program.Osc(osc).Get(y5::OscParamBlock::kVdaEgAttackTime));
        const int held = attack > kSlowAttack ? kSlowHeldBlocks : kHeldBlocks;
        Heard heard;
        tg_.ReceiveMidi(0x90, static_cast<uint8_t>(key), 100, 0);
        for (int b = 0; b < held + kReleaseBlocks; ++b) {
            if (b == held)
                tg_.ReceiveMidi(0x80, static_cast<uint8_t>(key), 0, 0);
            RenderBlock(heard);
        }
        return heard;
    }

private:
    // The program's insert effects as the host pushes them to a timbre's section.
    void ApplyInsertEffects(const ProgramRecord& p) {
        const EffectBlock& fx = p.InsertEffects();
        fx_.Flush();
        const bool drums = p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        fx_.SetParameterValue(kFxSectionUnit, kFxSectionRouting, drums ? fx.Get(EffectBlock::kSerial) : 2, 0);
        fx_.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, fx.Get(EffectBlock::kFx1Type), 0);
        fx_.SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, fx.Get(EffectBlock::kFx2Type), 0);
        fx_.SetParameterValue(kFxSectionUnit, kFxSectionPan1, fx.Get(EffectBlock::kFx1Pan), 0);
        fx_.SetParameterValue(kFxSectionUnit, kFxSectionPan2, fx.Get(EffectBlock::kFx2Pan), 0);
        for (int u = 0; u < 2; ++u) {
            const int type = fx.Get(EffectBlock::kType.At(u));
            const FxTypeInfo* info = GetFxTypeInfo(type);
            for (int k = 0; k < 8; ++k) {
                const uint8_t byte = fx.Get(EffectBlock::Param(u, k));
                const bool isSigned = info != nullptr && info->ranges[k].min < 0;
                fx_.SetParameterValue(u, 20 + k, isSigned ? static_cast<int8_t>(byte) : byte, 0);
            }
            fx_.SetParameterValue(u, 5, fx.FxOn(u) ? 1 : 0, 0);
            fx_.SetParameterValue(u, 3, fx.Get(EffectBlock::kBalance.At(u)), 0);
            fx_.SetParameterValue(u, 4, fx.Get(EffectBlock::kBalance2.At(u)), 0);
            // Delay times are 16-bit values over two parameter bytes.
            const bool firstWord = (type >= 26 && type <= 33) || type == 10 || type == 11;
            const bool secondWord = type == 10 || type == 11 || type == 29;
            if (firstWord)
                fx_.SetParameterValue(u, 20, fx.Get(EffectBlock::Param16(u, 0)), 0);
            if (secondWord)
                fx_.SetParameterValue(u, 24, fx.Get(EffectBlock::Param16(u, 4)), 0);
        }
    }

    void RenderBlock(Heard& heard) {
        tg_.RenderBlock(nullptr, busPointers_.data(), kBlock);
        const float* in[4] = {busPointers_[0], busPointers_[1], busPointers_[2], busPointers_[3]};
        float* out[4] = {fxOut_[0].data(), fxOut_[1].data(), fxOut_[2].data(), fxOut_[3].data()};
        for (int c = 0; c < 4; ++c)
            for (float v : buses_[c]) {
                heard.finite = heard.finite && std::isfinite(v);
                heard.peak = std::max(heard.peak, std::fabs(v)); // the buses before the effects
            }
        fx_.Process(in, out, kBlock, true);
        for (int c = 0; c < 2; ++c)
            for (float v : fxOut_[c]) {
                heard.finite = heard.finite && std::isfinite(v);
                heard.peak = std::max(heard.peak, std::fabs(v));
            }
    }

    std::unique_ptr<PerformanceCopy> performance_;
    std::unique_ptr<GlobalRecord> global_;
    CY5ToneGenerator tg_;
    CY5fx fx_;
    std::vector<std::vector<float>> buses_;
    std::vector<float*> busPointers_;
    std::array<std::vector<float>, 4> fxOut_;
};

std::vector<int> FactoryBanks() {
    std::vector<int> banks;
    for (int b = 0; b < layout::kBankCount; ++b)
        if (layout::IsFactory(b))
            banks.push_back(b);
    return banks;
}

class FactoryRender : public testing::TestWithParam<int> {};

TEST_P(FactoryRender, EveryProgramsFirstNoteSoundsCleanly) {
    const int bank = GetParam();
    FirstNote player;
    ASSERT_TRUE(player.HasWaveData());
    // Card and disk programs; a disk's own ones (its other slots copy R01's and Y02's).
    for (int i = 0; i < layout::kBanks[bank].programs; ++i) {
        const ProgramRecord program = AsLoaded(bank, i);
        const std::string what = std::string(layout::kBanks[bank].label) + " " + std::to_string(i) + " " +
                                 std::string(reinterpret_cast<const char*>(program.bytes), 12);
        const Heard heard = player.Play(program);
        EXPECT_TRUE(heard.finite) << what;
        EXPECT_GT(heard.peak, kSilence) << what << ": silent";
        EXPECT_LT(heard.peak, kClip) << what << ": clips";
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, FactoryRender, testing::ValuesIn(FactoryBanks()),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(layout::kBanks[info.param].label);
                         });

} // namespace
