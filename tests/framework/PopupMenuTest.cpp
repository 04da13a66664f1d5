// Popup menus and message boxes: the item model without a display, then tracking and alerts on a
// virtual display, answered by a second client that reads the shown texts and clicks or types.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/XTestWindow.h"
#include "tests/support/XUser.h"

namespace {

// The calls build one list step by step, so each index below refers to the order left by the calls
// before it. Menu and item indices count from 0.
TEST(PopupMenuModelTest, ItemsNeedAMenuAndAnIndexThatNamesOne) {
    CJelPopupMenu menu;
    EXPECT_FALSE(menu.InsertItem(0, 1, "A", 0));
    EXPECT_EQ(menu.GetItemCount(), 0);
    ASSERT_TRUE(menu.Create(3));
    EXPECT_FALSE(menu.Create(4)); // the first menu stays
    EXPECT_EQ(menu.MenuId(), 3);

    // Inserting at the current count appends, and inserting at 0 pushes the rest down, so the four
    // calls end as Nine, Ten, separator, Twelve. Index 5 is beyond the count of 4 and is refused
    // without changing the list.
    ASSERT_TRUE(menu.InsertItem(0, 10, "Ten", 0));
    ASSERT_TRUE(menu.InsertItem(1, 99, "ignored", 1)); // a separator whatever id and text
    ASSERT_TRUE(menu.InsertItem(2, 12, "Twelve", 2));  // disabled
    ASSERT_TRUE(menu.InsertItem(0, 9, "Nine", 0));     // in front
    EXPECT_FALSE(menu.InsertItem(5, 1, "past the end", 0));
    ASSERT_EQ(menu.GetItemCount(), 4);
    // The reference is read again after SetItemText below, which works only because Items gives
    // the menu's own list and not a snapshot.
    const auto& items = menu.Items();
    EXPECT_EQ(items[0].text, "Nine");
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[2].id, 0);
    EXPECT_TRUE(items[2].text.empty());
    EXPECT_FALSE(items[3].enabled);
    EXPECT_TRUE(items[1].enabled);

    // With four items the valid indices are 0 to 3, so 4 and -1 are refused. A menu is also
    // refused as its own submenu, which would make an endless chain.
    EXPECT_FALSE(menu.SetItemText(4, "x"));
    EXPECT_FALSE(menu.EnableItem(-1, true));
    EXPECT_FALSE(menu.CheckItem(4, 1));
    EXPECT_FALSE(menu.SetSubmenu(0, &menu));
    EXPECT_TRUE(menu.SetItemText(1, "Ten!"));
    EXPECT_EQ(items[1].text, "Ten!");

    menu.Destroy();
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_FALSE(menu.CheckItem(0, 1));
}

TEST(PopupMenuModelTest, OnlyOneMarkAndNoSubmenuMakeAPopUpButtonMenu) {
    // A nonzero mark counts whatever its sign, so -1 is as good as 1. The last row has the same
    // marks as the first, which leaves the submenu as the sole reason for its different answer.
    const struct {
        int marks[3];
        bool submenu;
        bool popUp;
    } cases[] = {
        {{0, 1, 0}, false, true},  {{0, -1, 0}, false, true}, {{0, 0, 0}, false, false},
        {{1, 1, 0}, false, false}, {{0, 1, 0}, true, false},
    };
    for (const auto& c : cases) {
        CJelPopupMenu menu, sub;
        menu.Create(1);
        sub.Create(2);
        for (int i = 0; i < 3; ++i) {
            menu.InsertItem(i, i, "item", 0);
            menu.CheckItem(i, c.marks[i]);
        }
        if (c.submenu)
            menu.SetSubmenu(2, &sub);
        EXPECT_EQ(menu.IsPopUpStyle(), c.popUp) << c.marks[0] << c.marks[1] << c.marks[2] << c.submenu;
    }
}

