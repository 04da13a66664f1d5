// The host chunk: the performance chunk of a preset, the all-data image of the bank form, their
// older layouts and the refusal of anything that is not one of them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <functional>

#include "tests/data/StateFixture.h"

namespace {

using namespace y5test;

class PageListener : public CY5HostListener {
public:
    uint32_t lastPage = 0;
    void OnHostPageChanged(uint32_t newPage, uint32_t) override { lastPage = newPage; }
};

class HostChunkTest : public ::testing::Test {
protected:
    StateOwner owner;
    CY5Host host{&owner};
};

// The bank form is the compressed whole state. Set on the instance that gave it, after other
// changes, or on a fresh one, it restores every byte of the image; the caller's bytes stay as
// they were.
TEST_F(HostChunkTest, BankChunkRestoresEveryByteInTheSameAndAFreshInstance) {
    const Bytes image = RandomImage(8, kModeProgram, kModeMulti);
    ASSERT_TRUE(host.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    ASSERT_EQ(Differences(Image(host), image), "");
    void* data = nullptr;
    const int32_t size = host.GetChunk(&data, false);
    ASSERT_GT(size, 32);
    ASSERT_NE(host.GetBankChunk(), nullptr);
    EXPECT_EQ(data, host.GetBankChunk()->Data());
    const Bytes chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    const FileHeader header = FileHeader::Read(chunk.data());
    EXPECT_EQ(header.Get(FileHeader::kMagic), y5::kAllDataFormat.magic);
    EXPECT_TRUE(header.IsCompressed());
    EXPECT_EQ(header.Get(FileHeader::kSizeField), static_cast<uint32_t>(size - 8));
    EXPECT_EQ(header.Get(FileHeader::kVersion), kVersion);

    const Bytes other = RandomImage(9, kModeCombi, kModeCombi);
    ASSERT_TRUE(host.ApplyAllDataImage(other.data(), AllDataImage::kSize, true));
    Bytes copy = chunk;
    ASSERT_EQ(host.SetChunk(copy.data(), size, false), 1);
    EXPECT_TRUE(copy == chunk);
    EXPECT_EQ(Differences(Image(host), image), "");
    EXPECT_EQ(host.GetMode(), kModeProgram);
    EXPECT_EQ(host.GetPreviousMode(), kModeMulti);

    CY5Host fresh(&owner);
    ASSERT_EQ(fresh.SetChunk(copy.data(), size, false), 1);
    EXPECT_EQ(Differences(Image(fresh), image), "");
}

// The preset form is the uncompressed performance chunk; applied to a host it replaces the edit
// buffers, the view state and the per-timbre blocks, and nothing else of the whole state.
TEST_F(HostChunkTest, PresetChunkCarriesTheEditBuffersAndViewStateOnly) {
    const Bytes preset = RandomPreset(1, 0);
    ASSERT_TRUE(host.ApplyPerformanceChunk(preset.data(), static_cast<int32_t>(preset.size())));
    void* data = nullptr;
    ASSERT_EQ(host.GetChunk(&data, true), PerformanceChunk::kSize);
    EXPECT_TRUE(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + PerformanceChunk::kSize) == preset);

    StateOwner otherOwner;
    CY5Host other(&otherOwner);
    const Bytes image = RandomImage(2, kModeMulti, kModeCombi);
    ASSERT_TRUE(other.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    Bytes copy = preset;
    ASSERT_EQ(other.SetChunk(copy.data(), static_cast<int32_t>(copy.size()), true), 1);
    EXPECT_TRUE(copy == preset); // the caller's bytes stay as they were

    Bytes expected = image;
    std::copy(preset.begin() + PerformanceChunk::kCombiEditBuffer.offset,
              preset.begin() + PerformanceChunk::kSectionEnd, expected.begin() + AllDataImage::kCombiEditBuffer.offset);
    EXPECT_EQ(Differences(Image(other), expected), "");
    EXPECT_EQ(other.GetMode(), kModeMulti);

    // The plug-in host's program: the current combi's number over all banks, in Multi mode too.
    const auto& chunk = As<PerformanceChunk>(copy);
    const auto program = static_cast<int32_t>(y5::ToFlatNumber(
        kLibraryCombi, chunk.Get(y5::Within(PerformanceChunk::kCombiView.offset, ModeViewState::Combi::kBank)),
        chunk.Get(y5::Within(PerformanceChunk::kCombiView.offset, ModeViewState::Combi::kIndex))));
    EXPECT_EQ(other.GetProgram(), program);
    ASSERT_FALSE(otherOwner.currentPrograms.empty());
    EXPECT_EQ(otherOwner.currentPrograms.back(), program);
}

// A host object that counts the all-data images it builds.
class CountingHost : public CY5Host {
public:
    using CY5Host::CY5Host;
    int builds = 0;
    int32_t BuildAllDataImage(void** out) override {
        builds += out != nullptr;
        return CY5Host::BuildAllDataImage(out);
    }
};

// With nothing changed since the last bank chunk, the same chunk comes back without building the
// image again. A change anywhere in the state (user banks at both ends, globals, master volume,
// edit buffers and views), or an image built for a file in between, makes a new chunk that
// carries the whole state.
TEST_F(HostChunkTest, TheBankChunkIsRebuiltOnlyAfterAChange) {
    CountingHost counting(&owner);
    const auto chunk = [&] {
        void* data = nullptr;
        const int32_t size = counting.GetChunk(&data, false);
        EXPECT_GT(size, 32);
        return size > 0 ? Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size) : Bytes();
    };
    const auto inflated = [&](const Bytes& c) {
        Bytes image(AllDataImage::kSize);
        EXPECT_TRUE(counting.DecompressChunk(c.data(), static_cast<int32_t>(c.size()), image.data()));
        return image;
    };
    Bytes last = chunk();
    EXPECT_EQ(counting.builds, 1);
    EXPECT_TRUE(chunk() == last);
    EXPECT_EQ(counting.builds, 1);

    CombiRecord combi{};
    combi.bytes[0] = 0x41;
    ProgramRecord program{};
    program.bytes[3] = 0x41;
    DrumKitRecord kit{};
    kit.bytes[DrumKitRecord::kSize - 1] = 7;
    const Bytes preset = RandomPreset(4, 1);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"first user combi", [&] { counting.StoreCombi(&combi, 22, 0); }},
        {"a user program", [&] { counting.StoreProgram(&program, 25, 49); }},
        {"the last user drum kit", [&] { counting.StoreDrumKit(&kit, 23, 19); }},
        {"a global setting", [&] { counting.SetGlobalSetting(kGlobalMaxVoices, 2); }},
        {"the master volume", [&] { counting.SetParameter(0, 0.37f); }},
        {"edit buffers and views",
         [&] { counting.ApplyPerformanceChunk(preset.data(), static_cast<int32_t>(preset.size())); }},
    };
    for (const Change& c : changes) {
        c.apply();
        const int builds = counting.builds;
        const Bytes now = chunk();
        EXPECT_EQ(counting.builds, builds + 1) << c.name;
        EXPECT_FALSE(now == last) << c.name;
        EXPECT_TRUE(chunk() == now) << c.name;
        EXPECT_EQ(counting.builds, builds + 1) << c.name;
        EXPECT_EQ(Differences(inflated(now), Image(counting)), "") << c.name;
        last = chunk();
    }
    // An image built for a file between a change and the request does not hide the change.
    counting.SetParameter(0, 0.12f);
    const Bytes image = Image(counting);
    const Bytes now = chunk();
    EXPECT_FALSE(now == last);
    EXPECT_EQ(Differences(inflated(now), image), "");
}

