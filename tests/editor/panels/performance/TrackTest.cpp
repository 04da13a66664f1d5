// The track strips over a real host in Multi mode (track t listens on channel t), eight of them as
// the left band makes them: level, pan, mute and solo as the host's automation parameters of
// their track (gestures, values, texts, host automation coming back), mute and solo clicks under
// the host's rules, the program field, the MIDI light, the output pairs and the drum layout.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

#include "editor/kit/QRVCtrlFlash.h"
#include "editor/kit/Y5Controls.h"
#include "editor/panels/performance/TrackPanel.h"
#include "editor/panels/performance/TrackTable.h"
#include "plugin/SynthMode.h"
#include "records/ProgramParamTable.h"
#include "tests/editor/panels/performance/StripScript.h"
#include "tests/plugin/SoundingHost.h"

namespace {

using namespace y5panels;
using Strip = y5test::ScriptedStrip<CY5ContainerTrack>;
using Gestures = std::vector<std::pair<char, int32_t>>;

class TrackTest : public y5test::StripRig {
protected:
    std::array<Strip*, 8> strips{};

    void SetUp() override {
        StripRig::SetUp();
        host.SetMode(kModeMulti, false);
        SetGlobal(kGlobalAutomation, 1); // values travel through the plug-in host's automation
        // Every track plays a program: a multi starts with its tracks switched off.
        for (int t = 0; t < 8; ++t) {
            host.LoadProgramToTimbreByNumber(t, 10 * t);
            ASSERT_TRUE(host.IsTimbreActive(t)) << t;
        }
        for (int t = 0; t < 8; ++t)
            strips[static_cast<size_t>(t)] = MakeStrip<CY5ContainerTrack>(t);
    }
    void On(int track) { current = strips[static_cast<size_t>(track)]; }
    static int32_t Index(int track, int kind) { return 1 + 15 * track + kind; }
};

// A gesture on strip t's level, pan, mute or solo is framed by begin and end edit of 1 + 15 t +
// kind (of every linked track while the strip's track is linked), the value travels as host
// automation of that index, and the host's value and text are what the strip shows.
TEST_F(TrackTest, ItsControlsAreTheAutomationParametersOfTheirTrack) {
    struct Case {
        const char* what;
        int track, row, kind;
        std::vector<int> linked;
    };
    const Case cases[] = {
        {"level of 2", 2, kTrackLevel, 0, {}},
        {"pan of 5", 5, kTrackPan, 1, {}},
        {"mute of 0", 0, kTrackMute, 2, {}},
        {"solo of 7", 7, kTrackSolo, 3, {}},
        {"level of 2 linked with 5", 2, kTrackLevel, 0, {2, 5}},
        {"mute of 5 linked with 1 and 5", 5, kTrackMute, 2, {1, 5}},
    };
    for (const Case& c : cases) {
        for (int t = 0; t < 8; ++t)
            host.SetTimbreLink(t, 0);
        for (int t : c.linked)
            host.SetTimbreLink(t, 1);
        for (int t = 0; t < 8; ++t)
            host.SetTimbreParameter(t, kTimbreSolo, 0, 0, 0);
        host.SetTimbreParameter(c.track, kTimbreLevel, 0, 0, 0);
        host.SetTimbreParameter(c.track, kTimbrePan, 0, 50, 0);
        Idle(2);
        owner.gestures.clear();
        On(c.track);
        const int32_t before = Control(c.row).GetValue();
        if (c.row == kTrackLevel)
            Click(At(kTrackLevel, 12 + 150, 70)); // in the meter, three quarters along
        else if (c.row == kTrackPan)
            DragUp(At(kTrackPan, 145, 66), 40);
        else
            Click(At(c.row, 30, 20));
        Idle(2);
        const int32_t own = Index(c.track, c.kind);
        std::vector<int32_t> framed = c.linked.empty() ? std::vector<int32_t>{own} : std::vector<int32_t>{};
        for (int t : c.linked)
            framed.push_back(Index(t, c.kind));
        ASSERT_GE(owner.gestures.size(), framed.size() * 2 + 1) << c.what;
        for (size_t i = 0; i < framed.size(); ++i) {
            EXPECT_EQ(owner.gestures[i], std::make_pair('b', framed[i])) << c.what;
            EXPECT_EQ(owner.gestures[owner.gestures.size() - framed.size() + i], std::make_pair('e', framed[i]))
                << c.what;
        }
        int automated = 0;
        for (const auto& [what, index] : owner.gestures)
            automated += what == 'a' && index == own;
        EXPECT_GE(automated, 1) << c.what;
        const int32_t id = kHostParamKinds[c.kind].timbreParamId;
        const int32_t now = Timbre(id, c.track);
        EXPECT_NE(now, before) << c.what;
        EXPECT_EQ(Control(c.row).GetValue(), now) << c.what;
        const HostParamKindInfo& kind = kHostParamKinds[c.kind];
        EXPECT_NEAR(host.GetParameter(own), static_cast<float>(now - kind.offset) / (kind.steps - 1), 1e-4) << c.what;
        char text[32] = {};
        host.GetParameterDisplay(own, text, sizeof text);
        if (c.row == kTrackPan) {
            EXPECT_STREQ(text, Control(c.row).GetText()) << c.what;
        } else if (c.row == kTrackLevel) {
            EXPECT_EQ(std::atoi(text), now) << c.what;
        }
    }
}

// Host automation of a strip's index (from the host's thread as from the main one) moves that
// strip's control and no other, drawn within two idle passes.
TEST_F(TrackTest, HostAutomationMovesTheStripsControlsWithinTwoIdlePasses) {
    struct Case {
        int track, row, kind;
        float value;
        int32_t shown;
    };
    const Case cases[] = {
        {3, kTrackLevel, 0, 25.0f / 99, 25},
        {6, kTrackPan, 1, 0.2f, 20},
        {1, kTrackMute, 2, 1.0f, 1},
        {4, kTrackSolo, 3, 1.0f, 1},
    };
    for (const Case& c : cases) {
        std::thread automation([&] { host.SetParameter(Index(c.track, c.kind), c.value); });
        automation.join();
        Idle(2);
        On(c.track);
        EXPECT_EQ(Control(c.row).GetValue(), c.shown) << c.track;
        EXPECT_FALSE(Control(c.row).IsDirty()) << c.track;
        On((c.track + 1) % 8);
        EXPECT_NE(Control(c.row).GetValue(), c.shown) << "another strip's control moved, " << c.track;
        host.SetParameter(Index(c.track, c.kind), c.kind == 1 ? 0.5f : 0.0f);
    }
    On(6);
    EXPECT_STREQ(Knob(kTrackPan).GetText(), "C00");
}

// Clicks on the mute and solo switches act as the host's rules say: which tracks sound (the mask
// the render plays) and what every mute switch shows.
TEST_F(TrackTest, MuteAndSoloClicksFollowTheHostsRules) {
    struct Step {
        int track, row;
    };
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        uint8_t audible;   // bit t: track t sounds
        uint8_t muteShown; // bit t: strip t's mute switch is lit
        uint8_t soloShown;
    };
    const Case cases[] = {
        {"mute 2", {{2, kTrackMute}}, 0xFB, 0x04, 0x00},
        {"mute 2 twice", {{2, kTrackMute}, {2, kTrackMute}}, 0xFF, 0x00, 0x00},
        {"solo 5", {{5, kTrackSolo}}, 0x20, 0xDF, 0x20},
        {"solo 5, then mute 3 soloes 3", {{5, kTrackSolo}, {3, kTrackMute}}, 0x28, 0xD7, 0x28},
        {"solo 5 and unsolo it: mute 1 stays", {{1, kTrackMute}, {5, kTrackSolo}, {5, kTrackSolo}}, 0xFD, 0x02, 0x00},
    };
    for (const Case& c : cases) {
        // Solos first: a mute while another track is soloed soloes instead.
        for (const int32_t id : {kTimbreSolo, kTimbreMute})
            for (int t = 0; t < 8; ++t)
                host.SetTimbreParameter(t, id, 0, 0, 0);
        Idle(2);
        for (const Step& s : c.clicks) {
            On(s.track);
            Click(At(s.row, 30, 20));
            Idle(2);
        }
        EXPECT_EQ(host.GetTimbreEnableMask() & 0xFF, c.audible) << c.what;
        uint8_t mute = 0, solo = 0;
        for (int t = 0; t < 8; ++t) {
            On(t);
            mute = static_cast<uint8_t>(mute | (Control(kTrackMute).GetValue() == 1) << t);
            solo = static_cast<uint8_t>(solo | (Control(kTrackSolo).GetValue() == 1) << t);
        }
        EXPECT_EQ(mute, c.muteShown) << c.what;
        EXPECT_EQ(solo, c.soloShown) << c.what;
    }
}

