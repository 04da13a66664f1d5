/*
 * Wraps POSIX calls for file access, path queries and finding the folders of the user, the machine
 * and the plug-in's own bundle. A CJelFile owns one descriptor: its open and create methods end in
 * OpenExisting, which alone stores it, and the transfer and position methods work on that
 * descriptor until Close. Failures come back as false, zero, an empty string or kNone instead of
 * exceptions. Bundle folders are derived from the path of the loaded image, while the bundle path
 * set by the caller is separate, process-wide state behind a mutex.
 */
#include "framework/Files.h"

#include "framework/linux/PosixIo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Only the low two bits choose the access; other bits are ignored. The failure value is -1 because
// O_RDONLY is 0, so callers must test for a negative result.
int AccessFlags(int permission) {
    switch (permission & 3) {
    case kJelFileRead:
        return O_RDONLY;
    case kJelFileWrite:
        return O_WRONLY;
    case kJelFileReadWrite:
        return O_RDWR;
    default:
        return -1;
    }
}

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

} // namespace

namespace y5 {

std::string UserHomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    // Without an absolute HOME the password database decides. sysconf may return -1 for "no fixed
    // limit", hence the fallback size.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only a null result tells that case
    // apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        IsAbsolute(result->pw_dir))
        return result->pw_dir;
    return {};
}

JelPathKind GetPathKind(const std::string& path) {
    // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
    // kNone.
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return JelPathKind::kNone;
    if (S_ISDIR(st.st_mode))
        return JelPathKind::kFolder;
    return S_ISREG(st.st_mode) ? JelPathKind::kFile : JelPathKind::kOther;
}

std::string CanonicalPath(const std::string& path) {
    if (path.empty())
        return {};
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string out = resolved;
    std::free(resolved);
    return out;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    // rename replaces an existing target in one step, so other programs see either the old or the
    // new file. It fails across file systems.
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return !path.empty() && unlink(path.c_str()) == 0;
}

std::string DocumentsFolder() {
    const std::string home = UserHomeFolder();
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    // The first candidate that is an existing folder wins. Unset or relative settings become empty
    // strings, which GetPathKind reports as kNone, so they are passed over.
    for (const std::string& candidate :
         {std::string(IsAbsolute(documents) ? documents : ""), home.empty() ? home : home + "/Documents", home})
        if (GetPathKind(candidate) == JelPathKind::kFolder)
            return CanonicalPath(candidate);
    return "/";
}

bool ListFolder(const std::string& folder, std::vector<JelFolderItem>& items) {
    items.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = readdir(dir)) {
        // Skips "." and ".." along with hidden entries. The rest keep the order readdir gives,
        // which is unsorted.
        if (entry->d_name[0] == '.')
            continue;
        items.push_back({entry->d_name, GetPathKind(prefix + entry->d_name)});
    }
    closedir(dir);
    return true;
}

} // namespace y5

namespace {

// Parent folder of an absolute path without a trailing slash; empty when there is none.
std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "/a/b" gives "/a", but "/a" gives an empty string, not "/", so repeated calls end in empty.
    if (slash == std::string::npos || slash == 0)
        return {};
    return path.substr(0, slash);
}

// The real path of the shared object (or executable) that holds this code.
std::string OwnImagePath() {
    // Looking up this function's own address finds the module that contains it, even when a host
    // program loaded it. Links are then resolved, so the parent steps walk the real folders.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnImagePath), &info) == 0 || !info.dli_fname || !info.dli_fname[0])
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    return resolved;
}

// The bundle's Contents folder: two levels up from the image (Contents/x86_64-linux/Y5.so).
std::string OwnContentsFolder() {
    return Parent(Parent(OwnImagePath()));
}

std::mutex& BundleMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold BundleMutex while using the returned reference.
std::string& BundlePath() {
    static std::string path;
    return path;
}

} // namespace

