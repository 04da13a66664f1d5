// The panel base and the shared binder on the test panel over a real host: the veil of a
// switched-off part, host automation gestures, the reset gesture, switches acting on their press,
// and notices that redraw one control on the next passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/editor/kit/KitRig.h"

namespace {

using y5test::KitRig;
using y5test::kRowDetuneBar;
using y5test::kRowKnob;
using y5test::kRowLevelBar;
using y5test::kRowSwitch;

using TablePanelTest = KitRig;

// Each channel of what lies under the veil becomes trunc(c x 103 / 255), within 2, on the idle
// pass after the part is cleared.
TEST_F(TablePanelTest, ASwitchedOffPartIsVeiled) {
    Attach();
    const JelRect& r = panel.GetRect();
    const JelPoint points[] = {{r.left + 4, r.top + 4}, {r.right - 10, r.bottom - 10}, At(kRowKnob, 70, 100)};
    uint32_t before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = Pixel(points[i].x, points[i].y);
    const int32_t part = host.GetCurrentTimbre();
    host.ClearTimbre(part, 1);
    ASSERT_EQ(host.IsTimbreActive(part), 0);
    Idle();
    for (int i = 0; i < 3; ++i) {
        const uint32_t after = Pixel(points[i].x, points[i].y);
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = static_cast<int>((before[i] >> shift) & 0xFF);
            EXPECT_NEAR(static_cast<int>((after >> shift) & 0xFF), c * 103 / 255, 2) << i << " " << shift;
        }
    }
    for (CJelControl* control : panel.GetControls())
        EXPECT_FALSE(control->IsEnabled());
}

// A drag on the level bar of track t's panel is one gesture of host parameter 1 + 15 t + 0, with
// its values automated in between; when the track is linked, the gesture is every linked
// track's.
TEST_F(TablePanelTest, GesturesOnATrackParameterAreTheHostsAutomationGestures) {
    SetGlobal(kGlobalAutomation, 1);
    for (int32_t t = 0; t < 8; ++t)
        host.SetTimbreLink(t, 0);
    Attach(2);
    auto drag = [&] {
        owner.gestures.clear();
        JelPoint p = At(kRowLevelBar, 12 + 20, 64);
        Press(p);
        for (int i = 0; i < 3; ++i) {
            now += 20;
            p.x += 10;
            Move(p);
        }
        Release(p);
        return owner.gestures;
    };
    const int32_t level2 = 1 + 15 * 2 + 0;
    std::vector<std::pair<char, int32_t>> gestures = drag();
    ASSERT_GE(gestures.size(), 3u);
    EXPECT_EQ(gestures.front(), std::make_pair('b', level2));
    EXPECT_EQ(gestures.back(), std::make_pair('e', level2));
    EXPECT_TRUE(std::all_of(gestures.begin() + 1, gestures.end() - 1,
                            [&](const auto& g) { return g == std::make_pair('a', level2); }));

    host.SetTimbreLink(2, 1);
    host.SetTimbreLink(5, 1);
    gestures = drag();
    const int32_t level5 = 1 + 15 * 5 + 0;
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), std::make_pair('b', level2)), 1);
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), std::make_pair('b', level5)), 1);
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), std::make_pair('e', level2)), 1);
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), std::make_pair('e', level5)), 1);
    EXPECT_EQ(gestures.back().first, 'e');
}

// A Command-click resets the parameter to its default, also when it already holds it, and starts
// no drag: the moves after it change nothing.
TEST_F(TablePanelTest, ACommandClickResetsAndAFollowingMoveChangesNothing) {
    Attach();
    for (const int32_t start : {70, 0}) {
        SetProgram(kProgAfterTouch2, start);
        JelPoint p = At(kRowKnob, 20, 20);
        Press(p, kCommand);
        EXPECT_EQ(Program(kProgAfterTouch2), 0);
        for (int i = 0; i < 5; ++i) {
            now += 20;
            p.y -= 4;
            Move(p);
        }
        Release(p);
        EXPECT_EQ(Program(kProgAfterTouch2), 0);
    }
    host.SetTimbreParameter(0, kTimbreDetune, 0, 20, 0);
    Click(At(kRowDetuneBar, 150, 20), kCommand);
    EXPECT_EQ(Timbre(kTimbreDetune), 0);
}

class NoticeCounter : public CY5HostListener {
public:
    int ifxSwitch = 0;
    void OnTimbreIfxSwitchChanged(int32_t, int32_t) override { ++ifxSwitch; }
};

TEST_F(TablePanelTest, ASwitchTogglesOnItsPressAndNotOnItsRelease) {
    Attach();
    NoticeCounter counter;
    host.AddListener(&counter);
    const int32_t before = Timbre(kTimbreIfxSwitch);
    const JelPoint p = At(kRowSwitch, 10, 10);
    Press(p);
    EXPECT_EQ(Timbre(kTimbreIfxSwitch), before ^ 1);
    Release(p);
    EXPECT_EQ(Timbre(kTimbreIfxSwitch), before ^ 1);
    EXPECT_EQ(counter.ifxSwitch, 1);
    EXPECT_EQ(Control(kRowSwitch).GetValue(), before ^ 1);
    host.RemoveListener(&counter);
}