// What the render plays after mute and solo clicks: tracks 0 and 1 play on their channels 0 and 1
// to their own output pairs (3+4 and 5+6: channels 2 and 4 on); a muted track is silent, and a soloed one is the only
// one heard.
class TrackRenderTest : public y5test::StripRig {
protected:
    y5test::SoundingHost sounding;
    std::vector<std::unique_ptr<Strip>> owned_;

    void TearDown() override {
        for (auto& strip : owned_)
            strip->Destroy();
        owned_.clear();
        StripRig::TearDown();
    }
};

TEST_F(TrackRenderTest, MuteAndSoloClicksDecideWhatTheRenderPlays) {
    CY5Host& synth = *sounding.host;
    sounding.owner.loopBack = &synth; // automated values come back as a plug-in host sends them
    synth.SetMode(kModeMulti, false);
    std::array<Strip*, 2> two{};
    for (int t = 0; t < 2; ++t) {
        synth.LoadProgramToTimbreByNumber(t, 0);
        synth.SetTimbreParameter(t, kTimbreOutputAB, 2 + t, 0, 0);
        auto strip = std::make_unique<Strip>();
        ASSERT_TRUE(strip->Attach(&layer, &synth, t));
        strip->RequestRefresh(false);
        strip->Idle(16);
        two[static_cast<size_t>(t)] = strip.get();
        owned_.push_back(std::move(strip));
    }
    // Whether each track's output pair sounds over a played note (a played note gives about 2; a
    // silenced bus keeps only the 52 samples of its fade of the last note's tail, under 0.01).
    auto heard = [&] {
        sounding.Midi(0x90, 60, 100);
        sounding.Midi(0x91, 64, 100);
        const y5test::Channels out = sounding.Render(64);
        sounding.Midi(0x80, 60, 0);
        sounding.Midi(0x81, 64, 0);
        sounding.Render(200);
        return std::array<bool, 2>{y5test::Energy(out[2]) > 0.1, y5test::Energy(out[4]) > 0.1};
    };
    auto click = [&](int track, int row) {
        current = two[static_cast<size_t>(track)];
        Click(At(row, 30, 20));
        for (Strip* strip : two)
            strip->Idle(16);
    };
    struct Step {
        const char* what;
        int track, row;
        std::array<bool, 2> sounds;
    };
    const Step steps[] = {
        {"mute 0", 0, kTrackMute, {false, true}},
        {"unmute 0", 0, kTrackMute, {true, true}},
        {"solo 1", 1, kTrackSolo, {false, true}},
        {"mute 0 while 1 is soloed: 0 soloed too", 0, kTrackMute, {true, true}},
        {"mute 1 while both are soloed: 1 unsoloed", 1, kTrackMute, {true, false}},
    };
    ASSERT_EQ(heard(), (std::array<bool, 2>{true, true})) << "both tracks sound before any click";
    for (const Step& step : steps) {
        click(step.track, step.row);
        EXPECT_EQ(heard(), step.sounds) << step.what;
    }
}

