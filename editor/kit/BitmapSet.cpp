#include "editor/kit/BitmapSet.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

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
        m_decoded = std::make_unique<bool[]>(static_cast<size_t>(count));
        m_bitmaps = new CJelBmp[static_cast<size_t>(count)];
    } catch (const std::bad_alloc&) {
        Unload();
        return false;
    }
    m_count = count;
    m_loaded = count;
    return true;
}

void BitmapSet::Unload() {
    while (m_loaded > 0)
        m_bitmaps[--m_loaded].Release();
    delete[] m_bitmaps;
    m_bitmaps = nullptr;
    m_decoded.reset();
    m_names.clear();
    m_names.shrink_to_fit();
    m_count = 0;
}

CJelBmp* BitmapSet::Get(int64_t index) {
    if (index < 0 || index >= m_loaded)
        return nullptr;
    CJelBmp& bitmap = m_bitmaps[index];
    if (!m_decoded[static_cast<size_t>(index)]) {
        m_decoded[static_cast<size_t>(index)] = true;
        bitmap.LoadResource(m_names[static_cast<size_t>(index)].c_str());
    }
    return &bitmap;
}

void BitmapSet::Decode(const int64_t* indices, int64_t count) {
    std::vector<int64_t> pending;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t index = indices[i];
        if (index >= 0 && index < m_loaded && !m_decoded[static_cast<size_t>(index)]) {
            m_decoded[static_cast<size_t>(index)] = true;
            pending.push_back(index);
        }
    }
    // Each worker takes the next entry; an entry is written by one thread only, and the names are
    // not changed while the workers run.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t at = next++; at < pending.size(); at = next++) {
            const auto index = static_cast<size_t>(pending[at]);
            m_bitmaps[index].LoadResource(m_names[index].c_str());
        }
    };
    std::vector<std::thread> threads;
    const size_t extra = std::min(pending.size(), static_cast<size_t>(kDecodeThreads)) - (pending.empty() ? 0 : 1);
    for (size_t t = 0; t < extra; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the threads there are, and this one, do the rest
        }
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
}

bool BitmapSet::GetSize(int64_t index, int32_t* width, int32_t* height) const {
    *width = 0;
    *height = 0;
    if (index < 0 || index >= m_loaded)
        return false;
    const CJelBmp& bitmap = m_bitmaps[index];
    if (m_decoded[static_cast<size_t>(index)]) {
        *width = bitmap.GetWidth();
        *height = bitmap.GetHeight();
        return !bitmap.IsEmpty();
    }
    return CJelBmp::GetResourceSize(m_names[static_cast<size_t>(index)].c_str(), width, height);
}

int64_t BitmapSet::GetDecodedCount() const {
    int64_t count = 0;
    for (int64_t i = 0; i < m_loaded; ++i)
        count += m_decoded[static_cast<size_t>(i)];
    return count;
}

int64_t BitmapSet::GetDecodedBytes() const {
    int64_t bytes = 0;
    for (int64_t i = 0; i < m_loaded; ++i)
        bytes += static_cast<int64_t>(m_bitmaps[i].GetRowBytes()) * m_bitmaps[i].GetHeight();
    return bytes;
}

bool BitmapSet::AddUser(const char* names, int64_t count, int64_t stride) {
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
