#include "tools/artwork/PanelArt.h"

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

void PaintLabel(cairo_t* cr, const std::string& text, const Box& c, LabelPlace place) {
    constexpr double kGap = 10, kBand = 36, kSpill = 40; // a label may reach past the control's sides
    switch (place) {
    case LabelPlace::kAbove:
        CentredText(cr, text, c.x - kSpill, c.y - kBand - 2, c.w + 2 * kSpill, kBand, kPanelLabelSize, kText);
        break;
    case LabelPlace::kBelow:
        CentredText(cr, text, c.x - kSpill, c.y + c.h + 2, c.w + 2 * kSpill, kBand, kPanelLabelSize, kText);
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
    for (int i = 0; i < 2; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, row.text == ValueText::kSigned && ends[i] > 0 ? "+%d" : "%d", ends[i]);
        double x, y;
        at(angles[i], r + 30, &x, &y);
        CentredText(cr, text, x - 44, y - 18, 88, 36, kPanelValueSize, kTextDim, true, true);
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

void PaintTablePanel(cairo_t* cr, const PanelTable& table, int /*width*/, int height, const std::string& title) {
    if (!title.empty() && height >= 60)
        LeftText(cr, title, 20, 44, kPanelTitleSize, kTextDim);
    for (int i = 0; i < table.sectionCount; ++i)
        PaintSection(cr, table.sections[i]);
    for (int i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        const Box box = ControlBox(row);
        if (const char* label = RowLabel(row); label && *label)
            PaintLabel(cr, label, box, row.labelPlace);
        if (row.units && *row.units)
            CentredText(cr, row.units, box.x - 20, box.y + box.h + 2, box.w + 40, 32, kPanelLabelSize - 2, kTextDim);
        if (row.control == RowControl::kKnob && row.scale != ScaleMarks::kNone)
            PaintScale(cr, row, box);
    }
}

} // namespace artwork
