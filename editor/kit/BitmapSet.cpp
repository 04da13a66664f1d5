/*
 * Decodes an indexed set of bitmaps on demand, on the calling thread or on workers fed from one
 * queue. An entry goes from untried to tried directly in Get, or by way of queued when Decode or
 * Prefetch passes it to Queue; Release takes it back to untried. One mutex guards the states, the
 * queue and the running count, and is let go while a file decodes. Unload settles the workers
 * before freeing the names and bitmaps they use.
 */
#include "editor/kit/BitmapSet.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace y5 {

bool BitmapSet::Load(const char* names, int64_t count, int64_t stride) {
    Unload();
    if (count < 0 || (count > 0 && (!names || stride <= 0)))
        return false;
    try {
        m_names.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            // A table entry need not be terminated within its stride.
            const char* entry = names + i * stride;
            m_names.emplace_back(entry, strnlen(entry, static_cast<size_t>(stride)));
        }
        // Value-initialised to zero, which is kUntried, so no entry needs setting up.
        m_state = std::make_unique<State[]>(static_cast<size_t>(count));
        m_bitmaps = new CJelBmp[static_cast<size_t>(count)];
    } catch (const std::bad_alloc&) {
        Unload();
        return false;
    }
    m_count = count;
    // Set last: after a failed allocation it is still 0, so Unload releases no entries and only
    // frees storage.
    m_loaded = count;
    return true;
}

void BitmapSet::Unload() {
    Settle();
    while (m_loaded > 0)
        m_bitmaps[--m_loaded].Release();
    delete[] m_bitmaps;
    m_bitmaps = nullptr;
    m_state.reset();
    m_names.clear();
    m_names.shrink_to_fit();
    m_count = 0;
}

int BitmapSet::DecodeThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

CJelBmp* BitmapSet::Get(int64_t index) {
    if (index < 0 || index >= m_loaded)
        return nullptr;
    CJelBmp& bitmap = m_bitmaps[index];
    std::unique_lock lock(m_mutex);
    State& state = m_state[static_cast<size_t>(index)];
    if (state == kUntried) {
        // Claimed before the lock is dropped, so Queue passes over the entry, and a failed decode
        // is not repeated.
        state = kTried;
        lock.unlock();
        bitmap.LoadResource(m_names[static_cast<size_t>(index)].c_str());
    } else {
        WaitFor(index, lock);
    }
    return &bitmap;
}

void BitmapSet::Queue(const int64_t* indices, int64_t count, int extra) {
    // A worker lowers m_running while holding the mutex, so seeing 0 here means it has already let
    // go and the join cannot deadlock.
    if (m_running == 0) { // the workers there are have all finished
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
    }
    if (m_queueNext == m_queue.size()) {
        m_queue.clear();
        m_queueNext = 0;
    }
    for (int64_t i = 0; i < count; ++i) {
        const int64_t index = indices[i];
        // Marking the entry queued at once also drops duplicates: for 4, 4 the second is no longer
        // untried.
        if (index >= 0 && index < m_loaded && m_state[static_cast<size_t>(index)] == kUntried) {
            m_state[static_cast<size_t>(index)] = kQueued;
            m_queue.push_back(index);
        }
    }
    const auto pending = static_cast<int64_t>(m_queue.size() - m_queueNext);
    // m_running includes earlier workers, so extra caps the total: with 3 pending and extra 7,
    // three run.
    while (m_running < std::min<int64_t>(pending, extra)) {
        try {
            m_workers.emplace_back([this] {
                std::unique_lock lock(m_mutex);
                Work(lock);
                --m_running;
                m_changed.notify_all();
            });
        } catch (const std::system_error&) {
            break; // the threads there are, and the caller, do the rest
        }
        // The caller still holds the mutex, so the new worker cannot reach its decrement before
        // this.
        ++m_running;
    }
}

void BitmapSet::Work(std::unique_lock<std::mutex>& lock) {
    while (m_queueNext < m_queue.size()) {
        const auto index = static_cast<size_t>(m_queue[m_queueNext++]);
        lock.unlock();
        m_bitmaps[index].LoadResource(m_names[index].c_str());
        lock.lock();
        m_state[index] = kTried;
        m_changed.notify_all();
    }
}

// Returns at once for an untried or tried entry; the predicate is needed because m_changed signals
// every entry's completion.
void BitmapSet::WaitFor(int64_t index, std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [&] { return m_state[static_cast<size_t>(index)] != kQueued; });
}

void BitmapSet::Decode(const int64_t* indices, int64_t count) {
    std::unique_lock lock(m_mutex);
    Queue(indices, count, DecodeThreads() - 1);
    Work(lock);
    // Work returns once the queue is empty, but workers may still be decoding entries they took
    // from it.
    for (int64_t i = 0; i < count; ++i) {
        if (indices[i] >= 0 && indices[i] < m_loaded)
            WaitFor(indices[i], lock);
    }
}

void BitmapSet::Release(const int64_t* indices, int64_t count) {
    std::unique_lock lock(m_mutex);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t index = indices[i];
        if (index < 0 || index >= m_loaded)
            continue;
        WaitFor(index, lock);
        State& state = m_state[static_cast<size_t>(index)];
        if (state == kTried) {
            m_bitmaps[index].Release();
            state = kUntried;
        }
    }
}

void BitmapSet::Prefetch(const int64_t* indices, int64_t count) {
    std::unique_lock lock(m_mutex);
    Queue(indices, count, DecodeThreads());
    // The lock has been held since Queue, so 0 means no worker was started, not that they
    // finished.
    if (m_running == 0)
        Work(lock);
}

void BitmapSet::Settle() {
    std::unique_lock lock(m_mutex);
    // A worker leaves Work only when the queue is empty, so no entry stays queued after this.
    m_changed.wait(lock, [&] { return m_running == 0; });
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
}

bool BitmapSet::GetSize(int64_t index, int32_t* width, int32_t* height) {
    *width = 0;
    *height = 0;
    if (index < 0 || index >= m_loaded)
        return false;
    const CJelBmp& bitmap = m_bitmaps[index];
    std::unique_lock lock(m_mutex);
    if (m_state[static_cast<size_t>(index)] != kUntried) {
        WaitFor(index, lock);
        *width = bitmap.GetWidth();
        *height = bitmap.GetHeight();
        return !bitmap.IsEmpty();
    }
    // Reading the header leaves the entry untried, so a later Get still decodes it.
    lock.unlock();
    return CJelBmp::GetResourceSize(m_names[static_cast<size_t>(index)].c_str(), width, height);
}

int64_t BitmapSet::GetDecodedCount() {
    // With no worker left, the loop can read the states without the lock; failed decodes count
    // too.
    Settle();
    int64_t count = 0;
    for (int64_t i = 0; i < m_loaded; ++i)
        count += m_state[static_cast<size_t>(i)] == kTried;
    return count;
}

int64_t BitmapSet::GetDecodedBytes() {
    Settle();
    int64_t bytes = 0;
    for (int64_t i = 0; i < m_loaded; ++i)
        bytes += static_cast<int64_t>(m_bitmaps[i].GetRowBytes()) * m_bitmaps[i].GetHeight();
    return bytes;
}

bool BitmapSet::AddUser(const char* names, int64_t count, int64_t stride) {
    // Only the first user's table is read; a failed load leaves the count at 0, so the next call
    // tries again.
    if (m_users == 0 && !Load(names, count, stride))
        return false;
    ++m_users;
    return true;
}

void BitmapSet::RemoveUser() {
    if (m_users == 0)
        return;
    if (--m_users == 0)
        Unload();
}

} // namespace y5
