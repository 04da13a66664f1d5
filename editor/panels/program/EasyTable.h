// The Easy page: the oscillator mode, both oscillator levels, both VDFs' EG intensities and
// resonance switches of the current timbre's program on one page. The second oscillator's rows
// are live only in double mode; its level bar is hidden in drums mode (EasyPanel.h).
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/performance/FxRoutingTable.h"
#include "records/CommonParamTable.h"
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
    kEasyFx1On,
    kEasyFx2On,
    kEasyFx1Back,
    kEasyFx1Next,
    kEasyFx2Back,
    kEasyFx2Next,
    kEasyFx1Name,
    kEasyFx2Name,
    kEasyFx1Balance,
    kEasyFx2Balance,
    kEasyRowCount
};

namespace easy {
constexpr ControlRow EgIntensityKnob(int32_t x, int32_t y, int32_t id) {
    return KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigUnsigned3CharDG"),
                   BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
        .Label("EG INT");
}
// A level bar's number at its right end and its meter below it, inside the bar's 308 x 48.
inline constexpr ValueBarDescriptor kLevelBarStyle{
    .meterX = 12, .meterY = 34, .meterW = 284, .meterH = 10, .textX = 196, .textY = 0, .textW = 100, .textH = 32};
// Unlabelled: the multisound plate is drawn over the row (EasyPanel.cpp).
constexpr ControlRow LevelBar(int32_t x, int32_t y, int32_t id) {
    return ValueBarRow(x, y, 308, 48, ProgramParam(id), BitmapIdOf("ValueBarCoverOscLevel"),
                       BitmapIdOf("ValueBarMeterLongUnsigned"), &kLevelBarStyle)
        .Label("");
}
// The insert effects' rows edit the program's insert section (kSection ids are CommonParamIds).
constexpr ControlRow TypeStep(int32_t x, int32_t y, const char* art) {
    ControlRow row = SwitchRow(x, y, ParamRef{}, BitmapIdOf(art)).Label("");
    row.states = 1;
    row.pressedFrames = true;
    return row;
}
constexpr ControlRow TypeName(int32_t y, int unit) {
    return EditTextRow(88, y, 480, 48, SectionParam(kCommonFx1Type + unit), BitmapIdOf("TextW6H9"), &kTypeNameStyle,
                       ValueText::kNone)
        .Range(0, 34)
        .Label(unit == 0 ? "FX 1 TYPE" : "FX 2 TYPE");
}
// A balance knob writes both balances of its unit (EasyPanel.cpp).
constexpr ControlRow Balance(int32_t x, int32_t id) {
    return KnobRow(x, 936, SectionParam(id), BitmapIdOf("KnobCoverBigUnsigned3CharDG"),
                   BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kDryWet, 3, 1.0f, 0.1f)
        .Range(0, 100)
        .Characters("0123456789wetWETdryDRY ")
        .With(&ControlRow::disabledTextFill, 0x7F2D2D2Du)
        .Label(id == kCommonFx1Balance ? "FX 1 BAL" : "FX 2 BAL");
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
    easy::LevelBar(704, 244, kProgOsc2Level),
    SwitchRow(576, 748, ProgramParam(kProgVdf1ResonanceOn), BitmapIdOf("SwitchSquare"))
        .Label("RESO", LabelPlace::kRight),
    SwitchRow(740, 748, ProgramParam(kProgVdf2ResonanceOn), BitmapIdOf("SwitchSquare"))
        .Label("RESO", LabelPlace::kRight),
    SwitchRow(20, 920, SectionParam(kCommonFx1On), BitmapIdOf("SwitchFx1OnOff")).Label(""),
    SwitchRow(20, 1012, SectionParam(kCommonFx2On), BitmapIdOf("SwitchFx2OnOff")).Label(""),
    easy::TypeStep(576, 916, "SwitchArrowUp"),
    easy::TypeStep(576, 944, "SwitchArrowDown"),
    easy::TypeStep(576, 1008, "SwitchArrowUp"),
    easy::TypeStep(576, 1036, "SwitchArrowDown"),
    easy::TypeName(920, 0),
    easy::TypeName(1012, 1),
    easy::Balance(672, kCommonFx1Balance),
    easy::Balance(852, kCommonFx2Balance),
};
static_assert(std::size(kEasyRows) == kEasyRowCount);

inline constexpr PanelSection kEasySections[] = {
    {20, 112, 236, 180, "MODE"},
    {560, 420, 480, 400, "FILTER"},
    {12, 836, 1000, 244, "INSERT EFFECTS"},
};

inline constexpr PanelTable kEasyPanel =
    MakePanelTable(0, 116, 1876, 1084, BitmapIdOf("ContainerBackEasy"), kEasyRows, kEasySections);

} // namespace y5panels
