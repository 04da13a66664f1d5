// The expansion strip over a real host: Program mode's left band holds it alone; its offset knobs
// are host automation parameters of timbre 0 and follow the host's automation; solo and mute are
// disabled; a right click on an offset knob opens the controller menu at the knob, which assigns
// a controller or learns one.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/layers/Y5LeftLayer.h"
#include "editor/panels/performance/ExpansionTrackPanel.h"
#include "editor/panels/performance/ExpansionTrackTable.h"
#include "editor/panels/performance/TrackPanel.h"
#include "plugin/SynthMode.h"
#include "tests/editor/panels/performance/StripScript.h"

namespace {

using namespace y5panels;
using Strip = y5test::ScriptedStrip<CY5ContainerExpansionTrack>;

class ExpansionTrackTest : public y5test::StripRig {
protected:
    Strip* strip = nullptr;

    void SetUp() override {
        StripRig::SetUp();
        host.SetMode(kModeProgram, false);
        SetGlobal(kGlobalAutomation, 1);
        strip = MakeStrip<CY5ContainerExpansionTrack>(-1);
    }
    void RightClick(JelPoint p) {
        y5::BridgePress(&window, 2, Event(p, 0));
        y5::BridgeRelease(&window, Event(p, 0));
    }
};

// The left band builds one expansion strip in Program mode and eight track strips in the others.
TEST_F(ExpansionTrackTest, ProgramModeShowsTheExpansionStripOnly) {
    CY5LeftLayer left;
    ASSERT_TRUE(left.Create(0, 0, 1216, 1284, &window));
    left.SetHost(&host);
    for (const uint32_t mode : {kModeProgram, kModeMulti, kModeCombi, kModeProgram}) {
        host.SetMode(mode, false);
        left.SetMode(mode, 0);
        left.OnPreIdle();
        const size_t want = mode == kModeProgram ? 1 : 8;
        ASSERT_EQ(left.GetPanels().size(), want) << mode;
        for (const auto& panel : left.GetPanels()) {
            if (mode == kModeProgram)
                EXPECT_NE(dynamic_cast<CY5ContainerExpansionTrack*>(panel.get()), nullptr);
            else
                EXPECT_NE(dynamic_cast<CY5ContainerTrack*>(panel.get()), nullptr);
        }
    }
    left.Destroy();
    window.RemoveLayer(&left, false);
}

// An offset knob's drag is framed by begin and end edit of its automation index (1 + kind: the
// offsets follow level, pan, mute, solo and the insert-effect switch) and travels as automation;
// host automation of that index moves the knob and its second marker within two idle passes.
TEST_F(ExpansionTrackTest, TheKnobsAreAutomationParametersOfTimbreZero) {
    struct Case {
        int row;
        int32_t index;
    };
    const Case cases[] = {{kExpLevel, 1},     {kExpPan, 2},      {kExpOscBalance, 6}, {kExpResonance, 8},
                          {kExpVdfCutoff, 7}, {kExpVdfEgInt, 9}, {kExpAttack, 10},    {kExpDecay, 11},
                          {kExpRelease, 12},  {kExpDryWet, 13}};
    for (const Case& c : cases) {
        owner.gestures.clear();
        const int32_t id = kExpansionRows[c.row].param.id;
        const int32_t before = Timbre(id);
        DragUp(At(c.row, 70, 70), 20);
        Idle(2);
        ASSERT_GE(owner.gestures.size(), 3u) << c.row;
        EXPECT_EQ(owner.gestures.front(), std::make_pair('b', c.index)) << c.row;
        EXPECT_EQ(owner.gestures.back(), std::make_pair('e', c.index)) << c.row;
        EXPECT_EQ(owner.gestures[1], std::make_pair('a', c.index)) << c.row;
        EXPECT_GT(Timbre(id), before) << c.row;
        EXPECT_EQ(Knob(c.row).GetValue(), Timbre(id)) << c.row;

        host.SetParameter(c.index, 0.3f);
        Idle(2);
        EXPECT_EQ(Knob(c.row).GetValue(), Timbre(id)) << c.row;
        EXPECT_FALSE(Knob(c.row).IsDirty()) << c.row;
        if (c.row >= kExpOscBalance) {
            EXPECT_EQ(Knob(c.row).GetSubValue(), Timbre(id)) << c.row;
            EXPECT_STREQ(Knob(c.row).GetText(), "-20") << c.row;
        }
    }
}

// In Program mode solo and mute are disabled and clicks on them change nothing; the
// insert-effect switch works.
TEST_F(ExpansionTrackTest, SoloAndMuteAreDisabledInProgramMode) {
    EXPECT_FALSE(Control(kExpSolo).IsEnabled());
    EXPECT_FALSE(Control(kExpMute).IsEnabled());
    EXPECT_TRUE(Control(kExpIfx).IsEnabled());
    const int32_t solo = Timbre(kTimbreSolo), mute = Timbre(kTimbreMute), ifx = Timbre(kTimbreIfxSwitch);
    owner.gestures.clear();
    Click(At(kExpSolo, 30, 20));
    Click(At(kExpMute, 30, 20));
    EXPECT_TRUE(owner.gestures.empty());
    Click(At(kExpIfx, 30, 20));
    EXPECT_EQ(Timbre(kTimbreSolo), solo);
    EXPECT_EQ(Timbre(kTimbreMute), mute);
    EXPECT_EQ(Timbre(kTimbreIfxSwitch), ifx ^ 1);
    EXPECT_EQ(owner.gestures.front(), std::make_pair('b', 5)) << "the insert-effect switch is kind 4";
}

// A right click on an offset knob opens the controller menu at the knob (its left edge less 15,
// 90 below its top, wherever the panel lies), with the assigned controller checked; "Learn" arms
// the host's learn for the knob's target, and the menu then offers to cancel it. The level and
// pan knobs have no menu.
TEST_F(ExpansionTrackTest, OffsetKnobsOpenTheirControllerMenuAtTheKnob) {
    RightClick(At(kExpLevel, 70, 70));
    RightClick(At(kExpPan, 70, 70));
    EXPECT_TRUE(strip->openedAt.empty());

    const JelRect knob = Knob(kExpVdfCutoff).GetRect();
    strip->answers = {Choice(1, 1 + 5)}; // controller 5
    RightClick(At(kExpVdfCutoff, 70, 70));
    ASSERT_EQ(strip->openedAt.size(), 1u);
    EXPECT_EQ(strip->openedAt[0].x, knob.left - 15);
    EXPECT_EQ(strip->openedAt[0].y, knob.top + 90);
    EXPECT_EQ(knob.left, 84 + 688) << "the panel's origin is in the knob's place";
    EXPECT_EQ(host.FindControllerForTarget(kTimbreVdfCutoff), 5);

    strip->answers = {Choice(2, 1)}; // "Learn"
    RightClick(At(kExpVdfCutoff, 70, 70));
    EXPECT_EQ(strip->GetControllerNumberMenu()->Items()[6].state, 1) << "controller 5 checked";
    EXPECT_TRUE(host.IsControllerLearnActive());
    EXPECT_EQ(host.GetControllerLearnTarget(), kTimbreVdfCutoff);

    strip->answers = {Choice(2, 1)}; // "Cancel Learn Controller"
    RightClick(At(kExpVdfCutoff, 70, 70));
    EXPECT_EQ(strip->GetControlChangeMenu()->Items()[1].text, "Cancel Learn Controller");
    EXPECT_FALSE(host.IsControllerLearnActive());
}

// Typed values: the pan knob reads L, C and R, the offsets a signed number, the level a number;
// each is stored and shown in the knob's own format.
TEST_F(ExpansionTrackTest, TypedValuesAreReadInTheKnobsFormat) {
    const struct {
        int row;
        const char* typed;
        int32_t stored;
        const char* shown;
    } cases[] = {
        {kExpPan, "L10", 40, "L10"},    {kExpPan, "c", 50, "C00"},       {kExpPan, "R7", 57, "R07"},
        {kExpAttack, "+12", 12, "+12"}, {kExpAttack, "-60", -50, "-50"}, {kExpDryWet, "7", 7, "+07"},
        {kExpLevel, "64", 64, "64"},
    };
    for (const auto& c : cases) {
        DoubleClick(At(c.row, 70, 66));
        ASSERT_TRUE(Knob(c.row).IsEditing()) << c.typed;
        Type(c.typed);
        Key(13, kJelKeyEnter);
        Idle();
        EXPECT_EQ(Timbre(kExpansionRows[c.row].param.id), c.stored) << c.typed;
        EXPECT_STREQ(Knob(c.row).GetText(), c.shown) << c.typed;
    }
}

// Dragging the program field loads at once (no arming delay) and shows the program's name.
TEST_F(ExpansionTrackTest, TheProgramFieldLoadsOnTheFirstDrag) {
    const int64_t before = host.GetTimbreProgramNumber(0);
    DragUp(At(kExpProgram, 100, 24), 12);
    Idle(2);
    const int64_t loaded = host.GetTimbreProgramNumber(0);
    EXPECT_GT(loaded, before);
    char name[32] = {};
    host.GetTimbreProgramName(0, name);
    EXPECT_EQ(Control(kExpProgram).GetValue(), loaded);
    EXPECT_STREQ(Control(kExpProgram).GetText(), name);
}

} // namespace
