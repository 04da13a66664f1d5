/*
 * Converts between parameter values and the texts that show them, in both directions. The name
 * tables are built once, on the first call that needs them, and are then read by index. The
 * parsers first turn a null pointer into an empty text, then look at the leading characters to
 * choose between a number and a name or keyword. Nearly all numbers go through LeadingInteger, and
 * note names through NoteFromName, which works without limits so that each caller can apply its
 * own range afterwards. Apart from the constant tables no state is kept between calls.
 */
#include "editor/kit/TextParsers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace y5 {
namespace {

using NameTable = std::array<std::array<char, kControllerNameLength>, kControllerNameCount>;

// The controllers with a name of their own; every other number is "CC" and two digits, except
// 3, 8 and 9, which are written with a blank.
struct NamedController {
    int cc;
    const char* name;
};
constexpr NamedController kNamedControllers[] = {
    {0, "Bank Select"}, {1, "Modulation"},  {2, "Breath"},      {3, "CC 3"},        {4, "Foot Ctrl"},
    {5, "Porta Time"},  {6, "Data Entry"},  {7, "Volume"},      {8, "CC 8"},        {9, "CC 9"},
    {10, "Pan"},        {11, "Expression"}, {12, "FX 1 Ctrl"},  {13, "FX 2 Ctrl"},  {64, "Damper"},
    {65, "Porta SW"},   {66, "Sostenuto"},  {67, "Soft"},       {91, "FX 1 Depth"}, {92, "FX 2 Depth"},
    {93, "FX 3 Depth"}, {94, "FX 4 Depth"}, {95, "FX 5 Depth"},
};

// Every slot first gets its generic "CCnn" text and the named controllers then overwrite theirs,
// so the two loops must stay in this order. The cc values of kNamedControllers index the table
// unchecked and have to stay below kControllerNameCount.
NameTable MakeControllerNames() {
    NameTable table{};
    for (int cc = 0; cc < kControllerNameCount; ++cc)
        std::snprintf(table[static_cast<size_t>(cc)].data(), kControllerNameLength, "CC%02d", cc);
    for (const NamedController& named : kNamedControllers)
        std::snprintf(table[static_cast<size_t>(named.cc)].data(), kControllerNameLength, "%s", named.name);
    return table;
}

using NoteNames = std::array<std::array<char, 8>, 128>;

// The key names' octave character for octave -1.
constexpr char kLowestOctaveMark = '\x01';

NoteNames MakeZoneNoteNames() {
    static constexpr const char* kPitchClasses[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                      "F#", "G ", "G#", "A ", "A#", "B "};
    NoteNames names{};
    for (int note = 0; note < 128; ++note)
        std::snprintf(names[static_cast<size_t>(note)].data(), 8, "%s%d", kPitchClasses[note % 12], note / 12 - 1);
    return names;
}

// Writes exactly three characters per name; the zero-filled array supplies the terminator. One
// character is enough for the octave because note 127 gives 127 / 12 - 1 = 9. Note 60 gives '0' +
// 5 - 1, which is '4'.
NoteNames MakeKeyNoteNames() {
    static constexpr const char* kPitchClasses[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                      "F#", "G ", "G#", "A ", "A#", "B "};
    NoteNames names{};
    for (int note = 0; note < 128; ++note) {
        auto& name = names[static_cast<size_t>(note)];
        name[0] = kPitchClasses[note % 12][0];
        name[1] = kPitchClasses[note % 12][1];
        name[2] = note < 12 ? kLowestOctaveMark : static_cast<char>('0' + note / 12 - 1);
    }
    return names;
}

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading integer as atol reads it, held to the int32 range.
int32_t LeadingInteger(const char* text) {
    // strtoll skips leading white space, accepts a sign, gives 0 when there are no digits and
    // saturates on overflow, so the clamp receives a defined value whatever was typed.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Semitones above C of a note letter, or -1.
int NoteLetter(char c) {
    // Indexed by the distance from 'A', so the scale starts at A = 9 and drops to 0 at C.
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // A .. G
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'G' ? kLetters[upper - 'A'] : -1;
}

// A note name without limits: letters (the last one counts), a run of "#" (one semitone each),
// then the octave (no digits is octave 0; the character code 1 that the key names of notes 0..11
// carry in place of a digit is octave -1).
int64_t NoteFromName(const char* text) {
    // For "C##4" the letter gives 0, the two signs raise it to 2, and 2 + 12 * 4 + 12 = 62. The
    // letter loop ends at the terminator because NoteLetter returns -1 for it.
    int semitone = 0;
    for (int letter; (letter = NoteLetter(*text)) >= 0; ++text)
        semitone = letter;
    while (*text == '#') {
        ++semitone;
        ++text;
    }
    const char* octave = text;
    // The blanks are skipped only to find the octave mark. LeadingInteger gets the text before
    // them, since it skips blanks itself, so "C 4" and "C4" read alike.
    while (*octave == ' ')
        ++octave;
    const int64_t number = *octave == kLowestOctaveMark ? -1 : LeadingInteger(text);
    // The sum is done in 64 bits: an octave near the int32 limit times 12 would overflow 32.
    return semitone + 12 * number + 12;
}

int32_t Clamp(int64_t value, int32_t min, int32_t max) {
    // std::clamp requires its lower bound not to exceed the upper one. With a reversed range the
    // upper bound is raised to min, so the result is min.
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, std::max(min, max)));
}

