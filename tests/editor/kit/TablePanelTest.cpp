// The panel base and the shared binder on the test panel over a real host: the veil of a
// switched-off part, host automation gestures, the reset gesture, switches acting on their press,
// and notices that redraw one control on the next passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/PopupMenu.h"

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

// Typed text goes through the row's from-text setter: as it stands for plain numbers (the host
// clamps), read in the shown units for a mapped row, parsed for pan and note names, and refused
// (nothing sent) when the parser finds no value in it.
TEST_F(TablePanelTest, TypedTextGoesThroughTheSettersTextForm) {
    const ControlRow rows[] = {
        KnobRow(20, 20, ProgramParam(kProgAfterTouch1), BitmapIdOf("KnobCoverBigSigned2Char"),
                BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 0.25f, 0.1f),
        KnobRow(200, 20, ProgramParam(kProgAfterTouch2), BitmapIdOf("KnobCoverBigUnsigned3Char"),
                BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 3, 1.0f, 0.1f)
            .Map({1, 99}),
        KnobRow(380, 20, TimbreParam(kTimbrePan), BitmapIdOf("KnobCoverBigUnsigned3Char"),
                BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kNone, 3, 1.0f, 0.1f)
            .Text(ValueText::kPan, 50)
            .Characters("0123456789LlRrCc"),
        KnobRow(560, 20, TimbreParam(kTimbreKeyTop), BitmapIdOf("KnobCoverBigUnsigned3Char"),
                BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kNoteName, 3, 1.0f, 0.1f)
            .Characters("0123456789ABCDEFGabcdefg#-"),
    };
    CY5TablePanel own(MakePanelTable(0, 0, 760, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    Adopt(&own);
    current = &own;
    own.RequestRefresh(true);
    auto read = [&](int row) {
        return rows[row].param.family == ParamFamily::kProgram ? Program(rows[row].param.id)
                                                                : Timbre(rows[row].param.id);
    };
    auto set = [&](int row, int32_t value) {
        if (rows[row].param.family == ParamFamily::kProgram)
            SetProgram(rows[row].param.id, value);
        else
            host.SetTimbreParameter(0, rows[row].param.id, 0, value, 0);
    };
    const struct {
        int row;
        int32_t start;
        const char* typed;
        int32_t expected;
        const char* shown;
    } cases[] = {
        {0, 0, "7", 7, "+07"},     {0, 0, "40", 12, "+12"},   {0, 0, "-40", -12, "-12"},
        {1, 0, "150", 51, "150"},  {1, 0, "300", 99, "198"},  {2, 0, "L20", 30, "L20"},
        {2, 0, "C", 50, "C00"},    {2, 0, "r", 100, "R50"},   {3, 0, "C4", 60, "C 4"},
        {3, 0, "200", 127, "G 9"}, {3, 40, "#", 40, "E 2"},   {3, 40, "-", 40, "E 2"},
    };
    for (const auto& c : cases) {
        set(c.row, c.start);
        DoubleClick(At(c.row, 60, 66));
        ASSERT_TRUE(Knob(c.row).IsEditing()) << c.typed;
        Type(c.typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(read(c.row), c.expected) << c.typed;
        EXPECT_STREQ(Knob(c.row).GetText(), c.shown) << c.typed;
    }
    current = &panel;
    own.Destroy();
}

// An edit text shows its parameter's text and commits typed text through the same path.
TEST_F(TablePanelTest, AnEditTextShowsAndTakesANoteName) {
    const ControlRow rows[] = {EditTextRow(20, 20, 200, 40, TimbreParam(kTimbreKeyTop), BitmapIdOf("TextW6H9"), nullptr,
                                           ValueText::kNoteName)};
    CY5TablePanel own(MakePanelTable(40, 40, 300, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    Adopt(&own);
    current = &own;
    host.SetTimbreParameter(0, kTimbreKeyTop, 0, 127, 0);
    own.RequestRefresh(true);
    auto& field = static_cast<CJelCtrlCharEditText&>(Control(0));
    EXPECT_STREQ(field.GetText(), "G 9");
    for (const auto& [typed, expected] : {std::pair{"C4", 60}, std::pair{"#", 60}, std::pair{"c#-1", 1}}) {
        DoubleClick(At(0, 20, 20));
        ASSERT_TRUE(field.IsEditing()) << typed;
        field.SelectAll();
        Type(typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(Timbre(kTimbreKeyTop), expected) << typed;
    }
    EXPECT_STREQ(field.GetText(), "C#\x01");
    current = &panel;
    own.Destroy();
}

// The pointer over a row's control reaches the panel's value-tip hook only while value tips are
// on; the cursor is the pointing hand over every row's control.
class HoverPanel : public CY5TablePanel {
public:
    using CY5TablePanel::CY5TablePanel;
    std::vector<int> hovered;

protected:
    void OnRowHover(int row, CJelControl&, int, int) override { hovered.push_back(row); }
};

TEST_F(TablePanelTest, TheValueTipHookFollowsTheToolTipSetting) {
    HoverPanel own(y5test::kKitTestPanel);
    ASSERT_TRUE(own.Attach(&layer, &host));
    Adopt(&own);
    current = &own;
    own.RequestRefresh(true);
    for (const int32_t tips : {0, 1}) {
        SetGlobal(kGlobalToolTip, tips);
        own.hovered.clear();
        Hover(At(kRowKnob, 70, 70));
        Hover(At(kRowLevelBar, 30, 70)); // over its meter
        EXPECT_EQ(own.hovered, tips ? (std::vector<int>{kRowKnob, kRowLevelBar}) : std::vector<int>{}) << tips;
    }
    current = &panel;
    own.Destroy();
}

class OctaveNotices : public CY5HostListener {
public:
    int count = 0;
    void OnProgOsc1OctaveChanged(int32_t, int32_t) override { ++count; }
};

// A popup row's menu holds the row's items with the parameter's value checked; a chosen item
// sends its value, the value already held sends nothing, and a Command-click resets.
TEST_F(TablePanelTest, APopupRowSendsTheChosenItemsValue) {
    static constexpr PopupItem kOctaves[] = {{"16'", -1}, {"8'", 0}, {"4'", 1}};
    const ControlRow rows[] = {PopupRow(20, 20, 200, 40, ProgramParam(kProgOsc1Octave), kOctaves)};
    CY5TablePanel own(MakePanelTable(40, 40, 300, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    own.RequestRefresh(true);
    OctaveNotices notices;
    host.AddListener(&notices);
    SetProgram(kProgOsc1Octave, -1);
    host.SetProgramParameter(host.GetCurrentTimbre(), kProgOsc1Octave, -1, 0);
    ASSERT_TRUE(own.PreparePopup(0));
    const auto& items = own.GetPopupMenu(0)->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "16'");
    EXPECT_EQ(items[0].state, 1);
    EXPECT_EQ(items[1].state, 0);

    notices.count = 0;
    own.ApplyPopupChoice(0, (1 << 16) | 2);
    EXPECT_EQ(Program(kProgOsc1Octave), 1);
    own.ApplyPopupChoice(0, (1 << 16) | 2);
    own.ApplyPopupChoice(0, -1);
    EXPECT_EQ(notices.count, 1) << "the held value and no choice send nothing";
    ASSERT_TRUE(own.PreparePopup(0));
    EXPECT_EQ(own.GetPopupMenu(0)->Items()[2].state, 1);
    EXPECT_EQ(own.GetPopupMenu(0)->Items()[0].state, 0);

    Click(JelPoint{40 + 30, 40 + 30}, kCommand);
    EXPECT_EQ(Program(kProgOsc1Octave), 0);
    host.RemoveListener(&notices);
    own.Destroy();
}

// The effect family reaches the edited unit only through the frame's hooks: the refresh reads
// them, a drag and typed text write them, a Command-click resets through them, and the frame's
// notices reach the controls bound to their index alone.
class FakeEffectPanel : public CY5TablePanel {
public:
    using CY5TablePanel::CY5TablePanel;
    int32_t values[8] = {0, 0, 0, 25, 0, 0, 0, 0};
    std::vector<std::string> calls;

protected:
    int32_t GetEffectParameter(int32_t index) override { return values[index]; }
    void SetEffectParameter(int32_t index, int32_t value) override {
        calls.push_back("set " + std::to_string(index) + " " + std::to_string(value));
        values[index] = value;
        EffectNotice(index, value);
    }
    void SetEffectParameterFromText(int32_t index, const char* text) override {
        calls.push_back("text " + std::to_string(index) + " " + text);
    }
    void ResetEffectParameter(int32_t index) override { calls.push_back("reset " + std::to_string(index)); }
};

TEST_F(TablePanelTest, TheEffectFamilyGoesThroughTheFramesHooks) {
    const ControlRow rows[] = {
        KnobRow(20, 20, EffectParam(3), BitmapIdOf("KnobCoverBigUnsigned2Char"), BitmapIdOf("KnobMeterBigUnsigned"),
                ValueText::kUnsigned, 2, 1.0f, 0.1f)
            .Range(0, 99),
        KnobRow(200, 20, EffectParam(4), BitmapIdOf("KnobCoverBigUnsigned2Char"), BitmapIdOf("KnobMeterBigUnsigned"),
                ValueText::kUnsigned, 2, 1.0f, 0.1f)
            .Range(0, 99),
    };
    FakeEffectPanel own(MakePanelTable(0, 0, 400, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host));
    Adopt(&own);
    current = &own;
    own.RequestRefresh(true);
    EXPECT_STREQ(Knob(0).GetText(), "25");

    DragUp(At(0, 70, 70), 8);
    ASSERT_FALSE(own.calls.empty());
    EXPECT_EQ(own.calls.front().rfind("set 3 ", 0), 0u) << own.calls.front();
    EXPECT_GT(own.values[3], 25);
    own.calls.clear();

    Click(At(0, 70, 70), kCommand);
    DoubleClick(At(0, 60, 66));
    Type("42");
    Key(13, kJelKeyEnter);
    EXPECT_EQ(own.calls, (std::vector<std::string>{"reset 3", "text 3 42"}));

    own.EffectNotice(3, 77);
    EXPECT_STREQ(Knob(0).GetText(), "77");
    EXPECT_STREQ(Knob(1).GetText(), "00");
    current = &panel;
    own.Destroy();
}

} // namespace
