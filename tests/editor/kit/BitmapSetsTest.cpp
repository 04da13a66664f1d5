// The shared resource manager's bitmap sets, loaded from a copy of the generated bundle
// resources, and the bundle resource files it reads for the host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/Y5ResourceManager.h"
#include "framework/Files.h"
#include "framework/OffscreenContext.h"
#include "tests/framework/PngWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A bundle in a temporary folder whose Resources start as a copy of the built ones.
class BundleCopy : public ::testing::Test {
protected:
    TempFolder dir;
    std::string previousBundle = CopyPluginBundle();
    std::string resources = dir / "Y5.vst/Contents/Resources";
    CY5ResourceManager manager;

    void SetUp() override {
        fs::create_directories(resources);
        fs::copy(std::string(Y5_BUNDLE_DIR) + "/Contents/Resources", resources, fs::copy_options::recursive);
        SetPluginBundle(dir / "Y5.vst");
    }
    void TearDown() override { SetPluginBundle(previousBundle); }

    std::string File(const std::string& name) const { return resources + "/" + name; }
};

// The main set loaded once from the built bundle, for the tests that only read it.
class BuiltBundle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previousBundle_ = new std::string(CopyPluginBundle());
        SetPluginBundle(Y5_BUNDLE_DIR);
        manager_ = new CY5ResourceManager;
        loaded_ = manager_->LoadAll();
    }
    static void TearDownTestSuite() {
        delete manager_;
        SetPluginBundle(*previousBundle_);
        delete previousBundle_;
    }
    void SetUp() override { ASSERT_TRUE(loaded_); }

    static CY5ResourceManager* manager_;
    static std::string* previousBundle_;
    static bool loaded_;
};

CY5ResourceManager* BuiltBundle::manager_ = nullptr;
std::string* BuiltBundle::previousBundle_ = nullptr;
bool BuiltBundle::loaded_ = false;

// Sizes that the editor's layout fixes: each layer, panel and strip must be exactly this size for
// the controls built on it to line up.
TEST_F(BuiltBundle, MainSetLoadsEveryBitmapAtItsLayoutSize) {
    CY5ResourceManager& manager = *manager_;
    ASSERT_EQ(manager.GetMainLoadedCount(), kMainBitmapCount);
    for (int id = 0; id < kMainBitmapCount; ++id) {
        ASSERT_FALSE(manager.GetMainBitmap(id)->IsEmpty()) << BitmapNameTable[id];
    }
    struct Size {
        const char* name;
        int width, height;
    };
    const Size sizes[] = {
        {"ControllerKeyboard", 2704, 8 * 280}, // eight state rows of the 52 drawing strips
        {"TextW4H9", 8, 128 * 18},             // 128 glyph cells: font size (18 + 10) x 1.25 = 35
        {"TextW6H9", 12, 128 * 18},
        {"TextW6H11", 12, 128 * 22},
        {"TextW11H17", 22, 128 * 34},
        {"TextCC", 32, 11 * 48}, // controller-number fields of 48 pixels, 11 cells
        {"ContainerBackEasy", 1876, 1084},
        {"ContainerBackOsc1", 720, 820},
        {"ContainerBackMg", 412, 1084},
        {"ContainerBackMidi", 1884, 136},
        {"ContainerBackFxRoutingSeriesMulti", 1432, 604},
        {"ContainerBackFxReverb", 1464, 468},
        {"KnobCoverBigSigned2Char", 140, 140},
        {"KnobMeterBigSigned", 140, 140},
        {"ZoneBarCover", 420, 96},
        {"ValueBarCoverMainParam", 212, 96},
    };
    for (const Size& s : sizes) {
        const CJelBmp* bitmap = manager.GetMainBitmap(BitmapIdOf(s.name));
        EXPECT_EQ(bitmap->GetWidth(), s.width) << s.name;
        EXPECT_EQ(bitmap->GetHeight(), s.height) << s.name;
    }
    // Strips whose frame counts the controls are created with.
    struct Strip {
        const char* name;
        int frames;
    };
    for (const Strip s :
         {Strip{"ControllerWheel", 78}, Strip{"BrowserBitmapCardDetail", 37}, Strip{"SwitchPreviewMidiFile", 16},
          Strip{"SwitchOutputNum", 9}, Strip{"SwitchTrackUtilSolo", 3}, Strip{"SwitchTrackNum1", 6},
          Strip{"ButtonSaveSetting", 4}, Strip{"SlideSwitchPlusZeroMinus", 3}, Strip{"BrowserScrollBarArrowCB", 4}}) {
        EXPECT_EQ(manager.GetMainBitmap(BitmapIdOf(s.name))->GetHeight() % s.frames, 0) << s.name;
    }
    // The editor stacks the upper bar, the middle band and the lower bar, all as wide as the window.
    const int width = manager.GetMainBitmap(0)->GetWidth();
    EXPECT_EQ(manager.GetMainBitmap(1)->GetWidth(), width);
    EXPECT_EQ(manager.GetMainBitmap(2)->GetWidth() + manager.GetMainBitmap(3)->GetWidth(), width);
    EXPECT_EQ(manager.GetMainBitmap(2)->GetHeight(), manager.GetMainBitmap(3)->GetHeight());
}

