// The Easy page's oscillator pairs over a real host: the sound fields and browse switches, the
// selections that decide which oscillator each graph edits, the graphs' drags and resets on the
// host's parameters, the layout of every mode, linked editing with the host's running value, and
// the value tips in the whole editor.
#include <gtest/gtest.h>

#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5CtrlFilterGraph.h"
#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/panels/program/EasyPanel.h"
#include "editor/panels/program/EasyTable.h"
#include "editor/panels/program/EnvelopePanel.h"
#include "editor/panels/program/OscTable.h"
#include "framework/CharEditText.h"
#include "params/BrowserState.h"
#include "records/GlobalParamTable.h"
#include "records/ProgramParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class EasyGraphsTest : public y5test::PanelRig {
protected:
    CY5ContainerEasy* easy = nullptr;
    int32_t part = 0;

    void SetUp() override {
        PanelRig::SetUp();
        easy = dynamic_cast<CY5ContainerEasy*>(Build(PanelSlot::Easy));
        ASSERT_NE(easy, nullptr);
        part = host.GetCurrentTimbre();
    }
    void SetMode(int32_t mode) {
        host.SetProgramParameter(part, kProgOscMode, mode, 0);
        Idle(2);
    }
    CY5CtrlEnvelopeGraph& Eg(int which) { return *easy->GetEnvelopeGraph(which); }
    CY5CtrlFilterGraph& Filter() { return *easy->GetFilterGraph(); }
    // Where a graph point's handle is hit, in the layer.
    static JelPoint HandleOf(const CY5GraphControl& graph, int combined) {
        const JelRect& r = graph.GetRect();
        const JelPoint p = graph.GetPosition(combined);
        return JelPoint{r.left + p.x, r.top + p.y};
    }
    // A drag of a handle by (dx, dy) layer pixels in steps of 4 pixels along each axis.
    void DragHandle(JelPoint p, int dx, int dy) {
        Press(p);
        for (int i = 0; i < 200 && (dx != 0 || dy != 0); ++i) {
            now += 20;
            const int sx = dx > 0 ? std::min(dx, 4) : std::max(dx, -4);
            const int sy = dy > 0 ? std::min(dy, 4) : std::max(dy, -4);
            p.x += sx;
            p.y += sy;
            dx -= sx;
            dy -= sy;
            Move(p);
        }
        Release(p);
    }
};

// Each side's edit shows on its twin on the detailed pages within two passes: the multisound
// field and oscillator 1's, the VDF EG's handle and the filter page's graph.
TEST_F(EasyGraphsTest, SoundsAndPointsFollowTheirTwinsOnTheDetailedPages) {
    SetMode(1);
    SetProgram(kProgVdf1EgAttackTime, 5);
    SetProgram(kProgVdf1EgAttackLevel, 50);
    DestroyPanels();
    // Built in this order the Easy page lies on top where the panels overlap.
    CY5TablePanel* osc = Build(PanelSlot::Osc1);
    auto* vdf = dynamic_cast<CY5EnvelopePanel*>(Build(PanelSlot::Vdf1));
    easy = dynamic_cast<CY5ContainerEasy*>(Build(PanelSlot::Easy));
    ASSERT_TRUE(osc && vdf && easy);
    const CY5CtrlEnvelopeGraph& twin = *vdf->GetGraph();

    DragUp(At(kEasyOsc1Multisound, 40, 20), 8);
    const int64_t number = host.GetOsc1MultisoundNumber(part);
    Idle(2);
    EXPECT_EQ(osc->GetRowControl(kOscMultisound)->GetValue(), number);
    EXPECT_STREQ(osc->GetRowControl(kOscMultisound)->GetText(), Control(kEasyOsc1Multisound).GetText());

    DragHandle(HandleOf(Eg(0), 1), 24, -24);
    EXPECT_NE(Program(kProgVdf1EgAttackTime), 5);
    Idle(2);
    EXPECT_EQ(twin.GetPointRecord(1).time, Eg(0).GetPointRecord(1).time);
    EXPECT_EQ(twin.GetPointRecord(1).level, Eg(0).GetPointRecord(1).level);

    // The filter page's handle, where no Easy control lies over it.
    const int32_t level = Program(kProgVdf1EgAttackLevel);
    DragHandle(HandleOf(twin, 1), -8, -16);
    ASSERT_GT(Program(kProgVdf1EgAttackLevel), level);
    Idle(2);
    EXPECT_EQ(Eg(0).GetPointRecord(1).time, 2 * Program(kProgVdf1EgAttackTime));
    EXPECT_EQ(Eg(0).GetPointRecord(1).level, 99 + Program(kProgVdf1EgAttackLevel));
    EXPECT_EQ(Eg(0).GetPointRecord(1).level, twin.GetPointRecord(1).level);
}

