// The MIDI page's rows over a sounding host: the zone bars set each track's key and velocity
// windows (and notes outside them stay silent), note learn fills a box from a played note on
// every row of the channel, the channel menu and the filter switches decide what each track
// receives, and the column lights follow the rows under the pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "editor/kit/Y5CtrlZoneBar.h"
#include "editor/panels/performance/MidiPanel.h"
#include "framework/PopupMenu.h"
#include "plugin/SynthMode.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"
#include "tests/editor/panels/performance/ScriptedMenus.h"
#include "tests/plugin/SoundingHost.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

using ScriptedRow = y5test::ScriptedMenus<CY5ContainerMidi>;

class MidiPageTest : public y5test::PanelRig {
protected:
    static constexpr JelPoint kNowhere{1890, 1390}; // the layer's background, below every row
    y5test::SoundingHost sounding;
    CY5Host& synth = *sounding.host;
    std::vector<std::unique_ptr<ScriptedRow>> rows;

    void SetUp() override {
        PanelRig::SetUp();
        sounding.owner.loopBack = &synth;
    }
    void TearDown() override {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            (*it)->Destroy();
        rows.clear();
        PanelRig::TearDown();
    }
    // Tracks 0..count-1 play program 0 on output pairs 2, 3, ... (channels 2, 4, ...), each with
    // its row on the page.
    void MakeRows(uint32_t mode, int count) {
        synth.SetMode(mode, false);
        for (int t = 0; t < count; ++t) {
            synth.LoadProgramToTimbreByNumber(t, 0);
            synth.SetTimbreParameter(t, kTimbreOutputAB, 2 + t, 0, 0);
            synth.SetTimbreParameter(t, kTimbreMidiChannel, t, 0, 0);
            auto row = std::make_unique<ScriptedRow>();
            ASSERT_TRUE(row->Attach(&layer, &synth, t));
            row->RequestRefresh(false); // as the page asks of its rows when it is shown
            rows.push_back(std::move(row));
        }
        sounding.Render(4); // the engine takes the new performance
        IdleRows();
    }
    // The editor's idle pass: the notices of the last render, then the rows.
    void IdleRows() {
        synth.DeliverDeferredNotifications();
        for (auto& row : rows) {
            row->CheckRefreshRequest();
            row->Idle(16);
        }
    }
    ScriptedRow& Row(int t) { return *rows[static_cast<size_t>(t)]; }
    CY5CtrlZoneBar& Zone(int t, int bar) { return *Row(t).GetZoneBar(bar); }
    // A point on a zone bar: a value box (end 0 bottom, 1 top) or, for end -1, the meter between.
    JelPoint OnZone(int t, int bar, int end) {
        const JelRect& r = Zone(t, bar).GetRect();
        const ZoneBarDescriptor& d = Zone(t, bar).GetDescriptor();
        if (end < 0)
            return JelPoint{r.left + d.meterX + 60, r.top + d.meterY + 8};
        return JelPoint{r.left + (end ? d.topBoxX : d.bottomBoxX) + 20, r.top + (end ? d.topBoxY : d.bottomBoxY) + 20};
    }
    void TypeEnd(int t, int bar, int end, const char* text) {
        DoubleClick(OnZone(t, bar, end));
        ASSERT_TRUE(Zone(t, bar).IsEditing()) << text;
        Type(text);
        Key(13, kJelKeyEnter);
        Click(kNowhere); // the click elsewhere that ends the learn
    }
    // All sound off on every channel, and the fades rendered away.
    void Silence() {
        for (uint8_t channel = 0; channel < 16; ++channel)
            sounding.Midi(static_cast<uint8_t>(0xB0 | channel), 120, 0);
        sounding.Render(200);
    }
    int32_t Track(int t, int32_t id) { return static_cast<int32_t>(synth.GetTimbreParameter(t, id)); }

