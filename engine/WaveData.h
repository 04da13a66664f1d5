// The wave data: every sample the voices play, one flat array of signed 16-bit samples read from
// y5ex.dat in the folder the caller hands over (the plug-in's: its bundle's Resources folder) and
// restored from its stored (scrambled) form.
//
// Read-only once loaded and shared by every tone generator in the process: the first one that
// asks reads the file, the others take a reference to the same samples, and the samples are freed
// with the last reference. Loading reads a file and takes the store's mutex, so it runs on control
// paths only, never inside the render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace y5 {

inline constexpr char kWaveDataFileName[] = "y5ex.dat";
// Zero samples kept after the data, so that reading the 8 interpolation taps at the last sample
// stays inside the buffer.
inline constexpr size_t kWaveDataPadding = 8;

class WaveData {
public:
    explicit WaveData(size_t sampleCount);
    WaveData(const WaveData&) = delete;
    WaveData& operator=(const WaveData&) = delete;

    const int16_t* Samples() const { return samples_.get(); }
    size_t SampleCount() const { return count_; } // without the padding

    // Reads and restores a wave data file; null when it is missing, empty or unreadable.
    static std::shared_ptr<const WaveData> ReadFile(const char* path);

private:
    std::unique_ptr<int16_t[]> samples_;
    size_t count_;
};

// The process-wide wave data: the loaded samples if any instance holds them, otherwise a fresh
// read of <folder>/y5ex.dat; null when that fails or no folder was handed over (the next call
// tries again).
std::shared_ptr<const WaveData> AcquireWaveData();

// The folder the wave data is read from, handed over before the first tone generator is made:
// the plug-in gives its bundle's Resources folder, tests their fixtures. A null folder leaves
// none, and nothing is read until one is set again. Samples already loaded stay shared.
void SetWaveDataFolder(const char* folder);

} // namespace y5
