// The layer manager on its idle passes: the fixed layers, the page layer that follows the mode,
// the optional layers that follow their requests, and the order they keep in the window.
#include <gtest/gtest.h>

#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5AboutLayer.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5ControlMapViews.h"
#include "editor/layers/Y5GlobalLayer.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LeftLayer.h"
#include "editor/layers/Y5LowerLayer.h"
#include "editor/layers/Y5UpperLayer.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "tests/editor/layers/LayerFixture.h"

namespace {

using y5test::LayerFixture;

bool Tiles(const JelRect& a, const JelRect& b) {
    return a.right == b.left && a.top == b.top && a.bottom == b.bottom;
}

TEST_F(LayerFixture, OpenMakesTheFixedLayersAndTheFirstPassThePageLayerThatTileTheWindow) {
    ASSERT_NE(manager.GetUpperLayer(), nullptr);
    ASSERT_NE(manager.GetLowerLayer(), nullptr);
    ASSERT_NE(manager.GetLeftLayer(), nullptr);
    ASSERT_NE(manager.GetToolTipLayer(), nullptr);
    EXPECT_EQ(manager.GetPageLayer(), nullptr);
    EXPECT_EQ(window.GetLayerCount(), 4);
    EXPECT_EQ(host.GetListenerCount(), 4);
    EXPECT_FALSE(manager.GetToolTipLayer()->IsVisible());

    Idle();
    ASSERT_NE(manager.GetPageLayer(), nullptr);
    EXPECT_EQ(manager.GetPageLayerKind(), CY5LayerManager::kPageLayerRight);
    EXPECT_EQ(manager.GetPageLayer()->GetShownPage(), host.GetPage());
    // The tooltip was sent to the back; the page layer went to the front.
    EXPECT_EQ(window.GetLayerIndex(manager.GetToolTipLayer()), 0);
    EXPECT_EQ(window.GetLayerIndex(manager.GetPageLayer()), window.GetLayerCount() - 1);

    const JelRect upper = manager.GetUpperLayer()->GetRect(), left = manager.GetLeftLayer()->GetRect(),
                  page = manager.GetPageLayer()->GetRect(), lower = manager.GetLowerLayer()->GetRect();
    EXPECT_EQ(left.top, upper.bottom);
    EXPECT_TRUE(Tiles(left, page));
    EXPECT_EQ(page.right, upper.right);
    EXPECT_EQ(lower.top, left.bottom);
    EXPECT_EQ(lower.right, upper.right);
    // Every layer was drawn on that pass: the upper bar's art is in its offscreen.
    EXPECT_FALSE(manager.GetUpperLayer()->NeedsRedraw());
    EXPECT_NE(y5::GetPixel(*manager.GetUpperLayer()->GetOffscreen()->GetBitmap(), 10, 10), 0u);
}

TEST_F(LayerFixture, GlobalReplacesThePageLayerAndHidesTheBandUntilTheModeComesBack) {
    Idle();
    host.SetPage(2, false); // MIDI, remembered for Combi
    Idle();
    CY5RightLayer* combiPage = manager.GetPageLayer();
    ASSERT_EQ(combiPage->GetShownPage(), 2u);

    host.SetMode(kModeGlobal, false);
    Idle();
    EXPECT_NE(dynamic_cast<CY5GlobalLayer*>(manager.GetPageLayer()), nullptr);
    EXPECT_EQ(manager.GetPageLayerKind(), CY5LayerManager::kPageLayerGlobal);
    EXPECT_FALSE(manager.GetLeftLayer()->IsVisible());

    host.SetMode(kModeCombi, false);
    Idle(); // mode, remembered page and the new page layer in one pass
    ASSERT_NE(manager.GetPageLayer(), nullptr);
    EXPECT_EQ(dynamic_cast<CY5GlobalLayer*>(manager.GetPageLayer()), nullptr);
    EXPECT_EQ(manager.GetPageLayer()->GetShownPage(), 2u);
    EXPECT_TRUE(manager.GetLeftLayer()->IsVisible());
    EXPECT_EQ(window.GetLayerCount(), 5);
    // The five layers and every panel they hold (each panel listens while it exists).
    const size_t panels = manager.GetLeftLayer()->GetPanels().size() + manager.GetPageLayer()->GetPanels().size();
    EXPECT_EQ(host.GetListenerCount(), 5 + static_cast<int64_t>(panels));

    // Among Combi, Multi and Program the page layer stays and is only told the page.
    CY5RightLayer* kept = manager.GetPageLayer();
    host.SetMode(kModeProgram, false);
    Idle();
    EXPECT_EQ(manager.GetPageLayer(), kept);
    EXPECT_EQ(manager.GetLeftLayer()->GetStripMode(), static_cast<int32_t>(kModeProgram));
}

TEST_F(LayerFixture, BrowserFollowsItsRequestedClassAndHidesUnderTheCardPicker) {
    Idle();
    EXPECT_EQ(manager.GetBrowserDataKind(), -1);
    manager.OpenBrowserKind(2);
    Idle();
    CY5BrowseLayer* osc1 = manager.GetBrowserLayer();
    ASSERT_NE(osc1, nullptr);
    EXPECT_EQ(manager.GetBrowserDataKind(), 2);
    EXPECT_EQ(window.GetLayerIndex(osc1), window.GetLayerCount() - 1);

    manager.OpenBrowserKind(3); // another class replaces it
    Idle();
    CY5BrowseLayer* osc2 = manager.GetBrowserLayer();
    ASSERT_NE(osc2, nullptr);
    EXPECT_EQ(osc2->GetBrowserClassId(), 3);
    manager.OpenBrowserKind(3); // the open class again: nothing
    Idle();
    EXPECT_EQ(manager.GetBrowserLayer(), osc2);

    host.ShowCardLayer();
    Idle();
    ASSERT_NE(manager.GetCardLayer(), nullptr);
    EXPECT_FALSE(osc2->IsVisible());
    host.HideCardLayer();
    Idle();
    EXPECT_EQ(manager.GetCardLayer(), nullptr);
    EXPECT_TRUE(osc2->IsVisible());

    manager.OpenBrowserKind(-1);
    Idle();
    EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
    EXPECT_EQ(manager.GetBrowserClass(), -1);
}

TEST_F(LayerFixture, ClosingWithABrowserOpenEndsTheHostsBrowsing) {
    host.OpenBrowser(0, nullptr);
    Idle();
    ASSERT_NE(manager.GetBrowserLayer(), nullptr);
    ASSERT_EQ(host.GetBrowserKind(), 0);
    manager.Close();
    EXPECT_EQ(host.GetBrowserKind(), -1);
    EXPECT_EQ(window.GetLayerCount(), 0);
    EXPECT_EQ(host.GetListenerCount(), 0);

    ASSERT_TRUE(manager.Open(&host, &window));
    Idle();
    EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
}

TEST_F(LayerFixture, AboutAndControllerMapFollowTheHostsRequests) {
    Idle();
    host.ShowAboutBox();
    Idle();
    ASSERT_NE(manager.GetAboutLayer(), nullptr);
    EXPECT_EQ(window.GetLayerIndex(manager.GetAboutLayer()), window.GetLayerCount() - 1);
    host.HideAboutBox();
    Idle();
    EXPECT_EQ(manager.GetAboutLayer(), nullptr);

    manager.OpenBrowserKind(1);
    host.SetControllerLearnState(0);
    Idle();
    ASSERT_NE(manager.GetControlMapView(), nullptr);
    EXPECT_NE(dynamic_cast<CY5LayerControlMapAllView*>(manager.GetControlMapView()), nullptr);
    // The browser stays above the controller-map view.
    EXPECT_GT(window.GetLayerIndex(manager.GetBrowserLayer()), window.GetLayerIndex(manager.GetControlMapView()));
    host.CancelControllerLearn();
    Idle();
    EXPECT_EQ(manager.GetControlMapView(), nullptr);
}

TEST_F(LayerFixture, InvalidateAllRedrawsEveryLayerOnTheNextPass) {
    Idle();
    window.SetInvalidateMode(kJelInvalidateList);
    host.RedrawEditor();
    for (CY5LayerBase* layer :
         {static_cast<CY5LayerBase*>(manager.GetUpperLayer()), static_cast<CY5LayerBase*>(manager.GetPageLayer())})
        EXPECT_TRUE(layer->NeedsRedraw());
    Idle();
    EXPECT_FALSE(manager.GetUpperLayer()->NeedsRedraw());
    // Nothing changes on a pass after that: no layer draws again.
    Idle();
    EXPECT_FALSE(manager.GetPageLayer()->NeedsRedraw());
}

// A layer that cannot be created makes the open fail; what was made is released at close.
class FailingLowerManager : public CY5LayerManager {
protected:
    CY5LowerLayer* CreateLowerLayer() override {
        struct FailingLower : CY5LowerLayer {
            bool OnCreate() override { return false; }
        };
        return new FailingLower;
    }
};

TEST(CY5LayerManager, AFailedAttachMakesTheOpenFail) {
    y5test::SharedBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Acquired());
    CY5Host host(nullptr);
    CJelWindow window;
    FailingLowerManager manager;
    EXPECT_FALSE(manager.Open(&host, &window));
    EXPECT_EQ(manager.GetHost(), nullptr);
    manager.Close();
    EXPECT_EQ(window.GetLayerCount(), 0);
    EXPECT_EQ(host.GetListenerCount(), 0);
}

} // namespace
