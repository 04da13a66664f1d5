// The after-touch and controller panels over a real host, built as page 8 builds them: the value
// texts of every format, typed text clamped by the host, knob 0 of the controller panel under the
// global pitch-bend setting ("GLB", disabled, its own cover, working again once cleared), the
// tempo-sync marks, the veil of a switched-off part with gestures doing nothing, and a host change
// of any shown parameter redrawing exactly its knob.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/kit/ControlFactory.h"
#include "editor/panels/program/AfterTouchTable.h"
#include "editor/panels/program/ControllerTable.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class AfterTouchControllerTest : public y5test::PanelRig {
protected:
    CY5TablePanel* afterTouch = nullptr;
    CY5TablePanel* controller = nullptr;

    void BuildPage() {
        afterTouch = Build(PanelSlot::AfterTouch);
        controller = Build(PanelSlot::Controller);
        ASSERT_NE(afterTouch, nullptr);
        ASSERT_NE(controller, nullptr);
    }
    CQRVCtrlKnob& On(CY5TablePanel* panel, int row) {
        current = panel;
        return Knob(row);
    }
    // The sum of the channels over a rectangle of the layer.
    long Brightness(int x, int y, int w, int h) {
        long sum = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const uint32_t p = Pixel(i, j);
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        return sum;
    }
    void Refresh() {
        afterTouch->RequestRefresh(false);
        controller->RequestRefresh(false);
        Idle();
    }
    void TypeInto(CY5TablePanel* panel, int row, const char* text) {
        current = panel;
        DoubleClick(At(row, 60, 66));
        ASSERT_TRUE(Knob(row).IsEditing());
        if (text[0] == '\b')
            Key(8, kJelKeyBackspace); // the selected text deleted: an empty entry
        else
            Type(text);
        Key(13, kJelKeyEnter);
    }
};

// Switching the edited part off ends a text entry on its page at the next refresh (no number
// field of the upper bar keeps the focus here).
TEST_F(AfterTouchControllerTest, SwitchingThePartOffEndsATextEntry) {
    BuildPage();
    current = afterTouch;
    DoubleClick(At(0, 60, 66));
    ASSERT_TRUE(Knob(0).IsEditing());
    Refresh();
    ASSERT_TRUE(Knob(0).IsEditing()) << "a refresh of a part that is on leaves the entry alone";
    host.ClearTimbre(host.GetCurrentTimbre(), 1);
    Refresh();
    EXPECT_FALSE(Knob(0).IsEditing());
}

TEST_F(AfterTouchControllerTest, KnobsShowTheirFormatsAndTakeTypedTextClamped) {
    BuildPage();
    const struct {
        bool controllerPanel;
        int row;
        int32_t id, value;
        const char* text;
    } shown[] = {
        {false, kAtPitch, kProgAfterTouch1, 0, "+00"},      {false, kAtPitch, kProgAfterTouch1, -12, "-12"},
        {false, kAtPitch, kProgAfterTouch1, 12, "+12"},     {false, kAtPitchMg, kProgAfterTouch2, 0, "00"},
        {false, kAtPitchMg, kProgAfterTouch2, 99, "99"},    {false, kAtCutoff, kProgAfterTouch3, -99, "-99"},
        {true, kCtlBendCutoff, kProgController2, 0, "+00"}, {true, kCtlPitchMgSpeed, kProgController4, 3, "3"},
        {true, kCtlVdfMgSpeed, kProgController6, 0, "0"},   {true, kCtlVdaMgSpeed, kProgController8, 2, "2"},
        {true, kCtlVdaMgDepth, kProgController7, 7, "07"},
    };
    for (const auto& c : shown) {
        SetProgram(c.id, c.value);
        EXPECT_STREQ(On(c.controllerPanel ? controller : afterTouch, c.row).GetText(), c.text) << c.id;
    }
    const struct {
        bool controllerPanel;
        int row;
        int32_t id;
        const char* typed;
        int32_t stored;
    } typed[] = {
        {true, kCtlPitchMgSpeed, kProgController4, "2", 2},
        {true, kCtlPitchMgSpeed, kProgController4, "15", 3},
        {false, kAtPitch, kProgAfterTouch1, "-5", -5},
        {false, kAtPitch, kProgAfterTouch1, "-30", -12},
        {false, kAtVdaMg, kProgAfterTouch6, "123", 99},
        // Refused: no number in it (letters the knob does not take, a lone sign, nothing).
        {false, kAtPitch, kProgAfterTouch1, "-", 1},
        {false, kAtPitch, kProgAfterTouch1, "+", 1},
        {false, kAtVdaMg, kProgAfterTouch6, "ab", 1},
        {false, kAtVdaMg, kProgAfterTouch6, "\b", 1},
    };
    for (const auto& c : typed) {
        SetProgram(c.id, 1);
        TypeInto(c.controllerPanel ? controller : afterTouch, c.row, c.typed);
        EXPECT_EQ(Program(c.id), c.stored) << c.typed;
    }
}

