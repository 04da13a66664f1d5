/*
 * Draws two cairo pictures: the Global page's background and the About picture. The page is built
 * back to front from the tables in Y5GlobalPageRows.h: ground, section frames, menu wells, wells
 * of the remaining fields, then labels, so that no later fill covers a text. Each menu area refers
 * to its field by index into kFields, which ties the menu pass to the field pass. The About
 * picture uses fixed vertical positions and takes only its panel from the given height.
 */
#include "tools/artwork/GlobalArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "editor/layers/Y5GlobalPageRows.h"
#include "tools/artwork/CairoShapes.h"
#include "tools/artwork/Palette.h"

namespace artwork {
namespace {

using namespace y5global;

constexpr uint32_t kGlobalAccent = 0xE8A33A; // the Global mode's colour
constexpr uint32_t kWell = kDisplay;
constexpr double kTitleSize = 30;
constexpr double kLabelSize = 28; // layout pixels: at least 26 read at the default scale
constexpr double kWellMargin = 4;

void SetColor(cairo_t* cr, uint32_t rgb) {
    // Splits 0xRRGGBB into cairo's 0..1 channels: 0xE8A33A gives 232/255, 163/255 and 58/255.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// One line in a box, centred vertically, bold DejaVu Sans.
void Text(cairo_t* cr, const char* text, double x, double y, double w, double h, double size, uint32_t color,
          Align align) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double left = x;
    if (align == Align::Centre)
        left = x + (w - extents.x_advance) / 2;
    else if (align == Align::Right)
        left = x + w - extents.x_advance;
    SetColor(cr, color);
    // The baseline centres the font's ascent plus descent, not the letters' own height, so texts
    // in equal boxes line up. With h 48, ascent 28 and descent 8 it lies 34 below y, leaving 6
    // above and below.
    cairo_move_to(cr, std::round(left), std::round(y + (h + font.ascent - font.descent) / 2));
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

void Section(cairo_t* cr, const SectionRow& s) {
    SetColor(cr, kPanel);
    RoundRect(cr, s.x, s.y, s.w, s.h, 16);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    // A stroke straddles its path, so insetting by half the line width keeps the whole edge inside
    // the frame.
    RoundRect(cr, s.x + 1, s.y + 1, s.w - 2, s.h - 2, 16);
    cairo_stroke(cr);
    Text(cr, s.title, s.x + 20, s.y + 8, s.w - 40, 48, kTitleSize, kGlobalAccent, Align::Left);
}

void Well(cairo_t* cr, double x, double y, double w, double h) {
    SetColor(cr, kWell);
    RoundRect(cr, x, y, w, h, 8);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    RoundRect(cr, x + 1, y + 1, w - 2, h - 2, 8);
    cairo_stroke(cr);
}

// A menu's well spans its click area, with a down arrow right of the value.
void MenuWell(cairo_t* cr, const AreaRow& area) {
    Well(cr, area.x, area.y, area.w, area.h);
    const FieldRow& field = kFields[area.field];
    const double left = field.x + field.w, right = area.x + area.w;
    const double cx = (left + right) / 2, cy = area.y + area.h / 2.0;
    // The arrow is at most 18 wide and shrinks to keep 2 pixels free on both sides: a gap of 16
    // gives a half width of 6.
    const double half = std::min(9.0, (right - left) / 2 - 2);
    SetColor(cr, kTextDim);
    cairo_move_to(cr, cx - half, cy - half / 2);
    cairo_line_to(cr, cx + half, cy - half / 2);
    cairo_line_to(cr, cx, cy + half / 2 + 2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

bool HasMenu(int field) {
    for (const AreaRow& area : kAreas)
        if (area.field == field)
            return true;
    return false;
}

} // namespace

void PaintGlobalPage(cairo_t* cr, int width, int height) {
    SetColor(cr, kPanelDark);
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    cairo_rectangle(cr, 1, 1, width - 2, height - 2);
    cairo_stroke(cr);
    for (const SectionRow& section : kSections)
        Section(cr, section);
    for (const AreaRow& area : kAreas)
        MenuWell(cr, area);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& f = kFields[i];
        // Fields with a menu already have a well the size of their click area; a second one here
        // would paint over it.
        if (!HasMenu(i))
            Well(cr, f.x - kWellMargin, f.y - kWellMargin, f.w + 2 * kWellMargin, f.h + 2 * kWellMargin);
    }
    for (const LabelRow& label : kLabels)
        Text(cr, label.text, label.x, label.y, label.w, label.h, kLabelSize, kText, label.align);
}

void PaintAboutPicture(cairo_t* cr, int width, int height) {
    SetColor(cr, kPanel);
    RoundRect(cr, 0, 0, width, height, 28);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kPanelEdge);
    // The inset of 2 takes 2 off the radius as well, so edge and panel corners share their
    // centres.
    RoundRect(cr, 2, 2, width - 4, height - 4, 26);
    cairo_stroke(cr);
    Text(cr, "Y5", 0, 140, width, 420, 360, kText, Align::Centre);
    Text(cr, "SAMPLE-PLAYBACK SYNTHESIZER WORKSTATION", 0, 600, width, 80, 60, kTextDim, Align::Centre);
    Text(cr, "NIXA", 0, 720, width, 120, 72, 0x3A8EE6, Align::Centre);
    // The version line sits in the band under this rule.
    SetColor(cr, kPanelEdge);
    cairo_rectangle(cr, 120, 960, width - 240, 3);
    cairo_fill(cr);
}

} // namespace artwork
