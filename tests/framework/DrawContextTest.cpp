// Shapes, text and the window-context bitmap path of the draw context, checked pixel by pixel on
// offscreens.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/OffscreenContext.h"
#include "framework/Utilities.h"

namespace {

using y5::GetPixel;

constexpr float kPi = 3.14159265f;

// Pixels read as 0xAARRGGBB, so the shift leaves alpha alone, 0 to 255. The result is unsigned,
// hence the u literals in exact comparisons.
unsigned Alpha(CJelOffscreenContext& context, int x, int y) {
    return GetPixel(*context.GetBitmap(), x, y) >> 24;
}

// The bounding box of every pixel with any alpha; empty (right < left) when there is none.
struct Ink {
    // All four edges are inclusive pixel coordinates, so a box from left 2 to right 7 is six
    // pixels wide.
    int left, top, right, bottom;
    bool Empty() const { return right < left; }
};

Ink InkOf(CJelOffscreenContext& context) {
    // The start values lie outside any canvas used here, so the first inked pixel sets all four
    // edges. With no ink they stay as they are, and right -1 < left is what Empty() tests.
    Ink ink{1 << 20, 1 << 20, -1, -1};
    CJelBmp& bitmap = *context.GetBitmap();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            if (GetPixel(bitmap, x, y) >> 24) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// Byte-exact comparison. The sizes are compared first and && stops there, so memcmp never runs on
// bitmaps of different size. The length uses the row stride of the first bitmap for both, which
// relies on equal widths giving equal strides.
bool SamePixels(CJelOffscreenContext& a, CJelOffscreenContext& b) {
    CJelBmp& x = *a.GetBitmap();
    CJelBmp& y = *b.GetBitmap();
    return x.GetWidth() == y.GetWidth() && x.GetHeight() == y.GetHeight() &&
           std::memcmp(x.GetData(), y.GetData(), static_cast<size_t>(x.GetRowBytes()) * x.GetHeight()) == 0;
}

TEST(DrawLines, OnePixelLinesCoverExactlyOneRowOrColumn) {
    CJelOffscreenContext context(16, 8);
    context.SetStrokeColor(0xFFFFFFFF);
    context.MoveTo(0, 0);
    context.LineTo(10, 0);
    // From (0.5, 0.5) to (10.5, 0.5) with butt ends: pixels 1..9 whole, 0 and 10 half.
    for (int x = 1; x <= 9; ++x)
        EXPECT_EQ(Alpha(context, x, 0), 255u) << x;
    // Half coverage of an opaque colour is 0.5 * 255 = 127.5; the tolerance leaves room for the
    // rasteriser's rounding.
    EXPECT_NEAR(Alpha(context, 0, 0), 128, 8);
    EXPECT_NEAR(Alpha(context, 10, 0), 128, 8);
    // This check has to come before the next LineTo, which runs down column 10 and paints row 1
    // there.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Alpha(context, x, 1), 0u) << x;

    // LineTo continues from where the last one ended.
    context.LineTo(10, 6);
    // The second line runs from (10.5, 0.5) to (10.5, 6.5), so rows 2 to 5 are clear of both the
    // corner and the half-covered end in row 6.
    for (int y = 2; y <= 5; ++y) {
        EXPECT_EQ(Alpha(context, 10, y), 255u) << y;
        EXPECT_EQ(Alpha(context, 9, y), 0u) << y;
        EXPECT_EQ(Alpha(context, 11, y), 0u) << y;
    }
}

TEST(DrawLines, LineWidthAndColourApply) {
    CJelOffscreenContext context(8, 8);
    context.SetStrokeColor(0xFF00FF00);
    context.SetLineWidth(3.0f);
    // With the half-pixel shift the stroke spans x 1.5 to 7.5, so column 4, where the rows are
    // sampled, is far from both ends.
    context.MoveTo(1.0f, 4.0f);
    context.LineTo(7.0f, 4.0f);
    // Centred on y 4.5, 3 wide: rows 3..5.
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 4, 3), 0xFF00FF00u);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 4, 5), 0xFF00FF00u);
    EXPECT_EQ(Alpha(context, 4, 2), 0u);
    EXPECT_EQ(Alpha(context, 4, 6), 0u);
}

