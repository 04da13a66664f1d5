// The text field in a layer: creation checks, in-place editing with commit, cancel and focus loss,
// value drags in both modes, arrow-key steps and the clipboard keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/CharEditText.h"
#include "framework/Clipboard.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "tests/framework/FakeView.h"

namespace {

using y5test::FakeView;
using Log = std::vector<std::string>;

// Bits of the modifier argument: Shift selects the fine drag, Command the clipboard keys and the
// reset to the default value.
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr ControlKind kKind = 0x54455854; // 'TEXT'

// Stands in for the control's owner and writes down what it is told, in order. It never answers
// with SetValue or SetText, so a field that changes its own value or text after a proposal is
// noticed.
class Owner : public CJelControlListener {
public:
    void OnValueChanged(CJelControl*, int value) override { log.push_back("value " + std::to_string(value)); }
    void OnDataChanged(CJelControl*, const void* data) override {
        log.push_back(std::string("data ") + static_cast<const char*>(data));
    }
    bool GetDefaultValue(CJelControl*, int* value) override {
        *value = 64;
        return true;
    }
    void OnBeginEdit(CJelControl*) override { log.push_back("begin"); }
    void OnEndEdit(CJelControl*) override { log.push_back("end"); }
    bool OnEditFinished(CJelControl*) override {
        log.push_back("finished");
        return false;
    }
    bool OnLButtonDown(CJelControl*, int, int, int) override { return takePress; }
    Log log;
    bool takePress = false;
};

// Builds a window on a fake view with one layer. The tests call the mouse handlers directly, while
// keys go through the window to whichever field holds the key focus.
class CharEditTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared mouse must exist before the window and the fields use it, so it is acquired
        // first and released last.
        JelMouseAcquire();
        // 128 character cells stacked in one column, which makes the bitmap 2048 pixels high.
        font.Create(8, 128 * 16); // cells of 8 x 16
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        layer.Create(0, 0, 400, 300, &window);
        layer.Show(false);
    }
    void TearDown() override {
        // The fields go first, while the layer, the window and the mouse that they may still hold
        // are alive. Destroying the unused one is allowed.
        field.Destroy();
        other.Destroy();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        JelMouseRelease();
    }
    EditTextDescriptor Descriptor(int step = 1) {
        EditTextDescriptor d{};
        d.x = 20;
        d.y = 30;
        d.m_pBmpChar = &font;
        d.m_iLines = 1;
        d.m_iColumns = 10;
        d.min = 0;
        d.max = 127;
        d.step = step;
        d.selectionColor = 0x7F7F7FFF;
        d.caretColor = 0x7F7F7FFF;
        // Value change per pixel of a value drag: 1.28 normally and 0.1 with Shift. The plain drag
        // goes by step instead.
        d.coarseStep = 1.28f;
        d.fineStep = 0.1f;
        return d;
    }
    // Needs a field that has already been created. The listener is set before the field joins the
    // layer.
    void Attach(CJelCtrlCharEditText& f) {
        f.SetListener(&owner);
        layer.AddControl(&f, false);
        f.Show(false);
    }
    // Some field must hold the key focus before this is called, as the focus is used without a
    // check.
    void Key(int character, int modifiers = 0) { window.GetKeyFocus()->HandleKeyDown(character, 0, modifiers); }
    void Type(const char* text) {
        for (const char* p = text; *p; ++p)
            Key(*p);
    }
    CJelMouse* Mouse() { return CJelMouse::Get(); }
    // The cast turns the field into the listener type that the mouse stores, so that both sides
    // compare the same base object.
    bool Captured(CJelCtrlCharEditText& f) { return Mouse()->GetCapture() == static_cast<CJelMouseListener*>(&f); }

    FakeView view{400, 300};
    CJelWindow window;
    CJelWindowLayer layer;
    CJelBmp font;
    Owner owner;
    CJelCtrlCharEditText field;
    CJelCtrlCharEditText other;
};

