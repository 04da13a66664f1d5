// The Main page's offset panels on a real host: the offsets move their program bases on every
// linked timbre, the gestures frame every linked track's automation, the knobs' controller menu
// learns a controller through the editor's learn record (so the controller-map overlay shows it),
// the all-tracks rows light their column header, and a compact row selects its track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/layers/Y5ControlMapLayer.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/performance/MainPerfPanel.h"
#include "framework/Bitmap.h"
#include "framework/PopupMenu.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5Vst.h"
#include "records/GlobalParamTable.h"
#include "records/ProgramParamTable.h"
#include "tests/editor/panels/performance/ScriptedMenus.h"
#include "tests/support/FakeVstHost.h"
#include "tests/support/PanelRig.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5panels;

class MainPerfTest : public y5test::PanelRig {
protected:
    std::vector<std::unique_ptr<CY5TablePanel>> made;

    void SetUp() override {
        PanelRig::SetUp();
        host.SetMode(kModeMulti, false);
        for (int t = 0; t < 8; ++t)
            host.LoadProgramToTimbreByNumber(t, 0);
    }
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            (*it)->Destroy();
        made.clear();
        PanelRig::TearDown();
    }
    template <typename Panel, typename... Args> Panel& Make(int32_t track, Args... args) {
        auto panel = std::make_unique<Panel>(args...);
        EXPECT_TRUE(panel->Attach(&layer, &host, track));
        Panel& p = *panel;
        Adopt(&p);
        made.push_back(std::move(panel));
        current = &p;
        p.RequestRefresh(false);
        Idle();
        return p;
    }
    static int32_t Choice(int32_t menuId, int item) { return menuId << 16 | item; }
    void RightClick(JelPoint p) {
        y5::BridgePress(&window, 2, Event(p, 0));
        y5::BridgeRelease(&window, Event(p, 0));
    }
    // One block, which drains the host's MIDI queue.
    void RenderBlock() {
        constexpr int kFrames = 32;
        host.SetBlockSize(kFrames);
        std::vector<std::vector<float>> out(static_cast<size_t>(2 * host.GetOutputNum() + 2),
                                            std::vector<float>(kFrames));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        host.ProcessReplacing(nullptr, pointers.data(), kFrames);
    }
    int32_t Base(int t, int32_t programId) { return host.GetProgramParameter(t, programId, 0); }
    int32_t Effective(int t, int32_t programId) { return host.GetProgramParameter(t, programId, 1); }
};

// The cutoff knob of the track detail (current track 1, linked with 3) moves the cutoff in effect
// of both linked timbres away from their bases and leaves an unlinked one alone; the bases stay,
// and a Command-click (its own timbre's reset) brings its base back into effect. The gesture
// framed the automation of both linked tracks, in track order.
TEST_F(MainPerfTest, OffsetsMoveTheirBasesOnEveryLinkedTimbre) {
    host.SelectTimbre(1);
    host.SetTimbreLink(1, 1);
    host.SetTimbreLink(3, 1);
    for (int t : {1, 2, 3})
        host.SetProgramParameter(t, kProgVdf1Cutoff, 0, 60, 0, 0);
    auto& detail = Make<CY5ContainerMainTrackDetail>(-1);
    const int cutoff = 2;
    ASSERT_EQ(detail.GetTable().rows[cutoff].param.id, kTimbreVdfCutoff);
    owner.gestures.clear();
    DragUp(At(cutoff, 70, 70), 20);
    const int32_t offset = Timbre(kTimbreVdfCutoff, 1);
    ASSERT_GT(offset, 0);
    ASSERT_LT(offset, 40);
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 3), offset);
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 2), 0);
    for (int t : {1, 3}) {
        EXPECT_EQ(Effective(t, kProgVdf1Cutoff), 60 + offset) << t;
        EXPECT_EQ(Base(t, kProgVdf1Cutoff), 60) << t;
    }
    EXPECT_EQ(Effective(2, kProgVdf1Cutoff), 60);
    const int32_t k = 1 + 6; // VDF CUTOFF's automation kind
    ASSERT_GE(owner.gestures.size(), 2u);
    EXPECT_EQ(owner.gestures[0], std::make_pair('b', k + 15 * 1));
    EXPECT_EQ(owner.gestures[1], std::make_pair('b', k + 15 * 3));

    Idle();
    char text[8];
    std::snprintf(text, sizeof text, "+%02d", offset);
    EXPECT_STREQ(Knob(cutoff).GetText(), text);
    Click(At(cutoff, 70, 70), kCommand);
    EXPECT_EQ(Effective(1, kProgVdf1Cutoff), 60);
}

