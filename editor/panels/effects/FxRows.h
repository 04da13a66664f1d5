// What every effect parameter panel's table is made of: the knob styles, the common knobs of the
// single-effect and the two-effect panels, the speed knob, the waveform switch pair, the texts of
// the converted values, and the description of one panel class (its table and its pictures).
//
// Every effect panel covers (0, 732)-(1464, 468) of the page layer; its knobs stand in two rows
// (y 84 and 296) at x 568, 792, 1016 and 1240, its effect's name and diagram to their left.
// Pure data: the art generator and the tests read the same rows as the editor.
#pragma once

#include <cstdint>

#include "editor/kit/PanelRows.h"
#include "records/CommonParamTable.h"

namespace y5panels {

// A value an effect knob shows converted: the text it prints and what typed text means.
enum class FxText : uint8_t {
    kPlain,        // the row's own ValueText
    kReverbTime,   // "%0.1f" of (value + 2) x 0.1 s; typed seconds, in tenths, minus 2
    kEarlyRefTime, // "%03ld" of value x 10 + 100 ms; typed t is (t - 95) / 10
    kLowEq,        // "0250", "0500", "1000" Hz for 0..2
    kHighEq,       // "1000", "2000", "4000" Hz for 0..2
    kAttack,       // "%03ld" of value up to 10, 2 x value - 10 above; typed back to the step
    kSpeed,        // the modulation speed text of the step 0..216
};

// One row of a panel that shows a converted value.
struct FxConvertedRow {
    int row;
    FxText text;
};

// A knob whose range and drag depend on the shown type (the reverb times): for the types
// fromType..toType it runs 0..max with the coarse drag step given.
struct FxTypeRange {
    int row = -1;
    int32_t fromType = 0, toType = -1;
    int32_t max = 0;
    float coarse = 1.0f;
};

// Everything one effect panel class is: its table, its converted rows, the grey picture drawn over
// the diagram while the unit is off (another one for altType), a picture drawn for pictureType
// (the cross variants), the small mark of a second variant (markType), and a knob whose range
// follows the type.
struct FxPanelSpec {
    const PanelTable* table = nullptr;
    const FxConvertedRow* converted = nullptr;
    int32_t convertedCount = 0;
    BitmapId grey = -1;
    int32_t altType = -1;
    BitmapId altGrey = -1;
    int32_t pictureType = -1;
    BitmapId picture = -1;
    int32_t markType = -1;
    FxTypeRange typeRange{};
};

// Where the grey and type pictures go, and the second variant's mark (a filled 4 x 12 rectangle).
inline constexpr int32_t kFxPictureX = 64, kFxPictureY = 52;
inline constexpr int32_t kFxMarkX = 212, kFxMarkY = 252, kFxMarkW = 4, kFxMarkH = 12;
inline constexpr uint32_t kFxMarkColor = 0xFF739900;

inline constexpr int32_t kFxPanelX = 0, kFxPanelY = 732, kFxPanelWidth = 1464, kFxPanelHeight = 468;
// Knob columns and rows.
inline constexpr int32_t kFxCol1 = 568, kFxCol2 = 792, kFxCol3 = 1016, kFxCol4 = 1240;
inline constexpr int32_t kFxRow1 = 84, kFxRow2 = 296;

// The frame around the effect's name and diagram, left of the knobs.
constexpr PanelSection FxNameSection(const char* name) {
    return PanelSection{40, 40, 488, 400, name};
}

// --- Knob styles: cover and meter, value text, characters and drag steps ---

inline constexpr BitmapId kFxMeterUnsigned = BitmapIdOf("KnobMeterBigUnsignedA");
inline constexpr BitmapId kFxMeterSigned = BitmapIdOf("KnobMeterBigSignedA");

// "%02ld", 0..max.
constexpr ControlRow FxU2(int32_t x, int32_t y, int32_t index, int32_t max, float coarse, float fine) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigUnsigned2CharA"), kFxMeterUnsigned,
                   ValueText::kUnsigned, 2, coarse, fine)
        .Range(0, max);
}
// "%03ld", 0..max.
constexpr ControlRow FxU3(int32_t x, int32_t y, int32_t index, int32_t max, float coarse, float fine) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigUnsigned3CharA"), kFxMeterUnsigned,
                   ValueText::kUnsigned3, 3, coarse, fine)
        .Range(0, max);
}
// "+%02ld" / "-%02ld", -limit..limit.
constexpr ControlRow FxS2(int32_t x, int32_t y, int32_t index, int32_t limit, float coarse, float fine) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigSigned2CharA"), kFxMeterSigned, ValueText::kSigned,
                   3, coarse, fine)
        .Range(-limit, limit);
}
// A reverb time, 0..97 (the short times' range comes from the panel's FxTypeRange).
constexpr ControlRow FxReverbTime(int32_t x, int32_t y, int32_t index) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigUnsigned2CharPA"), kFxMeterUnsigned,
                   ValueText::kUnsigned, 3, 1.0f, 0.1f)
        .Range(0, 97)
        .Characters("0123456789. ")
        .Label("REVERB TIME")
        .Units("s");
}
// The modulation speed 0..216, typed as a time: the digits, the two sign markers of the knob's
// text box (codes 2 and 4; typing never reaches them), the point and the space.
inline constexpr char kFxSpeedCharacters[] = "0123456789\x02\x04. ";
constexpr ControlRow FxSpeed(int32_t x, int32_t y, int32_t index) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigUnsigned4CharA"), kFxMeterUnsigned,
                   ValueText::kUnsigned, 4, 2.16f, 0.216f)
        .Glyphs(BitmapIdOf("TextW4H9"))
        .Range(0, 216)
        .Characters(kFxSpeedCharacters)
        .Label("SPEED")
        .Units("Hz");
}
// An equalizer corner, one of three frequencies shown as four digits.
constexpr ControlRow FxEqCorner(int32_t x, int32_t y, int32_t index, const char* label) {
    return KnobRow(x, y, EffectParam(index), BitmapIdOf("KnobCoverBigUnsigned4CharA"), kFxMeterUnsigned,
                   ValueText::kUnsigned, 4, 0.03f, 0.1f)
        .Glyphs(BitmapIdOf("TextW4H9"))
        .Range(0, 2)
        .Label(label)
        .Units("Hz");
}

