// The oscillator panels over a real host: the multisound and drum kit fields load what they are
// dragged to and show the loaded name, oscillator 2 lives only in double mode, and the pitch
// envelope graph, its segment switches and the octave switches edit the oscillator's own bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/panels/program/OscPanel.h"
#include "framework/CharEditText.h"
#include "framework/KeyFocus.h"
#include "params/BrowserState.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class OscTest : public y5test::PanelRig {
protected:
    // The mode is a selector: its value goes in the first value argument.
    void SetMode(int32_t mode) {
        host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, mode, 0);
        ASSERT_EQ(Program(kProgOscMode), mode);
    }
    CY5OscContainer& Osc() { return *dynamic_cast<CY5OscContainer*>(current); }
    CJelCtrlCharEditText& Field(int row) { return static_cast<CJelCtrlCharEditText&>(Control(row)); }
    // A graph point's handle in layer coordinates.
    JelPoint Handle(int point) {
        const CY5CtrlEnvelopeGraph& g = *Osc().GetGraph();
        const JelPoint p = g.GetPosition(point);
        return JelPoint{g.GetDescriptor().x + p.x, g.GetDescriptor().y + p.y};
    }
    void Drag(JelPoint from, JelPoint to) {
        Press(from);
        for (int i = 1; i <= 10; ++i) {
            now += 20;
            Move(JelPoint{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
        }
        Release(to);
    }
    std::vector<int32_t> ProgramSnapshot() {
        std::vector<int32_t> out;
        for (int32_t id = 0; id < kProgramParamCount; ++id)
            out.push_back(Program(id));
        return out;
    }
    std::string MultisoundName(int32_t osc) {
        char name[32] = {};
        host.GetTimbreMultisoundName(host.GetCurrentTimbre(), osc, name);
        return std::string(name, 10);
    }
    int64_t MultisoundNumber(int32_t osc) {
        const int32_t t = host.GetCurrentTimbre();
        return osc == 0 ? host.GetOsc1MultisoundNumber(t) : host.GetOsc2MultisoundNumber(t);
    }
    // Whether every control of a panel is enabled (or every one disabled).
    static bool AllEnabled(CY5TablePanel& panel, bool enabled) {
        for (CJelControl* control : panel.GetControls())
            if (control->IsEnabled() != enabled)
                return false;
        return true;
    }
};

// Dragging a multisound field up loads a later multisound into its own oscillator only; the field
// shows the loaded number and name once the host's notice is back. Oscillator 2 in double mode.
TEST_F(OscTest, DraggingTheMultisoundFieldLoadsItsOscillatorsMultisoundAndShowsTheName) {
    const struct {
        PanelSlot slot;
        int32_t osc, mode;
    } cases[] = {{PanelSlot::Osc1, 0, 0}, {PanelSlot::Osc2, 1, 1}};
    for (const auto& c : cases) {
        SetMode(c.mode);
        Build(c.slot);
        const int64_t before = MultisoundNumber(c.osc), other = MultisoundNumber(1 - c.osc);
        EXPECT_EQ(Field(kOscMultisound).GetValue(), before);
        DragUp(At(kOscMultisound, 40, 20), 12);
        Idle(2);
        const int64_t after = MultisoundNumber(c.osc);
        EXPECT_GT(after, before) << c.osc;
        EXPECT_EQ(MultisoundNumber(1 - c.osc), other) << c.osc;
        EXPECT_EQ(Field(kOscMultisound).GetValue(), after) << c.osc;
        EXPECT_EQ(std::string(Field(kOscMultisound).GetText()), MultisoundName(c.osc).substr(0, 10)) << c.osc;
        // The name is no text to type.
        DoubleClick(At(kOscMultisound, 40, 20));
        EXPECT_FALSE(Field(kOscMultisound).IsEditing()) << c.osc;
        DestroyPanels();
    }
}

// The browse switch opens its oscillator's browser and closes it again; it lights while that
// browser is open.
TEST_F(OscTest, TheBrowseSwitchTogglesItsOscillatorsBrowser) {
    SetMode(1);
    Build(PanelSlot::Osc2);
    Click(At(kOscBrowser, 10, 10));
    Idle(2);
    EXPECT_EQ(host.GetBrowserKind(), kBrowserOsc2Multisound);
    EXPECT_EQ(Control(kOscBrowser).GetValue() & 1, 1);
    Click(At(kOscBrowser, 10, 10));
    Idle(2);
    EXPECT_EQ(host.GetBrowserKind(), kBrowserKindNone);
    EXPECT_EQ(Control(kOscBrowser).GetValue() & 1, 0);
}

// In single mode both oscillator 2 panels are disabled, shaded and deaf to oscillator 2's
// notices; a change to double mode enables them and shows the values on the next pass, without
// a rebuild.
TEST_F(OscTest, Oscillator2sPanelsLiveOnlyInDoubleMode) {
    SetMode(0);
    CY5TablePanel* osc2 = Build(PanelSlot::Osc2);
    CY5TablePanel* extra = Build(PanelSlot::Osc2Ex);
    ASSERT_TRUE(osc2 && extra);
    const JelRect r = osc2->GetRect();
    const uint32_t shaded = Pixel(r.left + 5, r.top + 5);
    EXPECT_TRUE(AllEnabled(*osc2, false));
    EXPECT_TRUE(AllEnabled(*extra, false));

    current = extra;
    const std::string detune = Knob(kExDetune).GetText();
    SetProgram(kProgOsc2Detune, 7);
    Idle(2);
    EXPECT_EQ(std::string(Knob(kExDetune).GetText()), detune) << "a notice in single mode";

    SetMode(1);
    Idle(2);
    EXPECT_TRUE(AllEnabled(*osc2, true));
    EXPECT_TRUE(AllEnabled(*extra, true));
    EXPECT_STREQ(Knob(kExDetune).GetText(), "+07");
    EXPECT_NE(Pixel(r.left + 5, r.top + 5), shaded);
    SetProgram(kProgOsc2Detune, -3);
    EXPECT_STREQ(Knob(kExDetune).GetText(), "-03");

    // A Command-click restores the default.
    SetProgram(kProgOsc2Delay, 40);
    Click(At(kExDelay, 70, 70), kCommand);
    EXPECT_EQ(Program(kProgOsc2Delay), 0);
}

// Dragging a graph point writes its time (halved) and level (less 99) into the panel's
// oscillator's envelope and nothing else, and selects the point's segment; a host change of
// those bytes moves both point sets. Oscillator 2's graph edits oscillator 2's bytes.
TEST_F(OscTest, TheGraphAndTheHostEditTheSameEnvelopeBytes) {
    const struct {
        PanelSlot slot;
        int32_t osc;
    } cases[] = {{PanelSlot::Osc1, 0}, {PanelSlot::Osc2, 1}};
    for (const auto& c : cases) {
        SetMode(1);
        Build(c.slot);
        const OscIds& ids = kOscIds[c.osc];
        // Spread out so that no hit box reaches a neighbour.
        for (const auto& [id, value] :
             {std::pair{ids.attackTime, 99}, std::pair{ids.decayTime, 99}, std::pair{ids.releaseTime, 99},
              std::pair{ids.startLevel, 0}, std::pair{ids.attackLevel, 0}, std::pair{ids.releaseLevel, 0}})
            SetProgram(id, value);
        Idle(2);
        const struct {
            int point;
            int32_t time, level, segment;
        } drags[] = {{1, ids.attackTime, ids.attackLevel, 1},
                     {2, ids.decayTime, -1, 2},
                     {4, ids.releaseTime, ids.releaseLevel, 3}};
        for (const auto& d : drags) {
            const std::vector<int32_t> before = ProgramSnapshot();
            const JelPoint from = Handle(d.point);
            Drag(from, JelPoint{from.x - 40, from.y - 40});
            Idle(2);
            const std::vector<int32_t> after = ProgramSnapshot();
            for (int32_t id = 0; id < kProgramParamCount; ++id)
                if (id == d.time || id == d.level)
                    EXPECT_NE(after[size_t(id)], before[size_t(id)]) << "point " << d.point << " id " << id;
                else
                    EXPECT_EQ(after[size_t(id)], before[size_t(id)]) << "point " << d.point << " moved id " << id;
            const int32_t segment = c.osc == 0 ? host.GetPitchEg1Segment(host.GetCurrentTimbre())
                                               : host.GetPitchEg2Segment(host.GetCurrentTimbre());
            EXPECT_EQ(segment, d.segment) << d.point;
            EXPECT_EQ(Control(kOscSegStart + d.segment).GetValue() & 1, 1) << d.point;
            const GraphPoint& shown = Osc().GetGraph()->GetPointRecord(d.point);
            EXPECT_EQ(shown.time, 2 * Program(d.time)) << d.point;
            EXPECT_EQ(shown.level, d.level < 0 ? 99 : Program(d.level) + 99) << d.point;
        }
        SetProgram(ids.releaseLevel, -40);
        SetProgram(ids.startLevel, 99);
        EXPECT_EQ(Osc().GetGraph()->GetPointRecord(4).level, 59);
        EXPECT_EQ(Osc().GetGraph()->GetPointRecord(5 + 4).level, 59) << "the second set";
        EXPECT_EQ(Osc().GetGraph()->GetPointRecord(0).level, 198);
        DestroyPanels();
    }
}

// On every section panel a segment switch gives the graph the keyboard: Right and Left lengthen
// and shorten the segment's stored time by one, Up and Down step its level.
TEST_F(OscTest, ArrowKeysStepTheSelectedPitchEnvelopeSegment) {
    const struct {
        PanelSlot slot;
        int32_t mode, osc;
    } cases[] = {{PanelSlot::Osc1, 1, 0}, {PanelSlot::Osc2, 1, 1}, {PanelSlot::OscDrums, 2, 0}};
    for (const auto& c : cases) {
        SetMode(c.mode);
        Build(c.slot);
        const OscIds& ids = kOscIds[c.osc];
        for (const auto& [row, time, level] :
             {std::tuple{kOscSegAttack, ids.attackTime, ids.attackLevel}, std::tuple{kOscSegDecay, ids.decayTime, -1},
              std::tuple{kOscSegRelease, ids.releaseTime, ids.releaseLevel}}) {
            SetProgram(time, 30);
            if (level >= 0)
                SetProgram(level, 10);
            Idle(2);
            Click(At(row, 10, 10));
            Key(kJelCharRight, kJelKeyRight);
            EXPECT_EQ(Program(time), 31) << "panel " << c.osc << " row " << row;
            Key(kJelCharLeft, kJelKeyLeft);
            Key(kJelCharLeft, kJelKeyLeft);
            EXPECT_EQ(Program(time), 29) << "panel " << c.osc << " row " << row;
            if (level >= 0) {
                Key(kJelCharUp, kJelKeyUp);
                EXPECT_EQ(Program(level), 11) << "panel " << c.osc << " row " << row;
            }
        }
        DestroyPanels();
    }
}

// A Command-click on a point resets its time and level; on the fixed point or off the points it
// resets nothing.
TEST_F(OscTest, ACommandClickOnAPointResetsItsOwnParameters) {
    Build(PanelSlot::Osc1);
    const OscIds& ids = kOscIds[0];
    for (const auto& [id, value] : {std::pair{ids.attackTime, 99}, std::pair{ids.decayTime, 98},
                                    std::pair{ids.releaseTime, 99}, std::pair{ids.attackLevel, 30}})
        SetProgram(id, value);
    Idle(2);
    const JelPoint fixed = Handle(kPitchEnvelopeFixedPoint);
    const std::vector<int32_t> before = ProgramSnapshot();
    Click(fixed, kCommand);
    Click(JelPoint{Handle(4).x + 60, Handle(4).y + 60}, kCommand);
    EXPECT_EQ(ProgramSnapshot(), before);
    Click(Handle(1), kCommand);
    EXPECT_EQ(Program(ids.attackTime), 0);
    EXPECT_EQ(Program(ids.attackLevel), 0);
    EXPECT_EQ(Program(ids.decayTime), 98);
}

// A segment switch selects its point and asks the host for the segment; the octave switches send
// -1, 0 and 1.
TEST_F(OscTest, SegmentAndOctaveSwitchesAskTheHost) {
    Build(PanelSlot::Osc1);
    const int32_t t = host.GetCurrentTimbre();
    Click(At(kOscSegRelease, 10, 10));
    EXPECT_EQ(host.GetPitchEg1Segment(t), 3);
    EXPECT_EQ(Osc().GetGraph()->GetSelected(), 4);
    EXPECT_EQ(Control(kOscSegRelease).GetValue() & 1, 1);
    EXPECT_EQ(Control(kOscSegStart).GetValue() & 1, 0);
    Click(At(kOscSegAttack, 10, 10), kCommand);
    EXPECT_EQ(host.GetPitchEg1Segment(t), 3) << "a Command-click is taken and does nothing";
    for (const auto& [row, octave] :
         {std::pair{kOscOctaveUp, 1}, std::pair{kOscOctaveDown, -1}, std::pair{kOscOctaveMid, 0}}) {
        Click(At(row, 10, 10));
        EXPECT_EQ(Program(kProgOsc1Octave), octave);
        EXPECT_EQ(Control(row).GetValue() & 1, 1);
    }
}

// The drum kit field loads the kit it is dragged to and shows its name; a typed name renames the
// timbre's kit and keeps its number. The write browser switch opens the write browser.
TEST_F(OscTest, TheDrumKitFieldLoadsAndRenamesTheKit) {
    SetMode(2);
    Build(PanelSlot::OscDrums);
    const int32_t t = host.GetCurrentTimbre();
    const int64_t before = host.GetTimbreDrumKitNumber(t);
    DragUp(At(kDrumsKit, 40, 20), 12);
    Idle(2);
    const int64_t loaded = host.GetTimbreDrumKitNumber(t);
    EXPECT_GT(loaded, before);
    char name[32] = {};
    host.GetTimbreDrumKitName(t, name);
    EXPECT_EQ(std::string(Field(kDrumsKit).GetText()), std::string(name).substr(0, 12));

    DoubleClick(At(kDrumsKit, 40, 20));
    ASSERT_TRUE(Field(kDrumsKit).IsEditing());
    Field(kDrumsKit).SelectAll();
    Type("MY KIT");
    Key(13, kJelKeyEnter);
    Idle(2);
    std::memset(name, 0, sizeof name);
    host.GetTimbreDrumKitName(t, name);
    EXPECT_EQ(std::string(name).substr(0, 6), "MY KIT");
    EXPECT_EQ(std::string(Field(kDrumsKit).GetText()).substr(0, 6), "MY KIT");
    EXPECT_EQ(host.GetTimbreDrumKitNumber(t), loaded);

    Click(At(kDrumsWriteBrowser, 10, 10));
    Idle(2);
    EXPECT_EQ(host.GetBrowserKind(), 8);
    EXPECT_EQ(Control(kDrumsWriteBrowser).GetValue() & 1, 1);
    EXPECT_EQ(Control(kDrumsBrowser).GetValue() & 1, 0);
    Click(At(kDrumsWriteBrowser, 10, 10));
    Idle(2);
    EXPECT_EQ(host.GetBrowserKind(), kBrowserKindNone);
    EXPECT_EQ(Control(kDrumsWriteBrowser).GetValue() & 1, 0);
}

// The write browser opens in search mode on the drum kits of the edited kit's categories: the
// request sets the category filter, the data kind (4, drum kits) and the mode (0, search) over
// what an earlier browse had kept, and leaves the fields it does not select (the character
// filter, the bank) as they were. Kits of two different categories each bring their own.
TEST_F(OscTest, TheDrumKitWriteBrowserSearchesKitsOfTheEditedKitsCategories) {
    constexpr int32_t kWriteKind = 8;
    SetMode(2);
    Build(PanelSlot::OscDrums);
    const int32_t t = host.GetCurrentTimbre();
    std::vector<int32_t> kits; // numbers of two kits whose categories differ
    uint16_t firstCategory = 0;
    for (int32_t n = 0; n < 183 && kits.size() < 2; ++n) {
        host.LoadDrumKitToTimbreByNumber(t, n);
        const uint16_t category = host.GetDrumKitCategory(-1, t);
        if (kits.empty())
            firstCategory = category;
        if (kits.empty() || category != firstCategory)
            kits.push_back(n);
    }
    ASSERT_EQ(kits.size(), 2u);
    for (const int32_t kit : kits) {
        host.LoadDrumKitToTimbreByNumber(t, kit);
        const uint16_t category = host.GetDrumKitCategory(-1, t);
        BrowserState kept; // another category, characters, programs, the list mode, a bank
        kept.Set(BrowserState::kMask, 0x1F);
        kept.Set(BrowserState::kCategoryFilter, category ^ 0xFFFFu);
        kept.Set(BrowserState::kCharacterFilter, 0x55);
        kept.Set(BrowserState::kDataKind, 1);
        kept.Set(BrowserState::kField13, 1);
        kept.Set(BrowserState::kBank, 7);
        host.SetBrowserState(kWriteKind, &kept);
        Click(At(kDrumsWriteBrowser, 10, 10));
        ASSERT_EQ(host.GetBrowserKind(), kWriteKind) << kit;
        const BrowserState& asked = *host.GetBrowserState(kWriteKind);
        EXPECT_EQ(asked.Get(BrowserState::kCategoryFilter), category) << kit;
        EXPECT_EQ(asked.Get(BrowserState::kDataKind), 4) << kit;
        EXPECT_EQ(asked.Get(BrowserState::kField13), 0) << kit << ": search mode";
        EXPECT_EQ(asked.Get(BrowserState::kCharacterFilter), 0x55u) << kit;
        EXPECT_EQ(asked.Get(BrowserState::kBank), 7u) << kit;
        Click(At(kDrumsWriteBrowser, 10, 10));
        Idle(2);
    }
}

} // namespace
