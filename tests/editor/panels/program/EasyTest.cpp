// The Easy page over a real host: its controls and their twins on the oscillator page edit the
// same parameters and follow each other, the layout follows every oscillator-mode change (drums
// straight to double included), a linked double program moves both oscillators from one knob,
// and a fresh host opens on this page in Combi mode.
#include <gtest/gtest.h>

#include "editor/panels/program/EasyTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "plugin/SynthMode.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class EasyTest : public y5test::PanelRig {
protected:
    CY5TablePanel* easy = nullptr;

    // The mode is taken from the setter's selector argument.
    void SetMode(int32_t mode) { host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, mode, 0); }

    void SetUp() override {
        PanelRig::SetUp();
        easy = Build(PanelSlot::Easy);
        ASSERT_NE(easy, nullptr);
    }
};

TEST(EasyStartTest, AFreshHostOpensOnTheEasyPageInCombiMode) {
    TestHostOwner owner;
    CY5Host host{&owner};
    EXPECT_EQ(host.GetPage(), static_cast<uint32_t>(kPageEasy));
    EXPECT_EQ(kPageEasy, 4);
    EXPECT_EQ(host.GetMode(), static_cast<uint32_t>(kModeCombi));
}

// A change from either side reaches the other within two idle passes.
TEST_F(EasyTest, TheModeSwitchesAndTheirTwinsOnTheOscillatorPageFollowEachOther) {
    CY5TablePanel* osc = Build(PanelSlot::OscBasic);
    ASSERT_NE(osc, nullptr);
    auto lit = [](CY5TablePanel* panel, int row) { return panel->GetRowControl(row)->GetValue() != 0; };
    // The two panels overlap here (they are on different pages in the editor): each click aims at
    // a corner of its switch that the other panel leaves free.
    current = easy;
    Click(At(kEasyDrums, 10, 20));
    EXPECT_EQ(Program(kProgOscMode), 2);
    Idle(2);
    EXPECT_TRUE(lit(osc, kOscDrums));
    EXPECT_FALSE(lit(osc, kOscSingle));
    current = osc;
    Click(At(kOscDouble, 190, 30));
    EXPECT_EQ(Program(kProgOscMode), 1);
    Idle(2);
    EXPECT_TRUE(lit(easy, kEasyDouble));
    EXPECT_FALSE(lit(easy, kEasyDrums));
}

// The detailed pages write through the same setter: a host change shows on the Easy control, and
// the Easy control's edit is the parameter the detailed page reads.
TEST_F(EasyTest, EachControlEditsItsProgramParameterAndShowsItsChanges) {
    SetMode(1);
    Idle(2);
    struct Case {
        int row;
        int32_t id;
        int32_t value;
    };
    const Case cases[] = {
        {kEasyVdf1EgIntensity, kProgVdf1EgIntensity, 37},
        {kEasyVdf2EgIntensity, kProgVdf2EgIntensity, 64},
        {kEasyOsc1Level, kProgOsc1Level, 12},
        {kEasyOsc2Level, kProgOsc2Level, 88},
        {kEasyVdf1Resonance, kProgVdf1ResonanceOn, 0},
        {kEasyVdf2Resonance, kProgVdf2ResonanceOn, 0},
    };
    for (const Case& c : cases) {
        SetProgram(c.id, c.value);
        Idle(2);
        EXPECT_EQ(Control(c.row).GetValue(), c.value) << c.row;
    }
    // Controls to host: a resonance click flips the stored switch, a knob drag raises the stored value.
    Click(At(kEasyVdf2Resonance, 10, 10));
    EXPECT_EQ(Program(kProgVdf2ResonanceOn), 1);
    DragUp(At(kEasyVdf1EgIntensity, 70, 70), 40);
    EXPECT_GT(Program(kProgVdf1EgIntensity), 37);
    Idle(2);
    EXPECT_EQ(Knob(kEasyVdf1EgIntensity).GetValue(), Program(kProgVdf1EgIntensity));
}

// The second oscillator's rows are live only in double mode; its level bar is hidden in drums
// mode. Drums straight to double re-lays the page too.
TEST_F(EasyTest, TheLayoutFollowsEveryOscillatorModeChange) {
    const int second[] = {kEasyVdf2EgIntensity, kEasyOsc2Level, kEasyVdf2Resonance};
    struct Case {
        int32_t mode;
        bool secondEnabled, barVisible;
    };
    const Case cases[] = {{0, false, true}, {1, true, true},   {2, false, false},
                          {1, true, true},  {2, false, false}, {0, false, true}};
    for (const Case& c : cases) {
        SetMode(c.mode);
        Idle(2);
        for (int row : second)
            EXPECT_EQ(Control(row).IsEnabled(), c.secondEnabled) << "mode " << c.mode << " row " << row;
        EXPECT_EQ(Control(kEasyOsc2Level).IsVisible(), c.barVisible) << "mode " << c.mode;
        EXPECT_TRUE(Control(kEasyVdf1EgIntensity).IsEnabled());
    }
}

// On this page a linked double program's VDF edit moves the other oscillator's twin as well.
TEST_F(EasyTest, ALinkedDoubleProgramMovesBothOscillatorsFromOneKnob) {
    SetMode(1);
    SetProgram(kProgVdf1EgIntensity, 20);
    SetProgram(kProgVdf2EgIntensity, 30);
    host.SetOscLink(host.GetCurrentTimbre(), 1);
    Idle(2);
    DragUp(At(kEasyVdf1EgIntensity, 70, 70), 20);
    const int32_t moved = Program(kProgVdf1EgIntensity) - 20;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(Program(kProgVdf2EgIntensity), 30 + moved);
    Idle(2);
    EXPECT_EQ(Knob(kEasyVdf2EgIntensity).GetValue(), 30 + moved);
}

} // namespace