// The step of a corner frequency read from the digits of the first four characters.
int32_t EqStep(const char* text, int32_t second, int32_t third) {
    int32_t hz = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i)
        if (IsDigit(text[i]))
            hz = hz * 10 + (text[i] - '0');
    return hz < second ? 0 : hz < third ? 1 : 2;
}

} // namespace

const char* ControllerName(int cc) {
    // Initialised once on first use; the returned pointers stay valid until the program ends, and
    // callers do not free them.
    static const NameTable kTable = MakeControllerNames();
    return cc >= 0 && cc < kControllerNameCount ? kTable[static_cast<size_t>(cc)].data() : nullptr;
}

const char* ZoneNoteName(int note) {
    static const NoteNames kNames = MakeZoneNoteNames();
    return note >= 0 && note < 128 ? kNames[static_cast<size_t>(note)].data() : nullptr;
}

const char* NoteName(int note) {
    static const NoteNames kNames = MakeKeyNoteNames();
    return note >= 0 && note < 128 ? kNames[static_cast<size_t>(note)].data() : nullptr;
}

void FormatValueText(int code, int32_t value, int32_t min, int32_t max, int32_t centre, char* out, int size) {
    if (size <= 0)
        return;
    const auto n = static_cast<size_t>(size);
    const long v = value;
    // Leaves an empty text for the codes that print nothing. snprintf truncates and terminates in
    // all other cases.
    out[0] = 0;
    switch (code) {
    case 1:
        std::snprintf(out, n, "%02ld", v);
        break;
    case 2:
        // The sign is part of the format and the number is its magnitude: -5 becomes "-05" and 0
        // becomes "+00".
        std::snprintf(out, n, v < 0 ? "-%02ld" : "+%02ld", v < 0 ? -v : v);
        break;
    case 3:
        std::snprintf(out, n, "%01ld", v);
        break;
    case 4:
        std::snprintf(out, n, "%s", OrEmpty(NoteName(value)));
        break;
    case 5:
        // With centre 64, the value 44 shows "L20", 64 shows "C00" and 84 shows "R20".
        if (v < centre)
            std::snprintf(out, n, "L%02ld", centre - v);
        else if (v == centre)
            std::snprintf(out, n, "C00");
        else
            std::snprintf(out, n, "R%02ld", v - centre);
        break;
    case 6:
        // The min test comes first, so an empty range shows "DRY". The two words contain no
        // conversion, and the surplus argument is ignored.
        std::snprintf(out, n, value <= min ? "DRY" : value >= max ? "WET" : "%03ld", v);
        break;
    case 7:
        std::snprintf(out, n, "%03ld", v);
        break;
    default:
        break;
    }
}

int32_t ParseNoteName(int32_t min, int32_t max, const char* text) {
    text = OrEmpty(text);
    if (*text == '\0' || *text == '#' || *text == '-')
        return -1;
    if (IsDigit(*text))
        return Clamp(LeadingInteger(text), min, max);
    return Clamp(NoteFromName(text), min, max);
}

