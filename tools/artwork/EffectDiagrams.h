#pragma once
// The signal-flow pictures of the effect panels: each effect panel's background shows its type's
// flow in the name frame (panel pixels 40..528 x 40..440, under the frame's title), and the two
// cross variants get a picture drawn over it while they are shown.

#include <cairo.h>

#include <string>

namespace artwork {

// The diagram of the effect panel background with this bitmap name; nothing for other panels.
void PaintEffectDiagram(cairo_t* cr, const std::string& panelName);

// The picture a cross variant's panel draws over its diagram at panel origin + (64, 52), by its
// bitmap name ("PartsBackFxDelayCross", "PartsBackFxFlangerCross").
void PaintCrossPicture(cairo_t* cr, const std::string& pictureName);

} // namespace artwork