// A polyline lies where its lines would, through pixel centres; where it crosses itself the
// colour is laid on once (separate lines build up), and LineTo goes on from its own point.
TEST(DrawLines, PolylinesAreStrokedAsOnePath) {
    // Half alpha makes double painting visible: one layer gives 128, a second on top gives about
    // 128 + 128 * 127 / 255 = 192. An opaque colour would hide the difference.
    const JelColor translucent = 0x80FFFFFF;
    CJelOffscreenContext byLines(20, 20);
    CJelOffscreenContext byPolyline(20, 20);
    for (CJelOffscreenContext* c : {&byLines, &byPolyline}) {
        c->SetStrokeColor(translucent);
        c->SetLineWidth(3.0f);
    }
    byLines.MoveTo(1.0f, 2.0f);
    byLines.LineTo(15.0f, 2.0f);
    // The middle point lies on the straight line and must leave no trace. Two separate strokes
    // meeting at x 8.5 would each half cover column 8 and blend to less than a full layer there.
    const JelPointF straight[] = {{1.0f, 2.0f}, {8.0f, 2.0f}, {15.0f, 2.0f}};
    byPolyline.StrokePolyline(straight, 3);
    // Must run while both canvases hold just this one line; the crossing shape is drawn on
    // byPolyline next.
    EXPECT_TRUE(SamePixels(byLines, byPolyline));

    // Right, down, left, then up through the first arm: a cross at (10, 10).
    const JelPointF crossing[] = {{2.0f, 10.0f}, {17.0f, 10.0f}, {17.0f, 17.0f}, {10.0f, 17.0f}, {10.0f, 2.0f}};
    // Sets a current point that the polyline must leave alone; the LineTo(19, 19) further down
    // depends on it.
    byPolyline.MoveTo(0, 19);
    // At width 3 the outer corner of the turn at (17, 10) lies at (19, 9). A bevel from (17.5, 9)
    // to (19, 10.5) leaves an eighth of pixel (18, 9) covered, about 16 in alpha, where a mitred
    // corner would fill it to 128.
    byPolyline.StrokePolyline(crossing, 5);
    EXPECT_NEAR(Alpha(byPolyline, 10, 10), 128, 2);
    // Pixel (5, 10) lies on the horizontal arm alone and (10, 5) on the vertical arm alone, so
    // equality with the crossing proves that the overlap got a single layer.
    EXPECT_EQ(Alpha(byPolyline, 10, 10), Alpha(byPolyline, 5, 10));
    EXPECT_EQ(Alpha(byPolyline, 10, 10), Alpha(byPolyline, 10, 5));
    // The corner at (17, 10) is bevelled: the bevel only grazes the pixel of its outer tip.
    EXPECT_LT(Alpha(byPolyline, 18, 9), 32u);
    // The arm going down from the corner covers columns 16 to 18, so its inner edge still has the
    // full layer.
    EXPECT_NEAR(Alpha(byPolyline, 16, 12), 128, 2);
    // Runs along the bottom row from the MoveTo point (0, 19). Had StrokePolyline moved the
    // current point to its last vertex (10, 2), pixel (1, 19) would stay empty.
    byPolyline.LineTo(19, 19);
    EXPECT_GT(Alpha(byPolyline, 1, 19), 0u);
    // The counterpart with separate lines: this one crosses the first, so (4, 2) gets two layers,
    // about 192, while (8, 2) has one, 128. The margin of 40 sits well inside that gap of 64.
    byLines.MoveTo(4, 0);
    byLines.LineTo(4, 4);
    EXPECT_GT(Alpha(byLines, 4, 2), Alpha(byLines, 8, 2) + 40);

    // Fewer than two points draw nothing.
    CJelOffscreenContext empty(8, 8);
    empty.SetStrokeColor(0xFFFFFFFF);
    // The count decides, not the array: three points are there but just one is offered.
    empty.StrokePolyline(straight, 1);
    EXPECT_TRUE(InkOf(empty).Empty());
}

