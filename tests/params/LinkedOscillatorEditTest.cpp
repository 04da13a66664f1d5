// Linked oscillator editing on the Easy page: a VDF or VDA edit of one oscillator of a linked
// double program moves the other's twin by the same amount, followed unclamped through a gesture.
#include <gtest/gtest.h>

#include <vector>

#include "tests/params/ProgramParamFixture.h"

namespace {

constexpr int32_t kT = 2;

class LinkedEditTest : public ProgramParamTest {
protected:
    void SetUp() override {
        ProgramParamTest::SetUp();
        host.SetProgramParameter(kT, kProgOscMode, ProgramRecord::kOscModeDouble, 0);
        host.SetOscLink(kT, 1);
        ASSERT_EQ(host.GetPage(), kPageEasy);
    }
    // An edit as the panels make it (link flag 1) and one as the offsets re-apply it (0).
    void Edit(int32_t id, int64_t value) { host.SetProgramParameter(kT, id, 0, value, 0, 1); }
    void Put(int32_t id, int64_t value) { host.SetProgramParameter(kT, id, 0, value, 0, 0); }
    int32_t Get(int32_t id) { return host.GetProgramParameter(kT, id, 0); }
};

TEST_F(LinkedEditTest, TheTwinKeepsItsDistanceThroughAGestureAndIsToldFirst) {
    Put(kProgVdf1Cutoff, 50);
    Put(kProgVdf2Cutoff, 90);
    Take();
    Edit(kProgVdf1Cutoff, 70);
    EXPECT_EQ(Take(), (std::vector<ProgramNotice>{{kProgVdf2Cutoff, kT, 99, 99}, {kProgVdf1Cutoff, kT, 70, 70}}));
    Edit(kProgVdf1Cutoff, 50); // the twin followed 110 unclamped
    EXPECT_EQ(Get(kProgVdf2Cutoff), 90);
    EXPECT_TRUE(Live(kT) == Edited(kT));
}

TEST_F(LinkedEditTest, AnotherEditInBetweenStartsANewGesture) {
    Put(kProgVdf1Cutoff, 50);
    Put(kProgVdf2Cutoff, 90);
    Edit(kProgVdf1Cutoff, 70);
    Edit(kProgOsc2Delay, 3); // not linked, but it ends the gesture
    Edit(kProgVdf1Cutoff, 50);
    EXPECT_EQ(Get(kProgVdf2Cutoff), 79); // captured again at 99
}

TEST_F(LinkedEditTest, CutoffAndResonanceOfOneOscillatorAreOneGesture) {
    Put(kProgVdf1Cutoff, 50);
    Put(kProgVdf2Cutoff, 90);
    Edit(kProgVdf1Cutoff, 60);
    Edit(kProgVdf1Resonance, 10);
    EXPECT_EQ(Get(kProgVdf2Resonance), 10);
    Edit(kProgVdf1Cutoff, 50);
    EXPECT_EQ(Get(kProgVdf2Cutoff), 90); // 100 - 10: no capture at 99 in between
    // The other oscillator's side of the group is a new gesture.
    Edit(kProgVdf2Cutoff, 80);
    EXPECT_EQ(Get(kProgVdf1Cutoff), 40);
}

TEST_F(LinkedEditTest, SignedTwinsFollowBelowTheirRange) {
    Put(kProgVdf1EgAttackLevel, 10);
    Put(kProgVdf2EgAttackLevel, 95);
    Edit(kProgVdf1EgAttackLevel, -20);
    EXPECT_EQ(Get(kProgVdf2EgAttackLevel), 65);

    Put(kProgVdf1EgAttackLevel, 0);
    Put(kProgVdf2EgAttackLevel, -50);
    Edit(kProgVdf1EgAttackLevel, -99);
    EXPECT_EQ(Get(kProgVdf2EgAttackLevel), -99); // followed at -149
    Edit(kProgVdf1EgAttackLevel, 0);
    EXPECT_EQ(Get(kProgVdf2EgAttackLevel), -50);
}

TEST_F(LinkedEditTest, OnlyALinkedDoubleProgramOnTheEasyPageWithTheLinkFlagLinks) {
    struct Case {
        const char* what;
        uint8_t oscMode;
        uint32_t page;
        int32_t oscLink;
        int32_t linkFlag;
    };
    const Case cases[] = {
        {"single program", ProgramRecord::kOscModeSingle, kPageEasy, 1, 1},
        {"drum kit program", ProgramRecord::kOscModeDrumKit, kPageEasy, 1, 1},
        {"another page", ProgramRecord::kOscModeDouble, kPageVdf, 1, 1},
        {"oscillator link off", ProgramRecord::kOscModeDouble, kPageEasy, 0, 1},
        {"link flag 0", ProgramRecord::kOscModeDouble, kPageEasy, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(kProgVdf1Cutoff, 50);
        Put(kProgVdf2Cutoff, 90);
        Edited(kT).Set(ProgramRecord::kOscMode, c.oscMode);
        host.SetPage(c.page, true);
        host.SetOscLink(kT, c.oscLink);
        host.SetProgramParameter(kT, kProgVdf1Cutoff, 0, 70, 0, c.linkFlag);
        EXPECT_EQ(Get(kProgVdf2Cutoff), 90);
        Edited(kT).Set(ProgramRecord::kOscMode, ProgramRecord::kOscModeDouble);
        host.SetPage(kPageEasy, true);
        host.SetOscLink(kT, 1);
    }
}

// A linked move of an offset target moves the twin's base; the program plays base + offset.
TEST_F(LinkedEditTest, OffsetTargetsAreLinkedByTheirBases) {
    host.GetTimbreState(kT)->Set(TimbreStateRecord::kVdfCutoff, 20);
    Put(kProgVdf1Cutoff, 50);
    Put(kProgVdf2Cutoff, 70);
    Take();
    Edit(kProgVdf1Cutoff, 60);
    EXPECT_EQ(Take(), (std::vector<ProgramNotice>{{kProgVdf2Cutoff, kT, 80, 99}, {kProgVdf1Cutoff, kT, 60, 80}}));
}

TEST_F(LinkedEditTest, TheResonanceSwitchesAreLinked) {
    Take();
    Edit(kProgVdf1ResonanceOn, 0);
    EXPECT_EQ(Take(), (std::vector<ProgramNotice>{{kProgVdf2ResonanceOn, kT, 0, kNoExtra},
                                                  {kProgVdf1ResonanceOn, kT, 0, kNoExtra}}));
    EXPECT_EQ(host.GetProgramParameter(kT, kProgVdf2ResonanceOn), 0);
    EXPECT_EQ(host.GetTimbreBaseValues(kT)->Get(TimbreBaseValueRecord::kVdf2ResonanceOff), 1);
}

// After the timbre's program data changed wholesale (a load, an image), the gesture goes on from
// the new values.
TEST_F(LinkedEditTest, CachingTheLastEditedValueRecapturesTheGroup) {
    Put(kProgVdf1Cutoff, 50);
    Put(kProgVdf2Cutoff, 90);
    Edit(kProgVdf1Cutoff, 60); // twin followed at 100
    TimbreBaseValueRecord& base = *host.GetTimbreBaseValues(kT);
    base.Set(TimbreBaseValueRecord::kVdf1Cutoff, 20);
    base.Set(TimbreBaseValueRecord::kVdf2Cutoff, 40);
    host.CacheLastEditedValue(kT);
    Edit(kProgVdf1Cutoff, 30);
    EXPECT_EQ(Get(kProgVdf2Cutoff), 50);
}

TEST_F(LinkedEditTest, ResetSetsBothParametersOfALinkedPair) {
    Put(kProgVdf1EgDecayTime, 10);
    Put(kProgVdf2EgDecayTime, 70);
    Take();
    host.ResetProgramParameter(kT, kProgVdf1EgDecayTime);
    EXPECT_EQ(Get(kProgVdf1EgDecayTime), 49);
    EXPECT_EQ(Get(kProgVdf2EgDecayTime), 49);
    // Both pair setters, then the edited id again through the door, its twin first.
    EXPECT_EQ(Take(), (std::vector<ProgramNotice>{{kProgVdf1EgDecayTime, kT, 49, 49},
                                                  {kProgVdf2EgDecayTime, kT, 49, 49},
                                                  {kProgVdf2EgDecayTime, kT, 49, 49},
                                                  {kProgVdf1EgDecayTime, kT, 49, 49}}));
    EXPECT_EQ(host.GetLastEditedProgramParam(), kProgVdf1EgDecayTime);
}

} // namespace
