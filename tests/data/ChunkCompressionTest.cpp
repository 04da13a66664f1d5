// Compression of all-data image bodies through the process-wide stream and work buffer.
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <future>
#include <random>
#include <vector>

#include "data/AllDataImage.h"
#include "data/ChunkCompression.h"

namespace {

constexpr size_t kImageSize = AllDataImage::kSize;
constexpr size_t kBodySize = kImageSize - y5::kFileHeaderSize;

// Noise up to `noiseEnd`, runs of small values after it.
std::vector<uint8_t> MakeImage(bool incompressible, size_t noiseEnd = 0) {
    std::vector<uint8_t> image(kImageSize);
    std::mt19937 random(7);
    for (size_t i = y5::kFileHeaderSize; i < kImageSize; ++i)
        image[i] =
            incompressible || i < noiseEnd ? static_cast<uint8_t>(random()) : static_cast<uint8_t>((i / 1000) % 7);
    FileHeader::Make(y5::kAllDataFormat, 0x02030100, y5::FourCC("QTY5")).WriteTo(image.data());
    return image;
}

// A compressed image whose stream inflates to `bodySize` bytes.
std::vector<uint8_t> CompressedOfBody(size_t bodySize) {
    std::vector<uint8_t> body(bodySize, 0x5A);
    uLongf length = compressBound(static_cast<uLong>(bodySize));
    std::vector<uint8_t> chunk(y5::kFileHeaderSize + length);
    EXPECT_EQ(compress(chunk.data() + y5::kFileHeaderSize, &length, body.data(), static_cast<uLong>(bodySize)), Z_OK);
    chunk.resize(y5::kFileHeaderSize + length);
    FileHeader header = FileHeader::Make(y5::kAllDataFormat, 0x02030100, y5::FourCC("QTY5"));
    header.Set(FileHeader::kSizeField, static_cast<uint32_t>(chunk.size() - 8));
    header.Set(FileHeader::kFlags, FileHeader::kCompressedFlag);
    header.WriteTo(chunk.data());
    return chunk;
}

class ChunkCompressionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(y5::CreateCompressionState()); }
};

// Only the size field and the flag change on the way; a body that does not shrink at all still
// fits the work buffer, so nothing is lost however badly it compresses. A body that is noise in
// its first half is still compressed in its second.
TEST_F(ChunkCompressionTest, RoundTripsCompressibleAndIncompressibleBodies) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const bool incompressible = kind == 1;
        const std::vector<uint8_t> image = MakeImage(incompressible, kind == 2 ? kImageSize / 2 : 0);
        y5::ChunkBuffer chunk;
        ASSERT_TRUE(y5::CompressImage(image.data(), image.size(), chunk));
        const FileHeader header = FileHeader::Read(chunk.Data());
        EXPECT_EQ(header.Get(FileHeader::kMagic), y5::kAllDataFormat.magic);
        EXPECT_EQ(header.Get(FileHeader::kSizeField), chunk.Length() - 8);
        EXPECT_EQ(header.Get(FileHeader::kFlags), FileHeader::kCompressedFlag);
        EXPECT_EQ(header.Get(FileHeader::kVersion), 0x02030100u);
        EXPECT_EQ(header.Get(FileHeader::kVersionRepeated), 0x02030100u);
        EXPECT_EQ(chunk.Data()[15], 1); // bit 0 of the big-endian word
        if (kind == 0)
            EXPECT_LT(chunk.Length(), kImageSize / 100);
        else if (kind == 1)
            EXPECT_GT(chunk.Length(), kImageSize);
        else
            EXPECT_LT(chunk.Length(), kImageSize * 3 / 4);

        std::vector<uint8_t> out(kImageSize);
        ASSERT_TRUE(y5::DecompressImage(chunk.Data(), chunk.Length(), out.data()));
        EXPECT_TRUE(out == image);
    }
}

TEST_F(ChunkCompressionTest, ASecondCompressionReusesTheChunkBuffer) {
    const std::vector<uint8_t> image = MakeImage(false);
    y5::ChunkBuffer chunk;
    ASSERT_TRUE(y5::CompressImage(image.data(), image.size(), chunk));
    const uint8_t* data = chunk.Data();
    const size_t capacity = chunk.Capacity();
    EXPECT_EQ(capacity, chunk.Length() + 16384);
    ASSERT_TRUE(y5::CompressImage(image.data(), image.size(), chunk));
    EXPECT_EQ(chunk.Data(), data);
    EXPECT_EQ(chunk.Capacity(), capacity);
}

