// The draw context's platform operations on Cairo. Cairo's y axis already points down, so
// framework coordinates are used as they are: lines get the half-pixel offset, fills do not.
// Arc angles are given with y up (pi/2 points up on screen) and are negated for Cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#endif

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"

namespace {

// Maps an 8-bit channel onto Cairo's 0 to 1 range: 0 gives 0.0 and 255 gives 1.0.
constexpr double kChannelScale = 1.0 / 255.0;

// A null or unrecognised name falls back to the sans family. The six-character comparison lets
// every name starting with "DejaVu" through, and in that case the caller's own pointer is
// returned.
const char* PlatformFontFamily(const char* fontName) {
    if (fontName && std::strcmp(fontName, "Menlo") == 0)
        return "DejaVu Sans Mono";
    if (fontName && std::strncmp(fontName, "DejaVu", 6) == 0)
        return fontName;
    return "DejaVu Sans";
}

// Cairo puts a context into a permanent error state on invalid UTF-8, after which it draws
// nothing; texts come from sound names that files and SysEx can fill with any byte.
std::string ValidUtf8(const char* text) {
    // Each sequence is decoded by hand and copied only if it is well formed; a null text gives an
    // empty string. For example E2 82 AC decodes to 0x20AC and is kept as three bytes.
    std::string out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char c = *p;
        int length = 0;
        uint32_t codePoint = 0;
        if (c < 0x80) {
            length = 1;
            codePoint = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        }
        // A stray continuation byte or a lead byte of F8 and above leaves length at 0 and is
        // invalid at once. A sequence cut off by the end of the text stops at the terminator,
        // which is not a continuation byte, so nothing after it is read.
        bool valid = length > 0;
        for (int i = 1; valid && i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        // Smallest code point allowed for each sequence length, indexed by length. It rejects
        // overlong forms: C0 80 decodes to 0, which is below 0x80.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid &&
            (codePoint < kMinimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
            p += length;
        } else {
            // Only one byte is skipped, so decoding resumes at the very next byte and a valid
            // character after a broken lead byte survives. A surrogate such as ED A0 80 therefore
            // becomes three question marks.
            out.push_back('?');
            ++p;
        }
    }
    return out;
}

// Font face and size are part of the Cairo state, so the drawing methods call this between save
// and restore to keep the font from leaking into later calls.
void SelectFont(cairo_t* cr, const char* fontName, float size) {
    cairo_select_font_face(cr, PlatformFontFamily(fontName), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// The frame of one line: its advance width and the font's ascent + descent.
struct LineFrame {
    double width;
    double height;
    double descent;
};

// Needs SelectFont first and text that is valid UTF-8. The height comes from the font, not from
// the glyphs, so it is the same for every text, even an empty one; the advance also counts
// trailing spaces.
LineFrame MeasureLine(cairo_t* cr, const std::string& text) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return {extents.x_advance, font.ascent + font.descent, font.descent};
}

// The longest leading part of text (whole UTF-8 characters) whose advance fits width.
std::string FittingPrefix(cairo_t* cr, const std::string& text, double width) {
    // Each prefix is measured as a whole from the start of the text, and the first one that is too
    // wide ends the search. With advances of 8 per character and a width of 20, "abc" gives 8, 16,
    // 24 and returns "ab". The result is empty when not even the first character fits.
    size_t fit = 0;
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end + 1;
        // Steps over continuation bytes so that a cut never falls inside a character; half a
        // character would put the context into its error state.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        cairo_text_extents_t extents;
        const std::string part = text.substr(0, next);
        cairo_text_extents(cr, part.c_str(), &extents);
        if (extents.x_advance > width)
            break;
        fit = next;
        end = next;
    }
    return text.substr(0, fit);
}

// A scratch context for measuring without a target.
class MeasureContext {
public:
    MeasureContext()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), m_context(cairo_create(m_surface)) {}
    ~MeasureContext() {
        cairo_destroy(m_context);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* Get() const { return m_context; }

private:
    // Must stay declared before m_context: members are initialised in declaration order, and the
    // context is created from this surface.
    cairo_surface_t* m_surface;
    cairo_t* m_context;
};

void AddRoundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is limited separately per axis to half the side, so opposite corners never
    // overlap. A 10 x 40 box with radius 20 gets rw = 5 and rh = 20, and its short sides become
    // half ellipses.
    const double rw = std::clamp(radius, 0.0, std::max(w, 0.0) / 2.0);
    const double rh = std::clamp(radius, 0.0, std::max(h, 0.0) / 2.0);
    cairo_new_path(cr);
    // A zero radius must not reach cairo_scale below, since a scale of 0 is not invertible and
    // would put the context into an error state.
    if (rw <= 0.0 || rh <= 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Elliptical corners of rw x rh, drawn as unit arcs in a scaled space.
    const struct {
        double cx, cy, from;
    } corners[4] = {
        {x + w - rw, y + rh, -M_PI / 2},
        {x + w - rw, y + h - rh, 0.0},
        {x + rw, y + h - rh, M_PI / 2},
        {x + rw, y + rh, M_PI},
    };
    // The corners run clockwise from the top right. Cairo joins each arc to the previous point
    // with a straight line, which produces the edges, and closing the path adds the last one.
    // Restoring the scale after each corner keeps a later stroke's line width undistorted.
    for (const auto& corner : corners) {
        cairo_save(cr);
        cairo_translate(cr, corner.cx, corner.cy);
        cairo_scale(cr, rw, rh);
        cairo_arc(cr, 0.0, 0.0, 1.0, corner.from, corner.from + M_PI / 2);
        cairo_restore(cr);
    }
    cairo_close_path(cr);
}

// Extends the current path: if there is a current point, Cairo first draws a line from it to the
// start of the arc. Clockwise from pi/2 to 0 becomes -pi/2 to 0, the upper right quarter;
// clockwise from 0 to pi/2 goes the long way round, three quarters of the circle.
void AddArcPath(cairo_t* cr, double cx, double cy, double r, float start, float end, bool clockwise) {
    // With y down, clockwise on screen is the direction of increasing Cairo angles.
    if (clockwise)
        cairo_arc(cr, cx, cy, r, -start, -end);
    else
        cairo_arc_negative(cr, cx, cy, r, -start, -end);
}

// A wedge: from the centre out to the arc and back.
void AddWedgePath(cairo_t* cr, double cx, double cy, double r, float start, float end, bool clockwise) {
    cairo_new_path(cr);
    // The centre as current point makes the arc call add the first straight side; closing the path
    // adds the second.
    cairo_move_to(cr, cx, cy);
    AddArcPath(cr, cx, cy, r, start, end, clockwise);
    cairo_close_path(cr);
}

struct BitmapPart {
    int x, y, srcX, srcY, w, h;
};

// Clipping of a bitmap part for the platform path: a negative source offset moves the destination
// by the same amount; a part running past the bitmap's right or bottom edge is cut there.
bool ClipBitmapPart(int x, int y, int w, int h, const CJelBmp& bitmap, int srcX, int srcY, BitmapPart& part) {
    // Example: x = 10, w = 20, srcX = -5 on a bitmap 100 wide gives dx = -5, so the part is 15
    // wide, starts at x = 15 and reads from source column 0. With srcX = 90 instead, 10 columns
    // overrun the right edge and the width becomes 10.
    const int dx = std::min(srcX, 0);
    const int dy = std::min(srcY, 0);
    part.w = w + dx - std::max(srcX + w - bitmap.GetWidth(), 0);
    part.h = h + dy - std::max(srcY + h - bitmap.GetHeight(), 0);
    part.x = x - dx;
    part.y = y - dy;
    part.srcX = std::max(srcX, 0);
    part.srcY = std::max(srcY, 0);
    // A part that lies wholly outside the bitmap ends up with a width or height of zero or less,
    // and the caller then draws nothing.
    return part.w > 0 && part.h > 0;
}

} // namespace

