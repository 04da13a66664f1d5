// zlib compression of all-data image bodies (the host's bank chunk and the chunk of .fxb files).
// One zlib stream and one work buffer serve the whole process: every plug-in instance compresses
// and decompresses through them, the host's thread and the editor's thread alike, one call at a
// time under the process-wide CompressionLock. The first host object creates them; they are never
// destroyed while the plug-in is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace y5 {

// Creates the CompressionLock (a recursive CJelMutex), the stream and the work buffer when they
// do not exist yet. False when they cannot be made; a later call tries again.
bool CreateCompressionState();
bool HasCompressionState();
// Bytes of the work buffer: zlib's own bound for deflating an all-data body, so that a body that
// does not shrink still fits, and at least one byte more than such a body, so that a stream that
// inflates too long is seen as too long.
size_t CompressionWorkBufferSize();

// A chunk's bytes (a compressed bank chunk: header and compressed body). It grows when a chunk
// needs more room and keeps its memory otherwise; the plug-in host reads a chunk from it after the
// request returns, until the shelf that handed it out lets it go (see ChunkShelf).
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
// returned, holding no lock of ours, while its other threads may ask for chunks, set one, save a
// file or clear everything. So a chunk handed to a thread stays as it is, and mapped, until that
// same thread asks this shelf again (it has copied what it was handed by then) or the shelf goes
// with its host object, whatever the other threads' chunks take meanwhile. A chunk that is no
// thread's latest hand-out is made into the next chunk or freed; a host asking from one thread thus
// gets each chunk in the memory of the one before.
//
// Memory: making a chunk lets go of every chunk that is no thread's latest, so the shelf holds at
// most one chunk for each thread that has asked it, the one being made included. That number is
// the bound: hosts ask from a few threads (their main thread, one that saves or autosaves), and a
// thread made later with an ended thread's id takes over that thread's record. Not thread-safe:
// its owner's callers hold the host object's state lock.
class ChunkShelf {
public:
    ChunkShelf() = default;
    ChunkShelf(const ChunkShelf&) = delete;
    ChunkShelf& operator=(const ChunkShelf&) = delete;

    // The buffer to make the next chunk in for the calling thread (what it held is of no meaning);
    // null when no memory. It may be the newest chunk's, when no other thread's latest is that
    // one: until Publish, Newest is then an older chunk or none.
    ChunkBuffer* Prepare();
    // The prepared buffer, filled, becomes the newest chunk and the caller's latest.
    const ChunkBuffer& Publish();
    // The newest chunk, handed out once more now (to the caller); null when there is none.
    const ChunkBuffer* HandOutAgain();
    const ChunkBuffer* Newest() const { return kept_.empty() ? nullptr : kept_.back().get(); }
    size_t KeptCount() const { return kept_.size(); }

private:
    struct Taker {
        std::thread::id thread;
        const ChunkBuffer* latest; // what it was handed last; null while it makes its next
    };
    Taker& CallersRecord();
    bool HeldByATaker(const ChunkBuffer* chunk) const;

    std::vector<std::unique_ptr<ChunkBuffer>> kept_; // oldest first: the last is the newest
    std::vector<Taker> takers_;                      // one per thread that has asked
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
