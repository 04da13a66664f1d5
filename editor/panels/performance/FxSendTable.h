// The effect send strips of the master effects page in Multi mode: per track a strip with the
// track's two sends to the master section, and over the strips a header whose two lights mark
// the send column the pointer is over. The header's labels name the columns.
#pragma once

#include "editor/kit/PanelRows.h"
#include "records/TimbreParamTable.h"

namespace y5panels {

enum FxSendRow { kSend1, kSend2, kFxSendRowCount };
enum FxSendLightRow { kSendLight1, kSendLight2, kFxSendLightRowCount };

// The ring about (118, 63.2) with radius 50, the meter from (72, 8), the value from (8, 44).
inline constexpr KnobDescriptor kSendKnob{.centreX = 118.0f,
                                          .centreY = 63.2f,
                                          .radius = 50.0f,
                                          .gap = 0.0872665f,
                                          .ringColor = 0xFF373737,
                                          .meterX = 72,
                                          .meterY = 8,
                                          .textBoxX = 8,
                                          .textBoxY = 44};

constexpr ControlRow SendKnobRow(int32_t x, int32_t id) {
    return KnobRow(x, 4, TimbreParam(id), BitmapIdOf("KnobCoverSmall"), BitmapIdOf("KnobMeterSmallUnsigned"),
                   ValueText::kUnsigned, 2, 1.0f, 0.1f)
        .Label("")
        .With(&ControlRow::knobStyle, &kSendKnob)
        .With(&ControlRow::boxW, 60)
        .With(&ControlRow::boxH, 48)
        .With(&ControlRow::textAlign, static_cast<int32_t>(kKnobTextLeft));
}

inline constexpr ControlRow kFxSendRows[] = {SendKnobRow(8, kTimbreSend1), SendKnobRow(196, kTimbreSend2)};

// Made once per track: the strip of track t lies t strips below the first.
inline constexpr PanelTable kFxSendPanel =
    MakePanelTable(0, 136, 384, 136, BitmapIdOf("ContainerBackFxSend"), kFxSendRows, true);

inline constexpr ControlRow kFxSendLightRows[] = {
    SwitchRow(44, 0, ParamRef{}, BitmapIdOf("SwitchLightSend1")).Label(""),
    SwitchRow(232, 0, ParamRef{}, BitmapIdOf("SwitchLightSend2")).Label(""),
};

inline constexpr PanelTable kFxSendParamNamePanel =
    MakePanelTable(0, 100, 380, 24, BitmapIdOf("ContainerBackFxSendParamName"), kFxSendLightRows);

} // namespace y5panels
