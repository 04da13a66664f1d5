/*
 * Blends bitmaps into the pixels of one owned bitmap and moves pixels around inside it. Each blit
 * first cuts its request down with ClipBlit, then walks the remaining rows through raw pointers
 * from GetData, and closes the access with EndAccess on both bitmaps. The early returns come
 * before GetData, so the two calls stay paired. Resize replaces the pixels but keeps the bitmap
 * object, and has to pass the new platform context on to the base class. CopyTo works the other
 * way round: it hands the owned bitmap to another context and lets that one draw it.
 */
#include "framework/OffscreenContext.h"

#include <algorithm>
#include <cstring>

#include "framework/Utilities.h"

namespace {

constexpr float kInv255 = 0.003921569f;

// The overlap of a source part with both bitmaps, shared by the three software blits.
struct BlitArea {
    int x, y, srcX, srcY, w, h;
};

// Returns false, leaving area unwritten, when nothing is left to draw. The low edges are cut
// before the high ones because the limits at the end need starts that are already zero or more.
bool ClipBlit(int x, int y, int w, int h, int srcX, int srcY, const CJelBmp& target, const CJelBmp& source,
              BlitArea& area) {
    if (target.IsEmpty() || source.IsEmpty())
        return false;
    // A destination left of or above the target starts the source later.
    if (x < 0) {
        // With x = -10, w = 50 and srcX = 0, the blit becomes x = 0, w = 40, srcX = 10: the ten
        // hidden columns are skipped in the source as well.
        srcX -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        srcY -= y;
        h += y;
        y = 0;
    }
    // A source start left of or above the source moves the destination instead.
    if (srcX < 0) {
        // srcX = -5 moves x five to the right and takes five off w. x only grows here, so the cut
        // against the target's left edge still holds.
        x -= srcX;
        w += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        y -= srcY;
        h += srcY;
        srcY = 0;
    }
    // A start beyond either bitmap makes its remaining width negative, which the test below
    // rejects together with zero.
    w = std::min({w, target.GetWidth() - x, source.GetWidth() - srcX});
    h = std::min({h, target.GetHeight() - y, source.GetHeight() - srcY});
    if (w < 1 || h < 1)
        return false;
    area = {x, y, srcX, srcY, w, h};
    return true;
}

// Runs op(destination pixel bytes, source pixel bytes) over the clipped area. Alpha is byte 3 of
// every pixel; the colour channels are bytes 0..2 in the platform's order, which the per-channel
// rules do not depend on.
template <typename PixelOp> void Blit(CJelBmp& target, CJelBmp& source, const BlitArea& area, PixelOp op) {
    unsigned char* targetData = target.GetData();
    const unsigned char* sourceData = source.GetData();
    for (int row = 0; row < area.h; ++row) {
        // Rows are stepped by each bitmap's own GetRowBytes, since the two strides may differ from
        // each other and from 4 times the width.
        unsigned char* d = targetData + static_cast<size_t>(area.y + row) * target.GetRowBytes() + 4 * area.x;
        const unsigned char* s =
            sourceData + static_cast<size_t>(area.srcY + row) * source.GetRowBytes() + 4 * area.srcX;
        for (int column = 0; column < area.w; ++column, d += 4, s += 4)
            op(d, s);
    }
    target.EndAccess();
    source.EndAccess();
}

unsigned char SaturatedAlpha(const unsigned char* d, const unsigned char* s) {
    // The sum is taken as int, so 200 + 100 is capped at 255; cast directly to a byte it would
    // wrap to 44.
    return static_cast<unsigned char>(std::min(s[3] + d[3], 255));
}

} // namespace

// The base class starts with only the height and gets its platform context once the bitmap exists.
// The destructor does not run when a constructor throws, so the failure branch deletes the bitmap
// itself. What is thrown is a character pointer, which a handler for std::exception does not
// catch.
CJelOffscreenContext::CJelOffscreenContext(int width, int height) : CJelDrawContext(height) {
    auto* bitmap = new CJelBmp;
    if (!bitmap->Create(width, height)) {
        delete bitmap;
        throw "Failed to create offscreen bitmap.";
    }
    m_bitmap = bitmap;
    SetPlatformContext(m_bitmap->GetContext(), height);
    m_created = true;
}

CJelOffscreenContext::~CJelOffscreenContext() {
    if (m_created) {
        m_bitmap->Release();
        delete m_bitmap;
    }
}

// The old pixels go first, so they are lost even when the new size fails; the height passed on is
// then 0. Pointers from GetBitmap stay good, but pixel pointers taken earlier do not.
bool CJelOffscreenContext::Resize(int width, int height) {
    m_bitmap->Release();
    const bool created = m_bitmap->Create(width, height);
    SetPlatformContext(m_bitmap->GetContext(), created ? height : 0);
    return created;
}

