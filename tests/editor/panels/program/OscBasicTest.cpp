// The oscillator basics panel over a real host: the three switch bindings (radio group that
// compares, radio pair that does not, host toggle) acting once per click on the press, the
// Command-click reset, the browse a mode change ends, the veil of a switched-off part, and a host
// change that redraws exactly its switches.
#include <gtest/gtest.h>

#include "editor/panels/program/OscBasicTable.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

class NoticeCounter : public CY5HostListener {
public:
    int mode = 0, mono = 0, hold = 0;
    void OnProgOscModeChanged(int32_t, int32_t, int32_t) override { ++mode; }
    void OnProgAssignMonoChanged(int32_t, int32_t) override { ++mono; }
    void OnProgHoldChanged(int32_t, int32_t) override { ++hold; }
};

class OscBasicTest : public y5test::PanelRig {
protected:
    NoticeCounter notices;

    void SetUp() override {
        PanelRig::SetUp();
        ASSERT_NE(Build(PanelSlot::OscBasic), nullptr);
        host.AddListener(&notices);
    }
    void TearDown() override {
        host.RemoveListener(&notices);
        PanelRig::TearDown();
    }
    // Which of the six switches are lit, as a bit mask by row.
    int Lit() {
        int mask = 0;
        for (int row = 0; row < kOscBasicRowCount; ++row)
            mask |= (Control(row).GetValue() ? 1 : 0) << row;
        return mask;
    }
    JelPoint On(int row) { return At(row, 20, 12); }
};

// Each click is one press and one release; every binding acts on the press, once.
TEST_F(OscBasicTest, EachSwitchBindingActsOncePerClickOnThePress) {
    struct Case {
        const char* what;
        int row;
        int32_t mode, mono, hold; // before the click
        int32_t wantMode, wantMono, wantHold;
        int modeNotices, monoNotices, holdNotices;
        int lit; // after the click
    };
    const Case cases[] = {
        {"mode already set: nothing sent", kOscSingle, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 << kOscSingle | 1 << kOscPoly},
        {"another mode", kOscDrums, 0, 0, 0, 2, 0, 0, 1, 0, 0, 1 << kOscDrums | 1 << kOscPoly},
        {"double", kOscDouble, 2, 0, 0, 1, 0, 0, 1, 0, 0, 1 << kOscDouble | 1 << kOscPoly},
        {"mono while mono: sent anyway", kOscMono, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1 << kOscSingle | 1 << kOscMono},
        {"poly", kOscPoly, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1 << kOscSingle | 1 << kOscPoly},
        {"hold on", kOscHold, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1 << kOscSingle | 1 << kOscPoly | 1 << kOscHold},
        {"hold off", kOscHold, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1 << kOscSingle | 1 << kOscPoly},
    };
    for (const Case& c : cases) {
        SetProgram(kProgOscMode, c.mode);
        host.SetProgramParameter(host.GetCurrentTimbre(), kProgAssignMono, c.mono, 0);
        if (Program(kProgHold) != c.hold)
            host.SetProgramParameter(host.GetCurrentTimbre(), kProgHold, 0, 0);
        ASSERT_EQ(Program(kProgHold), c.hold);
        notices = NoticeCounter{};
        Press(On(c.row));
        EXPECT_EQ(Program(kProgOscMode), c.wantMode) << c.what;
        EXPECT_EQ(Program(kProgAssignMono), c.wantMono) << c.what;
        EXPECT_EQ(Program(kProgHold), c.wantHold) << c.what;
        Release(On(c.row));
        EXPECT_EQ(notices.mode, c.modeNotices) << c.what;
        EXPECT_EQ(notices.mono, c.monoNotices) << c.what;
        EXPECT_EQ(notices.hold, c.holdNotices) << c.what;
        EXPECT_EQ(Lit(), c.lit) << c.what;
    }
}

