// The effect routing panels: the master section's of a combi and of a multi (page 3) and the
// insert section's of a multisound and of a drum program (page 9). Every one starts with the same
// rows (the units' pans, pan switches, on/off switches, select switches, type-step buttons and
// type names, in FxRoutingRow order) and adds its own. A panel with a serial/parallel choice has
// two tables, one per routing, whose rows differ only in where the controls stand: the panel is
// made from the serial one and moves its controls to the routing's table on every refresh; the
// art draws each routing's background from its own table.
//
// Rows of the section family carry CommonParamIds with their sub index, and the panel's own ids
// below for the unit selection and the four-state unit selectors.
#pragma once

#include <array>
#include <cstddef>

#include "editor/kit/PanelRows.h"
#include "framework/CharEditText.h"
#include "records/CommonParamTable.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

// Section ids of the panel's own, past the CommonParamIds: the selected unit (0 FX1, 1 FX2), and
// each unit's selector, showing selection and on/off in one value: 0 not selected and on,
// 1 selected and on, 2 selected and off, 3 not selected and off.
inline constexpr int32_t kSectionSelectedUnit = 16;
inline constexpr int32_t kSectionSelector1 = 17;
inline constexpr int32_t kSectionSelector2 = 18;

enum FxRoutingRow {
    kRoutePan1,
    kRoutePan2,
    kRoutePanSwitch1,
    kRoutePanSwitch2,
    kRouteSelect1,
    kRouteSelect2,
    kRouteOnOff1,
    kRouteOnOff2,
    kRouteBack1,
    kRouteOn1,
    kRouteBack2,
    kRouteOn2,
    kRouteName1,
    kRouteName2,
    kRouteBaseRowCount,
    // Own rows of the master panels.
    kRouteSelector1 = kRouteBaseRowCount,
    kRouteSelector2,
    kRouteSerial,
    kRouteParallel,
    kRouteCombiRowCount,
    kRouteReturnOutput1 = kRouteCombiRowCount, // Multi only, from here on
    kRouteReturnOutput2,
    kRouteReturnLevel1,
    kRouteReturnLevel2,
    kRouteMultiRowCount,
};

// Own rows of the insert panels.
enum FxInsertRow {
    kInsertSelector1 = kRouteBaseRowCount,
    kInsertSelector2,
    kInsertOutputAB,
    kInsertIfxSwitch,
    kInsertMultisoundRowCount,
    kDrumsSerial = kInsertMultisoundRowCount, // drums only, from here on
    kDrumsParallel,
    kDrumsOutputCD,
    kFxDrumsRowCount,
};

// The output pairs a setting can name, the item index being the stored value.
inline constexpr PopupItem kOutputPairs[9] = {{"-    ", 0}, {"1+2  ", 1}, {"3+4  ", 2}, {"5+6  ", 3}, {"7+8  ", 4},
                                              {"9+10 ", 5}, {"11+12", 6}, {"13+14", 7}, {"15+16", 8}};

// The pan knobs: the ring about (145.6, 66) with radius 50, the meter from (108, 16), the value
// text from (12, 48).
inline constexpr KnobDescriptor kRoutingPanKnob{.centreX = 145.6f,
                                                .centreY = 66.0f,
                                                .radius = 50.0f,
                                                .gap = 0.0872665f,
                                                .ringColor = 0xFF373737,
                                                .meterX = 108,
                                                .meterY = 16,
                                                .textBoxX = 12,
                                                .textBoxY = 48,
                                                .textLength = 3};
// The return levels: the ring about (72.8, 33) with radius 25, the meter from (104, 8).
inline constexpr KnobDescriptor kReturnLevelKnob{.centreX = 72.8f,
                                                 .centreY = 33.0f,
                                                 .radius = 25.0f,
                                                 .gap = 0.0872665f,
                                                 .ringColor = 0xFF373737,
                                                 .meterX = 104,
                                                 .meterY = 8,
                                                 .textBoxX = 40,
                                                 .textBoxY = 48};
