// The oscillator basics panel, top left of the oscillator page: the oscillator mode as a radio
// group of three switches, mono and poly as a radio pair, and hold.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum OscBasicRow { kOscSingle, kOscDouble, kOscDrums, kOscMono, kOscPoly, kOscHold, kOscBasicRowCount };

inline constexpr ControlRow kOscBasicRows[] = {
    // A press on the mode already set sends nothing; the lit switch always follows the notice.
    SelectRow(60, 120, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeSingle"), 0).Compares().Label(""),
    SelectRow(60, 160, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeDouble"), 1).Compares().Label(""),
    SelectRow(60, 200, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeDrums"), 2).Compares().Label(""),
    // Each press sends its value, also when it is already set.
    SelectRow(284, 120, ProgramParam(kProgAssignMono), BitmapIdOf("SwitchAssignMono"), 1).Label(""),
    SelectRow(284, 160, ProgramParam(kProgAssignMono), BitmapIdOf("SwitchAssignPoly"), 0).Label(""),
    // Labelled with its parameter's display name.
    ToggleRow(484, 120, ProgramParam(kProgHold), BitmapIdOf("SwitchEnableDisable")),
};
static_assert(std::size(kOscBasicRows) == kOscBasicRowCount);

inline constexpr PanelSection kOscBasicSections[] = {
    {48, 84, 224, 164, "MODE"},
    {276, 84, 196, 124, "ASSIGN"},
};

inline constexpr PanelTable kOscBasicPanel =
    MakePanelTable(0, 116, 720, 260, BitmapIdOf("ContainerBackOscBasic"), kOscBasicRows, kOscBasicSections);

} // namespace y5panels
