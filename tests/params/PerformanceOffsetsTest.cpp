// Performance offsets: the program holds each target's base moved by the offset, clamped, while
// the bases stay; linked timbres follow an edit as host automation, each in a gesture of its own.
#include <gtest/gtest.h>

#include "engine/ValueConversion.h"
#include "tests/params/TimbreParamFixture.h"

namespace {

struct OffsetCase {
    int32_t offsetId;
    std::vector<int32_t> targets, bases;
    int64_t offset;
    std::vector<int32_t> effective;
};

const OffsetCase kOffsetCases[] = {
    {kTimbreVdfCutoff, {kProgVdf1Cutoff}, {80}, -30, {50}},
    {kTimbreVdfCutoff, {kProgVdf1Cutoff, kProgVdf2Cutoff}, {95, 40}, 10, {99, 50}},
    {kTimbreOscBalance, {kProgOsc1Level, kProgOsc2Level}, {90, 90}, 20, {99, 70}}, // oscillator 2 moves down
    {kTimbreReleaseTime,
     {kProgVdf1EgReleaseTime, kProgVdf2EgReleaseTime, kProgVda1EgReleaseTime, kProgVda2EgReleaseTime},
     {0, 10, 60, 99},
     50,
     {50, 60, 99, 99}},
    {kTimbreReleaseTime,
     {kProgVdf1EgReleaseTime, kProgVdf2EgReleaseTime, kProgVda1EgReleaseTime, kProgVda2EgReleaseTime},
     {0, 10, 60, 99},
     -50,
     {0, 0, 10, 49}},
    {kTimbreAttackTime, {kProgVda2EgAttackTime}, {30}, 80, {80}}, // the offset is clamped to 50 first
};

TEST_F(TimbreParamTest, AnOffsetMovesItsTargetsFromTheirBasesAndBackInEveryMode) {
    for (uint32_t mode : {kModeCombi, kModeMulti, kModeProgram}) {
        Mode(mode);
        const int32_t t = mode == kModeProgram ? 0 : 5;
        for (const OffsetCase& c : kOffsetCases) {
            Set(t, c.offsetId, 0);
            for (size_t i = 0; i < c.targets.size(); ++i)
                host.SetProgramParameter(t, c.targets[i], 0, c.bases[i]);
            Set(t, c.offsetId, c.offset);
            EXPECT_EQ(host.GetTimbreParameter(t, c.offsetId), std::clamp<int64_t>(c.offset, -50, 50));
            for (size_t i = 0; i < c.targets.size(); ++i) {
                EXPECT_EQ(host.GetProgramParameter(t, c.targets[i], 1), c.effective[i])
                    << "mode " << mode << " target " << c.targets[i] << " offset " << c.offset;
                EXPECT_EQ(host.GetProgramParameter(t, c.targets[i], 0), c.bases[i]) << "the base stays";
            }
            const ProgramRecord& live = host.GetPerformanceCopy().Program(static_cast<size_t>(t));
            EXPECT_EQ(live, *host.GetTimbreProgramRecord(t)) << "the engine plays the moved values";
            Set(t, c.offsetId, 0);
            for (size_t i = 0; i < c.targets.size(); ++i)
                EXPECT_EQ(host.GetProgramParameter(t, c.targets[i], 1), c.bases[i]);
        }
    }
}

// The resonance moves in bits 0..6; bit 7, the resonance switch, stays.
TEST_F(TimbreParamTest, TheResonanceOffsetKeepsTheResonanceSwitch) {
    Mode(kModeCombi);
    host.SetProgramParameter(1, kProgVdf1ResonanceOn, 0, 0); // off: bit 7 set
    host.SetProgramParameter(1, kProgVdf1Resonance, 0, 30);
    Set(1, kTimbreResonance, 20);
    const ProgramRecord& program = *host.GetTimbreProgramRecord(1);
    EXPECT_EQ(program.Get(ProgramRecord::OscField(0, y5::OscParamBlock::kVdfResonanceByte)), 0x80 | 50);
    EXPECT_EQ(host.GetProgramParameter(1, kProgVdf1Resonance, 0), 30);
    EXPECT_EQ(host.GetProgramParameter(1, kProgVdf1ResonanceOn), 0);
}

// The dry/wet offset moves the insert balances: the base 70 with offset 40 plays 100.
TEST_F(TimbreParamTest, TheDryWetOffsetMovesTheInsertBalances) {
    Mode(kModeMulti);
    EffectBlock& fx = host.GetTimbreProgramRecord(3)->InsertEffects();
    fx.Set(EffectBlock::kFx1Type, 1);  // a single algorithm: the second balance follows the first
    fx.Set(EffectBlock::kFx2Type, 30); // a composite: its two balances are apart
    host.SetInsertFxParameter(3, 2, 0, 70);
    host.SetInsertFxParameter(3, 4, 0, 20);
    host.SetInsertFxParameter(3, 5, 0, 90);
    Set(3, kTimbreDryWetBalance, 40);
    EXPECT_EQ(fx.Get(EffectBlock::kFx1Balance), 100);
    EXPECT_EQ(fx.Get(EffectBlock::kFx1Balance2), 100);
    EXPECT_EQ(fx.Get(EffectBlock::kFx2Balance), 60);
    EXPECT_EQ(fx.Get(EffectBlock::kFx2Balance2), 100);
    const TimbreBaseValueRecord& base = *host.GetTimbreBaseValues(3);
    EXPECT_EQ(base.Get(TimbreBaseValueRecord::kFx1Balance), 70);
    EXPECT_EQ(base.Get(TimbreBaseValueRecord::kFx2Balance2), 90);
    EXPECT_EQ(host.GetPerformanceCopy().Program(3).InsertEffects(), fx);
    Set(3, kTimbreDryWetBalance, -50);
    EXPECT_EQ(fx.Get(EffectBlock::kFx1Balance), 20);
    EXPECT_EQ(fx.Get(EffectBlock::kFx2Balance), 0);
    EXPECT_EQ(host.GetTimbreParameter(3, kTimbreDryWetBalance), -50);
}

class LinkedOffsetTest : public TimbreParamTest {
protected:
    static int32_t Index(int32_t t, int32_t id) { return 1 + 15 * t + 5 + id - kTimbreOscBalance; }
    static float Value(int32_t v) { return IndexToNormalized(v, 101, -50); }
    // The plug-in host's automation changes one timbre only.
    void Offset(int32_t t, int32_t id, int32_t v) { host.SetParameter(Index(t, id), Value(v)); }
    int64_t Read(int32_t t, int32_t id = kTimbreVdfCutoff) { return host.GetTimbreParameter(t, id); }