// A polygon lies on pixel edges; where its outline winds round a part twice, that part is still
// filled, and once.
TEST(DrawFills, PolygonsLieOnPixelEdges) {
    CJelOffscreenContext context(12, 12);
    // Half alpha again tells one layer from two. The bitmap holds premultiplied colour, so 0x66 at
    // alpha 0x80 is expected back as 0x33.
    context.SetFillColor(0x80336699);
    const JelPointF twice[] = {{2.0f, 2.0f}, {8.0f, 2.0f}, {8.0f, 8.0f}, {2.0f, 8.0f},
                               {2.0f, 2.0f}, {8.0f, 2.0f}, {8.0f, 8.0f}, {2.0f, 8.0f}};
    // The path goes round the same square twice. An even-odd rule would leave it empty, and
    // painting each round separately would raise the alpha to about 192.
    context.FillPolygon(twice, 8);
    context.FillPolygon(twice, 2); // two points fill nothing
    // Polygon coordinates are pixel edges without the half-pixel shift of lines, so 2 to 8 covers
    // pixels 2 to 7 with no soft border.
    const Ink ink = InkOf(context);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 2);
    EXPECT_EQ(ink.right, 7);
    EXPECT_EQ(ink.bottom, 7);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{7, 7}, std::pair{5, 4}})
        EXPECT_EQ(GetPixel(*context.GetBitmap(), x, y), 0x8019334Du) << x << "," << y;
}

TEST(DrawFills, RectanglesLieOnPixelEdges) {
    CJelOffscreenContext context(10, 10);
    context.SetFillColor(0xFF336699);
    context.FillRoundRect(2, 3, 4, 5);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            // ASSERT ends the test at the first wrong pixel instead of reporting up to a hundred
            // of them.
            ASSERT_EQ(GetPixel(*context.GetBitmap(), x, y), inside ? 0xFF336699u : 0u) << x << "," << y;
        }
    }
    // Clears columns 3 to 4 and rows 4 to 5. The checks take two opposite corners of the hole and
    // then its direct neighbours in columns 2 and 5.
    context.ClearRect(3, 4, 2, 2);
    EXPECT_EQ(Alpha(context, 3, 4), 0u);
    EXPECT_EQ(Alpha(context, 4, 5), 0u);
    EXPECT_EQ(Alpha(context, 2, 4), 255u);
    EXPECT_EQ(Alpha(context, 5, 5), 255u);
}

// The rectangle forms take (left, top, right - left, bottom - top).
TEST(DrawFills, RectangleFormsMatchTheirPositionAndSizeForms) {
    CJelBmp source;
    ASSERT_TRUE(source.Create(6, 6));
    // A translucent stamp, so the bitmap calls blend with what is beneath and a difference in
    // position, size or opacity shows up in the comparison.
    CJelOffscreenContext stamp(6, 6);
    stamp.SetFillColor(0x80FF8040);
    stamp.FillRoundRect(0, 0, 6, 6);
    const JelRect r{1, 2, 5, 7};
    // Draws the same scene through either set of overloads. Each pair must stay in step: {1, 2, 5,
    // 7} is position (1, 2) with size 5 - 1 = 4 by 7 - 2 = 5. The clear has to follow the fill,
    // since it cuts a hole into it.
    auto draw = [&](bool rectForm) {
        auto context = std::make_unique<CJelOffscreenContext>(12, 12);
        context->SetFillColor(0xFF336699);
        context->SetStrokeColor(0xFFFFFFFF);
        if (rectForm) {
            context->FillRoundRect(r);
            context->ClearRect(JelRect{2, 3, 3, 4});
            context->StrokeRoundRect(JelRect{6, 6, 10, 10});
            context->DrawBitmap(JelRect{7, 1, 11, 4}, stamp.GetBitmap(), 1, 1);
            context->DrawBitmapAlpha(JelRect{0, 9, 4, 12}, stamp.GetBitmap(), 0, 0, 0.5f);
        } else {
            context->FillRoundRect(1, 2, 4, 5);
            context->ClearRect(2, 3, 1, 1);
            context->StrokeRoundRect(6, 6, 4, 4);
            context->DrawBitmap(7, 1, 4, 3, stamp.GetBitmap(), 1, 1);
            context->DrawBitmapAlpha(0, 9, 4, 3, stamp.GetBitmap(), 0, 0, 0.5f);
        }
        return context;
    };
    auto byRect = draw(true);
    auto bySize = draw(false);
    EXPECT_TRUE(SamePixels(*byRect, *bySize));
    // Two known pixels, one filled and one cleared, because two blank canvases would also compare
    // equal.
    EXPECT_EQ(Alpha(*byRect, 1, 2), 255u);
    EXPECT_EQ(Alpha(*byRect, 2, 3), 0u);
}

