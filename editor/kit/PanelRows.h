// A panel written as a table: its rectangle and background, and one constant row per control
// giving the control, its kind code, its rectangle, its art, the host parameter it edits (family
// and id), its range, drag steps and value text. The shared binder (CY5TablePanel) walks the rows
// with the kit's factories, sends every change to the host's setter of the row's parameter and
// every notice of that parameter back to the row's control. A panel's own file adds only what the
// rows cannot say.
//
// Pure data: no framework, X11 or Cairo, so that the art generator and the tests read the same rows
// as the editor.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ControlDescriptors.h"

// Which of the host's id spaces a row's parameter belongs to.
enum class ParamFamily : uint8_t {
    kNone,    // the row edits nothing (a switch or click area the panel handles itself)
    kProgram, // ProgramParamId of the edited part's program
    kTimbre,  // TimbreParamId of the edited part (timbre or track)
};

struct ParamRef {
    ParamFamily family = ParamFamily::kNone;
    int32_t id = -1;
};

constexpr ParamRef ProgramParam(int32_t id) {
    return ParamRef{ParamFamily::kProgram, id};
}
constexpr ParamRef TimbreParam(int32_t id) {
    return ParamRef{ParamFamily::kTimbre, id};
}

enum class RowControl : uint8_t { kKnob, kSwitch, kSlideSwitch, kValueBar, kGhost };

// The text a knob shows for its value.
enum class ValueText : uint8_t {
    kNone,
    kUnsigned, // "%02ld"
    kSigned,   // "+%02ld" from 0 up, "-%02ld" of the magnitude below
    kDigit,    // "%01ld"
};

// What a press on a switch or click area asks of the host.
enum class PressAction : uint8_t {
    kToggle, // the inverse of the shown state (the host flips an id that takes no value)
    kSelect, // the row's own value
};

// The knob of every panel unless a row names another: size from the cover, ring about (70, 70)
// with radius 68 over 5/4 pi .. -1/4 pi with a 3-degree gap, text box from (32, 50).
inline constexpr KnobDescriptor kPanelKnobStyle{};
// A value bar with its meter at (12, 60) and a two-digit number box at the top right.
inline constexpr ValueBarDescriptor kPanelValueBarStyle{.textX = 124, .textY = 8, .textW = 96, .textH = 44};

struct ControlRow {
    RowControl control = RowControl::kKnob;
    uint32_t kind = kKindKnob;
    int32_t x = 0, y = 0;       // relative to the panel
    int32_t w = 0, h = 0;       // 0: from the art
    BitmapId art[2] = {-1, -1}; // knob: cover, meter; switch: frame strip; value bar: bar, meter
    ParamRef param;
    int32_t min = 0, max = 0; // both 0: the parameter's own range
    ValueText text = ValueText::kNone;
    int32_t textLength = 0;           // knob characters; a value bar's digits come from its style
    float coarse = 1.0f, fine = 0.1f; // knob drag: value units per pixel, without and with Shift
    int32_t boxW = 80, boxH = 36;     // the knob's text box, set after creation
    int32_t centreValue = 0;          // where a knob's lit segment starts
    // A knob's value text: centred, or the plain form from the box's left edge.
    int32_t textAlign = kKnobTextCentred;
    bool textBoxOnlyDoubleClick = false; // a knob's double click edits only inside its text box
    uint32_t disabledTextFill = 0;       // ARGB over a disabled knob's text box; 0 none
    const char* characters = nullptr;    // what typed entry accepts; null: digits, and signs for a signed range
    int32_t states = 2;                  // a switch's states or a slide switch's positions
    bool pressedFrames = false;       // the strip holds a pressed frame after each state's
    bool disabledFrame = false;       // the strip ends with the disabled look
    PressAction press = PressAction::kToggle;
    int32_t pressValue = 0;
    const KnobDescriptor* knobStyle = &kPanelKnobStyle;
    const ValueBarDescriptor* barStyle = &kPanelValueBarStyle;
};

constexpr ControlRow KnobRow(int32_t x, int32_t y, ParamRef param, BitmapId cover, BitmapId meter, ValueText text,
                             int32_t textLength, float coarse, float fine) {
    ControlRow row;
    row.control = RowControl::kKnob;
    row.kind = kKindKnob;
    row.x = x;
    row.y = y;
    row.art[0] = cover;
    row.art[1] = meter;
    row.param = param;
    row.text = text;
    row.textLength = textLength;
    row.coarse = coarse;
    row.fine = fine;
    return row;
}

// A two-state switch that toggles its parameter, its frames from the strip.
constexpr ControlRow SwitchRow(int32_t x, int32_t y, ParamRef param, BitmapId frames) {
    ControlRow row;
    row.control = RowControl::kSwitch;
    row.kind = kKindSwitch;
    row.x = x;
    row.y = y;
    row.art[0] = frames;
    row.param = param;
    return row;
}

// A slide switch whose positions, from the bottom, are its parameter's values 0 .. states - 1.
constexpr ControlRow SlideSwitchRow(int32_t x, int32_t y, ParamRef param, BitmapId frames, int32_t states) {
    ControlRow row = SwitchRow(x, y, param, frames);
    row.control = RowControl::kSlideSwitch;
    row.kind = kKindSlideSwitch;
    row.states = states;
    return row;
}

constexpr ControlRow ValueBarRow(int32_t x, int32_t y, int32_t w, int32_t h, ParamRef param, BitmapId bar,
                                 BitmapId meter, const ValueBarDescriptor* style = &kPanelValueBarStyle) {
    ControlRow row;
    row.control = RowControl::kValueBar;
    row.kind = kKindValueBar;
    row.x = x;
    row.y = y;
    row.w = w;
    row.h = h;
    row.art[0] = bar;
    row.art[1] = meter;
    row.param = param;
    row.barStyle = style;
    return row;
}

constexpr ControlRow GhostRow(int32_t x, int32_t y, int32_t w, int32_t h, ParamRef param, PressAction press,
                              int32_t pressValue = 0) {
    ControlRow row;
    row.control = RowControl::kGhost;
    row.kind = kKindGhost;
    row.x = x;
    row.y = y;
    row.w = w;
    row.h = h;
    row.param = param;
    row.press = press;
    row.pressValue = pressValue;
    return row;
}

struct PanelTable {
    int32_t x = 0, y = 0, width = 0, height = 0; // in the page layer
    BitmapId background = -1;
    const ControlRow* rows = nullptr;
    int32_t rowCount = 0;
    // Made once per track: the track's panel lies its track times the height further down.
    bool perTrack = false;
};

template <int32_t N>
constexpr PanelTable MakePanelTable(int32_t x, int32_t y, int32_t width, int32_t height, BitmapId background,
                                    const ControlRow (&rows)[N], bool perTrack = false) {
    return PanelTable{x, y, width, height, background, rows, N, perTrack};
}
