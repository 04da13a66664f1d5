// A scratch folder for wave data files, which the wave data store reads while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/WaveData.h"
#include "engine/WaveDataCodec.h"

class WaveFolder {
public:
    WaveFolder() {
        std::string pattern = testing::TempDir() + "y5wave-XXXXXX";
        folder_ = mkdtemp(pattern.data());
        y5::SetWaveDataFolder(folder_.c_str());
    }
    ~WaveFolder() {
        y5::SetWaveDataFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string FilePath() const { return folder_ + "/" + y5::kWaveDataFileName; }

    // Writes the samples in their stored form.
    void Write(const std::vector<int16_t>& samples) const {
        std::vector<uint8_t> bytes(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            y5::StoreWord(bytes.data() + 2 * i, static_cast<uint16_t>(samples[i]));
        y5::ScrambleWaveData(bytes.data(), bytes.size());
        WriteBytes(bytes);
    }
    void WriteBytes(const std::vector<uint8_t>& bytes) const {
        Remove();
        std::ofstream(FilePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(FilePath(), ignored);
    }
    // A folder in the file's place: it opens but cannot be read as a file.
    void MakeUnreadable() const {
        Remove();
        std::filesystem::create_directory(FilePath());
    }

private:
    std::string folder_;
};

inline std::vector<int16_t> TestSamples(size_t count) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<int16_t>((i * 7919u) ^ (i << 9));
    return s;
}

// Wave data files that must load nothing.
struct BadWaveFile {
    const char* name;
    void (*prepare)(const WaveFolder&);
};
inline const BadWaveFile kBadWaveFiles[] = {
    {"missing", [](const WaveFolder& f) { f.Remove(); }},
    {"empty", [](const WaveFolder& f) { f.WriteBytes({}); }},
    {"one byte", [](const WaveFolder& f) { f.WriteBytes({1}); }},
    {"a folder in its place", [](const WaveFolder& f) { f.MakeUnreadable(); }},
};