// Dragging the program field's number loads that program into the strip's track, and the field
// shows the loaded program's number and name; a drag that starts with the pressing click (within
// ten idle ticks) loads nothing.
TEST_F(TrackTest, DraggingTheProgramFieldLoadsTheProgramAndShowsItsName) {
    On(4);
    const int64_t before = host.GetTimbreProgramNumber(4);
    ASSERT_GE(before, 0);
    JelPoint p = At(kTrackProgram, 100, 24);
    Press(p);
    for (int i = 0; i < 3; ++i) {
        p.y -= 4;
        Move(p);
    }
    EXPECT_EQ(host.GetTimbreProgramNumber(4), before) << "too early";
    Idle(CY5ContainerTrack::kArmTicks);
    for (int i = 0; i < 3; ++i) {
        p.y -= 4;
        Move(p);
    }
    Release(p);
    Idle(2);
    const int64_t loaded = host.GetTimbreProgramNumber(4);
    EXPECT_GT(loaded, before);
    EXPECT_EQ(host.GetCurrentTimbre(), 4) << "a press on the field selects the track";
    char name[32] = {};
    host.GetTimbreProgramName(4, name);
    EXPECT_EQ(Control(kTrackProgram).GetValue(), loaded);
    EXPECT_STREQ(Control(kTrackProgram).GetText(), name);
    On(3);
    EXPECT_NE(Control(kTrackProgram).GetValue(), loaded) << "another strip's field changed";
}