// Under the global pitch-bend setting knob 0 shows "GLB" with value 0, is disabled (a Command-click
// or a drag does nothing), keeps "GLB" through a notice of its parameter, wears the three-character
// cover with its text at 8 and the picture over it; cleared, it shows and edits the parameter
// again, and the next panel built has the plain cover and text offset.
TEST_F(AfterTouchControllerTest, BendKnobUnderTheGlobalPitchBendSetting) {
    SetProgram(kProgController1, 5);
    const long plainPicture = [&] {
        BuildPage();
        const long b = Brightness(680 + kGlobalBendPictureX, 116 + kGlobalBendPictureY, 40, 40);
        DestroyPanels();
        return b;
    }();
    SetGlobal(kGlobalPitchBendValid, 1);
    ASSERT_EQ(host.GetGlobalSetting(kGlobalPitchBendValid), 1);
    BuildPage();
    CQRVCtrlKnob& bend = On(controller, kCtlBendRange);
    EXPECT_STREQ(bend.GetText(), "GLB");
    EXPECT_EQ(bend.GetValue(), 0);
    EXPECT_FALSE(bend.IsEnabled());
    EXPECT_TRUE(On(controller, kCtlBendCutoff).IsEnabled());
    EXPECT_EQ(bend.GetDescriptor().coverBitmap, y5kit::SharedBitmap(kGlobalBendCover));
    EXPECT_EQ(bend.GetDescriptor().textBoxX, kGlobalBendTextX);
    EXPECT_EQ(bend.GetDisabledTextFill(), kGlobalBendTextFill);
    EXPECT_LT(Brightness(680 + kGlobalBendPictureX, 116 + kGlobalBendPictureY, 40, 40), plainPicture);

    current = controller;
    Click(At(kCtlBendRange, 70, 70), kCommand);
    DragUp(At(kCtlBendRange, 70, 70), 40);
    EXPECT_EQ(Program(kProgController1), 5);
    SetProgram(kProgController1, 7);
    EXPECT_STREQ(bend.GetText(), "GLB");

    SetGlobal(kGlobalPitchBendValid, 0);
    Idle();
    EXPECT_TRUE(bend.IsEnabled());
    EXPECT_STREQ(bend.GetText(), "+07");
    Click(At(kCtlBendRange, 70, 70), kCommand);
    EXPECT_EQ(Program(kProgController1), 0);

    DestroyPanels();
    BuildPage();
    EXPECT_EQ(On(controller, kCtlBendRange).GetDescriptor().coverBitmap,
              y5kit::SharedBitmap(kControllerRows[kCtlBendRange].art[0]));
    EXPECT_EQ(On(controller, kCtlBendRange).GetDescriptor().textBoxX, 32);
}

