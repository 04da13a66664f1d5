// A small real panel for the kit's tests, benchmark and pictures: two knobs on program parameters,
// a switch and two value bars on timbre parameters, bound through the shared binder. Made once per
// track when attached with a track, else it edits the current timbre.
#pragma once

#include "editor/kit/BitmapIds.h"
#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

namespace y5test {

enum KitTestRow { kRowSignedKnob, kRowKnob, kRowSwitch, kRowLevelBar, kRowDetuneBar, kKitTestRowCount };

// The pan knobs' geometry: the ring about (145.6, 66) with the meter beside the value text.
inline constexpr KnobDescriptor kPanKnobStyle{.centreX = 145.6f,
                                              .centreY = 66.0f,
                                              .radius = 50.0f,
                                              .gap = 0.0872665f,
                                              .ringColor = 0xFF414141,
                                              .meterX = 108,
                                              .meterY = 20,
                                              .textBoxX = 8,
                                              .textBoxY = 44};

inline constexpr ValueBarDescriptor kSignedBarStyle{.textX = 124, .textY = 8, .textW = 96, .textH = 44, .digits = 3};

inline constexpr ControlRow kKitTestRows[] = {
    KnobRow(24, 40, ProgramParam(kProgAfterTouch1), BitmapIdOf("KnobCoverBigSigned2Char"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 0.25f, 0.1f),
    KnobRow(200, 40, ProgramParam(kProgAfterTouch2), BitmapIdOf("KnobCoverBigUnsigned2Char"),
            BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f),
    SwitchRow(380, 80, TimbreParam(kTimbreIfxSwitch), BitmapIdOf("SwitchOnOff")),
    ValueBarRow(24, 210, 228, 96, TimbreParam(kTimbreLevel), BitmapIdOf("ValueBarCover"),
                BitmapIdOf("ValueBarMeterUnsigned")),
    ValueBarRow(280, 210, 228, 96, TimbreParam(kTimbreDetune), BitmapIdOf("ValueBarCover"),
                BitmapIdOf("ValueBarMeterSigned"), &kSignedBarStyle),
};
static_assert(std::size(kKitTestRows) == kKitTestRowCount);

inline constexpr PanelTable kKitTestPanel =
    MakePanelTable(40, 40, 560, 330, BitmapIdOf("ContainerBackAfterTouch"), kKitTestRows, true);

} // namespace y5test
