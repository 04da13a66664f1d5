// The list control's items, scrolling and gestures. Its listener answers selection requests the
// way the browser does, by calling SetItemSelected, and logs every notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ListBox.h"
#include "tests/framework/ControlRig.h"

namespace {

using Log = std::vector<std::string>;
// Modifier bits that a test may join with |, as in kCommand | kShift, which gives 3.
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kControl = 8;

// What a and b mean depends on the code: a is the wanted state in a selection request but an item
// index for activation, drag and context click, and b is a pointer whose type also changes with
// the code. A new case has to cast b to the type that belongs to its code.
class Selector : public CJelControlListener {
public:
    bool OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) override {
        auto* list = static_cast<CJelCtrlList*>(control);
        switch (code) {
        // The request is answered before the handler returns, so the next request of the same
        // press already meets the updated selection.
        case kListRequestSelect: {
            const int index = reinterpret_cast<CJelCtrlListItem*>(b)->index;
            log.push_back((a ? "select " : "deselect ") + std::to_string(index));
            list->SetItemSelected(index, a != 0);
            break;
        }
        case kListSelectionDone:
            log.push_back("done");
            break;
        case kListItemActivated:
            log.push_back("activate " + std::to_string(a));
            break;
        // The fields behind b are turned into text during the call, so the log keeps no pointer
        // into the list's data.
        case kListDragStart: {
            const auto* s = reinterpret_cast<const ListDragStart*>(b);
            log.push_back("drag " + std::to_string(a) + " at " + std::to_string(s->screenX) + "," +
                          std::to_string(s->screenY) + " in cell " + std::to_string(s->cellOffsetX) + "," +
                          std::to_string(s->cellOffsetY));
            break;
        }
        case kListContextClick: {
            const auto* p = reinterpret_cast<const JelPoint*>(b);
            log.push_back("context " + std::to_string(a) + " at " + std::to_string(p->x) + "," + std::to_string(p->y));
            break;
        }
        default:
            log.push_back("code " + std::to_string(code));
        }
        return true;
    }
    // Swapping with an empty log hands over the entries and clears them in one step, so each check
    // sees only what was notified since the last Take.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

// 4 columns x 2 rows of 20 x 20 cells at (10, 20) in the layer.
class ListBoxTest : public y5test::ControlRig {
protected:
    void SetUp() override {
        ControlRig::SetUp();
        y5test::FillStrip(font, 8, 1, 128);
        d.x = 10;
        d.y = 20;
        d.w = 80;
        d.h = 40;
        d.fontBitmap = &font;
        d.columns = 4;
        d.rows = 2;
        d.extendedSelection = 1;
        d.dragSource = 1;
        ASSERT_TRUE(list.Create(&d, 1, 0));
        layer.AddControl(&list, false);
        list.Show(false);
        list.SetListener(&selector);
        // Seven items in eight cells leave cell 7 free, and the tests click there when they need
        // empty space. They also make one full line of four and a second line of three.
        for (int i = 0; i < 7; ++i)
            ASSERT_NE(list.AddItem(), nullptr);
    }
    // Control-local centre of the visible cell of an item on the first page.
    static int X(int index) { return (index % 4) * 20 + 5; }
    static int Y(int index) { return (index / 4) * 20 + 5; }
    // Sends the press alone, without a release, and returns just the notifications not yet taken.
    // A call whose result is ignored therefore also clears the log.
    Log Press(int index, int modifiers) {
        list.OnLButtonDown(mouse, X(index), Y(index), modifiers);
        return selector.Take();
    }

