#include "tools/artwork/GraphArt.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "tools/artwork/CairoShapes.h"
#include "tools/artwork/Palette.h"

namespace artwork {
namespace {

// The graphs' screen is the display colour with the panel's edge; the grid, the zero line and the
// scale texts are their own (the curves themselves are light grey and blue-grey).
constexpr uint32_t kScreen = kDisplay;
constexpr uint32_t kScreenEdge = kPanelEdge;
constexpr uint32_t kGrid = 0x232A31;
constexpr uint32_t kZeroLine = 0x46505A;
constexpr uint32_t kScaleText = kTextDim;
constexpr double kScaleTextSize = 26; // layout pixels: readable at the smallest usual scale

enum class Scale {
    kEnvelope,        // levels from 0 at the bottom
    kBipolarEnvelope, // levels from -99 to 99, zero in the middle
    kFilter,          // log frequency across, dB down
};

// Where each panel shows a graph: the graph area (the control reaches 8 pixels further round it),
// its handle size and, for envelopes, its point count.
struct GraphFrame {
    const char* panel;
    int x, y, w, h;
    int handle;
    int points;
    Scale scale;
};
constexpr GraphFrame kFrames[] = {
    {"ContainerBackVda", 20, 160, 680, 228, 36, 6, Scale::kEnvelope},
    {"ContainerBackVdf", 20, 332, 680, 228, 36, 6, Scale::kBipolarEnvelope},
    {"ContainerBackOsc1", 20, 344, 680, 228, 36, 5, Scale::kBipolarEnvelope},
    {"ContainerBackOsc2", 20, 344, 680, 228, 36, 5, Scale::kBipolarEnvelope},
    {"ContainerBackOsc1Drums", 20, 344, 680, 228, 36, 5, Scale::kBipolarEnvelope},
    {"ContainerBackEasy", 1088, 132, 760, 380, 36, 6, Scale::kBipolarEnvelope},
    {"ContainerBackEasy", 1088, 680, 760, 380, 36, 6, Scale::kEnvelope},
    {"ContainerBackEasy", 288, 420, 552, 308, 28, 1, Scale::kFilter},
};

void Colour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A line through pixel centres.
void Rule(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t rgb, double width) {
    Colour(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, std::floor(x0) + 0.5, std::floor(y0) + 0.5);
    cairo_line_to(cr, std::floor(x1) + 0.5, std::floor(y1) + 0.5);
    cairo_stroke(cr);
}

void ScaleText(cairo_t* cr, const char* text, double x, double baseline) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kScaleTextSize);
    Colour(cr, kScaleText);
    cairo_move_to(cr, std::round(x), std::round(baseline));
    cairo_show_text(cr, text);
}

// The display: the graph control's whole rectangle (8 pixels round the graph area on the left and
// top, 16 on the right and bottom, where the curves end), a rounded dark screen with an edge.
void Screen(cairo_t* cr, const GraphFrame& f) {
    RoundRect(cr, f.x - 7, f.y - 7, f.w + 22, f.h + 22, 8);
    Colour(cr, kScreen);
    cairo_fill_preserve(cr);
    Colour(cr, kScreenEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Envelopes: a column per segment at the full time of each point, and level lines at the
// quarters between the handles' centres (the zero line brighter).
void EnvelopeGrid(cairo_t* cr, const GraphFrame& f) {
    const int half = f.handle / 2;
    const int segment = (f.w - f.handle) / (f.points - 1);
    const int top = f.y + half, bottom = f.y + f.h - half;
    for (int i = 0; i < f.points; ++i) {
        const int x = f.x + half + i * segment;
        Rule(cr, x, top, x, bottom, kGrid, 2);
    }
    for (int k = 0; k <= 4; ++k) {
        const int y = top + k * (bottom - top) / 4;
        const bool zero = (f.scale == Scale::kBipolarEnvelope && k == 2) || (f.scale == Scale::kEnvelope && k == 4);
        Rule(cr, f.x + half, y, f.x + f.w - half, y, zero ? kZeroLine : kGrid, zero ? 3 : 2);
    }
}

// The filter graph's axes as the control draws its curves: x = 180 log10 f - 180 and 0 dB at
// y = 158 from the control's corner (8 pixels up and left of the area), 6.4 pixels per dB.
void FilterGrid(cairo_t* cr, const GraphFrame& f) {
    const double left = f.x - 8, top = f.y - 8;
    const struct {
        double hz;
        const char* label;
    } decades[] = {{100, "100"}, {1000, "1k"}, {10000, "10k"}};
    for (const auto& d : decades) {
        const double x = left + 180 * std::log10(d.hz) - 180;
        Rule(cr, x, f.y, x, f.y + f.h, kGrid, 2);
        ScaleText(cr, d.label, x + 6, f.y + f.h - 8);
    }
    for (int db = 0; db >= -40; db -= 10) {
        const double y = top + 158 - 6.4 * db;
        if (y >= f.y + f.h - 40)
            break;
        Rule(cr, f.x, y, f.x + f.w, y, db == 0 ? kZeroLine : kGrid, db == 0 ? 3 : 2);
    }
    ScaleText(cr, "0dB", f.x + 8, top + 158 - 8);
}

} // namespace

void PaintGraphFrames(cairo_t* cr, const std::string& panelName) {
    for (const GraphFrame& f : kFrames) {
        if (panelName != f.panel)
            continue;
        cairo_save(cr);
        Screen(cr, f);
        if (f.scale == Scale::kFilter)
            FilterGrid(cr, f);
        else
            EnvelopeGrid(cr, f);
        cairo_restore(cr);
    }
}

void PaintZoneBarScale(cairo_t* cr) {
    constexpr double kMeterX = 12, kMeterY = 60, kMeterW = 396, kMeterH = 24;
    cairo_save(cr);
    for (int k = 0; k <= 8; ++k) {
        const double x = std::min(kMeterX + k * kMeterW / 8, kMeterX + kMeterW - 1);
        const double length = k % 2 == 0 ? 8 : 4;
        Rule(cr, x, kMeterY + kMeterH, x, kMeterY + kMeterH + length, kScaleText, 2);
    }
    cairo_restore(cr);
}

} // namespace artwork
