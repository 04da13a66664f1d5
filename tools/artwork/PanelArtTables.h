// The panels whose backgrounds the art generator draws from their own tables: one line per panel.
// The background's bitmap name comes from the table, so a table listed here is the whole recipe.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/program/EasyTable.h"
#include "editor/panels/performance/ExpansionTrackTable.h"
#include "editor/panels/performance/MainLinkTable.h"
#include "editor/panels/performance/TrackTable.h"
#include "editor/panels/performance/FxRoutingTable.h"
#include "editor/panels/performance/FxSendTable.h"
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
    &y5panels::kFxRoutingCombiSerial,
    &y5panels::kFxRoutingCombiParallel,
    &y5panels::kFxRoutingMultiSerial,
    &y5panels::kFxRoutingMultiParallel,
    &y5panels::kFxRoutingMultisound,
    &y5panels::kFxRoutingDrumsSerial,
    &y5panels::kFxRoutingDrumsParallel,
    &y5panels::kFxSendPanel,
    &y5panels::kFxSendParamNamePanel,
    &y5panels::kEasyPanel,
};

} // namespace artwork