    // Which tracks' output pairs sound over a note played on a channel.
    std::vector<bool> Heard(int channel, int note, int velocity) {
        sounding.Midi(static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note), static_cast<uint8_t>(velocity));
        const y5test::Channels out = sounding.Render(64);
        sounding.Midi(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0);
        Silence();
        std::vector<bool> heard;
        // Pair 2 + t (channels 2 + 2t): a note of program 0 gives an energy of about 2 there, what
        // is left of an earlier note's effect tail after Silence() under 0.2.
        for (size_t t = 0; t < rows.size(); ++t)
            heard.push_back(y5test::Energy(out[2 + 2 * t]) > 0.5);
        return heard;
    }
    // Whether track t (on channel 0) is held by the damper: still sounding long after the note-off
    // (a released note has died away by then, but for its reverb tail, a tenth of the held note's
    // energy).
    bool Sustained(int t) {
        auto late = [&](bool damper) {
            sounding.Midi(0x90, 60, 100);
            if (damper)
                sounding.Midi(0xB0, 64, 127);
            sounding.Render(16);
            sounding.Midi(0x80, 60, 0);
            sounding.Render(400);
            const y5test::Channels out = sounding.Render(32);
            sounding.Midi(0xB0, 64, 0);
            Silence();
            return y5test::Energy(out[static_cast<size_t>(2 + 2 * t)]);
        };
        const double held = late(true), released = late(false);
        return held > 5 * released + 1e-6;
    }
};

// Typed ends set the windows: the bottom never passes the top (a bottom typed above the top takes
// the top along), and a note or velocity outside a track's window leaves it silent.
TEST_F(MidiPageTest, ZoneBarsSetTheWindowsThatDecideWhatSounds) {
    MakeRows(kModeMulti, 1);
    TypeEnd(0, CY5ContainerMidi::kKeyBar, 1, "B3");
    EXPECT_EQ(Track(0, kTimbreKeyTop), 59);
    EXPECT_EQ(Zone(0, CY5ContainerMidi::kKeyBar).GetTopValue(), 59) << "the notice shows it";
    EXPECT_EQ(Heard(0, 60, 100), std::vector<bool>{false});
    EXPECT_EQ(Heard(0, 59, 100), std::vector<bool>{true});

    TypeEnd(0, CY5ContainerMidi::kKeyBar, 0, "C5");
    EXPECT_EQ(Track(0, kTimbreKeyBottom), 72);
    EXPECT_EQ(Track(0, kTimbreKeyTop), 72);
    EXPECT_EQ(Zone(0, CY5ContainerMidi::kKeyBar).GetTopValue(), 72);
    EXPECT_EQ(Heard(0, 71, 100), std::vector<bool>{false});
    EXPECT_EQ(Heard(0, 72, 100), std::vector<bool>{true});

    TypeEnd(0, CY5ContainerMidi::kVelocityBar, 0, "100");
    EXPECT_EQ(Track(0, kTimbreVelocityBottom), 100);
    EXPECT_EQ(Heard(0, 72, 99), std::vector<bool>{false});
    EXPECT_EQ(Heard(0, 72, 100), std::vector<bool>{true});
}

// A double click between the boxes opens the window fully (velocity from 1); a Command-click
// resets both ends to their defaults.
TEST_F(MidiPageTest, DoubleClickOpensAndCommandClickResetsBothEnds) {
    MakeRows(kModeMulti, 1);
    const struct {
        int bar;
        int32_t bottomId, topId, fullBottom;
    } bars[] = {{CY5ContainerMidi::kKeyBar, kTimbreKeyBottom, kTimbreKeyTop, 0},
                {CY5ContainerMidi::kVelocityBar, kTimbreVelocityBottom, kTimbreVelocityTop, 1}};
    for (const auto& b : bars) {
        synth.SetTimbreParameter(0, b.topId, 0, 90, 0);
        synth.SetTimbreParameter(0, b.bottomId, 0, 40, 0);
        DoubleClick(OnZone(0, b.bar, -1));
        EXPECT_EQ(Track(0, b.bottomId), b.fullBottom) << b.bar;
        EXPECT_EQ(Track(0, b.topId), 127) << b.bar;

        synth.SetTimbreParameter(0, b.topId, 0, 90, 0);
        synth.SetTimbreParameter(0, b.bottomId, 0, 40, 0);
        Click(OnZone(0, b.bar, -1), kCommand);
        EXPECT_EQ(Track(0, b.topId), 127) << b.bar;
        EXPECT_LT(Track(0, b.bottomId), 40) << b.bar;
    }
}

