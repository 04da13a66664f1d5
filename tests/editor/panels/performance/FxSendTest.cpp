// The send strips and their header over a real host: each strip edits its own track's sends
// whatever track is current, frames a drag with its host parameter's gestures, shows only its
// track's changes, lights the header over its column; the header's lights ignore the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "editor/panels/performance/FxSendPanel.h"
#include "plugin/SynthMode.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class FxSendTest : public y5test::PanelRig {
protected:
    // Filled in track order by SetUp, so a strip's index is its track, 0 to 7.
    std::vector<CY5TablePanel*> strips;
    CY5TablePanel* header = nullptr;

    // Mode and page are set before the header and strips are built, so the panels start on the
    // multi's master effects page.
    void SetUp() override {
        PanelRig::SetUp();
        host.SetMode(kModeMulti, false);
        host.SetPage(kPageMasterFx, false);
        header = Build(PanelSlot::FxSendParamName);
        for (int32_t track = 0; track < 8; ++track)
            strips.push_back(Build(PanelSlot::FxSend, track));
        ASSERT_NE(header, nullptr);
    }
    // Hides the rig's one-argument Knob, which takes just a row.
    CJelControl& Knob(int32_t track, int row) { return *strips[static_cast<size_t>(track)]->GetRowControl(row); }
    JelPoint On(CJelControl& control) { return JelPoint{control.GetRect().left + 120, control.GetRect().top + 60}; }
};

TEST_F(FxSendTest, AStripEditsItsOwnTracksSendAndFramesTheDrag) {
    // The current track differs from the dragged one, so an edit sent to the current track would
    // change track 6 and fail the loop below.
    host.SelectTimbre(6);
    for (int32_t t = 0; t < 8; ++t)
        host.SetTimbreParameter(t, kTimbreSend2, 0, 10, 0);
    owner.gestures.clear();
    DragUp(On(Knob(3, kSend2)), 40);
    EXPECT_GT(Timbre(kTimbreSend2, 3), 10);
    for (int32_t t = 0; t < 8; ++t) {
        if (t != 3) {
            EXPECT_EQ(Timbre(kTimbreSend2, t), 10) << t;
        }
    }
    EXPECT_EQ(Knob(3, kSend2).GetValue(), Timbre(kTimbreSend2, 3));
    // Stops here on fewer than two entries, since front() needs one and begin and end must be
    // separate.
    ASSERT_GE(owner.gestures.size(), 2u);
    // MainLinkTest numbers parameters 1 + 15 * track + offset; 60 is 1 + 15 * 3 + 14, within track
    // 3's range.
    EXPECT_EQ(owner.gestures.front(), std::make_pair('b', 60));
    EXPECT_EQ(owner.gestures.back(), std::make_pair('e', 60));
    // A Command-click resets the send.
    Click(On(Knob(3, kSend2)), kCommand);
    // The reset goes to 0, not back to the 10 held before the drag.
    EXPECT_EQ(Timbre(kTimbreSend2, 3), 0);
}

TEST_F(FxSendTest, AStripShowsOnlyItsOwnTracksChanges) {
    for (int32_t t = 0; t < 8; ++t)
        host.SetTimbreParameter(t, kTimbreSend1, 0, 20, 0);
    host.SetTimbreParameter(4, kTimbreSend1, 0, 77, 0);
    for (int32_t t = 0; t < 8; ++t) {
        // No idle pass runs after the host calls, so the knob must already hold the new value.
        EXPECT_EQ(Knob(t, kSend1).GetValue(), t == 4 ? 77 : 20) << t;
        EXPECT_STREQ(static_cast<CQRVCtrlKnob&>(Knob(t, kSend1)).GetText(), t == 4 ? "77" : "20") << t;
    }
}

TEST_F(FxSendTest, TheHeaderLightsTheColumnUnderThePointerAndIgnoresPresses) {
    for (const int row : {kSend1, kSend2}) {
        Move(On(Knob(5, row)));
        EXPECT_EQ(header->GetRowControl(kSendLight1)->GetValue(), row == kSend1 ? 1 : 0) << row;
        EXPECT_EQ(header->GetRowControl(kSendLight2)->GetValue(), row == kSend2 ? 1 : 0) << row;
    }
    // The loop ended over kSend2, leaving this light at 1; a press that toggled it would read 0.
    CJelControl& light = *header->GetRowControl(kSendLight2);
    Click(JelPoint{light.GetRect().left + 10, light.GetRect().top + 10});
    EXPECT_EQ(light.GetValue(), 1);
}

} // namespace
