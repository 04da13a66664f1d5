// The filter and amplifier panels over a real host, built by their slots: the envelope graph and
// the host's setters move the same record bytes and each shows the other's change within two
// passes; the graph's level and time mappings; segment switches; the Command-click resets; the key
// fields' note names, numbers and refusals, and key learn; the second oscillator's panels working
// only in double mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/panels/program/EnvelopePanel.h"
#include "records/ProgramRecord.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class EnvelopePanelTest : public y5test::PanelRig {
protected:
    CY5EnvelopePanel* Make(PanelSlot slot) { return dynamic_cast<CY5EnvelopePanel*>(Build(slot)); }
    CY5CtrlEnvelopeGraph& Graph() { return *static_cast<CY5EnvelopePanel*>(current)->GetGraph(); }
    // Where a graph point's handle is hit, in the layer.
    JelPoint Handle(int point) {
        const JelRect& r = Graph().GetRect();
        const JelPoint p = Graph().GetPosition(point);
        return JelPoint{r.left + p.x, r.top + p.y};
    }
    void SetMode(int32_t mode) { host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, mode, 0); }
    GraphPoint Point(int point) { return Graph().GetPointRecord(point); }
    std::vector<uint8_t> Record() {
        ProgramRecord record{};
        host.ReadProgram(&record, -1, host.GetCurrentTimbre());
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        return std::vector<uint8_t>(bytes, bytes + sizeof record);
    }
    void TypeKey(int row, const char* text) {
        auto& field = static_cast<CJelCtrlCharEditText&>(Control(row));
        field.BeginEdit("");
        Type(text);
        Key(13, kJelKeyEnter);
    }
};

// A drag of point 1 sets attack time and level through the setters; the same values set as a
// knob sets them leave the same record, and a host change moves the point on the next passes.
TEST_F(EnvelopePanelTest, GraphAndSettersMoveTheSameBytesAndShowEachOther) {
    const struct {
        PanelSlot slot;
        int32_t time, level, levelOffset, timeScale;
    } cases[] = {
        {PanelSlot::Vdf1, kProgVdf1EgAttackTime, kProgVdf1EgAttackLevel, 99, 2},
        {PanelSlot::Vda1, kProgVda1EgAttackTime, kProgVda1EgAttackLevel, 0, 1},
    };
    for (const auto& c : cases) {
        DestroyPanels();
        SetProgram(c.time, 10);
        SetProgram(c.level, 20);
        ASSERT_NE(Make(c.slot), nullptr);
        EXPECT_EQ(Point(1).time, 10 * c.timeScale);
        EXPECT_EQ(Point(1).level, 20 + c.levelOffset);
        JelPoint p = Handle(1);
        Press(p);
        EXPECT_EQ(host.GetVdfEg1Segment(0) + host.GetVdaEg1Segment(0), 0) << "the grabbed point's segment";
        for (int i = 0; i < 10; ++i) {
            now += 20;
            p.x += 6;
            p.y -= 6;
            Move(p);
        }
        Release(p);
        const int32_t time = Program(c.time), level = Program(c.level);
        EXPECT_GT(time, 10);
        EXPECT_GT(level, 20);
        Idle(2);
        EXPECT_EQ(Point(1).time, time * c.timeScale);
        EXPECT_EQ(Point(1).level, level + c.levelOffset);
        const std::vector<uint8_t> dragged = Record();

        SetProgram(c.time, 10);
        SetProgram(c.level, 20);
        SetProgram(c.time, time);
        SetProgram(c.level, level);
        EXPECT_EQ(Record(), dragged);

        Idle(2);
        window.FlushDirtyRects();
        SetProgram(c.time, 5);
        Idle(2);
        EXPECT_EQ(Point(1).time, 5 * c.timeScale);
        const JelRect& g = Graph().GetRect();
        const JelRect& dirty = window.GetDirtyUnion();
        EXPECT_TRUE(dirty.left <= g.left && dirty.top <= g.top && dirty.right >= g.right && dirty.bottom >= g.bottom);
    }
}

