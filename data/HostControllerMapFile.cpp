// The controller-map file: the GlobalRecord's map of control changes 0..95 on its own.
#include <cstring>

#include "data/ControllerMapImage.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"

namespace {

// The same byte count is used for loading and saving, so the entries in the image and the map in
// GlobalRecord must share one layout.
constexpr size_t kMapBytes = ControllerMapImage::kEntries.End() - ControllerMapImage::kEntries.offset;

} // namespace

// No length is passed, so the caller must supply a buffer that reaches the end of the entries. The
// header is checked before the lock is taken, and a refused or check-only image leaves the current
// map unchanged.
bool CY5Host::ApplyControllerMapImage(const void* data, bool checkOnly) {
    if (!data)
        return false;
    const auto* image = static_cast<const uint8_t*>(data);
    if (!AcceptsHeader(FileHeader::Read(image), y5::kControllerMapFormat, true))
        return false;
    if (checkOnly)
        return true;
    {
        // The MIDI path reads the map under the host lock.
        y5::GuardScope lock(guard_);
        std::memcpy(globals_.bytes + GlobalRecord::kControllerMap.offset, image + ControllerMapImage::kEntries.offset,
                    kMapBytes);
    }
    InvalidateEditor();
    return true;
}

// A longer file loads from its first 288 bytes.
bool CY5Host::ReadControllerMapStream(CJelFile* stream, bool checkOnly) {
    // A file shorter than the image fails here, before the current map is touched.
    ControllerMapImage image{};
    if (!stream || stream->Read(image.bytes, image.kSize) != image.kSize)
        return false;
    return ApplyControllerMapImage(image.bytes, checkOnly);
}

bool CY5Host::LoadControllerMapFile(const char* path, bool checkOnly) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadControllerMapStream(&file, checkOnly))
        return false;
    // Reached only after the contents were accepted, so a failed open or a refused header keeps
    // the previous path.
    SetLastControllerMapPath(path);
    return true;
}

bool CY5Host::WriteControllerMapStream(CJelFile* stream) {
    if (!stream)
        return false;
    ControllerMapImage image{};
    FileHeader::Make(y5::kControllerMapFormat, GetVendorVersion(), GetOwnUniqueID()).WriteTo(image.bytes);
    std::memcpy(image.bytes + ControllerMapImage::kEntries.offset, globals_.bytes + GlobalRecord::kControllerMap.offset,
                kMapBytes);
    // The closing entries are not taken from the global map. They are written explicitly as having
    // no target instead of staying zero-filled, and loading does not copy them back.
    ControllerMapEntry unassigned{};
    unassigned.Set(ControllerMapEntry::kTarget, ControllerMapEntry::kNoTarget);
    for (size_t i = 0; i < ControllerMapImage::kClosingEntries.count; ++i)
        image.Put(ControllerMapImage::kClosingEntries.At(i), unassigned);
    return stream->Write(image.bytes, image.kSize) == image.kSize && stream->SetEndOfFile();
}

bool CY5Host::SaveControllerMapFile(const char* path, bool remember) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteControllerMapStream(&file))
        return false;
    // SaveControllerMapAsDefault passes false, so writing the default file does not replace the
    // path the user last worked with.
    if (remember)
        SetLastControllerMapPath(path);
    return true;
}