// The waveform pair of a one-bit parameter: sine for 0, triangle for 1; a press sends its own
// value, and exactly one of the two is lit.
constexpr ControlRow FxWaveSine(int32_t x, int32_t y, int32_t index) {
    return SelectRow(x, y, EffectParam(index), BitmapIdOf("SwitchMgWaveFormSine"), 0).Label("WAVE");
}
constexpr ControlRow FxWaveTriangle(int32_t x, int32_t y, int32_t index) {
    return SelectRow(x, y, EffectParam(index), BitmapIdOf("SwitchMgWaveFormTriangle"), 1).Label("");
}

// --- Common knobs ---

// A dry/wet balance 0..100 ("DRY", "WET", "%03ld"; typed "dry", "wet" or a number). The rows name
// FX1's balance ids; the panel edits the ids of the unit it shows.
constexpr ControlRow FxBalance(int32_t x, int32_t y, int32_t fx1Id, const char* label) {
    return KnobRow(x, y, SectionParam(fx1Id), BitmapIdOf("KnobCoverBigUnsigned3CharA"), kFxMeterUnsigned,
                   ValueText::kDryWet, 3, 1.0f, 0.1f)
        .Range(0, 100)
        .Characters("0123456789wetWETdryDRY ")
        .Label(label)
        .Units("%");
}

// The single-effect panels: the balance and the two shelving gains of parameters 6 and 7.
inline constexpr ControlRow kFxSingleBalance = FxBalance(kFxCol4, kFxRow2, kCommonFx1Balance, "DRY/WET");
inline constexpr ControlRow kFxSingleHighEq = FxS2(kFxCol3, kFxRow2, 6, 12, 0.25f, 0.1f).Label("EQ HIGH").Units("dB");
inline constexpr ControlRow kFxSingleLowEq = FxS2(kFxCol2, kFxRow2, 7, 12, 0.25f, 0.1f).Label("EQ LOW").Units("dB");

// The two-effect panels: the delay on the top row, the second effect's balance below.
inline constexpr ControlRow kFxDelayBalance = FxBalance(kFxCol4, kFxRow1, kCommonFx1Balance, "DELAY BAL");
inline constexpr ControlRow kFxDelayTime = FxU3(kFxCol1, kFxRow1, 0, 500, 5.0f, 0.5f).Label("DELAY").Units("ms");
inline constexpr ControlRow kFxDelayFeedback = FxS2(kFxCol2, kFxRow1, 2, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%");
inline constexpr ControlRow kFxDelayDamping = FxU2(kFxCol3, kFxRow1, 3, 99, 1.0f, 0.1f).Label("HIGH DAMP");
// The second effect's balance, labelled with that effect.
constexpr ControlRow FxSecondBalance(const char* label) {
    return FxBalance(kFxCol4, kFxRow2, kCommonFx1Balance2, label);
}

template <int32_t N, int32_t S>
constexpr PanelTable FxPanelTable(const char* background, const ControlRow (&rows)[N],
                                  const PanelSection (&sections)[S]) {
    return MakePanelTable(kFxPanelX, kFxPanelY, kFxPanelWidth, kFxPanelHeight, BitmapIdOf(background), rows, sections);
}

} // namespace y5panels