// Note learn in Combi: a double click on the key bar's top box arms the host's learn; a note on
// the channel shows as the box's selected text on every row whose timbre is on that channel (and
// on no other), Return stores it; leaving the box instead disarms the learn and shows the stored
// end again.
TEST_F(MidiPageTest, NoteLearnFillsEveryRowOfTheChannel) {
    MakeRows(kModeCombi, 3);
    synth.SetTimbreParameter(2, kTimbreMidiChannel, 0, 0, 0);
    const int key = CY5ContainerMidi::kKeyBar;
    DoubleClick(OnZone(0, key, 1));
    EXPECT_EQ(synth.GetNoteLearn0(), 1);
    sounding.Midi(0x90, 64, 100);
    sounding.Render(1);
    sounding.Midi(0x80, 64, 0);
    IdleRows();
    for (int t : {0, 2}) {
        ASSERT_TRUE(Zone(t, key).IsEditing()) << t;
        EXPECT_STREQ(Zone(t, key).GetEngine()->GetText(), "E 4") << t;
    }
    EXPECT_FALSE(Zone(1, key).IsEditing()) << "another channel";
    Key(13, kJelKeyEnter);
    EXPECT_EQ(Track(0, kTimbreKeyTop), 64);

    synth.SetTimbreParameter(0, kTimbreKeyTop, 0, 100, 0);
    DoubleClick(OnZone(0, key, 1));
    sounding.Midi(0x90, 50, 100);
    sounding.Render(1);
    IdleRows();
    Click(kNowhere);
    EXPECT_EQ(synth.GetNoteLearn0(), 0);
    EXPECT_EQ(Track(0, kTimbreKeyTop), 100);
    EXPECT_EQ(Zone(0, key).GetTopValue(), 100);
}

// The channel menu opens over the field with the track's channel checked and moves the track to
// the chosen channel; a filter switch press stops (and the next one lets through) its messages:
// here the damper, which keeps a released note sounding only while it passes.
TEST_F(MidiPageTest, ChannelAndFilterSwitchesDecideWhatEachTrackReceives) {
    MakeRows(kModeMulti, 2);
    EXPECT_EQ(Heard(0, 60, 100), (std::vector<bool>{true, false}));
    Row(1).answers = {(kMidiChannelGhost + 1) << 16 | 0};
    current = &Row(1);
    Click(At(kMidiChannelGhost, 10, 10));
    ASSERT_EQ(Row(1).openedAt.size(), 1u);
    EXPECT_EQ(Row(1).GetPopupMenu(kMidiChannelGhost)->Items()[1].state, 1) << "channel 2 checked";
    EXPECT_EQ(Track(1, kTimbreMidiChannel), 0);
    IdleRows();
    EXPECT_STREQ(Row(1).GetChannelField()->GetText(), "01");
    EXPECT_EQ(Heard(0, 60, 100), (std::vector<bool>{true, true}));
    EXPECT_EQ(Heard(1, 60, 100), (std::vector<bool>{false, false}));

    current = &Row(0);
    EXPECT_EQ(Control(kMidiFilterDamper).GetValue(), 0) << "dark while damper messages pass";
    EXPECT_TRUE(Sustained(0));
    Click(At(kMidiFilterDamper, 20, 20));
    IdleRows();
    EXPECT_EQ(Control(kMidiFilterDamper).GetValue(), 1) << "lit while they are filtered out";
    EXPECT_FALSE(Sustained(0));
    EXPECT_TRUE(Sustained(1)) << "the other track's filter is its own";
    current = &Row(1);
    EXPECT_EQ(Control(kMidiFilterDamper).GetValue(), 0);
    current = &Row(0);
    Click(At(kMidiFilterDamper, 20, 20));
    IdleRows();
    EXPECT_EQ(Control(kMidiFilterDamper).GetValue(), 0);
    EXPECT_TRUE(Sustained(0));
}

