// The VDF and VDA pages in the whole editor: the page builders make the two envelope panels and
// the generator, and a graph point grabbed with value tips on shows its pair at its place, the
// filter's level signed and the amplifier's release on one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/panels/program/EnvelopePanel.h"
#include "editor/panels/program/MgTable.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using ShapePagesTest = y5test::FixedLayersTest;

TEST_F(ShapePagesTest, EnvelopePagesAndTheirValueTips) {
    host.SetGlobalSetting(kGlobalToolTip, 0, 1);
    ASSERT_EQ(host.GetGlobalSetting(kGlobalToolTip), 1);
    const int32_t part = host.GetCurrentTimbre();
    host.SetProgramParameter(part, kProgVdf1EgAttackTime, 0, 30);
    host.SetProgramParameter(part, kProgVdf1EgAttackLevel, 0, 51);
    host.SetProgramParameter(part, kProgVda1EgReleaseTime, 0, 7);
    const struct {
        uint32_t page;
        BitmapId background;
        int point;
        int tipX, tipY;
        const char* first;
        const char* second; // null: one line
    } cases[] = {
        {6, y5panels::kVdfBackground, 1, 1228, 564, "ATTACK TIME   30", "ATTACK LEVEL +51"},
        {7, y5panels::kVdaBackground, 5, 1228, 432, "RELEASE TIME  07", nullptr},
    };
    for (const auto& c : cases) {
        host.SetPage(c.page, false);
        Idle(2);
        std::vector<BitmapId> backgrounds;
        for (const auto& panel : Right().GetPanels())
            backgrounds.push_back(dynamic_cast<CY5TablePanel&>(*panel).GetTable().background);
        EXPECT_EQ(backgrounds, (std::vector<BitmapId>{c.background, c.background, y5panels::kMgBackground}));
        auto& panel = dynamic_cast<CY5EnvelopePanel&>(*Right().GetPanels().front());
        CY5CtrlEnvelopeGraph& graph = *panel.GetGraph();
        const JelPoint handle = graph.GetPosition(c.point);
        const JelPoint p = At(&graph, handle.x, handle.y);
        Press(p);
        Release(p);
        Idle();
        CY5ToolTipLayer& tip = *manager.GetToolTipLayer();
        EXPECT_TRUE(tip.IsVisible()) << c.page;
        EXPECT_STREQ(tip.GetLine(0), c.first);
        EXPECT_EQ(tip.GetLineCount(), c.second ? 2 : 1);
        if (c.second) {
            EXPECT_STREQ(tip.GetLine(1), c.second);
        }
        EXPECT_EQ(tip.GetRect().left, c.tipX);
        EXPECT_EQ(tip.GetRect().top, c.tipY);
    }
}

} // namespace
