#pragma once
// A draw context over a bitmap it owns. Shapes and text go through the platform; bitmaps are
// blended into its pixels in software with fixed per-channel rules (k = 1/255 in single precision,
// conversions to integer truncate toward zero, s = source, d = destination):
//   DrawBitmap:        colour d = s + d * (1 - k * sA);          alpha d = min(sA + dA, 255)
//   DrawBitmapAlpha:   colour d = d * (1 - o * k * sA) + (s * o); alpha d = min(sA + dA, 255)
//   DrawBitmapLighten: where sA != 0, every byte d = max(d, s)
// The alpha channel is a saturating sum, not source-over.

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"

struct JelRect;

class CJelOffscreenContext : public CJelDrawContext {
public:
    // Throws the text exception "Failed to create offscreen bitmap." when the bitmap cannot be made.
    CJelOffscreenContext(int width, int height);
    ~CJelOffscreenContext() override;

    using CJelDrawContext::DrawBitmap;
    using CJelDrawContext::DrawBitmapAlpha;
    void DrawBitmap(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) override;
    void DrawBitmapAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY, float opacity) override;
    void DrawBitmapLighten(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) override;

    // Moves the part of the bitmap inside r by (dx, dy); pixels that are not overwritten keep
    // their values and destinations outside the bitmap are dropped.
    virtual void ScrollRect(const JelRect& r, int dx, int dy);
    virtual void CopyAllTo(CJelDrawContext* target);
    // Draws the part (srcX, srcY, w, h) of this offscreen at (x, y) through the target's DrawBitmap.
    virtual void CopyTo(CJelDrawContext* target, int x, int y, int w, int h, int srcX, int srcY);

    // New, fully transparent pixels of the given size; false when they cannot be made.
    bool Resize(int width, int height);

    CJelBmp* GetBitmap() const { return m_bitmap; }

private:
    CJelBmp* m_bitmap = nullptr;
    bool m_created = false;
};
