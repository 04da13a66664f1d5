#pragma once
// One set of the editor's bitmaps, named from the bundle's Resources in table order and addressed
// by index. Loading a set makes its entries and decodes nothing: each bitmap is decoded the first
// time it is asked for, so that an instance whose editor never opens decodes no PNG. The shared
// resource manager holds three sets (main, card, About) and runs every operation here under the
// UI lock; the decodes Prefetch starts run on their own threads, each on the entries it took.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/Bitmap.h"

namespace y5 {

class BitmapSet {
public:
    BitmapSet() = default;
    ~BitmapSet() { Unload(); }

    BitmapSet(const BitmapSet&) = delete;
    BitmapSet& operator=(const BitmapSet&) = delete;

    // Makes count empty entries named by names that lie stride bytes apart (the names are copied).
    // False only when the set's storage cannot be made or the table is malformed; the set is then
    // empty.
    bool Load(const char* names, int64_t count, int64_t stride);
    // Waits for the decodes under way, then releases the entries from the last to the first, then
    // the storage.
    void Unload();

    // Sets that layers load and release: the first user loads the set, the last one unloads it,
    // so that every layer keeps a valid set while it exists.
    bool AddUser(const char* names, int64_t count, int64_t stride);
    void RemoveUser();

    bool IsLoaded() const { return m_bitmaps != nullptr; }
    int64_t GetCount() const { return m_count; }
    int64_t GetLoadedCount() const { return m_loaded; }
    int64_t GetUserCount() const { return m_users; }
    // The bitmap of a loaded index, decoded on the first call (or waited for when Prefetch has it
    // under way); null outside. A file that is missing or does not decode leaves the entry empty
    // (0 x 0), which draws nothing, and is not tried again.
    CJelBmp* Get(int64_t index);
    // Decodes the entries of indices that are not decoded yet, on up to DecodeThreads() threads
    // (this one among them), and returns when all are done; each ends as Get would leave it.
    // Indices outside the set are skipped.
    void Decode(const int64_t* indices, int64_t count);
    // Starts the same decodes on background threads and returns at once; Get, GetSize and the
    // figures below wait for an entry still under way. When no thread can be started, this thread
    // decodes them before it returns.
    void Prefetch(const int64_t* indices, int64_t count);
    // Frees the pixels of the decoded entries of indices (waiting for those still under way) and
    // makes them untried again, so the next Get decodes the file again into the same bitmap object.
    // A pointer taken before sees an empty (0 x 0) bitmap meanwhile, which draws nothing. Indices
    // outside the set or not decoded are skipped.
    void Release(const int64_t* indices, int64_t count);
    // The hardware's threads (at least 1).
    static int DecodeThreads();
    // The size the entry has or will have once decoded, read from the file's header while it is not
    // decoded yet; false (0 x 0) outside the set or when no header can be read.
    bool GetSize(int64_t index, int32_t* width, int32_t* height);
    // What has been decoded so far: entries tried, and the bytes of their pixels.
    int64_t GetDecodedCount();
    int64_t GetDecodedBytes();

private:
    enum State : uint8_t { kUntried, kQueued, kTried };

    // Queues the untried entries of indices and starts workers for them, up to extra threads beside
    // those running. Under m_mutex.
    void Queue(const int64_t* indices, int64_t count, int extra);
    // Takes queued entries and decodes them until the queue is empty. Called with m_mutex held,
    // returns with it held; it is let go while a file decodes.
    void Work(std::unique_lock<std::mutex>& lock);
    void WaitFor(int64_t index, std::unique_lock<std::mutex>& lock);
    // Waits until no entry is queued and no worker runs, and joins the workers.
    void Settle();

    CJelBmp* m_bitmaps = nullptr;
    // Written under m_mutex; an entry's bitmap is written only by the thread that moved it out of
    // kUntried (Get) or took it from the queue (Work), and read by others once it is kTried.
    std::unique_ptr<State[]> m_state;
    std::vector<int64_t> m_queue;
    size_t m_queueNext = 0;
    int m_running = 0;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_names;
    int64_t m_count = 0;
    int64_t m_loaded = 0;
    int64_t m_users = 0;
};

} // namespace y5
