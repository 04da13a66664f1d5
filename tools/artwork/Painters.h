#pragma once
// Draws one bitmap of the editor's art from its recipe into a Cairo context of the bitmap's size.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/artwork/ArtRecipe.h"
#include "tools/artwork/PaintKit.h"

namespace artwork {

void Paint(cairo_t* cr, const ArtRecipe& recipe);

// The shared drawing helpers (colours, rounded boxes, labels) are in PaintKit.h.

} // namespace artwork
