// One use of the system clipboard on the editor thread: plain text and private records under 32-bit
// type ids. Callers make one on the stack for a single copy or paste: Open, then Clear and SetData
// or GetData (SetText or GetText), then Close. The clipboard holds one thing at a time: text or one
// record. While an editor is open it is the X11 CLIPBOARD selection (text as UTF8_STRING, each
// record type under its own atom, see FlavourName); without one it is this process's own store.
#pragma once

#include <cstdint>
#include <string>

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
    // Replaces the clipboard's contents with the text's bytes (no terminating zero).
    bool SetText(const char* text);
    // Succeeds only when the text is shorter than `size` bytes: the buffer is zero-filled and the
    // text copied. A longer text, no text or a closed clipboard leave the buffer untouched.
    bool GetText(char* buffer, int size);
    // Whether the clipboard holds a record of the type; needs no Open.
    static bool IsDataAvailable(uint32_t typeId);
    // The reverse-DNS prefix of the private flavour names; set once by the plug-in at start-up.
    static void SetFlavourPrefix(const char* prefix);
    // prefix + ".jel.clipboard." + the type id as 8 lower-case hexadecimal digits.
    static std::string FlavourName(uint32_t typeId);
    // The first four characters, the first in the lowest byte.
    static constexpr uint32_t MakeTypeId(const char* code) {
        return uint32_t{static_cast<uint8_t>(code[0])} | uint32_t{static_cast<uint8_t>(code[1])} << 8 |
               uint32_t{static_cast<uint8_t>(code[2])} << 16 | uint32_t{static_cast<uint8_t>(code[3])} << 24;
    }

private:
    bool open_ = false;
};
