// The drum-kit key edit panel over a real host: the edit key chosen by typing, by the arrows with
// their key repeat, or by a played note, every control showing that key's record, edits reaching
// only that key, the group and output fields, and what a Command-click resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/panels/program/DrumKitEditPanel.h"
#include "framework/CharEditText.h"
#include "framework/KeyFocus.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class DrumKitEditTest : public y5test::PanelRig {
protected:
    void SetUp() override {
        PanelRig::SetUp();
        host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, 2, 0);
        Build(PanelSlot::DrumKitEdit);
    }
    int32_t Part() { return host.GetCurrentTimbre(); }
    int32_t EditKey() { return host.GetDrumEditKey(Part()); }
    void SelectKey(int32_t key) {
        host.SetDrumEditKey(Part(), key);
        Idle(2);
    }
    CJelCtrlCharEditText& Field(int row) { return static_cast<CJelCtrlCharEditText&>(Control(row)); }
    void TypeInto(int row, const char* text) {
        DoubleClick(At(row, 20, 20));
        ASSERT_TRUE(Field(row).IsEditing()) << text;
        Field(row).SelectAll();
        Type(text);
        Key(13, kJelKeyEnter);
        Idle(2);
    }
    std::string SoundName() {
        char name[32] = {};
        host.GetDrumKeySoundName(Part(), name);
        return std::string(name, 12);
    }
};

// Each key keeps its own record: after a change of the edit key every control shows the new key's
// values, and an edit through the panel changes that key alone.
TEST_F(DrumKitEditTest, EveryControlShowsTheEditKeysRecordAndEditsOnlyIt) {
    SelectKey(36);
    SetProgram(kProgDrumKeyPan, 20);
    SetProgram(kProgDrumKeyField7, -5);
    SetProgram(kProgDrumKeyOutput, 1);
    SetProgram(kProgDrumKeyField12, 3);
    SelectKey(38);
    SetProgram(kProgDrumKeyPan, 50);
    SetProgram(kProgDrumKeyField7, 110);
    SetProgram(kProgDrumKeyOutput, 0);
    SetProgram(kProgDrumKeyField12, 0);

    const struct {
        int32_t key;
        const char *number, *pan, *tune, *output, *group;
    } shown[] = {{36, "036:C 2", "L30", "-005", "C+D", "003"}, {38, "038:D 2", "C00", "+110", "A+B", "OFF"}};
    for (const auto& s : shown) {
        SelectKey(s.key);
        EXPECT_STREQ(Field(kKeyNumber).GetText(), s.number);
        EXPECT_EQ(Field(kKeyNumber).GetValue(), s.key);
        EXPECT_STREQ(Knob(kKeyPan).GetText(), s.pan);
        EXPECT_STREQ(Knob(kKeyTune).GetText(), s.tune);
        EXPECT_STREQ(Field(kKeyOutput).GetText(), s.output);
        EXPECT_STREQ(Field(kKeyGroup).GetText(), s.group);
        EXPECT_EQ(std::string(Field(kKeySound).GetText()).substr(0, 12), SoundName().substr(0, 12));
        EXPECT_EQ(Field(kKeySound).GetValue(), host.GetDrumKeySoundNumber(Part()));
    }

    // Key 38 is shown: typed pan R10 and a dragged decay go to key 38 only.
    DoubleClick(At(kKeyPan, 60, 66));
    ASSERT_TRUE(Knob(kKeyPan).IsEditing());
    Type("R10");
    Key(13, kJelKeyEnter);
    const int32_t decay = Program(kProgDrumKeyField9);
    DragUp(At(kKeyDecay, 70, 70), 20);
    EXPECT_EQ(Program(kProgDrumKeyPan), 60);
    EXPECT_GT(Program(kProgDrumKeyField9), decay);
    SelectKey(36);
    EXPECT_EQ(Program(kProgDrumKeyPan), 20);
    EXPECT_EQ(Program(kProgDrumKeyField9), decay);
}

