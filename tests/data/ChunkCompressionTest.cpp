// Compression of all-data image bodies through the process-wide stream and work buffer.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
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

namespace {

// A thread kept for a whole case, running the calls it is given one at a time: a thread that ends
// may pass its id on to the next one made, which the shelf would take for the same thread.
class OtherThread {
public:
    OtherThread() : thread_([this] { Serve(); }) {}
    ~OtherThread() {
        Run({});
        thread_.join();
    }
    OtherThread(const OtherThread&) = delete;
    OtherThread& operator=(const OtherThread&) = delete;
    // Returns when `call` has run there; an empty one ends the thread.
    void Run(std::function<void()> call) {
        std::unique_lock lock(mutex_);
        call_ = std::move(call);
        pending_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !pending_; });
    }

private:
    void Serve() {
        for (bool end = false; !end;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return pending_; });
            end = !call_;
            if (call_)
                call_();
            pending_ = false;
            changed_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> call_;
    bool pending_ = false;
    std::thread thread_; // last: it starts serving once the rest is made
};

// A chunk of `length` bytes of `fill`, made and handed out to the calling thread.
const y5::ChunkBuffer* Make(y5::ChunkShelf& shelf, uint8_t fill, size_t length = 1000) {
    const std::vector<uint8_t> bytes(length, fill);
    y5::ChunkBuffer* buffer = shelf.Prepare();
    EXPECT_TRUE(buffer && buffer->Assign(bytes.data(), bytes.size()));
    return &shelf.Publish();
}

bool Holds(const y5::ChunkBuffer& chunk, uint8_t fill, size_t length) {
    return chunk.Length() == length &&
           std::all_of(chunk.Data(), chunk.Data() + length, [fill](uint8_t b) { return b == fill; });
}

} // namespace

// Other threads' chunks stay where they were, as they were, however many chunks this thread makes,
// however much memory theirs take and however long they take to copy them.
TEST(ChunkShelfTest, AChunkStaysUntilItsThreadAsksAgain) {
    struct Case {
        const char* what;
        int takers;
        size_t length;
        bool handedAgain; // theirs is this thread's chunk handed to them again
        int mine;         // chunks this thread makes afterwards
        std::chrono::milliseconds wait;
    };
    const Case cases[] = {
        {"many chunks of this thread", 1, 1000, false, 100, {}},
        {"this thread's chunk handed to another", 1, 1000, true, 100, {}},
        {"theirs taking 36 MB", 12, 3u << 20, false, 3, {}},
        {"past a second", 1, 1000, false, 3, std::chrono::milliseconds(1100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        y5::ChunkShelf shelf;
        std::vector<std::unique_ptr<OtherThread>> takers;
        std::vector<const y5::ChunkBuffer*> theirs;
        std::vector<const uint8_t*> memory;
        for (int t = 0; t < c.takers; ++t) {
            const uint8_t fill = static_cast<uint8_t>(t + 1);
            if (c.handedAgain)
                Make(shelf, fill, c.length);
            takers.push_back(std::make_unique<OtherThread>());
            takers.back()->Run(
                [&] { theirs.push_back(c.handedAgain ? shelf.HandOutAgain() : Make(shelf, fill, c.length)); });
            memory.push_back(theirs.back()->Data());
        }
        std::this_thread::sleep_for(c.wait);
        for (int i = 0; i < c.mine; ++i)
            Make(shelf, 0xEE, c.length);
        for (int t = 0; t < c.takers; ++t) {
            EXPECT_EQ(theirs[t]->Data(), memory[t]) << t;
            EXPECT_TRUE(Holds(*theirs[t], static_cast<uint8_t>(t + 1), c.length)) << t;
        }
        EXPECT_EQ(shelf.KeptCount(), static_cast<size_t>(c.takers) + 1) << "theirs and this thread's newest";
    }
}

// What a thread was handed is let go when that thread asks again: this thread's next chunk goes
// into its memory, unless another thread's latest is that chunk.
TEST(ChunkShelfTest, AThreadsChunkIsLetGoWhenItAsksAgain) {
    { // One thread: each chunk goes into the memory of the one before.
        y5::ChunkShelf shelf;
        const uint8_t* memory = Make(shelf, 1)->Data();
        for (uint8_t fill = 2; fill < 5; ++fill)
            EXPECT_EQ(Make(shelf, fill)->Data(), memory);
        EXPECT_EQ(shelf.KeptCount(), 1u);
    }
    { // Another thread handed this thread's chunk holds it until it is handed the next one.
        y5::ChunkShelf shelf;
        OtherThread other;
        const y5::ChunkBuffer* first = Make(shelf, 1);
        const uint8_t* memory = first->Data();
        other.Run([&] { EXPECT_EQ(shelf.HandOutAgain(), first); });
        EXPECT_NE(Make(shelf, 2)->Data(), memory);
        other.Run([&] { shelf.HandOutAgain(); });
        EXPECT_EQ(Make(shelf, 3)->Data(), memory);
        EXPECT_EQ(shelf.KeptCount(), 2u) << "the other thread's and this thread's newest";
    }
    { // Another thread making chunk after chunk makes each in the memory of its last.
        y5::ChunkShelf shelf;
        OtherThread other;
        const y5::ChunkBuffer* mine = Make(shelf, 1);
        const uint8_t* theirs = nullptr;
        other.Run([&] { theirs = Make(shelf, 2)->Data(); });
        other.Run([&] { EXPECT_EQ(Make(shelf, 3)->Data(), theirs); });
        EXPECT_TRUE(Holds(*mine, 1, 1000));
        EXPECT_EQ(shelf.KeptCount(), 2u);
    }
}
