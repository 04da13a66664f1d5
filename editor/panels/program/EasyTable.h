// The Easy page: the oscillator mode, both oscillator levels, both VDFs' EG intensities and
// resonance switches of the current timbre's program on one page. The second oscillator's rows
// are live only in double mode; its level bar is hidden in drums mode (EasyPanel.h).
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum EasyRow {
    kEasySingle,
    kEasyDouble,
    kEasyDrums,
    kEasyVdf1EgIntensity,
    kEasyVdf2EgIntensity,
    kEasyOsc1Level,
    kEasyOsc2Level,
    kEasyVdf1Resonance,
    kEasyVdf2Resonance,
    kEasyRowCount
};

namespace easy {
constexpr ControlRow EgIntensityKnob(int32_t x, int32_t y, int32_t id) {
    return KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigUnsigned3CharDG"),
                   BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
        .Label("EG INT");
}
constexpr ControlRow LevelBar(int32_t x, int32_t y, int32_t id) {
    return ValueBarRow(x, y, 308, 48, ProgramParam(id), BitmapIdOf("ValueBarCoverOscLevel"),
                       BitmapIdOf("ValueBarMeterLongUnsigned"))
        .Label("LEVEL", LabelPlace::kLeft);
}
} // namespace easy

inline constexpr ControlRow kEasyRows[] = {
    // A press on the mode already set sends nothing.
    SelectRow(32, 148, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeSingle"), 0).Compares().Label(""),
    SelectRow(32, 192, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeDouble"), 1).Compares().Label(""),
    SelectRow(32, 236, ProgramParam(kProgOscMode), BitmapIdOf("SwitchOscModeDrums"), 2).Compares().Label(""),
    easy::EgIntensityKnob(872, 468, kProgVdf1EgIntensity),
    easy::EgIntensityKnob(872, 664, kProgVdf2EgIntensity).With(&ControlRow::disabledTextFill, 0x7F2D2D2Du),
    easy::LevelBar(300, 244, kProgOsc1Level),
    easy::LevelBar(704, 244, kProgOsc2Level).Label(""),
    SwitchRow(576, 748, ProgramParam(kProgVdf1ResonanceOn), BitmapIdOf("SwitchSquare"))
        .Label("RESO", LabelPlace::kRight),
    SwitchRow(740, 748, ProgramParam(kProgVdf2ResonanceOn), BitmapIdOf("SwitchSquare"))
        .Label("RESO", LabelPlace::kRight),
};
static_assert(std::size(kEasyRows) == kEasyRowCount);

inline constexpr PanelSection kEasySections[] = {
    {20, 112, 236, 180, "MODE"},
    {560, 420, 480, 400, "FILTER"},
};

inline constexpr PanelTable kEasyPanel =
    MakePanelTable(0, 116, 1876, 1084, BitmapIdOf("ContainerBackEasy"), kEasyRows, kEasySections);

} // namespace y5panels
