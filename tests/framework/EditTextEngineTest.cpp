// The single-line text engine: typing and its filter, the selection keys, the clipboard hand-over,
// click and drag hit-testing on the measured cell grid, the caret blink and the drawn pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/EditTextEngine.h"
#include "framework/OffscreenContext.h"

namespace {

// Modifiers are bits, so Command with Shift is 3.
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kBackspace = 8, kLeft = 28, kRight = 29, kUp = 30, kDown = 31;

// Turns each callback into a string, so a test can compare both what was reported and in which
// order. Cut and copy text is copied during the call, so the engine's pointer is not kept.
class Recorder : public CJelEditTextEngineListener {
public:
    void OnTextEngineTextChanged(CJelEditTextEngine*) override { log.push_back("text"); }
    void OnTextEngineCaretMoved(CJelEditTextEngine*, int caret) override {
        log.push_back("caret " + std::to_string(caret));
    }
    void OnTextEngineSelectionChanged(CJelEditTextEngine*, int start, int end) override {
        log.push_back("sel " + std::to_string(start) + " " + std::to_string(end));
    }
    void OnTextEngineRedraw(CJelEditTextEngine*) override { log.push_back("redraw"); }
    void OnTextEngineCommit(CJelEditTextEngine*) override { log.push_back("commit"); }
    void OnTextEngineCancel(CJelEditTextEngine*) override { log.push_back("cancel"); }
    void OnTextEngineCut(CJelEditTextEngine*, const char* text) override { log.push_back(std::string("cut:") + text); }
    void OnTextEngineCopy(CJelEditTextEngine*, const char* text) override {
        log.push_back(std::string("copy:") + text);
    }
    void OnTextEnginePaste(CJelEditTextEngine*) override { log.push_back("paste"); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class TextEngineTest : public ::testing::Test {
protected:
    // The text with the caret and, when start < end, a selection; the log starts empty.
    void Prepare(const char* text, int caret, int start = 0, int end = 0) {
        // The text comes first because caret and selection are checked against its length.
        // SetCaret moves the caret alone, so without a range the empty selection stays at the end
        // of the text, where SetText left it. Clearing the log last drops the reports of the
        // set-up itself.
        engine.SetText(text);
        engine.SetCaret(caret);
        if (end > start)
            engine.SetSelection(start, end);
        recorder.log.clear();
    }
    void Expect(const char* text, int caret, int start, int end) {
        EXPECT_STREQ(engine.GetText(), text);
        EXPECT_EQ(engine.GetCaret(), caret);
        EXPECT_EQ(engine.GetSelectionStart(), start);
        EXPECT_EQ(engine.GetSelectionEnd(), end);
    }
    // Declared before the engine that is given its address, so it is built first and destroyed
    // last.
    Recorder recorder;
    CJelEditTextEngine engine{&recorder};
};

TEST_F(TextEngineTest, TypingKeepsToTheValidCharacters) {
    engine.SetValidChars("0123456789 ");
    Prepare("1234", 2);
    // Both the filtered letter and the control code 7 are refused without any report.
    engine.InputChar('x');
    engine.InputChar(7);
    EXPECT_TRUE(recorder.log.empty());
    engine.InputChar('5');
    EXPECT_STREQ(engine.GetText(), "12534");
    EXPECT_EQ(engine.GetCaret(), 3);
    EXPECT_EQ(recorder.log, (Log{"text", "redraw"}));

    // An empty filter lifts the restriction to a set of characters, but a code above one byte is
    // still refused.
    engine.SetValidChars("");
    engine.InputChar('x');
    engine.InputChar(0x1234); // not a byte
    EXPECT_STREQ(engine.GetText(), "125x34");
}

TEST_F(TextEngineTest, BackspaceOrTypingReplacesTheSelection) {
    Prepare("abcd", 4, 1, 3);
    // Deletes "bc" and puts the caret at the selection's start, 1. The text change is reported
    // before the collapsed selection.
    engine.OnKeyDown(kBackspace, 0);
    Expect("ad", 1, 1, 1);
    EXPECT_EQ(recorder.log, (Log{"redraw", "text", "redraw", "sel 1 1", "redraw"}));

    Prepare("abcd", 4, 1, 3);
    // The selection is removed first and z goes in at its start. The caret moves on to 2 while the
    // empty selection stays at 1.
    engine.InputChar('z');
    Expect("azd", 2, 1, 1);

    Prepare("abc", 0);
    engine.OnKeyDown(kBackspace, 0); // at the start: nothing
    EXPECT_TRUE(recorder.log.empty());
    engine.SetCaret(2);
    engine.OnKeyDown(kBackspace, 0);
    EXPECT_STREQ(engine.GetText(), "ac");
    EXPECT_EQ(engine.GetCaret(), 1);
}

TEST_F(TextEngineTest, ShortenedTextNeverLeavesASelectionPastItsEnd) {
    Prepare("abc", 3); // the empty selection sits at 3
    // The text shrinks to 2 characters while the empty selection was at 3, so it has to be pulled
    // back too. Otherwise the next selection would end past the text, and the copy would read
    // beyond "ab".
    engine.OnKeyDown(kBackspace, 0);
    engine.OnKeyDown(kUp, kShift);
    Expect("ab", 0, 0, 2);
    engine.OnKeyDown('c', kCommand);
    EXPECT_EQ(recorder.log.back(), "copy:ab");
}

TEST_F(TextEngineTest, CommandKeysHandTheSelectionToTheOwner) {
    Prepare("abcdef", 6, 2, 4);
    engine.OnKeyDown('c', kCommand);
    // Cut only hands over the text; the engine deletes nothing itself, which is why the text and
    // selection are unchanged at the end.
    engine.OnKeyDown('x', kCommand);
    engine.OnKeyDown('v', kCommand);
    engine.OnKeyDown('a', kCommand | kShift); // not exactly Command
    engine.OnKeyDown(13, 0);
    engine.OnKeyDown(27, kShift);
    EXPECT_EQ(recorder.log, (Log{"copy:cd", "cut:cd", "paste", "commit", "cancel"}));
    Expect("abcdef", 6, 2, 4);

    recorder.log.clear();
    engine.OnKeyDown('a', kCommand);
    // Selecting all when all is selected is silent, so the log holds a single report.
    engine.OnKeyDown('a', kCommand); // already all
    EXPECT_EQ(recorder.log, (Log{"sel 0 6", "redraw"}));

    Prepare("abcdef", 3);
    // Copy without a selection still calls the owner, with an empty string.
    engine.OnKeyDown('c', kCommand);
    EXPECT_EQ(recorder.log, (Log{"copy:"}));
}

TEST_F(TextEngineTest, ArrowKeysMoveTheCaretAndSelection) {
    // A start and end of 0 mean no initial selection. While Shift is held, the end away from the
    // caret stays fixed: from caret 3, two steps left give 1 to 3, and one step right shrinks that
    // to 2 to 3.
    struct Case {
        const char* name;
        int caret, start, end; // on "abcd"
        std::vector<std::pair<int, int>> keys;
        int expCaret, expStart, expEnd;
    };
    const Case cases[] = {
        {"shift-left starts a selection", 3, 0, 0, {{kLeft, kShift}}, 2, 2, 3},
        {"shift-left grows it", 3, 0, 0, {{kLeft, kShift}, {kLeft, kShift}}, 1, 1, 3},
        {"shift-right shrinks", 3, 0, 0, {{kLeft, kShift}, {kLeft, kShift}, {kRight, kShift}}, 2, 2, 3},
        {"shift-left at 0 does nothing", 0, 0, 0, {{kLeft, kShift}}, 0, 0, 0},
        {"shift-right grows at the end", 1, 0, 0, {{kRight, kShift}, {kRight, kShift}}, 3, 1, 3},
        {"shift-right stops at the length", 3, 0, 0, {{kRight, kShift}, {kRight, kShift}}, 4, 3, 4},
        {"left collapses to the start", 3, 1, 3, {{kLeft, 0}}, 1, 1, 1},
        {"right collapses to the end", 1, 1, 3, {{kRight, 0}}, 3, 3, 3},
        {"left moves one", 2, 0, 0, {{kLeft, 0}}, 1, 1, 1},
        {"right moves one", 2, 0, 0, {{kRight, 0}}, 3, 3, 3},
        {"shift-up selects to the start", 3, 0, 0, {{kLeft, kShift}, {kUp, kShift}}, 0, 0, 3},
        {"shift-down selects to the end", 1, 0, 0, {{kRight, kShift}, {kDown, kShift}}, 4, 1, 4},
        {"up goes home", 3, 1, 3, {{kUp, 0}}, 0, 0, 0},
        {"down goes to the end", 1, 1, 3, {{kDown, 0}}, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetText("abcd");
        // SetText leaves the caret at the end, so 4 - caret presses reach the wanted place.
        // SetCaret would not do, since it leaves the empty selection behind and the Shift keys
        // start from there.
        for (int i = engine.GetLength(); i > c.caret; --i) // caret and empty selection together
            engine.OnKeyDown(kLeft, 0);
        if (c.end > c.start)
            engine.SetSelection(c.start, c.end);
        for (auto [key, mods] : c.keys)
            engine.OnKeyDown(key, mods);
        Expect("abcd", c.expCaret, c.expStart, c.expEnd);
    }
}

TEST_F(TextEngineTest, MovesReportWhatChanged) {
    Prepare("ab", 1);
    // A move by key reports a redraw only; the caret callback is not sent, unlike with a mouse
    // press.
    engine.OnKeyDown(kRight, 0);
    EXPECT_EQ(recorder.log, (Log{"redraw"}));
    recorder.log.clear();
    engine.OnKeyDown(kRight, 0); // at the end
    engine.OnKeyDown('q', 0);    // not an editing key
    EXPECT_TRUE(recorder.log.empty());
    engine.OnKeyDown(kUp, 0); // no selection before: no selection report
    EXPECT_EQ(recorder.log, (Log{"redraw"}));
}

TEST_F(TextEngineTest, TypingLeavesTheEmptySelectionBehind) {
    Prepare("ab", 2);
    // The caret goes to 3 but the empty selection stays at 2, and Shift-Down extends from there,
    // which gives 2 to 3.
    engine.InputChar('c');
    engine.OnKeyDown(kDown, kShift);
    Expect("abc", 3, 2, 3);
}

TEST_F(TextEngineTest, OutOfRangeRequestsAreIgnoredSilently) {
    Prepare("", 0);
    engine.SetSelection(0, 1);
    engine.SetSelection(0, 0);
    engine.SetCaret(1);
    Prepare("abc", 1);
    // An empty range, a reversed one and ranges outside 0 to the length are all refused whole, not
    // trimmed to fit. The caret accepts 0 to 3 here, so -1 and 4 are refused as well.
    engine.SetSelection(0, 0);
    engine.SetSelection(2, 1);
    engine.SetSelection(3, 4);
    engine.SetSelection(-1, 2);
    engine.SetCaret(-1);
    engine.SetCaret(4);
    EXPECT_TRUE(recorder.log.empty());
    Expect("abc", 1, 3, 3);

    engine.SetSelection(0, 3);
    recorder.log.clear();
    // New text drops the old selection: caret and empty selection both go to the new end, 2, and
    // the selection report follows the text report.
    engine.SetText("xy");
    EXPECT_EQ(recorder.log, (Log{"text", "redraw", "sel 2 2", "redraw"}));
    Expect("xy", 2, 2, 2);
}

TEST_F(TextEngineTest, ClicksAndDragsHitTheCellGrid) {
    Prepare("abcdefgh", 8);
    // Until a Draw has measured the font there is no cell width to divide by, so the press puts
    // the caret at 0.
    engine.OnLButtonDown(nullptr, 40, 5, 0); // no metrics yet
    EXPECT_EQ(engine.GetCaret(), 0);
    engine.EndDrag();

    engine.SetStyle(200, 40, 0xFF3F3F7F, 0xFFFFFFFF, "Menlo", 16);
    CJelOffscreenContext target(200, 40);
    // Drawing is what makes the metrics valid; the cell width and offset read below depend on it.
    engine.Draw(&target, 0, 0, 200, 40);
    ASSERT_TRUE(engine.AreMetricsValid());
    const int cell = engine.GetCellWidth(), offset = engine.GetTextXOffset();
    // The clicks below sit one pixel either side of the middle of a cell, which needs a cell wide
    // enough to tell them apart.
    ASSERT_GT(cell, 2);
    auto at = [&](int position) { return offset + position * cell; }; // boundary before `position`

    const std::pair<int, int> clicks[] = {
        {0, 0}, {at(1), 1}, {at(1) - cell / 2 + 1, 1}, {at(1) - cell / 2 - 1, 0}, {at(5), 5}, {1000, 8}, {-50, 0}};
    // A click goes to the nearest boundary, so the middle of a cell decides between 0 and 1.
    // Positions beyond the text are held to its ends: 1000 gives 8 and -50 gives 0. EndDrag is
    // needed after each press, as a press also starts a drag.
    for (auto [x, caret] : clicks) {
        engine.OnLButtonDown(nullptr, x, 5, 0);
        engine.EndDrag();
        EXPECT_EQ(engine.GetCaret(), caret) << "x = " << x;
    }

    recorder.log.clear();
    engine.OnLButtonDown(nullptr, at(2), 5, 0);
    // The press at 2 is the anchor. Going out to 5 and back, the selection shrinks to 2 to 3; at 2
    // the range would be empty, so only the caret moves.
    for (int position : {3, 4, 5, 4, 3, 2})
        engine.OnMouseMove(nullptr, at(position), 5, 0);
    engine.EndDrag();
    Expect("abcdefgh", 2, 2, 3); // back on the anchor the last selection stays
    engine.OnMouseMove(nullptr, at(6), 5, 0);
    EXPECT_EQ(engine.GetCaret(), 2) << "moves after the drag do nothing";
    EXPECT_EQ(recorder.log.front(), "caret 2");

    engine.OnLButtonDown(nullptr, at(7), 5, 0); // a press clears the selection
    Expect("abcdefgh", 7, 7, 7);
}

TEST_F(TextEngineTest, CaretBlinksEveryTwentyFiveIdleCalls) {
    EXPECT_FALSE(engine.IsCaretVisible());
    std::vector<int> toggles;
    bool visible = false;
    for (int call = 1; call <= 100; ++call) {
        // The first call shows the caret and every 25th call after that flips it: 1, 26, 51, 76.
        // The next flip would be call 101, just past the loop.
        engine.OnIdle(1000); // one step whatever the elapsed time
        if (engine.IsCaretVisible() != visible) {
            visible = !visible;
            toggles.push_back(call);
        }
    }
    EXPECT_EQ(toggles, (std::vector<int>{1, 26, 51, 76}));
    // One redraw for each flip and none for the calls in between.
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "redraw"), 4);
}

TEST_F(TextEngineTest, DrawsSelectionAndCaretAtTheirCells) {
    constexpr JelColor kSelection = 0xFF0000FF, kCaret = 0xFF00FF00;
    engine.SetStyle(120, 30, kSelection, kCaret, "Menlo", 12);
    engine.SetTextColor(0xFFFF0000);
    // Positions 1 to 3 cover the second and third cell. The caret has not been shown yet, as no
    // idle call has run, so it cannot disturb the pixels checked below.
    Prepare("abcd", 4, 1, 3);
    CJelOffscreenContext target(140, 40);
    engine.Draw(&target, 10, 5, 120, 30);
    const int cell = engine.GetCellWidth(), offset = engine.GetTextXOffset();
    CJelBmp& pixels = *target.GetBitmap();
    // The box is drawn at (10, 5), so box coordinates are shifted by that much. Samples are taken
    // in row 1 of the box, where an exact match needs a spot free of glyph ink.
    EXPECT_EQ(y5::GetPixel(pixels, 10 + offset + cell + 1, 5 + 1), kSelection);
    EXPECT_EQ(y5::GetPixel(pixels, 10 + offset + 3 * cell + 1, 5 + 1), 0u);
    EXPECT_EQ(y5::GetPixel(pixels, 5, 5 + 1), 0u); // outside the drawn box

    engine.OnKeyDown(kLeft, 0); // caret 1, no selection
    // The first idle call turns the caret on, as it starts hidden.
    engine.OnIdle(0);           // caret visible
    // A fresh canvas, so selection pixels from the first drawing cannot be mistaken for new ones.
    CJelOffscreenContext second(140, 40);
    engine.Draw(&second, 10, 5, 120, 30);
    const int boundary = offset + cell;
    // The caret colour reaches 5 pixels left of its boundary in the last row of the box, yet the
    // pixel beside the boundary near the top stays empty, so the caret is no plain full-height bar
    // there.
    EXPECT_EQ(y5::GetPixel(*second.GetBitmap(), 10 + boundary - 5, 5 + 29), kCaret);
    EXPECT_EQ(y5::GetPixel(*second.GetBitmap(), 10 + boundary - 1, 5 + 1), 0u);
    EXPECT_EQ(y5::GetPixel(*second.GetBitmap(), 10 + offset + cell + 1, 5 + 1), 0u); // old selection gone
}

} // namespace
