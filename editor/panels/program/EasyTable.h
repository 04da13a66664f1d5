// The Easy page: the oscillator mode, both multisounds (or the drum kit), both oscillator levels,
// both VDFs' EG intensities and resonance switches of the current timbre's program on one page,
// the selections that say which oscillator each graph edits, the graphs' records and the insert
// effects. The second oscillator's rows are live only in double mode; which rows show follows
// the mode too (EasyPanel.h).
#pragma once

#include <iterator>

#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/PanelRows.h"
#include "editor/panels/performance/FxRoutingTable.h"
#include "editor/panels/program/EnvelopeRows.h"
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
    kEasyOsc1Browser,
    kEasyOsc2Browser,
    kEasyLink,
    kEasySelectAll1, // oscillator 1 in all three graphs
    kEasySelectAll2,
    kEasyVdf1Select,
    kEasyVdf2Select,
    kEasyVdfEg1Select,
    kEasyVdfEg2Select,
    kEasyVdaEg1Select,
    kEasyVdaEg2Select,
    kEasyVdfAttack, // the VDF EG's four segments, then the VDA EG's
    kEasyVdfDecay,
    kEasyVdfSustain,
    kEasyVdfRelease,
    kEasyVdaAttack,
    kEasyVdaDecay,
    kEasyVdaSustain,
    kEasyVdaRelease,
    kEasyOsc1Multisound,
    kEasyOsc2Multisound,
    kEasyRowCount
};

namespace easy {
// The page's knobs: the panel style with the dark ring of the page's covers.
inline constexpr KnobDescriptor kKnobStyle{.ringColor = 0xFF141414};
constexpr ControlRow EgIntensityKnob(int32_t x, int32_t y, int32_t id) {
    return KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigUnsigned3CharDG"),
                   BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kKnobStyle)
        .Label(id == kProgVdf1EgIntensity ? "EG INT 1" : "EG INT 2");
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
// A balance knob writes both balances of its unit (EasyPanel.cpp). It stands at y 936, 16 above
// the layout's 952, where its 140-pixel cover would run 8 pixels past the panel's bottom (1084).
constexpr ControlRow Balance(int32_t x, int32_t id) {
    return KnobRow(x, 936, SectionParam(id), BitmapIdOf("KnobCoverBigUnsigned3CharDG"),
                   BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kDryWet, 3, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kKnobStyle)
        .Range(0, 100)
        .Characters("0123456789wetWETdryDRY ")
        .With(&ControlRow::disabledTextFill, 0x7F2D2D2Du)
        .Label(id == kCommonFx1Balance ? "FX 1 BAL" : "FX 2 BAL");
}
// The switches of the page's own state edit no parameter: the panel sets the host's selections.
constexpr ControlRow Own(int32_t x, int32_t y, const char* art) {
    return SwitchRow(x, y, ParamRef{}, BitmapIdOf(art)).Label("");
}
// A switch of the second oscillator shows its disabled frame outside double mode.
constexpr ControlRow OwnSecond(int32_t x, int32_t y, const char* art) {
    return Own(x, y, art).With(&ControlRow::disabledFrame, true);
}
// A select-all switch lights only while it is held.
constexpr ControlRow SelectAll(int32_t y, const char* art) {
    return TypeStep(56, y, art);
}
// Sound fields: a number dragged over the host's flat list, the host's name as the text. The
// class gives their records (EasyPanel.cpp); one past the last number, so that a drag can reach
// it and the host's clamp answers with the last.
constexpr ControlRow SoundField(int32_t x, int32_t w, int32_t last) {
    return EditTextRow(x, 144, w, 50, ParamRef{}, BitmapIdOf("TextW6H11"), nullptr, ValueText::kNone)
        .Range(0, last + 1)
        .Label("");
}
inline constexpr int32_t kLastMultisound = 526, kLastDrumKit = 182;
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
        .Label("RESO 1", LabelPlace::kBelow),
    SwitchRow(740, 748, ProgramParam(kProgVdf2ResonanceOn), BitmapIdOf("SwitchSquare"))
        .Label("RESO 2", LabelPlace::kBelow),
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
    easy::Own(464, 200, "SwitchBrowser"),
    easy::Own(864, 200, "SwitchBrowser"),
    easy::Own(80, 416, "SwitchLink"),
    easy::SelectAll(660, "SwitchSelectEdit1"),
    easy::SelectAll(708, "SwitchSelectEdit2"),
    easy::Own(768, 348, "SwitchSelectEditVdf1"),
    easy::OwnSecond(908, 348, "SwitchSelectEditVdf2"),
    easy::Own(1500, 32, "SwitchSelectEditVdfEg1"),
    easy::OwnSecond(1688, 32, "SwitchSelectEditVdfEg2"),
    easy::Own(1500, 580, "SwitchSelectEditVdaEg1"),
    easy::OwnSecond(1688, 580, "SwitchSelectEditVdaEg2"),
    EgSegmentSwitch(1080, 84, "SwitchEgSelectAttackEasy"),
    EgSegmentSwitch(1280, 84, "SwitchEgSelectDecayEasy"),
    EgSegmentSwitch(1464, 84, "SwitchEgSelectSustainEasy"),
    EgSegmentSwitch(1660, 84, "SwitchEgSelectReleaseEasy"),
    EgSegmentSwitch(1080, 632, "SwitchEgSelectAttackEasy"),
    EgSegmentSwitch(1280, 632, "SwitchEgSelectDecayEasy"),
    EgSegmentSwitch(1464, 632, "SwitchEgSelectSustainEasy"),
    EgSegmentSwitch(1660, 632, "SwitchEgSelectReleaseEasy"),
    easy::SoundField(312, 284, easy::kLastMultisound),
    easy::SoundField(712, 284, easy::kLastMultisound),
};
static_assert(std::size(kEasyRows) == kEasyRowCount);

