// Who the instrument is and the small one-line queries of the host object.
#include <algorithm>
#include <cstring>

#include "data/SoundNames.h"
#include "plugin/ProductIdentity.h"
#include "plugin/Y5Host.h"

namespace {

// At most size - 1 characters, the rest of the size bytes zero.
void CopyPadded(char* dst, int32_t size, const char* text) {
    // A size of 0 must stop here: size - 1 would become a huge unsigned limit below and the whole
    // text would be copied.
    if (!dst || size < 1)
        return;
    // With size 4 and "ABCDE", three characters are copied and the fill adds one zero, the
    // terminator.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(dst, text, length);
    std::memset(dst + length, 0, static_cast<size_t>(size) - length);
}

} // namespace

void CY5Host::GetVendorString(char* text, int32_t maxLen) {
    CopyPadded(text, maxLen, y5::kVendorName);
}

void CY5Host::GetProductString(char* text, int32_t maxLen) {
    CopyPadded(text, maxLen, y5::kProductName);
}

void CY5Host::SetCombiName(const char* text) {
    if (!text)
        return;
    uint8_t* name = combiEditBuffer_.Bytes(CombiRecord::kName);
    const size_t length = strnlen(text, y5::kNameLength);
    // Clearing the whole field first removes the old tail: "Organ" over "Strings" would otherwise
    // leave "Organgs".
    std::memset(name, 0, y5::kNameFieldSize);
    std::memcpy(name, text, length);
    // Listeners get the stored name, cut to kNameLength, rather than the caller's text.
    NotifyCombiNameChanged(reinterpret_cast<const char*>(name));
}

// The caller's buffer needs kNameLength + 1 bytes, as the terminator goes at index kNameLength.
void CY5Host::GetCombiName(char* out) const {
    if (!out)
        return;
    y5::MapNameForDisplay(combiEditBuffer_.Bytes(CombiRecord::kName), out, y5::kNameLength);
    out[y5::kNameLength] = 0;
}

void CY5Host::NotifyCombiNameChanged(const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnNameEdited, name);
}

void CY5Host::NotifyHeaderLight(int32_t index, int32_t on) {
    NotifyListeners(&CY5HostListener::OnHeaderLightChanged, index, on);
}
