/*
 * Maps a type and id through ResourceFileTable to a file name and joins that to the Resources
 * folder, then either reads the file into a heap object or hands out its path. The folder is
 * looked up afresh on each call. A handle from LoadResource belongs to the caller until
 * ReleaseResource deletes it.
 */
#include "plugin/BundleResources.h"

#include <new>
#include <sys/stat.h>

#include "framework/Files.h"

namespace {

// A resource larger than this is not one of ours; it is refused rather than allocated.
constexpr uint64_t kMaxResourceBytes = uint64_t{256} << 20;

// The path of a resource file in the plug-in bundle; empty when there is no bundle.
std::string ResourceFilePath(const char* file) {
    const std::string folder = CY5BundleResources::GetResourcesFolder();
    return folder.empty() ? std::string() : folder + "/" + file;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes while a folder does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string CY5BundleResources::GetResourcesFolder() {
    std::string bundle = CopyPluginBundle();
    if (bundle.empty())
        bundle = CreateOwnBundle();
    if (bundle.empty())
        return {};
    return bundle + "/Contents/Resources";
}

const char* CY5BundleResources::FindResourceFile(uint32_t type, int32_t id) {
    for (const ResourceFileEntry& entry : ResourceFileTable)
        if (entry.type == type && entry.id == id)
            return entry.file;
    return nullptr;
}

Y5ResourceHandle CY5BundleResources::LoadResource(uint32_t type, int32_t id, size_t* sizeOut) {
    const char* file = FindResourceFile(type, id);
    if (!file)
        return nullptr;
    const std::string path = ResourceFilePath(file);
    // The extra byte is the terminator: a path of 1023 bytes passes, one of 1024 is refused.
    if (path.empty() || path.size() + 1 > kMaxResourcePath)
        return nullptr;
    uint64_t fileSize = 0;
    CJelFile reader;
    // The size limit is tested before the file is opened or memory is requested; exactly 256 MiB
    // still passes.
    if (!GetFileSize(path.c_str(), &fileSize) || fileSize > kMaxResourceBytes ||
        !reader.Open(path.c_str(), kJelFileRead))
        return nullptr;
    const auto size = static_cast<size_t>(fileSize);
    // An empty file gets one byte, so its handle still has a data pointer, with size 0.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!bytes || reader.Read(bytes.get(), size) != size)
        return nullptr; // a short read means the file changed under us
    Y5ResourceHandle handle = new (std::nothrow) CY5ResourceData(std::move(bytes), size);
    if (handle && sizeOut)
        *sizeOut = size;
    return handle;
}

bool CY5BundleResources::ReleaseResource(Y5ResourceHandle handle) {
    // This frees the bytes too, ending any pointer from LockResource; null is accepted.
    delete handle;
    return true;
}

bool CY5BundleResources::GetResourcePath(uint32_t type, int32_t id, char* buffer, size_t size) {
    const char* file = FindResourceFile(type, id);
    if (!file)
        return false;
    const std::string path = ResourceFilePath(file);
    if (path.empty() || !IsRegularFile(path))
        return false;
    return y5::CopyPathIfFits(buffer, size, path);
}