// Each filter switch against what its kind of message does to the track: all dark and every kind
// passing at first; a press filters the kind out and lights the switch, the next lets it through
// and darkens it again.
TEST_F(MidiPageTest, AFilterSwitchIsLitWhileItsMessagesAreFilteredOut) {
    MakeRows(kModeMulti, 1);
    current = &Row(0);
    auto program = [&] { return synth.GetMultiEditBuffer().Timbre(0).Get(TimbreRecord::kProgram); };
    // Each check leaves the track as it found it: program 0, channel controllers at rest.
    auto programChangePasses = [&] {
        sounding.Midi(0xC0, 1, 0);
        sounding.Render(1);
        const bool passed = program() == 1;
        sounding.Midi(0xC0, 0, 0);
        sounding.Render(1);
        return passed;
    };
    auto volumePasses = [&] { // volume 0 silences the track
        sounding.Midi(0xB0, 7, 0);
        const bool passed = !Heard(0, 60, 100)[0];
        sounding.Midi(0xB0, 7, 127);
        return passed;
    };
    auto afterTouchPasses = [&] { // full pressure takes the whole level away
        synth.SetProgramParameter(0, kProgAfterTouch5, 0, -99);
        sounding.Midi(0xD0, 127, 0);
        const bool passed = !Heard(0, 60, 100)[0];
        sounding.Midi(0xD0, 0, 0);
        synth.SetProgramParameter(0, kProgAfterTouch5, 0, 0);
        return passed;
    };
    auto damperPasses = [&] { return Sustained(0); };
    const struct {
        int row;
        std::function<bool()> passes;
    } cases[] = {{kMidiFilterProgram, programChangePasses},
                 {kMidiFilterControl, volumePasses},
                 {kMidiFilterAfterTouch, afterTouchPasses},
                 {kMidiFilterDamper, damperPasses}};

    ASSERT_EQ(program(), 0);
    ASSERT_TRUE(Heard(0, 60, 100)[0]);
    for (const auto& c : cases) {
        EXPECT_EQ(Control(c.row).GetValue(), 0) << c.row;
        EXPECT_TRUE(c.passes()) << c.row;
    }
    for (const auto& c : cases) {
        Click(At(c.row, 20, 20));
        IdleRows();
        EXPECT_EQ(Control(c.row).GetValue(), 1) << c.row;
        EXPECT_FALSE(c.passes()) << c.row;
        Click(At(c.row, 20, 20));
        IdleRows();
        EXPECT_EQ(Control(c.row).GetValue(), 0) << c.row;
        EXPECT_TRUE(c.passes()) << c.row;
    }
}

// A received note marks the key bar; a new channel clears the marks.
TEST_F(MidiPageTest, NoteMarksFollowTheTrackAndClearWithTheChannel) {
    MakeRows(kModeMulti, 1);
    const int key = CY5ContainerMidi::kKeyBar;
    sounding.Midi(0x90, 60, 100);
    sounding.Render(1);
    IdleRows();
    EXPECT_NE(Zone(0, key).GetMark(60), 0);
    synth.SetTimbreParameter(0, kTimbreMidiChannel, 5, 0, 0);
    EXPECT_EQ(Zone(0, key).GetMark(60), 0);
}

// A quiet clear tells nothing; the host's cleared notice has the track's row redraw with the
// cleared settings on the next pass.
TEST_F(MidiPageTest, ARowRedrawsWhenTheHostClearsItsTrack) {
    MakeRows(kModeMulti, 2);
    synth.SetTimbreParameter(1, kTimbreTranspose, 0, 7, 0);
    synth.SetTimbreParameter(1, kTimbreKeyTop, 0, 90, 0);
    synth.ClearTimbre(1, 0);
    ASSERT_NE(Track(1, kTimbreTranspose), 7);
    ASSERT_NE(Track(1, kTimbreKeyTop), 90);
    IdleRows();
    current = &Row(1);
    ASSERT_EQ(Control(kMidiTranspose).GetValue(), 7) << "nothing told yet";
    synth.NotifyTimbreCleared(1);
    EXPECT_FALSE(Row(0).IsRefreshWanted());
    IdleRows();
    EXPECT_EQ(Control(kMidiTranspose).GetValue(), Track(1, kTimbreTranspose));
    EXPECT_EQ(Zone(1, CY5ContainerMidi::kKeyBar).GetTopValue(), Track(1, kTimbreKeyTop));
}

} // namespace
