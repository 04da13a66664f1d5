// The typed-text parsers and the name tables, each as a table of texts and what they give.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/kit/TextParsers.h"

namespace {

// Rows pair a typed text with the number its parser must give; the loops use EXPECT and stream the
// text, so one bad row names itself and the rest still run. An expected -1 is a refusal. Pan,
// tenths, equaliser and zone texts have no such row: unreadable input there gives a usable number,
// such as 0.
struct TextCase {
    const char* text;
    int32_t expected;
};

TEST(TextParsersTest, NoteNamesWithSharpsAndOctavesOrNumbers) {
    // A key is (octave + 1) x 12 plus the semitone, so C4 is 5 x 12 = 60. Each sharp adds one
    // (C##4 is 62), and a missing octave counts as 0: G is 12 + 7 = 19. C10 would be 132 and is
    // held to 127. A text with neither a note letter nor a leading digit gives -1.
    const TextCase cases[] = {
        {"C-1", 0}, {"C4", 60},   {"c4", 60},  {"A#3", 58}, {"C##4", 62}, {"G", 19}, {"G9", 127}, {"C10", 127},
        {"60", 60}, {"200", 127}, {"BC4", 60}, {"b3", 59},  {"-3", -1},   {"#", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(y5::ParseNoteName(0, 127, c.text), c.expected) << c.text;
    EXPECT_EQ(y5::ParseNoteName(0, 127, nullptr), -1);
    EXPECT_EQ(y5::ParseNoteName(36, 96, "C1"), 36) << "held to the field's own range";
    // A plain number is held to the range as a name is: 12 is raised to 36, not refused.
    EXPECT_EQ(y5::ParseNoteName(36, 96, "12"), 36);
}

// min 0, max 127, centre 64; out-of-range results land on the end the text points to.
TEST(TextParsersTest, PanTextsWithTheirLeftRightAndCentreEnds) {
    // L subtracts from the centre and R adds to it: L20 is 64 - 20 = 44, R5 is 69. A bare letter
    // goes to its own end, or to the centre for C. 1000 gives 100, the value of its first three
    // characters, where 200 is held to 127.
    const TextCase cases[] = {
        {"C", 64},    {"c", 64},    {"L64", 0},   {"L99", 0},    {"L20", 44}, {"l1", 63}, {"R63", 127},
        {"R99", 127}, {"R5", 69},   {"r", 127},   {"L", 0},      {"R", 127},  {"LL", 0},  {"rrr", 127},
        {"ccc", 64},  {"100", 100}, {"200", 127}, {"1000", 100}, {"", 0},     {"L 5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(y5::ParsePanText(0, 127, 64, c.text), c.expected) << c.text;
    // A range around zero: a result below the minimum from an "R" text gives the maximum.
    EXPECT_EQ(y5::ParsePanText(-10, 10, 0, "R20"), 10);
    EXPECT_EQ(y5::ParsePanText(-10, 10, 0, "L20"), -10);
}

TEST(TextParsersTest, DryAndWetInAnyCaseOrANumber) {
    // The first three letters decide, so Dryer counts as DRY, while an incomplete word gives -1.
    // Numbers are not held to the 0..100 passed in: 150 comes back as 150, so a caller cannot rely
    // on the range.
    const TextCase cases[] = {{"DRY", 0}, {"dry", 0},   {"Dryer", 0}, {"Wet", 100}, {"wET", 100},
                              {"50", 50}, {"150", 150}, {"wt", -1},   {"", -1},     {"dr", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(y5::ParseDryWetText(0, 100, c.text), c.expected) << c.text;
}

TEST(TextParsersTest, TenthsRoundHalfUp) {
    const TextCase cases[] = {{"12.34", 123}, {"0.05", 1}, {"3", 30}, {"9.96", 100}, {"0.04", 0}, {"", 0}, {"x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(y5::ParseTenths(c.text), c.expected) << c.text;
}

TEST(TextParsersTest, EqualiserFrequenciesFromTheDigitsOfFourCharacters) {
    // The steps change halfway between 250, 500 and 1000, at 375 and 750. Spaces are skipped but
    // still use up one of the four characters.
    const TextCase low[] = {{"250", 0},  {"374", 0}, {"375", 1}, {" 500", 1}, {"5 00", 1},
                            {"500 ", 1}, {"749", 1}, {"750", 2}, {"1000", 2}, {"", 0}};
    for (const auto& c : low)
        EXPECT_EQ(y5::ParseLowEqFrequency(c.text), c.expected) << c.text;
    // The changes lie at 1500 and 3000. Only four characters count: 2 000 is read as 200 and gives
    // step 0, and 15000 is read as 1500 and gives step 1.
    const TextCase high[] = {{"1000", 0}, {"1499", 0}, {"1500", 1}, {"2 000", 0},
                             {"2999", 1}, {"3000", 2}, {"4000", 2}, {"15000", 1}};
    for (const auto& c : high)
        EXPECT_EQ(y5::ParseHighEqFrequency(c.text), c.expected) << c.text;
}

TEST(TextParsersTest, EffectTimesAcrossTheRangeJoins) {
    // Times between two steps fall to the lower one: 0.08 lies between 0.06 and 0.09 and gives
    // step 1. The joins are at 3.00 (step 99) and 13.0 (step 199), where the spacing widens. Up to
    // 30.4 the last step holds; from 30.5 the result is -1.
    const TextCase cases[] = {
        {"0", 0},      {"0.03", 0},  {"0.05", 0},   {"0.08", 1},   {"3.00", 99},  {"3.04", 99},  {"3.05", 99},
        {"3.12", 100}, {"3.2", 101}, {"13.0", 199}, {"13.4", 199}, {"13.5", 199}, {"14.5", 200}, {"30.0", 216},
        {"30.4", 216}, {"30.5", -1}, {"99", -1},    {"abc", 0},    {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(y5::ParseEffectTimeText(c.text), c.expected) << c.text;
}

// The speed table's 217 texts ("0.03" .. "3.00", "3.1" .. "13.0", "14" .. "30.0") read back as
// their own indexes, and no typed time reads below a shorter one.
TEST(TextParsersTest, EveryEffectTimeTextGivesItsOwnStepAndLongerTimesNeverGiveLowerSteps) {
    char text[16];
    for (int i = 0; i < 217; ++i) {
        if (i < 100)
            std::snprintf(text, sizeof text, "%.2f", 0.03 * (i + 1));
        else if (i < 200)
            std::snprintf(text, sizeof text, "%.1f", 3.0 + 0.1 * (i - 99));
        else
            std::snprintf(text, sizeof text, "%.1f", 13.0 + (i - 199));
        EXPECT_EQ(y5::ParseEffectTimeText(text), i) << text;
    }
    int previous = 0;
    // The sweep ends at 30.49 because 30.50 gives -1, which would break the rising order. Building
    // the text from whole hundredths keeps floating-point rounding out of it.
    for (int hundredths = 0; hundredths < 3050; ++hundredths) {
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
        const int step = y5::ParseEffectTimeText(text);
        EXPECT_GE(step, previous) << text;
        previous = step;
    }
}

TEST(TextParsersTest, ZoneEndsTypedAsNumbersOrNoteNames) {
    // Zone numbers run from 1, so 0 and an empty text both give 1.
    const TextCase numbers[] = {{"0", 1}, {"1", 1}, {"2", 2}, {"64", 64}, {"126", 126}, {"200", 127}, {"", 1}};
    for (const auto& c : numbers)
        EXPECT_EQ(y5::ParseZoneNumber(c.text), c.expected) << c.text;
    // Unlike ParseNoteName, unreadable text gives key 0 instead of -1. B9 would be 131 and is held
    // to 127.
    const TextCase notes[] = {{"C#4", 61}, {"c-1", 0}, {"B9", 127}, {"G9", 127}, {"F#8", 114},
                              {"60", 60},  {"", 0},    {"#", 0},    {"-5", 0}};
    for (const auto& c : notes)
        EXPECT_EQ(y5::ParseZoneNote(c.text), c.expected) << c.text;
}

TEST(TextParsersTest, ControllerAndNoteNames) {
    const struct {
        int number;
        const char* name;
    } controllers[] = {{0, "Bank Select"}, {3, "CC 3"},        {8, "CC 8"},       {10, "Pan"},  {13, "FX 2 Ctrl"},
                       {14, "CC14"},       {63, "CC63"},       {64, "Damper"},    {67, "Soft"}, {68, "CC68"},
                       {90, "CC90"},       {91, "FX 1 Depth"}, {95, "FX 5 Depth"}};
    for (const auto& c : controllers)
        EXPECT_STREQ(y5::ControllerName(c.number), c.name) << c.number;
    // Names exist for 0..95 only; outside that the result is null, which callers must check before
    // using it as text.
    EXPECT_EQ(y5::ControllerName(96), nullptr);
    EXPECT_EQ(y5::ControllerName(-1), nullptr);

    const struct {
        int note;
        const char* name;
    } notes[] = {{0, "C -1"}, {1, "C#-1"}, {11, "B -1"}, {12, "C 0"}, {60, "C 4"}, {61, "C#4"}, {127, "G 9"}};
    for (const auto& n : notes)
        EXPECT_STREQ(y5::ZoneNoteName(n.note), n.name) << n.note;
    EXPECT_EQ(y5::ZoneNoteName(128), nullptr);

    // The key fields' names: three characters, octave -1 written with the character code 1.
    const struct {
        int note;
        const char* name;
    } keys[] = {{0, "C \x01"}, {1, "C#\x01"}, {11, "B \x01"}, {12, "C 0"}, {60, "C 4"}, {61, "C#4"}, {127, "G 9"}};
    for (const auto& k : keys)
        EXPECT_STREQ(y5::NoteName(k.note), k.name) << k.note;
    EXPECT_EQ(y5::NoteName(128), nullptr);
    EXPECT_EQ(y5::NoteName(-1), nullptr);
}

// What a key field or a zone end shows, committed again unchanged, gives its key back.
TEST(TextParsersTest, EveryKeyNameReadsBackAsItsKey) {
    for (int key = 0; key < 128; ++key)
        for (const char* name : {y5::NoteName(key), y5::ZoneNoteName(key)}) {
            // Both names are fetched before either is parsed, so the two functions must not share
            // one result buffer. The parser has to skip the padding space and take character code
            // 1 as octave -1: key 0 comes back from both spellings.
            ASSERT_NE(name, nullptr) << key;
            EXPECT_EQ(y5::ParseNoteName(0, 127, name), key) << key << " " << name;
        }
}

// The panels' value texts by format code: 1 unsigned, 2 signed, 3 one digit, 4 note name, 5 pan
// around a centre, 6 dry/wet, 7 three digits.
TEST(TextParsersTest, ValueTextsOfEveryFormat) {
    const struct {
        int code;
        int32_t value, min, max, centre;
        const char* text;
    } cases[] = {
        {1, 5, 0, 99, 0, "05"},     {1, 99, 0, 99, 0, "99"},    {2, 0, -12, 12, 0, "+00"}, {2, -7, -12, 12, 0, "-07"},
        {2, 12, -12, 12, 0, "+12"}, {2, -99, -99, 99, 0, "-99"}, {3, 3, 0, 3, 0, "3"},      {4, 60, 0, 127, 0, "C 4"},
        {5, 50, 0, 100, 50, "C00"}, {5, 30, 0, 100, 50, "L20"},  {5, 80, 0, 100, 50, "R30"}, {5, 1, 1, 101, 51, "L50"},
        {5, 101, 1, 101, 51, "R50"}, {6, 0, 0, 100, 0, "DRY"},   {6, 100, 0, 100, 0, "WET"}, {6, 5, 0, 100, 0, "005"},
        {7, 7, 0, 127, 0, "007"},   {0, 7, 0, 99, 0, ""},
    };
    for (const auto& c : cases) {
        // The old content proves that code 0 writes an empty text instead of leaving the buffer
        // alone.
        char text[16] = "junk";
        y5::FormatValueText(c.code, c.value, c.min, c.max, c.centre, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.code << " " << c.value;
    }
    // Three bytes hold two characters and the terminator, so -07 loses its last digit.
    char small[3];
    y5::FormatValueText(2, -7, -12, 12, 0, small, sizeof small);
    EXPECT_STREQ(small, "-0") << "cut to the buffer";
}

} // namespace
