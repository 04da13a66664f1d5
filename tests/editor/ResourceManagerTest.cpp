// Bundle resources by type and id, read from the plug-in bundle's Resources folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "editor/kit/Y5ResourceManager.h"
#include "framework/Files.h"
#include "tests/support/TempFolder.h"

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string previousBundle = CopyPluginBundle();
    CY5ResourceManager manager;

    void SetUp() override {
        std::filesystem::create_directories(dir / "Y5.vst/Contents/Resources");
        std::ofstream(dir / "Y5.vst/Contents/Resources/preset_prog.bin", std::ios::binary) << std::string(1869, 'p');
        std::ofstream(dir / "Y5.vst/Contents/Resources/1.IntroLoop.mid", std::ios::binary) << "MThd";
        SetPluginBundle(dir / "Y5.vst");
    }
    void TearDown() override { SetPluginBundle(previousBundle); }
};

TEST_F(ResourceManagerTest, LoadsAWholeFileByTypeAndId) {
    size_t size = 0;
    Y5ResourceHandle handle = manager.LoadResource(ResourceType("PROG"), 401, &size);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(size, 1869u);
    const auto* data = static_cast<const uint8_t*>(manager.LockResource(handle));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 'p');
    EXPECT_EQ(data[1868], 'p');
    manager.UnlockResource(handle);
    EXPECT_TRUE(manager.ReleaseResource(handle));
    EXPECT_EQ(manager.LockResource(nullptr), nullptr);
}

TEST_F(ResourceManagerTest, PairsOutsideTheTableOrMissingFilesGiveNothing) {
    size_t size = 77;
    EXPECT_EQ(manager.LoadResource(ResourceType("PROG"), 400, &size), nullptr); // each id belongs to its type
    EXPECT_EQ(manager.LoadResource(ResourceType("COMB"), 400, &size), nullptr); // in the table, not on disk
    EXPECT_EQ(size, 77u);

    char path[1024];
    std::memset(path, '#', sizeof(path));
    EXPECT_FALSE(manager.GetResourcePath(ResourceType("MIDI"), 506, path, sizeof(path)));
    EXPECT_FALSE(manager.GetResourcePath(ResourceType("MIDI"), 501, path, sizeof(path)));
    EXPECT_EQ(path[0], '#');
}

TEST_F(ResourceManagerTest, GivesTheFilePathOnlyWhenItFitsTheBuffer) {
    char path[1024];
    ASSERT_TRUE(manager.GetResourcePath(ResourceType("MIDI"), 500, path, sizeof(path)));
    EXPECT_EQ(std::string(path), dir / "Y5.vst/Contents/Resources/1.IntroLoop.mid");
    char small[16];
    std::memset(small, '#', sizeof(small));
    EXPECT_FALSE(manager.GetResourcePath(ResourceType("MIDI"), 500, small, sizeof(small))); // never cut short
    EXPECT_EQ(small[0], '#');
}

TEST_F(ResourceManagerTest, BitmapSetsLoadInTableOrderAndUnloadCompletely) {
    int64_t count = 0, stride = 0;
    const char* names = manager.GetCardBitmapNames(&count, &stride);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names, "LayerBackY5Card");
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