TEST(DrawFills, StrokedRectangleIsCentredOnTheEdges) {
    CJelOffscreenContext context(10, 10);
    context.SetStrokeColor(0xFFFFFFFF);
    context.SetLineWidth(2.0f);
    // Unlike lines, the stroked rectangle gets no half-pixel shift. Row 4 lies between the top
    // edge, rows 1 and 2, and the bottom edge, rows 5 and 6, so it meets just the two upright
    // sides.
    context.StrokeRoundRect(2, 2, 4, 4);
    // The left edge x = 2, two wide, covers pixels 1 and 2; the right edge x = 6 covers 5 and 6.
    for (int x : {1, 2, 5, 6})
        EXPECT_EQ(Alpha(context, x, 4), 255u) << x;
    for (int x : {0, 3, 4, 7})
        EXPECT_EQ(Alpha(context, x, 4), 0u) << x;
}

TEST(DrawFills, RoundRectRadiusIsClampedToHalfTheSides) {
    auto draw = [](float radius) {
        auto context = std::make_unique<CJelOffscreenContext>(24, 12);
        context->SetFillColor(0xFFFFFFFF);
        context->FillRoundRect(2.0f, 1.0f, 20.0f, 10.0f, radius);
        return context;
    };
    auto huge = draw(100.0f);
    auto half = draw(10.0f); // corners 10 x 5: both clamp to the same ellipse
    EXPECT_TRUE(SamePixels(*huge, *half));
    // Without these two checks the comparison above would also pass for two empty canvases.
    EXPECT_EQ(Alpha(*huge, 2, 1), 0u);    // the corner is cut away
    EXPECT_EQ(Alpha(*huge, 12, 6), 255u); // the middle is filled

    // A negative radius counts as none: the result must equal the form called without a radius,
    // byte for byte.
    auto negative = draw(-4.0f);
    CJelOffscreenContext square(24, 12);
    square.SetFillColor(0xFFFFFFFF);
    square.FillRoundRect(2, 1, 20, 10);
    EXPECT_TRUE(SamePixels(*negative, square));
}

