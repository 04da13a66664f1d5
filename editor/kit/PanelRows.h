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

struct EditTextDescriptor; // framework/CharEditText.h

// Which of the host's id spaces a row's parameter belongs to.
enum class ParamFamily : uint8_t {
    kNone,    // the row edits nothing (a switch or click area the panel handles itself)
    kProgram, // ProgramParamId of the edited part's program
    kTimbre,  // TimbreParamId of the edited part (timbre or track)
    kEffect,  // EffectParamIndex 0..7 of the edited effect unit, reached through the panel's hooks
    // A setting of the effect section the panel edits (a CommonParamId with its sub index, or an
    // id of the panel's own), reached through the panel's section hooks.
    kSection,
};

struct ParamRef {
    ParamFamily family = ParamFamily::kNone;
    int32_t id = -1;
    int32_t sub = 0; // kSection only: the setting's sub index (a pan's position 0 or switch 1)
};

constexpr ParamRef ProgramParam(int32_t id) {
    return ParamRef{ParamFamily::kProgram, id};
}
constexpr ParamRef TimbreParam(int32_t id) {
    return ParamRef{ParamFamily::kTimbre, id};
}
constexpr ParamRef EffectParam(int32_t index) {
    return ParamRef{ParamFamily::kEffect, index};
}
constexpr ParamRef SectionParam(int32_t id, int32_t sub = 0) {
    return ParamRef{ParamFamily::kSection, id, sub};
}

enum class RowControl : uint8_t {
    kKnob,
    kSwitch,
    kSlideSwitch,
    kValueBar,
    kGhost,
    kEditText, // a character field: shows the value's text, commits typed text
    kPopup,    // a click area that opens a menu of the row's items
};

// The text a control shows for its value (after the row's ValueMap).
enum class ValueText : uint8_t {
    kNone,
    kUnsigned,  // "%02ld"
    kSigned,    // "+%02ld" from 0 up, "-%02ld" of the magnitude below
    kDigit,     // "%01ld"
    kNoteName,  // the note's NoteNameTable entry ("C 4" for 60); typed as a name or a number
    kPan,       // "L%02ld" below the row's textCentre, "C00" on it, "R%02ld" above; typed as L/C/R
    kDryWet,    // "DRY" at the minimum, "WET" at the maximum, "%03ld" between; typed "dry" or "wet"
    kUnsigned3, // "%03ld"
};

// What a press on a switch or click area asks of the host. Every binding acts on the press only.
enum class PressAction : uint8_t {
    kToggle,  // the host flips the stored value: no value is sent
    kSelect,  // the row's pressValue; the switch is lit while the parameter holds it
    kInverse, // the inverse of the shown 0/1 state
};

// A displayed value converted from the stored one: shown = offset + scale x stored (scale 1 or
// -1), e.g. {-1, 16} shows 16 - value and {1, 99} shows level + 99. Typed text is read in the
// shown units and converted back before it goes to the host.
struct ValueMap {
    int32_t scale = 1;
    int32_t offset = 0;
    constexpr int32_t Show(int32_t stored) const { return offset + scale * stored; }
    constexpr int32_t Store(int32_t shown) const { return scale * (shown - offset); }
    constexpr bool IsIdentity() const { return scale == 1 && offset == 0; }
};

// One item of a popup row's menu: its text and the parameter value it selects.
struct PopupItem {
    const char* text;
    int32_t value;
};

// Art only (tools/artwork reads these; the editor ignores them): where a control's label stands,
// and the marks drawn around a knob.
enum class LabelPlace : uint8_t { kAbove, kBelow, kLeft, kRight };
enum class ScaleMarks : uint8_t {
    kNone,
    kEnds,       // the range's two ends as numbers under the knob, below the ring's ends
    kTicks,      // eleven ticks around the ring, and the ends as numbers
    kEndsBeside, // the ends left and right of the knob's lower corners, where nothing is under it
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
    BitmapId glyphs = -1;             // a knob's value glyphs; -1: the factory's "TextW6H9"
    float coarse = 1.0f, fine = 0.1f; // knob drag: value units per pixel, without and with Shift
    int32_t boxW = 80, boxH = 36;     // the knob's text box, set after creation
    int32_t centreValue = 0;          // where a knob's lit segment starts
    // A knob's value text: centred, or the plain form from the box's left edge.
    int32_t textAlign = kKnobTextCentred;
    bool textBoxOnlyDoubleClick = false; // a knob's double click edits only inside its text box
    uint32_t disabledTextFill = 0;       // ARGB over a disabled knob's text box; 0 none
    const char* characters = nullptr;    // what typed entry accepts; null: digits, and signs for a signed range
    int32_t states = 2;                  // a switch's states or a slide switch's positions
    bool pressedFrames = false;          // the strip holds a pressed frame after each state's
    bool disabledFrame = false;          // the strip ends with the disabled look
    PressAction press = PressAction::kInverse;
    int32_t pressValue = 0;
    bool pressCompares = false; // a select press on the value already held sends nothing
    const KnobDescriptor* knobStyle = &kPanelKnobStyle;
    const ValueBarDescriptor* barStyle = &kPanelValueBarStyle;
    const EditTextDescriptor* editStyle = nullptr; // an edit text's record (position and size from the row)
    ValueMap map;                                  // what the control and its text show
    int32_t textCentre = 50;                       // the centre of a pan text
    const PopupItem* items = nullptr;              // a popup row's menu, in menu order
    int32_t itemCount = 0;
    // Art: the label (null: the parameter's display name; "": none), where it stands, a unit
    // printed under the control and the scale marks of a knob.
    const char* label = nullptr;
    LabelPlace labelPlace = LabelPlace::kAbove;
    const char* units = nullptr;
    ScaleMarks scale = ScaleMarks::kNone;

