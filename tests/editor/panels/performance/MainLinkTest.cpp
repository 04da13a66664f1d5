// The Main page's link column over a real host in Multi mode: its switches drive the host's link
// state and show it, a bracket joins the linked tracks, and an offset edited on one linked track
// moves the others, shown on each of their panels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/panels/PanelMaker.h"
#include "editor/panels/performance/MainLinkPanel.h"
#include "editor/panels/performance/MainLinkTable.h"
#include "plugin/SynthMode.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

// A per-track panel with one knob on the cutoff offset: what a linked track's row shows.
inline constexpr ControlRow kCutoffRows[] = {
    KnobRow(20, 0, TimbreParam(kTimbreVdfCutoff), BitmapIdOf("KnobCoverBigSigned2CharDG"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 1.0f, 0.1f)};
inline constexpr PanelTable kCutoffRow =
    MakePanelTable(200, 116, 300, 136, BitmapIdOf("ContainerBackTrackMulti"), kCutoffRows, true);
using CutoffRow = CY5PlainTablePanel<kCutoffRow>;

class MainLinkTest : public y5test::PanelRig {
protected:
    CY5TablePanel* link = nullptr;
    std::vector<std::unique_ptr<CutoffRow>> rows;

    void SetUp() override {
        PanelRig::SetUp();
        host.SetMode(kModeMulti, false);
        SetGlobal(kGlobalAutomation, 1);
        link = Build(PanelSlot::MainLink);
        ASSERT_NE(link, nullptr);
    }
    void TearDown() override {
        for (auto& row : rows)
            row->Destroy();
        rows.clear();
        PanelRig::TearDown();
    }
    void Toggle(int row, int modifiers = 0) {
        current = link;
        Click(At(row, 10, 10), modifiers);
        Idle(2);
    }
    int Lit() {
        current = link;
        int mask = 0;
        for (int t = 0; t < 8; ++t)
            mask |= (Control(kLinkTrack0 + t).GetValue() ? 1 : 0) << t;
        return mask;
    }
    int Linked() {
        int mask = 0;
        for (int t = 0; t < 8; ++t)
            mask |= (host.GetTimbreLink(t) ? 1 : 0) << t;
        return mask;
    }
    // A pixel of the column, from its top-left corner.
    uint32_t PixelAt(int x, int y) { return Pixel(link->GetRect().left + x, link->GetRect().top + y); }
};

// The bracket: nothing for one linked track; for several, a mark level with each linked track
// and a bar from the first mark to the last.
TEST_F(MainLinkTest, TheBracketJoinsTheLinkedTracks) {
    constexpr uint32_t kBracket = CY5ContainerMainLink::kBracketColor;
    Toggle(kLinkTrack0 + 2);
    EXPECT_EQ(Linked(), 1 << 2);
    EXPECT_EQ(Lit(), 1 << 2);
    EXPECT_NE(PixelAt(92 + 8, 396 + 2), kBracket);
    EXPECT_NE(PixelAt(104 + 2, 396 + 2), kBracket);
    Toggle(kLinkTrack0 + 5);
    EXPECT_EQ(Linked(), 1 << 2 | 1 << 5);
    for (const int y : {396, 804})
        EXPECT_EQ(PixelAt(92 + 8, y + 2), kBracket) << y;
    EXPECT_EQ(PixelAt(104 + 2, 396), kBracket);
    EXPECT_EQ(PixelAt(104 + 2, 396 + 411), kBracket);
    EXPECT_NE(PixelAt(104 + 2, 396 + 412), kBracket);
    EXPECT_NE(PixelAt(92 + 8, 124 + 136 * 3 + 2), kBracket) << "no mark for an unlinked track";
}

// All on lights every link and restores the links from before when switched off; a single link
// switch ends all off; a Command-click changes nothing and does not toggle.
TEST_F(MainLinkTest, AllOnAllOffAndSingleLinks) {
    Toggle(kLinkTrack0 + 1);
    Toggle(kLinkTrack0 + 6);
    Toggle(kLinkAllOn);
    EXPECT_EQ(Linked(), 0xFF);
    EXPECT_EQ(Lit(), 0xFF);
    EXPECT_EQ(Control(kLinkAllOn).GetValue(), 1);
    Toggle(kLinkAllOn);
    EXPECT_EQ(Linked(), 1 << 1 | 1 << 6);
    EXPECT_EQ(Lit(), 1 << 1 | 1 << 6);
    Toggle(kLinkAllOff);
    EXPECT_EQ(Linked(), 0);
    EXPECT_EQ(Control(kLinkAllOff).GetValue(), 1);
    Toggle(kLinkTrack0 + 3);
    EXPECT_EQ(host.GetLinkAllOff(), 0);
    EXPECT_EQ(Control(kLinkAllOff).GetValue(), 0);
    EXPECT_EQ(Lit(), 1 << 3);
    for (int row = 0; row < kMainLinkRowCount; ++row) {
        const int before = Control(row).GetValue();
        Toggle(row, kCommand);
        EXPECT_EQ(Control(row).GetValue(), before) << row;
    }
    EXPECT_EQ(Linked(), 1 << 3);
    EXPECT_EQ(host.GetPerfTableView(), 0);
}

// Switching the view ends a running controller learn first, then asks the host for the other
// view; the switch lights only from the host's notice.
TEST_F(MainLinkTest, SwitchingTheViewEndsALearn) {
    host.SetControllerLearnState(1);
    host.SetControllerLearn(host.GetCurrentTimbre(), 1, kTimbreVdfCutoff, 1);
    ASSERT_TRUE(host.IsControllerLearnActive());
    Toggle(kLinkView);
    EXPECT_FALSE(host.IsControllerLearnActive());
    EXPECT_EQ(host.GetControllerLearnState(), -1);
    EXPECT_EQ(host.GetPerfTableView(), 1);
    EXPECT_EQ(Control(kLinkView).GetValue(), 1);
    Toggle(kLinkView);
    EXPECT_EQ(host.GetPerfTableView(), 0);
    EXPECT_EQ(Control(kLinkView).GetValue(), 0);
}

// Linked through the column, an offset edited on one track moves the other linked tracks by the
// same amount, each automated on its own index, and every linked track's panel shows its value.
TEST_F(MainLinkTest, AnOffsetEditOnALinkedTrackMovesTheOthers) {
    for (const int t : {2, 4, 5}) {
        host.LoadProgramToTimbreByNumber(t, 10 * t); // a multi starts with its tracks switched off
        rows.push_back(std::make_unique<CutoffRow>());
        ASSERT_TRUE(rows.back()->Attach(&layer, &host, t));
        Adopt(rows.back().get());
        rows.back()->RequestRefresh(false);
    }
    Toggle(kLinkTrack0 + 2);
    Toggle(kLinkTrack0 + 5);
    owner.gestures.clear();
    current = rows[0].get();
    DragUp(At(0, 70, 70), 12);
    Idle(2);
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 2), 12);
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 5), 12);
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 4), 0) << "not linked";
    const int32_t index2 = 1 + 15 * 2 + 6, index5 = 1 + 15 * 5 + 6;
    EXPECT_EQ(owner.gestures.front(), std::make_pair('b', index2));
    EXPECT_EQ(owner.gestures[1], std::make_pair('b', index5));
    EXPECT_EQ(owner.gestures.back(), std::make_pair('e', index5));
    bool automated5 = false;
    for (const auto& [what, index] : owner.gestures)
        automated5 = automated5 || (what == 'a' && index == index5);
    EXPECT_TRUE(automated5);
    for (size_t i = 0; i < rows.size(); ++i) {
        current = rows[i].get();
        EXPECT_EQ(Knob(0).GetValue(), i == 1 ? 0 : 12) << i;
        EXPECT_STREQ(Knob(0).GetText(), i == 1 ? "+00" : "+12") << i;
    }
}

} // namespace