// Only a stream of exactly one image body is taken; on any failure the output stays unwritten.
TEST_F(ChunkCompressionTest, RefusesStreamsThatInflateShortLongCutOrDamaged) {
    std::vector<uint8_t> damaged = CompressedOfBody(kBodySize);
    damaged[damaged.size() / 2] ^= 0x55;
    std::vector<uint8_t> cut = CompressedOfBody(kBodySize);
    cut.resize(cut.size() - 10);
    struct Case {
        const char* what;
        std::vector<uint8_t> chunk;
        bool accepted;
    };
    const Case cases[] = {
        {"one image body", CompressedOfBody(kBodySize), true},
        {"one byte short", CompressedOfBody(kBodySize - 1), false},
        {"one byte long", CompressedOfBody(kBodySize + 1), false},
        {"longer than the work buffer", CompressedOfBody(y5::CompressionWorkBufferSize() + 1000), false},
        {"empty stream", CompressedOfBody(0), false},
        {"cut off", cut, false},
        {"damaged", damaged, false},
        {"header only", std::vector<uint8_t>(y5::kFileHeaderSize), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> out(kImageSize, 0xEE);
        EXPECT_EQ(y5::DecompressImage(c.chunk.data(), c.chunk.size(), out.data()), c.accepted);
        if (c.accepted) {
            const FileHeader header = FileHeader::Read(out.data());
            EXPECT_EQ(header.Get(FileHeader::kSizeField), kImageSize - 8);
            EXPECT_EQ(header.Get(FileHeader::kFlags), 0u);
            EXPECT_EQ(out.back(), 0x5A);
        } else {
            EXPECT_EQ(out, std::vector<uint8_t>(kImageSize, 0xEE));
        }
    }
}

// Failing calls release the CompressionLock: another thread compresses at once afterwards.
TEST_F(ChunkCompressionTest, TheLockIsFreeAfterFailures) {
    const std::vector<uint8_t> bad = CompressedOfBody(kBodySize - 1);
    std::vector<uint8_t> out(kImageSize);
    EXPECT_FALSE(y5::DecompressImage(bad.data(), bad.size(), out.data()));
    y5::ChunkBuffer chunk;
    EXPECT_FALSE(y5::CompressImage(bad.data(), y5::kFileHeaderSize, chunk));
    const std::vector<uint8_t> image = MakeImage(false);
    auto other = std::async(std::launch::async, [&] {
        y5::ChunkBuffer elsewhere;
        return y5::CompressImage(image.data(), image.size(), elsewhere);
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

} // namespace

// A chunk handed out is written again only once its takers are done with it: at once when the
// thread that took it alone asks again, after a second when another thread took it too.
TEST(ChunkShelfTest, AChunkIsMadeAgainOnlyWhenItsTakersAreDone) {
    const std::vector<uint8_t> bytes(1000, 7);
    auto make = [&](y5::ChunkShelf& shelf) {
        y5::ChunkBuffer* buffer = shelf.Prepare();
        EXPECT_TRUE(buffer && buffer->Assign(bytes.data(), bytes.size()));
        return &shelf.Publish();
    };
    auto onOtherThread = [](auto call) { std::async(std::launch::async, call).wait(); };

    { // One thread: the next chunk goes into the memory of the one before.
        y5::ChunkShelf shelf;
        const y5::ChunkBuffer* first = make(shelf);
        const uint8_t* memory = first->Data();
        EXPECT_EQ(make(shelf)->Data(), memory);
        EXPECT_EQ(shelf.KeptCount(), 1u);
    }
    { // Made on another thread: kept whole however often this one makes new chunks.
        y5::ChunkShelf shelf;
        const y5::ChunkBuffer* theirs = nullptr;
        onOtherThread([&] { theirs = make(shelf); });
        const uint8_t* memory = theirs->Data();
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(make(shelf)->Data(), memory);
        EXPECT_EQ(theirs->Data(), memory);
        EXPECT_EQ(shelf.KeptCount(), 2u) << "theirs and the newest of this thread's";
    }
    { // Handed out again to another thread: no longer the maker's alone.
        y5::ChunkShelf shelf;
        const y5::ChunkBuffer* shared = make(shelf);
        onOtherThread([&] { EXPECT_EQ(shelf.HandOutAgain(), shared); });
        const uint8_t* memory = shared->Data();
        EXPECT_NE(make(shelf)->Data(), memory);
        EXPECT_EQ(shelf.KeptCount(), 2u);
    }
}