// A notice only marks its control; the next pass draws that control alone, and nothing else of
// the panel reaches the window. Notices of another timbre change nothing.
TEST_F(TablePanelTest, ANoticeRedrawsOnlyItsControlWithinTwoPasses) {
    Attach();
    window.FlushDirtyRects();
    SetProgram(kProgAfterTouch2, 33);
    EXPECT_EQ(Knob(kRowKnob).GetValue(), 33);
    EXPECT_STREQ(Knob(kRowKnob).GetText(), "33");
    EXPECT_TRUE(Knob(kRowKnob).IsDirty());
    const JelRect none{0, 0, 0, 0};
    EXPECT_EQ(window.GetDirtyUnion(), none) << "nothing drawn in the notice";
    Idle(2);
    EXPECT_EQ(window.GetDirtyUnion(), Knob(kRowKnob).GetRect());
    window.FlushDirtyRects();

    host.SetProgramParameter(3, kProgAfterTouch2, 0, 44);
    Idle(2);
    EXPECT_EQ(Knob(kRowKnob).GetValue(), 33);
    EXPECT_EQ(window.GetDirtyUnion(), none);
}

// What a row says of its knob beyond the record reaches the knob: a centre value of 50, the plain
// text mode, the disabled text-box fill, a double click that edits only inside the text box, and
// the characters typed entry accepts.
TEST_F(TablePanelTest, ARowsKnobOptionsReachItsKnob) {
    ControlRow pan = KnobRow(20, 20, TimbreParam(kTimbrePan), BitmapIdOf("KnobCoverSmallPanTrack"),
                             BitmapIdOf("KnobMeterSmallSigned"), ValueText::kUnsigned, 3, 1.0f, 0.1f);
    pan.knobStyle = &y5test::kPanKnobStyle;
    pan.centreValue = 50;
    pan.boxW = 92;
    pan.boxH = 48;
    pan.textAlign = kKnobTextLeft;
    pan.textBoxOnlyDoubleClick = true;
    pan.disabledTextFill = 0x7F000000;
    pan.characters = "0123456789CLRclr ";
    const ControlRow rows[] = {pan};
    CY5TablePanel own(MakePanelTable(40, 40, 300, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    own.RequestRefresh(true);
    auto& knob = static_cast<CQRVCtrlKnob&>(*own.GetRowControl(0));
    EXPECT_EQ(knob.GetCentreValue(), 50);
    EXPECT_EQ(knob.GetTextAlign(), kKnobTextLeft);
    EXPECT_EQ(knob.GetDisabledTextFill(), 0x7F000000u);
    EXPECT_STREQ(knob.GetText(), "50");

    const JelRect& r = knob.GetRect();
    DoubleClick(JelPoint{r.left + 150, r.top + 30}); // on the ring
    EXPECT_FALSE(knob.IsEditing());
    DoubleClick(JelPoint{r.left + 30, r.top + 60});
    ASSERT_TRUE(knob.IsEditing());
    Type("L5");
    EXPECT_STREQ(knob.GetEngine()->GetText(), "L5");
    Key(27, kJelKeyEscape);
    own.Destroy();
}

// A slide switch proposes the position under the pointer, its top the highest value, like a knob.
TEST_F(TablePanelTest, ASlideSwitchSetsThePositionUnderThePointer) {
    const ControlRow rows[] = {
        SlideSwitchRow(20, 20, ProgramParam(kProgVdf1Slide1), BitmapIdOf("SlideSwitchPlusZeroMinus"), 3)};
    CY5TablePanel own(MakePanelTable(40, 40, 300, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    own.RequestRefresh(true);
    CJelControl& slide = *own.GetRowControl(0);
    const JelRect& r = slide.GetRect();
    const int third = (r.bottom - r.top) / 3;
    for (const auto& [dy, expected] : {std::pair{third / 2, 2}, std::pair{3 * third - 2, 0}, std::pair{third + 4, 1}}) {
        Click(JelPoint{r.left + 4, r.top + dy});
        EXPECT_EQ(Program(kProgVdf1Slide1), expected) << dy;
        EXPECT_EQ(slide.GetValue(), expected) << dy;
    }
    own.Destroy();
}

TEST_F(TablePanelTest, ARefreshShowsTheHostsValuesAndTexts) {
    SetProgram(kProgAfterTouch1, -7);
    host.SetTimbreParameter(0, kTimbreDetune, 0, -7, 0);
    Attach();
    EXPECT_EQ(Knob(y5test::kRowSignedKnob).GetValue(), -7);
    EXPECT_STREQ(Knob(y5test::kRowSignedKnob).GetText(), "-07");
    EXPECT_EQ(Bar(kRowDetuneBar).GetValue(), -7);
    SetProgram(kProgAfterTouch1, 0);
    EXPECT_STREQ(Knob(y5test::kRowSignedKnob).GetText(), "+00");
}

} // namespace
