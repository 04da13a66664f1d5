#include "data/ChunkCompression.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include <sys/mman.h>

#include "data/AllDataImage.h"
#include "framework/Locks.h"

namespace y5 {
namespace {

constexpr size_t kBodySize = AllDataImage::kSize - kFileHeaderSize;
constexpr size_t kChunkGrowthMargin = 16384; // absorbs small differences between successive chunks

struct CompressionState {
    CJelMutex lock; // the CompressionLock
    z_stream stream{};
    uint8_t* workBuffer = nullptr;
    size_t workLength = 0;

    ~CompressionState() {
        std::free(workBuffer);
        lock.Destroy();
    }
};

// No host object destroys it; it goes with the module, so that a host that loads and unloads the
// plug-in again and again does not lose the work buffer each time.
std::unique_ptr<CompressionState> gStateOwner;
CompressionState* gState = nullptr;
std::mutex gCreation; // only for the creation, in case two hosts are made on two threads at once

// Holds the CompressionLock for a scope; released on every way out.
class LockScope {
public:
    explicit LockScope(CJelMutex& lock) : lock_(lock), locked_(lock.Lock()) {}
    ~LockScope() {
        if (locked_)
            lock_.Unlock();
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
    bool Locked() const { return locked_; }

private:
    CJelMutex& lock_;
    bool locked_;
};

enum class Pass { kDeflate, kInflate };

// The body is deflated in slices at the fastest level. A slice that hardly shrinks (noise, or
// data compressed before) is a sign that the next ones will not either: they are stored as they
// are, which costs a copy instead of a fruitless search for matches, and every sixteenth slice
// tries the fast level again. Any mix of levels is one valid zlib stream.
constexpr size_t kSliceBytes = 128 * 1024;
constexpr int kRetryEvery = 16;

// Deflate holds back up to about 16 KB of a slice's output; a slice counts as shrunk when its
// output is at least a quarter smaller (sound data shrinks to a tenth or so).
bool Shrank(size_t in, size_t out) {
    return out < in - in / 4;
}

// The stream's input is the whole body; it is handed to deflate one slice at a time, and only
// the slice given so far is compressed when the level changes.
int DeflateInSlices(z_stream& z) {
    int level = Z_BEST_SPEED;
    int stored = 0; // slices stored since the fast level last failed
    size_t left = z.avail_in;
    for (;;) {
        const size_t slice = std::min(left, kSliceBytes);
        left -= slice;
        const uLong outBefore = z.total_out;
        z.avail_in = static_cast<uInt>(slice);
        const int result = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (left == 0 || result != Z_OK || z.avail_in != 0)
            return left == 0 ? result : Z_STREAM_ERROR;
        int next = level;
        if (level == Z_BEST_SPEED && !Shrank(slice, z.total_out - outBefore)) {
            next = Z_NO_COMPRESSION;
            stored = 0;
        } else if (level == Z_NO_COMPRESSION && ++stored % kRetryEvery == 0) {
            next = Z_BEST_SPEED;
        }
        if (next != level && deflateParams(&z, next, Z_DEFAULT_STRATEGY) != Z_OK)
            return Z_STREAM_ERROR;
        level = next;
    }
}

// One pass of the shared stream (under the lock) over the body after a header into the work
// buffer: true when the stream reached its end, with the bytes produced. The stream starts with
// zlib's default allocator and is ended again before this returns.
bool RunStream(CompressionState& s, Pass pass, const uint8_t* data, size_t length, size_t& produced) {
    z_stream& z = s.stream;
    z = z_stream{};
    z.zalloc = Z_NULL;
    z.zfree = Z_NULL;
    z.opaque = Z_NULL;
    z.next_in = const_cast<Bytef*>(data + kFileHeaderSize);
    z.avail_in = static_cast<uInt>(length - kFileHeaderSize);
    z.next_out = s.workBuffer;
    z.avail_out = static_cast<uInt>(s.workLength);
    constexpr int kStreamSize = static_cast<int>(sizeof(z_stream));
    const bool deflating = pass == Pass::kDeflate;
    if ((deflating ? deflateInit_(&z, Z_BEST_SPEED, ZLIB_VERSION, kStreamSize)
                   : inflateInit_(&z, ZLIB_VERSION, kStreamSize)) != Z_OK)
        return false;
    const int result = deflating ? DeflateInSlices(z) : inflate(&z, Z_NO_FLUSH);
    produced = z.total_out;
    if (deflating)
        deflateEnd(&z);
    else
        inflateEnd(&z);
    return result == Z_STREAM_END;
}

// The header of `from` over a body of `bodyLength` bytes: the size field counts the body and 24,
// flag bit 0 tells whether the body is compressed; every other word stays.
FileHeader HeaderOver(const uint8_t* from, size_t bodyLength, bool compressed) {
    FileHeader header = FileHeader::Read(from);
    const uint32_t flags = header.Get(FileHeader::kFlags) & ~FileHeader::kCompressedFlag;
    header.Set(FileHeader::kSizeField, static_cast<uint32_t>(bodyLength + kFileHeaderSize - 8));
    header.Set(FileHeader::kFlags, compressed ? flags | FileHeader::kCompressedFlag : flags);
    return header;
}

} // namespace

size_t CompressionWorkBufferSize() {
    return std::max<size_t>(compressBound(static_cast<uLong>(kBodySize)), kBodySize + 1);
}

bool CreateCompressionState() {
    std::lock_guard creation(gCreation);
    if (gState)
        return true;
    std::unique_ptr<CompressionState> state(new (std::nothrow) CompressionState());
    if (!state)
        return false;
    state->workLength = CompressionWorkBufferSize();
    state->workBuffer = static_cast<uint8_t*>(std::malloc(state->workLength));
    if (!state->workBuffer || !state->lock.Create())
        return false;
    gStateOwner = std::move(state);
    gState = gStateOwner.get();
    return true;
}

bool HasCompressionState() {
    std::lock_guard creation(gCreation);
    return gState != nullptr;
}

namespace {

// A chunk's memory is mapped with its pages present: the chunk is written into it straight away,
// and one call that maps them all costs a fraction of a fault on each page (a new 3.5 MB chunk's
// faults took longer than its deflate). Null when there is no memory.
uint8_t* MapChunkPages(size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<uint8_t*>(pages);
}

void UnmapChunkPages(uint8_t* pages, size_t bytes) {
    if (pages)
        munmap(pages, bytes);
}

} // namespace

ChunkBuffer::~ChunkBuffer() {
    UnmapChunkPages(data_, capacity_);
}

bool ChunkBuffer::Reserve(size_t length) {
    if (capacity_ < length) {
        UnmapChunkPages(data_, capacity_);
        capacity_ = length + kChunkGrowthMargin;
        data_ = MapChunkPages(capacity_);
    }
    if (!data_) {
        length_ = 0;
        capacity_ = 0;
        return false;
    }
    return true;
}

bool ChunkBuffer::Assign(const uint8_t* bytes, size_t length) {
    if (!Reserve(length))
        return false;
    std::memcpy(data_, bytes, length);
    length_ = length;
    return true;
}

ChunkShelf::Taker& ChunkShelf::CallersRecord() {
    const std::thread::id caller = std::this_thread::get_id();
    for (Taker& t : takers_)
        if (t.thread == caller)
            return t;
    return takers_.emplace_back(Taker{caller, nullptr});
}

bool ChunkShelf::HeldByATaker(const ChunkBuffer* chunk) const {
    return std::any_of(takers_.begin(), takers_.end(), [chunk](const Taker& t) { return t.latest == chunk; });
}

ChunkBuffer* ChunkShelf::Prepare() {
    // The caller has copied what it was handed before; every other thread may still be copying its
    // latest. The newest may go too when no thread holds it: the chunk made now replaces it.
    CallersRecord().latest = nullptr;
    for (auto k = kept_.begin(); k != kept_.end();) {
        if (HeldByATaker(k->get())) {
            ++k;
            continue;
        }
        // The largest is kept for the next chunk: it is the likeliest to need no new memory.
        if (!prepared_ || prepared_->Capacity() < (*k)->Capacity())
            prepared_ = std::move(*k);
        k = kept_.erase(k);
    }
    if (!prepared_)
        prepared_.reset(new (std::nothrow) ChunkBuffer());
    return prepared_.get();
}

const ChunkBuffer& ChunkShelf::Publish() {
    kept_.push_back(std::move(prepared_));
    CallersRecord().latest = kept_.back().get();
    return *kept_.back();
}

const ChunkBuffer* ChunkShelf::HandOutAgain() {
    if (kept_.empty())
        return nullptr;
    CallersRecord().latest = kept_.back().get();
    return kept_.back().get();
}

bool CompressImage(const uint8_t* image, size_t length, ChunkBuffer& out) {
    if (!gState || !image || length <= kFileHeaderSize || length - kFileHeaderSize > kBodySize)
        return false;
    CompressionState& s = *gState;
    LockScope lock(s.lock);
    size_t n = 0;
    if (!lock.Locked() || !RunStream(s, Pass::kDeflate, image, length, n))
        return false;
    if (!out.Reserve(n + kFileHeaderSize))
        return false;
    HeaderOver(image, n, true).WriteTo(out.data_);
    std::memcpy(out.data_ + kFileHeaderSize, s.workBuffer, n);
    out.length_ = n + kFileHeaderSize;
    return true;
}

bool DecompressImage(const uint8_t* data, size_t length, uint8_t* out) {
    if (!gState || !data || !out || length <= kFileHeaderSize ||
        length - kFileHeaderSize > std::numeric_limits<uInt>::max())
        return false;
    CompressionState& s = *gState;
    LockScope lock(s.lock);
    size_t n = 0;
    // Only a whole stream of exactly one body counts: a short body would leave bytes of the image
    // unwritten, a long one does not belong to this layout.
    if (!lock.Locked() || !RunStream(s, Pass::kInflate, data, length, n) || n != kBodySize)
        return false;
    HeaderOver(data, n, false).WriteTo(out);
    std::memcpy(out + kFileHeaderSize, s.workBuffer, n);
    return true;
}

} // namespace y5
