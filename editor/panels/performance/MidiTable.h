// The MIDI page (Combi and Multi): one row per track with its receive channel, key and velocity
// windows (zone bars, made by the row's class), the four receive filters, detune and transpose,
// and a strip of six column lights above the rows.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "framework/CharEditText.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

enum MidiRow {
    kMidiFilterProgram,
    kMidiFilterControl,
    kMidiFilterAfterTouch,
    kMidiFilterDamper,
    kMidiChannelGhost,
    kMidiDetune,
    kMidiTranspose,
    kMidiRowCount
};

// A filter switch is lit while it filters its messages out: it shows the inverse of the receive
// bit the host reads (1, received, by default). Every press has the host flip the bit.
constexpr ControlRow MidiFilterSwitch(int32_t x, int32_t id, const char* frames) {
    return ToggleRow(x, 20, TimbreParam(id), BitmapIdOf(frames)).Map({-1, 1}).Label("");
}

// Channels 0..15, shown 1..16 (the item index is the channel).
inline constexpr int32_t kMidiChannelCount = 16;
inline constexpr PopupItem kMidiChannelItems[] = {
    {"1 ", 0}, {"2 ", 1}, {"3 ", 2},  {"4 ", 3},  {"5 ", 4},  {"6 ", 5},  {"7 ", 6},  {"8 ", 7},
    {"9 ", 8}, {"10", 9}, {"11", 10}, {"12", 11}, {"13", 12}, {"14", 13}, {"15", 14}, {"16", 15},
};
static_assert(std::size(kMidiChannelItems) == kMidiChannelCount);

// The channel's display under the menu's click area (made by the row): "01".."16"; its own value
// and text events are ignored.
constexpr EditTextDescriptor MidiChannelStyle() {
    EditTextDescriptor d{};
    d.x = 28;
    d.y = 52;
    d.w = 60;
    d.h = 40;
    d.backgroundX = 28;
    d.backgroundY = 52;
    d.max = 15;
    d.m_iLines = 1;
    d.m_iColumns = 2;
    d.step = 1;
    d.selectionColor = 0xFF3F3F7F;
    d.caretColor = 0xFFFFFFFF;
    d.coarseStep = 1.0f;
    d.fineStep = 0.1f;
    return d;
}
inline constexpr EditTextDescriptor kMidiChannelStyle = MidiChannelStyle();

inline constexpr ValueBarDescriptor kMidiDetuneBar{
    .textX = 124, .textY = 8, .textW = 96, .textH = 44, .digits = 3, .valueScale = 1.0f, .pixelsPerStep = 10.0f};
inline constexpr ValueBarDescriptor kMidiTransposeBar{
    .textX = 124, .textY = 8, .textW = 96, .textH = 44, .digits = 3, .valueScale = 1.0f, .pixelsPerStep = 24.0f};

inline constexpr ControlRow kMidiRows[] = {
    MidiFilterSwitch(1044, kTimbreFilterProgramChange, "SwitchMidiFilterProgramCh"),
    MidiFilterSwitch(1124, kTimbreFilterControlChange, "SwitchMidiFilterControlCh"),
    MidiFilterSwitch(1204, kTimbreFilterAfterTouch, "SwitchMidiFilterAfterTouch"),
    MidiFilterSwitch(1284, kTimbreFilterDamper, "SwitchMidiFilterDamper"),
    PopupRow(20, 44, 108, 56, TimbreParam(kTimbreMidiChannel), kMidiChannelItems).Label(""),
    ValueBarRow(1384, 8, 228, 96, TimbreParam(kTimbreDetune), BitmapIdOf("ValueBarCover"),
                BitmapIdOf("ValueBarMeterSigned"), &kMidiDetuneBar)
        .Text(ValueText::kSigned)
        .Label(""),
    ValueBarRow(1640, 8, 228, 96, TimbreParam(kTimbreTranspose), BitmapIdOf("ValueBarCover"),
                BitmapIdOf("ValueBarMeterSigned"), &kMidiTransposeBar)
        .Text(ValueText::kSigned)
        .Label(""),
};
static_assert(std::size(kMidiRows) == kMidiRowCount);

// The zone bars (made by the row): the key window at (156, 8) in note names, the velocity window at
// (600, 8) in numbers; each bar's value boxes are 100 x 44.
inline constexpr int32_t kMidiKeyBarX = 156, kMidiVelocityBarX = 600, kMidiZoneBarY = 8;
inline constexpr int32_t kMidiZoneBoxW = 100, kMidiZoneBoxH = 44;

// Track t's row lies t x 136 further down.
inline constexpr PanelTable kMidiPanel =
    MakePanelTable(0, 136, 1884, 136, BitmapIdOf("ContainerBackMidi"), kMidiRows, true);

enum MidiHeader {
    kMidiLightChannel,
    kMidiLightKey,
    kMidiLightVelocity,
    kMidiLightFilter,
    kMidiLightDetune,
    kMidiLightTranspose,
    kMidiLightCount
};

constexpr ControlRow MidiLight(int32_t x, const char* frames) {
    return SwitchRow(x, 0, ParamRef{}, BitmapIdOf(frames)).Label("");
}

inline constexpr ControlRow kMidiParamNameRows[] = {
    MidiLight(8, "SwitchLightMidiCh"),
    MidiLight(290, "SwitchLightMidiKeyZone"),
    MidiLight(678, "SwitchLightMidiVelocityZone"),
    MidiLight(1114, "SwitchLightMidiFilter"),
    MidiLight(1436, "SwitchLightMidiDetune"),
    MidiLight(1658, "SwitchLightMidiTranspose"),
};
static_assert(std::size(kMidiParamNameRows) == kMidiLightCount);

inline constexpr PanelTable kMidiParamNamePanel =
    MakePanelTable(0, 100, 1884, 24, BitmapIdOf("ContainerBackMidiParamName"), kMidiParamNameRows);

} // namespace y5panels