// A mark stands above the right-hand knob of each MG row whose tempo sync is on, drawn by the
// refresh: with the VDF MG's alone, exactly one, at (484, 600).
TEST_F(AfterTouchControllerTest, TempoSyncMarksFollowTheMgsSync) {
    BuildPage();
    std::vector<long> off;
    for (const auto& mark : kTempoSyncMarks)
        off.push_back(Brightness(680 + mark.x, 116 + mark.y, 60, 32));
    host.SetProgramParameter(host.GetCurrentTimbre(), kProgVdfMgTempoSync, 0, 0); // a toggle
    ASSERT_EQ(Program(kProgVdfMgTempoSync), 1);
    Refresh();
    for (size_t i = 0; i < std::size(kTempoSyncMarks); ++i) {
        const long now = Brightness(680 + kTempoSyncMarks[i].x, 116 + kTempoSyncMarks[i].y, 60, 32);
        if (kTempoSyncMarks[i].tempoSyncId == kProgVdfMgTempoSync)
            EXPECT_NE(now, off[i]);
        else
            EXPECT_EQ(now, off[i]) << i;
    }
}

// With the part off both panels are veiled over every pixel and no knob gesture changes anything.
TEST_F(AfterTouchControllerTest, ASwitchedOffPartIsVeiledAndKnobsDoNothing) {
    BuildPage();
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id)
        SetProgram(id, 2);
    Idle(2);
    const JelRect page{0, 116, 680 + 1196, 116 + 1084};
    std::vector<uint32_t> before;
    for (int y = page.top; y < page.bottom; y += 11)
        for (int x = page.left; x < page.right; x += 11)
            before.push_back(Pixel(x, y));
    host.ClearTimbre(host.GetCurrentTimbre(), 1);
    // The cleared program's values set back as they were.
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id)
        SetProgram(id, 2);
    Idle(2);
    auto unveiled = [&] {
        size_t i = 0;
        int wrong = 0;
        for (int y = page.top; y < page.bottom; y += 11)
            for (int x = page.left; x < page.right; x += 11, ++i) {
                // The gap between the two panels is no panel's.
                if (x >= 668 && x < 680)
                    continue;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int c = static_cast<int>((before[i] >> shift) & 0xFF);
                    wrong += std::abs(static_cast<int>((Pixel(x, y) >> shift) & 0xFF) - c * 103 / 255) > 2;
                }
            }
        return wrong;
    };
    EXPECT_EQ(unveiled(), 0);
    // Notices while the part is off leave the veil whole.
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id) {
        SetProgram(id, 7);
        SetProgram(id, 2);
    }
    Idle(2);
    EXPECT_EQ(unveiled(), 0) << "after notices";
    for (CY5TablePanel* panel : {afterTouch, controller}) {
        current = panel;
        for (int row = 0; row < panel->GetTable().rowCount; ++row) {
            EXPECT_FALSE(Control(row).IsEnabled());
            Click(At(row, 70, 70), kCommand);
            DragUp(At(row, 70, 70), 40);
        }
    }
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id)
        EXPECT_EQ(Program(id), 2) << id;
}

// Every parameter the page shows, changed by the host (as automation or a chunk would), marks
// exactly its knob; the next two passes send exactly that knob's rectangle.
TEST_F(AfterTouchControllerTest, AHostChangeRedrawsExactlyItsKnob) {
    BuildPage();
    for (CY5TablePanel* panel : {afterTouch, controller}) {
        const PanelTable& table = panel->GetTable();
        for (int row = 0; row < table.rowCount; ++row) {
            const int32_t id = table.rows[row].param.id;
            Idle(2);
            window.FlushDirtyRects();
            SetProgram(id, Program(id) == 1 ? 2 : 1);
            Idle(2);
            current = panel;
            EXPECT_EQ(window.GetDirtyUnion(), Control(row).GetRect()) << id;
        }
    }
}

} // namespace
