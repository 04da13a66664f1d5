#pragma once
// The pictures of the library's banks: the card picker's two pages, the browser's picture of each
// bank and its detail strip. One family, so that a bank looks the same wherever it shows: its
// label large on a band of its family's colour, its kind, what it holds, and a card or a disk shape.

#include <cairo.h>

#include "tools/artwork/ArtRecipe.h"

namespace artwork {

void PaintCardPage(cairo_t* cr, const ArtRecipe& recipe);
void PaintDiskPage(cairo_t* cr, const ArtRecipe& recipe);
// Variant: the card number 1..26 (banks 0..25), or 100 + the disk number 1..11 (banks 26..36).
void PaintBankPicture(cairo_t* cr, const ArtRecipe& recipe);
// One frame per bank 0..36, stacked.
void PaintBankDetailStrip(cairo_t* cr, const ArtRecipe& recipe);

} // namespace artwork
