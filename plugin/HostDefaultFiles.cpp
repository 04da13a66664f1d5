// The default bank "Y5.fxb" and controller map "Y5.cmap" that start-up applies: the user's own
// files first, then the ones for every user of the machine.
#include <climits>
#include <string>

#include "framework/Files.h"
#include "plugin/ProductIdentity.h"
#include "plugin/Y5Host.h"

namespace {

constexpr const char* kDefaultBankFile = "Y5.fxb";
constexpr const char* kDefaultControllerMapFile = "Y5.cmap";
constexpr int32_t kProductCapacity = 64;

// "<application support>/<vendor>/<product>/" + the file name, or false with the buffer untouched.
bool BuildDefaultFilePath(CY5Host& host, char* buffer, size_t size, bool userDomain, const char* file) {
    char product[kProductCapacity];
    host.GetProductString(product, kProductCapacity);
    char folder[PATH_MAX];
    if (!GetAppSupportPath(folder, sizeof(folder), y5::kVendorName, product, userDomain))
        return false;
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += file;
    return y5::CopyPathIfFits(buffer, size, path);
}

} // namespace

bool CY5Host::GetDefaultBankPath(char* buffer, size_t size, bool userDomain) {
    return BuildDefaultFilePath(*this, buffer, size, userDomain, kDefaultBankFile);
}

bool CY5Host::GetDefaultControllerMapPath(char* buffer, size_t size, bool userDomain) {
    return BuildDefaultFilePath(*this, buffer, size, userDomain, kDefaultControllerMapFile);
}

template <class Reader> bool CY5Host::LoadDefaultFile(bool (CY5Host::*path)(char*, size_t, bool), Reader read) {
    for (bool userDomain : {true, false}) {
        char buffer[PATH_MAX];
        CJelFile file;
        if ((this->*path)(buffer, sizeof(buffer), userDomain) && file.Open(buffer, kJelFileRead) && read(file))
            return true;
    }
    return false;
}

// The bank is applied without its global settings: those stay as the preferences gave them.
bool CY5Host::LoadDefaultBank() {
    return LoadDefaultFile(&CY5Host::GetDefaultBankPath,
                           [this](CJelFile& file) { return ReadDefaultFxbStream(&file, false, false); });
}

bool CY5Host::LoadDefaultControllerMap() {
    return LoadDefaultFile(&CY5Host::GetDefaultControllerMapPath,
                           [this](CJelFile& file) { return ReadControllerMapStream(&file, false); });
}