// MIDI on a track's channel lights that strip's number light, which fades within about 100 ms;
// the other strips stay dark, and a switched-off track's light shows its disabled image.
TEST_F(TrackTest, TheMidiLightFlashesForTheTracksChannel) {
    RenderBlock(); // what start-up queued (the demo song's note-offs)
    Idle(8);
    host.ProcessMidiMessage(0x93, 60, 100, 0);
    RenderBlock();
    Idle();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(strips[static_cast<size_t>(t)]->GetLight()->GetFrame(), t == 3 ? 4 : 0) << t;
    Idle(8);
    EXPECT_EQ(strips[3]->GetLight()->GetFrame(), 0);
    host.ClearTimbre(6, 1);
    Idle(2);
    EXPECT_FALSE(strips[6]->GetLight()->IsEnabled());
    EXPECT_EQ(strips[6]->GetLight()->GetFrame(), CY5ContainerTrack::kLightFrames);
}

// The output-pair menu opens at its click area with the stored pair checked; another pair is
// stored, and one beyond the instrument's outputs (chosen anew or already set) brings the alert,
// whose caption names the track (or the timbre in Combi) and the pair. The host here reports itself as the standalone
// host, which has no extra output pairs.
class OutputPairTest : public y5test::StripRig {};

TEST_F(OutputPairTest, AnOutputPairBeyondTheOutputsIsStoredAndReported) {
    TestHostOwner standaloneOwner;
    standaloneOwner.standalone = true;
    CY5Host small{&standaloneOwner};
    ASSERT_EQ(small.GetOutputNum(), 0);
    struct Case {
        const char* what;
        uint32_t mode;
        bool drums;
        int pair, before, chosen;
        const char* caption; // null: no alert
    };
    const Case cases[] = {
        {"5+6", kModeMulti, false, 0, 1, 3, "Track 2 Output Setting"},
        {"3+4", kModeMulti, false, 0, 1, 2, "Track 2 Output Setting"},
        {"1+2", kModeMulti, false, 0, 3, 1, nullptr},
        {"none", kModeMulti, false, 0, 1, 0, nullptr},
        {"the pair already set, beyond", kModeMulti, false, 0, 4, 4, "Track 2 Output Setting"},
        {"the pair already set, within", kModeMulti, false, 0, 1, 1, nullptr},
        {"timbre in Combi", kModeCombi, false, 0, 1, 8, "Timbre 2 Output Setting"},
        {"A/B of a drum program", kModeMulti, true, 0, 1, 5, "Track 2 Output AB Setting"},
        {"C/D of a drum program", kModeMulti, true, 1, 2, 6, "Track 2 Output CD Setting"},
    };
    for (const Case& c : cases) {
        small.SetMode(c.mode, false);
        small.LoadProgramToTimbreByNumber(1, 10);
        small.SetProgramParameter(1, kProgOscMode, c.drums ? 2 : 0, 0);
        const int32_t id = c.pair == 0 ? kTimbreOutputAB : kTimbreOutputCD;
        small.SetTimbreParameter(1, id, c.before, 0, 0);
        Strip strip;
        ASSERT_TRUE(strip.Attach(&layer, &small, 1)) << c.what;
        strip.RequestRefresh(false);
        strip.Idle(16);
        strip.answers = {Choice(CY5TrackStripBase::kOutputMenuId, c.chosen)};
        CJelControl* ghost = strip.GetOutputGhost(c.pair);
        ASSERT_TRUE(ghost->IsEnabled()) << c.what;
        Click(JelPoint{ghost->GetRect().left + 10, ghost->GetRect().top + 10});
        ASSERT_EQ(strip.openedAt.size(), 1u) << c.what;
        EXPECT_EQ(strip.openedAt[0].x, ghost->GetRect().left) << c.what;
        EXPECT_EQ(strip.openedAt[0].y, 116 + 136 + 64) << c.what;
        EXPECT_EQ(strip.menus[0]->Items()[static_cast<size_t>(c.before)].state, 1) << c.what;
        EXPECT_EQ(small.GetTimbreParameter(1, id), c.chosen) << c.what;
        if (!c.caption) {
            EXPECT_TRUE(strip.alerts.empty()) << c.what;
        } else {
            ASSERT_EQ(strip.alerts.size(), 1u) << c.what;
            EXPECT_EQ(strip.alerts[0].first, "The maximum number of outputs is 1 stereo pair.") << c.what;
            EXPECT_EQ(strip.alerts[0].second, c.caption) << c.what;
        }
        strip.Destroy();
    }
}

