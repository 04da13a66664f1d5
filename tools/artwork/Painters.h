#pragma once
// Draws one bitmap of the editor's art from its recipe into a Cairo context of the bitmap's size.

#include <cairo.h>

#include "tools/artwork/ArtRecipe.h"

namespace artwork {

void Paint(cairo_t* cr, const ArtRecipe& recipe);

} // namespace artwork
