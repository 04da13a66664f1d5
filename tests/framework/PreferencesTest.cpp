/*
 * Checks a store of integer settings kept as sorted key=value lines in a .conf file under
 * XDG_CONFIG_HOME. Each test points that variable into a temporary folder, then compares what the
 * store answers from memory with the text on disk. Values set go to memory first and reach the
 * file at Flush or Close, and a store must be open to accept them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/Preferences.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kId = "com.example.PrefsTest";

class PreferencesTest : public ::testing::Test {
protected:
    // The order matters: configHome is initialised from dir.
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};

    std::string FilePath() const { return dir / "config" + "/" + kId + ".conf"; }
    void WriteFile(const std::string& text) {
        // An ofstream creates no folders, so the config folder has to exist first.
        std::filesystem::create_directories(dir / "config");
        std::ofstream(FilePath()) << text;
    }
    std::string ReadFile() const {
        // A missing file reads as an empty string, the same as an empty one.
        std::ifstream in(FilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PreferencesTest, ValuesAreSeenAtOnceAndReachTheFileAtFlush) {
    CJelPreferences prefs;
    ASSERT_TRUE(prefs.Open(kId));
    EXPECT_EQ(prefs.GetFilePath(), FilePath());
    EXPECT_EQ(prefs.GetInt("MaxVoices", 128), 128);
    prefs.SetInt("MaxVoices", 64);
    prefs.SetInt("KeyTranspose", -12);
    EXPECT_EQ(prefs.GetInt("MaxVoices", 128), 64);
    EXPECT_EQ(ReadFile(), ""); // the config folder does not even exist yet

    prefs.Flush();
    // Keys come out sorted, not in the order they were set.
    EXPECT_EQ(ReadFile(), "KeyTranspose=-12\nMaxVoices=64\n");

    CJelPreferences other; // a new reader sees what was flushed
    ASSERT_TRUE(other.Open(kId));
    EXPECT_EQ(other.GetInt("KeyTranspose", 0), -12);
}

TEST_F(PreferencesTest, AValueThatIsNotADecimal32BitIntegerReadsAsTheDefault) {
    WriteFile("Good=42\n"
              "Spaced =  -7  \n"
              "Plus=+5\n"
              "Min=-2147483648\n"
              "Max=2147483647\n"
              "TooBig=2147483648\n"
              "TooSmall=-2147483649\n"
              "Text=abc\n"
              "Hex=0x10\n"
              "Float=1.5\n"
              "Empty=\n"
              "Sign=-\n"
              "Trailing=12abc\n"
              "no equals sign here\n"
              "=9\n");
    CJelPreferences prefs;
    ASSERT_TRUE(prefs.Open(kId));
    // No line in the file holds 99, so 99 proves that the default was used. Out-of-range numbers
    // are not clamped, and 12abc does not read as 12.
    const std::pair<const char*, int32_t> expected[] = {
        {"Good", 42},   {"Spaced", -7},   {"Plus", 5},      {"Min", INT32_MIN}, {"Max", INT32_MAX},
        {"TooBig", 99}, {"TooSmall", 99}, {"Text", 99},     {"Hex", 99},        {"Float", 99},
        {"Empty", 99},  {"Sign", 99},     {"Trailing", 99}, {"Absent", 99},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(prefs.GetInt(key, 99), value) << key;
}

TEST_F(PreferencesTest, FlushKeepsOtherWritersValuesAndUnparsedLines) {
    WriteFile("Text=abc\nShared=1\n");
    CJelPreferences first, second;
    ASSERT_TRUE(first.Open(kId));
    // Both stores open before either writes, so second can learn of A=1 only by reading the file
    // again when it flushes.
    ASSERT_TRUE(second.Open(kId));
    first.SetInt("A", 1);
    first.Flush();
    second.SetInt("B", 2);
    second.Flush();
    EXPECT_EQ(second.GetInt("A", 0), 1);
    EXPECT_EQ(ReadFile(), "A=1\nB=2\nShared=1\nText=abc\n");
}

TEST_F(PreferencesTest, AnUnwritableConfigFolderKeepsValuesInMemoryOnly) {
    // A regular file where the folder should be: no user, root included, can create the store.
    std::ofstream(dir / "blocker") << "x";
    ScopedEnv blocked("XDG_CONFIG_HOME", dir / "blocker/config");
    CJelPreferences prefs;
    // Open succeeds even though the store cannot be created, and the failed Flush must not drop
    // the value.
    ASSERT_TRUE(prefs.Open(kId));
    prefs.SetInt("ViewScalingIndex", 4);
    prefs.Flush();
    EXPECT_EQ(prefs.GetInt("ViewScalingIndex", 2), 4);
    prefs.Close();
}

TEST_F(PreferencesTest, AClosedStoreIgnoresWritesAndAnswersDefaults) {
    CJelPreferences prefs;
    // Of the three writes, 6 comes before Open and 8 after Close, so only 7 reaches the file.
    EXPECT_EQ(prefs.GetInt("Key", 5), 5);
    prefs.SetInt("Key", 6);
    ASSERT_TRUE(prefs.Open(kId));
    prefs.SetInt("Key", 7);
    prefs.Close();
    EXPECT_FALSE(prefs.IsOpen());
    prefs.SetInt("Key", 8);
    EXPECT_EQ(prefs.GetInt("Key", 5), 5);
    EXPECT_EQ(ReadFile(), "Key=7\n"); // Close flushed

    // The id becomes the file's name, so an empty one or one with a slash is refused.
    EXPECT_FALSE(prefs.Open(""));
    EXPECT_FALSE(prefs.Open("a/b"));
    prefs.SetInt("Bad=Key", 1); // a key that would break the file format is ignored
}

} // namespace
