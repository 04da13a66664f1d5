// The panels whose backgrounds the art generator draws from their own tables: one line per panel.
// The background's bitmap name comes from the table, so a table listed here is the whole recipe.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/performance/ExpansionTrackTable.h"
#include "editor/panels/performance/MainLinkTable.h"
#include "editor/panels/performance/MainPerfTable.h"
#include "editor/panels/performance/MidiTable.h"
#include "editor/panels/performance/TrackTable.h"
#include "editor/panels/program/OscBasicTable.h"

namespace artwork {

inline constexpr const PanelTable* kArtPanelTables[] = {
    &y5panels::kOscBasicPanel,
    &y5panels::kAfterTouchPanel,
    &y5panels::kControllerPanel,
    &y5panels::kTrackPanel,
    &y5panels::kExpansionTrackPanel,
    &y5panels::kMainLinkPanel,
    &y5panels::kMainLinkDetailPanel,
    &y5panels::kMainTrackDetailPanel,
    &y5panels::kMainAllDetailPanel,
    &y5panels::kMainAllDetailSmallPanel,
    &y5panels::kMainParamNamePanel,
    &y5panels::kMidiPanel,
    &y5panels::kMidiParamNamePanel,
};

} // namespace artwork
