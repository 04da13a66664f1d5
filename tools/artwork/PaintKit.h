#pragma once
// The drawing steps every painter family shares: colours, rounded boxes and the two ways of
// setting a label (sizes in layout pixels of the double-resolution bitmaps).

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/artwork/CairoShapes.h"

namespace artwork {

void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
// a at t = 0 to b at t = 1, per channel.
uint32_t Mix(uint32_t a, uint32_t b, double t);
// Text centred in a box, shrunk until it fits the box's width.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
                 uint32_t color, bool bold = true, bool mono = false, double alpha = 1.0);
// The ink width of a bold text at this size (a label, or a value in the mono face).
double TextWidth(cairo_t* cr, const std::string& text, double size, bool mono = false);
// Bold text from x on the baseline.
void LeftText(cairo_t* cr, const std::string& text, double x, double baseline, double size, uint32_t color);

} // namespace artwork
