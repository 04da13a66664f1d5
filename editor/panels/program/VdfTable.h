// The two filter panels of the VDF page: cutoff, resonance with its switch and EG intensity; the
// filter envelope's graph with its segment switches; velocity to EG intensity and to the EG
// times; keyboard tracking to cutoff and to the EG times, around the key field's centre key.
// Panel 2 is panel 1 with every id 25 higher.
#pragma once

#include <iterator>

#include "editor/panels/program/EnvelopeRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum VdfRow {
    kVdfCutoff,
    kVdfResonance,
    kVdfEgIntensity,
    kVdfVelocityEgInt,
    kVdfVelocityEgTime,
    kVdfKeyboardCutoff,
    kVdfKeyboardEgTime,
    kVdfAttackSegment,
    kVdfDecaySegment,
    kVdfSustainSegment,
    kVdfReleaseSegment,
    kVdfResonanceOn,
    kVdfVelocityTime1, // velocity to the four segments' times
    kVdfVelocityTime2,
    kVdfVelocityTime3,
    kVdfVelocityTime4,
    kVdfKeyboardTime1, // keyboard to the four segments' times
    kVdfKeyboardTime2,
    kVdfKeyboardTime3,
    kVdfKeyboardTime4,
    kVdfKey,
    kVdfRowCount
};

inline constexpr int32_t kVdf2Offset = kProgVdf2Cutoff - kProgVdf1Cutoff;

template <int32_t D>
inline constexpr ControlRow kVdfRows[kVdfRowCount] = {
    EgKnob(52, 124, kProgVdf1Cutoff + D, false),
    EgKnob(312, 124, kProgVdf1Resonance + D, false),
    EgKnob(524, 124, kProgVdf1EgIntensity + D, false).Label("EG INT"), // its full name is too wide at 26 pixels
    EgKnob(32, 676, kProgVdf1VelocityEgInt + D, true).Label("EG INT"),
    EgKnob(208, 676, kProgVdf1ValueC + D, false).Label("EG TIME"),
    EgKnob(32, 928, kProgVdf1ValueA + D, true).Label("CUTOFF"),
    EgKnob(208, 928, kProgVdf1ValueB + D, false).Label("EG TIME"),
    EgSegmentSwitch(180, 288, "SwitchEgSelectAttackProg"),
    EgSegmentSwitch(312, 288, "SwitchEgSelectDecayProg"),
    EgSegmentSwitch(444, 288, "SwitchEgSelectSustainProg"),
    EgSegmentSwitch(576, 288, "SwitchEgSelectReleaseProg"),
    SwitchRow(264, 192, ProgramParam(kProgVdf1ResonanceOn + D), BitmapIdOf("SwitchSquare"))
        .Label("ON", LabelPlace::kBelow),
    EgTimeSwitch(392, 700, kProgVdf1Slide5 + D, "A"),
    EgTimeSwitch(432, 700, kProgVdf1Slide6 + D, "D"),
    EgTimeSwitch(472, 700, kProgVdf1Slide7 + D, "S"),
    EgTimeSwitch(512, 700, kProgVdf1Slide8 + D, "R"),
    EgTimeSwitch(392, 952, kProgVdf1Slide1 + D, "A"),
    EgTimeSwitch(432, 952, kProgVdf1Slide2 + D, "D"),
    EgTimeSwitch(472, 952, kProgVdf1Slide3 + D, "S"),
    EgTimeSwitch(512, 952, kProgVdf1Slide4 + D, "R"),
    KeyField(592, 988, kProgVdf1Key + D),
};

inline constexpr PanelSection kVdfSections[] = {
    {16, 588, 688, 240, "VELOCITY"},
    {16, 840, 688, 236, "KEYBOARD"},
};

inline constexpr BitmapId kVdfBackground = BitmapIdOf("ContainerBackVdf");
inline constexpr PanelTable kVdf1Panel = MakePanelTable(0, 116, 720, 1084, kVdfBackground, kVdfRows<0>, kVdfSections);
inline constexpr PanelTable kVdf2Panel =
    MakePanelTable(1156, 116, 720, 1084, kVdfBackground, kVdfRows<kVdf2Offset>, kVdfSections);

// The graph: levels -99..99 as 0..198, times 0..99 doubled.
inline constexpr EnvelopeGraphDescriptor kVdfGraph = EgGraph(332, 198, 0);

} // namespace y5panels