    CJelBmp font;
    ListDescriptor d;
    CJelCtrlList list;
    Selector selector;
};

TEST_F(ListBoxTest, PressesAskTheListenerToSelect) {
    list.SetItemSelected(0, true);
    // SetItemSelected itself notifies nobody, so the log starts with the press. A plain press
    // first asks to drop the old selection, then to select the new item, and ends with a single
    // "done".
    EXPECT_EQ(Press(1, 0), (Log{"deselect 0", "select 1", "done"}));
    EXPECT_EQ(list.GetPressState(), 1);
    EXPECT_EQ(list.GetPressedItem(), 1);
    list.SetItemSelected(3, true);
    // Item 1 is selected as well, yet a plain press on the selected item 3 doesn't ask to drop it,
    // so a multiple selection survives the press.
    EXPECT_EQ(Press(3, 0), Log{}); // already selected: no request
    EXPECT_EQ(Press(4, kCommand | kShift), Log{}); // Command wins; the release toggles
    EXPECT_EQ(list.GetPressState(), 2);

    list.SetItemSelected(2, true); // 1, 2 and 3 selected
    list.SetItemSelected(1, false);
    // Items 2 and 3 are selected at this point. The range up to 5 asks only for the items that
    // still lack selection, 4 and 5.
    EXPECT_EQ(Press(5, kShift), (Log{"select 4", "select 5", "done"}));
    EXPECT_EQ(list.GetPressState(), 3);
    for (int i = 0; i < 7; ++i)
        list.SetItemSelected(i, false);
    // With nothing selected there is no item to extend from, so the range starts at item 0.
    EXPECT_EQ(Press(5, kShift),
              (Log{"select 0", "select 1", "select 2", "select 3", "select 4", "select 5", "done"}));

    list.GetItem(6)->enabled = 0;
    // Items 0 to 5 are still selected here. A press on a disabled item asks for no deselection
    // either, and it puts the press state back to 0.
    EXPECT_EQ(Press(6, 0), Log{});
    EXPECT_EQ(list.GetPressState(), 0);
    // Empty space (cell 7): only a Control press reports, as a context click at the layer point.
    EXPECT_TRUE(list.OnLButtonDown(mouse, X(7), Y(7), 0));
    EXPECT_TRUE(list.OnLButtonDown(mouse, X(7), Y(7), kControl));
    // The local point is X(7) = 65, Y(7) = 25. Adding the list's position (10, 20) gives 75,45,
    // and -1 stands for no item. The plain press before it left no entry.
    EXPECT_EQ(selector.Take(), (Log{"context -1 at 75,45"}));
}

TEST_F(ListBoxTest, DoubleClickActivatesEnabledItemsOnly) {
    list.SetItemSelected(0, true);
    EXPECT_TRUE(list.OnLButtonDblClk(mouse, X(2), Y(2), 0));
    // The double click selects first and activates last, and unlike a plain press it sends no
    // "done".
    EXPECT_EQ(selector.Take(), (Log{"deselect 0", "select 2", "activate 2"}));
    list.GetItem(1)->enabled = 0;
    // A disabled item takes the double click without notifying anyone, while empty space returns
    // false.
    EXPECT_TRUE(list.OnLButtonDblClk(mouse, X(1), Y(1), 0));
    EXPECT_FALSE(list.OnLButtonDblClk(mouse, X(7), Y(7), 0));
    EXPECT_EQ(selector.Take(), Log{});
}

TEST_F(ListBoxTest, ADragStartsAtTheFourthPixelOnce) {
    Press(5, 0);
    // The distances along both axes are added: 2 + 1 = 3 is too little, and 2 + 2 = 4 starts the
    // drag. The longer move after it returns false because this press has already started its
    // drag.
    EXPECT_FALSE(list.OnMouseMove(mouse, X(5) + 2, Y(5) + 1, 0));
    EXPECT_TRUE(list.OnMouseMove(mouse, X(5) + 2, Y(5) + 2, 0));
    EXPECT_FALSE(list.OnMouseMove(mouse, X(5) + 9, Y(5) + 9, 0));
    // Screen position is the view's screen origin plus the list's position plus the local point.
    // The cell offset runs from the pointer to the cell's corner: the pointer is at 27 and the
    // cell starts at 20, so 20 - 27 = -7.
    const int sx = y5test::FakeView::kScreenX + 10 + X(5) + 2, sy = y5test::FakeView::kScreenY + 20 + Y(5) + 2;
    EXPECT_EQ(selector.Take(), (Log{"drag 5 at " + std::to_string(sx) + "," + std::to_string(sy) + " in cell -7,-7"}));
}

TEST_F(ListBoxTest, ContextClicksOnReleaseOrOnPress) {
    EXPECT_FALSE(list.OnRButtonDown(mouse, X(2), Y(2), 0));
    // The press was on item 2 but the release is over empty space, and the release point decides
    // what is reported.
    EXPECT_TRUE(list.OnRButtonUp(mouse, X(7), Y(7), 0));
    list.SetContextClickOnPress(true);
    list.OnRButtonDown(mouse, X(2), Y(2), 0);
    list.OnRButtonDown(mouse, X(7), Y(7), 0); // empty space: nothing on a press
    list.OnRButtonUp(mouse, X(2), Y(2), 0);
    // The first entry comes from the release in the default mode. The second comes from the press
    // on item 2, at 45 + 10 and 5 + 20, and the release after it adds nothing.
    EXPECT_EQ(selector.Take(), (Log{"context -1 at 75,45", "context 2 at 55,25"}));
}

TEST_F(ListBoxTest, TopLineStaysWithinTheRoundedLineCount) {
    list.SetTopLine(5);
    // 7 / 4 + 0.5 = 2.25 gives two lines, so the highest top line is 1 and the request for 5 is
    // cut to it.
    EXPECT_EQ(list.GetTopLine(), 1); // 7 items: lines 0 and 1
    EXPECT_EQ(list.GetItemIndexAt(X(0), Y(0)), 4);
    EXPECT_EQ(list.GetCellOfIndex(5), 1);
    EXPECT_EQ(list.GetCellOfIndex(0), -1);
    list.RemoveItem(6);
    list.RemoveItem(5);
    list.SetTopLine(1);
    list.SetTopLine(1);
    EXPECT_EQ(list.GetTopLine(), 0); // 5 items: 1.25 + 0.5 gives one line

    list.ScrollToItem(4, 1);
    EXPECT_EQ(list.GetTopLine(), 0);
    EXPECT_FALSE(list.IsItemOutOfView(4));
}

TEST_F(ListBoxTest, ItemsKeepTheirIndexesAndTheLimit) {
    CJelCtrlListItem* inserted = list.InsertItem(2);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->index, 2);
    EXPECT_EQ(list.GetItem(7)->index, 7);
    // The list holds 8 items after the insertion, so 9 lies past the end and is refused.
    EXPECT_EQ(list.InsertItem(9), nullptr);
    EXPECT_TRUE(list.RemoveItem(0));
    EXPECT_EQ(list.GetItem(1), inserted);
    // Removing item 0 moves the inserted item down by one. Its pointer stays valid and its stored
    // index follows the new place.
    EXPECT_EQ(inserted->index, 1);
    EXPECT_FALSE(list.RemoveItem(7));