TEST(DrawArcs, AnglesPointUpAndSweepsRunClockwise) {
    // The two overloads read the same number differently. As an end angle, pi/2 points up, so an
    // anticlockwise arc from 0 fills the upper right; as a sweep, +pi/2 turns clockwise from the
    // right and fills the lower right. The clockwise field has no effect when sweepForm is set.
    struct ArcCase {
        const char* name;
        bool sweepForm;
        float start, endOrSweep;
        bool clockwise;
        int filledX, filledY; // a pixel inside the wedge
        int emptyX, emptyY;   // a pixel of another quadrant
    };
    const ArcCase cases[] = {
        {"0 to pi/2 anticlockwise is the upper right", false, 0, kPi / 2, false, 14, 6, 14, 14},
        {"0 to pi/2 clockwise is the other three quarters", false, 0, kPi / 2, true, 6, 14, 14, 6},
        {"positive sweep runs clockwise into the lower right", true, 0, kPi / 2, false, 14, 14, 14, 6},
        {"negative sweep runs anticlockwise into the upper right", true, 0, -kPi / 2, false, 14, 6, 14, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJelOffscreenContext context(20, 20);
        context.SetFillColor(0xFFFFFFFF);
        if (c.sweepForm)
            context.FillArc(10.0f, 10.0f, 8.0f, c.start, c.endOrSweep);
        else
            context.FillArc(10.0f, 10.0f, 8.0f, c.start, c.endOrSweep, c.clockwise);
        // The sampled pixels lie well within radius 8 and off the wedge's straight sides, so exact
        // values hold despite antialiasing.
        EXPECT_EQ(Alpha(context, c.filledX, c.filledY), 255u);
        EXPECT_EQ(Alpha(context, c.emptyX, c.emptyY), 0u);
    }
}

TEST(DrawArcs, CirclesAndClearedWedges) {
    CJelOffscreenContext context(20, 20);
    context.SetFillColor(0xFFFFFFFF);
    context.FillCircle(10.0f, 10.0f, 6.0f);
    EXPECT_EQ(Alpha(context, 10, 10), 255u);
    EXPECT_EQ(Alpha(context, 1, 1), 0u);
    // Radius 7 is larger than the circle's 6, so the soft rim of the cleared quarter goes too.
    context.ClearArc(10.0f, 10.0f, 7.0f, 0.0f, kPi / 2, false);
    EXPECT_EQ(Alpha(context, 13, 7), 0u);   // upper right cleared
    EXPECT_EQ(Alpha(context, 7, 13), 255u); // lower left kept

    CJelOffscreenContext ring(20, 20);
    ring.SetStrokeColor(0xFFFFFFFF);
    // Two wide on radius 6 means the ring reaches from 5 to 7 around its centre, x 15.5 to 17.5 on
    // row 10.
    ring.SetLineWidth(2.0f);
    ring.StrokeCircle(10.0f, 10.0f, 6.0f);
    // Centred on (10.5, 10.5): the ring passes through pixel (16, 10), the middle stays empty.
    EXPECT_GT(Alpha(ring, 16, 10), 200u);
    EXPECT_EQ(Alpha(ring, 10, 10), 0u);
}

TEST(DrawContext, GlobalAlphaWeightsFills) {
    CJelOffscreenContext context(2, 2);
    context.SetAlpha(0.5f);
    context.SetFillColor(0xFFFFFFFF);
    context.FillRoundRect(0, 0, 2, 2);
    // 0.5 * 255 = 127.5, so either way of rounding passes.
    EXPECT_NEAR(Alpha(context, 0, 0), 128, 1);
}

TEST(DrawContext, WithoutPlatformContextDrawsNothingButKeepsSettings) {
    // The height passed in is ignored without a platform context: GetHeight() is expected to be 0,
    // not 100. The colours and the line width are still stored and read back.
    CJelDrawContext context(nullptr, 100.9f);
    context.SetFillColor(0xFF112233);
    context.SetStrokeColor(0x80FFFFFF);
    context.SetLineWidth(4.0f);
    EXPECT_EQ(context.GetFillColor(), 0xFF112233u);
    EXPECT_EQ(context.GetStrokeColor(), 0x80FFFFFFu);
    EXPECT_EQ(context.GetLineWidth(), 4.0f);
    EXPECT_EQ(context.GetHeight(), 0);
    // A real bitmap is handed over, so the null platform context is the only thing missing in the
    // DrawBitmap call.
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.Create(2, 2));
    // Nothing is asserted from here on; the test passes if each call returns without using the
    // null context.
    context.MoveTo(0, 0);
    context.LineTo(5, 5);
    context.FillRoundRect(0.0f, 0.0f, 5.0f, 5.0f, 2.0f);
    context.FillCircle(1, 1, 1);
    context.ClearRect(0, 0, 1, 1);
    context.DrawBitmap(0, 0, 2, 2, &bitmap, 0, 0);
    context.DrawString("text", "Menlo", 0xFFFFFFFF, 0, 0, 12);
    context.DrawTextBox(0, 0, 10, 10, "text", "Arial", 0xFFFFFFFF, 0, true, 12);
    context.Flush();
}