CJelDrawContext::CJelDrawContext(cairo_t* context, float height)
    : m_context(context), m_height(static_cast<int32_t>(height)) {}

CJelDrawContext::CJelDrawContext(int height) : m_height(height) {}

// The context is borrowed: no reference is taken on it and none is released here, so its owner
// must keep it alive while this object draws.
CJelDrawContext::~CJelDrawContext() {
    m_context = nullptr;
}

void CJelDrawContext::SetPlatformContext(cairo_t* context, int height) {
    m_context = context;
    m_height = height;
    // The pen position belongs to the previous target; without this reset the next LineTo would
    // draw a line from there.
    m_hasPen = false;
}

int32_t CJelDrawContext::GetHeight() const {
    return m_context ? m_height : 0;
}

// Colours are 0xAARRGGBB, and the colour's own alpha is multiplied by the global one: 0x80FF0000
// with m_alpha 0.5 gives red at about 0.25. Callers must have checked m_context. Cairo has a
// single source for fills and strokes, so it is set right before each drawing operation.
void CJelDrawContext::ApplyColor(JelColor color) {
    const double alpha = ((color >> 24) & 0xFF) * kChannelScale * m_alpha;
    cairo_set_source_rgba(m_context, ((color >> 16) & 0xFF) * kChannelScale, ((color >> 8) & 0xFF) * kChannelScale,
                          (color & 0xFF) * kChannelScale, alpha);
}

