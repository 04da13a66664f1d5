/*
 * Streams interleaved float samples to disk behind a header whose sizes are known only at the end.
 * Open writes the header with a frame count of zero, Write appends sample blocks and counts their
 * frames, and Close seeks back to overwrite the header with the final sizes. A failed write sets a
 * flag that makes later writes fail and Close report an error, so one writer serves one file at a
 * time and needs Close before the next Open.
 */
#include "host/WavWriter.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace y5 {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are written as they lie in memory");

constexpr uint16_t kFormatIeeeFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The IEEE float sub-format GUID 00000003-0000-0010-8000-00AA00389B71 as it is stored.
constexpr uint8_t kSubFormatIeeeFloat[16] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Shifting fixes the low byte first whatever the host order: 0xFFFE is stored as FE FF.
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// The header with every size field for the given frame count.
std::vector<uint8_t> MakeHeader(int channels, uint32_t sampleRate, uint64_t frames) {
    bool extensible = channels > 2;
    uint32_t blockAlign = static_cast<uint32_t>(channels) * 4;
    // The product is formed in 64 bits and fits the cast because Write keeps the total within
    // MaxFrames.
    uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
    uint32_t headerBytes = WavWriter::HeaderBytes(channels);

    std::vector<uint8_t> h;
    PutTag(h, "RIFF");
    Put32(h, headerBytes - 8 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    // The 16 basic bytes and a 2-byte extension length make 18; the extension adds 2 + 4 + 16 =
    // 22, giving 40. HeaderBytes must change together with this layout.
    Put32(h, extensible ? 40 : 18);
    Put16(h, extensible ? kFormatExtensible : kFormatIeeeFloat);
    Put16(h, static_cast<uint16_t>(channels));
    Put32(h, sampleRate);
    Put32(h, sampleRate * blockAlign);
    Put16(h, static_cast<uint16_t>(blockAlign));
    Put16(h, 32);
    Put16(h, extensible ? 22 : 0);
    if (extensible) {
        Put16(h, 32); // valid bits per sample
        Put32(h, 0);  // channel mask: the outputs are not speaker positions
        for (uint8_t byte : kSubFormatIeeeFloat)
            h.push_back(byte);
    }
    PutTag(h, "fact");
    Put32(h, 4);
    Put32(h, static_cast<uint32_t>(frames));
    PutTag(h, "data");
    Put32(h, dataBytes);
    return h;
}

} // namespace

// A failure while completing the file is lost here; call Close directly to learn of it.
WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

uint64_t WavWriter::MaxFrames(int channels) {
    if (channels < 1)
        return 0;
    // The RIFF size also counts the header after its first 8 bytes. For stereo: (4294967295 - 50)
    // / 8 = 536870905 frames.
    return (uint64_t{0xFFFFFFFF} - (HeaderBytes(channels) - 8)) / (uint64_t(channels) * 4);
}

bool WavWriter::Open(const std::string& path, int channels, uint32_t sampleRate, std::string& error) {
    if (file_) {
        error = "a WAV file is already open";
        return false;
    }
    // The block align field has 16 bits, so at 4 bytes per sample 16383 channels (65532 bytes) is
    // the limit.
    if (channels < 1 || channels > 65535 / 4 || sampleRate == 0) {
        error = "cannot write a WAV file of " + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    std::vector<uint8_t> header = MakeHeader(channels, sampleRate, 0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        // The file stays open but unusable: Write refuses it, and Close still has to release it.
        failed_ = true;
        return false;
    }
    sampleRate_ = sampleRate;
    return true;
}

bool WavWriter::Write(const float* const* channels, size_t frames, std::string& error) {
    if (!file_ || failed_) {
        error = "no WAV file is open for writing";
        return false;
    }
    // Subtracting on this side cannot wrap, since frames_ never passes the maximum. A block that
    // is too long is rejected whole.
    if (frames > MaxFrames(channels_) - frames_) {
        error = "the audio exceeds the 4 GiB that a WAV file can hold";
        failed_ = true;
        return false;
    }
    interleaved_.resize(frames * static_cast<size_t>(channels_));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels_; ++c)
            interleaved_[f * static_cast<size_t>(channels_) + static_cast<size_t>(c)] = channels[c][f];
    if (std::fwrite(interleaved_.data(), sizeof(float), interleaved_.size(), file_) != interleaved_.size()) {
        error = std::string("cannot write the WAV file: ") + std::strerror(errno);
        failed_ = true;
        return false;
    }
    frames_ += frames;
    return true;
}

bool WavWriter::Close(std::string& error) {
    if (!file_)
        return true;
    bool ok = !failed_;
    if (ok) {
        std::vector<uint8_t> header = MakeHeader(channels_, sampleRate_, frames_);
        // The channel count is unchanged since Open, so the new header has the same length and
        // leaves the samples untouched.
        ok =
            std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    }
    // fclose comes first in the expression so that the handle is released even after a failure; it
    // can also report buffered data that could not be written.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok)
        error = "cannot complete the WAV file";
    return ok;
}

} // namespace y5
