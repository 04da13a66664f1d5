// zlib compression of all-data image bodies (the host's bank chunk and the chunk of .fxb files).
// One zlib stream and one work buffer serve the whole process: every plug-in instance compresses
// and decompresses through them, the host's thread and the editor's thread alike, one call at a
// time under the process-wide CompressionLock. The first host object creates them; they are never
// destroyed while the plug-in is loaded.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

namespace y5 {

// Creates the CompressionLock (a recursive CJelMutex), the stream and the work buffer when they
// do not exist yet. False when they cannot be made; a later call tries again.
bool CreateCompressionState();
bool HasCompressionState();
// Bytes of the work buffer: zlib's own bound for deflating an all-data body, so that a body that
// does not shrink still fits, and at least one byte more than such a body, so that a stream that
// inflates too long is seen as too long.
size_t CompressionWorkBufferSize();

// A host object's last compressed bank chunk: header and compressed body. It grows when a chunk
// needs more room and keeps its memory otherwise; the plug-in host reads the chunk from it after
// the request returns, until the next compression on that host.
class ChunkBuffer {
public:
    ChunkBuffer() = default;
    ~ChunkBuffer();
    ChunkBuffer(const ChunkBuffer&) = delete;
    ChunkBuffer& operator=(const ChunkBuffer&) = delete;

    uint8_t* Data() const { return data_; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }
    // A copy of `length` bytes (an uncompressed chunk); false, and empty, when it cannot grow.
    bool Assign(const uint8_t* bytes, size_t length);

private:
    friend bool CompressImage(const uint8_t*, size_t, ChunkBuffer&);
    bool Reserve(size_t length); // room for `length` bytes; false, and empty, when it cannot grow
    uint8_t* data_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
};

// The chunks a host object has handed out. The plug-in host copies a chunk after its request has
// returned, holding no lock of ours, while another of its threads may ask for a chunk, set one,
// save a file or clear everything. So a chunk once handed out is never written again until its
// taker is done with it: a thread that calls again has copied what it was handed before, so a
// chunk handed to that thread alone is made into the next one at once; a chunk another thread
// took is freed, or made into the next, only when a newer one has replaced it and either a second
// has passed since it was last handed out or the shelf holds more than kMaxKeptBytes. Not
// thread-safe: its owner's callers hold the host object's state lock.
class ChunkShelf {
public:
    static constexpr double kKeptSeconds = 1.0;
    static constexpr size_t kMaxKeptBytes = 32u << 20;

    ChunkShelf() = default;
    ChunkShelf(const ChunkShelf&) = delete;
    ChunkShelf& operator=(const ChunkShelf&) = delete;

    // The buffer to make the next chunk in (what it held is of no meaning); null when no memory.
    // It may be the newest chunk's, when only the calling thread took that one: until Publish,
    // Newest is then an older chunk or none.
    ChunkBuffer* Prepare();
    // The prepared buffer, filled, becomes the newest chunk, handed out from now on.
    const ChunkBuffer& Publish();
    // The newest chunk, handed out once more now; null when there is none.
    const ChunkBuffer* HandOutAgain();
    const ChunkBuffer* Newest() const { return kept_.empty() ? nullptr : kept_.back().buffer.get(); }
    size_t KeptCount() const { return kept_.size(); }

private:
    struct Kept {
        std::unique_ptr<ChunkBuffer> buffer;
        std::chrono::steady_clock::time_point handedOut;
        std::thread::id taker;    // the thread it was handed to
        bool otherTakers = false; // handed to another thread too
    };
    std::deque<Kept> kept_; // oldest first
    std::unique_ptr<ChunkBuffer> prepared_;
};

// Deflates the body of an uncompressed image (`length` bytes, header included) into `out`: the
// header as it is, with its size field set to the stream length + 24 and flag bit 0 set, then the
// zlib stream. False, with `out` unchanged unless its growth failed (then it is empty), when the
// state is missing, the input has no body or zlib fails.
bool CompressImage(const uint8_t* image, size_t length, ChunkBuffer& out);

// Inflates the body of a compressed all-data image of `length` bytes into `out` (a buffer of the
// image's full 3,507,068 bytes): the header in front with its size field set to the body length
// + 24 and flag bit 0 cleared. The stream must inflate to exactly the image's body: a stream that
// ends short, runs long, is cut off or is damaged fails, and `out` is then left unwritten.
bool DecompressImage(const uint8_t* data, size_t length, uint8_t* out);

} // namespace y5
