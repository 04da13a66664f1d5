// Who the instrument is and the small one-line queries of the host object.
#include <algorithm>
#include <cstring>

#include "plugin/Y5Host.h"

namespace {

// At most size - 1 characters, the rest of the size bytes zero.
void CopyPadded(char* dst, int32_t size, const char* text) {
    if (!dst || size < 1)
        return;
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(dst, text, length);
    std::memset(dst + length, 0, static_cast<size_t>(size) - length);
}

} // namespace

void CY5Host::GetVendorString(char* text, int32_t maxLen) { CopyPadded(text, maxLen, kVendorName); }

void CY5Host::GetProductString(char* text, int32_t maxLen) { CopyPadded(text, maxLen, kProductName); }

void CY5Host::SetCombiName(const char* text) {
    if (!text)
        return;
    uint8_t* name = combiEditBuffer_.data();
    const size_t length = strnlen(text, kCombiNameLength);
    std::memset(name, 0, kCombiNameLength + 1);
    std::memcpy(name, text, length);
    NotifyCombiNameChanged(reinterpret_cast<const char*>(name));
}

void CY5Host::GetCombiName(char* out) const {
    if (!out)
        return;
    for (size_t i = 0; i < kCombiNameLength; ++i) {
        const uint8_t c = combiEditBuffer_[i];
        out[i] = (c < 33 || c >= 128) ? ' ' : static_cast<char>(c);
    }
    out[kCombiNameLength] = 0;
}

void CY5Host::NotifyCombiNameChanged(const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnNameEdited, name);
}

void CY5Host::NotifyHeaderLight(int32_t index, int32_t on) {
    NotifyListeners(&CY5HostListener::OnHeaderLightChanged, index, on);
}