TEST_F(CharEditTextTest, CreationChecksTheDescriptor) {
    struct Case {
        const char* name;
        void (*spoil)(EditTextDescriptor&);
    };
    // Each case spoils one member of a descriptor that is otherwise good, so a refusal can only
    // come from that member.
    const Case cases[] = {
        {"no character bitmap", [](EditTextDescriptor& d) { d.m_pBmpChar = nullptr; }},
        {"no columns", [](EditTextDescriptor& d) { d.m_iColumns = 0; }},
        {"no lines", [](EditTextDescriptor& d) { d.m_iLines = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditTextDescriptor d = Descriptor();
        c.spoil(d);
        EXPECT_FALSE(field.Create(&d, kKind, 1));
        EXPECT_FALSE(field.CreateValueEdit(&d, kKind, 1));
        EXPECT_FALSE(field.IsCreated());
    }
    EXPECT_FALSE(field.Create(nullptr, kKind, 1));

    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.Create(&d, kKind, 2));
    EXPECT_EQ(field.GetRect(), (JelRect{20, 30, 100, 46})); // 10 cells of 8, one line of 16
    EXPECT_TRUE(field.IsEnabled());
    ASSERT_TRUE(other.CreateValueEdit(&d, kKind, 3));
    // A value field is one pixel wider than a plain one, 20 + 80 + 1, and its frame reaches 3
    // pixels beyond it on all sides: 20 - 3 = 17 and 101 + 3 = 104.
    EXPECT_EQ(other.GetRect(), (JelRect{20, 30, 101, 46}));
    EXPECT_EQ(other.GetFrameRect(), (JelRect{17, 27, 104, 49}));
    EXPECT_TRUE(other.IsDragValueMode());
    EXPECT_TRUE(other.TakesFocusOnClick());
}

TEST_F(CharEditTextTest, ReturnReportsOnceWhileEscapeAndFocusLossDropTheEdit) {
    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.Create(&d, kKind, 0));
    ASSERT_TRUE(other.Create(&d, kKind, 1));
    Attach(field);
    Attach(other);
    field.SetText("Name", false);

    // A null text starts the edit from the current one with the caret at its end, so the x lands
    // behind Name. A second start during an edit is refused and leaves the text alone.
    EXPECT_TRUE(field.BeginEdit(nullptr));
    EXPECT_FALSE(field.BeginEdit("ignored"));
    EXPECT_TRUE(field.HasKeyFocus());
    Type("x");
    EXPECT_STREQ(field.GetText(), "Namex");
    // 27 is Escape: it ends the edit, gives up the key focus and restores the text.
    Key(27);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_FALSE(field.HasKeyFocus());
    EXPECT_STREQ(field.GetText(), "Name");

    field.BeginEdit(nullptr);
    // The first field loses the focus without any key of its own; that counts as cancelling and
    // not as accepting.
    other.BeginEdit("B"); // another field takes the key focus
    EXPECT_FALSE(field.IsEditing());
    EXPECT_STREQ(field.GetText(), "Name");
    Key(27);

    field.BeginEdit(nullptr);
    field.OnLButtonDown(Mouse(), 2, 2, 0); // a press inside keeps the edit
    field.OnLButtonUp(Mouse(), 2, 2, 0);
    EXPECT_TRUE(field.IsEditing());
    // Clears what the press inside the field may have logged, so that only the report of Return
    // (13) remains.
    owner.log.clear();
    Key(31); // caret to the end
    Type("y");
    Key(13);
    EXPECT_EQ(owner.log, (Log{"data Namey"}));
    EXPECT_FALSE(field.IsEditing());
    EXPECT_STREQ(field.GetText(), "Name"); // the owner answers with SetText
}

// Dragging up lowers y and raises the value. With step 10, one pixel up from 7 gives 10 and one
// down gives 0, both multiples of the step; three up from 120 would pass the maximum and stops at
// 127. Shift counts single units without snapping: two up from 7 is 9.
TEST_F(CharEditTextTest, PlainDragSnapsToTheStep) {
    struct Case {
        int step, value, dy, modifiers;
        Log expected;
    };
    const Case cases[] = {
        {10, 7, -1, 0, {"value 10"}},     {10, 7, 1, 0, {"value 0"}}, {10, 120, -3, 0, {"value 127"}},
        {10, 7, -2, kShift, {"value 9"}}, {0, 7, -5, 0, {}}, // name fields: nothing moves, nothing divides by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " dy " << c.dy);
        const EditTextDescriptor d = Descriptor(c.step);
        ASSERT_TRUE(field.Create(&d, kKind, 0));
        Attach(field);
        field.SetValue(c.value, false);
        field.OnLButtonDown(Mouse(), 5, 8, 0);
        ASSERT_TRUE(Captured(field));
        // Drops the begin report of the press, leaving only what the move causes.
        owner.log.clear();
        field.OnMouseMove(Mouse(), 5, 8 + c.dy, c.modifiers);
        EXPECT_EQ(owner.log, c.expected);
        owner.log.clear();
        field.OnLButtonUp(Mouse(), 5, 8, 0);
        EXPECT_EQ(owner.log, (Log{"end", "finished"}));
        // The next case creates the same field again with another step, so it has to be taken down
        // first.
        field.Destroy();
    }
}

