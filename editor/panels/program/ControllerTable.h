// The controller panel, right half of the after-touch and controllers page: the pitch bend's range
// and cutoff, and for each MG the depth and speed its controller (CC1, CC2, CC92) gives.
#pragma once

#include <iterator>

#include "editor/panels/program/AfterTouchTable.h"

namespace y5panels {

enum ControllerRow {
    kCtlBendRange,
    kCtlBendCutoff,
    kCtlPitchMgDepth,
    kCtlPitchMgSpeed,
    kCtlVdfMgDepth,
    kCtlVdfMgSpeed,
    kCtlVdaMgDepth,
    kCtlVdaMgSpeed,
    kControllerRowCount
};

inline constexpr ControlRow kControllerRows[] = {
    // The section names the pitch bend: the knobs' own labels say what of it.
    BigKnobRow(128, 144, kProgController1, ValueText::kSigned, 3, 0.25f, 0.07f).Label("RANGE", LabelPlace::kBelow),
    BigKnobRow(396, 144, kProgController2, ValueText::kSigned, 3, 2.0f, 0.2f).Label("CUTOFF", LabelPlace::kBelow),
    BigKnobRow(128, 396, kProgController3, ValueText::kUnsigned, 2, 1.0f, 0.1f),
    BigKnobRow(396, 396, kProgController4, ValueText::kDigit, 1, 0.03f, 0.008f),
    BigKnobRow(128, 648, kProgController5, ValueText::kUnsigned, 2, 1.0f, 0.1f),
    BigKnobRow(396, 648, kProgController6, ValueText::kDigit, 1, 0.03f, 0.008f),
    BigKnobRow(128, 900, kProgController7, ValueText::kUnsigned, 2, 1.0f, 0.1f),
    BigKnobRow(396, 900, kProgController8, ValueText::kDigit, 1, 0.03f, 0.008f),
};
static_assert(std::size(kControllerRows) == kControllerRowCount);

inline constexpr PanelSection kControllerSections[] = {
    KnobPairSection(144, "PITCH BEND"),
    KnobPairSection(396, "PITCH MG  CC1"),
    KnobPairSection(648, "VDF MG  CC2"),
    KnobPairSection(900, "VDA MG  CC92"),
};

inline constexpr PanelTable kControllerPanel =
    MakePanelTable(680, 116, 1196, 1084, BitmapIdOf("ContainerBackController"), kControllerRows, kControllerSections);

// While the global pitch-bend setting is in force: knob 0's cover and text offset, the picture
// over it, and the tempo-sync marks of the MG rows (above each row's right-hand knob).
inline constexpr BitmapId kGlobalBendCover = BitmapIdOf("KnobCoverBigUnsigned3Char");
inline constexpr int32_t kGlobalBendTextX = 8;
inline constexpr uint32_t kGlobalBendTextFill = 0x7F000000;
inline constexpr BitmapId kGlobalBendPicture = BitmapIdOf("PartsBackDisablePitchBend");
inline constexpr int32_t kGlobalBendPictureX = 96, kGlobalBendPictureY = 90;
inline constexpr BitmapId kTempoSyncMark = BitmapIdOf("PartsBackCtnBackTimes");
inline constexpr struct {
    int32_t tempoSyncId;
    int32_t x, y;
} kTempoSyncMarks[] = {
    {kProgPitchMgTempoSync, 492, 348}, {kProgVdfMgTempoSync, 484, 600}, {kProgVdaMgTempoSync, 488, 852}};

} // namespace y5panels
