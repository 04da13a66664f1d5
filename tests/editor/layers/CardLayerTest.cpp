// The card picker over a real host: which browser a card or disk opens, on which bank and view,
// from every mode; that only the page shown takes clicks where a card's name lies over a disk;
// the page switches; and the background, which closes the picker without choosing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5CardLayer.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using namespace y5cards;

class CardLayerTest : public y5test::FixedLayersTest {
protected:
    // The picker on the given page, up and drawn.
    CY5CardLayer& ShowPicker(int32_t page) {
        host.SetCardLayerOption(page);
        host.ShowCardLayer();
        Idle();
        EXPECT_NE(manager.GetCardLayer(), nullptr);
        return *manager.GetCardLayer();
    }
    // The picker's layer lies at the window's top left: layer points are window points.
    void ClickAndIdle(JelPoint p) {
        Click(p);
        Idle();
    }
    static JelPoint Centre(const GhostRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    void ExpectBrowsing(int64_t browserClass, int64_t bank, int64_t subMode) {
        EXPECT_EQ(manager.GetCardLayer(), nullptr) << "the picker closes";
        const CY5BrowseLayer* browser = manager.GetBrowserLayer();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->IsVisible());
        EXPECT_EQ(browser->GetBrowserClassId(), browserClass);
        EXPECT_EQ(browser->GetDataKind(), browserClass);
        EXPECT_EQ(browser->GetBrowseMode(), kBrowseByCardMode);
        EXPECT_EQ(browser->GetBrowseCard(), bank);
        EXPECT_EQ(browser->GetBrowseSubMode(), subMode);
    }
};

// A card (picture or name) opens the browser of the mode on its bank with the card view, a disk
// the same with the disk view; from the Global page the mode behind it comes back first and
// chooses the browser. Another kind of browser already open is replaced.
TEST_F(CardLayerTest, ACardOrDiskOpensTheBrowserOfTheModeOnItsBank) {
    struct Case {
        uint32_t previousMode; // the mode before; Global follows it where `global` is set
        bool global;
        int32_t openBefore; // browser kind open before the click, -1 none
        int group;
        int index;
        uint32_t mode;   // after the click
        int64_t browser; // class and data kind
        int64_t bank;
        int64_t subMode;
    };
    const Case cases[] = {
        {kModeCombi, false, -1, kCardPictures, 5, kModeCombi, 0, 5, 0},
        {kModeProgram, false, -1, kCardPictures, 5, kModeProgram, 1, 5, 0},
        {kModeMulti, false, -1, kCardLabels, 20, kModeMulti, 1, 20, 0},
        {kModeCombi, false, -1, kDiskPictures, 3, kModeCombi, 0, 29, 1},
        {kModeProgram, false, 2, kDiskLabels, 10, kModeProgram, 1, 36, 1},
        {kModeProgram, true, -1, kCardPictures, 0, kModeProgram, 1, 0, 0},
        {kModeCombi, true, 4, kDiskPictures, 0, kModeCombi, 0, 26, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " index " << c.index << " from mode "
                                        << c.previousMode << (c.global ? " behind Global" : ""));
        host.SetMode(c.previousMode, false);
        if (c.global)
            host.SetMode(kModeGlobal, false);
        if (c.openBefore != -1)
            host.OpenBrowser(c.openBefore, nullptr);
        Idle();
        const bool disks = c.group == kDiskPictures || c.group == kDiskLabels;
        CY5CardLayer& picker = ShowPicker(disks ? kDiskPage : kCardPage);
        ClickAndIdle(At(picker.GetControl(c.group, c.index), 8, 8));
        EXPECT_EQ(host.GetMode(), c.mode);
        EXPECT_EQ(host.GetBrowserKind(), c.browser);
        ExpectBrowsing(c.browser, c.bank, c.subMode);
        host.EndBrowsing();
        Idle();
    }
}

// An open combi or program browser is pointed at the bank, and becomes the class the mode asks
// for, rather than being replaced; it shows again once the picker is gone.
TEST_F(CardLayerTest, AnOpenCombiOrProgramBrowserIsPointedAtTheBank) {
    host.SetMode(kModeProgram, false);
    host.OpenBrowser(0, nullptr);
    Idle();
    const CY5BrowseLayer* open = manager.GetBrowserLayer();
    ASSERT_NE(open, nullptr);
    ShowPicker(kCardPage);
    EXPECT_FALSE(open->IsVisible());
    ClickAndIdle(At(manager.GetCardLayer()->GetControl(kCardPictures, 5), 8, 8));
    EXPECT_EQ(manager.GetBrowserLayer(), open);
    ExpectBrowsing(1, 5, 0);

    ShowPicker(kDiskPage);
    ClickAndIdle(At(manager.GetCardLayer()->GetControl(kDiskLabels, 4), 8, 8));
    EXPECT_EQ(manager.GetBrowserLayer(), open);
    ExpectBrowsing(1, 30, 1);
}

// Card names lie over disk pictures: wherever they overlap, the page shown decides. On the disk
// page the disk under the point opens, on the card page the card whose name it is.
TEST_F(CardLayerTest, OnlyThePageShownTakesClicksWhereACardNameLiesOverADisk) {
    struct Overlap {
        int card, disk;
        JelPoint p;
    };
    std::vector<Overlap> overlaps;
    for (int card = 0; card < kCardCount; ++card) {
        for (int disk = 0; disk < kDiskCount; ++disk) {
            const GhostRect& a = kCardNameAreas[static_cast<size_t>(card)];
            const GhostRect& b = kDiskPictureAreas[static_cast<size_t>(disk)];
            const int left = std::max(a.x, b.x), right = std::min(a.x + a.w, b.x + b.w);
            const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
            if (left < right && top < bottom)
                overlaps.push_back({card, disk, {(left + right) / 2, (top + bottom) / 2}});
        }
    }
    ASSERT_FALSE(overlaps.empty()) << "the layout no longer puts card names over disks";
    host.SetMode(kModeCombi, false);
    for (const Overlap& o : overlaps) {
        SCOPED_TRACE(testing::Message() << "card " << o.card << ", disk " << o.disk);
        ShowPicker(kDiskPage);
        ClickAndIdle(o.p);
        ExpectBrowsing(0, kFirstDiskBank + o.disk, 1);
        ShowPicker(kCardPage);
        ClickAndIdle(o.p);
        ExpectBrowsing(0, o.card, 0);
    }
}

