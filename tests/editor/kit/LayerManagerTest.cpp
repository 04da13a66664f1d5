// The layer manager base: opening on a host and a window, and the learn display it ends for the
// host.
#include <gtest/gtest.h>

#include "editor/kit/QRVLayerManager.h"
#include "plugin/Y5Host.h"

namespace {

TEST(CQRVLayerManager, AFailedOpenLeavesNothingToRelease) {
    class FailingManager : public CQRVLayerManager {
    public:
        bool OnOpen(CY5EditorHost*, CJelWindow*) override { return false; }
        int closes = 0;
        void OnClose() override { ++closes; }
    } manager;
    auto* someHost = reinterpret_cast<CY5EditorHost*>(0x1000);
    EXPECT_FALSE(manager.Open(someHost, nullptr));
    EXPECT_EQ(manager.GetHost(), nullptr);
    manager.Close();
    EXPECT_EQ(manager.closes, 1);
}

class LearnLayerManager : public CQRVLayerManager {
public:
    bool highlighted = false;
    bool IsLearnTargetHighlighted() const override { return highlighted; }
};

// The host hands the learn display state over and asks for its end; the manager stops the host's
// learning only when its view highlights the control being learned.
TEST(CQRVLayerManager, EndingTheLearnDisplayStopsTheLearnItHighlights) {
    CY5Host host(nullptr);
    LearnLayerManager manager;
    ASSERT_TRUE(manager.Open(&host, nullptr));
    host.SetMainListener(&manager);
    host.SetControllerLearnState(1);
    EXPECT_EQ(manager.GetControllerLearnState(), 1);

    host.SetControllerLearn(0, 1, 7, 1);
    host.CancelControllerLearn(); // no target highlighted: learning goes on
    EXPECT_EQ(manager.GetControllerLearnState(), -1);
    EXPECT_EQ(host.IsControllerLearnActive(), 1);

    manager.highlighted = true;
    host.SetControllerLearnState(1);
    host.CancelControllerLearn();
    EXPECT_EQ(manager.GetControllerLearnState(), -1);
    EXPECT_EQ(host.IsControllerLearnActive(), 0);
    EXPECT_EQ(host.GetControllerLearnMode(), 0);
    EXPECT_EQ(host.GetControllerLearnTarget(), -1);

    host.SetMainListener(nullptr);
    manager.Close();
}

} // namespace
