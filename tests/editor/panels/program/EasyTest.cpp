// The Easy page over a real host: its controls and their twins on the oscillator page edit the
// same parameters and follow each other, the layout follows every oscillator-mode change (drums
// straight to double included), a linked double program moves both oscillators from one knob,
// and a fresh host opens on this page in Combi mode.
#include <gtest/gtest.h>

#include "editor/panels/performance/EffectTypeMenu.h"
#include "editor/panels/program/EasyPanel.h"
#include "editor/panels/program/EasyTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "framework/PopupMenu.h"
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

// The insert effects as on the effect page: the balance knob sets both balances of its unit
// (typed "wet" and "DRY" too), the on/off switch flips the unit, and a host change shows.
TEST_F(EasyTest, InsertEffectBalancesAndSwitchesEditTheProgramsInsertSection) {
    const int32_t part = host.GetCurrentTimbre();
    struct Case {
        int row;
        int32_t first, second; // the unit's two balances
        const char* text;
        int32_t want;
    };
    const Case cases[] = {
        {kEasyFx1Balance, kCommonFx1Balance, kCommonFx1Balance2, "wet", 100},
        {kEasyFx1Balance, kCommonFx1Balance, kCommonFx1Balance2, "DRY", 0},
        {kEasyFx2Balance, kCommonFx2Balance, kCommonFx2Balance2, "37", 37},
    };
    for (const Case& c : cases) {
        host.SetInsertFxParameter(part, c.first, 0, 50);
        host.SetInsertFxParameter(part, c.second, 0, 50);
        DoubleClick(At(c.row, 60, 66));
        Key(8, kJelKeyBackspace);
        Type(c.text);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(host.GetInsertFxParameter(part, c.first, 0), c.want) << c.text;
        EXPECT_EQ(host.GetInsertFxParameter(part, c.second, 0), c.want) << c.text;
    }
    DragUp(At(kEasyFx1Balance, 70, 70), 40);
    const int32_t dragged = host.GetInsertFxParameter(part, kCommonFx1Balance, 0);
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx1Balance2, 0), dragged);

    host.SetInsertFxParameter(part, kCommonFx2Balance, 0, 64);
    Idle(2);
    EXPECT_EQ(Knob(kEasyFx2Balance).GetValue(), 64);
    EXPECT_STREQ(Knob(kEasyFx2Balance).GetText(), "064");

    host.SetInsertFxParameter(part, kCommonFx2On, 0, 1);
    Idle(2);
    EXPECT_EQ(Control(kEasyFx2On).GetValue(), 1);
    Click(At(kEasyFx2On, 20, 20));
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2On, 0), 0);
    Idle(2);
    EXPECT_EQ(Control(kEasyFx2On).GetValue(), 0);
}

// The type steps walk the shared order (19, then the compressor 34, then 20), stop at the ends,
// and repeat while held; the name field shows the type's name.
TEST_F(EasyTest, TypeStepButtonsWalkTheSharedOrderAndRepeatWhileHeld) {
    const int32_t part = host.GetCurrentTimbre();
    auto type = [&](int32_t id) { return host.GetInsertFxParameter(part, id, 0); };
    host.SetInsertFxParameter(part, kCommonFx2Type, 0, 19);
    Click(At(kEasyFx2Next, 10, 10));
    EXPECT_EQ(type(kCommonFx2Type), 34);
    Idle(2);
    EXPECT_STREQ(Control(kEasyFx2Name).GetText(), y5fx::EffectTypeName(34));
    Click(At(kEasyFx2Back, 10, 10));
    EXPECT_EQ(type(kCommonFx2Type), 19);
    host.SetInsertFxParameter(part, kCommonFx1Type, 0, 0);
    Click(At(kEasyFx1Back, 10, 10));
    EXPECT_EQ(type(kCommonFx1Type), 0) << "nothing before No Effect";
    Click(At(kEasyFx1Next, 10, 10), kCommand);
    EXPECT_EQ(type(kCommonFx1Type), 0) << "a Command-click on a step button does nothing";

    host.SetInsertFxParameter(part, kCommonFx1Type, 0, 18);
    Idle(2);
    Press(At(kEasyFx1Next, 10, 10));
    EXPECT_EQ(type(kCommonFx1Type), 19);
    Idle(38);
    EXPECT_EQ(type(kCommonFx1Type), 19);
    Idle(1);
    EXPECT_EQ(type(kCommonFx1Type), 34);
    Idle(800);
    EXPECT_EQ(type(kCommonFx1Type), 33) << "held to the end, and no further";
    Release(At(kEasyFx1Next, 10, 10));
}

// The type menu on a name field: the answered item's type is set and named; no choice changes
// nothing.
TEST_F(EasyTest, TheTypeMenuOnANameFieldSetsTheChosenType) {
    class Scripted : public CY5ContainerEasy {
    public:
        int32_t answer = -1;
        int tracked = 0;

    protected:
        int32_t TrackMenu(CJelPopupMenu&, int, int) override {
            ++tracked;
            return answer;
        }
    };
    DestroyPanels();
    Scripted panel;
    ASSERT_TRUE(panel.Attach(&layer, &host));
    Adopt(&panel);
    current = &panel;
    panel.RequestRefresh(false);
    Idle();
    const int32_t part = host.GetCurrentTimbre();
    const CJelPopupMenu* reverbs = panel.TypeMenu().Menu(1);
    panel.answer = reverbs->MenuId() << 16 | 0; // the first reverb, "Hall"
    Click(At(kEasyFx2Name, 40, 20));
    EXPECT_EQ(panel.tracked, 1);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type, 0), 1);
    Idle(2);
    EXPECT_STREQ(Control(kEasyFx2Name).GetText(), "Hall            ");
    panel.answer = -1;
    Click(At(kEasyFx2Name, 40, 20));
    EXPECT_EQ(panel.tracked, 2);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type, 0), 1);
    panel.Destroy();
}

} // namespace
