// The Global page's layout as constant rows: where each control sits (layer pixels of the page,
// whose origin is under the upper bar, except the knob rows: the layer's knob factory adds the
// layer's place in the window to them), which global setting it shows, and the section frames and
// labels of the page's background. The page builds its controls from these rows and the art
// generator draws the background from the same rows, so that labels stay beside their controls.
//
// Pure data: no framework, X11 or Cairo.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "records/GlobalParamTable.h"

namespace y5global {

struct KnobRow {
    int32_t x, y;
    int32_t min, max;
    GlobalParamId setting;
    float dragFactor, fineDragFactor;
};
constexpr KnobRow kKnobs[] = {
    {672, 360, -12, 12, kGlobalPitchBendRange, 0.25f, 0.1f},
    {1684, 8, -24, 24, kGlobalKeyTranspose, 0.48f, 0.1f},
};
constexpr int kKnobCount = 2;
constexpr int kKnobTextWidth = 80, kKnobTextHeight = 36;
constexpr BitmapId kKnobCover = BitmapIdOf("KnobCoverBigSigned2Char");
constexpr BitmapId kKnobMeter = BitmapIdOf("KnobMeterBigSigned");

// How a switch shows its setting: as stored, or inverted (a stored "off" flag shown lit).
enum class Shown : uint8_t { Setting, Inverse };
// How a press changes the setting: toggles it, sets the opposite of what the switch shows, or
// sets what the switch shows (so that a lit switch of an inverted flag turns it on).
enum class Press : uint8_t { Toggle, Opposite, Same };

struct SwitchRow {
    int32_t x, y;
    int32_t w; // 0: the bitmap's width; wider rows take the label beside the square
    BitmapId frames;
    GlobalParamId setting;
    Shown shown;
    Press press;
};
constexpr BitmapId kSquare = BitmapIdOf("SwitchSquare");
constexpr BitmapId kEnableDisable = BitmapIdOf("SwitchEnableDisable");
// The MIDI filter settings are stored as "received" bits: their switches show them as stored, so
// that a lit switch means the message is received, as their labels say.
constexpr SwitchRow kSwitches[] = {
    {344, 640, 0, kEnableDisable, kGlobalPitchBendValid, Shown::Setting, Press::Toggle},
    {324, 960, 472, kSquare, kGlobalFilterControl, Shown::Setting, Press::Toggle},
    {324, 1024, 552, kSquare, kGlobalFilterProgram, Shown::Setting, Press::Toggle},
    {324, 1088, 384, kSquare, kGlobalFilterAfterTouch, Shown::Setting, Press::Toggle},
    {2200, 892, 0, kEnableDisable, kGlobalAutomation, Shown::Setting, Press::Opposite},
    {2492, 892, 0, kEnableDisable, kGlobalKeyFocus, Shown::Setting, Press::Opposite},
    {2780, 892, 0, kEnableDisable, kGlobalToolTip, Shown::Setting, Press::Opposite},
    {2740, 516, 52, kSquare, kGlobalInsertFxDisable, Shown::Inverse, Press::Same},
    {2740, 580, 60, kSquare, kGlobalMasterFxDisable, Shown::Inverse, Press::Same},
};
constexpr int kSwitchCount = 9;
constexpr int kAutomationSwitch = 4;

constexpr int32_t kSaveButtonX = 2620, kSaveButtonY = 1080;
constexpr BitmapId kSaveButton = BitmapIdOf("ButtonSaveSetting");

// The value fields: index as the page numbers them.
enum Field : int {
    kFieldChannel = 0,
    kFieldMasterTune = 1,
    kFieldScaleType = 2,
    kFieldKey = 3,
    kFieldUserScale = 4, // 4..15: notes C..B
    kFieldVoices = 16,
    kFieldOutputGain = 17,
    kFieldOutputs = 18,
    kFieldCount = 19
};
constexpr int kUserScaleNotes = 12;

struct FieldRow {
    int32_t x, y, w, h;
    int32_t columns;
    int32_t min, max;
    float coarseStep, fineStep;
};
constexpr FieldRow kFields[kFieldCount] = {
    {528, 284, 56, 48, 2, 0, 15, 1.0f, 0.1f},
    {1320, 284, 180, 48, 6, 0, 4000, 10.0f, 0.1f},
    {1536, 684, 400, 48, 14, 0, 16, 1.0f, 0.1f},
    {1304, 684, 64, 48, 2, 0, 12, 1.0f, 0.1f},
    // The user scale as a keyboard octave: the white keys' fields below, the black keys' above.
    {1208, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // C
    {1244, 940, 88, 44, 3, -99, 99, 2.0f, 0.2f},  // C#
    {1320, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // D
    {1384, 940, 88, 44, 3, -99, 99, 2.0f, 0.2f},  // D#
    {1432, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // E
    {1540, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // F
    {1576, 940, 88, 44, 3, -99, 99, 2.0f, 0.2f},  // F#
    {1652, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // G
    {1704, 940, 88, 44, 3, -99, 99, 2.0f, 0.2f},  // G#
    {1764, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // A
    {1832, 940, 88, 44, 3, -99, 99, 2.0f, 0.2f},  // A#
    {1876, 1056, 80, 40, 3, -99, 99, 2.0f, 0.2f}, // B
    {2508, 272, 90, 48, 3, 0, 5, 1.0f, 0.1f},
    {2176, 588, 146, 48, 5, 0, 4, 1.0f, 0.1f},
    {2516, 588, 34, 48, 1, 0, 7, 1.0f, 0.1f},
};
constexpr BitmapId kFieldGlyphs = BitmapIdOf("TextW6H9");
// Values read at the default scale from 30 layout pixels up.
constexpr int32_t kFieldFontSize = 30;

// The click areas over the fields whose values are chosen from a menu.
struct AreaRow {
    int32_t x, y, w, h;
    GlobalParamId setting;
    int menu;
    int field;
};
constexpr AreaRow kAreas[] = {
    {524, 280, 108, 56, kGlobalMidiChannel, 0, kFieldChannel},
    {1532, 680, 440, 56, kGlobalScaleType, 1, kFieldScaleType},
    {1300, 680, 108, 56, kGlobalRootKey, 2, kFieldKey},
    {2504, 268, 132, 56, kGlobalMaxVoices, 3, kFieldVoices},
    {2172, 584, 172, 56, kGlobalOutputGain, 4, kFieldOutputGain},
    {2512, 584, 76, 56, kGlobalOutputNum, 5, kFieldOutputs},
};
constexpr int kAreaCount = 6;
constexpr int kKeyArea = 2, kOutputsArea = 5;
constexpr int kMenuCount = 6;

// The background: framed sections with a title, and labels placed against their controls.
struct SectionRow {
    int32_t x, y, w, h;
    const char* title;
};
constexpr SectionRow kSections[] = {
    {280, 176, 720, 1032, "MIDI"},    {1150, 176, 900, 330, "PITCH"},  {1150, 580, 900, 628, "SCALE"},
    {2120, 176, 1000, 210, "VOICES"}, {2120, 440, 560, 260, "OUTPUT"}, {2700, 440, 420, 260, "EFFECTS ON"},
    {2120, 770, 1000, 220, "EDITOR"},
};

// Text alignment inside the label's box.
enum class Align : uint8_t { Left, Centre, Right };
struct LabelRow {
    int32_t x, y, w, h;
    const char* text;
    Align align;
};
constexpr LabelRow kLabels[] = {
    // MIDI
    {324, 284, 190, 48, "CHANNEL", Align::Left},
    {324, 584, 260, 48, "GLOBAL BEND", Align::Left},
    {612, 612, 260, 48, "BEND RANGE", Align::Centre},
    {324, 900, 400, 48, "RECEIVE", Align::Left},
    {384, 960, 412, 48, "CONTROL CHANGE", Align::Left},
    {384, 1024, 492, 48, "PROGRAM CHANGE", Align::Left},
    {384, 1088, 324, 48, "AFTER TOUCH", Align::Left},
    // Pitch
    {1320, 232, 300, 48, "MASTER TUNE", Align::Left},
    {1634, 262, 240, 48, "TRANSPOSE", Align::Centre},
    {1512, 284, 80, 48, "Hz", Align::Left},
    // Scale
    {1300, 630, 108, 48, "KEY", Align::Left},
    {1532, 630, 440, 48, "TYPE", Align::Left},
    {1190, 820, 400, 48, "USER SCALE", Align::Left},
    {1208, 1100, 80, 40, "C", Align::Centre},
    {1244, 894, 88, 40, "C#", Align::Centre},
    {1320, 1100, 80, 40, "D", Align::Centre},
    {1384, 894, 88, 40, "D#", Align::Centre},
    {1432, 1100, 80, 40, "E", Align::Centre},
    {1540, 1100, 80, 40, "F", Align::Centre},
    {1576, 894, 88, 40, "F#", Align::Centre},
    {1652, 1100, 80, 40, "G", Align::Centre},
    {1704, 894, 88, 40, "G#", Align::Centre},
    {1764, 1100, 80, 40, "A", Align::Centre},
    {1832, 894, 88, 40, "A#", Align::Centre},
    {1876, 1100, 80, 40, "B", Align::Centre},
    {1968, 1056, 80, 40, "cent", Align::Left},
    // Voices and outputs
    {2160, 272, 330, 48, "MAX VOICES", Align::Left},
    {2172, 532, 172, 48, "GAIN", Align::Left},
    {2490, 532, 180, 48, "OUTPUTS", Align::Left},
    {2804, 516, 300, 48, "INSERT FX", Align::Left},
    {2804, 580, 300, 48, "MASTER FX", Align::Left},
    // Editor
    {2200, 836, 180, 48, "AUTOMATION", Align::Centre},
    {2492, 836, 180, 48, "KEY FOCUS", Align::Centre},
    {2780, 836, 180, 48, "VALUE TIPS", Align::Centre},
};

} // namespace y5global
