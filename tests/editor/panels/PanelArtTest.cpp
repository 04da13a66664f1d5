// The panel backgrounds the art generator draws from the panels' own tables: the bitmap has the
// table's size, every control is labelled (by its row or its parameter's name) or deliberately
// not, the controls lie inside the panel without overlapping, and the drawn label stands in the
// band above its control, never shrunk below the readable size.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/ParamInfo.h"
#include "editor/panels/effects/FxPanel.h"
#include "editor/panels/performance/FxRoutingTable.h"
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

// The height of the light ink in a band of the background, from its first lit row to its last.
int InkHeight(CJelBmp& bitmap, int left, int top, int right, int bottom) {
    int first = -1, last = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, bitmap.GetHeight()); ++y)
        if (Brightest(bitmap, left, y, right, y + 1) > 3 * 150) {
            first = first < 0 ? y : first;
            last = y;
        }
    return first < 0 ? 0 : last - first + 1;
}

bool HasCapital(const char* text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z')
            return true;
    return false;
}

// A label is never shrunk to fit: a capital of 26 layout pixels stands 19 high (18 once its
// anti-aliased edges are left out), a shrunk one lower.
constexpr int kCapitalInk = 18;

// The ink height of a row's label in the band it is drawn in (tools/artwork/PanelArt.cpp).
int LabelInk(CJelBmp& background, LabelPlace place, const JelRect& r) {
    const int cy = (r.top + r.bottom) / 2;
    switch (place) {
    case LabelPlace::kAbove:
        return InkHeight(background, r.left, r.top - 38, r.right, r.top - 2);
    case LabelPlace::kBelow:
        return InkHeight(background, r.left, r.bottom + 2, r.right, r.bottom + 38);
    case LabelPlace::kLeft:
        return InkHeight(background, r.left - 40, cy - 18, r.left - 10, cy + 18);
    case LabelPlace::kRight:
        return InkHeight(background, r.right + 10, cy - 18, r.right + 40, cy + 18);
    }
    return 0;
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
            if (label && HasCapital(label))
                EXPECT_GE(LabelInk(*background, row.labelPlace, r), kCapitalInk)
                    << name << " row " << i << " \"" << label << "\" is shrunk";
        }
    }
}

// Every effect panel shows its type's flow in the frame under its name (40..528 x 40..440, the title
// above y 80), in the light colours of the art, and leaves the spot where a second variant's mark
// lights plain panel.
TEST(PanelArtTest, EveryEffectFrameShowsItsFlowAndKeepsTheMarkClear) {
    y5test::SharedBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Acquired());
    using namespace y5panels;
    for (const FxPanelSpec* spec : kFxPanelSpecs) {
        const std::string name = BitmapNameTable[spec->table->background];
        CJelBmp* background = y5kit::SharedBitmap(spec->table->background);
        ASSERT_NE(background, nullptr) << name;
        EXPECT_GT(Brightest(*background, 60, 100, 510, 420), 3 * 150) << name << ": an empty frame";
        if (spec->markType >= 0) {
            constexpr int kMargin = 8;
            EXPECT_LT(Brightest(*background, kFxMarkX - kMargin, kFxMarkY - kMargin, kFxMarkX + kFxMarkW + kMargin,
                                kFxMarkY + kFxMarkH + kMargin),
                      3 * 0x40)
                << name << ": the diagram runs into the mark";
        }
    }
}

// On the master effects page the signal line runs at the height of each unit selector's centre,
// from the input at x 300 to the output at x 1280; no label drawn on the background may sit on it.
TEST(PanelArtTest, MasterRoutingLabelsStayClearOfTheSignalLine) {
    y5test::SharedBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Acquired());
    constexpr int kInputX = 300, kOutputX = 1280, kHalfText = 16;
    for (const PanelTable* table : {&y5panels::kFxRoutingCombiSerial, &y5panels::kFxRoutingCombiParallel,
                                    &y5panels::kFxRoutingMultiSerial, &y5panels::kFxRoutingMultiParallel}) {
        const std::string name = BitmapNameTable[table->background];
        const JelRect selectors[2] = {RowRect(table->rows[y5panels::kRouteSelector1]),
                                      RowRect(table->rows[y5panels::kRouteSelector2])};
        for (int i = 0; i < table->rowCount; ++i) {
            const ControlRow& row = table->rows[i];
            const char* label = RowLabel(row);
            if (!label || !*label)
                continue;
            const JelRect r = RowRect(row);
            // The band the label is drawn in (tools/artwork/PanelArt.cpp).
            JelRect band{r.left - 40, r.top - 38, r.right + 40, r.top - 2};
            if (row.labelPlace == LabelPlace::kRight)
                band = {r.right + 10, (r.top + r.bottom) / 2 - kHalfText, r.right + 80,
                        (r.top + r.bottom) / 2 + kHalfText};
            else if (row.labelPlace != LabelPlace::kAbove)
                continue;
            for (const JelRect& s : selectors) {
                const int line = (s.top + s.bottom) / 2;
                EXPECT_FALSE(band.top <= line && line <= band.bottom && band.left < kOutputX && kInputX < band.right)
                    << name << " row " << i << " \"" << label << "\" sits on the line at y " << line;
            }
        }
    }
}

} // namespace