// Lighting a key never shrinks its label: the lit frame's text is as wide and as high as the
// unlit frame's (text is light grey or white, every channel high; the lights are coloured).
TEST_F(BuiltBundle, LightingAKeyLeavesItsLabelAsLarge) {
    struct Ink {
        int width = 0, height = 0;
    };
    auto inkOf = [](CJelBmp& strip, int top, int height) {
        int left = strip.GetWidth(), right = -1, first = -1, last = -1;
        for (int y = top; y < top + height; ++y)
            for (int x = 0; x < strip.GetWidth(); ++x) {
                const uint32_t p = y5::GetPixel(strip, x, y);
                if (((p >> 16) & 0xFF) >= 0xB0 && ((p >> 8) & 0xFF) >= 0xB0 && (p & 0xFF) >= 0xB0) {
                    left = std::min(left, x), right = std::max(right, x);
                    first = first < 0 ? y : first, last = y;
                }
            }
        return right < 0 ? Ink{} : Ink{right - left + 1, last - first + 1};
    };
    struct Key {
        const char* name;
        int frames; // off and lit first
    };
    for (const Key& key : {Key{"SwitchMidiFilterDamper", 2}, Key{"SwitchMidiFilterAfterTouch", 2},
                           Key{"SwitchTrackUtilMute", 3}, Key{"SwitchTrackUtilSolo", 3}, Key{"SwitchAllOff", 2},
                           Key{"SwitchEgSelectSustainEasy", 2}, Key{"SwitchEgSelectReleaseEasy", 2}}) {
        CJelBmp& strip = *manager_->GetMainBitmap(BitmapIdOf(key.name));
        const int frame = strip.GetHeight() / key.frames;
        const Ink off = inkOf(strip, 0, frame), lit = inkOf(strip, frame, frame);
        ASSERT_GT(off.width, 0) << key.name;
        EXPECT_GE(lit.width, off.width - 1) << key.name;
        EXPECT_GE(lit.height, off.height - 1) << key.name;
    }
}

TEST_F(BuiltBundle, GlyphStripsHoldTheirCharacters) {
    CJelBmp& strip = *manager_->GetMainBitmap(BitmapIdOf("TextW6H9"));
    auto ink = [&](int code) {
        std::string cell;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 12; ++x)
                cell.push_back(static_cast<char>(y5::GetPixel(strip, x, 18 * code + y) >> 24));
        }
        return cell;
    };
    const std::string blank(12 * 18, '\0');
    EXPECT_EQ(ink(' '), blank);
    EXPECT_EQ(ink(7), blank);
    EXPECT_NE(ink('A'), blank);
    EXPECT_NE(ink('A'), ink('B'));
    EXPECT_NE(ink('0'), ink('8'));
}

