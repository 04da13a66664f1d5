// WAV files of 32-bit IEEE float samples: a plain float format header for one or two channels,
// WAVE_FORMAT_EXTENSIBLE for more, written as the audio arrives and completed (RIFF, fact and
// data sizes) on Close.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace y5 {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();

    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int channels, uint32_t sampleRate, std::string& error);
    // Interleaves frames samples of each of the channels given at Open.
    bool Write(const float* const* channels, size_t frames, std::string& error);
    // Writes the sizes into the header and closes the file.
    bool Close(std::string& error);

    uint64_t FramesWritten() const { return frames_; }
    // The most frames a file of this many channels can hold: its RIFF size is a 32-bit count.
    static uint64_t MaxFrames(int channels);
    static uint32_t HeaderBytes(int channels) { return channels > 2 ? 80 : 58; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 0;
    uint32_t sampleRate_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
    std::vector<float> interleaved_;
};

} // namespace y5
