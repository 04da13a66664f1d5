#pragma once
// One set of the editor's bitmaps, loaded by name from the bundle's Resources in table order and
// addressed by index. The shared resource manager holds three (main, card, About) and runs every
// operation here under the UI lock.

#include <cstdint>

#include "framework/Bitmap.h"

namespace y5 {

class BitmapSet {
public:
    BitmapSet() = default;
    ~BitmapSet() { Unload(); }

    BitmapSet(const BitmapSet&) = delete;
    BitmapSet& operator=(const BitmapSet&) = delete;

    // Loads count names that lie stride bytes apart. A name whose file is missing or cannot be
    // decoded leaves an empty (0 x 0) bitmap and loading goes on. False only when the set's storage
    // cannot be made or the table is malformed; the set is then empty.
    bool Load(const char* names, int64_t count, int64_t stride);
    // Releases the loaded bitmaps from the last to the first, then the storage.
    void Unload();

    // Sets that layers load and release: the first user loads the set, the last one unloads it,
    // so that every layer keeps a valid set while it exists.
    bool AddUser(const char* names, int64_t count, int64_t stride);
    void RemoveUser();

    bool IsLoaded() const { return m_bitmaps != nullptr; }
    int64_t GetCount() const { return m_count; }
    int64_t GetLoadedCount() const { return m_loaded; }
    int64_t GetUserCount() const { return m_users; }
    // The bitmap of a loaded index; null outside.
    CJelBmp* Get(int64_t index) const { return index >= 0 && index < m_loaded ? &m_bitmaps[index] : nullptr; }

private:
    CJelBmp* m_bitmaps = nullptr;
    int64_t m_count = 0;
    int64_t m_loaded = 0;
    int64_t m_users = 0;
};

} // namespace y5