TEST_F(BundleCopy, MissingOrCorruptFilesLeaveOnlyTheirIdsEmpty) {
    const BitmapId deleted = BitmapIdOf("KnobGrey");
    const BitmapId corrupt = BitmapIdOf("SwitchLink");
    const BitmapId plain = BitmapIdOf("PartsBackLink");
    fs::remove(File("KnobGrey@2x.png"));
    y5test::WriteFile(File("SwitchLink@2x.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    // Only a plain file: loaded doubled.
    fs::remove(File("PartsBackLink@2x.png"));
    y5test::WriteFile(File("PartsBackLink.png"), y5test::EncodePng(y5test::SolidImage(5, 3, 0xFF102030)));

    ASSERT_TRUE(manager.LoadAll());
    ASSERT_EQ(manager.GetMainLoadedCount(), kMainBitmapCount);
    for (int id = 0; id < kMainBitmapCount; ++id) {
        const CJelBmp* bitmap = manager.GetMainBitmap(id);
        ASSERT_NE(bitmap, nullptr);
        const bool expectEmpty = id == deleted || id == corrupt;
        EXPECT_EQ(bitmap->IsEmpty(), expectEmpty) << BitmapNameTable[id];
    }
    EXPECT_EQ(manager.GetMainBitmap(deleted)->GetWidth(), 0);
    EXPECT_EQ(manager.GetMainBitmap(deleted)->GetHeight(), 0);
    EXPECT_EQ(manager.GetMainBitmap(plain)->GetWidth(), 10);
    EXPECT_EQ(manager.GetMainBitmap(plain)->GetHeight(), 6);

    // An empty bitmap draws nothing.
    CJelOffscreenContext context(4, 4);
    context.DrawBitmap(0, 0, 4, 4, manager.GetMainBitmap(deleted), 0, 0);
    EXPECT_EQ(y5::GetPixel(*context.GetBitmap(), 0, 0), 0u);

    manager.UnloadAll();
    EXPECT_EQ(manager.GetMainLoadedCount(), 0);
    EXPECT_EQ(manager.GetMainBitmap(0), nullptr);
}

// Loading a set decodes nothing; a size is read from the file header without decoding; a bitmap
// is decoded when it is first taken.
TEST_F(BundleCopy, BitmapsAreDecodedOnlyWhenFirstTaken) {
    const BitmapId plain = BitmapIdOf("PartsBackLink");
    fs::remove(File("PartsBackLink@2x.png"));
    y5test::WriteFile(File("PartsBackLink.png"), y5test::EncodePng(y5test::SolidImage(5, 3, 0xFF102030)));
    fs::remove(File("KnobGrey@2x.png"));

    ASSERT_TRUE(manager.LoadAll());
    EXPECT_EQ(manager.GetDecodedCount(), 0);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(manager.GetMainBitmapSize(0, &width, &height));
    EXPECT_TRUE(manager.GetMainBitmapSize(plain, &width, &height));
    EXPECT_EQ(width, 10); // a plain file counts doubled
    EXPECT_EQ(height, 6);
    EXPECT_FALSE(manager.GetMainBitmapSize(BitmapIdOf("KnobGrey"), &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(manager.GetDecodedCount(), 0);
    EXPECT_EQ(manager.GetDecodedBytes(), 0);

    manager.GetMainBitmapSize(0, &width, &height);
    CJelBmp* upper = manager.GetMainBitmap(0);
    EXPECT_EQ(manager.GetDecodedCount(), 1);
    EXPECT_EQ(upper->GetWidth(), width);
    EXPECT_EQ(upper->GetHeight(), height);
    EXPECT_EQ(manager.GetDecodedBytes(), static_cast<int64_t>(upper->GetRowBytes()) * height);
    EXPECT_EQ(manager.GetMainBitmap(0), upper); // decoded once
    EXPECT_EQ(manager.GetDecodedCount(), 1);
    EXPECT_TRUE(manager.GetMainBitmap(BitmapIdOf("KnobGrey"))->IsEmpty()); // tried once, stays empty
    EXPECT_EQ(manager.GetDecodedCount(), 2);
}

// Decoding a list side by side, waited for or in the background, leaves every entry as taking it
// alone would: the same pixels, a missing or corrupt file empty, ids outside the set and repeated
// ids ignored, nothing else decoded. Readers of a background decode wait for the entries they take.
TEST_F(BundleCopy, DecodingSideBySideGivesWhatTakingOneByOneGives) {
    const BitmapId deleted = BitmapIdOf("KnobGrey");
    const BitmapId corrupt = BitmapIdOf("SwitchLink");
    fs::remove(File("KnobGrey@2x.png"));
    y5test::WriteFile(File("SwitchLink@2x.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    std::vector<int64_t> ids = {-1, deleted, corrupt, kMainBitmapCount, corrupt};
    for (int64_t id = 5; id < 40; ++id)
        ids.push_back(id);

    CY5ResourceManager oneByOne;
    ASSERT_TRUE(oneByOne.LoadAll());
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "in the background" : "waited for");
        ASSERT_TRUE(manager.LoadAll());
        if (background)
            manager.PrefetchMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
        else
            manager.DecodeMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
        // A size asked while the entry may still be under way is the decoded one.
        int32_t width = 0, height = 0;
        EXPECT_EQ(manager.GetMainBitmapSize(ids.back(), &width, &height),
                  !oneByOne.GetMainBitmap(ids.back())->IsEmpty());
        EXPECT_EQ(width, oneByOne.GetMainBitmap(ids.back())->GetWidth());
        EXPECT_EQ(manager.GetDecodedCount(), static_cast<int64_t>(ids.size()) - 3);
        for (int64_t id : ids) {
            if (id < 0 || id >= kMainBitmapCount)
                continue;
            CJelBmp* side = manager.GetMainBitmap(id);
            CJelBmp* alone = oneByOne.GetMainBitmap(id);
            EXPECT_EQ(side->IsEmpty(), id == deleted || id == corrupt) << BitmapNameTable[id];
            ASSERT_EQ(side->GetWidth(), alone->GetWidth()) << BitmapNameTable[id];
            ASSERT_EQ(side->GetHeight(), alone->GetHeight()) << BitmapNameTable[id];
            ASSERT_EQ(side->GetRowBytes(), alone->GetRowBytes()) << BitmapNameTable[id];
            if (!side->IsEmpty()) {
                const size_t bytes = static_cast<size_t>(side->GetRowBytes()) * side->GetHeight();
                EXPECT_EQ(std::memcmp(side->GetData(), alone->GetData(), bytes), 0) << BitmapNameTable[id];
            }
        }
        EXPECT_EQ(manager.GetDecodedBytes(), oneByOne.GetDecodedBytes());
        manager.UnloadAll();
    }
}

// A set released, or loaded again, while its background decodes run waits for them: nothing is
// written into freed entries, and the new set starts with nothing decoded.
TEST_F(BundleCopy, ReleasingASetWhileItDecodesWaitsForTheDecodes) {
    std::vector<int64_t> ids(static_cast<size_t>(kMainBitmapCount));
    for (int64_t id = 0; id < kMainBitmapCount; ++id)
        ids[static_cast<size_t>(id)] = id;
    ASSERT_TRUE(manager.LoadAll());
    manager.PrefetchMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
    ASSERT_TRUE(manager.LoadAll());
    EXPECT_EQ(manager.GetDecodedCount(), 0);
    manager.PrefetchMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
    EXPECT_FALSE(manager.GetMainBitmap(BitmapIdOf("LayerBackUpper"))->IsEmpty());
    manager.UnloadAll();
    EXPECT_EQ(manager.GetMainLoadedCount(), 0);
    EXPECT_EQ(manager.GetDecodedCount(), 0);
}

// Releasing bitmaps frees their pixels and leaves the entries where they were: a pointer taken
// before draws nothing, and the next reader decodes the same pixels into the same object again.
// Entries still under a background decode are waited for; ids outside the set, untried ids and
// ids released twice are skipped.
TEST_F(BundleCopy, ReleasedBitmapsDecodeAgainWithTheSamePixels) {
    const std::vector<int64_t> ids = {BitmapIdOf("ContainerBackVdf"), BitmapIdOf("ContainerBackMg"),
                                      BitmapIdOf("LayerBackUpper"), BitmapIdOf("KnobGrey")};
    CY5ResourceManager reference;
    ASSERT_TRUE(reference.LoadAll());
    ASSERT_TRUE(manager.LoadAll());
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "released while decoding in the background" : "released once decoded");
        if (background)
            manager.PrefetchMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
        else
            manager.DecodeMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
        std::vector<CJelBmp*> held;
        for (int64_t id : ids)
            held.push_back(manager.GetMainBitmap(id));
        const int64_t before = manager.GetDecodedBytes();
        const int64_t count = manager.GetDecodedCount();
        const std::vector<int64_t> release = {-1, ids[0], ids[1], ids[1], kMainBitmapCount, BitmapIdOf("TextW6H9")};
        manager.ReleaseMainBitmaps(release.data(), static_cast<int64_t>(release.size()));
        EXPECT_EQ(manager.GetDecodedCount(), count - 2);
        const auto bytes = [&](int64_t id) {
            const CJelBmp* bitmap = reference.GetMainBitmap(id);
            return int64_t{bitmap->GetRowBytes()} * bitmap->GetHeight();
        };
        EXPECT_EQ(manager.GetDecodedBytes(), before - bytes(ids[0]) - bytes(ids[1]));
        EXPECT_TRUE(held[0]->IsEmpty());
        EXPECT_FALSE(held[2]->IsEmpty()); // not released
        // A pointer held across the release draws nothing into a context.
        CJelOffscreenContext context(8, 8);
        context.DrawBitmap(0, 0, 8, 8, held[0], 0, 0);
        EXPECT_EQ(y5::GetPixel(*context.GetBitmap(), 3, 3), 0u);
        for (size_t i = 0; i < ids.size(); ++i) {
            CJelBmp* again = manager.GetMainBitmap(ids[i]);
            CJelBmp* alone = reference.GetMainBitmap(ids[i]);
            EXPECT_EQ(again, held[i]) << BitmapNameTable[ids[i]];
            ASSERT_EQ(again->GetWidth(), alone->GetWidth()) << BitmapNameTable[ids[i]];
            ASSERT_EQ(again->GetHeight(), alone->GetHeight()) << BitmapNameTable[ids[i]];
            const size_t bytes = static_cast<size_t>(again->GetRowBytes()) * again->GetHeight();
            EXPECT_EQ(std::memcmp(again->GetData(), alone->GetData(), bytes), 0) << BitmapNameTable[ids[i]];
        }
        EXPECT_EQ(manager.GetDecodedBytes(), before);
        manager.ReleaseMainBitmaps(ids.data(), static_cast<int64_t>(ids.size()));
    }
}

TEST_F(BuiltBundle, IdsSharingANameEachGetTheirOwnBitmap) {
    ASSERT_STREQ(BitmapNameTable[208], BitmapNameTable[209]);
    EXPECT_NE(manager_->GetMainBitmap(208), manager_->GetMainBitmap(209));
    EXPECT_FALSE(manager_->GetMainBitmap(209)->IsEmpty());
}

// Two editors may show the card or About layer at once: each keeps a valid set until it goes.
TEST_F(BundleCopy, CardAndAboutSetsStayLoadedWhileAnyLayerUsesThem) {
    ASSERT_TRUE(manager.LoadCardSet());
    ASSERT_TRUE(manager.LoadCardSet());
    CJelBmp* cards = manager.GetCardBitmap(0);
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(cards->IsEmpty());
    manager.UnloadCardSet();
    EXPECT_EQ(manager.GetCardBitmap(0), cards);
    EXPECT_FALSE(manager.GetCardBitmap(1)->IsEmpty());
    manager.UnloadCardSet();
    EXPECT_EQ(manager.GetCardBitmap(0), nullptr);
    EXPECT_EQ(manager.GetCardLoadedCount(), 0);
    manager.UnloadCardSet(); // one release too many changes nothing
    ASSERT_TRUE(manager.LoadCardSet());
    EXPECT_EQ(manager.GetCardLoadedCount(), kCardBitmapCount);
    manager.UnloadCardSet();

    fs::remove(File("LayerBackAbout@2x.png"));
    ASSERT_TRUE(manager.LoadAboutSet());
    ASSERT_NE(manager.GetAboutBitmap(0), nullptr);
    EXPECT_TRUE(manager.GetAboutBitmap(0)->IsEmpty());
    EXPECT_EQ(manager.GetAboutBitmap(1), nullptr);
    manager.UnloadAboutSet();
    EXPECT_EQ(manager.GetAboutLoadedCount(), 0);
}

TEST_F(BundleCopy, BitmapNamesThatDoNotFitTheNameBufferLoadNothing) {
    CJelBmp bitmap;
    EXPECT_TRUE(bitmap.LoadResource("KnobGrey"));
    const std::string longName(252, 'K'); // 252 + ".png" leaves no room for the terminator
    EXPECT_FALSE(bitmap.LoadResource(longName.c_str()));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadResource(""));
    EXPECT_FALSE(bitmap.Load(nullptr));
}

// A file that gives fewer bytes than its size claims, such as a kernel attribute file, must not
// come back as a handle with unread bytes in it.
TEST_F(BundleCopy, ShortReadDisposesTheHandle) {
    const char* shortFile = "/sys/devices/system/cpu/online";
    if (access(shortFile, R_OK) != 0)
        GTEST_SKIP() << "no kernel attribute file to read";
    fs::remove(File("preset_prog.bin")); // the copied bundle holds the generated one
    fs::create_symlink(shortFile, File("preset_prog.bin"));
    size_t size = 12345;
    EXPECT_EQ(manager.LoadResource(ResourceType("PROG"), 401, &size), nullptr);
    EXPECT_EQ(size, 12345u);

    std::ofstream(File("preset_combi.bin"), std::ios::binary) << std::string(15158, 'c');
    Y5ResourceHandle handle = manager.LoadResource(ResourceType("COMB"), 400, &size);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(size, 15158u);
    EXPECT_TRUE(manager.ReleaseResource(handle));
    EXPECT_EQ(manager.LoadResource(ResourceType("DRUM"), 400, &size), nullptr);
}

} // namespace
