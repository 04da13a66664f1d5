// Software blits, scrolling and copying of the offscreen context, pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/OffscreenContext.h"
#include "framework/Utilities.h"

namespace {

using y5::GetPixel;

// Sets every pixel of the bitmap to one value. Rows are found through GetRowBytes, not width times
// 4, so the loop also holds when rows are padded. Copying with memcpy avoids reading the byte
// buffer through a uint32_t pointer. EndAccess follows once the writing through GetData is done.
void Fill(CJelBmp& bitmap, uint32_t pixel) {
    unsigned char* data = bitmap.GetData();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            std::memcpy(data + y * bitmap.GetRowBytes() + 4 * x, &pixel, 4);
    }
    bitmap.EndAccess();
}

// Begins and ends its own access for each pixel, so a caller can mix it freely with GetPixel
// checks. It has no bounds check: x and y must lie inside the bitmap.
void SetPixel(CJelBmp& bitmap, int x, int y, uint32_t pixel) {
    std::memcpy(bitmap.GetData() + y * bitmap.GetRowBytes() + 4 * x, &pixel, 4);
    bitmap.EndAccess();
}

// A w x h bitmap whose pixel (x, y) is opaque with red = x and green = y.
void FillCoordinates(CJelBmp& bitmap) {
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            SetPixel(bitmap, x, y, 0xFF000000u | (x << 16) | (y << 8));
    }
}

// Gives the value that FillCoordinates stores at (x, y), for example 0xFF030200 for (3, 2). A
// moved pixel thus tells where it came from, as long as both coordinates stay below 256.
uint32_t Coordinate(int x, int y) {
    return 0xFF000000u | (x << 16) | (y << 8);
}

// Pixels are written as alpha, red, green, blue from the top byte down. A negative opacity only
// picks the function to call and is never passed on as an opacity.
struct BlendCase {
    const char* name;
    uint32_t source;
    uint32_t destination;
    float opacity; // < 0: DrawBitmap, else DrawBitmapAlpha
    uint32_t expected;
};

TEST(OffscreenBlit, PixelRules) {
    const BlendCase cases[] = {
        {"opaque source replaces colour and sets alpha 255", 0xFF204060, 0x80808080, -1, 0xFF204060},
        {"transparent source leaves destination", 0x00000000, 0x80402010, -1, 0x80402010},
        // Colour: 64 + 64 * (1 - 128/255) = 95.87 -> 95; alpha: saturating 128 + 128.
        {"half over half saturates alpha", 0x80404040, 0x80404040, -1, 0xFF5F5F5F},
        {"alpha is a saturating sum", 0x40101010, 0x40000000, -1, 0x80101010},
        {"opacity 0 keeps colour and still adds alpha", 0xFF204060, 0x10080808, 0.0f, 0xFF080808},
        // Colour: 100 * (1 - 0.5 * 255/255) + trunc(200 * 0.5) = 150.
        {"opacity halves an opaque source", 0xFFC8C8C8, 0xFF646464, 0.5f, 0xFF969696},
        {"opacity 1 equals DrawBitmap", 0x80404040, 0x80404040, 1.0f, 0xFF5F5F5F},
    };
    // Source colour is added as it stands, not multiplied by its own alpha again, and only the
    // destination is scaled down. Alpha is a plain sum cut at 255: 0x40 + 0x40 = 0x80, but 0x10 +
    // 0xFF stays at 0xFF. The sum uses the source alpha even at opacity 0, which is why that row
    // changes alpha and keeps the colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJelOffscreenContext context(1, 1);
        CJelBmp source;
        ASSERT_TRUE(source.Create(1, 1));
        Fill(source, c.source);
        Fill(*context.GetBitmap(), c.destination);
        if (c.opacity < 0)
            context.DrawBitmap(0, 0, 1, 1, &source, 0, 0);
        else
            context.DrawBitmapAlpha(0, 0, 1, 1, &source, 0, 0, c.opacity);
        EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), c.expected);
    }
}

TEST(OffscreenBlit, LightenTakesTheLargerByteWhereTheSourceHasAlpha) {
    CJelOffscreenContext context(2, 1);
    CJelBmp source;
    ASSERT_TRUE(source.Create(2, 1));
    SetPixel(source, 0, 0, 0x40F01080);
    SetPixel(source, 1, 0, 0x00FFFFFF); // alpha 0: ignored whatever its colour
    Fill(*context.GetBitmap(), 0x80208020);
    context.DrawBitmapLighten(0, 0, 2, 1, &source, 0, 0);
    // The larger byte wins in each channel, alpha included: 0x40F01080 against 0x80208020 gives
    // 80, F0, 80, 80.
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), 0x80F08080u);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 1, 0), 0x80208020u);
}

// The first six numbers are the arguments of DrawBitmap. The rest describe the expected result,
// with right and bottom just outside the rectangle; four equal edges mean that nothing is drawn.
struct ClipCase {
    const char* name;
    int x, y, w, h, srcX, srcY;
    // The destination rectangle that must receive source pixel (x - dx, y - dy).
    int left, top, right, bottom, dx, dy;
};

