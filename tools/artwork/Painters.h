#pragma once
// Draws one bitmap of the editor's art from its spec into a Cairo context of the bitmap's size.

#include <cairo.h>

#include "tools/artwork/ArtSpec.h"

namespace artwork {

void Paint(cairo_t* cr, const ArtSpec& spec);

} // namespace artwork
