// The default bank and controller map: written on request into the user's folder, applied by
// every host object made afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/data/StateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

class DefaultFilesTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    StateOwner owner;
};

// A new host starts from the default bank, with the globals it had without it, and from the
// default controller map.
TEST_F(DefaultFilesTest, ANewHostStartsFromTheDefaultFilesOfTheUsersFolder) {
    CY5Host plain(&owner);
    const GlobalRecord startGlobals = plain.GetGlobalRecord();

    CY5Host saver(&owner);
    const Bytes image = RandomImage(31, kModeMulti, kModeProgram);
    ASSERT_TRUE(saver.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    ASSERT_TRUE(saver.SaveAllDataAsDefault());
    saver.AssignController(12, 33);
    ASSERT_TRUE(saver.SaveControllerMapAsDefault());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data/NIXA/Y5/Y5.fxb"));
    EXPECT_EQ(std::filesystem::file_size(dir / "data/NIXA/Y5/Y5.cmap"), 288u);

    CY5Host started(&owner);
    Bytes expected = image;
    GlobalRecord globals = startGlobals;
    std::copy(saver.GetGlobalRecord().bytes + GlobalRecord::kControllerMap.offset,
              saver.GetGlobalRecord().bytes + GlobalRecord::kControllerMap.End(),
              globals.bytes + GlobalRecord::kControllerMap.offset);
    As<AllDataImage>(expected).Put(AllDataImage::kGlobals, globals);
    // Passing through Program mode put the Program-mode timbre on the global channel the host kept.
    As<AllDataImage>(expected)
        .At(AllDataImage::kProgramModeBuffer)
        .Timbre()
        .Set(TimbreRecord::kMidiChannel, globals.Get(GlobalRecord::kMidiChannel));
    EXPECT_EQ(Differences(Image(started), expected), "");
    EXPECT_EQ(started.GetMode(), kModeMulti);
    EXPECT_EQ(started.FindControllerForTarget(12), 33);
}

} // namespace
