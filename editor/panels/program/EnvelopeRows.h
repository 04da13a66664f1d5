// What the filter and amplifier panels share in their tables: the envelope graph's look, the four
// segment switches, the eight three-position time switches and the key field typed as a note name
// or a number.
#pragma once

#include <cstdint>

#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/PanelRows.h"
#include "framework/CharEditText.h"

namespace y5panels {

// The segment each switch selects is the graph point that ends it.
inline constexpr int kEgSegmentPoints[4] = {1, 2, 3, 5};
inline constexpr int kEgSegmentCount = 4;

// What typing may put into a key field: note letters, sharps, digits, the minus of octave -1.
inline constexpr const char* kKeyCharacters = "0123456789ABCDEFGabcdefg-# ";

// A one-line character field of the program pages: grey selection and caret, no fill.
constexpr EditTextDescriptor FieldStyle(int32_t columns, int32_t max, int32_t step, float coarse, float fine) {
    EditTextDescriptor d{};
    d.m_iLines = 1;
    d.m_iColumns = columns;
    d.min = 0;
    d.max = max;
    d.step = step;
    d.selectionColor = 0x7F7F7FFF;
    d.caretColor = 0x7F7F7FFF;
    d.coarseStep = coarse;
    d.fineStep = fine;
    return d;
}

// Three cells; a drag moves 1.28 keys per pixel.
inline constexpr EditTextDescriptor kKeyFieldStyle = FieldStyle(3, 127, 10, 1.28f, 0.128f);

constexpr ControlRow EgKnob(int32_t x, int32_t y, int32_t id, bool signedKnob) {
    return signedKnob ? KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigSigned2Char"),
                                BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 2.0f, 0.2f)
                      : KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigUnsigned2Char"),
                                BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f);
}

// A segment switch edits nothing itself: the panel selects the segment.
constexpr ControlRow EgSegmentSwitch(int32_t x, int32_t y, const char* frames) {
    return SwitchRow(x, y, ParamRef{}, BitmapIdOf(frames)).Label("");
}

// A time switch of one segment (attack, decay, slope, release), labelled with its letter.
constexpr ControlRow EgTimeSwitch(int32_t x, int32_t y, int32_t id, const char* letter) {
    return SlideSwitchRow(x, y, ProgramParam(id), BitmapIdOf("SlideSwitchPlusZeroMinus"), 3).Label(letter);
}

constexpr ControlRow KeyField(int32_t x, int32_t y, int32_t id) {
    return EditTextRow(x, y, 88, 40, ProgramParam(id), BitmapIdOf("TextW6H9"), &kKeyFieldStyle, ValueText::kNoteName)
        .Characters(kKeyCharacters)
        .Label("KEY");
}

// The graphs of the program pages: light curve and handles, the second set in blue-grey.
constexpr EnvelopeGraphDescriptor EgGraph(int32_t y, int32_t max, int32_t keyTimeStep) {
    EnvelopeGraphDescriptor d;
    d.x = 20;
    d.y = y;
    d.width = 680;
    d.height = 228;
    d.backgroundX = 20;
    d.backgroundY = y;
    d.pointCount = 6;
    d.subPointCount = 6;
    d.handleSize = 36;
    d.subHandleSize = 36;
    d.min = 0;
    d.max = max;
    d.keyTimeStepFlag = keyTimeStep;
    d.firstPointFixedB = 1;
    d.fixedPoint1 = 4; // the end of the sustain: never grabbed
    d.lineColor = 0xFFE5E5E5;
    d.selectedFill = 0xFFE5E5E5;
    d.selectedStroke = 0xFF141414;
    d.handleFill = 0xFF999999;
    d.handleStroke = 0xFF141414;
    d.subLineColor = 0xFF657481;
    d.selectedSubFill = 0xFFE5E5E5;
    d.selectedSubStroke = 0xFF141414;
    d.subHandleFill = 0xFF657481;
    d.subHandleStroke = 0xFF3B444B;
    return d;
}

} // namespace y5panels
