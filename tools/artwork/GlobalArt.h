#pragma once
// The art of the Global page and the About picture: the page's background drawn from the page's
// own layout rows (section frames, value wells, menu arrows and every label), and the About
// picture with room for the version line the About box writes into it.

#include <cairo.h>

namespace artwork {

void PaintGlobalPage(cairo_t* cr, int width, int height);
void PaintAboutPicture(cairo_t* cr, int width, int height);

} // namespace artwork
