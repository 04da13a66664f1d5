// The panel base's popup menus and the controller popup of an assignable knob, over a real host:
// the menus' items, the check mark, the choices and learning.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/TextParsers.h"
#include "framework/PopupMenu.h"
#include "tests/editor/kit/KitRig.h"

namespace {

constexpr int32_t kTarget = kTimbreVdfCutoff; // a controller target (TimbreParamId 0..27)

// What the platform answers for a choice: menu id x 65536 + item index.
constexpr int32_t Choice(int menuId, int index) {
    return menuId * 65536 + index;
}

class ControllerPopupTest : public y5test::KitRig {
protected:
    void SetUp() override {
        KitRig::SetUp();
        Attach();
    }
    // The indexes of the checked items of the controller-number menu.
    std::vector<int> Checked() {
        std::vector<int> marks;
        const auto& items = panel.GetControllerNumberMenu()->Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].state != 0)
                marks.push_back(static_cast<int>(i));
        return marks;
    }
    std::string LearnText() { return panel.GetControlChangeMenu()->Items()[1].text; }
};

TEST_F(ControllerPopupTest, ControlChangeOpensNoneAndTheNinetySixControllersThenLearn) {
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    const CJelPopupMenu& top = *panel.GetControlChangeMenu();
    const CJelPopupMenu& numbers = *panel.GetControllerNumberMenu();
    EXPECT_EQ(top.MenuId(), 2);
    ASSERT_EQ(top.GetItemCount(), 2);
    EXPECT_EQ(top.Items()[0].text, "Control Change");
    EXPECT_EQ(top.Items()[0].id, 0);
    EXPECT_EQ(top.Items()[0].submenu, &numbers);
    EXPECT_EQ(top.Items()[1].text, "Learn");
    EXPECT_EQ(top.Items()[1].id, 0x200);

    EXPECT_EQ(numbers.MenuId(), 1);
    ASSERT_EQ(numbers.GetItemCount(), 97);
    EXPECT_EQ(numbers.Items()[0].text, "None");
    EXPECT_EQ(numbers.Items()[0].id, 255);
    for (int cc = 0; cc < 96; ++cc) {
        EXPECT_EQ(numbers.Items()[static_cast<size_t>(cc + 1)].text, y5::ControllerName(cc));
        EXPECT_EQ(numbers.Items()[static_cast<size_t>(cc + 1)].id, 0x100 + cc);
    }
    EXPECT_EQ(numbers.Items()[11].text, "Pan");
    // Made once: a second popup reuses both menus.
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(panel.GetControllerNumberMenu(), &numbers);
}

TEST_F(ControllerPopupTest, TheCheckMarkFollowsTheControllerMapAndAChoiceAssignsThroughIt) {
    host.AssignController(kTarget, 255);
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(Checked(), std::vector<int>{0}) << "None when nothing is assigned";

    // Item 11 ("Pan", id 0x10a) assigns controller 10.
    panel.ApplyControllerPopupChoice(kTarget, Choice(1, 11));
    EXPECT_EQ(host.FindControllerForTarget(kTarget), 10);
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(Checked(), std::vector<int>{11});

    // A controller already driving another target moves to this one.
    host.AssignController(kTimbreResonance, 74);
    panel.ApplyControllerPopupChoice(kTarget, Choice(1, 75));
    EXPECT_EQ(host.FindControllerForTarget(kTarget), 74);
    EXPECT_EQ(host.FindControllerForTarget(kTimbreResonance), -1);
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(Checked(), std::vector<int>{75});

    panel.ApplyControllerPopupChoice(kTarget, -1);           // nothing chosen
    panel.ApplyControllerPopupChoice(kTarget, Choice(2, 0)); // the submenu's own item
    EXPECT_EQ(host.FindControllerForTarget(kTarget), 74);
    panel.ApplyControllerPopupChoice(kTarget, Choice(1, 0)); // "None"
    EXPECT_EQ(host.FindControllerForTarget(kTarget), -1);
}

TEST_F(ControllerPopupTest, LearnBecomesCancelLearnControllerWhileLearningThisTarget) {
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    ASSERT_EQ(LearnText(), "Learn");
    panel.ApplyControllerPopupChoice(kTarget, Choice(2, 1));
    EXPECT_TRUE(host.IsControllerLearnActive());
    EXPECT_EQ(host.GetControllerLearnTarget(), kTarget);

    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(LearnText(), "Cancel Learn Controller");
    ASSERT_TRUE(panel.PrepareControllerPopup(kTimbreResonance));
    EXPECT_EQ(LearnText(), "Learn") << "another target is not being learned";

    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    panel.ApplyControllerPopupChoice(kTarget, Choice(2, 1));
    EXPECT_FALSE(host.IsControllerLearnActive());
    ASSERT_TRUE(panel.PrepareControllerPopup(kTarget));
    EXPECT_EQ(LearnText(), "Learn");
}

// A panel's own menu: made once per pointer, filled by the panel with its menu index.
class MenuPanel : public CY5TablePanel {
public:
    MenuPanel() : CY5TablePanel(y5test::kKitTestPanel) {}
    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override {
        for (int i = 0; i <= menuIndex; ++i)
            menu->InsertItem(i, 10 + i, "item", 0);
    }
};

TEST(PanelPopupMenuTest, APanelMenuIsMadeOnceAndFilledByThePanel) {
    MenuPanel panel;
    CJelPopupMenu* menu = nullptr;
    ASSERT_TRUE(panel.CreatePopupMenu(&menu, 2, 7));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MenuId(), 7);
    EXPECT_EQ(menu->GetItemCount(), 3);
    CJelPopupMenu* first = menu;
    EXPECT_FALSE(panel.CreatePopupMenu(&menu, 0, 8));
    EXPECT_FALSE(panel.CreateControllerNumberMenu(&menu));
    EXPECT_EQ(menu, first);
    EXPECT_EQ(menu->GetItemCount(), 3);
    CY5ContainerBase::DestroyPopupMenu(menu);
    CY5ContainerBase::DestroyPopupMenu(nullptr);
}

} // namespace
