#include "engine/WaveData.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>

#include "engine/WaveDataCodec.h"

namespace y5 {

namespace {

constexpr int kPathCapacity = 256; // the whole path, terminator included

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct WaveDataStore {
    std::mutex mutex;
    std::weak_ptr<const WaveData> loaded;
    std::string folder; // empty: none handed over yet, so nothing is read
};

WaveDataStore& Store() {
    static WaveDataStore store;
    return store;
}

// <folder>/y5ex.dat, or false when there is no folder or the path does not fit.
bool WaveDataPath(const std::string& folder, char* path) {
    if (folder.empty())
        return false;
    const int n = std::snprintf(path, kPathCapacity, "%s/%s", folder.c_str(), kWaveDataFileName);
    return n > 0 && n < kPathCapacity;
}

} // namespace

WaveData::WaveData(size_t sampleCount) : samples_(new int16_t[sampleCount + kWaveDataPadding]), count_(sampleCount) {
    std::memset(samples_.get() + count_, 0, kWaveDataPadding * sizeof(int16_t));
}

std::shared_ptr<const WaveData> WaveData::ReadFile(const char* path) {
    // A folder in the file's place opens as a stream but is no wave data.
    std::error_code error;
    if (!path || !path[0] || std::filesystem::is_directory(path, error))
        return nullptr;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return nullptr;
    const long end = std::ftell(file.get());
    if (end < 2 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    const size_t bytes = static_cast<size_t>(end);
    try {
        auto data = std::make_shared<WaveData>(bytes / 2);
        // The buffer holds at least bytes + 1 bytes (the padding), so an odd last byte fits; it is
        // no part of a sample and is cleared again below.
        uint8_t* raw = reinterpret_cast<uint8_t*>(data->samples_.get());
        if (std::fread(raw, 1, bytes, file.get()) != bytes)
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
