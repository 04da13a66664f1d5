// What the host object asks of an open editor through its one door (CY5EditorRequests): the
// redraws its loads ask for and the browser it wants shown. Nothing is asked once the editor has
// gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/Y5Host.h"
#include "tests/support/FakeEditorRequests.h"

namespace {

using Lines = std::vector<std::string>;

class EditorRequestsTest : public ::testing::Test {
protected:
    void SetUp() override { host.SetMainListener(&editor); }
    void TearDown() override { host.SetMainListener(nullptr); }

    CY5Host host{nullptr};
    FakeEditorRequests editor;
};

// A load made from a page may ask for the page layers alone; the request holds for one load.
TEST_F(EditorRequestsTest, LoadsRedrawEverythingUnlessThePageAskedForItself) {
    host.LoadProgramToTimbre(0, 0, 1, 0);
    host.SetRefreshPageOnly(1);
    host.LoadProgramToTimbre(0, 0, 2, 0);
    host.LoadProgramToTimbre(0, 0, 3, 0);
    EXPECT_EQ(editor.Log(), (Lines{"invalidate all", "invalidate pages", "invalidate all"}));

    host.SetMainListener(nullptr);
    host.LoadProgramToTimbre(0, 0, 4, 0);
    EXPECT_EQ(editor.Log().size(), 3u);
}

TEST_F(EditorRequestsTest, TheBrowserToShowFollowsOpeningTogglingAndEnding) {
    host.OpenBrowser(2, nullptr);
    host.ToggleBrowser(1, nullptr);  // another kind: opened
    host.ToggleBrowser(1, nullptr);  // the open kind: browsing ends
    host.ToggleBrowser(12, nullptr); // no kind: browsing ends
    host.OpenBrowser(4, nullptr);
    host.EndBrowsing();
    EXPECT_EQ(editor.Log(), (Lines{"browser 2", "browser 1", "browser -1", "browser -1", "browser 4", "browser -1"}));
    EXPECT_EQ(host.GetBrowserKind(), -1);
}

} // namespace
