#pragma once
// The art of the graphs and the zone bar: the display frames with their scales that the panel
// backgrounds carry under each envelope and filter graph, and the scale under a zone bar's meter.

#include <cairo.h>

#include <string>

namespace artwork {

// Draws the frames of the graphs that the named panel places on its background (none for other
// panels).
void PaintGraphFrames(cairo_t* cr, const std::string& panelName);
// Ticks under the zone bar's meter track (12, 60, 396 x 24): every eighth of the range, longer
// at the quarters.
void PaintZoneBarScale(cairo_t* cr);

} // namespace artwork