int32_t ParsePanText(int32_t min, int32_t max, int32_t centre, const char* text) {
    // Only the first three characters are read.
    char head[4] = {};
    // strncpy may leave its target unterminated, but the fourth byte of head stays zero. As a
    // result "L100" is read as "L10".
    std::strncpy(head, OrEmpty(text), 3);
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])));
    // An empty text, or one that starts with anything but a digit, C, L or R, keeps this 0 and is
    // then held to the range like a typed number.
    int64_t value = 0;
    if (IsDigit(head[0])) {
        value = LeadingInteger(head);
    } else if (head[0] != '\0') {
        const auto sideEnd = [&](char side) -> int64_t { return side == 'L' ? min : side == 'R' ? max : centre; };
        const bool repeated = head[1] != '\0' && std::toupper(static_cast<unsigned char>(head[1])) == first &&
                              (head[2] == '\0' || std::toupper(static_cast<unsigned char>(head[2])) == first);
        if (first == 'C' || (repeated && (first == 'L' || first == 'R'))) {
            value = sideEnd(first);
        } else if (first == 'L' || first == 'R') {
            // The side's end, unless a number follows the letter.
            value = sideEnd(first);
            if (IsDigit(head[1])) {
                const int64_t distance = LeadingInteger(head + 1);
                value = first == 'L' ? centre - distance : centre + distance;
            }
        }
    }
    // With the range 0..127 and centre 64, "L80" gives -16 and lands on 0, while "R80" gives 144
    // and lands on 127.
    if (value < min)
        return first == 'R' ? max : min;
    if (value > max)
        return first == 'L' ? min : max;
    return static_cast<int32_t>(value);
}

int32_t ParseDryWetText(int32_t min, int32_t max, const char* text) {
    text = OrEmpty(text);
    if (IsDigit(*text))
        return LeadingInteger(text);
    const auto startsWith = [text](const char* word) {
        // A shorter text fails at its terminator, so nothing beyond it is read. Characters after
        // the third are ignored.
        for (int i = 0; i < 3; ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
                return false;
        return true;
    };
    if (startsWith("dry"))
        return min;
    if (startsWith("wet"))
        return max;
    return -1;
}

int32_t ParseTenths(const char* text) {
    const float value = static_cast<float>(std::atof(OrEmpty(text)));
    // NaN is the one value unequal to itself. It has to be caught here because the clamp would let
    // it through and converting it to an integer is undefined.
    if (value != value) // "nan"
        return 0;
    // The upper bound is 2.0e9f because INT32_MAX has no exact float and would round up to a value
    // outside int32.
    return static_cast<int32_t>(std::clamp(value * 10.0f + 0.5f, static_cast<float>(INT32_MIN), 2.0e9f));
}

int32_t ParseLowEqFrequency(const char* text) {
    // The limits lie halfway between neighbouring corners: 375 between 250 and 500, 750 between
    // 500 and 1000.
    return EqStep(OrEmpty(text), 375, 750);
}

int32_t ParseHighEqFrequency(const char* text) {
    return EqStep(OrEmpty(text), 1500, 3000);
}

int32_t ParseEffectTimeText(const char* text) {
    // The float subtraction loops, not a division, decide the steps at the boundaries.
    float t = static_cast<float>(std::atof(OrEmpty(text)));
    if (!(t >= 0.05f)) // also a text that is not a number
        return 0;
    int32_t n = 0;
    if (t < 3.05f) {
        // Counts how many steps bring t down to 0.05 or less: 0.10 goes to 0.07 and then 0.04, so
        // n is 2. A text of 3.04 would take 100 steps and is capped at 99.
        for (n = 0; t > 0.05f; t -= 0.03f)
            ++n;
        return std::min(n, 99);
    }
    if (t < 13.5f) {
        // Continues from the last step of the range below: 3.1 needs one subtraction and gives
        // 100. From about 13.1 the count would pass 199, hence the cap.
        for (n = 99; t > 3.05f; t -= 0.1f)
            ++n;
        return std::min(n, 199);
    }
    if (t < 30.5f) {
        // No cap is needed: times just below 30.5 take 17 subtractions, which gives 216.
        for (n = 199; t > 13.5f; t -= 1.0f)
            ++n;
        return n;
    }
    return -1;
}

int32_t ParseZoneNumber(const char* text) {
    const int32_t value = LeadingInteger(OrEmpty(text));
    return value < 2 ? 1 : value > 126 ? 127 : value;
}

int32_t ParseZoneNote(const char* text) {
    text = OrEmpty(text);
    if (*text == '\0' || *text == '#' || *text == '-')
        return 0;
    // Kept in 64 bits until the range test, because a name with a huge octave exceeds int32.
    const int64_t value = IsDigit(*text) ? LeadingInteger(text) : NoteFromName(text);
    return value < 0 ? 0 : value > 126 ? 127 : static_cast<int32_t>(value);
}

} // namespace y5