// The type names: one line of 16 characters, shown only.
inline constexpr EditTextDescriptor kTypeNameStyle{.x = 0,
                                                   .y = 0,
                                                   .w = 0,
                                                   .h = 0,
                                                   .m_pBmpChar = nullptr,
                                                   .background = nullptr,
                                                   .backgroundX = 0,
                                                   .backgroundY = 0,
                                                   .cellWidth = 0,
                                                   .cellHeight = 0,
                                                   .m_iLines = 1,
                                                   .m_iColumns = 16,
                                                   .min = 0,
                                                   .max = 34,
                                                   .step = 1,
                                                   .selectionColor = 0xFF3F3F7F,
                                                   .fillColor = 0,
                                                   .caretColor = 0x7F7F7FFF,
                                                   .coarseStep = 1.0f,
                                                   .fineStep = 0.1f};

struct RowAt {
    int32_t x, y;
};

// Where the controls that move with the routing stand: the pans, the pan switches, the on/off
// switches and the selectors, in unit pairs.
struct RoutingPlaces {
    RowAt pan[2], panSwitch[2], onOff[2], selector[2];
};

namespace detail {

constexpr ControlRow At(ControlRow row, RowAt at) {
    row.x = at.x;
    row.y = at.y;
    return row;
}

// The shared rows; the master page draws its pans and on/off switches grey-blue, the insert page
// dark grey.
constexpr std::array<ControlRow, kRouteBaseRowCount> BaseRows(bool master, const RoutingPlaces& p) {
    const BitmapId cover = BitmapIdOf(master ? "KnobCoverSmallPanRoutingGrey" : "KnobCoverSmallPanRouting");
    const BitmapId onOff = BitmapIdOf(master ? "SwitchOnOff" : "SwitchOnOffDarkGrey");
    const BitmapId meter = BitmapIdOf("KnobMeterSmallSigned");
    auto pan = [&](int unit) {
        ControlRow row = KnobRow(p.pan[unit].x, p.pan[unit].y, SectionParam(kCommonPan1 + unit, 0), cover, meter,
                                 ValueText::kPan, 3, 1.0f, 0.1f)
                             // On the master page the signal line runs where a label above would sit.
                             .Label("PAN", master ? LabelPlace::kRight : LabelPlace::kAbove)
                             .Range(1, 101)
                             .Characters("0123456789CLRclr ")
                             .With(&ControlRow::knobStyle, &kRoutingPanKnob)
                             .With(&ControlRow::boxW, 92)
                             .With(&ControlRow::boxH, 48)
                             .With(&ControlRow::textAlign, static_cast<int32_t>(kKnobTextLeft));
        // FX1's knob shows the position less one, so that a typed plain number n stores n + 1
        // there and n on FX2's; the sides and the centre mean the same on both.
        return unit == 0 ? row.Map({1, -1}).Text(ValueText::kPan, 50).With(&ControlRow::centreValue, 50)
                         : row.Text(ValueText::kPan, 51).With(&ControlRow::centreValue, 51);
    };
    auto unitSwitch = [](RowAt at, ParamRef param, BitmapId art) { return SwitchRow(at.x, at.y, param, art); };
    auto step = [](int32_t x, int32_t y, const char* art) {
        ControlRow row = SwitchRow(x, y, ParamRef{}, BitmapIdOf(art)).Label("");
        row.states = 1;
        row.pressedFrames = true;
        return row;
    };
    auto name = [](int32_t x, int unit) {
        return EditTextRow(x, 556, 440, 46, SectionParam(kCommonFx1Type + unit), BitmapIdOf("TextW6H9"),
                           &kTypeNameStyle, ValueText::kNone)
            .Range(0, 34)
            .Label(unit == 0 ? "FX 1 TYPE" : "FX 2 TYPE");
    };
    return {
        pan(0),
        pan(1),
        unitSwitch(p.panSwitch[0], SectionParam(kCommonPan1, 1), BitmapIdOf("SwitchSquare")).Label(""),
        unitSwitch(p.panSwitch[1], SectionParam(kCommonPan2, 1), BitmapIdOf("SwitchSquare")).Label(""),
        SelectRow(0, 500, SectionParam(kSectionSelectedUnit), BitmapIdOf("SwitchSelectFx1"), 0).Compares().Label(""),
        SelectRow(740, 500, SectionParam(kSectionSelectedUnit), BitmapIdOf("SwitchSelectFx2"), 1).Compares().Label(""),
        // Lit while the unit is off: the switch shows the inverse of the on flag.
        unitSwitch(p.onOff[0], SectionParam(kCommonFx1On), onOff).Map({-1, 1}).Label(""),
        unitSwitch(p.onOff[1], SectionParam(kCommonFx2On), onOff).Map({-1, 1}).Label(""),
        step(688, 548, "SwitchArrowUp"),
        step(688, 576, "SwitchArrowDown"),
        // FX2's steps stand 40 left of the layout's x 1428, where they would end past the panel's
        // right edge (1432); they keep clear of FX2's name field (940..1380).
        step(1388, 548, "SwitchArrowUp"),
        step(1388, 576, "SwitchArrowDown"),
        name(200, 0),
        name(940, 1),
    };
}

template <size_t N, size_t M>
constexpr std::array<ControlRow, N + M> Join(const std::array<ControlRow, N>& a, const std::array<ControlRow, M>& b) {
    std::array<ControlRow, N + M> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < M; ++i)
        out[N + i] = b[i];
    return out;
}

