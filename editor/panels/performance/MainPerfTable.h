// The Main page's performance offsets (Combi and Multi): the track detail (eight big knobs for the
// current track) over the compact rows, or the all-tracks table (a row of numbered bars per
// track) under its strip of column lights. Every panel has the same eight columns, in this order.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

inline constexpr int kMainColumnCount = 8;
// The rows run over tracks 0..7 from the top.
inline constexpr int32_t kMainLastTrack = 7;
// Column i's TimbreParamId.
inline constexpr int32_t kMainColumnIds[kMainColumnCount] = {kTimbreOscBalance,  kTimbreResonance,    kTimbreVdfCutoff,
                                                             kTimbreVdfEgInt,    kTimbreAttackTime,   kTimbreDecayTime,
                                                             kTimbreReleaseTime, kTimbreDryWetBalance};

// Column i's name as the knobs and the column lights show it: short enough for 26-pixel labels
// over knobs 212 apart.
inline constexpr const char* kMainColumnLabels[kMainColumnCount] = {"OSC BAL", "RESONANCE", "CUTOFF",  "EG INT",
                                                                    "ATTACK",  "DECAY",     "RELEASE", "DRY/WET"};

// The name of a column's TimbreParamId; null for any other id.
constexpr const char* MainColumnLabel(int32_t id) {
    for (int i = 0; i < kMainColumnCount; ++i)
        if (kMainColumnIds[i] == id)
            return kMainColumnLabels[i];
    return nullptr;
}

inline constexpr KnobDescriptor kMainDetailKnob{
    .radius = 68.0f, .gap = 0.0523599f, .ringColor = 0xFF141414, .unusedColor = 0x00000000};

constexpr ControlRow MainDetailKnob(int column, int32_t x, int32_t y) {
    return KnobRow(x, y, TimbreParam(kMainColumnIds[column]), BitmapIdOf("KnobCoverBigSigned2CharDG"),
                   BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kMainDetailKnob)
        .Label(kMainColumnLabels[column]);
}

// Upper row: columns 0, 2, 4, 6.
inline constexpr ControlRow kMainDetailRows[] = {
    MainDetailKnob(0, 132, 168),  MainDetailKnob(1, 328, 392),  MainDetailKnob(2, 524, 168),
    MainDetailKnob(3, 720, 392),  MainDetailKnob(4, 916, 168),  MainDetailKnob(5, 1112, 392),
    MainDetailKnob(6, 1308, 168), MainDetailKnob(7, 1504, 392),
};
static_assert(std::size(kMainDetailRows) == kMainColumnCount);

inline constexpr PanelTable kMainTrackDetailPanel =
    MakePanelTable(156, 116, 1720, 724, BitmapIdOf("ContainerBackPerfKnob"), kMainDetailRows);

// The all-tracks table: a signed three-character number at the bar's top right; one step per ten
// pixels on the number.
inline constexpr ValueBarDescriptor kMainTableBar{
    .textX = 108, .textY = 8, .textW = 96, .textH = 44, .digits = 3, .valueScale = 1.0f, .pixelsPerStep = 10.0f};

constexpr ControlRow MainTableBar(int column) {
    return ValueBarRow(8 + 212 * column, 4, 212, 96, TimbreParam(kMainColumnIds[column]),
                       BitmapIdOf("ValueBarCoverMainParam"), BitmapIdOf("ValueBarMeterSignedMainParam"), &kMainTableBar)
        .Text(ValueText::kSigned)
        .Label("");
}

inline constexpr ControlRow kMainTableRows[] = {
    MainTableBar(0), MainTableBar(1), MainTableBar(2), MainTableBar(3),
    MainTableBar(4), MainTableBar(5), MainTableBar(6), MainTableBar(7),
};
static_assert(std::size(kMainTableRows) == kMainColumnCount);

// Track t's row lies t x 136 further down.
inline constexpr PanelTable kMainAllDetailPanel =
    MakePanelTable(164, 140, 1712, 136, BitmapIdOf("ContainerBackPerfValueBarText"), kMainTableRows, true);

// The compact rows under the track detail: bars without numbers and a track button that selects
// the track. Rows overlap by 8 pixels: each lies 44 further down in a 52-pixel rectangle. The bars
// lie 188 apart, 184 wide (the cover's left part), so that the eighth ends inside the row; the
// layout's 196 apart and 196 wide would end it at 1668, past the row's 1616. Their cover is one of
// their own: the layout's "ValueBarCover" is the MIDI page's 228 x 96 bar.
inline constexpr ValueBarDescriptor kMainSmallBar{.meterX = 12, .meterY = 8, .digits = 0};

constexpr ControlRow MainSmallBar(int column) {
    return ValueBarRow(100 + 188 * column, 0, 184, 40, TimbreParam(kMainColumnIds[column]),
                       BitmapIdOf("ValueBarCoverNoText"), BitmapIdOf("ValueBarMeterSignedNoText"), &kMainSmallBar)
        .Label("");
}

enum MainSmallRow { kSmallBar0, kSmallTrackButton = kSmallBar0 + kMainColumnCount, kMainSmallRowCount };

// The button's frames are the track's own ("SwitchTrackSmallNum1".."8"); the panel patches them.
inline constexpr ControlRow kMainSmallRows[] = {
    MainSmallBar(0), MainSmallBar(1), MainSmallBar(2),
    MainSmallBar(3), MainSmallBar(4), MainSmallBar(5),
    MainSmallBar(6), MainSmallBar(7), SwitchRow(40, 4, ParamRef{}, BitmapIdOf("SwitchTrackSmallNum1")).Label(""),
};
static_assert(std::size(kMainSmallRows) == kMainSmallRowCount);

static_assert(BitmapIdOf("SwitchTrackSmallNum8") == BitmapIdOf("SwitchTrackSmallNum1") + 7);

inline constexpr int32_t kMainSmallPitch = 44;
inline constexpr PanelTable kMainAllDetailSmallPanel =
    MakePanelTable(164, 840, 1616, 52, BitmapIdOf("ContainerBackPerfValueBar"), kMainSmallRows);

// The column lights over the all-tracks table: display only, lit by the host's header-light notice.
constexpr ControlRow HeaderLight(int32_t x, int32_t y, const char* frames) {
    return SwitchRow(x, y, ParamRef{}, BitmapIdOf(frames)).Label("");
}

inline constexpr ControlRow kMainParamNameRows[] = {
    HeaderLight(32, 8, "SwitchLightMainOscBalance"),    HeaderLight(222, 8, "SwitchLightMainResonance"),
    HeaderLight(464, 8, "SwitchLightMainVdfCutoff"),    HeaderLight(654, 8, "SwitchLightMainVdfEgInt"),
    HeaderLight(850, 8, "SwitchLightMainAttackTime"),   HeaderLight(1068, 8, "SwitchLightMainDecayTime"),
    HeaderLight(1276, 8, "SwitchLightMainReleaseTime"), HeaderLight(1482, 8, "SwitchLightMainEfxBalance"),
};
static_assert(std::size(kMainParamNameRows) == kMainColumnCount);

inline constexpr PanelTable kMainParamNamePanel =
    MakePanelTable(168, 96, 1708, 40, BitmapIdOf("ContainerBackPerfParamName"), kMainParamNameRows);

} // namespace y5panels
