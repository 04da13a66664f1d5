// The panels whose backgrounds the art generator draws from their own tables: one line per panel.
// The background's bitmap name comes from the table, so a table listed here is the whole recipe.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/program/DrumKitEditTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "editor/panels/program/OscTable.h"

namespace artwork {

inline constexpr const PanelTable* kArtPanelTables[] = {
    &y5panels::kOscBasicPanel,
    &y5panels::kAfterTouchPanel,
    &y5panels::kControllerPanel,
    &y5panels::kOsc1Panel,
    &y5panels::kOsc2Panel,
    &y5panels::kOsc2ExPanel,
    &y5panels::kOscDrumsPanel,
    &y5panels::kDrumKitEditPanel,
};

} // namespace artwork
