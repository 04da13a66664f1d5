// The modulation generator panels over a real host: the frequency knob of the sync state, typed
// values stored as the knob shows them in both states, the target switches' bits, the second
// target and the pitch generator's place by the oscillator mode, and the division menu working
// only while synced.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/panels/program/MgPanel.h"
#include "framework/PopupMenu.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class MgPanelTest : public y5test::PanelRig {
protected:
    // Double click on the knob's text box, then the text (none: the entry as it was pre-filled).
    void TypeInto(int row, const char* text) {
        DoubleClick(At(row, 60, 66));
        ASSERT_TRUE(Knob(row).IsEditing()) << row;
        if (*text) {
            Key(8, kJelKeyBackspace);
            Key(8, kJelKeyBackspace);
            Key(8, kJelKeyBackspace);
            Type(text);
        }
        Key(13, kJelKeyEnter);
    }
    void SetMode(int32_t mode) { host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, mode, 0); }
    void ToggleSync() { Click(At(kMgTempoSync, 20, 20)); }
};

// Tempo sync swaps the frequency knobs on the next pass; each takes typed numbers as it shows
// them: the free rate as it stands, the synced times as 16 - times held to 0..15, and an entry
// committed as it was pre-filled stores what was there.
TEST_F(MgPanelTest, TempoSyncSwapsTheFrequencyKnobsAndTypedValuesStoreWhatTheyShow) {
    SetGlobal(kGlobalKeyFocus, 1);
    for (const PanelSlot slot : {PanelSlot::MgPitch, PanelSlot::MgVdf, PanelSlot::MgVda}) {
        DestroyPanels();
        ASSERT_NE(Build(slot), nullptr);
        const int32_t first = slot == PanelSlot::MgPitch ? kProgPitchMgFlagA
                              : slot == PanelSlot::MgVdf ? kProgVdfMgFlagA
                                                         : kProgVdaMgFlagA;
        const int32_t sync = first + kMgRoleTempoSync, frequency = first + kMgRoleFrequency;
        ASSERT_EQ(Program(sync), 0);
        EXPECT_TRUE(Knob(kMgFreeRate).IsVisible());
        EXPECT_FALSE(Knob(kMgSyncedRate).IsVisible());
        TypeInto(kMgFreeRate, "40");
        EXPECT_EQ(Program(frequency), 40);
        EXPECT_STREQ(Knob(kMgFreeRate).GetText(), "40");

        ToggleSync();
        EXPECT_EQ(Program(sync), 1);
        Idle();
        EXPECT_FALSE(Knob(kMgFreeRate).IsVisible());
        EXPECT_TRUE(Knob(kMgSyncedRate).IsVisible());
        const struct {
            int32_t stored;
            const char* shown;
        } shown[] = {{0, "16"}, {15, "01"}, {3, "13"}};
        for (const auto& c : shown) {
            SetProgram(frequency, c.stored);
            EXPECT_STREQ(Knob(kMgSyncedRate).GetText(), c.shown) << c.stored;
            EXPECT_EQ(Knob(kMgSyncedRate).GetValue(), c.stored);
        }
        TypeInto(kMgSyncedRate, "");
        EXPECT_EQ(Program(frequency), 3) << "the pre-filled text is what the knob shows";
        const struct {
            const char* typed;
            int32_t stored;
        } typed[] = {{"04", 12}, {"16", 0}, {"1", 15}, {"20", 0}, {"0", 15}};
        for (const auto& c : typed) {
            SetProgram(frequency, 7);
            TypeInto(kMgSyncedRate, c.typed);
            EXPECT_EQ(Program(frequency), c.stored) << c.typed;
        }
        ToggleSync();
        Idle();
        EXPECT_TRUE(Knob(kMgFreeRate).IsVisible());
        EXPECT_STREQ(Knob(kMgFreeRate).GetText(), "40");
    }
}

// Each target switch flips its own bit; the second works only in double mode, and the pitch
// generator hides it and moves right in drum-kit mode.
TEST_F(MgPanelTest, TargetsAndTheOscillatorMode) {
    SetMode(1);
    ASSERT_NE(Build(PanelSlot::MgVdf), nullptr);
    host.SetProgramParameter(0, kProgVdfMgTargets, 2, 0);
    EXPECT_EQ(Control(kMgTarget1).GetValue(), 0);
    EXPECT_EQ(Control(kMgTarget2).GetValue(), 1);
    Click(At(kMgTarget1, 20, 20));
    EXPECT_EQ(Program(kProgVdfMgTargets), 3);
    Click(At(kMgTarget2, 20, 20));
    EXPECT_EQ(Program(kProgVdfMgTargets), 1);
    EXPECT_TRUE(Control(kMgTarget2).IsEnabled());
    SetMode(2);
    Idle();
    EXPECT_FALSE(Control(kMgTarget2).IsEnabled());
    EXPECT_TRUE(Control(kMgTarget2).IsVisible());
    EXPECT_EQ(current->GetRect().left, 732);

    ASSERT_NE(Build(PanelSlot::MgPitch), nullptr);
    EXPECT_EQ(current->GetRect().left, kMgPitchDrumsX);
    EXPECT_FALSE(Control(kMgTarget2).IsVisible());
    SetMode(0);
    Idle();
    EXPECT_TRUE(Control(kMgTarget2).IsVisible());
    EXPECT_FALSE(Control(kMgTarget2).IsEnabled());
}

// The division's display and menu work only while synced: a click then checks the current
// division, a choice sends its value unless it is the current one; a Command-click resets.
TEST_F(MgPanelTest, TheDivisionMenuWorksWhileSynced) {
    ASSERT_NE(Build(PanelSlot::MgVda), nullptr);
    EXPECT_FALSE(Control(kMgDivisionMenu).IsEnabled());
    Click(At(kMgDivisionMenu, 10, 10));
    EXPECT_EQ(current->GetPopupMenu(kMgDivisionMenu), nullptr) << "no menu while free-running";
    host.SetProgramParameter(0, kProgVdaMgTempoSync, 0, 0);
    Idle();
    ASSERT_TRUE(Control(kMgDivisionMenu).IsEnabled());
    host.SetProgramParameter(0, kProgVdaMgTempoDivision, 3, 0);
    EXPECT_STREQ(Control(kMgDivision).GetText(), " 1/4");
    Click(At(kMgDivisionMenu, 10, 10));
    CJelPopupMenu* menu = current->GetPopupMenu(kMgDivisionMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Items()[3].state, 1);
    EXPECT_EQ(menu->Items()[0].state, 0);
    const int32_t code = menu->MenuId() << 16;
    current->ApplyPopupChoice(kMgDivisionMenu, code | 6);
    EXPECT_EQ(Program(kProgVdaMgTempoDivision), 6);
    EXPECT_STREQ(Control(kMgDivision).GetText(), "1/8T");
    Click(At(kMgDivisionMenu, 10, 10), kCommand);
    EXPECT_EQ(Program(kProgVdaMgTempoDivision), 0);
}

} // namespace
