// The platform-neutral operations of the draw context; the platform ones are in
// framework/linux/CairoDrawContext.cpp.
#include "framework/DrawContext.h"

#include "framework/Bitmap.h"
#include "framework/Utilities.h"

namespace {
constexpr float kFullCircle = 6.2831855f;
}

// The casts select the float overload; without them this would call itself. The call is virtual,
// so a derived class that overrides the float form gets integer calls too.
void CJelDrawContext::MoveTo(int x, int y) {
    MoveTo(static_cast<float>(x), static_cast<float>(y));
}

void CJelDrawContext::LineTo(int x, int y) {
    LineTo(static_cast<float>(x), static_cast<float>(y));
}

void CJelDrawContext::ClearRect(int x, int y, int w, int h) {
    ClearRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// A rectangle from left 10 to right 30 becomes a width of 20: right and bottom lie just outside.
void CJelDrawContext::ClearRect(const JelRect& r) {
    ClearRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CJelDrawContext::FillRoundRect(const JelRect& r) {
    FillRoundRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CJelDrawContext::StrokeRoundRect(const JelRect& r) {
    StrokeRoundRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The trailing 0.0f is the corner radius, so the integer and rectangle forms draw square corners.
void CJelDrawContext::FillRoundRect(int x, int y, int w, int h) {
    FillRoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), 0.0f);
}

void CJelDrawContext::StrokeRoundRect(int x, int y, int w, int h) {
    StrokeRoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), 0.0f);
}

void CJelDrawContext::FillCircle(float cx, float cy, float r) {
    FillArc(cx, cy, r, 0.0f, kFullCircle, false);
}

void CJelDrawContext::StrokeCircle(float cx, float cy, float r) {
    StrokeArc(cx, cy, r, 0.0f, kFullCircle, false);
}

// Angles grow counterclockwise on screen, so a clockwise sweep is subtracted: start 0 with sweep
// pi/2 ends at -pi/2, running from right to bottom. A negative sweep gives an end greater than
// start and a false clockwise flag.
void CJelDrawContext::FillArc(float cx, float cy, float r, float start, float sweep) {
    FillArc(cx, cy, r, start, start - sweep, sweep >= 0.0f);
}

void CJelDrawContext::StrokeArc(float cx, float cy, float r, float start, float sweep) {
    StrokeArc(cx, cy, r, start, start - sweep, sweep >= 0.0f);
}

void CJelDrawContext::ClearArc(float cx, float cy, float r, float start, float sweep) {
    ClearArc(cx, cy, r, start, start - sweep, sweep >= 0.0f);
}

// The rectangle form and DrawBitmapText also come through here, so they end in DrawBitmapImage as
// well.
void CJelDrawContext::DrawBitmap(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) {
    DrawBitmapImage(x, y, w, h, bitmap, srcX, srcY);
}

void CJelDrawContext::DrawBitmapAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY, float opacity) {
    DrawBitmapImageAlpha(x, y, w, h, bitmap, srcX, srcY, opacity);
}

void CJelDrawContext::DrawBitmap(const JelRect& r, CJelBmp* bitmap, int srcX, int srcY) {
    DrawBitmap(r.left, r.top, r.right - r.left, r.bottom - r.top, bitmap, srcX, srcY);
}

void CJelDrawContext::DrawBitmapAlpha(const JelRect& r, CJelBmp* bitmap, int srcX, int srcY, float opacity) {
    DrawBitmapAlpha(r.left, r.top, r.right - r.left, r.bottom - r.top, bitmap, srcX, srcY, opacity);
}

void CJelDrawContext::DrawBitmapLighten(int, int, int, int, CJelBmp*, int, int) {}

void CJelDrawContext::DrawBitmapText(int x, int y, const char* text, int maxChars, CJelBmp* font, int cellWidth,
                                     int cellHeight) {
    if (!text || !font || maxChars < 1)
        return;
    if (cellWidth == 0)
        cellWidth = font->GetWidth();
    // A font strip 1024 pixels high gives cells of 8.
    if (cellHeight == 0)
        cellHeight = font->GetHeight() / 128;
    for (int drawn = 0; drawn < maxChars && text[drawn] != '\0'; ++drawn) {
        // Codes 128..255 are negative as signed characters: their source row lies above the strip
        // and the clipping of DrawBitmap draws nothing.
        const int code = static_cast<signed char>(text[drawn]);
        // With cells 8 high, 'A' (65) is taken from source row 520.
        DrawBitmap(x, y, cellWidth, cellHeight, font, 0, cellHeight * code);
        x += cellWidth;
    }
}

uint32_t CJelDrawContext::GetStringWidth(const uint32_t* widthTable, const char* text) {
    if (!widthTable || !text)
        return 0;
    uint32_t width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // The cast keeps the index the same on platforms whose char is unsigned. 'A' (65) reads
        // word 195, and byte 200, which is -56 as signed, reads word 74; indexes span 2..257, so
        // the table must have 258 words.
        width += widthTable[130 + static_cast<signed char>(*p)];
    }
    return width;
}