// The mappings of the point map: the filter's levels +99 and times x 2, point 4 at the sustain
// level and the end of the scale, point 0 fixed; the amplifier's release point on level 0.
TEST_F(EnvelopePanelTest, PointsFollowTheirParameters) {
    ASSERT_NE(Make(PanelSlot::Vdf1), nullptr);
    SetProgram(kProgVdf1EgSustainLevel, -20);
    SetProgram(kProgVdf1EgSlopeTime, 7);
    SetProgram(kProgVdf1VelocityEgInt, 50);
    EXPECT_EQ(Point(3).level, 79);
    EXPECT_EQ(Point(3).time, 14);
    EXPECT_EQ(Point(4).level, 79);
    EXPECT_EQ(Point(4).time, 198);
    EXPECT_EQ(Point(0).level, 99);
    EXPECT_EQ(Point(0).time, 0);
    DestroyPanels();
    SetProgram(kProgVda1EgReleaseTime, 33);
    ASSERT_NE(Make(PanelSlot::Vda1), nullptr);
    SetProgram(kProgVda1EgSustainLevel, 70);
    EXPECT_EQ(Point(4).level, 70);
    EXPECT_EQ(Point(4).time, 99);
    EXPECT_EQ(Point(5).level, 0);
    EXPECT_EQ(Point(5).time, 33);
}

// A segment switch selects its point and asks the host; it lights only from the host's notice.
// A Command-click on a filter's segment switch does nothing; on an amplifier's it selects.
TEST_F(EnvelopePanelTest, SegmentSwitchesSelectThroughTheHost) {
    ASSERT_NE(Make(PanelSlot::Vdf1), nullptr);
    Click(At(kVdfReleaseSegment, 10, 10));
    EXPECT_EQ(host.GetVdfEg1Segment(0), 3);
    EXPECT_EQ(Graph().GetSelected(), 5);
    EXPECT_EQ(Control(kVdfReleaseSegment).GetValue(), 1);
    EXPECT_EQ(Control(kVdfAttackSegment).GetValue(), 0);
    Click(At(kVdfDecaySegment, 10, 10), kCommand);
    EXPECT_EQ(host.GetVdfEg1Segment(0), 3);
    DestroyPanels();
    ASSERT_NE(Make(PanelSlot::Vda1), nullptr);
    Click(At(kVdaDecaySegment, 10, 10), kCommand);
    EXPECT_EQ(host.GetVdaEg1Segment(0), 1);
    EXPECT_EQ(Graph().GetSelected(), 2);
}

// A Command-click on a graph point resets its time and level; the filter's panel 1 also selects
// the point and its segment, the others only reset. The release point of the amplifier resets
// its time alone.
TEST_F(EnvelopePanelTest, CommandClickOnAPointResetsIt) {
    ASSERT_NE(Make(PanelSlot::Vdf1), nullptr);
    SetProgram(kProgVdf1EgDecayTime, 10);
    SetProgram(kProgVdf1EgBreakPoint, 30);
    Idle(2);
    Click(Handle(2), kCommand);
    EXPECT_EQ(Program(kProgVdf1EgDecayTime), 49);
    EXPECT_EQ(Program(kProgVdf1EgBreakPoint), 0);
    EXPECT_EQ(host.GetVdfEg1Segment(0), 1);
    EXPECT_EQ(Graph().GetSelected(), 2);
    DestroyPanels();
    ASSERT_NE(Make(PanelSlot::Vda1), nullptr);
    host.SetVdaEg1Segment(0, 0);
    SetProgram(kProgVda1EgReleaseTime, 40);
    SetProgram(kProgVda1EgSlopeTime, 40);
    Idle(2);
    Click(Handle(5), kCommand);
    EXPECT_EQ(Program(kProgVda1EgReleaseTime), 0);
    EXPECT_EQ(Program(kProgVda1EgSlopeTime), 40);
    EXPECT_EQ(host.GetVdaEg1Segment(0), 0);
}