// The program menu opens under its button, lit while it is open; its items follow the track
// (switched on or off) and the open browser; Load opens the programs of the track, Initialize and
// Apply Performance act on the strip's own track.
TEST_F(TrackTest, TheProgramMenuFollowsTheTrackAndTheOpenBrowser) {
    struct Case {
        const char* what;
        int32_t browser; // open before the menu; -1 none
        bool active;
        // One character per item: 'x' enabled, '.' disabled, ' ' separator; Paste ('?') follows
        // the clipboard, which holds nothing here.
        const char* enabled;
    };
    const Case cases[] = {
        {"nothing open", -1, true, "xxx x? xx x"},        {"programs listed", 1, true, ".xx x? xx x"},
        {"program write open", 7, true, "x.x x? .x x"},   {"combi write open", 6, true, "xxx x? .x x"},
        {"track switched off", -1, false, "x.. .? .x ."},
    };
    Strip& strip = *strips[5];
    for (const Case& c : cases) {
        host.EndBrowsing();
        if (!c.active)
            host.ClearTimbre(5, 1);
        else if (!host.IsTimbreActive(5))
            host.LoadProgramToTimbreByNumber(5, 50);
        if (c.browser >= 0)
            host.OpenBrowser(c.browser, nullptr);
        Idle(2);
        On(5);
        strip.menus.clear();
        strip.openedAt.clear();
        Click(At(kTrackPullDown, 20, 20));
        ASSERT_EQ(strip.menus.size(), 1u) << c.what;
        EXPECT_EQ(strip.openedAt[0].x, strip.GetRect().left + 408) << c.what;
        EXPECT_EQ(strip.openedAt[0].y, strip.GetRect().top + 16 + 48) << c.what;
        std::string enabled;
        for (const CJelPopupMenu::Item& item : strip.menus[0]->Items())
            enabled += item.separator ? ' ' : item.enabled ? 'x' : '.';
        EXPECT_EQ(enabled[5], '.') << c.what;
        enabled[5] = '?';
        EXPECT_EQ(enabled, c.enabled) << c.what;
        EXPECT_EQ(Control(kTrackPullDown).GetValue(), 0) << c.what;
    }
    host.EndBrowsing();
    host.LoadProgramToTimbreByNumber(5, 50);
    host.SelectTimbre(0);
    Idle(2);
    On(5);
    strip.answers = {Choice(CY5TrackStripBase::kProgramMenuId, kProgramMenuLoad)};
    Click(At(kTrackPullDown, 20, 20));
    EXPECT_EQ(host.GetCurrentTimbre(), 5);
    EXPECT_EQ(host.GetBrowserKind(), 1) << "Multi: the program browser";
    host.EndBrowsing();
    host.SetTimbreParameter(5, kTimbreVdfCutoff, 0, 20, 0);
    strip.answers = {Choice(CY5TrackStripBase::kProgramMenuId, kProgramMenuApplyPerformance)};
    Click(At(kTrackPullDown, 20, 20));
    EXPECT_EQ(Timbre(kTimbreVdfCutoff, 5), 0);
    strip.answers = {Choice(CY5TrackStripBase::kProgramMenuId, kProgramMenuSeparator1)};
    Click(At(kTrackPullDown, 20, 20));
    EXPECT_EQ(host.GetBrowserKind(), -1) << "a separator does nothing";
}

// A drum program moves the A/B display left, shows the C/D display and its click area and hides
// the pan knob; back to a multisound program everything returns.
TEST_F(TrackTest, ADrumProgramHasItsOwnLayout) {
    Strip& strip = *strips[2];
    On(2);
    const JelRect r = strip.GetRect();
    for (const bool drums : {true, false}) {
        host.SetProgramParameter(2, kProgOscMode, drums ? 2 : 0, 0);
        strip.RequestRefresh(false);
        Idle(2);
        EXPECT_EQ(Control(kTrackOutput).GetRect().left - r.left, drums ? 760 : 956);
        EXPECT_EQ(Control(kTrackPan).IsVisible(), !drums);
        EXPECT_EQ(static_cast<CJelControl*>(strip.GetOutputCDDisplay())->IsVisible(), drums);
        EXPECT_EQ(static_cast<CJelControl*>(strip.GetOutputGhost(1))->IsEnabled(), drums);
    }
}

} // namespace