// The key field takes a note name or a number; other text means nothing. The arrows step the key
// at once and repeat while held: the second step after 34 idle passes.
TEST_F(DrumKitEditTest, TheKeyIsTypedOrSteppedWithRepeat) {
    const struct {
        const char* typed;
        int32_t key;
        const char* shown;
    } typed[] = {{"C#4", 61, "061:C#4"}, {"127", 127, "127:G 9"}, {"-", 127, "127:G 9"}, {"36", 36, "036:C 2"}};
    for (const auto& t : typed) {
        TypeInto(kKeyNumber, t.typed);
        EXPECT_EQ(EditKey(), t.key) << t.typed;
        EXPECT_STREQ(Field(kKeyNumber).GetText(), t.shown) << t.typed;
    }

    Press(At(kKeyUp, 10, 10));
    EXPECT_EQ(EditKey(), 37);
    Idle(33);
    EXPECT_EQ(EditKey(), 37);
    Idle(1);
    EXPECT_EQ(EditKey(), 38);
    Idle(10);
    EXPECT_EQ(EditKey(), 39);
    Release(At(kKeyUp, 10, 10));
    Idle(40);
    EXPECT_EQ(EditKey(), 39) << "released: no more steps";
    // A new hold starts the count again.
    Press(At(kKeyDown, 10, 10));
    Idle(33);
    EXPECT_EQ(EditKey(), 38);
    Release(At(kKeyDown, 10, 10));
    Idle(2);
    EXPECT_STREQ(Field(kKeyNumber).GetText(), "038:D 2");
}

// The group field: "off" in any case sets 0 and shows OFF, text with an O or F early on is
// refused, a number is taken.
TEST_F(DrumKitEditTest, TheGroupFieldTakesOffOrANumber) {
    SetProgram(kProgDrumKeyField12, 5);
    Idle(2);
    const struct {
        const char* typed;
        int32_t group;
        const char* shown;
    } cases[] = {{"Off", 0, "OFF"}, {"12", 12, "012"}, {"10f", 12, "012"}, {"OFF", 0, "OFF"}};
    for (const auto& c : cases) {
        TypeInto(kKeyGroup, c.typed);
        EXPECT_EQ(Program(kProgDrumKeyField12), c.group) << c.typed;
        EXPECT_STREQ(Field(kKeyGroup).GetText(), c.shown) << c.typed;
    }
}

// A Command-click on the key field restores the first edit key and nothing else; on the group
// field it restores the group alone; neither touches the key's output, which the output menu's
// own Command-click resets.
TEST_F(DrumKitEditTest, ACommandClickOnAFieldResetsOnlyWhatTheFieldShows) {
    const struct {
        int row;
        int32_t key, group, output;
    } cases[] = {{kKeyNumber, 0, 7, 1}, {kKeyGroup, 40, 0, 1}, {kKeyOutputMenu, 40, 7, 0}};
    for (const auto& c : cases) {
        SelectKey(40);
        SetProgram(kProgDrumKeyOutput, 1);
        SetProgram(kProgDrumKeyField12, 7);
        SelectKey(0);
        SetProgram(kProgDrumKeyOutput, 1);
        SetProgram(kProgDrumKeyField12, 7);
        SelectKey(40);
        Click(At(c.row, 10, 10), kCommand);
        Idle(2);
        EXPECT_EQ(EditKey(), c.key) << c.row;
        EXPECT_EQ(Program(kProgDrumKeyField12), c.group) << c.row;
        EXPECT_EQ(Program(kProgDrumKeyOutput), c.output) << c.row;
        EXPECT_FALSE(Field(c.row == kKeyOutputMenu ? kKeyOutput : c.row).IsEditing()) << c.row;
    }
}

// The output menu marks the key's output; a choice of the other item sets it.
TEST_F(DrumKitEditTest, TheOutputMenuSetsTheKeysOutput) {
    SetProgram(kProgDrumKeyOutput, 0);
    ASSERT_TRUE(current->PreparePopup(kKeyOutputMenu));
    const int32_t menuId = kKeyOutputMenu + 1;
    current->ApplyPopupChoice(kKeyOutputMenu, menuId << 16 | 1);
    Idle(2);
    EXPECT_EQ(Program(kProgDrumKeyOutput), 1);
    EXPECT_STREQ(Field(kKeyOutput).GetText(), "C+D");
}

// The switches: key learn and the drum sound browser light from the host; the receive flags
// send the inverse of what they show.
TEST_F(DrumKitEditTest, TheSwitchesActOnTheHost) {
    Click(At(kKeyFollows, 10, 10));
    EXPECT_EQ(host.GetDrumKeyFollowsNote(Part()), 1);
    EXPECT_EQ(Control(kKeyFollows).GetValue() & 1, 1);
    Click(At(kKeyBrowser, 10, 10));
    EXPECT_EQ(host.GetBrowserKind(), kBrowserDrumSound);
    EXPECT_EQ(Control(kKeyBrowser).GetValue() & 1, 1);
    Click(At(kKeyBrowser, 10, 10));
    EXPECT_EQ(host.GetBrowserKind(), kBrowserKindNone);
    const int32_t noteOff = Program(kProgDrumKeyFlag0);
    Click(At(kKeyNoteOff, 10, 10));
    EXPECT_EQ(Program(kProgDrumKeyFlag0), noteOff ^ 1);
}

} // namespace
