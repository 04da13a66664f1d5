// Values whose setter reads them from its first argument (the MIDI channel, the program's
// selectors) beside values it reads from the second: a popup row's chosen item and typed text
// reach the record's byte through the shared binder whichever argument carries them.
#include <gtest/gtest.h>

#include <functional>

#include "editor/panels/performance/MidiTable.h"
#include "editor/panels/program/DrumKitEditTable.h"
#include "editor/panels/program/MgTable.h"
#include "framework/CharEditText.h"
#include "framework/PopupMenu.h"
#include "plugin/SynthMode.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

// Both tests put the host in a known state, enter a value through a panel, and then read the byte
// straight from the host's record, so the main check does not depend on what the panel displays.
class PopupRowsTest : public y5test::PanelRig {
protected:
    // Program 0 goes into timbres 0 to 7 once the mode is set, so the loads happen in the mode
    // under test and the tracks the tests use (2, 3 and 5) have all been loaded.
    void Perform(uint32_t mode) {
        host.SetMode(mode, false);
        for (int t = 0; t < 8; ++t)
            host.LoadProgramToTimbreByNumber(t, 0);
    }
    // The record is looked up anew on each call and dereferenced unchecked, so the timbre must
    // have one.
    ProgramRecord& ProgramOf(int32_t timbre) { return *host.GetTimbreProgramRecord(timbre); }
};

// Each panel's popup row, an item other than the held one: the item's value lands in the record.
TEST_F(PopupRowsTest, AChosenItemReachesTheRecord) {
    const struct {
        const char* what;
        PanelSlot slot;
        int32_t track; // -1: the current timbre
        std::function<void()> setUp;
        // The item is an index into the row's item list, not the value stored; the loop below
        // looks the value up from it.
        int row, item;
        std::function<int32_t()> read;
    } cases[] = {
        {"MIDI channel (Multi)", PanelSlot::Midi, 3, [&] { Perform(kModeMulti); }, kMidiChannelGhost, 9,
         [&] { return int32_t{host.GetMultiEditBuffer().Timbre(3).Get(TimbreRecord::kMidiChannel)}; }},
        {"MIDI channel (Combi)", PanelSlot::Midi, 5, [&] { Perform(kModeCombi); }, kMidiChannelGhost, 15,
         [&] { return int32_t{host.GetCombiEditBuffer().Timbre(5).Get(TimbreRecord::kMidiChannel)}; }},
        {"MG division", PanelSlot::MgVda, -1, [] {}, kMgDivisionMenu, 6,
         [&] { return int32_t{ProgramOf(host.GetCurrentTimbre()).VdaMg().Get(y5::MgBlock::kNoteValue)}; }},
        {"drum key output", PanelSlot::DrumKitEdit, -1,
         [&] { host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, 2, 0); }, kKeyOutputMenu, 1,
         [&] {
             // Timbre and edited key are asked for at the moment of the read, so nothing is held
             // over from before setUp ran.
             const int32_t t = host.GetCurrentTimbre();
             return int32_t{ProgramOf(t).DrumKit().Key(host.GetDrumEditKey(t)).Get(DrumKeyRecord::kOutput)};
         }},
    };
    for (const auto& c : cases) {
        // The previous case's panels go first, because setUp may change the mode or the oscillator
        // mode under them.
        DestroyPanels();
        c.setUp();
        ASSERT_NE(Build(c.slot, c.track), nullptr) << c.what;
        const ControlRow& row = current->GetTable().rows[c.row];
        ASSERT_EQ(row.control, RowControl::kPopup) << c.what;
        const int32_t value = row.items[c.item].value;
        // A record that already held the value would let the case pass with nothing written.
        ASSERT_NE(c.read(), value) << c.what << ": starts elsewhere";
        ASSERT_TRUE(current->PreparePopup(c.row)) << c.what;
        // The choice packs the row plus one into the high 16 bits and the item into the low ones:
        // row 2 with item 9 would give 0x30009.
        current->ApplyPopupChoice(c.row, (c.row + 1) << 16 | c.item);
        EXPECT_EQ(c.read(), value) << c.what;
        Idle();
        // Preparing the menu again after the idle pass shows whether its marks follow the record:
        // the chosen item must now have state 1.
        ASSERT_TRUE(current->PreparePopup(c.row)) << c.what;
        EXPECT_EQ(current->GetPopupMenu(c.row)->Items()[static_cast<size_t>(c.item)].state, 1) << c.what;
    }
}

// Typed into fields of a channel (shown 1..16), a selector and a level of track 2: each number
// reaches its record byte.
TEST_F(PopupRowsTest, TypedTextReachesTheRecord) {
    Perform(kModeMulti);
    const BitmapId glyphs = BitmapIdOf("TextW6H9");
    // The channel row is mapped by one, so typing 12 must store 11; the other two rows have no map
    // and store the number as typed.
    const ControlRow rows[] = {
        EditTextRow(20, 20, 120, 40, TimbreParam(kTimbreMidiChannel), glyphs, nullptr, ValueText::kUnsigned)
            .Map({1, 1}),
        EditTextRow(20, 80, 120, 40, ProgramParam(kProgVdaMgTempoDivision), glyphs, nullptr, ValueText::kUnsigned),
        EditTextRow(20, 140, 120, 40, ProgramParam(kProgOsc2Delay), glyphs, nullptr, ValueText::kUnsigned),
    };
    CY5TablePanel own(MakePanelTable(40, 40, 300, 200, BitmapIdOf("ContainerBackAfterTouch"), rows));
    ASSERT_TRUE(own.Attach(&layer, &host, 2));
    Adopt(&own);
    current = &own;
    own.RequestRefresh(true);
    const struct {
        int row;
        const char* typed;
        std::function<int32_t()> read;
        int32_t expected;
    } cases[] = {
        {0, "12", [&] { return int32_t{host.GetMultiEditBuffer().Timbre(2).Get(TimbreRecord::kMidiChannel)}; }, 11},
        {1, "4", [&] { return int32_t{ProgramOf(2).VdaMg().Get(y5::MgBlock::kNoteValue)}; }, 4},
        {2, "37", [&] { return int32_t{ProgramOf(2).Get(ProgramRecord::kOsc2Delay)}; }, 37},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.read(), c.expected) << c.typed;
        auto& field = static_cast<CJelCtrlCharEditText&>(Control(c.row));
        DoubleClick(At(c.row, 20, 20));
        ASSERT_TRUE(field.IsEditing()) << c.typed;
        // With the held text selected, the typed digits replace it instead of joining it; Enter
        // then commits them.
        field.SelectAll();
        Type(c.typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(c.read(), c.expected) << c.typed;
    }
    Idle();
    // The way back through the map: the stored 11 is shown as 12.
    EXPECT_STREQ(static_cast<CJelCtrlCharEditText&>(Control(0)).GetText(), "12");
    own.Destroy();
}

} // namespace