TEST_F(CharEditTextTest, PressTakenByTheOwnerOrCommandResets) {
    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.Create(&d, kKind, 0));
    Attach(field);
    owner.takePress = true;
    field.OnLButtonDown(Mouse(), 5, 8, 0);
    // A press taken by the owner must leave no trace in the field: no capture and no begin.
    EXPECT_FALSE(Captured(field));
    EXPECT_TRUE(owner.log.empty());

    owner.takePress = false;
    field.OnLButtonDown(Mouse(), 5, 8, kCommand);
    // The 64 comes from the owner's GetDefaultValue. The field takes it over itself and sends no
    // value report.
    EXPECT_EQ(field.GetValue(), 64);
    EXPECT_EQ(owner.log, (Log{"begin"}));
    field.OnLButtonUp(Mouse(), 5, 8, 0);
}

TEST_F(CharEditTextTest, ValueDragOvershootsAndComesBack) {
    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.CreateValueEdit(&d, kKind, 0));
    Attach(field);
    field.SetValue(120, false);
    // The handler is called directly, so y = 100 may lie below the field; only the distance from
    // here counts. At 0.1 per pixel, y = 20 is 80 pixels up and adds 8 to 120.
    field.OnLButtonDown(Mouse(), 5, 100, 0);
    EXPECT_TRUE(field.HasKeyFocus());
    for (int y : {20, 10, 29}) // fine steps of 0.1: 128, 129, 127.1
        field.OnMouseMove(Mouse(), 5, y, kShift);
    // The three moves give one report, because each is limited to the same 127. The drag keeps its
    // unlimited value inside, so the pointer has to come back below 127 before the value moves.
    EXPECT_EQ(owner.log, (Log{"value 127"}));
    field.OnMouseMove(Mouse(), 5, 32, kShift); // 126.8
    field.OnLButtonUp(Mouse(), 5, 32, 0);
    // 126.8 is cut to 126, not rounded. A value field sends no begin or end around its drag.
    EXPECT_EQ(owner.log, (Log{"value 127", "value 126", "finished"}));
}

TEST_F(CharEditTextTest, DoubleClickEditsOrActsAsAPress) {
    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.CreateValueEdit(&d, kKind, 0));
    Attach(field);
    field.SetText("42", false);
    // With editing by double click switched off, the second click has to behave like the first: it
    // captures the mouse and can start a drag.
    field.SetDoubleClickEdits(false);
    field.OnLButtonDblClk(Mouse(), 5, 8, 0);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_TRUE(Captured(field));
    field.OnLButtonUp(Mouse(), 5, 8, 0);

    field.SetDoubleClickEdits(true);
    field.OnLButtonDblClk(Mouse(), 5, 8, 0);
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(field.GetKeyFocusIndex(), 1);
    // The edit starts with both characters of 42 selected, so the 7 typed next replaces them.
    EXPECT_EQ(field.GetEngine()->GetSelectionStart(), 0);
    EXPECT_EQ(field.GetEngine()->GetSelectionEnd(), 2);
    Type("7");
    EXPECT_STREQ(field.GetText(), "7");
}

TEST_F(CharEditTextTest, ArrowKeysProposeSteppedValues) {
    struct Case {
        int value, key;
        Log expected;
    };
    // A proposal stops at the limits: 28 takes 126 one step down to 116, while 31 takes 5 to 0 and
    // not to -5. At 127 there is nothing left to raise, so no report is sent.
    const Case cases[] = {
        {126, 29, {"value 127"}}, {127, 30, {}}, {126, 28, {"value 116"}}, {5, 31, {"value 0"}}, {5, 'a', {}},
    };
    const EditTextDescriptor d = Descriptor(10);
    ASSERT_TRUE(field.Create(&d, kKind, 0));
    Attach(field);
    // Keys reach the field only with the key focus, and no edit is started, so the arrows change
    // the value instead of moving a caret.
    field.SetKeyFocus(0);
    for (const Case& c : cases) {
        owner.log.clear();
        field.SetValue(c.value, false);
        Key(c.key);
        EXPECT_EQ(owner.log, c.expected) << c.value << " key " << c.key;
        // The key only proposes a value; the field keeps its own until the owner sets it.
        EXPECT_EQ(field.GetValue(), c.value);
    }
}

