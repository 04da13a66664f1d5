#pragma once
// The framework's one drawing interface. Coordinates are integers (or floats) in pixels with the
// origin at the top left and y downwards. Lines and stroked arcs run through pixel centres
// (x + 0.5, y + 0.5); fills, clears, stroked rectangles, wedges and bitmaps lie on pixel edges.
// On Linux the platform context is a Cairo context.

#include <cstddef>
#include <cstdint>

typedef struct _cairo cairo_t;
class CJelBmp;
struct JelRect;

// A colour 0xAARRGGBB, not premultiplied.
using JelColor = uint32_t;

// A point with fractional coordinates, in pixels.
struct JelPointF {
    float x;
    float y;
};

// Width and height of a measured text, in pixels, truncated toward zero.
struct JelTextSize {
    int32_t width;
    int32_t height;
};

class CJelDrawContext {
public:
    // A window's context for one draw request; a fractional height is truncated toward zero.
    CJelDrawContext(cairo_t* context, float height);
    virtual ~CJelDrawContext();

    CJelDrawContext(const CJelDrawContext&) = delete;
    CJelDrawContext& operator=(const CJelDrawContext&) = delete;

    virtual void MoveTo(float x, float y);
    virtual void MoveTo(int x, int y);
    // Strokes from the current point with the stroke colour and line width, then moves there.
    virtual void LineTo(float x, float y);
    virtual void LineTo(int x, int y);
    // Strokes the open line through the points as one path with the stroke colour and line width,
    // butt-ended with bevelled corners (where the line crosses itself the colour is laid on once);
    // nothing for fewer than two points. Leaves the current point of LineTo alone.
    virtual void StrokePolyline(const JelPointF* points, size_t count);
    // Fills the polygon through the points (closed back to the first, non-zero winding) with the
    // fill colour, on pixel edges; nothing for fewer than three points.
    virtual void FillPolygon(const JelPointF* points, size_t count);

    virtual void ClearRect(float x, float y, float w, float h);
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void ClearRect(const JelRect& r);
    // Corner width and height are the radius clamped to 0..w/2 and 0..h/2.
    virtual void FillRoundRect(float x, float y, float w, float h, float radius);
    virtual void FillRoundRect(int x, int y, int w, int h);
    virtual void FillRoundRect(const JelRect& r);
    virtual void StrokeRoundRect(float x, float y, float w, float h, float radius);
    virtual void StrokeRoundRect(int x, int y, int w, int h);
    virtual void StrokeRoundRect(const JelRect& r);

    // Angles are radians with 0 pointing right and pi/2 pointing up on screen; a true clockwise
    // flag runs clockwise on screen. The sweep forms take end = start - sweep and run clockwise
    // for a sweep >= 0.
    virtual void FillCircle(float cx, float cy, float r);
    virtual void StrokeCircle(float cx, float cy, float r);
    virtual void FillArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void FillArc(float cx, float cy, float r, float start, float sweep);
    virtual void StrokeArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void StrokeArc(float cx, float cy, float r, float start, float sweep);
    virtual void ClearArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void ClearArc(float cx, float cy, float r, float start, float sweep);

    // Copies the part of the bitmap that starts at (srcX, srcY) to (x, y), size w x h, blended over
    // the destination.
    virtual void DrawBitmap(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY);
    virtual void DrawBitmap(const JelRect& r, CJelBmp* bitmap, int srcX, int srcY);
    // As DrawBitmap with the source weighted by an opacity 0..1.
    virtual void DrawBitmapAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY, float opacity);
    virtual void DrawBitmapAlpha(const JelRect& r, CJelBmp* bitmap, int srcX, int srcY, float opacity);
    // Per-channel maximum; only offscreen contexts implement it.
    virtual void DrawBitmapLighten(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY);
    // The context's global alpha 0..1, applied to every later fill, stroke and bitmap.
    virtual void SetAlpha(float alpha);
    virtual void DrawBitmapImage(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY);
    virtual void DrawBitmapImageAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY, float opacity);

    // The setters store the value even without a platform context.
    void SetFillColor(JelColor color);
    void SetStrokeColor(JelColor color);
    void SetLineWidth(float width);
    JelColor GetFillColor() const { return m_fillColor; }
    JelColor GetStrokeColor() const { return m_strokeColor; }
    float GetLineWidth() const { return m_lineWidth; }
    void Flush();

    // The context height, 0 without a platform context.
    int32_t GetHeight() const;
    // The width the window records for its own context.
    void SetWidth(int32_t width) { m_width = width; }
    int32_t GetWidth() const { return m_width; }
    cairo_t* GetPlatformContext() const { return m_context; }

    // Text from a bitmap font: a vertical strip of 128 cells, cell n holding character n. A cell
    // width of 0 takes the bitmap width, a cell height of 0 the bitmap height / 128. Draws at most
    // maxChars characters; codes 128..255 draw nothing but still advance.
    void DrawBitmapText(int x, int y, const char* text, int maxChars, CJelBmp* font, int cellWidth, int cellHeight);
    // Sum of per-character widths. The table is 258 words: two leading words, then 256 widths
    // indexed by the character's signed 8-bit code + 128 (character c uses word 130 + c).
    static uint32_t GetStringWidth(const uint32_t* widthTable, const char* text);

    // Texts are UTF-8 (invalid bytes draw as '?'). "Menlo" is DejaVu Sans Mono and "Arial", like
    // any other name, DejaVu Sans. Sizes are in pixels.
    // One line whose baseline lies `size` pixels below y.
    void DrawString(const char* text, const char* fontName, JelColor color, float x, float y, float size);
    // One line in a box: align 0 centres, 2 right-aligns, anything else left-aligns; the line is
    // centred vertically. With clip only the leading part of the text that fits the box is drawn.
    void DrawTextBox(int x, int y, int w, int h, const char* text, const char* fontName, JelColor color, int align,
                     bool clip, float size);
    // Size of the text set without limits; needs no platform context.
    static JelTextSize MeasureText(const char* text, const char* fontName, float size);

protected:
    // Base of the offscreen context: no platform context until the derived class sets one.
    explicit CJelDrawContext(int height);
    void SetPlatformContext(cairo_t* context, int height);

private:
    void ApplyColor(JelColor color);

    cairo_t* m_context = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    JelColor m_fillColor = 0;
    JelColor m_strokeColor = 0;
    float m_lineWidth = 1.0f;
    float m_alpha = 1.0f;
    // The current point of MoveTo/LineTo, in framework coordinates.
    float m_penX = 0.0f;
    float m_penY = 0.0f;
    bool m_hasPen = false;
};
