// The track strip: one row of the left band per combi timbre or multi track (0..7 from the top):
// solo, mute and insert-effect switches, the program menu button, the output-pair display, the
// level bar, the pan knob and the program field. The switches, the display and the bar carry
// their own captions, so the rows print no labels.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/performance/TrackStripMenus.h"
#include "framework/CharEditText.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

enum TrackRow {
    kTrackSolo,
    kTrackMute,
    kTrackIfx,
    kTrackPullDown,
    kTrackOutput,
    kTrackLevel,
    kTrackPan,
    kTrackProgram,
    kTrackRowCount
};

// The small pan knob: its meter right of the value text, the ring about (145.6, 66).
inline constexpr KnobDescriptor kTrackPanKnob{.centreValue = 50,
                                              .centreX = 145.6f,
                                              .centreY = 66.0f,
                                              .radius = 50.0f,
                                              .gap = 0.0872665f,
                                              .ringColor = 0xFF414141,
                                              .meterX = 108,
                                              .meterY = 20,
                                              .textBoxX = 8,
                                              .textBoxY = 44,
                                              .textLength = 3};

// The level bar's number box sits at its top right; ten pixels per step on the number.
inline constexpr ValueBarDescriptor kTrackLevelBar{.textX = 148, .textY = 8, .textW = 68, .textH = 44};

// The program name (12 characters) and, dragged, the flat program number.
constexpr EditTextDescriptor ProgramFieldStyle() {
    EditTextDescriptor d{};
    d.m_iLines = 1;
    d.m_iColumns = 12;
    d.max = kProgramFieldMax;
    d.step = 1;
    d.selectionColor = 0x7F7F7FFF;
    d.caretColor = 0xFFFFFFFF;
    d.coarseStep = 1.0f;
    d.fineStep = 0.1f;
    return d;
}
inline constexpr EditTextDescriptor kProgramFieldStyle = ProgramFieldStyle();

constexpr ControlRow StripSwitch(int32_t x, int32_t y, int32_t id, BitmapId frames) {
    return SwitchRow(x, y, TimbreParam(id), frames).With(&ControlRow::disabledFrame, true).Label("");
}

constexpr ControlRow ProgramFieldRow(int32_t x, int32_t y) {
    return EditTextRow(x, y, 340, 48, ParamRef{}, BitmapIdOf("TextW6H11"), &kProgramFieldStyle, ValueText::kNone)
        .Range(0, kProgramFieldMax)
        .Label("");
}

constexpr ControlRow OutputDisplayRow(int32_t x, int32_t y) {
    return SwitchRow(x, y, TimbreParam(kTimbreOutputAB), BitmapIdOf("SwitchOutputNum"))
        .With(&ControlRow::states, kOutputPairCount)
        .Label("");
}

inline constexpr ControlRow kTrackRows[] = {
    StripSwitch(96, 16, kTimbreSolo, BitmapIdOf("SwitchTrackUtilSolo")),
    StripSwitch(200, 16, kTimbreMute, BitmapIdOf("SwitchTrackUtilMute")),
    StripSwitch(304, 16, kTimbreIfxSwitch, BitmapIdOf("SwitchTrackUtilIFxTrack")),
    SwitchRow(408, 16, ParamRef{}, BitmapIdOf("SwitchTrackUtilPullDown")).Label(""),
    OutputDisplayRow(956, 76),
    ValueBarRow(476, 24, 224, 100, TimbreParam(kTimbreLevel), BitmapIdOf("ValueBarCoverLevel"),
                BitmapIdOf("ValueBarMeterUnsigned"), &kTrackLevelBar)
        .Label(""),
    KnobRow(716, 16, TimbreParam(kTimbrePan), BitmapIdOf("KnobCoverSmallPanTrack"), BitmapIdOf("KnobMeterSmallSigned"),
            ValueText::kPan, 3, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kTrackPanKnob)
        .With(&ControlRow::centreValue, 50)
        .With(&ControlRow::boxW, 92)
        .With(&ControlRow::boxH, 48)
        .With(&ControlRow::textAlign, static_cast<int32_t>(kKnobTextLeft))
        .With(&ControlRow::textBoxOnlyDoubleClick, true)
        .Characters("0123456789CLRclr ")
        .Label(""),
    ProgramFieldRow(100, 64),
};
static_assert(std::size(kTrackRows) == kTrackRowCount);

// Track t's strip lies t x 136 further down.
inline constexpr PanelTable kTrackPanel =
    MakePanelTable(84, 116, 1116, 136, BitmapIdOf("ContainerBackTrackMulti"), kTrackRows, true);

} // namespace y5panels
