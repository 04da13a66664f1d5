// File access and the few path services of the program: CJelFile reads and writes one file, and the
// free functions change an extension, measure a file, make folders, build the application-support
// folder path and find the plug-in bundle with its Resources folder.
//
// On this platform a bundle is its folder path ("<...>/Y5.vst"), and Finder types and creators do
// not exist. Paths are never cut short: a path that does not fit where it must go makes the
// operation fail, because a cut path can name another file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Permission arguments: only the two low bits count, 1 read, 2 write, 3 read and write. Callers pass
// 1 or 9 to read and 10 to write.
enum JelFilePermission : int {
    kJelFileRead = 1,
    kJelFileWrite = 2,
    kJelFileReadWrite = 3,
};

// Seek origins (not the C library's order).
enum JelSeekOrigin : int {
    kJelSeekCurrent = 0,
    kJelSeekEnd = 1,
    kJelSeekStart = 2,
};

class CJelFile {
public:
    CJelFile() = default;
    virtual ~CJelFile(); // closes a file that is still open

    CJelFile(const CJelFile&) = delete;
    CJelFile& operator=(const CJelFile&) = delete;

    // Opens an existing file without truncating it, at its start. A missing file fails for
    // read-only permission; with write permission an empty file is created first.
    virtual bool Open(const char* path, int permission);
    virtual bool Close(); // false when not open
    // Bytes moved at the current position; 0 when not open. A short count at the end is no error.
    virtual size_t Read(void* buffer, size_t count);
    virtual size_t Write(const void* buffer, size_t count);
    virtual bool Seek(int64_t offset, int origin);
    virtual bool Tell(uint64_t* position);
    virtual bool IsOpen() { return fd_ >= 0; }
    // Ends the file at the current position: whatever lay beyond it is gone. Writers of whole
    // files call it after the last byte, since opening for writing keeps the old contents.
    virtual bool SetEndOfFile();
    // Deletes any file of that name in the folder, creates it anew and opens it. The creator and
    // type have no meaning here and are ignored. A name of 256 characters or more fails.
    virtual bool CreateFile(const char* folder, const char* name, int permission, uint32_t creator = 0,
                            uint32_t type = 0);
    // Opens an existing file; never creates one.
    virtual bool OpenRef(const char* path, int permission);

private:
    bool OpenExisting(const char* path, int permission);

    int fd_ = -1;
};

// Replaces the extension of the file name at the end of path by extension (which carries its own
// dot). False, with the path unchanged, when the file name has no dot, when its only dot is its first
// character, or when the result and its terminator would not fit in size bytes.
bool ChangeFileExtension(char* path, size_t size, const char* extension);

// The size of a regular file; false for a missing path, a folder or any error.
bool GetFileSize(const char* path, uint64_t* size);

// Creates every folder along path with mode 0755, ignoring errors: each prefix ending in "/" in
// order, then the whole path. An empty path or one of PATH_MAX characters or more does nothing.
void MakeDirectories(const char* path);

// The user's application-support folder (user true: ${XDG_DATA_HOME:-$HOME/.local/share}) or the
// one for all users (/usr/local/share), then "/" + folder and "/" + subfolder when given (a
// subfolder counts only with a folder). False, with the buffer untouched, when the folder cannot be
// found or the path and its terminator do not fit in size bytes.
bool GetAppSupportPath(char* buffer, size_t size, const char* folder, const char* subfolder, bool user);

// The process-wide plug-in bundle, kept once the first plug-in instance has found its own.
void SetPluginBundle(const std::string& bundle); // an empty path clears it
std::string CopyPluginBundle();                  // empty when none was set

// The bundle that contains the running code (found from this code's own address, never from the
// host executable): two folders up from the shared object. Empty on failure.
std::string CreateOwnBundle();

// The Resources folder of the bundle that contains the running code. False, with the buffer
// untouched, when it cannot be found or does not fit in size bytes with its terminator.
bool GetResourcesPath(char* buffer, int size);

namespace y5 {

// The user's home folder: $HOME when it is absolute, else the password database; empty if neither.
std::string UserHomeFolder();

// Copies text and its terminator into buffer when it fits; otherwise leaves buffer alone.
bool CopyPathIfFits(char* buffer, size_t size, const std::string& text);

// What a path names, following links.
enum class JelPathKind { kNone, kFile, kFolder, kOther };
JelPathKind GetPathKind(const std::string& path);

// The absolute path without links, "." or ".."; empty when the path names nothing.
std::string CanonicalPath(const std::string& path);

// The names in a folder, without "." and ".." and without hidden names (a leading dot), each with
// what it names; false when the folder cannot be read.
struct JelFolderItem {
    std::string name;
    JelPathKind kind;
};
bool ListFolder(const std::string& folder, std::vector<JelFolderItem>& items);

// Puts the file `from` in the place of `to` in one step (the old `to`, if any, is gone only then);
// both must lie in one file system. False, with nothing changed, on failure.
bool ReplaceFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

// The folder the file dialogs start in: ${XDG_DOCUMENTS_DIR}, else ~/Documents, else the home
// folder, each only when it is an existing folder; "/" when none is.
std::string DocumentsFolder();

} // namespace y5
