#pragma once
// A panel background drawn from the panel's own table: its section frames, each control's label
// placed against the control, units and scale marks, over the plain panel.

#include <cairo.h>

#include <string>

#include "editor/kit/PanelRows.h"

namespace artwork {

// The registered table whose background has this bitmap name (tools/artwork/PanelArtTables.h);
// null when there is none.
const PanelTable* FindPanelTable(const std::string& backgroundName);

// Draws the table's title (when it is not empty), sections and control labels on a panel of
// width x height.
void PaintTablePanel(cairo_t* cr, const PanelTable& table, int width, int height, const std::string& title);

// Label and value sizes in layout pixels: at the default scale 0.35 they stay readable.
constexpr double kPanelLabelSize = 28;
constexpr double kPanelLabelMinSize = 26; // a label is never shrunk below this to fit
constexpr double kPanelTitleSize = 30;
constexpr double kPanelValueSize = 30;

} // namespace artwork