TEST_F(CharEditTextTest, ClipboardKeysCopyAndPasteText) {
    const EditTextDescriptor d = Descriptor();
    ASSERT_TRUE(field.Create(&d, kKind, 0));
    Attach(field);
    field.BeginEdit("hello");
    Key('a', kCommand);
    Key('c', kCommand);
    Key('x', kCommand);
    // Command with x leaves the text in place, so nothing is lost even though all of it was
    // selected.
    EXPECT_STREQ(field.GetText(), "hello");
    char buffer[16];
    CJelClipboard clipboard;
    clipboard.Open(nullptr);
    ASSERT_TRUE(clipboard.GetText(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "hello");

    // Pastes over a known text and returns the result, so kept means that the paste was refused. A
    // null argument puts a record of another type on the clipboard instead of text.
    auto pasteOver = [&](const char* text) {
        field.SetText("kept", false);
        clipboard.Clear();
        if (text)
            clipboard.SetText(text);
        else
            clipboard.SetData(CJelClipboard::MakeTypeId("Y5p_"), "rec", 3);
        Key('v', kCommand);
        return std::string(field.GetText());
    };
    EXPECT_EQ(pasteOver("pasted"), "pasted");
    EXPECT_STREQ(field.GetEngine()->GetText(), "pasted");
    // The last letter is two bytes outside ASCII. The whole paste is refused; the plain letters
    // before it are not taken either.
    EXPECT_EQ(pasteOver("caf\xC3\xA9"), "kept");
    EXPECT_EQ(pasteOver(nullptr), "kept"); // no text on the clipboard
    EXPECT_EQ(pasteOver(std::string(2048, 'a').c_str()), "kept");
    // 2047 characters and the closing zero make 2048 bytes, the most that is accepted; one more is
    // refused instead of being cut short. The ten columns of the field do not limit the text.
    EXPECT_EQ(pasteOver(std::string(2047, 'a').c_str()).size(), 2047u);
    clipboard.Close();
}

TEST_F(CharEditTextTest, DrawsFillAndAlignedDisplayText) {
    EditTextDescriptor d = Descriptor();
    d.fillColor = 0xFF202020;
    ASSERT_TRUE(field.CreateValueEdit(&d, kKind, 0)); // 81 x 16 at (20, 30), frame 3
    Attach(field);
    field.SetTextColor(0xFFFF0000);
    field.SetText("88", false);
    // Columns of the field that hold red text pixels, for each alignment.
    auto redColumns = [&](int alignment) {
        // All three passes draw into the same bitmap, so the fill has to cover the earlier text;
        // red columns left from another alignment would break the bounds below.
        field.GetEngine()->SetAlignment(alignment);
        field.Draw(layer.GetOffscreen(), true);
        std::vector<int> columns;
        for (int x = 20; x < 101; ++x)
            for (int y = 30; y < 46; ++y)
                if (((y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y) >> 16) & 0xFF) > 0x80) {
                    // A column counts once, at its first red pixel, and is stored relative to the
                    // field's left edge. The fill has only 0x20 of red and stays below the limit
                    // of 0x80.
                    columns.push_back(x - 20);
                    break;
                }
        return columns;
    };
    const std::vector<int> left = redColumns(0), centre = redColumns(1), right = redColumns(2);
    ASSERT_FALSE(left.empty());
    // The bounds are loose halves and a middle part of the 81 columns, so they test the alignment
    // without depending on the exact shape of the characters.
    EXPECT_LT(left.back(), 40);
    EXPECT_GT(centre.front(), 20);
    EXPECT_LT(centre.back(), 60);
    EXPECT_GT(right.front(), 40);
    EXPECT_EQ(y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), 17, 27), 0xFF202020u); // the frame area is filled
}

} // namespace
