// The list base's scroll bar, its keyboard moves and the flash indicator, on the kit's bench:
// the bar's layout, its arrows, page clicks and thumb drags with their repeats, the list's arrow
// keys in both grid orders, and the flash's decay.
#include <gtest/gtest.h>

#include <vector>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVCtrlFlash.h"
#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/kit/Y5ResourceManager.h"
#include "tests/editor/kit/KitRig.h"

namespace {

CJelBmp* Art(const char* name) {
    return CY5ResourceManager::GetInstance()->GetMainBitmap(BitmapIdOf(name));
}

// Sets every proposed value back, as an owner does, and answers the list's requests.
class Owner : public CJelControlListener {
public:
    void OnValueChanged(CJelControl* control, int value) override {
        reports.push_back(value);
        control->SetValue(value, true);
    }
    bool OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) override {
        auto* list = static_cast<CJelCtrlList*>(control);
        if (code == kListRequestSelect)
            reinterpret_cast<CJelCtrlListItem*>(b)->SetSelected(a != 0);
        else if (code == kListScrollIntoView)
            list->SetTopLine(static_cast<int>(a));
        return true;
    }
    std::vector<int> reports;
};

class ScrollBarTest : public y5test::KitRig {
protected:
    static constexpr int kButtons = 44, kTrack = 200;
    Owner owner;
    CQRVCtrlScrollBar bar;

    // A horizontal bar at (100, 100) whose track is kTrack long.
    void Make(int min, int max, int page) {
        ScrollBarDescriptor d;
        d.x = 100, d.y = 100, d.w = kTrack + 2 * kButtons, d.h = 44;
        d.buttonBitmap = Art("BrowserScrollBarArrowCB");
        d.thumbColor = 0xFF6C8FB0;
        d.min = min, d.max = max, d.page = page;
        ASSERT_TRUE(bar.Create(&d, MakeControlKind("sbar"), 0));
        layer.AddControl(&bar, false);
        bar.SetListener(&owner);
        bar.Show(false);
    }
    // A layer point at c along the bar.
    JelPoint Along(int c) { return JelPoint{100 + c, 120}; }
    void Tick(uint32_t ms) { bar.OnIdle(ms); }
};

TEST_F(ScrollBarTest, TheThumbIsThePagesShareOfTheTrackAtLeastTenPixels) {
    const struct {
        int min, max, page, thumb;
        bool scrolls;
    } cases[] = {{0, 99, 10, 10 * kTrack / 109, true},
                 {0, 0, 10, kTrack, false},
                 {0, 9, 5, 5 * kTrack / 14, true},
                 {0, 999, 5, 10, true},
                 {3, 3, 1, kTrack, false}};
    for (const auto& c : cases) {
        Make(c.min, c.max, c.page);
        EXPECT_EQ(bar.GetThumbLength(), c.thumb) << c.max;
        EXPECT_EQ(bar.CanScroll(), c.scrolls) << c.max;
        EXPECT_EQ(bar.GetThumbStart(), kButtons);
        bar.SetValue(c.max, false);
        EXPECT_EQ(bar.GetThumbStart(), c.scrolls ? kButtons + kTrack - c.thumb : kButtons);
        layer.RemoveControl(&bar);
        bar.Destroy();
    }
}

// One step at once, the next after 500 ms, then one every 30 ms until the release; a bar that
// cannot scroll ignores its arrows.
TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterHalfASecondThenEveryThirtyMilliseconds) {
    Make(0, 99, 10);
    Press(Along(kTrack + 2 * kButtons - 10));
    EXPECT_EQ(bar.GetValue(), 1);
    Tick(499);
    EXPECT_EQ(bar.GetValue(), 1);
    Tick(1);
    EXPECT_EQ(bar.GetValue(), 2);
    Tick(29);
    EXPECT_EQ(bar.GetValue(), 2);
    Tick(1);
    EXPECT_EQ(bar.GetValue(), 3);
    Tick(300); // a long tick repeats once
    EXPECT_EQ(bar.GetValue(), 4);
    Release(Along(kTrack + 2 * kButtons - 10));
    Tick(500);
    EXPECT_EQ(bar.GetValue(), 4);
    EXPECT_EQ(bar.GetPressedPart(), CQRVCtrlScrollBar::kNone);

    Press(Along(10)); // the first arrow
    EXPECT_EQ(bar.GetValue(), 3);
    Release(Along(10));
}

