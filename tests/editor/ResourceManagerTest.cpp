// The shared resource manager's bitmap sets, read from the plug-in bundle's Resources folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/kit/Y5ResourceManager.h"
#include "framework/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// Points the process-wide bundle path at a temporary bundle with an empty Resources folder, so the
// manager's name tables and load counts are tested without any art. The earlier path is saved as
// the fixture is built, before SetUp replaces it, and TearDown puts it back for the tests that
// follow.
class ResourceManagerTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string previousBundle = CopyPluginBundle();
    CY5ResourceManager manager;

    void SetUp() override {
        std::filesystem::create_directories(dir / "Y5.vst/Contents/Resources"); // no bitmap files in it
        SetPluginBundle(dir / "Y5.vst");
    }
    void TearDown() override { SetPluginBundle(previousBundle); }
};

TEST_F(ResourceManagerTest, BitmapSetsLoadInTableOrderAndUnloadCompletely) {
    int64_t count = 0, stride = 0;
    const char* names = manager.GetCardBitmapNames(&count, &stride);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names, "LayerBackY5Card");
    // Names sit at a fixed distance in one block, so adding the stride reaches the next.
    EXPECT_STREQ(names + stride, "LayerBackR3FD_2");
    EXPECT_STREQ(manager.GetAboutBitmapNames(&count, &stride), "LayerBackAbout");
    EXPECT_EQ(manager.GetMainLoadBufferSize(), 0);

    ASSERT_TRUE(manager.LoadAll());
    manager.GetMainBitmapNames(&count, &stride);
    EXPECT_EQ(manager.GetMainLoadedCount(), count);
    manager.UnloadAll();
    EXPECT_EQ(manager.GetMainLoadedCount(), 0);
}

} // namespace
