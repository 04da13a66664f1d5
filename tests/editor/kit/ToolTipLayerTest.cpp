// The tooltip layer's text and the size of the box it draws from it.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/Y5ToolTipLayer.h"
#include "framework/DrawContext.h"

namespace {

int LineHeight(const char* text) {
    return CJelDrawContext::MeasureText(text, "Menlo", CY5ToolTipLayer::kFontSize).height;
}

TEST(CY5ToolTipLayer, KeepsAtMostThirtyTwoCharactersInFiveLines) {
    CY5ToolTipLayer tip;
    ASSERT_TRUE(tip.OnCreate());
    EXPECT_STREQ(tip.GetLine(0), " ");
    EXPECT_STREQ(tip.GetLine(2), " ");
    tip.SetLine(0, "0123456789012345678901234567890123456789", false);
    EXPECT_EQ(std::string(tip.GetLine(0)), "01234567890123456789012345678901");
    EXPECT_FALSE(tip.IsDirty());
    tip.SetLine(4, "last", true);
    EXPECT_STREQ(tip.GetLine(4), "last");
    EXPECT_TRUE(tip.IsDirty());
    tip.SetLine(5, "beyond", true);
    tip.SetLine(-1, "before", true);
    EXPECT_EQ(tip.GetLine(5), nullptr);
    EXPECT_STREQ(tip.GetLine(4), "last");

    tip.SetDirty(false);
    tip.SetTextWidth(40, false); // held to 32: changed, so dirty
    EXPECT_EQ(tip.GetTextWidth(), 32);
    EXPECT_FALSE(tip.IsDirty());
    tip.SetLineCount(1, false);
    EXPECT_TRUE(tip.IsDirty());
    tip.SetLineCount(9, false);
    EXPECT_EQ(tip.GetLineCount(), 2);
    // The dirty mark becomes a redraw on the manager's pass.
    tip.OnPreIdle();
    EXPECT_TRUE(tip.NeedsRedraw());
    EXPECT_FALSE(tip.IsDirty());
}

TEST(CY5ToolTipLayer, TheBoxMeasuresLinesZeroAndOneWhateverTheLineCount) {
    constexpr int margins = CY5ToolTipLayer::kMarginTop + CY5ToolTipLayer::kMarginBottom;
    CY5ToolTipLayer tip;
    tip.SetLine(0, "CUTOFF    40", false);
    tip.SetLine(1, "", false);
    tip.SetLineCount(1, false);
    const JelTextSize one = tip.GetTipSize();
    EXPECT_EQ(one.height, margins + LineHeight("CUTOFF    40") + 2);

    // A stale second line makes a one-line tip larger.
    tip.SetLine(1, "a much longer second line", false);
    const JelTextSize stale = tip.GetTipSize();
    EXPECT_GT(stale.width, one.width);
    EXPECT_EQ(stale.height, one.height + LineHeight("a much longer second line"));

    // An empty first line adds nothing.
    tip.SetLine(0, "", false);
    EXPECT_EQ(tip.GetTipSize().height, margins + LineHeight("a much longer second line"));
}

} // namespace