    void SetUp() override {
        TimbreParamTest::SetUp();
        Mode(kModeCombi);
        for (int32_t t = 0; t < 8; ++t) // start-up links them all
            host.SetTimbreLink(t, t <= 2 ? 1 : 0);
        Offset(1, kTimbreVdfCutoff, 40);
        Offset(2, kTimbreVdfCutoff, -50);
        Offset(3, kTimbreVdfCutoff, 7);
        owner.gestures.clear();
    }
};

// A linked timbre that runs into the end of the range follows back exactly when the gesture
// reverses; every linked send is a gesture of its own, before the edited timbre's own automation.
TEST_F(LinkedOffsetTest, LinkedTimbresFollowAnEditAsHostAutomation) {
    Set(0, kTimbreVdfCutoff, 20);
    EXPECT_EQ(Read(0), 20);
    EXPECT_EQ(Read(1), 50);
    EXPECT_EQ(Read(2), -30);
    EXPECT_EQ(Read(3), 7) << "not linked";
    const int32_t i0 = Index(0, kTimbreVdfCutoff), i1 = Index(1, kTimbreVdfCutoff), i2 = Index(2, kTimbreVdfCutoff);
    EXPECT_EQ(owner.gestures, (std::vector<HostGesture>{{'b', i1, 0.0f},
                                                        {'a', i1, Value(50)},
                                                        {'e', i1, 0.0f},
                                                        {'b', i2, 0.0f},
                                                        {'a', i2, Value(-30)},
                                                        {'e', i2, 0.0f},
                                                        {'a', i0, Value(20)}}));
    Set(0, kTimbreVdfCutoff, 0);
    EXPECT_EQ(Read(1), 40);
    EXPECT_EQ(Read(2), -50);

    // Without the automation setting the same values are set directly, with no gestures.
    host.SetGlobalSetting(kGlobalAutomation, 0, 0);
    owner.gestures.clear();
    Set(2, kTimbreVdfCutoff, -40);
    EXPECT_EQ(Read(0), 10);
    EXPECT_EQ(Read(1), 50);
    EXPECT_TRUE(owner.gestures.empty());
}

TEST_F(LinkedOffsetTest, AnUnlinkedTimbreMovesNobodyAndTheHostsAutomationOnlyItsTimbre) {
    Set(3, kTimbreVdfCutoff, -10);
    Offset(0, kTimbreVdfCutoff, 30);
    EXPECT_EQ(Read(3), -10);
    EXPECT_EQ(Read(0), 30);
    EXPECT_EQ(Read(1), 40);
    EXPECT_EQ(Read(2), -50);
}

// Another id (or another timbre) ends the gesture: the cache is filled again from the offsets
// stored for that id before the change is carried over.
TEST_F(LinkedOffsetTest, AnotherIdStartsAFreshGesture) {
    Offset(1, kTimbreResonance, 10);
    Set(0, kTimbreVdfCutoff, 20); // timbre 1's cutoff runs into 50, its cache holds 60
    Set(0, kTimbreResonance, 5);
    EXPECT_EQ(Read(1, kTimbreResonance), 15);
    Set(0, kTimbreVdfCutoff, 10);
    EXPECT_EQ(Read(1), 40) << "from the stored 50, not from the cached 60";

    // The cache of a gesture is refreshed where stored offsets change behind it.
    Set(0, kTimbreVdfCutoff, 20);
    Offset(2, kTimbreVdfCutoff, 0);
    host.CacheTrackParameterValues(2);
    Set(0, kTimbreVdfCutoff, 30);
    EXPECT_EQ(Read(2), 10);
}

} // namespace