// A Command-click restores the switch's parameter, starts nothing else, and the release sends
// nothing.
TEST_F(OscBasicTest, ACommandClickResetsTheSwitchsParameter) {
    for (const int row : {kOscSingle, kOscDouble, kOscDrums}) {
        SetProgram(kProgOscMode, 2);
        Click(On(row), kCommand);
        EXPECT_EQ(Program(kProgOscMode), 0) << row;
    }
    host.SetProgramParameter(host.GetCurrentTimbre(), kProgAssignMono, 1, 0);
    Click(On(kOscPoly), kCommand);
    EXPECT_EQ(Program(kProgAssignMono), 0);
    host.SetProgramParameter(host.GetCurrentTimbre(), kProgHold, 0, 0);
    ASSERT_EQ(Program(kProgHold), 1);
    notices = NoticeCounter{};
    Click(On(kOscHold), kCommand);
    EXPECT_EQ(Program(kProgHold), 0);
    EXPECT_EQ(notices.hold, 1);
}

// A mode notice for any timbre ends a running browse, also from the host and not the panel.
TEST_F(OscBasicTest, AModeChangeOfAnyTimbreEndsTheBrowse) {
    host.OpenBrowser(1, nullptr);
    ASSERT_NE(host.GetBrowserKind(), -1);
    host.SetProgramParameter(5, kProgOscMode, 1, 0);
    EXPECT_EQ(host.GetBrowserKind(), -1);
    EXPECT_EQ(Lit() & 7, 1 << kOscSingle) << "another timbre's mode lights nothing here";
}

// With the part off every pixel of the panel is veiled after the next pass, the switches are
// disabled, and clicks and resets change nothing.
TEST_F(OscBasicTest, ASwitchedOffPartIsVeiledAndInert) {
    const JelRect r = current->GetRect();
    std::vector<uint32_t> before;
    for (int y = r.top; y < r.bottom; y += 7)
        for (int x = r.left; x < r.right; x += 7)
            before.push_back(Pixel(x, y));
    const int32_t part = host.GetCurrentTimbre();
    host.ClearTimbre(part, 1);
    ASSERT_EQ(host.IsTimbreActive(part), 0);
    Idle();
    size_t i = 0;
    int wrong = 0;
    for (int y = r.top; y < r.bottom; y += 7)
        for (int x = r.left; x < r.right; x += 7, ++i)
            for (int shift = 0; shift < 24; shift += 8) {
                const int c = static_cast<int>((before[i] >> shift) & 0xFF);
                wrong += std::abs(static_cast<int>((Pixel(x, y) >> shift) & 0xFF) - c * 103 / 255) > 2;
            }
    EXPECT_EQ(wrong, 0);
    const int32_t mode = Program(kProgOscMode), hold = Program(kProgHold);
    notices = NoticeCounter{};
    for (int row = 0; row < kOscBasicRowCount; ++row) {
        EXPECT_FALSE(Control(row).IsEnabled()) << row;
        Click(On(row));
        Click(On(row), kCommand);
    }
    EXPECT_EQ(notices.mode + notices.mono + notices.hold, 0);
    EXPECT_EQ(Program(kProgOscMode), mode);
    EXPECT_EQ(Program(kProgHold), hold);
}

// A host change (as automation or another panel makes it) marks only the switches whose state
// it changes; the next two passes send exactly their rectangles to the window.
TEST_F(OscBasicTest, AHostChangeRedrawsExactlyItsSwitches) {
    struct Case {
        int32_t id, first, second;
        int rowA, rowB;
    };
    const Case cases[] = {
        {kProgOscMode, 2, 0, kOscSingle, kOscDrums},
        {kProgAssignMono, 1, 0, kOscMono, kOscPoly},
        {kProgHold, 0, 0, kOscHold, kOscHold},
    };
    for (const Case& c : cases) {
        Idle(2);
        window.FlushDirtyRects();
        host.SetProgramParameter(host.GetCurrentTimbre(), c.id, c.first, c.second);
        Idle(2);
        JelRect want = Control(c.rowA).GetRect();
        const JelRect& b = Control(c.rowB).GetRect();
        want = JelRect{std::min(want.left, b.left), std::min(want.top, b.top), std::max(want.right, b.right),
                       std::max(want.bottom, b.bottom)};
        EXPECT_EQ(window.GetDirtyUnion(), want) << c.id;
    }
}

} // namespace
