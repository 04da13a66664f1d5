#include "engine/WaveData.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/WaveDataCodec.h"
#include "framework/Files.h"
#include "framework/linux/PosixIo.h"

namespace y5 {

namespace {

constexpr int kPathCapacity = 256; // the whole path, terminator included

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

struct WaveDataStore {
    std::mutex mutex;
    std::weak_ptr<const WaveData> loaded;
    std::string folder; // empty: the bundle's Resources folder
};

WaveDataStore& Store() {
    static WaveDataStore store;
    return store;
}

// <folder>/y5ex.dat, or false when there is no folder or the path does not fit.
bool WaveDataPath(const std::string& folder, char* path) {
    char resources[kPathCapacity];
    const char* dir = folder.c_str();
    if (folder.empty()) {
        if (!GetResourcesPath(resources, kPathCapacity))
            return false;
        dir = resources;
    }
    const int n = std::snprintf(path, kPathCapacity, "%s/%s", dir, kWaveDataFileName);
    return n > 0 && n < kPathCapacity;
}

} // namespace

WaveData::WaveData(size_t sampleCount) : samples_(new int16_t[sampleCount + kWaveDataPadding]), count_(sampleCount) {
    std::memset(samples_.get() + count_, 0, kWaveDataPadding * sizeof(int16_t));
}

std::shared_ptr<const WaveData> WaveData::ReadFile(const char* path) {
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 2)
        return nullptr;
    const size_t bytes = static_cast<size_t>(info.st_size);
    try {
        auto data = std::make_shared<WaveData>(bytes / 2);
        // The buffer holds at least bytes + 1 bytes (the padding), so an odd last byte fits; it is
        // no part of a sample and is cleared again below.
        uint8_t* raw = reinterpret_cast<uint8_t*>(data->samples_.get());
        if (ReadFully(file.Get(), raw, bytes) != bytes)
            return nullptr;
        UnscrambleWaveData(raw, bytes);
        std::memset(data->samples_.get() + data->count_, 0, kWaveDataPadding * sizeof(int16_t));
        if constexpr (std::endian::native == std::endian::big) {
            for (size_t i = 0; i < data->count_; ++i)
                data->samples_[i] = static_cast<int16_t>(LoadWord(raw + 2 * i));
        }
        return data;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::shared_ptr<const WaveData> AcquireWaveData() {
    WaveDataStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (std::shared_ptr<const WaveData> shared = store.loaded.lock())
        return shared;
    char path[kPathCapacity];
    if (!WaveDataPath(store.folder, path))
        return nullptr;
    std::shared_ptr<const WaveData> data = WaveData::ReadFile(path);
    if (data)
        store.loaded = data;
    return data;
}

void SetWaveDataFolder(const char* folder) {
    WaveDataStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.folder = folder ? folder : "";
}

} // namespace y5