// Through the plug-in object, as a VST host hears it: dragging the cutoff of linked track 3's row
// is one gesture on each linked track's parameter (one begin edit, its automated values, one end
// edit) and touches no other parameter.
TEST_F(MainPerfTest, ALinkedOffsetDragIsOneGesturePerLinkedTrackForTheVstHost) {
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ResetFakeHost();
    AEffect* effect = CreateEffectInstance(FakeHostCallback);
    ASSERT_NE(effect, nullptr);
    CY5Host& plugged = *static_cast<CY5Vst*>(static_cast<AudioEffect*>(effect->object))->GetHost();
    plugged.SetMode(kModeMulti, false);
    plugged.SetGlobalSetting(kGlobalAutomation, 0, 1);
    for (int t = 0; t < 8; ++t)
        plugged.LoadProgramToTimbreByNumber(t, 0);
    for (int t : {1, 3, 6})
        plugged.SetTimbreLink(t, 1);
    auto row = std::make_unique<CY5ContainerMainAllDetail>();
    ASSERT_TRUE(row->Attach(&layer, &plugged, 3));
    row->RequestRefresh(false);
    row->Idle(16);
    current = row.get();
    const int cutoff = 2;
    ASSERT_EQ(row->GetTable().rows[cutoff].param.id, kTimbreVdfCutoff);

    gFakeHostCalls.clear();
    JelPoint p = At(cutoff, 60, 70);
    Press(p);
    for (int step = 0; step < 6; ++step) {
        now += 20;
        p.x += 8;
        Move(p);
    }
    Release(p);
    std::map<int32_t, std::string> byIndex; // 'b' begin edit, 'a' automated value, 'e' end edit
    for (const FakeHostCall& call : gFakeHostCalls)
        if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterAutomate ||
            call.opcode == audioMasterEndEdit)
            byIndex[call.index] += call.opcode == audioMasterBeginEdit ? 'b'
                                   : call.opcode == audioMasterEndEdit ? 'e'
                                                                       : 'a';
    row->Destroy();
    row.reset();
    current = nullptr;
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);

    const int32_t k = 1 + 6; // VDF CUTOFF's automation kind
    EXPECT_EQ(byIndex.size(), 3u);
    for (int t : {1, 3, 6}) {
        const std::string& order = byIndex[k + 15 * t];
        ASSERT_GE(order.size(), 3u) << "track " << t << ": " << order;
        EXPECT_EQ(order.front(), 'b') << "track " << t << ": " << order;
        EXPECT_EQ(order.back(), 'e') << "track " << t << ": " << order;
        EXPECT_EQ(order.find_first_not_of('a', 1), order.size() - 1) << "track " << t << ": " << order;
    }
}

