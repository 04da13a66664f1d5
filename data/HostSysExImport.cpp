// Import of the hardware's SysEx dumps into the user banks and the global settings.
#include <memory>
#include <new>

#include "data/SysExConversion.h"
#include "data/SysExDump.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"

int64_t CY5Host::ParseSysExHeader(const void* data, int64_t size) {
    if (size <= 0)
        return kSysExNotRecognised;
    return y5::ParseSysExKind(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
}

int32_t CY5Host::DetectSysExKind(const void* data, int64_t size) {
    return static_cast<int32_t>(ParseSysExHeader(data, size));
}

bool CY5Host::ImportSysExFile(const char* path, int32_t expectedKind) {
    CJelFile file;
    return file.Open(path, kJelFileRead) && ReadSysExStream(&file, expectedKind, false);
}

bool CY5Host::ReadSysExStream(CJelFile* stream, int32_t expectedKind, bool checkOnly) {
    if (!stream)
        return false;
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[y5::kMaxSysExFileSize]);
    if (!data)
        return false;
    size_t size = 0;
    while (size < y5::kMaxSysExFileSize) {
        const size_t read = stream->Read(data.get() + size, y5::kMaxSysExFileSize - size);
        if (read == 0)
            break;
        size += read;
    }
    const int32_t kind = DetectSysExKind(data.get(), static_cast<int64_t>(size));
    if (expectedKind >= 0 ? kind != expectedKind : kind < 0)
        return false;
    return checkOnly || ImportSysEx(data.get(), static_cast<int64_t>(size), kind) != 0;
}

// The payload is unpacked whole before anything is converted, so a dump cut short changes
// nothing. Combinations pick up the user programs as they are after the dump's own programs, and
// drum-kit programs the user kits after the dump's global block: global, programs, combinations.
int32_t CY5Host::ImportSysEx(const void* data, int64_t size, int32_t kind) {
    if (!data || size < static_cast<int64_t>(SysExHeader::kMinimumDump))
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto length = static_cast<size_t>(size);
    const y5::SysExDumpLayout* layout = y5::FindSysExLayout(bytes, length, kind);
    if (!layout)
        return 1;
    const size_t unpackedSize = layout->UnpackedSize();
    const size_t packedSize = y5::SysExPackedSize(unpackedSize);
    if (layout->payloadStart + packedSize + 1 > length)
        return 0;
    std::unique_ptr<uint8_t[]> unpacked(new (std::nothrow) uint8_t[unpackedSize]());
    if (!unpacked)
        return 0;
    SysExUnpack7(bytes + layout->payloadStart, packedSize, unpacked.get(), unpackedSize);

    const uint8_t* global = unpacked.get();
    const uint8_t* combis = global + layout->globalSize;
    const uint8_t* programs = combis + layout->combiCount * layout->combiSize;
    if (layout->globalSize)
        ConvertSysExGlobal(global, layout->model);
    UserBanks& banks = *userBanks_;
    for (size_t n = 0; n < layout->programCount; ++n)
        y5::ConvertHardwareProgram(programs + n * layout->programSize, banks,
                                   banks.programs[n / UserBanks::kItemsPerBank][n % UserBanks::kItemsPerBank]);
    for (size_t n = 0; n < layout->combiCount; ++n)
        y5::ConvertHardwareCombi(combis + n * layout->combiSize, layout->model, banks,
                                 banks.combis[n / UserBanks::kItemsPerBank][n % UserBanks::kItemsPerBank]);

    // The global data and the large all-data dump redraw only through the global block's own rule.
    const bool globalRedrawOnly =
        kind == kSysExGlobalData || (kind == kSysExAllData && layout->model == SysExHeader::kModelLarge);
    if (!globalRedrawOnly)
        InvalidateEditor();
    return 1;
}

// The engine reads the global record while it plays; the new fields go in under the host lock.
// The editor shows them again only when the global page is open.
void CY5Host::ConvertSysExGlobal(const uint8_t* global, int32_t model) {
    GlobalRecord converted = globals_;
    DrumKitRecord kits[y5::kImportKitCount];
    y5::ConvertHardwareGlobal(global, static_cast<uint8_t>(model), converted, kits);
    {
        y5::GuardScope lock(guard_);
        globals_ = converted;
    }
    for (size_t k = 0; k < y5::kImportKitCount; ++k)
        userBanks_->drumKits[0][k] = kits[k];
    if (mode_ == kModeGlobal)
        InvalidateEditor();
}
