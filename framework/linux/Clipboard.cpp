// The clipboard's Linux layer: the records this process put on the clipboard, kept in one
// process-wide store, so that copy and paste work between every instance loaded in the host.
// Handing the store to other programs through the X11 CLIPBOARD selection needs the editor's X
// connection and is not wired here yet.
#include "framework/Clipboard.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct ClipboardStore {
    std::mutex mutex; // editors of several instances may run on different GUI threads
    bool hasData = false;
    bool isText = false; // the data is text, not a record of typeId
    uint32_t typeId = 0;
    std::vector<uint8_t> data;
};

ClipboardStore& Store() {
    static ClipboardStore store;
    return store;
}

} // namespace

bool CJelClipboard::Open(CJelWindow*) {
    open_ = true;
    return true;
}

bool CJelClipboard::Close() {
    open_ = false;
    return true;
}

bool CJelClipboard::Clear() {
    if (!open_)
        return false;
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.hasData = false;
    store.isText = false;
    store.typeId = 0;
    store.data.clear();
    return true;
}

bool CJelClipboard::SetData(uint32_t typeId, const void* data, uint32_t size) {
    if (!open_ || (!data && size > 0))
        return false;
    std::vector<uint8_t> copy;
    try {
        copy.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.data.swap(copy);
    store.typeId = typeId;
    store.isText = false;
    store.hasData = true;
    return true;
}

bool CJelClipboard::GetData(uint32_t typeId, void* buffer, uint32_t size) {
    if (!open_ || !buffer)
        return false;
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (!store.hasData || store.isText || store.typeId != typeId || store.data.size() != size)
        return false;
    std::memcpy(buffer, store.data.data(), size);
    return true;
}

bool CJelClipboard::SetText(const char* text) {
    if (!text || !SetData(0, text, static_cast<uint32_t>(std::strlen(text))))
        return false;
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.isText = true;
    return true;
}

bool CJelClipboard::GetText(char* buffer, int size) {
    if (!open_ || !buffer || size <= 0)
        return false;
    ClipboardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (!store.hasData || !store.isText || store.data.size() >= static_cast<size_t>(size))
        return false;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if (!store.data.empty())
        std::memcpy(buffer, store.data.data(), store.data.size());
    return true;
}
