// The effect parameter panels on the effect pages of the whole editor: every type opens its own
// class's panel, and a type change replaces the parameter panel alone: nothing of the page outside
// its rectangle is drawn again but the routing panel's type names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/panels/effects/FxPanel.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "records/EffectParameterTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using FxPagesTest = y5test::FixedLayersTest;

// The background of the class each type's panel is, by EffectTypeId.
constexpr const char* kTypeBackgrounds[kEffectTableTypeCount] = {
    "ContainerBackFxNoEffect",     "ContainerBackFxReverb",        "ContainerBackFxReverb",
    "ContainerBackFxReverb",       "ContainerBackFxReverb",        "ContainerBackFxReverb",
    "ContainerBackFxReverb",       "ContainerBackFxEarlyRef",      "ContainerBackFxEarlyRef",
    "ContainerBackFxEarlyRef",     "ContainerBackFxDelay",         "ContainerBackFxDelay",
    "ContainerBackFxChorus",       "ContainerBackFxChorus",        "ContainerBackFxFlanger",
    "ContainerBackFxFlanger",      "ContainerBackFxPhaser",        "ContainerBackFxPhaser",
    "ContainerBackFxTremolo",      "ContainerBackFxTremolo",       "ContainerBackFxEq",
    "ContainerBackFxOverDrive",    "ContainerBackFxDistortion",    "ContainerBackFxExciter",
    "ContainerBackFxEnsemble",     "ContainerBackFxRotarySp",      "ContainerBackFxDelayReverb",
    "ContainerBackFxDelayReverb",  "ContainerBackFxDelayEarlyRef", "ContainerBackFxDelayDelay",
    "ContainerBackFxDelayChorus",  "ContainerBackFxDelayFlanger",  "ContainerBackFxDelayPhaser",
    "ContainerBackFxDelayTremolo", "ContainerBackFxGateComp",
};

// Relies on the page holding its effect panel last in the list. The result is null when the page
// has no panels or its last one is of another class. A type change replaces the panel, so callers
// ask again after each change instead of keeping the pointer.
CY5ContainerFxBase* EffectPanel(CY5RightLayer& right) {
    return right.GetPanels().empty() ? nullptr : dynamic_cast<CY5ContainerFxBase*>(right.GetPanels().back().get());
}

// One page stays open while the first insert effect steps through the types, so each panel is
// reached by replacing the one before it, not by building the page afresh.
TEST_F(FxPagesTest, EveryTypeOpensItsOwnPanelOnTheInsertPage) {
    host.SetPage(kPageInsertFx, false);
    Idle(2);
    const int32_t part = host.GetCurrentTimbre();
    for (int32_t type = 0; type < kEffectTableTypeCount; ++type) {
        host.SetInsertFxParameter(part, kCommonFx1Type, 0, type);
        Idle(2);
        CY5ContainerFxBase* panel = EffectPanel(Right());
        ASSERT_NE(panel, nullptr) << type;
        // Several types share a background (types 1 to 6 all use the reverb one), so this check
        // alone cannot tell them apart; the two type checks below do.
        EXPECT_STREQ(BitmapNameTable[panel->GetTable().background], kTypeBackgrounds[type]) << type;
        EXPECT_EQ(panel->ShownType(), type);
        EXPECT_EQ(Right().GetCurrentEffectType(), type);
    }
}

// Samples the layer's bitmap before and after a change from type 1 to type 29, and compares the
// points inside and outside the parameter panel's rectangle separately.
TEST_F(FxPagesTest, ATypeChangeRedrawsOnlyTheParameterPanel) {
    for (const uint32_t mode : {kModeCombi, kModeMulti}) {
        host.SetMode(mode, true);
        host.SetPage(kPageMasterFx, true);
        host.SetMasterFxSelect(0);
        host.SetMasterFxParameter(kCommonFx1Type, 0, 1);
        Idle(3);
        CY5ContainerFxBase* before = EffectPanel(Right());
        ASSERT_NE(before, nullptr);
        // Copied by value, since the panel behind the pointer is replaced later while the sampling
        // still needs its rectangle.
        const JelRect panel = before->GetRect();
        EXPECT_EQ(panel.left, mode == kModeMulti ? 392 : 0);
        CJelBmp& bitmap = *Right().GetOffscreen()->GetBitmap();
        // The routing panel names the type: its name fields show the change, nothing else of it.
        std::vector<JelRect> names;
        // Gathers the rectangles of both effects' type names from the other panels, leaving out
        // the parameter panel itself and rows without a control.
        for (const auto& other : Right().GetPanels())
            if (auto* table = dynamic_cast<CY5TablePanel*>(other.get()); table && table != before)
                for (int row = 0; row < table->GetTable().rowCount; ++row) {
                    const ParamRef param = table->GetTable().rows[row].param;
                    if (param.family == ParamFamily::kSection &&
                        (param.id == kCommonFx1Type || param.id == kCommonFx2Type) && table->GetRowControl(row))
                        names.push_back(table->GetRowControl(row)->GetRect());
                }
        // Right and bottom edges are exclusive, so a point on the border of two adjoining
        // rectangles belongs to one of them only.
        auto inRect = [](const JelRect& r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        // Takes every fifth pixel both ways, so a 100 by 50 bitmap would give 20 x 10 = 200
        // points. The order of the walk is fixed, which lets two samples be compared element by
        // element.
        auto sample = [&](bool inside) {
            std::vector<uint32_t> out;
            for (int y = 0; y < bitmap.GetHeight(); y += 5)
                for (int x = 0; x < bitmap.GetWidth(); x += 5) {
                    const bool in = inRect(panel, x, y);
                    // Name fields are left out only for points outside the panel; inside it each
                    // grid point counts.
                    if (!in && std::any_of(names.begin(), names.end(), [&](const JelRect& r) { return inRect(r, x, y); }))
                        continue;
                    if (in == inside)
                        out.push_back(y5::GetPixel(bitmap, x, y));
                }
            return out;
        };
        // Both samples must be taken before the type changes, as the bitmap is the same one that
        // is drawn into afterwards.
        const std::vector<uint32_t> outside = sample(false), inside = sample(true);
        host.SetMasterFxParameter(kCommonFx1Type, 0, 29);
        Idle(3);
        ASSERT_NE(EffectPanel(Right()), nullptr);
        EXPECT_EQ(EffectPanel(Right())->GetTable().background, BitmapIdOf("ContainerBackFxDelayDelay"));
        // Equality covers each sampled pixel outside the panel, while the next check needs just
        // one changed pixel inside. That second check shows a redraw did reach the bitmap, without
        // which the first would hold trivially.
        EXPECT_EQ(sample(false), outside) << mode;
        EXPECT_NE(sample(true), inside) << mode;
    }
}

} // namespace