TEST(OffscreenBlit, ClipsAgainstBothBitmaps) {
    // 10 x 8 destination, 6 x 5 source.
    const ClipCase cases[] = {
        {"inside", 2, 1, 3, 2, 1, 1, 2, 1, 5, 3, -1, 0},
        {"negative source x shifts the destination right", 0, 0, 6, 5, -3, 0, 3, 0, 6, 5, -3, 0},
        {"negative destination starts the source later", -2, -1, 6, 5, 0, 0, 0, 0, 4, 4, 2, 1},
        {"cut at the destination's right and bottom", 7, 6, 6, 5, 0, 0, 7, 6, 10, 8, -7, -6},
        {"cut at the source's right and bottom", 0, 0, 9, 9, 2, 1, 0, 0, 4, 4, 2, 1},
        {"source far outside draws nothing", 0, 0, 3, 3, 10, 0, 0, 0, 0, 0, 0, 0},
        {"destination far outside draws nothing", 20, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0},
        {"zero width draws nothing", 1, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJelOffscreenContext context(10, 8);
        CJelBmp source;
        ASSERT_TRUE(source.Create(6, 5));
        FillCoordinates(source);
        context.DrawBitmap(c.x, c.y, c.w, c.h, &source, c.srcX, c.srcY);
        // Checks all 80 pixels, not just the rectangle, so a write outside the clipped area fails
        // too. A new context starts out as 0, which is the value expected there.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                // The offsets are added to the destination position. Drawing at (-2, -1) uses dx 2
                // and dy 1, so destination (0, 0) must show source pixel (2, 1).
                const uint32_t expected = inside ? Coordinate(x + c.dx, y + c.dy) : 0u;
                ASSERT_EQ(GetPixel(*context.GetBitmap(), x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(OffscreenBlit, NullOrEmptyBitmapsDrawNothing) {
    CJelOffscreenContext context(4, 4);
    // Create is never called on this bitmap, so it has no pixels to read. Drawing from it has to
    // end as quietly as drawing from a null pointer.
    CJelBmp empty;
    context.DrawBitmap(0, 0, 4, 4, nullptr, 0, 0);
    context.DrawBitmap(0, 0, 4, 4, &empty, 0, 0);
    context.DrawBitmapAlpha(0, 0, 4, 4, &empty, 0, 0, 1.0f);
    context.DrawBitmapLighten(0, 0, 4, 4, nullptr, 0, 0);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), 0u);
}

TEST(OffscreenScroll, WholeBitmapUpByOneKeepsTheLastRow) {
    CJelOffscreenContext context(3, 4);
    FillCoordinates(*context.GetBitmap());
    context.ScrollRect({0, 0, 3, 4}, 0, -1);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(GetPixel(*context.GetBitmap(), x, y), Coordinate(x, y + 1));
        // Row 3 has no row below it to take from. Scrolling doesn't clear the uncovered row, so it
        // shows its old pixels until something draws over it.
        EXPECT_EQ(GetPixel(*context.GetBitmap(), x, 3), Coordinate(x, 3));
    }
}

TEST(OffscreenScroll, OverlappingMovesReadEverySourceBeforeWriting) {
    struct Move {
        int dx, dy;
    };
    // The moves use both signs on each axis, so a copy loop with one fixed direction would fail on
    // some of them by reading pixels it had already overwritten.
    for (const Move m : {Move{2, 1}, Move{-2, -1}, Move{1, -2}, Move{-1, 2}}) {
        SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
        CJelOffscreenContext context(6, 6);
        FillCoordinates(*context.GetBitmap());
        // Clipped to the bitmap first: the rect reaches past every edge.
        context.ScrollRect({-5, -5, 50, 50}, m.dx, m.dy);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int sx = x - m.dx;
                const int sy = y - m.dy;
                // A pixel whose source would lie outside the bitmap keeps its old value. For the
                // move (2, 1), pixel (2, 1) receives (0, 0), while (0, 0) stays as it was.
                const bool moved = sx >= 0 && sx < 6 && sy >= 0 && sy < 6;
                const uint32_t expected = moved ? Coordinate(sx, sy) : Coordinate(x, y);
                ASSERT_EQ(GetPixel(*context.GetBitmap(), x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(OffscreenScroll, PartialRectLeavesTheRestAlone) {
    CJelOffscreenContext context(5, 5);
    FillCoordinates(*context.GetBitmap());
    // The rect is left, top, right, bottom, with right and bottom excluded. Columns 1 and 2 move
    // to 2 and 3, so column 4 stays untouched and column 1 keeps its old pixels.
    context.ScrollRect({1, 1, 3, 3}, 1, 0);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 2, 1), Coordinate(1, 1));
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 3, 2), Coordinate(2, 2));
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 1, 1), Coordinate(1, 1)); // not overwritten
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 4, 1), Coordinate(4, 1)); // outside the moved area
    context.ScrollRect({3, 3, 3, 5}, 1, 1);                            // empty: nothing happens
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 4, 4), Coordinate(4, 4));
}

