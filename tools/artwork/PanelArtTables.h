// The panels whose backgrounds the art generator draws from their own tables: one line per panel.
// The background's bitmap name comes from the table, so a table listed here is the whole recipe.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/program/MgTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "editor/panels/program/VdaTable.h"
#include "editor/panels/program/VdfTable.h"

namespace artwork {

inline constexpr const PanelTable* kArtPanelTables[] = {
    &y5panels::kOscBasicPanel,
    &y5panels::kAfterTouchPanel,
    &y5panels::kControllerPanel,
    &y5panels::kMgArtPanel, // the VDF and VDA generators draw their plates over its title and targets
    &y5panels::kVdf1Panel,    // both filters share the background
    &y5panels::kVda1Panel,
};

} // namespace artwork
