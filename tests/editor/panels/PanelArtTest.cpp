// The panel backgrounds the art generator draws from the panels' own tables: the bitmap has the
// table's size, every control is labelled (by its row or its parameter's name) or deliberately
// not, the controls lie inside the panel without overlapping, and the drawn label stands in the
// band above its control.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/ParamInfo.h"
#include "framework/Bitmap.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tools/artwork/PanelArtTables.h"

namespace {

JelRect RowRect(const ControlRow& row) {
    int w = row.w, h = row.h;
    if ((w == 0 || h == 0) && row.art[0] >= 0) {
        CJelBmp* art = y5kit::SharedBitmap(row.art[0]);
        w = w ? w : art->GetWidth();
        // A strip's frames are stacked: one frame is the strip over its frame count.
        const int frames = row.control == RowControl::kSwitch
                               ? row.states * (row.pressedFrames ? 2 : 1) + (row.disabledFrame ? 1 : 0)
                           : row.control == RowControl::kSlideSwitch ? row.states
                                                                     : 1;
        h = h ? h : art->GetHeight() / frames;
    }
    return JelRect{row.x, row.y, row.x + w, row.y + h};
}

bool Overlap(const JelRect& a, const JelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The brightest channel sum in a band of the background: labels are drawn in the light text
// colour on the dark panel.
int Brightest(CJelBmp& bitmap, int left, int top, int right, int bottom) {
    int best = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, bitmap.GetHeight()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, bitmap.GetWidth()); ++x) {
            const uint32_t p = y5::GetPixel(bitmap, x, y);
            best = std::max(best, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
        }
    return best;
}

TEST(PanelArtTest, EveryRegisteredPanelIsDrawnFromItsRows) {
    y5test::SharedBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Acquired());
    for (const PanelTable* table : artwork::kArtPanelTables) {
        const std::string name = BitmapNameTable[table->background];
        CJelBmp* background = y5kit::SharedBitmap(table->background);
        ASSERT_NE(background, nullptr) << name;
        EXPECT_EQ(background->GetWidth(), table->width) << name;
        EXPECT_EQ(background->GetHeight(), table->height) << name;
        for (int i = 0; i < table->rowCount; ++i) {
            const ControlRow& row = table->rows[i];
            EXPECT_NE(RowLabel(row), nullptr) << name << " row " << i << ": no label and no display name";
            const JelRect r = RowRect(row);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= table->width && r.bottom <= table->height)
                << name << " row " << i;
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(r, RowRect(table->rows[j]))) << name << " rows " << j << " and " << i;
            const char* label = RowLabel(row);
            if (label && *label && row.labelPlace == LabelPlace::kAbove) {
                EXPECT_GT(Brightest(*background, r.left, r.top - 38, r.right, r.top - 2), 3 * 150)
                    << name << " row " << i << " has no label drawn above it";
            }
        }
    }
}

} // namespace
