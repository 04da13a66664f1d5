/*
 * Runs the file class and the path helpers against real files, mostly in a temporary folder of
 * each test's own. The small helpers below prepare and inspect the disk through stat and standard
 * streams, so a mistake in the tested code cannot hide itself. Many cases expect a refusal and
 * then check that nothing was changed: no file made or deleted, no position moved, no buffer
 * written. The environment and the plug-in path are shared by the whole process, so tests set them
 * within a scope or put them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "framework/Files.h"
#include "tests/support/TempFolder.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads to the end of the file; a file that cannot be opened gives empty text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CJelFile, OpenCreatesAMissingFileOnlyForWriting) {
    TempFolder dir;
    CJelFile file;
    // With 9 a missing file stays missing, while the 10 used below creates it.
    EXPECT_FALSE(file.Open((dir / "missing").c_str(), 9));
    EXPECT_FALSE(Exists(dir / "missing"));

    ASSERT_TRUE(file.Open((dir / "new").c_str(), 10));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write("abc", 3), 3u);
    EXPECT_TRUE(file.Close());
    // The second Close has nothing left to close and says so, and the same object can then open
    // again.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(ReadText(dir / "new"), "abc");

    // An existing file is opened without truncation, at its start.
    ASSERT_TRUE(file.Open((dir / "new").c_str(), 10));
    // Overwriting one byte of "abc" keeps the other two; truncation would have left just "X".
    EXPECT_EQ(file.Write("X", 1), 1u);
    file.Close();
    EXPECT_EQ(ReadText(dir / "new"), "Xbc");
}

TEST(CJelFile, ReadsShortAtTheEndAndSeeksFromEachOrigin) {
    TempFolder dir;
    WriteText(dir / "data", "0123456789");
    CJelFile file;
    ASSERT_TRUE(file.Open((dir / "data").c_str(), 1));
    char buffer[32] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);

    struct SeekCase {
        int64_t offset;
        int origin;
        uint64_t position;
    };
    // Origins: 0 from the current position, 1 from the end, 2 from the start.
    const SeekCase cases[] = {{5, 0, 9}, {0, 2, 0}, {0, 1, 10}, {-3, 1, 7}, {2, 0, 9}};
    // Each case starts where the last one ended, so their order matters. The read left the
    // position at 4: 4 + 5 = 9, the start is 0, the end is 10, 10 - 3 = 7, and 7 + 2 = 9.
    for (const SeekCase& c : cases) {
        EXPECT_TRUE(file.Seek(c.offset, c.origin));
        uint64_t at = 0;
        ASSERT_TRUE(file.Tell(&at));
        EXPECT_EQ(at, c.position) << "seek " << c.offset << " from origin " << c.origin;
    }
    EXPECT_FALSE(file.Seek(0, 7)); // unknown origin: position unchanged
    uint64_t at = 0;
    file.Tell(&at);
    EXPECT_EQ(at, 9u);
    // From position 9 of 10 only one byte is left, however much is asked for; after it a read
    // gives 0.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 1u);
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);

    file.Close();
    // On a closed file the calls report failure through their return values.
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_FALSE(file.Seek(0, 2));
    EXPECT_FALSE(file.Tell(&at));
}

TEST(CJelFile, CreateFileReplacesAnExistingFile) {
    TempFolder dir;
    WriteText(dir / "song.y5prog", "old contents");
    CJelFile file;
    ASSERT_TRUE(file.CreateFile(dir.Path().c_str(), "song.y5prog", 10, 0x59354A50, 0x59355052));
    // Shorter than the old text on purpose: without replacement the file would read "new
    // contents".
    EXPECT_EQ(file.Write("new", 3), 3u);
    file.Close();
    EXPECT_EQ(ReadText(dir / "song.y5prog"), "new");

    // A name of 256 characters is one more than the 255 that common file systems allow.
    EXPECT_FALSE(file.CreateFile(dir.Path().c_str(), std::string(256, 'n').c_str(), 10));
    EXPECT_FALSE(file.OpenRef((dir / "absent").c_str(), 1));
}

TEST(CJelFile, APathLongerThanTheSystemAllowsIsRefusedAndDeletesNothing) {
    TempFolder dir;
    WriteText(dir / "keep", "data");
    std::string longFolder = dir.Path();
    // Grows by 11 characters a round until the folder alone reaches the limit, so no room is left
    // for the file name.
    while (longFolder.size() < PATH_MAX)
        longFolder += "/abcdefghij";
    CJelFile file;
    EXPECT_FALSE(file.CreateFile(longFolder.c_str(), "keep", 10));
    // A file of the same name exists in the real folder, and clearing the way for the new file
    // must not remove it.
    EXPECT_EQ(ReadText(dir / "keep"), "data");
}

TEST(ChangeFileExtension, ReplacesOnlyTheFileNamesExtension) {
    struct Case {
        const char* path;
        const char* extension;
        bool changed;
        const char* result;
    };
    const Case cases[] = {
        {"song.mid", ".syx", true, "song.syx"},
        {"/home/a.b/song.mid", ".syx", true, "/home/a.b/song.syx"},
        {"/home/a.b/song", ".syx", false, "/home/a.b/song"}, // the dot of a folder is not an extension
        {"song", ".syx", false, "song"},
        {".hidden", ".syx", false, ".hidden"},
        {"/tmp/.hidden", ".syx", false, "/tmp/.hidden"},
        {"a.b.c", ".y5all", true, "a.b.y5all"},
    };
    for (const Case& c : cases) {
        char path[64];
        std::strcpy(path, c.path);
        // The buffer is edited in place. Only the last dot of the file name counts, so "a.b.c"
        // becomes "a.b.y5all", and a leading dot, as in ".hidden", starts no extension.
        EXPECT_EQ(ChangeFileExtension(path, sizeof(path), c.extension), c.changed) << c.path;
        EXPECT_STREQ(path, c.result);
    }

    char tight[] = "song.mid"; // 9 bytes: ".y5prog" needs 12
    EXPECT_FALSE(ChangeFileExtension(tight, sizeof(tight), ".y5prog"));
    EXPECT_STREQ(tight, "song.mid");
}

TEST(GetFileSize, MeasuresRegularFilesOnly) {
    TempFolder dir;
    WriteText(dir / "seven", "1234567");
    uint64_t size = 0;
    EXPECT_TRUE(GetFileSize((dir / "seven").c_str(), &size));
    EXPECT_EQ(size, 7u);
    // A folder exists and has a size of its own for stat, yet it is refused like a missing file.
    EXPECT_FALSE(GetFileSize(dir.Path().c_str(), &size));
    EXPECT_FALSE(GetFileSize((dir / "absent").c_str(), &size));
}

TEST(MakeDirectories, MakesEveryFolderAlongThePath) {
    TempFolder dir;
    MakeDirectories((dir / "a/b/c").c_str());
    struct stat st {};
    ASSERT_EQ(stat((dir / "a/b/c").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mode also holds the file type, so it is masked down to the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    MakeDirectories((dir / "a/b/c").c_str()); // existing folders are no error
    MakeDirectories("");
}

TEST(GetAppSupportPath, BuildsTheUserAndLocalFolders) {
    TempFolder dir;
    ScopedEnv dataHome("XDG_DATA_HOME", dir.Path());
    char buffer[256];
    ASSERT_TRUE(GetAppSupportPath(buffer, sizeof(buffer), "NIXA", "Y5", true));
    EXPECT_EQ(std::string(buffer), dir / "NIXA/Y5");
    ASSERT_TRUE(GetAppSupportPath(buffer, sizeof(buffer), "NIXA", nullptr, false));
    EXPECT_STREQ(buffer, "/usr/local/share/NIXA");
    ASSERT_TRUE(GetAppSupportPath(buffer, sizeof(buffer), nullptr, "Y5", false));
    EXPECT_STREQ(buffer, "/usr/local/share"); // a subfolder counts only with a folder

    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
        ScopedEnv relative("XDG_DATA_HOME", "relative/path");
        ScopedEnv home("HOME", dir.Path());
        ASSERT_TRUE(GetAppSupportPath(buffer, sizeof(buffer), "NIXA", nullptr, true));
        EXPECT_EQ(std::string(buffer), dir / ".local/share/NIXA");
    }

    // One byte too small: nothing is written, the buffer keeps what it had.
    const size_t exact = std::strlen("/usr/local/share/NIXA") + 1;
    char small[64];
    std::memset(small, '#', sizeof(small));
    EXPECT_FALSE(GetAppSupportPath(small, exact - 1, "NIXA", nullptr, false));
    EXPECT_EQ(small[0], '#');
    EXPECT_TRUE(GetAppSupportPath(small, exact, "NIXA", nullptr, false));
}

TEST(PluginBundle, KeepsThePathSetLast) {
    // The path is kept for the whole process, so the earlier one is saved here and put back at the
    // end.
    const std::string before = CopyPluginBundle();
    SetPluginBundle("/opt/vst/Y5.vst");
    EXPECT_EQ(CopyPluginBundle(), "/opt/vst/Y5.vst");
    SetPluginBundle("");
    EXPECT_EQ(CopyPluginBundle(), "");
    SetPluginBundle(before);
}

TEST(GetResourcesPath, RefusesABufferTooSmallForThePath) {
    char buffer[PATH_MAX];
    ASSERT_TRUE(GetResourcesPath(buffer, sizeof(buffer))); // this program's own "Contents/Resources"
    const std::string path = buffer;
    // "/Resources" is 10 characters long, so the 8 bytes tried below cannot hold the path wherever
    // the program lies.
    EXPECT_EQ(path.substr(path.size() - 10), "/Resources");
    char small[8];
    std::memset(small, '#', sizeof(small));
    EXPECT_FALSE(GetResourcesPath(small, sizeof(small)));
    EXPECT_EQ(small[0], '#');
}

} // namespace
