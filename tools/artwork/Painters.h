#pragma once
// Draws one bitmap of the editor's art from its recipe into a Cairo context of the bitmap's size.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/artwork/ArtRecipe.h"

namespace artwork {

void Paint(cairo_t* cr, const ArtRecipe& recipe);

// Shared drawing helpers. Colours are 0xRRGGBB.
void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t Mix(uint32_t a, uint32_t b, double t);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// DejaVu Sans (Mono when mono), centred in the box and shrunk until it fits its width.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
                 uint32_t color, bool bold = true, bool mono = false, double alpha = 1.0);
void LeftText(cairo_t* cr, const std::string& text, double x, double baseline, double size, uint32_t color);

} // namespace artwork
