// The effect-type menu and stepping the routing panels and the Easy page share: what the menus
// list and in which order, which answers choose a type, the check marks, the step order around
// the compressor, and the held-button repeat's timing and limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/panels/performance/EffectTypeMenu.h"
#include "framework/PopupMenu.h"

namespace {

using y5fx::CY5EffectTypeMenu;

// Every type the menus offer, in the order a reader meets them (a submenu at its owner's place).
std::vector<int32_t> TypesInMenuOrder(const CY5EffectTypeMenu& menu) {
    std::vector<int32_t> types;
    const auto& top = menu.Top()->Items();
    for (size_t i = 0; i < top.size(); ++i) {
        if (const CJelPopupMenu* sub = top[i].submenu) {
            for (size_t j = 0; j < sub->Items().size(); ++j)
                types.push_back(CY5EffectTypeMenu::TypeOfChoice(sub->MenuId() << 16 | static_cast<int32_t>(j)));
        } else if (int32_t t = CY5EffectTypeMenu::TypeOfChoice(menu.Top()->MenuId() << 16 | static_cast<int32_t>(i));
                   t >= 0) {
            types.push_back(t);
        }
    }
    return types;
}

TEST(EffectTypeMenu, ListsEveryTypeOnceInTheStepOrder) {
    CY5EffectTypeMenu menu;
    ASSERT_TRUE(menu.Create());
    const auto& top = menu.Top()->Items();
    ASSERT_EQ(top.size(), 24u);
    int submenus = 0;
    for (const auto& item : top)
        submenus += item.submenu != nullptr;
    EXPECT_EQ(submenus, 8);
    EXPECT_TRUE(top[1].separator);
    EXPECT_TRUE(top[16].separator);
    EXPECT_EQ(top[9].text, "Compressor              ");
    EXPECT_EQ(top[14].text, "Symphonic Ensemble      ");
    EXPECT_EQ(top[17].submenu->Items()[1].text, "Delay / Room");
    EXPECT_EQ(top[2].submenu->Items().size(), 6u);

    std::vector<int32_t> order;
    for (int32_t t = 0; t < 20; ++t)
        order.push_back(t);
    order.push_back(34);
    for (int32_t t = 20; t < 34; ++t)
        order.push_back(t);
    EXPECT_EQ(TypesInMenuOrder(menu), order);
    // Stepping on from the first type walks the same order to its end.
    std::vector<int32_t> stepped{0};
    while (y5fx::StepEffectType(stepped.back(), 1) >= 0)
        stepped.push_back(y5fx::StepEffectType(stepped.back(), 1));
    EXPECT_EQ(stepped, order);
}

TEST(EffectTypeMenu, OnlyTypeItemsChooseAType) {
    CY5EffectTypeMenu menu;
    ASSERT_TRUE(menu.Create());
    const int32_t top = menu.Top()->MenuId() << 16;
    const struct {
        int32_t code;
        int32_t type;
    } cases[] = {
        {top | 0, 0},                           // "No Effect"
        {top | 1, -1},                          // a separator
        {top | 2, -1},                          // "Reverb" opens a submenu
        {top | 17, -1},                         // so does "Delay / Reverb"
        {top | 9, 34},                          // "Compressor"
        {top | 23, 33},                         // "Delay / Tremolo"
        {menu.Menu(8)->MenuId() << 16 | 1, 27}, // "Delay / Room"
        {menu.Menu(2)->MenuId() << 16 | 2, 9},  // "Early Reflection 3"
        {menu.Menu(2)->MenuId() << 16 | 3, -1}, // past its items
        {-1, -1},                               // nothing chosen
        {0, -1},                                // the menu could not be shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(CY5EffectTypeMenu::TypeOfChoice(c.code), c.type) << std::hex << c.code;
}

TEST(EffectTypeMenu, ChecksTheTypesItemsAndNothingElse) {
    CY5EffectTypeMenu menu;
    ASSERT_TRUE(menu.Create());
    const struct {
        int32_t type;
        int topItem; // -1 none
        int submenu; // 0 none
        int subItem;
    } cases[] = {{0, 0, 0, 0},   {5, 2, 1, 4},   {19, 8, 7, 1}, {34, 9, 0, 0},
                 {27, 17, 8, 1}, {30, 20, 0, 0}, {35, -1, 0, 0}};
    for (const auto& c : cases) {
        menu.Check(c.type);
        int checked = 0;
        for (int n = 0; n < CY5EffectTypeMenu::kMenuCount; ++n)
            for (const auto& item : menu.Menu(n)->Items())
                checked += item.state != 0;
        EXPECT_EQ(checked, (c.topItem >= 0) + (c.submenu > 0)) << c.type;
        if (c.topItem >= 0) {
            EXPECT_EQ(menu.Top()->Items()[static_cast<size_t>(c.topItem)].state, 1) << c.type;
        }
        if (c.submenu > 0) {
            EXPECT_EQ(menu.Menu(c.submenu)->Items()[static_cast<size_t>(c.subItem)].state, 1) << c.type;
        }
    }
}

TEST(EffectTypeMenu, StepsAroundTheCompressorAndStopsAtTheEnds) {
    const struct {
        int32_t type, direction, want;
    } cases[] = {{19, 1, 34}, {34, 1, 20}, {20, -1, 34}, {34, -1, 19}, {0, -1, -1},
                 {33, 1, -1}, {0, 1, 1},   {5, -1, 4},   {35, 1, -1},  {-1, -1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(y5fx::StepEffectType(c.type, c.direction), c.want) << c.type << " " << c.direction;
}

// A held button steps first after 39 passes, then after 23, and faster the longer it is held;
// it never passes the end of the order, and a released button starts over.
TEST(EffectTypeRepeat, HeldStepsComeLaterFirstThenFasterAndStopAtTheEnd) {
    y5fx::EffectTypeRepeat repeat;
    std::array<int32_t, 2> shown{19, 0};
    const std::array<bool, 4> fx1On{false, true, false, false};
    repeat.Arm();
    std::vector<int> passes;
    std::vector<int32_t> types;
    for (int pass = 1; pass <= 2000; ++pass) {
        const auto steps = repeat.Pass(fx1On, shown);
        EXPECT_EQ(steps[1], -1);
        if (steps[0] >= 0) {
            passes.push_back(pass);
            types.push_back(steps[0]);
            shown[0] = steps[0];
        }
    }
    ASSERT_GE(passes.size(), 3u);
    EXPECT_EQ(passes[0], 39);
    EXPECT_EQ(passes[1], 62);
    EXPECT_EQ(types[0], 34);
    EXPECT_EQ(types[1], 20);
    EXPECT_EQ(types.back(), 33);
    EXPECT_EQ(shown[0], 33);
    const int lastGap = passes.back() - passes[passes.size() - 2];
    EXPECT_LT(lastGap, passes[1] - passes[0]);

    // Released, then held again without a press: nothing until a press arms it.
    repeat.Pass({false, false, false, false}, shown);
    shown = {5, 0};
    for (int pass = 0; pass < 100; ++pass)
        EXPECT_EQ(repeat.Pass({true, false, false, false}, shown)[0], -1) << pass;
}

} // namespace
