// What typed value texts mean: note names, pan positions, dry/wet balances, tenths, the
// equaliser's corner frequencies and the modulation speed steps; and the names the controller
// menus and the zone bars show. Pure functions of their text: no framework, X11 or Cairo.
//
// Results are signed; the panels pass a negative result on as "no change". Texts are
// NUL-terminated as a text entry commits them; a null text reads as empty.
#pragma once

#include <cstdint>

namespace y5 {

constexpr int kControllerNameCount = 96;
constexpr int kControllerNameLength = 32;
// The name of control change 0..95 ("Bank Select", "CC 3", "CC14", "Damper", ...); null outside.
const char* ControllerName(int cc);

// "C -1", "C#-1" .. "G 9" for notes 0..127 (pitch class, a blank or "#", the octave); null
// outside.
const char* ZoneNoteName(int note);

// The key fields' names: "C 4" for 60, "G 9" for 127, the octave -1 (notes 0..11) written with
// the character code 1 in place of a digit; null outside 0..127.
const char* NoteName(int note);

// The value texts of the panels (see ValueText in editor/kit/PanelRows.h), by code:
//   1 "%02ld", 2 "+%02ld" / "-%02ld" of the magnitude, 3 "%01ld", 4 NoteName, 5 pan around
//   centre ("L%02ld", "C00", "R%02ld"), 6 "DRY" at min, "WET" at max, "%03ld" between, 7 "%03ld";
//   0 (or another code) an empty text. The text never exceeds size - 1 characters.
void FormatValueText(int code, int32_t value, int32_t min, int32_t max, int32_t centre, char* out, int size);

// A MIDI note from a name ("C4" 60, "A#3" 58, "C##4" 62, "G" 19; letters in either case) or
// from a leading number, clamped to [min, max]; -1 for an empty text or one starting with "#"
// or "-". The octave -1 may be written "-1" or, as NoteName writes it, with the character code 1,
// so that every key name reads back as its key.
int32_t ParseNoteName(int32_t min, int32_t max, const char* text);

// A pan value from a number, "C" (centre), "L"/"R" (the ends), "L20" (centre - 20) or "R5"
// (centre + 5); only the first three characters count. A result outside [min, max] lands on the
// end the text points to: below min is max for a text starting with R, above max is min for one
// starting with L.
int32_t ParsePanText(int32_t min, int32_t max, int32_t centre, const char* text);

// "dry" (any case) min, "wet" max, a leading number as it stands (not clamped); else -1.
int32_t ParseDryWetText(int32_t min, int32_t max, const char* text);

// The decimal number times 10, rounded half up in single precision ("12.34" 123, "0.05" 1).
int32_t ParseTenths(const char* text);

// The digits of the first four characters (blanks skipped) as a frequency in Hz, as the step
// 0, 1 or 2 of the low (250, 500, 1000 Hz) or the high (1, 2, 4 kHz) corner.
int32_t ParseLowEqFrequency(const char* text);
int32_t ParseHighEqFrequency(const char* text);

// The modulation speed step 0..216 of a time in seconds: 0.03 s steps up to 99 ("3.00"), 0.1 s
// steps up to 199 ("13.0"), 1 s steps up to 216 ("30.0"); -1 from 30.5 on. The first two ranges
// are capped at their last step so that a typed time never lands below the step of a shorter one.
int32_t ParseEffectTimeText(const char* text);

// The zone bar's typed ends: a number (below 2 is 1, above 126 is 127; no digits is 0 and so 1),
// or a note name or number (below 0 is 0, above 126 is 127; an empty text or one starting with
// "#" or "-" is 0).
int32_t ParseZoneNumber(const char* text);
int32_t ParseZoneNote(const char* text);

} // namespace y5
