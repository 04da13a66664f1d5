// The drum-kit key edit panel, right of the drum oscillator: which key of the timbre's drum kit is
// edited (the host's drum edit key, stepped by the arrows, typed as a note or learned from a
// played note), the drum sound that key plays, and the key's settings (ids 10..19, which the host
// reads and writes in the edit key's record).
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum DrumKitEditRow {
    kKeyTune,
    kKeyLevel,
    kKeyDecay,
    kKeyPan,
    kKeyCutoff,
    kKeyResonance,
    kKeyBrowser, // the drum sound browser
    kKeyUp,      // the edit key + 1, repeated while held
    kKeyDown,
    kKeyFollows, // the edit key follows the played note
    kKeyNoteOn,
    kKeyNoteOff,
    kKeyOutputMenu, // the menu's click area beside the output field (a click on the field opens it too)
    kKeySound,      // the key's drum sound: value its number, text its name
    kKeyNumber,     // the edit key: "060:C 4"
    kKeyOutput,
    kKeyGroup, // "OFF" or "%03d"
    kDrumKitEditRowCount
};

inline constexpr PopupItem kKeyOutputItems[] = {{"A+B", 0}, {"C+D", 1}};

// The last drum sound number.
inline constexpr int32_t kLastDrumSound = 1146;

constexpr ControlRow KeyKnob(int32_t x, int32_t y, int32_t id, const char* label) {
    return KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigSigned2Char"), BitmapIdOf("KnobMeterBigSigned"),
                   ValueText::kSigned, 3, 2.0f, 0.2f)
        .Label(label)
        .Scale(ScaleMarks::kEnds);
}

constexpr ControlRow ArrowRow(int32_t x, int32_t y, BitmapId frames) {
    return SwitchRow(x, y, ParamRef{}, frames)
        .With(&ControlRow::states, 1)
        .With(&ControlRow::pressedFrames, true)
        .Label("");
}

// The fields' records (cells, colours, accepted characters) are given by the panel's class.
inline constexpr ControlRow kDrumKitEditRows[] = {
    // Shown as "+%03d" by the panel.
    KnobRow(68, 748, ProgramParam(kProgDrumKeyField7), BitmapIdOf("KnobCoverBigSigned4CharPA"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 4, 2.4f, 0.24f)
        .Glyphs(BitmapIdOf("TextW4H9"))
        .Label("TUNE")
        .Scale(ScaleMarks::kEnds),
    KeyKnob(288, 748, kProgDrumKeyField8, "LEVEL"),
    KeyKnob(508, 748, kProgDrumKeyField9, "DECAY"),
    KnobRow(508, 536, ProgramParam(kProgDrumKeyPan), BitmapIdOf("KnobCoverBigUnsigned3Char"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kPan, 3, 1.0f, 0.1f)
        .With(&ControlRow::centreValue, 50)
        .Characters("0123456789LlRrCc")
        .Scale(ScaleMarks::kEnds),
    KeyKnob(68, 536, kProgDrumKeyField10, "CUTOFF"),
    KeyKnob(288, 536, kProgDrumKeyField11, "RESONANCE"),
    SwitchRow(272, 392, ParamRef{}, BitmapIdOf("SwitchBrowser")).Label(""),
    ArrowRow(336, 160, BitmapIdOf("SwitchArrowUp")),
    ArrowRow(336, 192, BitmapIdOf("SwitchArrowDown")),
    SwitchRow(488, 172, ParamRef{}, BitmapIdOf("SwitchEnableDisable")).Label("KEY LEARN"),
    SwitchRow(272, 976, ProgramParam(kProgDrumKeyFlag1), BitmapIdOf("SwitchEnableDisable")).Label("NOTE ON"),
    SwitchRow(492, 976, ProgramParam(kProgDrumKeyFlag0), BitmapIdOf("SwitchEnableDisable")).Label("NOTE OFF"),
    // The output's click area stands beside its field: the layout's area (508, 336, 264 x 112) lies
    // over the field and reaches past the panel's right edge.
    PopupRow(612, 344, 92, 40, ProgramParam(kProgDrumKeyOutput), kKeyOutputItems).Label(""),
    EditTextRow(64, 344, 340, 40, ParamRef{}, BitmapIdOf("TextW6H9"), nullptr, ValueText::kNone)
        .Range(0, kLastDrumSound)
        .Label(""), // the section's title names it
    EditTextRow(132, 172, 200, 40, ParamRef{}, BitmapIdOf("TextW6H9"), nullptr, ValueText::kNone)
        .Range(0, 127)
        .Label("KEY"),
    EditTextRow(516, 344, 92, 40, ProgramParam(kProgDrumKeyOutput), BitmapIdOf("TextW6H9"), nullptr,
                ValueText::kUnsigned3)
        .Label("OUTPUT"),
    EditTextRow(96, 976, 88, 40, ProgramParam(kProgDrumKeyField12), BitmapIdOf("TextW6H9"), nullptr,
                ValueText::kUnsigned3)
        .Range(0, 127)
        .Label("GROUP"),
};
static_assert(std::size(kDrumKitEditRows) == kDrumKitEditRowCount);

inline constexpr PanelSection kDrumKitEditSections[] = {
    {40, 84, 640, 160, "EDIT KEY"},
    {40, 280, 640, 192, "DRUM SOUND"},
};

inline constexpr PanelTable kDrumKitEditPanel =
    MakePanelTable(732, 116, 720, 1084, BitmapIdOf("ContainerBackDrumKitEdit"), kDrumKitEditRows, kDrumKitEditSections);

} // namespace y5panels