// The LINK and EDIT frames are their covers' rectangles (EasyPanel.cpp), so that a cover shades
// the whole frame.
inline constexpr PanelSection kEasySections[] = {
    {20, 112, 236, 180, "MODE"},
    {56, 356, 112, 112, "LINK"},
    {74, 596, 150, 168, "EDIT"},
    {272, 336, 776, 494, "FILTER"},
    {12, 836, 1000, 244, "INSERT EFFECTS"},
};

// The drum kit's field and browse switch stand where oscillator 1's are, and only one pair shows
// (by the mode): the panel makes them beside its rows.
inline constexpr int32_t kEasyDrumKitX = 312, kEasyDrumKitY = 144, kEasyDrumKitW = 340, kEasyDrumKitH = 50;
inline constexpr int32_t kEasyDrumKitBrowserX = 520, kEasyDrumKitBrowserY = 200;

// The envelope graphs: the VDF EG's levels -99..99 as 0..198 and times doubled, the VDA EG's as
// they are; both oscillators, the selected one as the main set. The number markers stand beside
// each set's last point.
constexpr EnvelopeGraphDescriptor EasyEgGraph(int32_t y, int32_t max, int32_t keyTimeStep, int32_t mainMarkerY) {
    EnvelopeGraphDescriptor d = EgGraph(y, max, keyTimeStep);
    d.x = d.backgroundX = 1088;
    d.width = 760;
    d.height = 380;
    d.subHandlesShown = 1;
    d.subLineShown = 1;
    d.mainLabel = GraphLabel{.offsetX = 2, .offsetY = mainMarkerY, .cellCount = 1};
    d.subLabel = GraphLabel{.offsetX = 2, .offsetY = 0, .cellCount = 1};
    return d;
}
inline constexpr EnvelopeGraphDescriptor kEasyEgGraphs[2] = {EasyEgGraph(132, 198, 0, 0), EasyEgGraph(680, 99, 1, -14)};

// The filter graph: one point per VDF, time = cutoff x 2, level = resonance + 99.
constexpr FilterGraphDescriptor EasyFilterGraph() {
    EnvelopeGraphDescriptor d = EgGraph(420, 198, 0);
    d.x = d.backgroundX = 288;
    d.width = 552;
    d.height = 308;
    d.pointCount = 1;
    d.subPointCount = 1;
    d.handleSize = d.subHandleSize = 28;
    d.subHandlesShown = 1;
    d.subLineShown = 1;
    d.firstPointFixedB = 0;
    d.fixedPoint1 = -1;
    d.mainLabel = GraphLabel{.offsetX = 0, .offsetY = -28, .cellCount = 1};
    d.subLabel = d.mainLabel;
    return d;
}
inline constexpr FilterGraphDescriptor kEasyFilterGraph = EasyFilterGraph();

inline constexpr PanelTable kEasyPanel =
    MakePanelTable(0, 116, 1876, 1084, BitmapIdOf("ContainerBackEasy"), kEasyRows, kEasySections);

} // namespace y5panels
