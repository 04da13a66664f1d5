// Bundle resources by type and id, read from the plug-in bundle's Resources folder.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "framework/Files.h"
#include "plugin/BundleResources.h"
#include "tests/support/TempFolder.h"

namespace {

using Resources = CY5BundleResources;

class BundleResourcesTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Taken while the fixture is built, before SetUp changes the setting. TearDown puts it back
    // because the setting outlives the fixture and would go on pointing into this test's folder.
    std::string previousBundle = CopyPluginBundle();

    void SetUp() override {
        std::filesystem::create_directories(dir / "Y5.vst/Contents/Resources");
        // Each stream is a temporary, closed at the end of its statement, so both files are
        // complete before a test reads them. This one is loaded as PROG 401, the next is found as
        // MIDI 500.
        std::ofstream(dir / "Y5.vst/Contents/Resources/preset_prog.bin", std::ios::binary) << std::string(1869, 'p');
        std::ofstream(dir / "Y5.vst/Contents/Resources/1.IntroLoop.mid", std::ios::binary) << "MThd";
        SetPluginBundle(dir / "Y5.vst");
    }
    void TearDown() override { SetPluginBundle(previousBundle); }
};

TEST_F(BundleResourcesTest, LoadsAWholeFileByTypeAndId) {
    size_t size = 0;
    Y5ResourceHandle handle = Resources::LoadResource(ResourceType("PROG"), 401, &size);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(size, 1869u);
    const auto* data = static_cast<const uint8_t*>(Resources::LockResource(handle));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 'p');
    // The last of the 1869 bytes, so a load cut short would show.
    EXPECT_EQ(data[1868], 'p');
    Resources::UnlockResource(handle);
    EXPECT_TRUE(Resources::ReleaseResource(handle));
    EXPECT_EQ(Resources::LockResource(nullptr), nullptr);
}

TEST_F(BundleResourcesTest, PairsOutsideTheTableOrMissingFilesGiveNothing) {
    // A marker value: a failed load must leave the caller's size as it was.
    size_t size = 77;
    EXPECT_EQ(Resources::LoadResource(ResourceType("PROG"), 400, &size), nullptr); // each id belongs to its type
    EXPECT_EQ(Resources::LoadResource(ResourceType("COMB"), 400, &size), nullptr); // in the table, not on disk
    EXPECT_EQ(size, 77u);

    char path[1024];
    // The fill shows that a failure does not write even a terminator at the start of the buffer.
    std::memset(path, '#', sizeof(path));
    EXPECT_FALSE(Resources::GetResourcePath(ResourceType("MIDI"), 506, path, sizeof(path)));
    EXPECT_FALSE(Resources::GetResourcePath(ResourceType("MIDI"), 501, path, sizeof(path)));
    EXPECT_EQ(path[0], '#');
}

TEST_F(BundleResourcesTest, GivesTheFilePathOnlyWhenItFitsTheBuffer) {
    EXPECT_EQ(Resources::GetResourcesFolder(), dir / "Y5.vst/Contents/Resources");
    char path[1024];
    ASSERT_TRUE(Resources::GetResourcePath(ResourceType("MIDI"), 500, path, sizeof(path)));
    EXPECT_EQ(std::string(path), dir / "Y5.vst/Contents/Resources/1.IntroLoop.mid");
    // The file name alone would fit, its 15 characters and the terminator filling the 16 bytes,
    // but the full path does not.
    char small[16];
    std::memset(small, '#', sizeof(small));
    EXPECT_FALSE(Resources::GetResourcePath(ResourceType("MIDI"), 500, small, sizeof(small))); // never cut short
    EXPECT_EQ(small[0], '#');
}

} // namespace
