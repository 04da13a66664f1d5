// The expansion strip: the left band's one panel in Program mode, for timbre 0. Level and pan
// knobs, the eight performance offsets as knobs, solo, mute and insert-effect switches, the
// program menu button, the output-pair display and the program field. The panel reaches down
// over its knobs: its rectangle is its background's, 1084 x 1084.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/performance/MainPerfTable.h"
#include "editor/panels/performance/TrackTable.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

enum ExpansionRow {
    kExpLevel,
    kExpPan,
    kExpOscBalance,
    kExpResonance,
    kExpVdfCutoff,
    kExpVdfEgInt,
    kExpAttack,
    kExpDecay,
    kExpRelease,
    kExpDryWet,
    kExpSolo,
    kExpMute,
    kExpIfx,
    kExpPullDown,
    kExpOutput,
    kExpProgram,
    kExpansionRowCount
};

inline constexpr KnobDescriptor kExpansionKnob{.radius = 70.0f, .gap = 0.0872665f, .ringColor = 0xFF444444};
inline constexpr KnobDescriptor kOffsetKnob{.radius = 68.0f, .gap = 0.0523599f, .ringColor = 0xFF181818};

constexpr ControlRow OffsetKnob(int32_t x, int32_t y, int32_t id) {
    return KnobRow(x, y, TimbreParam(id), BitmapIdOf("KnobCoverBigSigned2CharDG"), BitmapIdOf("KnobMeterBigSigned"),
                   ValueText::kSigned, 3, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kOffsetKnob)
        .Label(MainColumnLabel(id)); // the Main page's names: the full ones do not fit 26 pixels
}

// The offsets in the column order of the Main page.
inline constexpr ControlRow kExpansionRows[] = {
    KnobRow(476, 88, TimbreParam(kTimbreLevel), BitmapIdOf("KnobCoverBigUnsigned2Char"),
            BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kExpansionKnob),
    KnobRow(688, 88, TimbreParam(kTimbrePan), BitmapIdOf("KnobCoverBigUnsigned3Char"), BitmapIdOf("KnobMeterBigSigned"),
            ValueText::kPan, 3, 1.0f, 0.1f)
        .With(&ControlRow::knobStyle, &kExpansionKnob)
        .With(&ControlRow::centreValue, 50)
        .Characters("0123456789CLRclr "),
    OffsetKnob(476, 300, kTimbreOscBalance),
    OffsetKnob(476, 512, kTimbreResonance),
    OffsetKnob(688, 512, kTimbreVdfCutoff),
    OffsetKnob(900, 512, kTimbreVdfEgInt),
    OffsetKnob(476, 724, kTimbreAttackTime),
    OffsetKnob(688, 724, kTimbreDecayTime),
    OffsetKnob(900, 724, kTimbreReleaseTime),
    OffsetKnob(476, 936, kTimbreDryWetBalance),
    StripSwitch(48, 60, kTimbreSolo, BitmapIdOf("SwitchTrackUtilSolo")),
    StripSwitch(152, 60, kTimbreMute, BitmapIdOf("SwitchTrackUtilMute")),
    StripSwitch(256, 60, kTimbreIfxSwitch, BitmapIdOf("SwitchTrackUtilIFxTrack")),
    SwitchRow(360, 60, ParamRef{}, BitmapIdOf("SwitchTrackUtilPullDown")).Label(""),
    OutputDisplayRow(916, 136),
    ProgramFieldRow(52, 140),
};
static_assert(std::size(kExpansionRows) == kExpansionRowCount);

inline constexpr PanelTable kExpansionTrackPanel =
    MakePanelTable(84, 116, 1084, 1084, BitmapIdOf("ContainerBackTrackProg"), kExpansionRows);

} // namespace y5panels
