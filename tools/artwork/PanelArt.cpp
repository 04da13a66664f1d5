#include "tools/artwork/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ParamInfo.h"
#include "tools/artwork/ArtRecipe.h"
#include "tools/artwork/Painters.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/PanelArtTables.h"

namespace artwork {
namespace {

struct Box {
    double x, y, w, h;
};

// A control's rectangle in the panel: the row's size, else its first bitmap's frame.
Box ControlBox(const ControlRow& row) {
    Box box{static_cast<double>(row.x), static_cast<double>(row.y), static_cast<double>(row.w),
            static_cast<double>(row.h)};
    if ((row.w == 0 || row.h == 0) && row.art[0] >= 0 && row.art[0] < kMainBitmapCount) {
        const ArtRecipe recipe = RecipeFor(BitmapNameTable[row.art[0]]);
        box.w = row.w ? row.w : recipe.width;
        box.h = row.h ? row.h : recipe.height;
    }
    return box;
}

// Right-aligned text ending at x, its box vertically centred on cy.
void RightText(cairo_t* cr, const std::string& text, double right, double cy, double size, uint32_t color) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    SetColor(cr, color);
    cairo_move_to(cr, std::round(right - extents.x_advance), std::round(cy + (font.ascent - font.descent) / 2));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// The horizontal band of a text centred over a box: the box widened by spill on each side, and
// wider still where the text would otherwise be shrunk below the smallest readable size.
struct Band {
    double x, w;
};
Band CentredBand(cairo_t* cr, const std::string& text, const Box& c, double spill, double minSize) {
    // CentredText shrinks a text wider than 0.9 of its box.
    const double w = std::max(c.w + 2 * spill, std::ceil(TextWidth(cr, text, minSize) / 0.9) + 2);
    return {c.x + c.w / 2 - w / 2, w};
}

// The band moved sideways so that its text stays kEdge inside a panel of this width: a control
// near the panel's side keeps its label off the panel's edge.
Band InsidePanel(cairo_t* cr, const std::string& text, Band band, double size, double panelWidth) {
    constexpr double kEdge = 10;
    const double half = std::min(TextWidth(cr, text, size), band.w * 0.9) / 2, centre = band.x + band.w / 2;
    if (centre + half > panelWidth - kEdge)
        band.x -= centre + half - (panelWidth - kEdge);
    else if (centre - half < kEdge)
        band.x += kEdge - (centre - half);
    return band;
}

void PaintLabel(cairo_t* cr, const std::string& text, const Box& c, LabelPlace place, double panelWidth) {
    constexpr double kGap = 10, kBand = 36, kSpill = 40; // a label may reach past the control's sides
    const Band band =
        InsidePanel(cr, text, CentredBand(cr, text, c, kSpill, kPanelLabelMinSize), kPanelLabelSize, panelWidth);
    switch (place) {
    case LabelPlace::kAbove:
        CentredText(cr, text, band.x, c.y - kBand - 2, band.w, kBand, kPanelLabelSize, kText);
        break;
    case LabelPlace::kBelow:
        CentredText(cr, text, band.x, c.y + c.h + 2, band.w, kBand, kPanelLabelSize, kText);
        break;
    case LabelPlace::kLeft:
        RightText(cr, text, c.x - kGap, c.y + c.h / 2, kPanelLabelSize, kText);
        break;
    case LabelPlace::kRight:
        cairo_font_extents_t font;
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, kPanelLabelSize);
        cairo_font_extents(cr, &font);
        LeftText(cr, text, c.x + c.w + kGap, std::round(c.y + c.h / 2 + (font.ascent - font.descent) / 2),
                 kPanelLabelSize, kText);
        break;
    }
}

// Ticks around a knob's ring and its range's ends as numbers beyond the ring's two ends.
void PaintScale(cairo_t* cr, const ControlRow& row, const Box& c) {
    const KnobDescriptor& k = *row.knobStyle;
    const double cx = c.x + k.centreX, cy = c.y + k.centreY, r = k.radius;
    auto at = [&](double angle, double radius, double* x, double* y) {
        *x = cx + radius * std::cos(angle);
        *y = cy - radius * std::sin(angle); // angles with y up
    };
    SetColor(cr, kTextDim);
    cairo_set_line_width(cr, 3);
    const int ticks = row.scale == ScaleMarks::kTicks ? 11 : 2;
    for (int i = 0; i < ticks; ++i) {
        const double a = k.startAngle + (k.endAngle - k.startAngle) * i / (ticks - 1);
        double x0, y0, x1, y1;
        at(a, r + 4, &x0, &y0);
        at(a, r + 14, &x1, &y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
    int32_t min = 0, max = 0;
    ShownRowRange(row, &min, &max);
    const int32_t ends[2] = {min, max};
    const double angles[2] = {k.startAngle, k.endAngle};
    // The cover is opaque around its ring: the numbers stand outside its box, under the ring's
    // ends or beside the box's lower corners.
    constexpr double kBox = 34, kGap = 4;
    for (int i = 0; i < 2; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, row.text == ValueText::kSigned && ends[i] > 0 ? "+%d" : "%d", ends[i]);
        double x, y;
        at(angles[i], r, &x, &y);
        if (row.scale == ScaleMarks::kEndsBeside) {
            const double w = TextWidth(cr, text, kPanelValueSize, true) + 8;
            CentredText(cr, text, i == 0 ? c.x - kGap - w : c.x + c.w + kGap, y - kBox / 2, w, kBox, kPanelValueSize,
                        kTextDim, true, true);
        } else {
            CentredText(cr, text, x - 44, c.y + c.h, 88, kBox, kPanelValueSize, kTextDim, true, true);
        }
    }
}

void PaintSection(cairo_t* cr, const PanelSection& s) {
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    RoundRect(cr, s.x + 1, s.y + 1, s.w - 2, s.h - 2, 10);
    cairo_stroke(cr);
    if (s.title && *s.title)
        LeftText(cr, s.title, s.x + 16, s.y + 32, kPanelLabelSize, kTextDim);
}

} // namespace

const PanelTable* FindPanelTable(const std::string& backgroundName) {
    for (const PanelTable* table : kArtPanelTables)
        if (table->background >= 0 && table->background < kMainBitmapCount &&
            backgroundName == BitmapNameTable[table->background])
            return table;
    return nullptr;
}

void PaintTablePanel(cairo_t* cr, const PanelTable& table, int width, int height, const std::string& title) {
    if (!title.empty() && height >= 60)
        LeftText(cr, title, 20, 44, kPanelTitleSize, kTextDim);
    for (int i = 0; i < table.sectionCount; ++i)
        PaintSection(cr, table.sections[i]);
    for (int i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        const Box box = ControlBox(row);
        if (const char* label = RowLabel(row); label && *label)
            PaintLabel(cr, label, box, row.labelPlace, width);
        if (row.units && *row.units) {
            const Band band = CentredBand(cr, row.units, box, 20, kPanelLabelMinSize);
            CentredText(cr, row.units, band.x, box.y + box.h + 2, band.w, 32, kPanelLabelMinSize, kTextDim);
        }
        if (row.control == RowControl::kKnob && row.scale != ScaleMarks::kNone)
            PaintScale(cr, row, box);
    }
}

} // namespace artwork
