// The after-touch panel, left half of the after-touch and controllers page: how far channel
// pressure moves the pitch, the filter and the amplifier, directly and through their MGs.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

// A big knob of the after-touch and controller panels: signed -12..12 / -99..99 or unsigned 0..99
// and 0..3, labelled under the knob.
constexpr ControlRow BigKnobRow(int32_t x, int32_t y, int32_t id, ValueText text, int32_t length, float coarse,
                                float fine) {
    const bool signedKnob = text == ValueText::kSigned;
    const BitmapId cover = signedKnob                  ? BitmapIdOf("KnobCoverBigSigned2Char")
                           : text == ValueText::kDigit ? BitmapIdOf("KnobCoverBigUnsigned1Char")
                                                       : BitmapIdOf("KnobCoverBigUnsigned2Char");
    const BitmapId meter = signedKnob ? BitmapIdOf("KnobMeterBigSigned") : BitmapIdOf("KnobMeterBigUnsigned");
    return KnobRow(x, y, ProgramParam(id), cover, meter, text, length, coarse, fine).Label(nullptr, LabelPlace::kBelow);
}

// A framed row of two big knobs at y, its title above them.
constexpr PanelSection KnobPairSection(int32_t y, const char* title) {
    return PanelSection{40, y - 52, 560, 232, title};
}

enum AfterTouchRow { kAtPitch, kAtPitchMg, kAtCutoff, kAtVdfMg, kAtLevel, kAtVdaMg, kAfterTouchRowCount };

inline constexpr ControlRow kAfterTouchRows[] = {
    BigKnobRow(128, 196, kProgAfterTouch1, ValueText::kSigned, 3, 0.25f, 0.1f),
    BigKnobRow(396, 196, kProgAfterTouch2, ValueText::kUnsigned, 2, 1.0f, 0.1f),
    BigKnobRow(128, 480, kProgAfterTouch3, ValueText::kSigned, 3, 2.0f, 0.2f),
    BigKnobRow(396, 480, kProgAfterTouch4, ValueText::kUnsigned, 2, 1.0f, 0.1f),
    BigKnobRow(128, 760, kProgAfterTouch5, ValueText::kSigned, 3, 2.0f, 0.2f),
    BigKnobRow(396, 760, kProgAfterTouch6, ValueText::kUnsigned, 2, 1.0f, 0.1f),
};
static_assert(std::size(kAfterTouchRows) == kAfterTouchRowCount);

inline constexpr PanelSection kAfterTouchSections[] = {
    KnobPairSection(196, "PITCH"),
    KnobPairSection(480, "VDF"),
    KnobPairSection(760, "VDA"),
};

inline constexpr PanelTable kAfterTouchPanel =
    MakePanelTable(0, 116, 668, 1084, BitmapIdOf("ContainerBackAfterTouch"), kAfterTouchRows, kAfterTouchSections);

} // namespace y5panels