// The page switch of the page shown changes nothing; the other one turns the page, which the host
// keeps for the next opening; the background drawn is that page's, and only its controls show.
TEST_F(CardLayerTest, ThePageSwitchTurnsThePageTheHostKeeps) {
    struct PageNotices : CY5HostListener {
        std::vector<int32_t> pages;
        void OnCardLayerOptionChanged(int32_t page) override { pages.push_back(page); }
    } notices;
    CY5CardLayer& picker = ShowPicker(kCardPage);
    host.AddListener(&notices);
    CJelBmp* pages[] = {CY5ResourceManager::GetInstance()->GetCardBitmap(0),
                        CY5ResourceManager::GetInstance()->GetCardBitmap(1)};
    ASSERT_TRUE(pages[0] && pages[1]);
    // Inside the first disk, which only the disk page draws.
    const JelPoint probe = Centre(kDiskPictureAreas[0]);
    ASSERT_NE(y5::GetPixel(*pages[0], probe.x, probe.y), y5::GetPixel(*pages[1], probe.x, probe.y));

    for (const int32_t page : {kCardPage, kDiskPage, kDiskPage, kCardPage, kDiskPage}) {
        ClickAndIdle(At(picker.GetControl(kPageSwitches, page), 8, 8));
        ASSERT_EQ(manager.GetCardLayer(), &picker) << "the picker stays up";
        EXPECT_EQ(host.GetCardLayerOption(), page);
        EXPECT_EQ(y5::GetPixel(*picker.GetOffscreen()->GetBitmap(), probe.x, probe.y),
                  y5::GetPixel(*pages[page], probe.x, probe.y));
        for (int i = 0; i < kCardCount; ++i) {
            EXPECT_EQ(picker.GetControl(kCardPictures, i)->IsVisible(), page == kCardPage);
            EXPECT_EQ(picker.GetControl(kCardLabels, i)->IsVisible(), page == kCardPage);
        }
        for (int i = 0; i < kDiskCount; ++i) {
            EXPECT_EQ(picker.GetControl(kDiskPictures, i)->IsVisible(), page == kDiskPage);
            EXPECT_EQ(picker.GetControl(kDiskLabels, i)->IsVisible(), page == kDiskPage);
        }
    }
    host.RemoveListener(&notices);
    EXPECT_EQ(notices.pages, (std::vector<int32_t>{kDiskPage, kCardPage, kDiskPage}))
        << "a switch already on says nothing";

    host.HideCardLayer();
    Idle();
    host.ShowCardLayer();
    Idle();
    ASSERT_NE(manager.GetCardLayer(), nullptr);
    EXPECT_TRUE(manager.GetCardLayer()->GetControl(kDiskPictures, 0)->IsVisible()) << "the disk page comes back";
}

// The whole way a user goes: the Utility menu's card item brings the picker up on the page the host
// kept, and a disk there opens the browser on it.
TEST_F(CardLayerTest, TheUtilityMenuBringsThePickerUpOnTheKeptPage) {
    host.SetMode(kModeProgram, false);
    host.SetCardLayerOption(kDiskPage);
    Idle();
    manager.upper->menuAnswers = {17}; // "Memory Card"
    Click(Upper().GetMenuButton(CY5UpperLayer::kButtonUtility));
    Idle();
    CY5CardLayer* picker = manager.GetCardLayer();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->GetControl(kDiskPictures, 2)->IsVisible());
    ClickAndIdle(At(picker->GetControl(kDiskPictures, 2), 8, 8));
    ExpectBrowsing(1, 28, 1);
}

// A left press on the background closes the picker and chooses nothing, in Global mode too; a
// right press leaves it up. Neither reaches the layers under the picker.
TEST_F(CardLayerTest, TheBackgroundClosesThePickerWithoutChoosing) {
    struct Case {
        uint32_t mode;
        int button; // 0 left, 2 right
        bool closes;
    };
    const Case cases[] = {{kModeCombi, 0, true}, {kModeGlobal, 0, true}, {kModeProgram, 2, false}};
    // Between the first two cards, over the upper bar's controls, and over the band.
    const JelPoint points[] = {{500, 200}, {1600, 60}, {2600, 1500}};
    for (const Case& c : cases) {
        for (const JelPoint p : points) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << c.mode << " button " << c.button << " at " << p.x << "," << p.y);
            host.SetMode(c.mode, false);
            ShowPicker(kCardPage);
            const uint32_t page = host.GetPage();
            const y5::JelPlatformMouseEvent e = Event(p);
            y5::BridgePress(&window, c.button, e);
            y5::BridgeRelease(&window, e);
            Idle();
            EXPECT_EQ(manager.GetCardLayer() == nullptr, c.closes);
            EXPECT_EQ(host.GetMode(), c.mode);
            EXPECT_EQ(host.GetPage(), page);
            EXPECT_EQ(host.GetBrowserKind(), -1);
            EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
            host.HideCardLayer();
            Idle();
        }
    }
}

} // namespace