// A compressed bank chunk whose stream holds `body` as the image body, under the given header.
Bytes CompressedChunk(const Bytes& header, const Bytes& body) {
    uLongf length = compressBound(static_cast<uLong>(body.size()));
    Bytes chunk(y5::kFileHeaderSize + length);
    EXPECT_EQ(compress(chunk.data() + y5::kFileHeaderSize, &length, body.data(), static_cast<uLong>(body.size())),
              Z_OK);
    chunk.resize(y5::kFileHeaderSize + length);
    std::copy(header.begin(), header.begin() + y5::kFileHeaderSize, chunk.begin());
    FileHeader h = FileHeader::Read(chunk.data());
    h.Set(FileHeader::kSizeField, static_cast<uint32_t>(chunk.size() - 8));
    h.Set(FileHeader::kFlags, FileHeader::kCompressedFlag);
    h.WriteTo(chunk.data());
    return chunk;
}

void SetWord(Bytes& bytes, const y5::U32BeField& field, uint32_t value) {
    field.Write(bytes.data(), value);
}

// Every refused chunk leaves the whole state byte for byte as it was, the mode included, and the
// caller's bytes untouched; the unchanged chunk is then taken.
TEST_F(HostChunkTest, RefusedChunksChangeNothing) {
    const Bytes before = RandomImage(3, kModeMulti, kModeProgram);
    ASSERT_TRUE(host.ApplyAllDataImage(before.data(), AllDataImage::kSize, true));
    const Bytes state = Image(host);

    const Bytes image = RandomImage(4, kModeCombi, kModeMulti);
    const Bytes body(image.begin() + y5::kFileHeaderSize, image.end());
    const Bytes bank = CompressedChunk(image, body);
    const Bytes preset = RandomPreset(5, 0);
    struct Case {
        const char* what;
        bool isPreset;
        Bytes chunk;
    };
    const Case cases[] = {
        {"bank cut by one byte", false, With(bank, [](Bytes& b) { b.pop_back(); })},
        {"bank of a header only", false, With(bank, [](Bytes& b) { b.resize(32); })},
        {"bank shorter than a header", false, With(bank, [](Bytes& b) { b.resize(31); })},
        {"bank with a wrong magic", false,
         With(bank, [](Bytes& b) { SetWord(b, FileHeader::kMagic, y5::FourCC("y5c ")); })},
        {"bank with a wrong id", false,
         With(bank, [](Bytes& b) { SetWord(b, FileHeader::kUniqueID, y5::FourCC("QTY6")); })},
        {"bank of a later version", false,
         With(bank,
              [](Bytes& b) {
                  SetWord(b, FileHeader::kVersion, 0x02040000);
                  SetWord(b, FileHeader::kVersionRepeated, 0x02040000);
              })},
        {"bank with two versions", false,
         With(bank, [](Bytes& b) { SetWord(b, FileHeader::kVersionRepeated, 0x00060100); })},
        {"bank with a size field of 4 GiB", false,
         With(bank, [](Bytes& b) { SetWord(b, FileHeader::kSizeField, 0xFFFFFFFF); })},
        {"bank whose size field is one short", false,
         With(bank, [](Bytes& b) { SetWord(b, FileHeader::kSizeField, static_cast<uint32_t>(b.size() - 9)); })},
        {"bank that inflates one byte short", false, CompressedChunk(image, Bytes(body.begin(), body.end() - 1))},
        {"bank that inflates one byte long", false,
         CompressedChunk(image,
                         [&] {
                             Bytes longer = body;
                             longer.push_back(0);
                             return longer;
                         }())},
        {"bank whose stream is not zlib", false,
         With(bank, [](Bytes& b) { std::fill(b.begin() + 32, b.end(), static_cast<uint8_t>(0xA5)); })},
        {"uncompressed bank cut by one byte", false, With(image, [](Bytes& b) { b.pop_back(); })},
        {"uncompressed bank with a wrong size field", false,
         With(image, [](Bytes& b) { SetWord(b, FileHeader::kSizeField, AllDataImage::kSize); })},
        {"preset cut by one byte", true, With(preset, [](Bytes& b) { b.pop_back(); })},
        {"preset one byte long", true, With(preset, [](Bytes& b) { b.push_back(0); })},
        {"preset with the bank's magic", true,
         With(preset, [](Bytes& b) { SetWord(b, FileHeader::kMagic, y5::kAllDataFormat.magic); })},
        {"preset with a wrong id", true, With(preset, [](Bytes& b) { SetWord(b, FileHeader::kUniqueID, 0); })},
        {"preset with a size field of 4 GiB", true,
         With(preset, [](Bytes& b) { SetWord(b, FileHeader::kSizeField, 0xFFFFFFFF); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes chunk = c.chunk;
        EXPECT_EQ(host.SetChunk(chunk.data(), static_cast<int32_t>(chunk.size()), c.isPreset), 0);
        EXPECT_TRUE(chunk == c.chunk);
        EXPECT_EQ(Differences(Image(host), state), "");
        EXPECT_EQ(host.GetMode(), kModeMulti);
    }

    // The legacy id is this instrument's as well.
    Bytes legacy = With(bank, [](Bytes& b) { SetWord(b, FileHeader::kUniqueID, y5::kLegacyUniqueID); });
    EXPECT_EQ(host.SetChunk(legacy.data(), static_cast<int32_t>(legacy.size()), false), 1);
    EXPECT_EQ(host.GetMode(), kModeCombi);
    EXPECT_EQ(host.GetPreviousMode(), kModeMulti);
}

// Older layouts keep mode and previous mode in single bytes (up to version 0x00060100) and the
// pages in a byte of each view block (up to 0x000700FF); the current one masks its words.
TEST_F(HostChunkTest, OlderLayoutsAreReadByTheirVersion) {
    struct Case {
        uint32_t version;
        uint32_t expectedMode, expectedPrevious, expectedCombiPage;
    };
    const Case cases[] = {
        {0x00060100, kModeProgram, kModeMulti, 6}, {0x00060101, kModeMulti, kModeProgram, 6},
        {0x000700FF, kModeMulti, kModeProgram, 6}, {0x00070100, kModeMulti, kModeProgram, 9},
        {0x02030100, kModeMulti, kModeProgram, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        Bytes bytes = RandomImage(6, 0, 0);
        AllDataImage& image = As<AllDataImage>(bytes);
        FileHeader::Make(y5::kAllDataFormat, c.version, kOwnId).WriteTo(image.bytes);
        image.Set(AllDataImage::kLegacyMode, kModeProgram);
        image.Set(AllDataImage::kLegacyPreviousMode, kModeMulti);
        image.Set(AllDataImage::kModeMask, 0x5A5A5A5Au);
        image.Set(AllDataImage::kMode, kModeMulti ^ 0x5A5A5A5Au);
        image.Set(AllDataImage::kPreviousMode, kModeProgram ^ 0x5A5A5A5Au);
        image.Set(AllDataImage::kLegacyCombiPage, 6);
        image.Set(AllDataImage::kCombiPageMask, 0x01020304u);
        image.Set(AllDataImage::kCombiPage, 9u ^ 0x01020304u);
        ASSERT_TRUE(host.ApplyAllDataImage(image.bytes, AllDataImage::kSize, true));
        EXPECT_EQ(host.GetMode(), c.expectedMode);
        EXPECT_EQ(host.GetPreviousMode(), c.expectedPrevious);
        EXPECT_EQ(host.GetPageCombi(), c.expectedCombiPage);
    }
}

// A mode word of 3 is the Global page over the stored previous mode: the engine plays that mode's
// edit buffer. The page is refreshed as in every mode, with the page of the mode under the Global
// page. A mode word that is no mode reads as Combi.
TEST_F(HostChunkTest, TheGlobalPageIsRestoredOverThePreviousMode) {
    PageListener pages;
    host.AddListener(&pages);
    Bytes bytes = RandomImage(7, kModeGlobal, kModeMulti);
    const AllDataImage& image = As<AllDataImage>(bytes);
    ASSERT_TRUE(host.ApplyAllDataImage(bytes.data(), AllDataImage::kSize, true));
    EXPECT_EQ(host.GetMode(), kModeGlobal);
    EXPECT_EQ(host.GetEffectiveMode(), kModeMulti);
    EXPECT_EQ(host.GetBoundMode(), kModeMulti);
    EXPECT_EQ(pages.lastPage, image.Get(AllDataImage::kMultiPage));
    EXPECT_EQ(host.GetPage(), image.Get(AllDataImage::kMultiPage));
    const MultiRecord& multi = image.At(AllDataImage::kMultiEditBuffer);
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_TRUE(host.GetPerformanceCopy().Timbre(t) == multi.Timbre(t));
        EXPECT_TRUE(host.GetPerformanceCopy().Program(t) == multi.Program(t));
    }
    const uint8_t audible = image.Get(y5::Within(AllDataImage::kMultiView.offset, ModeViewState::Multi::kAudibleMask));
    EXPECT_EQ(host.GetTimbreEnableMask(), audible | 0x100);
    host.RemoveListener(&pages);

    As<AllDataImage>(bytes).Set(AllDataImage::kMode, 7u);
    ASSERT_TRUE(host.ApplyAllDataImage(bytes.data(), AllDataImage::kSize, true));
    EXPECT_EQ(host.GetMode(), kModeCombi);
}

// A page outside 1..10 is stored as 0.
TEST_F(HostChunkTest, APageThatIsNoPageIsStoredAsZero) {
    host.SetPage(12, true);
    Bytes image = Image(host);
    EXPECT_EQ(As<AllDataImage>(image).Get(AllDataImage::kCombiPage), 0u);
    host.SetPage(kPageVda, true);
    image = Image(host);
    EXPECT_EQ(As<AllDataImage>(image).Get(AllDataImage::kCombiPage), kPageVda);
}

} // namespace
