#include "editor/kit/BitmapSet.h"

#include <cstring>
#include <new>
#include <string>

namespace y5 {

bool BitmapSet::Load(const char* names, int64_t count, int64_t stride) {
    Unload();
    if (count < 0 || (count > 0 && (!names || stride <= 0)))
        return false;
    m_bitmaps = new (std::nothrow) CJelBmp[static_cast<size_t>(count)];
    if (!m_bitmaps)
        return false;
    m_count = count;
    for (int64_t i = 0; i < count; ++i) {
        // A table entry need not be terminated within its stride.
        const char* entry = names + i * stride;
        const std::string name(entry, strnlen(entry, static_cast<size_t>(stride)));
        m_bitmaps[i].LoadResource(name.c_str());
        ++m_loaded;
    }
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