void CJelDrawContext::SetFillColor(JelColor color) {
    m_fillColor = color;
}

void CJelDrawContext::SetStrokeColor(JelColor color) {
    m_strokeColor = color;
}

void CJelDrawContext::SetLineWidth(float width) {
    m_lineWidth = width;
}

void CJelDrawContext::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CJelDrawContext::Flush() {
    if (m_context)
        cairo_surface_flush(cairo_get_target(m_context));
}

void CJelDrawContext::MoveTo(float x, float y) {
    m_penX = x;
    m_penY = y;
    m_hasPen = true;
}

// Without a pen position this only sets one. Each segment is a stroke of its own, so consecutive
// calls get no line join between them; StrokePolyline joins its points.
void CJelDrawContext::LineTo(float x, float y) {
    if (m_hasPen) {
        const JelPointF ends[2] = {{m_penX, m_penY}, {x, y}};
        CJelDrawContext::StrokePolyline(ends, 2);
    }
    MoveTo(x, y);
}

void CJelDrawContext::StrokePolyline(const JelPointF* points, size_t count) {
    if (!m_context || !points || count < 2)
        return;
    cairo_new_path(m_context);
    // The half-pixel shift centres a line on a pixel: at width 1, a vertical line at x = 10 covers
    // exactly column 10 instead of half of columns 9 and 10.
    cairo_move_to(m_context, points[0].x + 0.5, points[0].y + 0.5);
    for (size_t i = 1; i < count; ++i)
        cairo_line_to(m_context, points[i].x + 0.5, points[i].y + 0.5);
    cairo_set_line_width(m_context, m_lineWidth);
    cairo_set_line_cap(m_context, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_BEVEL);
    ApplyColor(m_strokeColor);
    cairo_stroke(m_context);
    // Back to Cairo's default join, because StrokeRoundRect does not set one and its
    // square-cornered case relies on it for sharp corners.
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_MITER);
}

void CJelDrawContext::FillPolygon(const JelPointF* points, size_t count) {
    if (!m_context || !points || count < 3)
        return;
    cairo_new_path(m_context);
    cairo_move_to(m_context, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i)
        cairo_line_to(m_context, points[i].x, points[i].y);
    cairo_close_path(m_context);
    // With the winding rule, an area that the outline circles twice in the same direction stays
    // filled instead of becoming a hole.
    cairo_set_fill_rule(m_context, CAIRO_FILL_RULE_WINDING);
    ApplyColor(m_fillColor);
    cairo_fill(m_context);
}

void CJelDrawContext::ClearRect(float x, float y, float w, float h) {
    if (!m_context)
        return;
    // The clear operator makes the pixels transparent whatever the source colour is. Save and
    // restore confine it to this call; otherwise all later drawing would erase too.
    cairo_save(m_context);
    cairo_set_operator(m_context, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, w, h);
    cairo_fill(m_context);
    cairo_restore(m_context);
}

void CJelDrawContext::FillRoundRect(float x, float y, float w, float h, float radius) {
    if (!m_context)
        return;
    AddRoundRectPath(m_context, x, y, w, h, radius);
    ApplyColor(m_fillColor);
    cairo_fill(m_context);
}

void CJelDrawContext::StrokeRoundRect(float x, float y, float w, float h, float radius) {
    if (!m_context)
        return;
    AddRoundRectPath(m_context, x, y, w, h, radius);
    cairo_set_line_width(m_context, m_lineWidth);
    ApplyColor(m_strokeColor);
    cairo_stroke(m_context);
}

void CJelDrawContext::FillArc(float cx, float cy, float r, float start, float end, bool clockwise) {
    if (!m_context)
        return;
    AddWedgePath(m_context, cx, cy, r, start, end, clockwise);
    ApplyColor(m_fillColor);
    cairo_fill(m_context);
}

void CJelDrawContext::StrokeArc(float cx, float cy, float r, float start, float end, bool clockwise) {
    if (!m_context)
        return;
    // Drops any leftover current point, which the arc would otherwise connect to with a visible
    // line.
    cairo_new_path(m_context);
    AddArcPath(m_context, cx + 0.5, cy + 0.5, r, start, end, clockwise);
    cairo_set_line_width(m_context, m_lineWidth);
    cairo_set_line_cap(m_context, CAIRO_LINE_CAP_BUTT);
    ApplyColor(m_strokeColor);
    cairo_stroke(m_context);
}

