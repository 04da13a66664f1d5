// One use of the system clipboard on the editor thread: private records under 32-bit type ids.
// Callers make one on the stack for a single copy or paste: Open, then Clear and SetData or
// GetData, then Close.
#pragma once

#include <cstdint>

class CJelWindow;

class CJelClipboard {
public:
    CJelClipboard() = default;
    virtual ~CJelClipboard() = default; // does not close
    CJelClipboard(const CJelClipboard&) = delete;
    CJelClipboard& operator=(const CJelClipboard&) = delete;

    bool Open(CJelWindow* owner); // the owner window is not used
    bool Close();                 // forgets the clipboard; always true
    bool Clear();                 // false while closed
    // Replaces the clipboard's contents with the bytes under the type's private flavour; false
    // while closed, for null data or when the copy cannot be made.
    bool SetData(uint32_t typeId, const void* data, uint32_t size);
    // Copies the type's record only when it is exactly `size` bytes long; otherwise false with the
    // buffer untouched.
    bool GetData(uint32_t typeId, void* buffer, uint32_t size);
    // Replaces the clipboard's contents with the text (UTF-8, without its terminator); false while
    // closed or for null text.
    bool SetText(const char* text);
    // Succeeds only when the text is shorter than size bytes: the whole buffer is zero-filled and
    // the text copied. Otherwise false with the buffer untouched.
    bool GetText(char* buffer, int size);
    // The first four characters, the first in the lowest byte.
    static constexpr uint32_t MakeTypeId(const char* code) {
        return uint32_t{static_cast<uint8_t>(code[0])} | uint32_t{static_cast<uint8_t>(code[1])} << 8 |
               uint32_t{static_cast<uint8_t>(code[2])} << 16 | uint32_t{static_cast<uint8_t>(code[3])} << 24;
    }

private:
    bool open_ = false;
};