// The fields drag over the flat numbers and show what the host reports; the kit's name is typed.
TEST_F(EasyGraphsTest, SoundFieldsLoadByNumberAndShowTheHostsNames) {
    SetMode(1);
    auto& osc1 = static_cast<CJelCtrlCharEditText&>(Control(kEasyOsc1Multisound));
    host.LoadMultisoundToOscByNumber(part, 0, 520);
    Idle(2);
    EXPECT_EQ(osc1.GetValue(), 520);
    // Dragged past the last multisound: the host loads the last one, and the field shows it.
    DragUp(At(kEasyOsc1Multisound, 40, 20), 80);
    EXPECT_EQ(host.GetOsc1MultisoundNumber(part), 526);
    Idle(2);
    EXPECT_EQ(osc1.GetValue(), 526);
    char name[16] = {};
    host.GetTimbreMultisoundName(part, 0, name);
    name[10] = '\0';
    EXPECT_STREQ(osc1.GetText(), name);

    host.LoadMultisoundToOscByNumber(part, 1, 3);
    Idle(2);
    EXPECT_EQ(Control(kEasyOsc2Multisound).GetValue(), 3);
    DragUp(At(kEasyOsc2Multisound, 40, 20), 8);
    EXPECT_GT(host.GetOsc2MultisoundNumber(part), 3);
    EXPECT_EQ(host.GetOsc1MultisoundNumber(part), 526) << "oscillator 1 keeps its multisound";

    SetMode(2);
    CJelCtrlCharEditText& kit = *easy->GetDrumKitField();
    ASSERT_TRUE(kit.IsVisible());
    DoubleClick(JelPoint{kit.GetRect().left + 40, kit.GetRect().top + 20});
    ASSERT_TRUE(kit.IsEditing()) << "a double click edits the kit's name";
    kit.SelectAll();
    Type("Rooms");
    Key(13, kJelKeyEnter);
    char kitName[16] = {};
    host.GetTimbreDrumKitName(part, kitName);
    EXPECT_EQ(std::string(kitName, 5), "Rooms");
    Idle(2);
    EXPECT_EQ(std::string(kit.GetText()).substr(0, 5), "Rooms");
}

TEST_F(EasyGraphsTest, BrowseSwitchesOpenAndCloseTheirBrowsers) {
    SetMode(1);
    Click(At(kEasyOsc1Browser, 10, 10));
    EXPECT_EQ(host.GetBrowserKind(), kBrowserOsc1Multisound);
    Idle(2);
    EXPECT_EQ(Control(kEasyOsc1Browser).GetValue(), 1);
    Click(At(kEasyOsc2Browser, 10, 10));
    EXPECT_EQ(host.GetBrowserKind(), kBrowserOsc2Multisound);
    Idle(2);
    EXPECT_EQ(Control(kEasyOsc1Browser).GetValue(), 0);
    EXPECT_EQ(Control(kEasyOsc2Browser).GetValue(), 1);
    // The open kind again closes the browser, and the switch goes off with the host's report.
    Click(At(kEasyOsc2Browser, 10, 10));
    EXPECT_EQ(host.GetBrowserKind(), -1);
    Idle(2);
    EXPECT_EQ(Control(kEasyOsc2Browser).GetValue(), 0);
    // A change of the mode ends a running browse.
    Click(At(kEasyOsc1Browser, 10, 10));
    SetMode(2);
    EXPECT_EQ(host.GetBrowserKind(), -1);
    const JelRect& kitBrowser = easy->GetDrumKitBrowser()->GetRect();
    Click(JelPoint{kitBrowser.left + 10, kitBrowser.top + 10});
    EXPECT_EQ(host.GetBrowserKind(), 5);
    Idle(2);
    EXPECT_EQ(easy->GetDrumKitBrowser()->GetValue(), 1);
}

