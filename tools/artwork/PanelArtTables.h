// The panels whose backgrounds the art generator draws from their own tables: one line per panel.
// The background's bitmap name comes from the table, so a table listed here is the whole recipe.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/effects/FxDelayModulationTable.h"
#include "editor/panels/effects/FxDelayTable.h"
#include "editor/panels/effects/FxModulationTable.h"
#include "editor/panels/effects/FxReverbTable.h"
#include "editor/panels/effects/FxToneTable.h"
#include "editor/panels/program/ControllerTable.h"
#include "editor/panels/program/EasyTable.h"
#include "editor/panels/performance/ExpansionTrackTable.h"
#include "editor/panels/performance/MainLinkTable.h"
#include "editor/panels/performance/MainPerfTable.h"
#include "editor/panels/performance/MidiTable.h"
#include "editor/panels/performance/TrackTable.h"
#include "editor/panels/performance/FxRoutingTable.h"
#include "editor/panels/performance/FxSendTable.h"
#include "editor/panels/program/MgTable.h"
#include "editor/panels/program/OscBasicTable.h"
#include "editor/panels/program/VdaTable.h"
#include "editor/panels/program/VdfTable.h"
#include "editor/panels/program/DrumKitEditTable.h"
#include "editor/panels/program/OscTable.h"

namespace artwork {

// FindPanelTable walks this list from the top and returns the first table whose background has the
// wanted bitmap name, so where two tables share a background only the one listed first is drawn. A
// second table for the same background therefore adds nothing, and moving an entry can change
// which one wins. An entry whose background number is below 0 or not below kMainBitmapCount is
// passed over. Entries are dereferenced without a null test, so each must point to a real table,
// and since the list is constexpr that table needs static storage. The header that defines a new
// entry must be included above.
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
    &y5panels::kFxNoEffectPanel,
    &y5panels::kFxReverbPanel,
    &y5panels::kFxEarlyRefPanel,
    &y5panels::kFxDelayPanel,
    &y5panels::kFxChorusPanel,
    &y5panels::kFxFlangerPanel,
    &y5panels::kFxPhaserPanel,
    &y5panels::kFxTremoloPanel,
    &y5panels::kFxEqualizerPanel,
    &y5panels::kFxOverdrivePanel,
    &y5panels::kFxDistortionPanel,
    &y5panels::kFxExciterPanel,
    &y5panels::kFxEnsemblePanel,
    &y5panels::kFxRotaryPanel,
    &y5panels::kFxDelayReverbPanel,
    &y5panels::kFxDelayEarlyRefPanel,
    &y5panels::kFxDelayDelayPanel,
    &y5panels::kFxDelayChorusPanel,
    &y5panels::kFxDelayFlangerPanel,
    &y5panels::kFxDelayPhaserPanel,
    &y5panels::kFxDelayTremoloPanel,
    &y5panels::kFxCompressorPanel,
    &y5panels::kMgArtPanel, // the VDF and VDA generators draw their plates over its title and targets
    &y5panels::kVdf1Panel,    // both filters share the background
    &y5panels::kVda1Panel,
    &y5panels::kOsc1Panel,
    &y5panels::kOsc2Panel,
    &y5panels::kOsc2ExPanel,
    &y5panels::kOscDrumsPanel,
    &y5panels::kDrumKitEditPanel,
    &y5panels::kMainTrackDetailPanel,
    &y5panels::kMainAllDetailPanel,
    &y5panels::kMainAllDetailSmallPanel,
    &y5panels::kMainParamNamePanel,
    &y5panels::kMidiPanel,
    &y5panels::kMidiParamNamePanel,
    &y5panels::kEasyPanel,
};

} // namespace artwork