constexpr ControlRow Selector(RowAt at, int unit, const char* art) {
    ControlRow row = SwitchRow(at.x, at.y, SectionParam(kSectionSelector1 + unit), BitmapIdOf(art)).Label("");
    row.states = 4;
    return row;
}

constexpr ControlRow OutputDisplay(int32_t x, int32_t y, ParamRef param, int32_t pairs) {
    ControlRow row = SwitchRow(x, y, param, BitmapIdOf("SwitchOutputNum")).Label("OUTPUT");
    row.states = 9;
    row.items = kOutputPairs;
    row.itemCount = pairs;
    return row;
}

constexpr std::array<ControlRow, 2> SerialParallel(int32_t x, int32_t y) {
    return {SelectRow(x, y, SectionParam(kCommonFxSerial), BitmapIdOf("SwitchRoutingSerial"), 1).Compares().Label(""),
            SelectRow(x, y + 44, SectionParam(kCommonFxSerial), BitmapIdOf("SwitchRoutingParallel"), 0)
                .Compares()
                .Label("")};
}

constexpr std::array<ControlRow, kRouteCombiRowCount> CombiRows(const RoutingPlaces& p) {
    const std::array<ControlRow, 2> selectors = {Selector(p.selector[0], 0, "SwitchSelectFxNormal1"),
                                                 Selector(p.selector[1], 1, "SwitchSelectFxNormal2")};
    return Join(Join(BaseRows(true, p), selectors), SerialParallel(60, 296));
}

