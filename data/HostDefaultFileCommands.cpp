// The commands that make the current state and the current controller map the default files
// that start-up reads, in the user's folder.
#include <climits>

#include "framework/Files.h"
#include "plugin/Y5Host.h"

namespace {

constexpr int32_t kNameCapacity = 64;

// "<user's application support>/<vendor>/<product>", made with every folder missing on the way;
// then the default file's path in it, written by `save`. A folder that cannot be made is not
// reported by itself: the write then fails.
template <class Save>
bool SaveDefaultFile(CY5Host& host, bool (CY5Host::*defaultPath)(char*, size_t, bool), Save save) {
    char vendor[kNameCapacity];
    char product[kNameCapacity];
    host.GetVendorString(vendor, kNameCapacity);
    host.GetProductString(product, kNameCapacity);
    char folder[PATH_MAX];
    if (GetAppSupportPath(folder, sizeof(folder), vendor, product, true))
        MakeDirectories(folder);
    char path[PATH_MAX];
    return (host.*defaultPath)(path, sizeof(path), true) && save(path);
}

} // namespace

bool CY5Host::SaveAllDataAsDefault() {
    return SaveDefaultFile(*this, &CY5Host::GetDefaultBankPath,
                           [this](const char* path) { return SaveFxbFile(path, false, false); });
}

bool CY5Host::SaveControllerMapAsDefault() {
    return SaveDefaultFile(*this, &CY5Host::GetDefaultControllerMapPath,
                           [this](const char* path) { return SaveControllerMapFile(path, false); });
}