namespace y5 {

// All or nothing: the terminator must fit too, so 10 characters need 11 bytes, and on failure the
// buffer is left untouched.
bool CopyPathIfFits(char* buffer, size_t size, const std::string& text) {
    if (!buffer || text.size() + 1 > size)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace y5

CJelFile::~CJelFile() {
    Close();
}

bool CJelFile::OpenExisting(const char* path, int permission) {
    const int flags = AccessFlags(permission);
    if (!path || !path[0] || flags < 0)
        return false;
    // Bad arguments leave the current file open; from here on, a failure leaves the object closed.
    Close();
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    // A folder can be opened read-only without an error, so it has to be turned away here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool CJelFile::Open(const char* path, int permission) {
    if (!path || !path[0] || AccessFlags(permission) < 0)
        return false;
    if ((permission & kJelFileWrite) && access(path, F_OK) != 0) {
        // Create the missing file empty, without truncating one that appears in between.
        int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return OpenExisting(path, permission);
}

bool CJelFile::OpenRef(const char* path, int permission) {
    return OpenExisting(path, permission);
}

bool CJelFile::Close() {
    if (fd_ < 0)
        return false;
    const int rc = ::close(fd_);
    // The descriptor is forgotten even if close reports an error, since its number may soon belong
    // to another file.
    fd_ = -1;
    return rc == 0;
}

size_t CJelFile::Read(void* buffer, size_t count) {
    return fd_ < 0 || !buffer ? 0 : y5::ReadFully(fd_, buffer, count);
}

size_t CJelFile::Write(const void* buffer, size_t count) {
    return fd_ < 0 || !buffer ? 0 : y5::WriteFully(fd_, buffer, count);
}

bool CJelFile::Seek(int64_t offset, int origin) {
    if (fd_ < 0)
        return false;
    int whence;
    switch (origin) {
    case kJelSeekCurrent:
        whence = SEEK_CUR;
        break;
    case kJelSeekEnd:
        whence = SEEK_END;
        break;
    case kJelSeekStart:
        whence = SEEK_SET;
        break;
    default:
        return false; // unknown origin: the position stays where it is
    }
    // Moving past the end succeeds and doesn't change the file size; a position before the start
    // fails.
    return lseek(fd_, static_cast<off_t>(offset), whence) >= 0;
}

bool CJelFile::Tell(uint64_t* position) {
    if (fd_ < 0 || !position)
        return false;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        return false;
    *position = static_cast<uint64_t>(at);
    return true;
}

bool CJelFile::SetEndOfFile() {
    if (fd_ < 0)
        return false;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        return false;
    int rc;
    do {
        // The current position becomes the size: at 100, a 300-byte file keeps its first 100
        // bytes, while a shorter one grows with zeros.
        rc = ftruncate(fd_, at);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool CJelFile::CreateFile(const char* folder, const char* name, int permission, uint32_t /*creator*/,
                          uint32_t /*type*/) {
    if (!folder || !folder[0] || !name || !name[0] || std::strlen(name) >= 256 || std::strchr(name, '/'))
        return false;
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += name;
    if (path.size() >= PATH_MAX)
        return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    // Removing the old entry first gives the new file its own inode: programs still holding the
    // old one keep its contents, and a symbolic link is itself replaced, not its target.
    unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return OpenExisting(path.c_str(), permission);
}

bool ChangeFileExtension(char* path, size_t size, const char* extension) {
    if (!path || !extension)
        return false;
    const size_t length = strnlen(path, size);
    if (length == size)
        return false; // not terminated inside its buffer
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    // Dots in folder names don't count, and a leading dot, as in ".profile", is no extension.
    if (!dot || dot == name)
        return false;
    // The old dot is overwritten too, so the extension must bring its own: "/a/b.txt" with ".jel"
    // keeps 4 characters and needs 9 bytes.
    const size_t keep = static_cast<size_t>(dot - path);
    const size_t extensionLength = std::strlen(extension);
    if (keep + extensionLength + 1 > size)
        return false;
    std::memcpy(path + keep, extension, extensionLength + 1);
    return true;
}

bool GetFileSize(const char* path, uint64_t* size) {
    struct stat st {};
    if (!path || !size || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *size = static_cast<uint64_t>(st.st_size);
    return true;
}

void MakeDirectories(const char* path) {
    if (!path)
        return;
    const size_t length = strnlen(path, PATH_MAX);
    if (length == 0 || length >= PATH_MAX)
        return;
    std::string prefix;
    prefix.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        prefix += path[i];
        // For "/a/b" this tries "/", then "/a/", and the last call makes "/a/b". Results are
        // ignored because existing folders fail harmlessly; callers learn of a real failure only
        // when they use the folder.
        if (path[i] == '/')
            mkdir(prefix.c_str(), 0755);
    }
    mkdir(prefix.c_str(), 0755);
}

bool GetAppSupportPath(char* buffer, size_t size, const char* folder, const char* subfolder, bool user) {
    std::string path;
    if (user) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        if (IsAbsolute(dataHome)) {
            path = dataHome;
        } else {
            const std::string home = y5::UserHomeFolder();
            if (home.empty())
                return false;
            path = home + "/.local/share";
        }
    } else {
        path = "/usr/local/share";
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // A subfolder without a folder is ignored. The path is only composed; nothing is created on
    // disk.
    if (folder) {
        path += '/';
        path += folder;
        if (subfolder) {
            path += '/';
            path += subfolder;
        }
    }
    return y5::CopyPathIfFits(buffer, size, path);
}

void SetPluginBundle(const std::string& bundle) {
    std::lock_guard<std::mutex> lock(BundleMutex());
    BundlePath() = bundle;
}

std::string CopyPluginBundle() {
    std::lock_guard<std::mutex> lock(BundleMutex());
    return BundlePath();
}

std::string CreateOwnBundle() {
    // An image at "/p/B/Contents/x86_64-linux/Y5.so" gives "/p/B". The stored bundle path is
    // neither read nor changed.
    return Parent(OwnContentsFolder());
}

bool GetResourcesPath(char* buffer, int size) {
    const std::string contents = OwnContentsFolder();
    // The size is checked while still signed; a negative value would turn into a huge one in the
    // cast.
    if (contents.empty() || size <= 0)
        return false;
    return y5::CopyPathIfFits(buffer, static_cast<size_t>(size), contents + "/Resources");
}