// Typed offsets read signed numbers and show "+%02d" / "-%02d".
TEST_F(MainPerfTest, OffsetTextsAreSigned) {
    auto& row = Make<CY5ContainerMainAllDetail>(2);
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{-50, "-50"}, {0, "+00"}, {7, "+07"}};
    for (const auto& c : cases) {
        host.SetTimbreParameter(2, kTimbreAttackTime, 0, c.value, 0);
        EXPECT_EQ(Bar(4).GetValue(), c.value);
        char text[16];
        row.FormatValue(row.GetTable().rows[4], c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(row.GetRect().top, 140 + 2 * 136);
}

// A right click on a track-detail knob opens the controller menu 60 left of the knob and 20 below
// its top. "Learn" fills the editor's learn record and shows the controller-map overlay; while it
// runs the menu of that knob offers to cancel it (another knob's still reads "Learn"); a chosen
// controller is assigned and "None" frees the target.
class MainLearnTest : public MainPerfTest {
protected:
    CJelWindow editorWindow;
    CY5LayerManager manager;

    void SetUp() override {
        MainPerfTest::SetUp();
        owner.window = &editorWindow;
        ASSERT_TRUE(manager.Open(&host, &editorWindow));
        host.SetMainListener(&manager);
        layer.SetLayerManager(&manager);
    }
    void TearDown() override {
        MainPerfTest::TearDown();
        layer.SetLayerManager(nullptr);
        host.SetMainListener(nullptr);
        manager.Close();
        owner.window = nullptr;
    }
};

TEST_F(MainLearnTest, KnobsLearnAControllerThroughTheEditorsLearnRecord) {
    auto& detail = Make<y5test::ScriptedMenus<CY5ContainerMainTrackDetail>>(-1);
    const int attack = 4;
    const JelRect knob = Knob(attack).GetRect();
    detail.answers = {Choice(2, 1)}; // "Learn"
    RightClick(At(attack, 70, 70));
    ASSERT_EQ(detail.openedAt.size(), 1u);
    EXPECT_EQ(detail.openedAt[0].x, knob.left - 60);
    EXPECT_EQ(detail.openedAt[0].y, knob.top + 20);
    EXPECT_EQ(detail.GetControllerNumberMenu()->Items()[0].state, 1) << "\"None\" checked";
    EXPECT_TRUE(host.IsControllerLearnActive());
    EXPECT_EQ(host.GetControllerLearnTarget(), kTimbreAttackTime);
    EXPECT_EQ(manager.GetLearnTarget(), kTimbreAttackTime);
    EXPECT_EQ(manager.GetLearnActive(), 1);
    manager.Idle();
    EXPECT_NE(manager.GetControlMapView(), nullptr) << "the overlay shows the learn";

    // While it runs, another knob's menu still offers "Learn"; the knob's own offers to cancel.
    RightClick(At(5, 70, 70));
    EXPECT_EQ(detail.GetControlChangeMenu()->Items()[1].text, "Learn");
    detail.answers = {Choice(2, 1)}; // "Cancel Learn Controller"
    RightClick(At(attack, 70, 70));
    EXPECT_EQ(detail.GetControlChangeMenu()->Items()[1].text, "Cancel Learn Controller");
    EXPECT_FALSE(host.IsControllerLearnActive());
    EXPECT_EQ(manager.GetLearnTarget(), -1);

    // Learned: the next control change on the current track's channel takes the target.
    detail.answers = {Choice(2, 1)};
    RightClick(At(attack, 70, 70));
    host.ProcessMidiMessage(0xB0, 21, 64, 0);
    RenderBlock();
    EXPECT_EQ(host.FindControllerForTarget(kTimbreAttackTime), 21);

    detail.answers = {Choice(1, 1 + 12)}; // controller 12
    RightClick(At(attack, 70, 70));
    EXPECT_EQ(host.FindControllerForTarget(kTimbreAttackTime), 12);
    detail.answers = {Choice(1, 0)}; // "None"
    RightClick(At(attack, 70, 70));
    EXPECT_EQ(detail.GetControllerNumberMenu()->Items()[13].state, 1) << "controller 12 checked";
    EXPECT_EQ(host.FindControllerForTarget(kTimbreAttackTime), -1);
}

// Hovering a bar of the all-tracks table lights its column's header; the track detail lights none.
TEST_F(MainPerfTest, AllTracksBarsLightTheirColumnHeader) {
    auto& lights = Make<CY5ContainerMainParamName>(-1);
    auto& detail = Make<CY5ContainerMainTrackDetail>(-1);
    current = &detail;
    Hover(At(3, 70, 70));
    for (int i = 0; i < kMainColumnCount; ++i)
        EXPECT_EQ(lights.GetRowControl(i)->GetValue(), 0) << i;
    Make<CY5ContainerMainAllDetail>(5);
    Hover(At(3, 40, 70)); // on the meter
    EXPECT_EQ(lights.GetRowControl(3)->GetValue(), 1);
    current = &lights;
    Click(At(0, 10, 10));
    EXPECT_EQ(lights.GetRowControl(0)->GetValue(), 0) << "the lights are display only";
}

// A compact row's button selects its track and is lit while the track is current; a value from a
// bar right after one from the bar to its right schedules a refresh of the row, the other way not.
TEST_F(MainPerfTest, CompactRowsSelectTheirTrackAndRedrawAfterALeftwardStep) {
    auto& row = Make<CY5ContainerMainAllDetailSmall>(6, 6);
    EXPECT_EQ(row.GetRect().top, 840 + 44 * 6);
    Click(At(kSmallTrackButton, 10, 10));
    EXPECT_EQ(host.GetCurrentTimbre(), 6);
    row.CheckRefreshRequest();
    Idle();
    EXPECT_EQ(Control(kSmallTrackButton).GetValue(), 1);

    const struct {
        int first, second;
        bool refresh;
    } cases[] = {{4, 3, true}, {3, 4, false}, {5, 3, false}};
    for (const auto& c : cases) {
        Idle();
        row.SetRefreshWanted(false);
        row.OnValueChanged(&Control(c.first), Control(c.first).GetValue() + 1);
        row.SetRefreshWanted(false);
        row.OnValueChanged(&Control(c.second), Control(c.second).GetValue() + 1);
        EXPECT_EQ(row.IsRefreshWanted(), c.refresh) << c.first << " then " << c.second;
    }
}

// The all-tracks rows over a layer painted magenta: the last row's background stops 7 pixels
// short, and the table's marks lie in opaque black exactly where they belong (Y = 140 the first
// row's top): the first row's at 2Y - 9 and 2Y - 2 (below its own rectangle) with a rule along its
// top, a middle row's at y, y + 26 and y + 33 for y = Y(t + 1) - t, the last row's at y = 8Y - 7
// with a rule 26 further down. Elsewhere on the rows' edges lies the background, or the magenta.
TEST_F(MainPerfTest, AllTracksRowsDrawTheirBackgroundAndTheTablesMarks) {
    constexpr uint32_t kMagenta = 0xFFFF00FF, kBlack = 0xFF000000;
    CJelDrawContext& offscreen = *layer.GetOffscreen();
    offscreen.SetFillColor(kMagenta);
    offscreen.FillRoundRect(0, 0, y5test::RigLayer::kWidth, y5test::RigLayer::kHeight);
    const int32_t y0 = 140;
    const struct {
        int32_t track;
        std::vector<int32_t> points;
        int32_t rule; // -1 none
        int32_t backgroundHeight;
    } cases[] = {
        {0, {2 * y0 - 9, 2 * y0 - 2}, y0, 136},
        {3, {4 * y0 - 3, 4 * y0 - 3 + 26, 4 * y0 - 3 + 33}, -1, 136},
        {7, {8 * y0 - 7}, 8 * y0 - 7 + 26, 129},
    };
    for (const auto& c : cases) {
        ASSERT_NE(host.IsTimbreActive(c.track), 0) << "a veiled row would dim what it draws";
        auto& row = Make<CY5ContainerMainAllDetail>(c.track);
        CJelBmp& background = *row.GetBackground();
        const JelRect r = row.GetRect();
        const int32_t left = r.left, right = r.left + background.GetWidth() - 1;
        ASSERT_EQ(right, r.right - 1);
        for (const int32_t x : {left, right})
            for (int32_t y = r.top - 12; y < r.bottom + 12; ++y) {
                const bool mark = std::find(c.points.begin(), c.points.end(), y) != c.points.end();
                uint32_t expected = kMagenta;
                if (mark)
                    expected = kBlack;
                else if (y >= r.top && y < r.top + c.backgroundHeight)
                    expected = y5::GetPixel(background, x - left, y - r.top);
                ASSERT_EQ(Pixel(x, y), expected) << "track " << c.track << " at " << x << ", " << y;
            }
        if (c.rule >= 0)
            for (const int32_t x : {left + 1, left + 4, right - 1}) // the bars cover the rule between
                EXPECT_EQ(Pixel(x, c.rule), kBlack) << "track " << c.track << " at " << x;
    }
}

// The compact rows' backgrounds stop 2 pixels short, the last row's not; a bar's focus marks
// frame its meter 3 left, 2 above, 2 right and 1 below it, with 8-pixel arms.
TEST_F(MainPerfTest, CompactRowsDrawTheirBackgroundAndFocusMarks) {
    constexpr uint32_t kMagenta = 0xFFFF00FF;
    CJelDrawContext& offscreen = *layer.GetOffscreen();
    offscreen.SetFillColor(kMagenta);
    offscreen.FillRoundRect(0, 0, y5test::RigLayer::kWidth, y5test::RigLayer::kHeight);
    SetGlobal(kGlobalKeyFocus, 1);
    for (const int32_t track : {3, 7}) {
        auto& row = Make<CY5ContainerMainAllDetailSmall>(track, track);
        const JelRect r = row.GetRect();
        const int32_t height = track == 7 ? 52 : 50;
        const int32_t x = r.left + 10; // left of the track button
        for (int32_t y = r.top - 4; y < r.bottom + 4; ++y)
            ASSERT_EQ(Pixel(x, y), y >= r.top && y < r.top + height
                                       ? y5::GetPixel(*row.GetBackground(), x - r.left, y - r.top)
                                       : kMagenta)
                << "track " << track << " at " << y;
    }

    CQRVCtrlValueBar& bar = Bar(kSmallBar0 + 2);
    const ValueBarDescriptor& d = bar.GetDescriptor();
    const JelRect& r = bar.GetRect();
    Click(JelPoint{r.left + d.meterX + 20, r.top + d.meterY + 4});
    ASSERT_EQ(bar.GetKeyFocusIndex(), CQRVCtrlValueBar::kFocusMeter);
    Idle();
    const uint32_t focus = bar.GetFocusColor();
    const int32_t fl = r.left + d.meterX - 3, ft = r.top + d.meterY - 2;
    const int32_t fr = fl + d.meterW + 5, fb = ft + d.meterH + 3;
    const struct {
        int32_t x, y;
        bool marked;
    } pixels[] = {
        {fl, ft, true},         {fl + 7, ft + 3, true},  {fl + 8, ft, false},      {fl - 1, ft, false},
        {fl, ft - 1, false},    {fl + 3, ft + 11, true}, {fl + 3, ft + 12, false}, {fr - 1, ft, true},
        {fr - 8, ft, true},     {fr - 9, ft, false},     {fl, fb + 3, true},       {fl, fb + 4, false},
        {fr - 1, fb - 8, true}, {fr - 1, fb - 9, false}, {fr - 8, fb + 3, true},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(Pixel(p.x, p.y) == focus, p.marked) << p.x - fl << ", " << p.y - ft;
}

// A quiet clear tells nothing; the host's cleared notice has the rows of that track (and no other
// row) redraw with its cleared offsets on the next pass.
TEST_F(MainPerfTest, RowsRedrawWhenTheHostClearsTheirTrack) {
    auto& table = Make<CY5ContainerMainAllDetail>(2);
    auto& small = Make<CY5ContainerMainAllDetailSmall>(2, 2);
    auto& other = Make<CY5ContainerMainAllDetail>(4);
    const int attack = 4;
    for (int t : {2, 4})
        host.SetTimbreParameter(t, kTimbreAttackTime, 0, 20, 0);
    host.ClearTimbre(2, 0);
    ASSERT_EQ(Timbre(kTimbreAttackTime, 2), 0);
    Idle();
    ASSERT_EQ(table.GetRowControl(attack)->GetValue(), 20) << "nothing told yet";
    host.NotifyTimbreCleared(2);
    EXPECT_FALSE(other.IsRefreshWanted());
    Idle();
    EXPECT_EQ(table.GetRowControl(attack)->GetValue(), 0);
    EXPECT_EQ(small.GetRowControl(kSmallBar0 + attack)->GetValue(), 0);
    EXPECT_EQ(other.GetRowControl(attack)->GetValue(), 20);
}

} // namespace
