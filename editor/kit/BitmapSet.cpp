#include "editor/kit/BitmapSet.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace y5 {

namespace {

// Decoding dominates a set's load (the main set is tens of millions of pixels), so the names are
// shared out among a few threads; each bitmap is still loaded by exactly one of them.
constexpr unsigned kMaxLoadThreads = 4;

void LoadRange(CJelBmp* bitmaps, const char* names, int64_t stride, std::atomic<int64_t>& next, int64_t count) {
    for (int64_t i = next++; i < count; i = next++) {
        // A table entry need not be terminated within its stride.
        const char* entry = names + i * stride;
        const std::string name(entry, strnlen(entry, static_cast<size_t>(stride)));
        bitmaps[i].LoadResource(name.c_str());
    }
}

} // namespace

bool BitmapSet::Load(const char* names, int64_t count, int64_t stride) {
    Unload();
    if (count < 0 || (count > 0 && (!names || stride <= 0)))
        return false;
    m_bitmaps = new (std::nothrow) CJelBmp[static_cast<size_t>(count)];
    if (!m_bitmaps)
        return false;
    m_count = count;
    std::atomic<int64_t> next{0};
    std::vector<std::thread> helpers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxLoadThreads);
    try {
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(LoadRange, m_bitmaps, names, stride, std::ref(next), count);
    } catch (const std::exception&) {
        // Without more threads this one loads the rest alone.
    }
    LoadRange(m_bitmaps, names, stride, next, count);
    for (std::thread& helper : helpers)
        helper.join();
    m_loaded = count;
    return true;
}

void BitmapSet::Unload() {
    while (m_loaded > 0)
        m_bitmaps[--m_loaded].Release();
    delete[] m_bitmaps;
    m_bitmaps = nullptr;
    m_count = 0;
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