// What shows and what works in each mode, drums straight to double included.
TEST_F(EasyGraphsTest, TheLayoutOfEachMode) {
    struct Case {
        int32_t mode;
        bool osc1Field, osc2Field, osc2Enabled, kitField, selectAll, secondUsable;
    };
    const Case cases[] = {
        {0, true, true, false, false, false, false},
        {2, false, false, false, true, false, false},
        {1, true, true, true, false, true, true},
        {0, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SetMode(c.mode);
        const std::string mode = "mode " + std::to_string(c.mode);
        EXPECT_EQ(Control(kEasyOsc1Multisound).IsVisible(), c.osc1Field) << mode;
        EXPECT_EQ(Control(kEasyOsc1Browser).IsVisible(), c.osc1Field) << mode;
        EXPECT_EQ(Control(kEasyOsc2Multisound).IsVisible(), c.osc2Field) << mode;
        EXPECT_EQ(Control(kEasyOsc2Browser).IsVisible(), c.osc2Field) << mode;
        EXPECT_EQ(Control(kEasyOsc2Multisound).IsEnabled(), c.osc2Enabled) << mode;
        EXPECT_EQ(Control(kEasyOsc2Browser).IsEnabled(), c.osc2Enabled) << mode;
        EXPECT_EQ(Control(kEasyOsc2Multisound).TakesFocusOnClick(), c.osc2Enabled) << mode;
        EXPECT_EQ(easy->GetDrumKitField()->IsVisible(), c.kitField) << mode;
        EXPECT_EQ(easy->GetDrumKitBrowser()->IsVisible(), c.kitField) << mode;
        EXPECT_EQ(Control(kEasySelectAll1).IsVisible(), c.selectAll) << mode;
        EXPECT_EQ(Control(kEasySelectAll2).IsVisible(), c.selectAll) << mode;
        for (int row : {kEasyLink, kEasyVdf2Select, kEasyVdfEg2Select, kEasyVdaEg2Select})
            EXPECT_EQ(Control(row).IsEnabled(), c.secondUsable) << mode << " row " << row;
        EXPECT_EQ(Eg(0).GetDescriptor().subHandlesShown != 0, c.secondUsable) << mode;
        EXPECT_EQ(Filter().GetDescriptor().subHandlesShown != 0, c.secondUsable) << mode;
        if (!c.secondUsable) {
            EXPECT_EQ(Control(kEasyLink).GetValue(), 1) << "the unusable link is drawn on";
        }
    }
    // With the second set hidden a press where its handle would be moves nothing.
    SetMode(0);
    const int32_t before = Program(kProgVdf2EgAttackTime);
    DragHandle(HandleOf(Eg(0), 7), 40, 0);
    EXPECT_EQ(Program(kProgVdf2EgAttackTime), before);
}

// The switches set the host's selections; the graphs then show the selected oscillator as the
// main set, and its drags edit that oscillator.
TEST_F(EasyGraphsTest, SelectionsDecideWhichOscillatorEachGraphEdits) {
    SetMode(1);
    SetProgram(kProgVdf1EgAttackTime, 10);
    SetProgram(kProgVdf1EgAttackLevel, 20);
    SetProgram(kProgVdf2EgAttackTime, 30);
    SetProgram(kProgVdf2EgAttackLevel, -40);
    Click(At(kEasySelectAll2, 10, 10));
    EXPECT_EQ(host.GetVdfEditSelect(part), 1);
    EXPECT_EQ(host.GetVdfEgEditSelect(part), 1);
    EXPECT_EQ(host.GetVdaEgEditSelect(part), 1);
    Idle(2);
    EXPECT_EQ(Control(kEasyVdfEg2Select).GetValue(), 1);
    EXPECT_EQ(Control(kEasyVdfEg1Select).GetValue(), 0);
    EXPECT_EQ(Eg(0).GetPointRecord(1).time, 60) << "oscillator 2 is the main set";
    EXPECT_EQ(Eg(0).GetPointRecord(1).level, 59);
    EXPECT_EQ(Eg(0).GetPointRecord(6 + 1).time, 20);
    EXPECT_EQ(Eg(0).GetPointRecord(6 + 1).level, 119);

    // Select 1: the main attack handle edits 111/112, the second set's 86/87.
    struct Case {
        int combined;
        int32_t time, level, otherTime;
    };
    const Case cases[] = {{1, kProgVdf2EgAttackTime, kProgVdf2EgAttackLevel, kProgVdf1EgAttackTime},
                          {6 + 1, kProgVdf1EgAttackTime, kProgVdf1EgAttackLevel, kProgVdf2EgAttackTime}};
    for (const Case& c : cases) {
        const int32_t time = Program(c.time), level = Program(c.level), other = Program(c.otherTime);
        DragHandle(HandleOf(Eg(0), c.combined), 24, -24);
        EXPECT_GT(Program(c.time), time) << c.combined;
        EXPECT_GT(Program(c.level), level) << c.combined;
        EXPECT_EQ(Program(c.otherTime), other) << c.combined;
        Idle(2);
    }
    EXPECT_EQ(host.GetVdfEg1Segment(part), 0) << "a drag selects its oscillator's segment";

    // A single selection and a segment switch.
    Click(At(kEasyVdaEg1Select, 10, 10));
    EXPECT_EQ(host.GetVdaEgEditSelect(part), 0);
    EXPECT_EQ(host.GetVdfEgEditSelect(part), 1);
    Click(At(kEasyVdaRelease, 10, 10));
    EXPECT_EQ(host.GetVdaEg1Segment(part), 3);
    EXPECT_EQ(Eg(1).GetSelected(), 5);
    Idle(2);
    EXPECT_EQ(Control(kEasyVdaRelease).GetValue(), 1);
    EXPECT_EQ(Control(kEasyVdaAttack).GetValue(), 0);

    // The link switch flips the host's link; a Command-click does nothing.
    Click(At(kEasyLink, 10, 10));
    EXPECT_EQ(host.GetOscLink(part), 1);
    Click(At(kEasyLink, 10, 10), kCommand);
    EXPECT_EQ(host.GetOscLink(part), 1);
    Idle(2);
    EXPECT_EQ(Control(kEasyLink).GetValue(), 1);
}

// The ends of the scales: a VDF handle at the top is +99 and at the bottom -99, a VDA handle at
// the top 99; the filter graph's resonance never goes below 0.
TEST_F(EasyGraphsTest, HandlesAtTheEndsOfTheScales) {
    struct Case {
        int graph; // 0, 1 envelope, 2 filter
        int dy;
        int32_t id, want;
    };
    const Case cases[] = {
        {0, -600, kProgVdf1EgAttackLevel, 99},
        {0, 600, kProgVdf1EgAttackLevel, -99},
        {1, -600, kProgVda1EgAttackLevel, 99},
        {2, 600, kProgVdf1Resonance, 0},
    };
    for (const Case& c : cases) {
        SetProgram(c.id, c.graph == 2 ? 10 : 0);
        Idle(2);
        const CY5GraphControl& graph = c.graph == 2 ? static_cast<CY5GraphControl&>(Filter()) : Eg(c.graph);
        DragHandle(HandleOf(graph, c.graph == 2 ? 0 : 1), 0, c.dy);
        EXPECT_EQ(Program(c.id), c.want) << c.graph << " " << c.dy;
        Idle(2);
    }
}

// With the link on in double mode the host moves the twin by the same amount from a running value
// that it does not clamp: VDF 2's cutoff stays at 99 while VDF 1's goes on, and comes back only
// after VDF 1 has come back as far. The next gesture starts from the values as they are.
TEST_F(EasyGraphsTest, LinkedCutoffFollowsWithTheRunningValue) {
    SetMode(1);
    SetProgram(kProgVdf1Cutoff, 60);
    SetProgram(kProgVdf2Cutoff, 90);
    host.SetOscLink(part, 1);
    Idle(2);
    JelPoint p = HandleOf(Filter(), 0);
    int32_t start = 60, twinStart = 90;
    auto step = [&](int dx) {
        now += 20;
        p.x += dx;
        Move(p);
        const int32_t one = Program(kProgVdf1Cutoff);
        EXPECT_EQ(Program(kProgVdf2Cutoff), std::min(99, twinStart + one - start)) << one;
    };
    Press(p);
    for (int i = 0; i < 40 && Program(kProgVdf1Cutoff) < 80; ++i)
        step(4);
    ASSERT_GE(Program(kProgVdf1Cutoff), 80) << "far enough for the twin to stop at its end";
    for (int i = 0; i < 40 && Program(kProgVdf1Cutoff) > 75; ++i)
        step(-4);
    Release(p);
    EXPECT_EQ(Program(kProgVdf2Cutoff), 99) << "the running value is still above the end";

    // The released gesture's overshoot is forgotten: coming down moves VDF 2 at once.
    Idle(2);
    start = Program(kProgVdf1Cutoff);
    twinStart = 99;
    p = HandleOf(Filter(), 0);
    Press(p);
    for (int i = 0; i < 40 && Program(kProgVdf1Cutoff) > start - 5; ++i)
        step(-4);
    Release(p);
    EXPECT_LT(Program(kProgVdf2Cutoff), 99);
}

// A Command-click on a handle resets its oscillator's pair; the page's other Command-clicks go
// to their parameters.
TEST_F(EasyGraphsTest, CommandClickOnASecondHandleResetsThatOscillator) {
    SetMode(1);
    // Oscillator 1's curve low, oscillator 2's high: no handle of one covers the other's.
    SetProgram(kProgVdf1EgAttackTime, 11);
    SetProgram(kProgVdf1EgAttackLevel, -60);
    SetProgram(kProgVdf1EgBreakPoint, -60);
    SetProgram(kProgVdf2EgAttackTime, 33);
    SetProgram(kProgVdf2EgAttackLevel, 44);
    Idle(2);
    Click(HandleOf(Eg(0), 6 + 1), kCommand);
    EXPECT_EQ(Program(kProgVdf2EgAttackTime), ProgramParameterDescriptorTable[kProgVdf2EgAttackTime].defaultValue);
    EXPECT_EQ(Program(kProgVdf2EgAttackLevel), ProgramParameterDescriptorTable[kProgVdf2EgAttackLevel].defaultValue);
    EXPECT_EQ(Program(kProgVdf1EgAttackTime), 11);
    EXPECT_EQ(Program(kProgVdf1EgAttackLevel), -60);
    EXPECT_EQ(host.GetVdfEg2Segment(part), 0);
    // The filter graph's reset: cutoff and resonance of the main VDF.
    SetProgram(kProgVdf1Cutoff, 5);
    SetProgram(kProgVdf1Resonance, 5);
    Idle(2);
    Click(HandleOf(Filter(), 0), kCommand);
    EXPECT_EQ(Program(kProgVdf1Cutoff), ProgramParameterDescriptorTable[kProgVdf1Cutoff].defaultValue);
    EXPECT_EQ(Program(kProgVdf1Resonance), ProgramParameterDescriptorTable[kProgVdf1Resonance].defaultValue);
}

// Point and resonance reports: a host change moves the point of its oscillator's set, the
// sustain level moves points 3 and 4, and a resonance switch flattens its curve.
TEST_F(EasyGraphsTest, HostChangesMoveTheirPoints) {
    SetMode(1);
    host.SetVdaEgEditSelect(part, 1);
    Idle(2);
    SetProgram(kProgVda2EgSustainLevel, 70);
    SetProgram(kProgVda1EgSustainLevel, 30);
    Idle(2);
    EXPECT_EQ(Eg(1).GetPointRecord(3).level, 70);
    EXPECT_EQ(Eg(1).GetPointRecord(4).level, 70);
    EXPECT_EQ(Eg(1).GetPointRecord(6 + 3).level, 30);
    EXPECT_EQ(Eg(1).GetPointRecord(6 + 4).level, 30);
    SetProgram(kProgVdf2Cutoff, 40);
    SetProgram(kProgVdf2Resonance, 12);
    Idle(2);
    EXPECT_EQ(Filter().GetPointRecord(1).time, 80) << "VDF 2 on the second curve while VDF 1 is selected";
    EXPECT_EQ(Filter().GetPointRecord(1).level, 111);
    SetProgram(kProgVdf2ResonanceOn, 0);
    Idle(2);
    EXPECT_EQ(Filter().GetSubMode(), CY5CtrlFilterGraph::kPlain);
    SetProgram(kProgVdf2ResonanceOn, 1);
    Idle(2);
    EXPECT_EQ(Filter().GetSubMode(), CY5CtrlFilterGraph::kResonant);
}

// A switched-off part: every control of the page, graphs and drum kit pair included, is
// disabled, and its graphs and switches change nothing.
TEST_F(EasyGraphsTest, ASwitchedOffPartLeavesThePageInert) {
    SetMode(1);
    host.ClearTimbre(part, 1);
    ASSERT_EQ(host.IsTimbreActive(part), 0);
    Idle(2);
    for (CJelControl* control : easy->GetControls())
        EXPECT_FALSE(control->IsEnabled()) << control->GetTag().index;
    const int32_t attack = Program(kProgVdf1EgAttackTime), cutoff = Program(kProgVdf1Cutoff);
    DragHandle(HandleOf(Eg(0), 1), 40, -40);
    DragHandle(HandleOf(Filter(), 0), 40, -40);
    Click(At(kEasyLink, 10, 10));
    Click(At(kEasySelectAll2, 10, 10));
    EXPECT_EQ(Program(kProgVdf1EgAttackTime), attack);
    EXPECT_EQ(Program(kProgVdf1Cutoff), cutoff);
    EXPECT_EQ(host.GetOscLink(part), 0);
    EXPECT_EQ(host.GetVdfEgEditSelect(part), 0);
}

// The tips in the whole editor, on the Easy page.
class EasyTipsTest : public y5test::FixedLayersTest {
protected:
    CY5ContainerEasy& Easy() {
        for (const auto& panel : Right().GetPanels())
            if (auto* easy = dynamic_cast<CY5ContainerEasy*>(panel.get()))
                return *easy;
        ADD_FAILURE() << "no Easy page";
        throw std::runtime_error("no Easy page");
    }
    JelPoint HandleOf(const CY5GraphControl& graph, int combined) {
        const JelPoint p = graph.GetPosition(combined);
        return At(&graph, p.x, p.y);
    }
    void CommandClick(JelPoint p) {
        y5::JelPlatformMouseEvent e = Event(p);
        e.modifiers = 2;
        y5::BridgePress(&window, 0, e);
        y5::BridgeRelease(&window, e);
    }
    void Hover(JelPoint p) { y5test::HoverWindow(window, Event(p)); }
    CY5ToolTipLayer& Tip() { return *manager.GetToolTipLayer(); }
};

TEST_F(EasyTipsTest, ResetsHoversAndLevelBarsShowTheirValues) {
    const int32_t part = host.GetCurrentTimbre();
    ASSERT_EQ(host.GetPage(), 4u);
    host.SetProgramParameter(part, kProgOscMode, 1, 0);
    host.SetProgramParameter(part, kProgVdf2EgAttackTime, 0, 50);
    host.SetProgramParameter(part, kProgVda1EgReleaseTime, 0, 7);
    host.SetProgramParameter(part, kProgOsc2Level, 0, 64);
    Idle(2);

    // Tips off: a hover over a handle only changes the cursor.
    host.SetGlobalSetting(kGlobalToolTip, 0, 0);
    Hover(HandleOf(*Easy().GetEnvelopeGraph(0), 1));
    Idle();
    EXPECT_FALSE(Tip().IsVisible());

    host.SetGlobalSetting(kGlobalToolTip, 0, 1);
    CommandClick(HandleOf(*Easy().GetEnvelopeGraph(0), 6 + 1));
    Idle();
    const int32_t time = host.GetProgramParameter(part, kProgVdf2EgAttackTime, 0);
    const int32_t level = host.GetProgramParameter(part, kProgVdf2EgAttackLevel, 0);
    EXPECT_EQ(time, ProgramParameterDescriptorTable[kProgVdf2EgAttackTime].defaultValue);
    char first[32], second[32];
    std::snprintf(first, sizeof first, "ATTACK TIME   %02d", time);
    std::snprintf(second, sizeof second, "ATTACK LEVEL %c%02d", level < 0 ? '-' : '+', level < 0 ? -level : level);
    ASSERT_TRUE(Tip().IsVisible());
    EXPECT_STREQ(Tip().GetLine(0), first);
    EXPECT_STREQ(Tip().GetLine(1), second);
    EXPECT_EQ(Tip().GetRect().left, 2296);
    EXPECT_EQ(Tip().GetRect().top, 324);

    struct Case {
        const CJelControl* control;
        int dx, dy;
        int left, top;
        const char* first;
        const char* second; // null: one line
    };
    CY5CtrlEnvelopeGraph& vda = *Easy().GetEnvelopeGraph(1);
    const JelPoint release = vda.GetPosition(5);
    const CJelControl* bar = Easy().GetRowControl(kEasyOsc2Level);
    const Case cases[] = {
        {&vda, release.x, release.y, 2296, 912, "RELEASE TIME  07", nullptr},
        {bar, 100, 38, 0 + 1924, 116 + 372, "OSC LEVEL 2", "64"},
    };
    for (const Case& c : cases) {
        Hover(At(c.control, c.dx, c.dy));
        Idle();
        ASSERT_TRUE(Tip().IsVisible()) << c.first;
        EXPECT_STREQ(Tip().GetLine(0), c.first);
        EXPECT_EQ(Tip().GetLineCount(), c.second ? 2 : 1);
        if (c.second) {
            EXPECT_STREQ(Tip().GetLine(1), c.second);
        }
        EXPECT_EQ(Tip().GetRect().left, c.left) << c.first;
        EXPECT_EQ(Tip().GetRect().top, c.top) << c.first;
    }
    // Off a handle the tip goes.
    Hover(At(&vda, 700, 20));
    Idle();
    EXPECT_FALSE(Tip().IsVisible());

    // A filter handle whose resonance is switched off says so.
    host.SetProgramParameter(part, kProgVdf1ResonanceOn, 0, 0);
    Idle(2);
    CY5CtrlFilterGraph& filter = *Easy().GetFilterGraph();
    const JelPoint cutoff = filter.GetPosition(0);
    Hover(At(&filter, cutoff.x, cutoff.y));
    Idle();
    ASSERT_TRUE(Tip().IsVisible());
    EXPECT_EQ(std::string(Tip().GetLine(0)).rfind("CUTOFF", 0), 0u);
    EXPECT_STREQ(Tip().GetLine(1), "RESONANCE OFF");
    EXPECT_EQ(Tip().GetRect().left, 1496);
    EXPECT_EQ(Tip().GetRect().top, 652);

    // A level bar's drag shows the value it set.
    JelPoint p = At(bar, 100, 38);
    Press(p);
    p.x += 40;
    Drag(p);
    Release(p);
    Idle();
    const int32_t level2 = host.GetProgramParameter(part, kProgOsc2Level, 0);
    EXPECT_NE(level2, 64);
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02d", level2);
    EXPECT_STREQ(Tip().GetLine(1), shown);
}

} // namespace