TEST(PopupMenuModelTest, WithoutAWindowOrAViewNothingIsShown) {
    CJelPopupMenu menu;
    menu.Create(1);
    menu.InsertItem(0, 7, "Seven", 0);
    // Here 0 means that no menu was shown, which differs from the -1 that TrackPopupMenu gives for
    // a menu shown and then dismissed.
    EXPECT_EQ(menu.TrackPopupMenu(0, 0, nullptr), 0);
    EXPECT_EQ(menu.TrackPopupMenuId(0, 0, nullptr), 0);
    CJelWindow closed; // no content view
    EXPECT_EQ(menu.TrackPopupMenu(0, 0, &closed), 0);
    EXPECT_EQ(menu.TrackPopupMenuId(0, 0, &closed), 0);
}

using User = y5test::XUser;

class PopupMenuXTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        // The virtual display has to be chosen before anything connects to a server: the host
        // window comes next, and Hand later opens the default display.
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(400, 300);
        ASSERT_TRUE(host->Ok());
        JelMouseAcquire();
        // A view of 800 by 600 at scale 0.5 covers 400 by 300, the size of the host window.
        view = y5::CreatePlatformView(host->Handle(), 800, 600, 0.5f);
        ASSERT_NE(view, nullptr);
        window.SetPlatformViews(host->Handle(), view);
        view->Bind(&window);
        // The ids 100 to 102 differ from the positions 0 to 2, so a test can tell which of the two
        // a tracking call returned.
        ASSERT_TRUE(menu.Create(3));
        for (int i = 0; i < 3; ++i)
            menu.InsertItem(i, 100 + i, ("Item " + std::to_string(i)).c_str(), 0);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped or failed early, and then there is no view to take
        // down. Otherwise the window lets go of the view before it is deleted, because the window
        // itself lives on until the fixture is destroyed.
        if (view) {
            window.OnDestroy();
            window.SetPlatformViews(nullptr, nullptr);
            delete view;
            JelMouseRelease();
        }
    }
    // The point is relative to the menu window w; add the window's origin to get screen
    // coordinates.
    static JelPoint RowCentre(User& u, Window w, int row) { return y5test::MenuRowCentre(u, w, row); }

    // Members are destroyed in reverse order, so the server declared first outlives the host
    // window that is connected to it.
    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    y5::JelView* view = nullptr;
    CJelWindow window;
    CJelPopupMenu menu;
};

TEST_F(PopupMenuXTest, AClickedItemReportsItsMenuAndPosition) {
    std::string shown;
    {
        // The user has to be ready first, since TrackPopupMenu returns only when the menu has been
        // answered.
        User user(
            [&](User& u, Window w) {
                shown = u.Text(w, "_JEL_ITEMS");
                const JelPoint p = RowCentre(u, w, 1);
                u.Click(w, p.x, p.y);
            },
            "_JEL_ITEMS");
        // The answer packs the menu id above the low 16 bits and the position below: menu 3, row 1
        // gives 0x30001.
        EXPECT_EQ(menu.TrackPopupMenu(20, 20, &window), 0x30001);
    }
    EXPECT_EQ(shown, "Item 0\nItem 1\nItem 2\n");
    {
        User user([&](User& u, Window w) { u.Click(w, RowCentre(u, w, 2).x, RowCentre(u, w, 2).y); }, "_JEL_ITEMS");
        // The Id variant returns the item's own id, 100 + 2 for row 2, with no menu id in it.
        EXPECT_EQ(menu.TrackPopupMenuId(20, 20, &window), 102);
    }
}