constexpr std::array<ControlRow, kRouteMultiRowCount> MultiRows(const RoutingPlaces& p) {
    // A return holds the pairs up to "13+14" (0..7).
    auto level = [](int32_t y, int32_t id) {
        return KnobRow(1052, y, SectionParam(id), BitmapIdOf("KnobCoverSmallLevel"),
                       BitmapIdOf("KnobMeterSmallUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
            .Label("RETURN")
            .Range(0, 99)
            .With(&ControlRow::knobStyle, &kReturnLevelKnob)
            .With(&ControlRow::boxW, 60)
            .With(&ControlRow::boxH, 48)
            .With(&ControlRow::textAlign, static_cast<int32_t>(kKnobTextLeft));
    };
    const std::array<ControlRow, 4> returns = {OutputDisplay(1308, 100, SectionParam(kCommonReturn1Output), 8),
                                               OutputDisplay(1308, 396, SectionParam(kCommonReturn2Output), 8),
                                               level(44, kCommonReturn1Level), level(340, kCommonReturn2Level)};
    return Join(CombiRows(p), returns);
}

constexpr std::array<ControlRow, kInsertMultisoundRowCount> MultisoundRows(const RoutingPlaces& p) {
    const std::array<ControlRow, 4> own = {
        Selector(p.selector[0], 0, "SwitchSelectFxTall1"), Selector(p.selector[1], 1, "SwitchSelectFxTall2"),
        OutputDisplay(1308, 296, TimbreParam(kTimbreOutputAB), 9),
        SwitchRow(264, 16, TimbreParam(kTimbreIfxSwitch), BitmapIdOf("SwitchTrackUtilIFxProg")).Label("")};
    return Join(BaseRows(false, p), own);
}

constexpr std::array<ControlRow, kFxDrumsRowCount> DrumsRows(const RoutingPlaces& p) {
    const std::array<ControlRow, 4> own = {
        Selector(p.selector[0], 0, "SwitchSelectFxNormal1DarkGrey"),
        Selector(p.selector[1], 1, "SwitchSelectFxNormal2DarkGrey"),
        OutputDisplay(1308, 140, TimbreParam(kTimbreOutputAB), 9),
        SwitchRow(432, 16, TimbreParam(kTimbreIfxSwitch), BitmapIdOf("SwitchTrackUtilIFxProg")).Label("")};
    const std::array<ControlRow, 1> cd = {OutputDisplay(1308, 416, TimbreParam(kTimbreOutputCD), 9)};
    return Join(Join(BaseRows(false, p), own), Join(SerialParallel(60, 260), cd));
}

template <size_t N>
constexpr PanelTable TableOf(int32_t x, const char* background, const std::array<ControlRow, N>& rows) {
    return PanelTable{x, 116, 1432, 604, BitmapIdOf(background), rows.data(), static_cast<int32_t>(N)};
}

} // namespace detail

inline constexpr RoutingPlaces kCombiSerialPlaces{
    {{782, 128}, {782, 240}}, {{740, 180}, {740, 292}}, {{530, 20}, {1106, 20}}, {{500, 68}, {1076, 68}}};
inline constexpr RoutingPlaces kCombiParallelPlaces{
    {{886, 128}, {886, 240}}, {{846, 180}, {846, 292}}, {{530, 20}, {530, 288}}, {{500, 68}, {500, 336}}};
inline constexpr RoutingPlaces kMultiSerialPlaces{
    {{572, 156}, {572, 268}}, {{532, 208}, {532, 320}}, {{528, 32}, {884, 32}}, {{500, 80}, {856, 80}}};
inline constexpr RoutingPlaces kMultiParallelPlaces{
    {{780, 156}, {780, 268}}, {{740, 208}, {740, 320}}, {{528, 32}, {528, 328}}, {{500, 80}, {500, 376}}};
inline constexpr RoutingPlaces kMultisoundPlaces{
    {{764, 80}, {764, 360}}, {{724, 132}, {724, 412}}, {{528, 66}, {1104, 66}}, {{496, 112}, {1072, 112}}};
inline constexpr RoutingPlaces kDrumsSerialPlaces{
    {{780, 184}, {780, 296}}, {{740, 236}, {740, 348}}, {{528, 72}, {1104, 72}}, {{500, 120}, {1076, 120}}};
inline constexpr RoutingPlaces kDrumsParallelPlaces{
    {{884, 184}, {884, 296}}, {{844, 236}, {844, 348}}, {{528, 72}, {528, 348}}, {{500, 120}, {500, 396}}};

inline constexpr auto kCombiSerialRows = detail::CombiRows(kCombiSerialPlaces);
inline constexpr auto kCombiParallelRows = detail::CombiRows(kCombiParallelPlaces);
inline constexpr auto kMultiSerialRows = detail::MultiRows(kMultiSerialPlaces);
inline constexpr auto kMultiParallelRows = detail::MultiRows(kMultiParallelPlaces);
inline constexpr auto kMultisoundRows = detail::MultisoundRows(kMultisoundPlaces);
inline constexpr auto kDrumsSerialRows = detail::DrumsRows(kDrumsSerialPlaces);
inline constexpr auto kDrumsParallelRows = detail::DrumsRows(kDrumsParallelPlaces);

inline constexpr PanelTable kFxRoutingCombiSerial =
    detail::TableOf(0, "ContainerBackFxRoutingSeriesCombi", kCombiSerialRows);
inline constexpr PanelTable kFxRoutingCombiParallel =
    detail::TableOf(0, "ContainerBackFxRoutingParallelCombi", kCombiParallelRows);
inline constexpr PanelTable kFxRoutingMultiSerial =
    detail::TableOf(392, "ContainerBackFxRoutingSeriesMulti", kMultiSerialRows);
inline constexpr PanelTable kFxRoutingMultiParallel =
    detail::TableOf(392, "ContainerBackFxRoutingParallelMulti", kMultiParallelRows);
inline constexpr PanelTable kFxRoutingMultisound =
    detail::TableOf(0, "ContainerBackFxRoutingSeriesMs", kMultisoundRows);
inline constexpr PanelTable kFxRoutingDrumsSerial =
    detail::TableOf(0, "ContainerBackFxRoutingSeriesDrums", kDrumsSerialRows);
inline constexpr PanelTable kFxRoutingDrumsParallel =
    detail::TableOf(0, "ContainerBackFxRoutingParallelDrums", kDrumsParallelRows);

} // namespace y5panels