TEST(OffscreenCopy, CopyAllToBlendsTheWholeImageIntoTheTarget) {
    CJelOffscreenContext source(4, 3);
    FillCoordinates(*source.GetBitmap());
    SetPixel(*source.GetBitmap(), 1, 1, 0);
    CJelOffscreenContext target(6, 6);
    Fill(*target.GetBitmap(), 0xFF0000FF);
    // The 4 x 3 image lands at the target's top left corner. Pixel (3, 2) is its last one, (1, 1)
    // was made transparent so the blue shows through, and (4, 0) lies just past its right edge.
    source.CopyAllTo(&target);
    EXPECT_EQ(GetPixel(*target.GetBitmap(), 3, 2), Coordinate(3, 2));
    EXPECT_EQ(GetPixel(*target.GetBitmap(), 1, 1), 0xFF0000FFu); // transparent source pixel
    EXPECT_EQ(GetPixel(*target.GetBitmap(), 4, 0), 0xFF0000FFu);
    // Asks for 2 x 2 pixels at the last pixel of a 6 x 6 target, so all but one are clipped away.
    source.CopyTo(&target, 5, 5, 2, 2, 0, 0);
    EXPECT_EQ(GetPixel(*target.GetBitmap(), 5, 5), Coordinate(0, 0));
}

TEST(OffscreenContext, ResizeGivesTransparentPixelsAndMovesLaterDrawing) {
    CJelOffscreenContext context(4, 4);
    context.SetFillColor(0xFFFFFFFF);
    context.FillRoundRect(0, 0, 4, 4);
    ASSERT_TRUE(context.Resize(8, 10));
    EXPECT_EQ(context.GetHeight(), 10);
    // This pixel was white before the resize, so the old contents are dropped and not carried
    // over.
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), 0u);
    // The fill colour survives and a fill lands where it is asked, not at the old height.
    context.FillRoundRect(2, 7, 1, 2);
    // Row 7 lies outside the old height of 4. The fill covers rows 7 and 8, which is why row 9 has
    // to stay empty.
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 2, 7), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 2, 9), 0u);
    // A refused size also gives up the old pixels. The height drops to 0, and later drawing finds
    // nothing to draw on.
    EXPECT_FALSE(context.Resize(-1, 3));
    EXPECT_EQ(context.GetHeight(), 0);
    context.FillRoundRect(0, 0, 1, 1); // no pixels: ignored
}

TEST(OffscreenContext, ImpossibleSizeThrowsTheTextException) {
    try {
        CJelOffscreenContext context(50000, 2);
        // Reached only when the constructor returns normally. What is thrown is a plain const
        // char*, so a handler for std::exception would not catch it.
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, "Failed to create offscreen bitmap.");
    }
}

// A 128-cell glyph strip of 3 x 2 cells: every pixel of cell n has red n and alpha 255.
TEST(OffscreenText, GlyphStripDrawsOneCellPerCharacter) {
    CJelBmp font;
    // The 128 cells are stacked in one column, so the cell height is the bitmap height divided by
    // 128, here 2, and the cell width is the bitmap width.
    ASSERT_TRUE(font.Create(3, 2 * 128));
    for (int n = 0; n < 128; ++n) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                SetPixel(font, x, 2 * n + y, 0xFF000000u | (n << 16));
        }
    }
    CJelOffscreenContext context(20, 4);
    // Drawing starts at x = 1 and each cell is 3 wide, so A covers columns 1 to 3 and B 4 to 6.
    // Code 0xC1 is 'A' plus 0x80: dropping its top bit would wrongly draw another A. It counts as
    // one of the three characters although it draws nothing.
    context.DrawBitmapText(1, 1, "AB\xC1z", 3, &font, 0, 0);
    auto red = [&](int x, int y) { return (GetPixel(*context.GetBitmap(), x, y) >> 16) & 0xFF; };
    EXPECT_EQ(red(1, 1), 'A');
    EXPECT_EQ(red(3, 2), 'A');
    EXPECT_EQ(red(4, 1), 'B');
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 7, 1), 0u);  // code 0xC1 draws nothing
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 10, 1), 0u); // maxChars 3 stops before 'z'
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 1, 3), 0u);  // one cell high
    // A limit of 0 draws nothing, even though the text has a character.
    context.DrawBitmapText(0, 0, "z", 0, &font, 0, 0);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), 0u);
}

TEST(OffscreenText, TallGlyphStripSelectsTheRowOfTheCharacter) {
    // A strip of height 1536 has 12-pixel cells; "A" starts at source row 780.
    CJelBmp font;
    // 1536 / 128 = 12 rows per cell, and 'A' is code 65, so its cell starts at 65 * 12 = 780.
    ASSERT_TRUE(font.Create(1, 1536));
    SetPixel(font, 0, 780, 0xFF00FF00);
    // The last row of the cell before gets another colour, so a start one row too early shows up
    // as red instead of green.
    SetPixel(font, 0, 779, 0xFFFF0000);
    CJelOffscreenContext context(1, 12);
    context.DrawBitmapText(0, 0, "A", 1, &font, 0, 0);
    EXPECT_EQ(GetPixel(*context.GetBitmap(), 0, 0), 0xFF00FF00u);
}

} // namespace