TEST_F(PopupMenuXTest, AChoiceInASubmenuReportsTheSubmenusId) {
    CJelPopupMenu sub;
    ASSERT_TRUE(sub.Create(5));
    sub.InsertItem(0, 500, "Deep", 0);
    menu.InsertItem(3, 0, "More", 0);
    menu.EnableItem(1, false);
    ASSERT_TRUE(menu.SetSubmenu(3, &sub));
    std::string deep;
    User user(
        [&](User& u, Window w) {
            // Down skips the disabled item: 0, 2, then the submenu's parent.
            for (int i = 0; i < 3; ++i)
                u.Key(w, XK_Down);
            u.Key(w, XK_Right);
            // Both menus carry _JEL_ITEMS, so w is passed along to tell the newly opened submenu
            // from its parent. Keys still go to w afterwards, yet Return chooses in the submenu.
            const Window s = u.WaitFor("_JEL_ITEMS", w);
            deep = u.Text(s, "_JEL_ITEMS");
            u.Key(w, XK_Return);
        },
        "_JEL_ITEMS");
    // The high half is 5, the submenu's id, and not the 3 of the menu that was tracked; the low
    // half is row 0 of the submenu.
    EXPECT_EQ(menu.TrackPopupMenu(20, 20, &window), 0x50000);
    EXPECT_EQ(deep, "Deep\n");
}

TEST_F(PopupMenuXTest, DismissingChoosesNothing) {
    {
        User user([](User& u, Window w) { u.Key(w, XK_Escape); }, "_JEL_ITEMS");
        // The two calls report a dismissal differently, -1 here and 0 from TrackPopupMenuId, so an
        // item with id 0 would look like no choice there.
        EXPECT_EQ(menu.TrackPopupMenu(20, 20, &window), -1);
    }
    {
        // A press outside every menu.
        User user([](User& u, Window w) { u.Click(w, -50, -50); }, "_JEL_ITEMS");
        EXPECT_EQ(menu.TrackPopupMenuId(20, 20, &window), 0);
    }
}

TEST_F(PopupMenuXTest, OneMarkedItemOpensUnderThePoint) {
    // ViewToScreen converts the point in place for the comparisons, while TrackPopupMenu is given
    // the same point in view coordinates.
    JelPoint point{100, 200};
    ASSERT_TRUE(view->ViewToScreen(point));
    for (int marks : {1, 2}) {
        // Marks from the first pass would otherwise remain. Row 2 is marked in both passes, and
        // the second adds row 0, which turns the menu back into an ordinary one.
        menu.CheckAllItems(0);
        menu.CheckItem(2, 1);
        if (marks == 2)
            menu.CheckItem(0, 1);
        JelPoint markedCentre{}, origin{};
        {
            User user(
                [&](User& u, Window w) {
                    // Positions are read while the menu is still open; Escape then closes it,
                    // hence the -1 below.
                    origin = u.Origin(w);
                    const JelPoint c = RowCentre(u, w, 2);
                    markedCentre = {origin.x + c.x, origin.y + c.y};
                    u.Key(w, XK_Escape);
                },
                "_JEL_ITEMS");
            EXPECT_EQ(menu.TrackPopupMenu(100, 200, &window), -1);
        }
        // With one mark the menu shifts so that the marked row's centre is level with the point.
        // With two, its top left corner sits on the point.
        if (marks == 1) {
            EXPECT_EQ(markedCentre.y, point.y);
        } else {
            EXPECT_EQ(origin.x, point.x);
            EXPECT_EQ(origin.y, point.y);
        }
    }
}

// The user's hand on the server's pointer and left button (XTest), from a connection of its own.
class Hand {
public:
    Hand() : d_(XOpenDisplay(nullptr)) {}
    ~Hand() {
        if (d_)
            XCloseDisplay(d_);
    }
    // A copy would close the same connection a second time.
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    void MoveTo(JelPoint p) {
        XTestFakeMotionEvent(d_, DefaultScreen(d_), p.x, p.y, CurrentTime);
        // XSync waits until the server has handled the request, so the next step finds the pointer
        // already moved.
        XSync(d_, False);
    }
    void Button(bool down) {
        XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
        XSync(d_, False);
    }

private:
    Display* d_;
};