// The window's context draws bitmaps through the platform, with the same clipping.
TEST(DrawContext, WindowContextClipsBitmapPartsLikeTheOffscreen) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 6);
    cairo_t* cr = cairo_create(surface);
    {
        // The fractional height is cut, not rounded: 6.7 gives 6. The surrounding scope ends the
        // wrapper before the surface is read and cr destroyed.
        CJelDrawContext window(cr, 6.7f);
        EXPECT_EQ(window.GetHeight(), 6);
        CJelBmp source;
        ASSERT_TRUE(source.Create(6, 5));
        unsigned char* data = source.GetData();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Each source pixel carries its own address, column in red and row in green, so a
                // pixel read back tells which source pixel landed there.
                const uint32_t pixel = 0xFF000000u | (x << 16) | (y << 8);
                std::memcpy(data + y * source.GetRowBytes() + 4 * x, &pixel, 4);
            }
        }
        source.EndAccess();
        // srcX -3: the bitmap's column 0 lands at x + 3 and three columns fewer are drawn.
        window.DrawBitmap(2, 1, 6, 9, &source, -3, 0);
    }
    // Cairo requires a flush before the image memory is read directly; pending drawing might
    // otherwise be missing from it.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride is in bytes and cairo may make it larger than 4 * width, so rows are reached
    // through it.
    auto pixel = [&](int x, int y) {
        uint32_t value;
        std::memcpy(&value, data + y * stride + 4 * x, 4);
        return value;
    };
    // The part drawn is columns 5 to 7 and rows 1 to 5: x is 2 + 3 = 5, the width 6 - 3 = 3, and
    // the height of 9 is cut to the bitmap's 5. The checks take its first and last pixel and the
    // columns on either side.
    EXPECT_EQ(pixel(5, 1), 0xFF000000u);
    EXPECT_EQ(pixel(7, 5), 0xFF000000u | (2 << 16) | (4 << 8)); // cut at the bitmap's bottom
    EXPECT_EQ(pixel(4, 1), 0u);
    EXPECT_EQ(pixel(8, 1), 0u);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(DrawText, StringBaselineLiesSizePixelsBelowY) {
    CJelOffscreenContext context(40, 20);
    // H stands flat on the baseline without a descender, so the lowest inked row shows where the
    // baseline is.
    context.DrawString("H", "Arial", 0xFFFFFFFF, 2.0f, 0.0f, 12.0f);
    const Ink ink = InkOf(context);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.bottom, 11); // the baseline is y 12: the letter ends in the row above
    EXPECT_GE(ink.top, 1);
    EXPECT_GE(ink.left, 2);
}

TEST(DrawText, TextBoxesKeepTheirTextInsideWithEveryAlignment) {
    struct BoxCase {
        const char* font;
        int align;
    };
    const int x = 20, y = 10, w = 160, h = 40;
    for (const BoxCase c : {BoxCase{"Menlo", 0}, BoxCase{"Menlo", 1}, BoxCase{"Menlo", 2}, BoxCase{"Arial", 0},
                            BoxCase{"Arial", 2}, BoxCase{"Arial", 5}}) {
        SCOPED_TRACE(std::string(c.font) + " align " + std::to_string(c.align));
        CJelOffscreenContext context(200, 60);
        // Clipping is off, so text that stays in the box does so by its layout and not because
        // something cut it.
        context.DrawTextBox(x, y, w, h, "Value 42", c.font, 0xFFFFFFFF, c.align, false, 20.0f);
        const Ink ink = InkOf(context);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, x);
        EXPECT_LT(ink.right, x + w);
        EXPECT_GE(ink.top, y);
        EXPECT_LT(ink.bottom, y + h);
        // Both gaps count empty columns inside the box. Its last column is 20 + 160 - 1 = 179, so
        // ink ending at 175 leaves a right gap of 4. The limits below allow for the blank margins
        // within the glyphs.
        const int leftGap = ink.left - x;
        const int rightGap = x + w - 1 - ink.right;
        // Vertically centred within a few pixels (the frame includes the descent).
        EXPECT_NEAR(ink.top - y, y + h - 1 - ink.bottom, 8);
        if (c.align == 0) {
            EXPECT_NEAR(leftGap, rightGap, 4);
        } else if (c.align == 2) {
            EXPECT_LT(rightGap, 6);
        } else {
            EXPECT_LT(leftGap, 4);
        }
    }
}

TEST(DrawText, UnknownAlignmentsLeftAlign) {
    CJelOffscreenContext one(120, 40);
    CJelOffscreenContext five(120, 40);
    one.DrawTextBox(0, 0, 120, 40, "Abc", "Arial", 0xFFFFFFFF, 1, false, 16.0f);
    five.DrawTextBox(0, 0, 120, 40, "Abc", "Arial", 0xFFFFFFFF, 5, false, 16.0f);
    EXPECT_TRUE(SamePixels(one, five));
}

