/*
 * Holds the list of dragged items and fills it from a fetched pasteboard: JelReadDragPasteboard
 * adds the file names first, then walks the private bytes item by item. Byte items point into
 * blocks kept in a separate JelDragBuffers, which must live as long as the items are read. The
 * drag data owns its image, and making or releasing that image also empties the list. The
 * process-wide token is independent of this, a counted object guarded by its own lock.
 */
#include "framework/DragData.h"

#include <cstring>
#include <mutex>

#include "framework/OffscreenContext.h"

namespace {

constexpr uint32_t kPositionIndex = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 8;     // first field and item count
constexpr size_t kItemHeaderSize = 8; // type id and size

struct DragToken {
    char unused = 0;
};

std::mutex g_tokenLock;
DragToken* g_token = nullptr;
int g_tokenCount = 0;

uint32_t ReadU32(const uint8_t* p) {
    uint32_t value = 0;
    std::memcpy(&value, p, sizeof value); // the machine's order, little-endian
    return value;
}

} // namespace

const char* const JelPrivateDragType = "com.nixa.Y5.jel.dragdrop";

CJelDragData::~CJelDragData() {
    ReleaseImage();
}

bool CJelDragData::CreateImage(int width, int height) {
    if (imagePresent_)
        return false;
    // The list is emptied before the context is made, so a constructor that throws a string leaves
    // neither items nor image.
    items_.clear();
    try {
        image_ = new CJelOffscreenContext(width, height);
    } catch (const char*) {
        return false;
    }
    imagePresent_ = true;
    return true;
}

void CJelDragData::ReleaseImage() {
    if (!imagePresent_)
        return;
    items_.clear();
    delete image_;
    image_ = nullptr;
    imagePresent_ = false;
}

void CJelDragData::AddItem(uint32_t type, const void* data, uint32_t size, uint32_t index) {
    JelDragItem item;
    item.type = type;
    item.data = data;
    item.size = size;
    item.index = index == kPositionIndex ? static_cast<uint32_t>(items_.size()) : index;
    items_.push_back(std::move(item));
}

void CJelDragData::AddFileItem(const JelFileRef& ref, uint32_t index) {
    AddItem(kJelFileItemType, nullptr, 0, index);
    items_.back().fileRef = ref;
}

const JelDragItem* CJelDragData::GetItem(int i) const {
    if (i < 0 || i >= GetItemCount())
        return nullptr;
    return &items_[static_cast<size_t>(i)];
}

uint32_t CJelDragData::GetItemType(int i) const {
    const JelDragItem* item = GetItem(i);
    return item ? item->type : 0;
}

bool CJelDragData::GetItemData(int i, void* buffer, int size) const {
    const JelDragItem* item = GetItem(i);
    // A negative size is refused before the cast, which would turn -1 into 4294967295. Asking for
    // 4 bytes of a 10-byte item copies its first 4; a file item has size 0, so only a request for
    // 0 bytes succeeds.
    if (!item || size < 0 || item->size < static_cast<uint32_t>(size))
        return false;
    if (size > 0)
        std::memcpy(buffer, item->data, static_cast<size_t>(size));
    return true;
}

bool JelDragDropAcquire() {
    std::lock_guard<std::mutex> lock(g_tokenLock);
    if (!g_token)
        g_token = new DragToken;
    ++g_tokenCount;
    return true;
}

bool JelDragDropRelease() {
    std::lock_guard<std::mutex> lock(g_tokenLock);
    if (g_tokenCount <= 0)
        return false;
    if (--g_tokenCount == 0) {
        delete g_token;
        g_token = nullptr;
    }
    return true;
}

// Takes no reference: the pointer stays valid only while some caller of JelDragDropAcquire has yet
// to release.
void* JelDragDropToken() {
    std::lock_guard<std::mutex> lock(g_tokenLock);
    return g_token;
}

bool JelFileRefFromBytes(const uint8_t (&bytes)[kJelFileRefSize], JelFileRef& ref) {
    const void* end = std::memchr(bytes, 0, kJelFileRefSize);
    if (!end || end == bytes)
        return false;
    ref.path.assign(reinterpret_cast<const char*>(bytes), static_cast<const uint8_t*>(end) - bytes);
    return true;
}

bool JelReadDragPasteboard(CJelDragData& items, JelDragBuffers& buffers, const JelDragPasteboard& pasteboard) {
    // The items do not depend on the image, so reading goes on when it cannot be made.
    items.CreateImage(32, 32);
    uint32_t k = 0;
    bool result = false;

    if (pasteboard.hasFileNames) {
        for (const std::string& path : pasteboard.fileNames) {
            JelFileRef ref;
            if (!JelMakeFileRef(path.c_str(), ref))
                continue;
            // Skipped paths use no number: with two usable names the files get 0 and 1 and the
            // first private item 2.
            items.AddFileItem(ref, k++);
            result = true;
        }
    }

    if (!pasteboard.hasPrivateData)
        return result;
    const std::vector<uint8_t>& d = pasteboard.privateData;
    const size_t length = d.size();
    if (length <= 12 || ReadU32(d.data()) != 0)
        return result;
    uint32_t count = ReadU32(d.data() + 4);
    if (count == 0)
        return result;
    const uint8_t* p = d.data() + kHeaderSize;
    size_t remaining = length - kHeaderSize;
    for (;;) {
        // An item header that does not fit, or an item with no bytes after it, ends the data; the
        // header is only read once it is known to lie inside it.
        if (remaining < kItemHeaderSize + 1)
            break;
        --count;
        const uint32_t type = ReadU32(p);
        const uint32_t size = ReadU32(p + 4);
        // Subtracting on the left cannot wrap, as at least 9 bytes remain, whereas adding 8 to a
        // huge size could where size_t has 32 bits.
        if (remaining - kItemHeaderSize < size)
            break;
        if (type == kJelFileItemType) {
            if (size != kJelFileRefSize)
                break;
            uint8_t bytes[kJelFileRefSize];
            std::memcpy(bytes, p + kItemHeaderSize, kJelFileRefSize);
            JelFileRef ref;
            if (!JelFileRefFromBytes(bytes, ref))
                break;
            items.AddFileItem(ref, k);
        } else {
            auto buffer = std::make_unique<uint8_t[]>(size > 0 ? size : 1);
            std::memcpy(buffer.get(), p + kItemHeaderSize, size);
            items.AddItem(type, buffer.get(), size, k);
            // Moving the pointer leaves the heap block where it is, so the address just stored in
            // the item stays valid.
            buffers.push_back(std::move(buffer));
        }
        p += kItemHeaderSize + size;
        remaining -= kItemHeaderSize + size;
        result = true;
        // For example, 20 bytes hold the 8-byte header and one item with 4 data bytes: remaining
        // goes from 12 to 0 and the loop ends.
        if (remaining < 1 || count == 0)
            break;
        ++k;
        if (remaining < 5)
            break;
    }
    return result;
}
