// The program panels in the whole editor: the page builders make them on their pages, and a chunk
// or a program load, which reach the panels through the editor's redraw rather than per-id
// notices, shows on every knob within two idle passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/FileHeader.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/AfterTouchTable.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using y5test::FixedLayersTest;
using ProgramPagesTest = FixedLayersTest;

// The page's panels by their tables' backgrounds, in build order.
std::vector<BitmapId> PageBackgrounds(CY5RightLayer& right) {
    std::vector<BitmapId> out;
    for (const auto& panel : right.GetPanels())
        if (const auto* table = dynamic_cast<const CY5TablePanel*>(panel.get()))
            out.push_back(table->GetTable().background);
    return out;
}

TEST_F(ProgramPagesTest, ThePageBuildersMakeTheProgramPanels) {
    host.SetPage(5, false);
    Idle(2);
    ASSERT_FALSE(PageBackgrounds(Right()).empty());
    EXPECT_EQ(PageBackgrounds(Right()).front(), y5panels::kOscBasicPanel.background);
    host.SetPage(8, false);
    Idle(2);
    EXPECT_EQ(PageBackgrounds(Right()),
              (std::vector<BitmapId>{y5panels::kAfterTouchPanel.background, y5panels::kControllerPanel.background}));
}

TEST_F(ProgramPagesTest, AChunkOrAProgramLoadShowsOnEveryKnobWithinTwoPasses) {
    host.SetPage(8, false);
    Idle(2);
    const int32_t part = host.GetCurrentTimbre();
    auto everyKnobShowsTheHost = [&](const char* what) {
        for (const auto& panel : Right().GetPanels()) {
            auto* table = dynamic_cast<CY5TablePanel*>(panel.get());
            ASSERT_NE(table, nullptr);
            for (int row = 0; row < table->GetTable().rowCount; ++row) {
                const ControlRow& r = table->GetTable().rows[row];
                char text[16];
                table->FormatValue(r, host.GetProgramParameter(part, r.param.id, 0), text, sizeof text);
                EXPECT_STREQ(table->GetRowControl(row)->GetText(), text) << what << " " << r.param.id;
            }
        }
    };
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id)
        host.SetProgramParameter(part, id, 0, 3);
    void* data = nullptr;
    const int32_t size = host.GetChunk(&data, true); // the preset form: the edit buffers
    ASSERT_GT(size, 0);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    FileHeader::kUniqueID.Write(chunk.data(), y5::kLegacyUniqueID); // this test owner has no id of its own
    for (int32_t id = kProgAfterTouch1; id <= kProgController8; ++id)
        host.SetProgramParameter(part, id, 0, 1);
    ASSERT_EQ(host.SetChunk(chunk.data(), size, true), 1);
    ASSERT_EQ(host.GetProgramParameter(part, kProgAfterTouch2, 0), 3);
    Idle(2);
    everyKnobShowsTheHost("chunk");

    host.LoadProgramToTimbreByNumber(part, 7);
    Idle(2);
    everyKnobShowsTheHost("program load");
}

} // namespace