void CJelOffscreenContext::DrawBitmap(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) {
    BlitArea area;
    if (!bitmap || !ClipBlit(x, y, w, h, srcX, srcY, *m_bitmap, *bitmap, area))
        return;
    // Opaque runs, most of a background, are copied whole: the rule gives the source there.
    unsigned char* targetData = m_bitmap->GetData();
    const unsigned char* sourceData = bitmap->GetData();
    for (int row = 0; row < area.h; ++row) {
        unsigned char* d = targetData + static_cast<size_t>(area.y + row) * m_bitmap->GetRowBytes() + 4 * area.x;
        const unsigned char* s =
            sourceData + static_cast<size_t>(area.srcY + row) * bitmap->GetRowBytes() + 4 * area.srcX;
        for (int column = 0; column < area.w;) {
            int run = 0;
            while (column + run < area.w && s[4 * run + 3] == 255)
                ++run;
            if (run > 0) {
                // At alpha 255 the destination's share is zero and the alpha sum saturates, so a
                // copy gives the blended result. memcpy needs memory that does not overlap; moves
                // within the bitmap belong to ScrollRect.
                std::memcpy(d, s, 4 * static_cast<size_t>(run));
                column += run;
                d += 4 * run;
                s += 4 * run;
                continue;
            }
            // Only a pixel with all four bytes zero changes nothing. One with alpha 0 and a colour
            // still adds light: 40 over 100 gives 140, so testing alpha alone would lose it.
            if (s[0] != 0 || s[1] != 0 || s[2] != 0 || s[3] != 0) {
                // The source colour is added without being multiplied by its alpha, as suits
                // premultiplied pixels. Source 100 with alpha 128 over 200 gives 100 + 200 * 0.498
                // = 199.6, stored as 199.
                const float keep = 1.0f - kInv255 * static_cast<float>(s[3]);
                for (int c = 0; c < 3; ++c) {
                    const float value = static_cast<float>(s[c]) + static_cast<float>(d[c]) * keep;
                    d[c] = static_cast<unsigned char>(std::min(static_cast<int>(value), 255));
                }
                d[3] = SaturatedAlpha(d, s);
            }
            ++column;
            d += 4;
            s += 4;
        }
    }
    m_bitmap->EndAccess();
    bitmap->EndAccess();
}

void CJelOffscreenContext::DrawBitmapAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY,
                                           float opacity) {
    BlitArea area;
    if (!bitmap || !ClipBlit(x, y, w, h, srcX, srcY, *m_bitmap, *bitmap, area))
        return;
    Blit(*m_bitmap, *bitmap, area, [opacity](unsigned char* d, const unsigned char* s) {
        const float keep = 1.0f - opacity * kInv255 * static_cast<float>(s[3]);
        for (int c = 0; c < 3; ++c) {
            // The scaled source is truncated on its own before the sum. With opacity 0.25, source
            // 103 at alpha 255 and destination 101, this gives 25 + 75.75, stored as 100; one
            // truncation at the end would give 101.
            const float added = static_cast<float>(static_cast<int>(static_cast<float>(s[c]) * opacity));
            const float value = static_cast<float>(d[c]) * keep + added;
            // Opacity is not limited beforehand: above 1 it can make keep negative, and below 0 it
            // makes the added part negative, so both ends are clamped.
            d[c] = static_cast<unsigned char>(std::clamp(static_cast<int>(value), 0, 255));
        }
        // The source alpha enters the sum unscaled.
        d[3] = SaturatedAlpha(d, s);
    });
}

void CJelOffscreenContext::DrawBitmapLighten(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) {
    BlitArea area;
    if (!bitmap || !ClipBlit(x, y, w, h, srcX, srcY, *m_bitmap, *bitmap, area))
        return;
    Blit(*m_bitmap, *bitmap, area, [](unsigned char* d, const unsigned char* s) {
        // Unlike in DrawBitmap, colour stored under alpha 0 has no effect here.
        if (s[3] == 0)
            return;
        for (int c = 0; c < 4; ++c)
            d[c] = std::max(d[c], s[c]);
    });
}

void CJelOffscreenContext::ScrollRect(const JelRect& r, int dx, int dy) {
    const int width = m_bitmap->GetWidth();
    const int height = m_bitmap->GetHeight();
    const int left = std::max(r.left, 0);
    const int top = std::max(r.top, 0);
    const int right = std::min(r.right, width);
    const int bottom = std::min(r.bottom, height);
    if (right - left < 1 || bottom - top < 1)
        return;

    // Drop the columns and rows whose destination leaves the bitmap.
    const int firstColumn = std::max(left, -dx);
    const int endColumn = std::min(right, width - dx);
    const int firstRow = std::max(top, -dy);
    const int endRow = std::min(bottom, height - dy);
    if (endColumn <= firstColumn || endRow <= firstRow)
        return;

    unsigned char* data = m_bitmap->GetData();
    const int rowBytes = m_bitmap->GetRowBytes();
    const size_t count = 4 * static_cast<size_t>(endColumn - firstColumn);
    // Every source row is read before it is overwritten: top down when moving up, else bottom up.
    // memmove handles the overlap within a row.
    const int rows = endRow - firstRow;
    for (int i = 0; i < rows; ++i) {
        // With dy = 3, row 0 lands on row 3, which must already have been moved; starting from the
        // last row ensures that.
        const int row = dy < 0 ? firstRow + i : endRow - 1 - i;
        const unsigned char* from = data + static_cast<size_t>(row) * rowBytes + 4 * firstColumn;
        unsigned char* to = data + static_cast<size_t>(row + dy) * rowBytes + 4 * (firstColumn + dx);
        std::memmove(to, from, count);
    }
    m_bitmap->EndAccess();
}

void CJelOffscreenContext::CopyAllTo(CJelDrawContext* target) {
    CopyTo(target, 0, 0, m_bitmap->GetWidth(), m_bitmap->GetHeight(), 0, 0);
}

// A null target is ignored. The target applies its own DrawBitmap rule, so between two offscreens
// this blends and transparent pixels leave the target as it was.
void CJelOffscreenContext::CopyTo(CJelDrawContext* target, int x, int y, int w, int h, int srcX, int srcY) {
    if (target)
        target->DrawBitmap(x, y, w, h, m_bitmap, srcX, srcY);
}