void CJelDrawContext::ClearArc(float cx, float cy, float r, float start, float end, bool clockwise) {
    if (!m_context)
        return;
    cairo_save(m_context);
    AddWedgePath(m_context, cx, cy, r, start, end, clockwise);
    cairo_set_operator(m_context, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m_context);
    cairo_restore(m_context);
}

// Full opacity here still leaves the global alpha in force.
void CJelDrawContext::DrawBitmapImage(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY) {
    DrawBitmapImageAlpha(x, y, w, h, bitmap, srcX, srcY, 1.0f);
}

void CJelDrawContext::DrawBitmapImageAlpha(int x, int y, int w, int h, CJelBmp* bitmap, int srcX, int srcY,
                                           float opacity) {
    if (!m_context || !bitmap || bitmap->IsEmpty())
        return;
    BitmapPart part;
    if (!ClipBitmapPart(x, y, w, h, *bitmap, srcX, srcY, part))
        return;
    cairo_surface_t* source = cairo_get_target(bitmap->GetContext());
    // Completes pending drawing on the bitmap's surface before it is read as a source.
    cairo_surface_flush(source);
    cairo_save(m_context);
    cairo_new_path(m_context);
    cairo_rectangle(m_context, part.x, part.y, part.w, part.h);
    // The paint below covers the whole clip region, so this clip is what limits the copy to the
    // requested part.
    cairo_clip(m_context);
    // Places the bitmap's origin so that source pixel (srcX, srcY) lands on the part's corner:
    // with part.x = 15 and srcX = 40 the origin is at -25, and column 40 appears at 15.
    cairo_set_source_surface(m_context, source, part.x - part.srcX, part.y - part.srcY);
    // Only the window's final, scaled copy of its layers is resampled; keep that smooth.
    cairo_pattern_set_filter(cairo_get_source(m_context), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_context, std::clamp(opacity, 0.0f, 1.0f) * m_alpha);
    cairo_restore(m_context);
}

void CJelDrawContext::DrawString(const char* text, const char* fontName, JelColor color, float x, float y, float size) {
    if (!m_context || !text)
        return;
    const std::string line = ValidUtf8(text);
    cairo_save(m_context);
    SelectFont(m_context, fontName, size);
    ApplyColor(color);
    cairo_new_path(m_context);
    // Cairo positions text by its baseline, so y is taken as the top and the baseline lies one
    // font size lower: y = 10 with size 12 puts it at 22.
    cairo_move_to(m_context, x, y + size);
    cairo_show_text(m_context, line.c_str());
    cairo_restore(m_context);
}

void CJelDrawContext::DrawTextBox(int x, int y, int w, int h, const char* text, const char* fontName, JelColor color,
                                  int align, bool clip, float size) {
    if (!m_context || !text)
        return;
    cairo_save(m_context);
    SelectFont(m_context, fontName, size);
    std::string line = ValidUtf8(text);
    LineFrame frame = MeasureLine(m_context, line);
    if (clip) {
        // Only the leading part that fits the box; nothing when not even one line fits its height.
        line = frame.height > h ? std::string() : FittingPrefix(m_context, line, w);
        // The text may have become shorter, and centring or right alignment needs the width of
        // what is really drawn.
        frame = MeasureLine(m_context, line);
    }
    if (!line.empty()) {
        // Align 0 centres, 2 aligns right and any other value aligns left. Unclipped text wider
        // than the box sticks out on both sides when centred.
        double left = x;
        if (align == 0)
            left = x + (w - frame.width) / 2.0;
        else if (align == 2)
            left = x + w - frame.width;
        // Centres the line's frame vertically, then goes up from its bottom by the descent. With y
        // = 0, h = 20, height 14 and descent 3 the baseline is 17 - 3 = 14.
        const double baseline = y + (h + frame.height) / 2.0 - frame.descent;
        ApplyColor(color);
        cairo_new_path(m_context);
        cairo_move_to(m_context, left, baseline);
        cairo_show_text(m_context, line.c_str());
    }
    cairo_restore(m_context);
}

JelTextSize CJelDrawContext::MeasureText(const char* text, const char* fontName, float size) {
    if (!text)
        return {0, 0};
    // Measures on its own context, so this works without a target and no transform set on one
    // affects the result. Fractions are cut off on return: a width of 41.9 is reported as 41.
    MeasureContext scratch;
    SelectFont(scratch.Get(), fontName, size);
    const LineFrame frame = MeasureLine(scratch.Get(), ValidUtf8(text));
    return {static_cast<int32_t>(frame.width), static_cast<int32_t>(frame.height)};
}