TEST_F(ScrollBarTest, APageRepeatStopsOnceTheThumbHasPassedThePointer) {
    Make(0, 99, 10);
    const int pointer = kButtons + 120;
    Press(Along(pointer));
    EXPECT_EQ(bar.GetValue(), 10);
    for (int i = 0; i < 40; ++i)
        Tick(30);
    Release(Along(pointer));
    // The last page moved the thumb over the pointer, and no page followed.
    EXPECT_LE(bar.GetThumbStart(), pointer);
    EXPECT_GT(bar.GetThumbStart() + bar.GetThumbLength(), pointer);
    EXPECT_EQ(owner.reports.back(), bar.GetValue());
}

TEST_F(ScrollBarTest, TheThumbFollowsADragAndStopsAtTheEnds) {
    Make(0, 99, 10);
    const int grab = bar.GetThumbStart() + 5;
    Press(Along(grab));
    Move(Along(grab + 91)); // half the travel
    EXPECT_EQ(bar.GetValue(), 91 * 99 / (kTrack - bar.GetThumbLength()));
    Move(Along(grab + 1000));
    EXPECT_EQ(bar.GetValue(), 99);
    Move(Along(grab - 1000));
    EXPECT_EQ(bar.GetValue(), 0);
    Release(Along(0));
}

// Arrow characters 28..31 move the selection across the grid, staying put at its edges.
TEST_F(ScrollBarTest, ListArrowKeysMoveAcrossTheGridInEitherOrder) {
    enum { kLeft = 28, kRight = 29, kUp = 30, kDown = 31 };
    const struct {
        bool columnMajor;
        int from, key, to;
    } cases[] = {
        {false, 4, kRight, 4}, {false, 0, kLeft, 0}, {false, 1, kDown, 4}, {false, 2, kDown, 2}, {false, 4, kUp, 1},
        {false, 1, kRight, 2}, {true, 0, kRight, 2}, {true, 3, kLeft, 1},  {true, 4, kDown, 4},  {true, 1, kUp, 0},
    };
    for (const auto& c : cases) {
        CY5CtrlList list;
        ListDescriptor d;
        d.x = 0, d.y = 0, d.w = 600, d.h = 200;
        d.fontBitmap = Art("TextW6H9");
        d.columns = c.columnMajor ? 2 : 3;
        d.rows = c.columnMajor ? 2 : 2;
        d.columnMajor = c.columnMajor ? 1 : 0;
        ASSERT_TRUE(list.Create(&d, MakeControlKind("list"), 0));
        list.SetListener(&owner);
        for (int i = 0; i < 5; ++i)
            list.InsertItem(i)->SetText("item");
        list.GetItem(c.from)->SetSelected(true);
        EXPECT_TRUE(list.DoKeyDown(c.key, 0, 0));
        EXPECT_EQ(list.GetFirstSelectedIndex(), c.to) << c.columnMajor << " " << c.from << " " << c.key;
        list.Destroy();
    }
}

// The incoming-MIDI light: SetValue(5) shows frame 4 at the next idle and falls to frame 0 within
// 80 ms; a disabled light shows its last image whatever its countdown.
TEST_F(ScrollBarTest, AFlashLightsItsFrameAndFadesOneFramePerStep) {
    CQRVCtrlFlash flash;
    FlashDescriptor d;
    d.strip = Art("BrowserScrollBarArrowCB");
    d.backgroundBitmap = Art("LayerBackUpper");
    d.frameCount = 5;
    d.step = 20;
    ASSERT_TRUE(flash.Create(&d, MakeControlKind("miin"), 0));
    flash.SetValue(5, true);
    flash.OnIdle(0);
    EXPECT_EQ(flash.GetFrame(), 4);
    std::vector<int> frames;
    for (int t = 0; t < 5; ++t) {
        flash.OnIdle(20);
        frames.push_back(flash.GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1, 0}));
    flash.SetValue(5, true);
    flash.Disable(true);
    flash.OnIdle(0);
    EXPECT_EQ(flash.GetFrame(), 5);
    flash.Enable(true);
    EXPECT_EQ(flash.GetFrame(), 4);

    FlashDescriptor bad = d;
    bad.step = 0;
    CQRVCtrlFlash refused;
    EXPECT_FALSE(refused.Create(&bad, MakeControlKind("miin"), 0));
}

} // namespace