// A pop-up button menu opened by a press, with its marked item under the pointer: a quick release
// of that press leaves the menu open for a later click; a release after the first moment chooses
// what is under the pointer, as at the end of a press-drag-release.
TEST_F(PopupMenuXTest, AQuickReleaseOfTheOpeningPressLeavesTheMenuOpen) {
    menu.CheckItem(2, 1);
    JelPoint point{100, 200};
    ASSERT_TRUE(view->ViewToScreen(point));
    const struct {
        int waitMs;   // before the release
        int dragRow;  // the row dragged to before the release; -1 for none
        int32_t code; // the answer
    } cases[] = {
        {0, -1, 0x30000},   // a quick click: open, then row 0 clicked
        {400, -1, 0x30002}, // a long still press: the marked row under the pointer
        {400, 1, 0x30001},  // a press-drag-release to row 1
    };
    for (const auto& c : cases) {
        Hand hand;
        hand.MoveTo(point);
        // The button goes down before tracking starts, so the menu opens with the press still
        // held.
        hand.Button(true);
        bool openAfterRelease = false;
        {
            User user(
                [&](User& u, Window w) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
                    // This callback runs beside the blocked tracking call, so it uses its own
                    // connection rather than share one between threads.
                    Hand inUserThread;
                    const JelPoint origin = u.Origin(w);
                    if (c.dragRow >= 0) {
                        const JelPoint row = RowCentre(u, w, c.dragRow);
                        inUserThread.MoveTo({origin.x + row.x, origin.y + row.y});
                    }
                    inUserThread.Button(false);
                    // After a long press the release itself is the answer, and openAfterRelease
                    // stays false.
                    if (c.waitMs > 0)
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    // The menu must still be the same window. Row 0 is then clicked because it
                    // differs from the marked row 2, so a release that wrongly chose would show up
                    // as 0x30002.
                    openAfterRelease = u.WaitFor("_JEL_ITEMS") == w;
                    if (openAfterRelease)
                        u.Click(w, RowCentre(u, w, 0).x, RowCentre(u, w, 0).y);
                },
                "_JEL_ITEMS");
            EXPECT_EQ(menu.TrackPopupMenu(100, 200, &window), c.code) << c.waitMs << " " << c.dragRow;
        }
        EXPECT_EQ(openAfterRelease, c.waitMs == 0) << c.waitMs;
    }
}

TEST_F(PopupMenuXTest, MessageBoxesShowTheirTextsAndReportTheButton) {
    const struct {
        int buttons;
        const char* labels;
        int answer; // 0: Return, otherwise the number of the button to click
        int result;
    } cases[] = {
        {0, "OK\n", 0, 1},
        {2, "Yes\nNo\n", 2, 2},
        {2, "Yes\nNo\n", 1, 1},
        {7, "OK\nCancel\nDon't Save\n", 3, 3},
    };
    for (const auto& c : cases) {
        std::string caption, text, labels;
        User user(
            [&](User& u, Window w) {
                caption = u.Text(w, "WM_NAME");
                text = u.Text(w, "_JEL_TEXT");
                labels = u.Text(w, "_JEL_BUTTONS");
                const std::vector<long> r = u.Numbers(w, "_JEL_BUTTON_RECTS");
                // Each button has four numbers, so button 3 starts at index 8 and needs 12 in all.
                // For answer 0 the index wraps around and at + 4 becomes 0, so the size test alone
                // would let it through; the check for 0 has to come first.
                const size_t at = static_cast<size_t>(c.answer - 1) * 4;
                if (c.answer == 0 || r.size() < at + 4)
                    u.Key(w, XK_Return);
                else
                    u.Click(w, static_cast<int>(r[at] + 5), static_cast<int>(r[at + 1] + 5));
            },
            "_JEL_BUTTONS");
        // The result is the button's number counted from 1, and Return picks the first. Should the
        // rectangles be missing, Return still closes the box and the test can go on to fail.
        EXPECT_EQ(ShowMessageBox("Failed to load a bank file.", "Y5 %s", c.buttons, 0), c.result) << c.buttons;
        EXPECT_EQ(caption, "Y5 %s"); // plain text, not a format
        EXPECT_EQ(text, "Failed to load a bank file.");
        EXPECT_EQ(labels, c.labels);
    }
}

} // namespace