// Every key field takes note names and numbers, and refuses a text that is neither, leaving the
// key as it was; typing keeps to the characters of a note.
TEST_F(EnvelopePanelTest, KeyFieldsTakeNoteNamesAndNumbersAndRefuseGarbage) {
    const struct {
        PanelSlot slot;
        int row;
        int32_t id;
    } fields[] = {{PanelSlot::Vdf1, kVdfKey, kProgVdf1Key},
                  {PanelSlot::Vdf2, kVdfKey, kProgVdf2Key},
                  {PanelSlot::Vda1, kVdaKey, kProgVda1Key},
                  {PanelSlot::Vda2, kVdaKey, kProgVda2Key}};
    const struct {
        const char* typed;
        int32_t stored; // -1: unchanged
    } texts[] = {
        {"C#4", 61}, {"c4", 60}, {"c#-1", 1}, {"60", 60}, {"200", 127}, {" 7", 7},
        {"xq9", 9},  {"", -1},   {" ", -1},   {"x", -1},  {"-5", -1},   {"#4", -1},
    };
    SetMode(1);
    for (const auto& f : fields) {
        DestroyPanels();
        Build(f.slot);
        for (const auto& t : texts) {
            SetProgram(f.id, 33);
            TypeKey(f.row, t.typed);
            EXPECT_EQ(Program(f.id), t.stored < 0 ? 33 : t.stored) << f.id << " \"" << t.typed << "\"";
        }
        SetProgram(f.id, 64);
        EXPECT_STREQ(Control(f.row).GetText(), "E 4");
        SetProgram(f.id, 0);
        EXPECT_STREQ(Control(f.row).GetText(), "C \x01");
    }
}

// A double click arms the field's note learn; a played note shows without being stored; Return
// stores it; losing the focus instead shows the stored key again and disarms the learn.
TEST_F(EnvelopePanelTest, KeyLearnShowsAPlayedNoteUntilItIsCommitted) {
    auto* panel = Make(PanelSlot::Vda1);
    ASSERT_NE(panel, nullptr);
    SetGlobal(kGlobalKeyFocus, 1);
    SetProgram(kProgVda1Key, 60);
    DoubleClick(At(kVdaKey, 20, 20));
    auto& field = static_cast<CJelCtrlCharEditText&>(Control(kVdaKey));
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(host.GetNoteLearn(6), 1);
    panel->OnTimbreMonitor6(0, 64);
    EXPECT_EQ(Program(kProgVda1Key), 60);
    Key(13, kJelKeyEnter);
    EXPECT_EQ(Program(kProgVda1Key), 64);

    DoubleClick(At(kVdaKey, 20, 20));
    ASSERT_TRUE(field.IsEditing());
    panel->OnTimbreMonitor6(0, 70);
    layer.KillKeyFocus(nullptr);
    EXPECT_EQ(host.GetNoteLearn(6), 0);
    EXPECT_EQ(Program(kProgVda1Key), 64);
    EXPECT_STREQ(field.GetText(), "E 4");
}

// The second oscillator's panels work only in double mode, whatever the part's on/off state;
// panel 1 follows the part.
TEST_F(EnvelopePanelTest, SecondOscillatorPanelsWorkOnlyInDoubleMode) {
    for (const PanelSlot slot : {PanelSlot::Vdf2, PanelSlot::Vda2}) {
        DestroyPanels();
        SetMode(0);
        ASSERT_NE(Build(slot), nullptr);
        auto enabled = [&] {
            int on = 0;
            for (CJelControl* c : current->GetControls())
                on += c->IsEnabled() ? 1 : 0;
            return on;
        };
        const int count = static_cast<int>(current->GetControls().size());
        EXPECT_EQ(enabled(), 0);
        const int32_t id = current->GetTable().rows[0].param.id;
        const int32_t before = Program(id);
        DragUp(At(0, 70, 70), 40);
        EXPECT_EQ(Program(id), before);
        SetMode(1);
        Idle(2);
        EXPECT_EQ(enabled(), count);
        host.ClearTimbre(host.GetCurrentTimbre(), 1);
        SetMode(1);
        Idle(2);
        EXPECT_EQ(enabled(), count) << "a switched-off part does not matter";
        SetMode(2);
        Idle(2);
        EXPECT_EQ(enabled(), 0);
    }
    DestroyPanels();
    ASSERT_NE(Build(PanelSlot::Vdf1), nullptr);
    EXPECT_FALSE(Control(kVdfCutoff).IsEnabled());
}

} // namespace
