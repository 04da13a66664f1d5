// What is dragged over the editor from outside, as the framework's drag handlers see it: a list of
// typed items, each either a block of bytes under a 32-bit type id or a file reference. Also the
// process-wide drag token, the framework's private drag type and the reader of that type's data.
//
// The private drag data, all integers 32-bit unsigned little-endian:
//   0  4  0 (any other value: the data is ignored)
//   4  4  item count (0: the data is ignored)
//   8  …  the items: type id (4), size n (4), then n bytes. A file item has the type kJelFileItemType,
//         n = kJelFileRefSize and a file reference in its fixed-size form as its data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CJelOffscreenContext;

// The type of file items: the characters F, I, L, E with the first one in the highest byte, the
// other order than CJelDragData::MakeTypeId("FILE").
constexpr uint32_t kJelFileItemType = 0x46494C45;
// The size of a file reference inside the private drag data.
constexpr uint32_t kJelFileRefSize = 80;

// A file reference on this platform is the absolute path of an existing file. Inside the private
// drag data it takes kJelFileRefSize bytes: the path, a terminating zero and zero padding, so only
// paths of up to 79 bytes travel that way.
struct JelFileRef {
    std::string path;
};

// Makes a reference to the file or folder at a UTF-8 path; false when it does not exist.
bool JelMakeFileRef(const char* path, JelFileRef& ref);
// The reference held by the fixed-size form; false when the bytes hold no terminated, non-empty path.
bool JelFileRefFromBytes(const uint8_t (&bytes)[kJelFileRefSize], JelFileRef& ref);

struct JelDragItem {
    uint32_t type = 0;
    const void* data = nullptr; // not owned; null for file items
    uint32_t size = 0;          // bytes at data; 0 for file items
    uint32_t index = 0;         // the item's number within the drag
    JelFileRef fileRef;         // file items only
};

class CJelDragData {
public:
    CJelDragData() = default;
    ~CJelDragData();
    CJelDragData(const CJelDragData&) = delete;
    CJelDragData& operator=(const CJelDragData&) = delete;

    // False when an image exists. Otherwise empties the items and makes a new image.
    bool CreateImage(int width, int height);
    // With an image: empties the items and deletes the image.
    void ReleaseImage();
    CJelOffscreenContext* GetImage() const { return image_; }

    // index 0xFFFFFFFF stands for the item's position in the list. The data are not copied.
    void AddItem(uint32_t type, const void* data, uint32_t size, uint32_t index);
    void AddFileItem(const JelFileRef& ref, uint32_t index);

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // 0 for an index out of range.
    uint32_t GetItemType(int i) const;
    // Copies the first `size` bytes of item i; false for an index out of range or an item that
    // holds fewer bytes, with the buffer untouched.
    bool GetItemData(int i, void* buffer, int size) const;
    // Null for an index out of range.
    const JelDragItem* GetItem(int i) const;

    // The first four characters, the first in the lowest byte.
    static constexpr uint32_t MakeTypeId(const char* text) {
        return uint32_t{static_cast<uint8_t>(text[0])} | uint32_t{static_cast<uint8_t>(text[1])} << 8 |
               uint32_t{static_cast<uint8_t>(text[2])} << 16 | uint32_t{static_cast<uint8_t>(text[3])} << 24;
    }

private:
    CJelOffscreenContext* image_ = nullptr;
    std::vector<JelDragItem> items_;
    bool imagePresent_ = false;
};

// The process-wide drag token, whose address is the source argument of every drag handler. Acquire
// makes it on the first call and counts references; Release counts down and deletes it at zero
// (false when no reference was held). While no reference is held every drag is refused.
bool JelDragDropAcquire();
bool JelDragDropRelease();
// The token, or null while no reference is held.
void* JelDragDropToken();

// The framework's private drag type: the plug-in's reverse-DNS prefix and ".jel.dragdrop".
extern const char* const JelPrivateDragType;

// What the platform's drag offers, once fetched: the file names (UTF-8 paths) and the bytes of
// the private drag type, each when the drag has that type.
struct JelDragPasteboard {
    bool hasFileNames = false;
    std::vector<std::string> fileNames;
    bool hasPrivateData = false;
    std::vector<uint8_t> privateData;
};

// The blocks the items of a received drag point into; freed by the caller after the event.
using JelDragBuffers = std::vector<std::unique_ptr<uint8_t[]>>;

// Fills a fresh drag data from the pasteboard: a 32 x 32 image, the file items of the file names
// that have a reference, then the private items, numbered on after the file items. Malformed private
// data ends the reading where it goes wrong; the items read before stay. False when nothing was read.
bool JelReadDragPasteboard(CJelDragData& items, JelDragBuffers& buffers, const JelDragPasteboard& pasteboard);