TEST(DrawText, ClippedBoxDrawsOnlyTheLeadingPartThatFits) {
    const char* text = "A long program name that overflows";
    CJelOffscreenContext clipped(300, 40);
    clipped.DrawTextBox(10, 5, 80, 30, text, "Menlo", 0xFFFFFFFF, 1, true, 16.0f);
    Ink ink = InkOf(clipped);
    ASSERT_FALSE(ink.Empty());
    // The box starts at 10 and is 80 wide, so its last column is 89.
    EXPECT_LT(ink.right, 90);

    CJelOffscreenContext unclipped(300, 40);
    unclipped.DrawTextBox(10, 5, 80, 30, text, "Menlo", 0xFFFFFFFF, 1, false, 16.0f);
    // Shows that the text really is too wide for the box; otherwise the clipped case would prove
    // nothing.
    EXPECT_GT(InkOf(unclipped).right, 90);

    CJelOffscreenContext tooLow(300, 40);
    // Six pixels cannot hold a line of 16 pixel text. With clipping on, the line is dropped
    // altogether, not cut to a strip.
    tooLow.DrawTextBox(10, 5, 80, 6, text, "Menlo", 0xFFFFFFFF, 1, true, 16.0f);
    EXPECT_TRUE(InkOf(tooLow).Empty());
}

TEST(DrawText, MeasureUsesTheMappedFonts) {
    const JelTextSize narrow = CJelDrawContext::MeasureText("iiii", "Menlo", 20.0f);
    const JelTextSize wide = CJelDrawContext::MeasureText("WWWW", "Menlo", 20.0f);
    // Equal widths for i and W need a fixed-pitch font, while Arial must tell them apart, so the
    // pair of checks shows that the font name is honoured.
    EXPECT_EQ(narrow.width, wide.width); // monospaced
    EXPECT_GT(narrow.height, 18);
    EXPECT_LT(CJelDrawContext::MeasureText("iiii", "Arial", 20.0f).width,
              CJelDrawContext::MeasureText("WWWW", "Arial", 20.0f).width);
    // Null text is accepted and measures like an empty string.
    EXPECT_EQ(CJelDrawContext::MeasureText(nullptr, "Arial", 20.0f).width, 0);
    EXPECT_EQ(CJelDrawContext::MeasureText("", "Arial", 20.0f).width, 0);
}

TEST(DrawText, InvalidUtf8DoesNotStopLaterDrawing) {
    CJelOffscreenContext context(40, 20);
    // The bytes 0xFF and 0xFE never occur in UTF-8, and 0xC3 lacks its continuation byte. A cairo
    // context that has run into an error ignores all further drawing, so such text must not reach
    // it as it is.
    context.DrawString("\xff\xfe\xc3", "Menlo", 0xFFFFFFFF, 0.0f, 0.0f, 12.0f);
    context.DrawTextBox(0, 0, 40, 20, "bad \xe9 name", "Arial", 0xFFFFFFFF, 0, true, 12.0f);
    CJelOffscreenContext blank(40, 20);
    blank.SetFillColor(0xFFFFFFFF);
    context.SetFillColor(0xFFFFFFFF);
    // An opaque fill over the whole canvas hides whatever the bad strings drew, so the comparison
    // depends only on drawing still working.
    context.FillRoundRect(0, 0, 40, 20);
    blank.FillRoundRect(0, 0, 40, 20);
    EXPECT_TRUE(SamePixels(context, blank));
}

TEST(DrawText, StringWidthSumsTheTableBySignedCode) {
    // The index is 130 plus the character as a signed byte: 'A' is 65 and reads entry 195, 0xFE is
    // -2 and reads 128. Codes from -128 to 127 reach entries 2 to 257, which is why the table has
    // 258.
    std::vector<uint32_t> table(258, 0);
    table[130 + 'A'] = 7;
    table[130 + 'b'] = 5;
    table[130 - 2] = 11; // character 0xFE
    EXPECT_EQ(CJelDrawContext::GetStringWidth(table.data(), "AbA\xfe"), 7u + 5u + 7u + 11u);
    EXPECT_EQ(CJelDrawContext::GetStringWidth(table.data(), ""), 0u);
    // A null table gives 0 instead of being read.
    EXPECT_EQ(CJelDrawContext::GetStringWidth(nullptr, "A"), 0u);
}

} // namespace