    // Chained changes for the tables: KnobRow(...).Label("DEPTH").Map({-1, 16}).
    constexpr ControlRow Label(const char* text, LabelPlace place = LabelPlace::kAbove) const {
        return With(&ControlRow::label, text).With(&ControlRow::labelPlace, place);
    }
    constexpr ControlRow Units(const char* text) const { return With(&ControlRow::units, text); }
    constexpr ControlRow Scale(ScaleMarks marks) const { return With(&ControlRow::scale, marks); }
    constexpr ControlRow Map(ValueMap m) const { return With(&ControlRow::map, m); }
    constexpr ControlRow Range(int32_t low, int32_t high) const {
        return With(&ControlRow::min, low).With(&ControlRow::max, high);
    }
    constexpr ControlRow Text(ValueText t, int32_t centre = 50) const {
        return With(&ControlRow::text, t).With(&ControlRow::textCentre, centre);
    }
    constexpr ControlRow Characters(const char* accepted) const { return With(&ControlRow::characters, accepted); }
    constexpr ControlRow Glyphs(BitmapId strip) const { return With(&ControlRow::glyphs, strip); }
    constexpr ControlRow Compares() const { return With(&ControlRow::pressCompares, true); }
    // A copy with one field changed.
    template <typename T> constexpr ControlRow With(T ControlRow::*field, T value) const {
        ControlRow row = *this;
        row.*field = value;
        return row;
    }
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

// A two-state switch on a 0/1 parameter: a press sends the inverse of the shown state.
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

// A switch on a parameter the host flips itself (the press sends no value); lit while it is 1.
constexpr ControlRow ToggleRow(int32_t x, int32_t y, ParamRef param, BitmapId frames) {
    ControlRow row = SwitchRow(x, y, param, frames);
    row.press = PressAction::kToggle;
    return row;
}

// One switch of a radio group: a press selects value, and the switch is lit while the parameter
// holds it.
constexpr ControlRow SelectRow(int32_t x, int32_t y, ParamRef param, BitmapId frames, int32_t value) {
    ControlRow row = SwitchRow(x, y, param, frames);
    row.press = PressAction::kSelect;
    row.pressValue = value;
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

// A character field whose record gives its cells and colours; art[0] is its character bitmap.
constexpr ControlRow EditTextRow(int32_t x, int32_t y, int32_t w, int32_t h, ParamRef param, BitmapId characters,
                                 const EditTextDescriptor* style, ValueText text) {
    ControlRow row;
    row.control = RowControl::kEditText;
    row.kind = kKindEditText;
    row.x = x;
    row.y = y;
    row.w = w;
    row.h = h;
    row.art[0] = characters;
    row.param = param;
    row.editStyle = style;
    row.text = text;
    return row;
}

// A click area that opens a menu of items; the chosen item's value goes to the host when it
// differs from the parameter's.
template <int32_t N>
constexpr ControlRow PopupRow(int32_t x, int32_t y, int32_t w, int32_t h, ParamRef param, const PopupItem (&items)[N]) {
    ControlRow row = GhostRow(x, y, w, h, param, PressAction::kSelect);
    row.control = RowControl::kPopup;
    row.items = items;
    row.itemCount = N;
    return row;
}

// Art only: a framed group of controls with its title in the frame's top edge.
struct PanelSection {
    int32_t x = 0, y = 0, w = 0, h = 0;
    const char* title = nullptr;
};

struct PanelTable {
    int32_t x = 0, y = 0, width = 0, height = 0; // in the page layer
    BitmapId background = -1;
    const ControlRow* rows = nullptr;
    int32_t rowCount = 0;
    // Made once per track: the track's panel lies its track times the height further down.
    bool perTrack = false;
    const PanelSection* sections = nullptr;
    int32_t sectionCount = 0;
};

template <int32_t N>
constexpr PanelTable MakePanelTable(int32_t x, int32_t y, int32_t width, int32_t height, BitmapId background,
                                    const ControlRow (&rows)[N], bool perTrack = false) {
    return PanelTable{x, y, width, height, background, rows, N, perTrack};
}

template <int32_t N, int32_t S>
constexpr PanelTable MakePanelTable(int32_t x, int32_t y, int32_t width, int32_t height, BitmapId background,
                                    const ControlRow (&rows)[N], const PanelSection (&sections)[S],
                                    bool perTrack = false) {
    return PanelTable{x, y, width, height, background, rows, N, perTrack, sections, S};
}
