// The two amplifier panels of the VDA page: the amplitude envelope's graph with its segment
// switches; velocity to level and to the EG times; keyboard to level and to the EG times, around
// the key field's centre key. Panel 2 is panel 1 with every id 21 higher.
#pragma once

#include <iterator>

#include "editor/panels/program/EnvelopeRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum VdaRow {
    kVdaVelocityLevel,
    kVdaVelocityEgTime,
    kVdaKeyboardLevel,
    kVdaKeyboardEgTime,
    kVdaAttackSegment,
    kVdaDecaySegment,
    kVdaSustainSegment,
    kVdaReleaseSegment,
    kVdaVelocityTime1,
    kVdaVelocityTime2,
    kVdaVelocityTime3,
    kVdaVelocityTime4,
    kVdaKeyboardTime1,
    kVdaKeyboardTime2,
    kVdaKeyboardTime3,
    kVdaKeyboardTime4,
    kVdaKey,
    kVdaRowCount
};

inline constexpr int32_t kVda2Offset = kProgVda2Key - kProgVda1Key;

template <int32_t D>
inline constexpr ControlRow kVdaRows[kVdaRowCount] = {
    EgKnob(32, 588, kProgVda1ValueB + D, true).Label("LEVEL"),
    EgKnob(208, 588, kProgVda1ValueD + D, false).Label("EG TIME"),
    EgKnob(32, 912, kProgVda1ValueA + D, true).Label("LEVEL"),
    EgKnob(208, 912, kProgVda1ValueC + D, false).Label("EG TIME"),
    EgSegmentSwitch(180, 92, "SwitchEgSelectAttackProg"),
    EgSegmentSwitch(312, 92, "SwitchEgSelectDecayProg"),
    EgSegmentSwitch(444, 92, "SwitchEgSelectSustainProg"),
    EgSegmentSwitch(576, 92, "SwitchEgSelectReleaseProg"),
    EgTimeSwitch(392, 612, kProgVda1Slide5 + D, "A"),
    EgTimeSwitch(432, 612, kProgVda1Slide6 + D, "D"),
    EgTimeSwitch(472, 612, kProgVda1Slide7 + D, "S"),
    EgTimeSwitch(512, 612, kProgVda1Slide8 + D, "R"),
    EgTimeSwitch(392, 936, kProgVda1Slide1 + D, "A"),
    EgTimeSwitch(432, 936, kProgVda1Slide2 + D, "D"),
    EgTimeSwitch(472, 936, kProgVda1Slide3 + D, "S"),
    EgTimeSwitch(512, 936, kProgVda1Slide4 + D, "R"),
    KeyField(592, 972, kProgVda1Key + D),
};

inline constexpr PanelSection kVdaSections[] = {
    {16, 500, 688, 240, "VELOCITY"},
    {16, 824, 688, 248, "KEYBOARD"},
};

inline constexpr BitmapId kVdaBackground = BitmapIdOf("ContainerBackVda");
inline constexpr PanelTable kVda1Panel = MakePanelTable(0, 116, 720, 1084, kVdaBackground, kVdaRows<0>, kVdaSections);
// Its height is 1080: background and veil still take the bitmap's size.
inline constexpr PanelTable kVda2Panel =
    MakePanelTable(1156, 116, 720, 1080, kVdaBackground, kVdaRows<kVda2Offset>, kVdaSections);

// The graph: levels and times 0..99 as they are.
inline constexpr EnvelopeGraphDescriptor kVdaGraph = EgGraph(160, 99, 1);

} // namespace y5panels