    char text[8];
    EXPECT_EQ(inserted->GetText(text, sizeof text), nullptr);
    inserted->SetText(std::string(300, 'a').c_str());
    // Text is cut to 256 characters when it is set, and GetText cuts again to the caller's buffer:
    // 8 bytes take 7 characters and the terminator.
    EXPECT_EQ(inserted->Text().size(), 256u);
    ASSERT_NE(inserted->GetText(text, sizeof text), nullptr);
    EXPECT_STREQ(text, "aaaaaaa");

    ListDescriptor limited = d;
    limited.itemLimit = 1;
    CJelCtrlList one;
    ASSERT_TRUE(one.Create(&limited, 1, 1));
    ASSERT_NE(one.AddItem(), nullptr);
    EXPECT_EQ(one.AddItem(), nullptr);
    EXPECT_EQ(one.GetItemCount(), 1);
    one.SetTopLine(0);
    EXPECT_TRUE(one.RemoveItem(0));
    EXPECT_EQ(one.GetItemCount(), 0);
    EXPECT_EQ(one.GetTopLine(), 0);

    // Each copy breaks exactly one need of Create, so a refusal can be traced to the missing font,
    // the zero height or the zero columns. The null descriptor is the fourth case.
    ListDescriptor noFont = d, flat = d, noGrid = d;
    noFont.fontBitmap = nullptr;
    flat.h = 0;
    noGrid.columns = 0;
    for (ListDescriptor* bad : {static_cast<ListDescriptor*>(nullptr), &noFont, &flat, &noGrid}) {
        CJelCtrlList refused;
        EXPECT_FALSE(refused.Create(bad, 1, 2));
        EXPECT_FALSE(refused.IsCreated());
    }
}

TEST_F(ListBoxTest, ColumnMajorGridsRunDownTheColumns) {
    ListDescriptor columns = d;
    columns.columnMajor = 1;
    CJelCtrlList down;
    ASSERT_TRUE(down.Create(&columns, 1, 3));
    for (int i = 0; i < 5; ++i)
        down.AddItem();
    // In a column-major grid a line is a column, so the 4 x 2 grid has 2 items per line and 4
    // visible lines.
    EXPECT_EQ(down.GetItemsPerLine(), 2);
    EXPECT_EQ(down.GetVisibleLineCount(), 4);
    EXPECT_EQ(down.GetItemIndexAt(25, 5), 2); // second column, first row
    JelPoint p{};
    // Item 3 is in column 1, row 1, at local (20, 20). The position comes back in layer
    // coordinates, with the list's (10, 20) added, whereas GetItemIndexAt takes a local point.
    down.GetItemPosition(p, 3);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
}

} // namespace
