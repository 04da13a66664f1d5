// Helpers of the state tests: the whole state of a host as its all-data image, and images and
// chunks of random content that a host stores back byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/AllDataImage.h"
#include "editor/kit/QRVLayerManager.h"
#include "plugin/Y5Host.h"
#include "tests/support/TestHostOwner.h"

namespace y5test {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kOwnId = y5::FourCC("QTY5");
inline constexpr uint32_t kVersion = 0x02030100;

// A main listener that counts the full redraws it is asked for.
class InvalidateCounter : public CQRVLayerManager {
public:
    int invalidated = 0;
    void OnInvalidateAll() override { ++invalidated; }
};

// An owner with the plug-in's id.
class StateOwner : public TestHostOwner {
public:
    uint32_t GetUniqueID() override { return kOwnId; }
    bool IsOwnUniqueID(uint32_t id) override { return id == kOwnId; }
};

// What a build operation of the host makes, copied.
inline Bytes Built(CY5Host& host, int32_t (CY5Host::*build)(void**), size_t size) {
    void* data = nullptr;
    EXPECT_EQ((host.*build)(&data), static_cast<int32_t>(size));
    const auto* bytes = static_cast<const uint8_t*>(data);
    return bytes ? Bytes(bytes, bytes + size) : Bytes();
}

// The host's whole state as it would be saved, and its preset.
inline Bytes Image(CY5Host& host) {
    return Built(host, &CY5Host::BuildAllDataImage, AllDataImage::kSize);
}

inline Bytes Preset(CY5Host& host) {
    return Built(host, &CY5Host::BuildPerformanceChunk, PerformanceChunk::kSize);
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Where two byte strings of one length differ, as ranges "first..last" (gaps of under 64 equal
// bytes joined, at most ten ranges), for a readable failure message.
inline std::string Differences(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    std::string out;
    int ranges = 0;
    for (size_t i = 0; i < a.size() && ranges < 10; ++i) {
        if (a[i] == b[i])
            continue;
        size_t last = i;
        for (size_t j = i + 1; j < a.size() && j < last + 64; ++j)
            if (a[j] != b[j])
                last = j;
        out += std::to_string(i) + ".." + std::to_string(last) + " ";
        ++ranges;
        i = last;
    }
    return out;
}

// A copy of the bytes changed by `change`.
template <class Change> Bytes With(Bytes bytes, Change change) {
    change(bytes);
    return bytes;
}

template <class Layout> Layout& As(Bytes& bytes) {
    return *reinterpret_cast<Layout*>(bytes.data());
}

inline void Fill(Bytes& bytes, size_t offset, size_t size, std::mt19937& random) {
    for (size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<uint8_t>(random());
}

template <class View> void RandomView(Bytes& bytes, const y5::ByteRange& at, std::mt19937& random) {
    View view{};
    Fill(bytes, at.offset, at.size, random);
    std::memcpy(view.bytes, bytes.data() + at.offset, at.size);
    ClampViewState(view); // what an applied view keeps of its bytes
    std::memcpy(bytes.data() + at.offset, view.bytes, at.size);
}

// Random edit buffers, view blocks, pages and per-timbre blocks in a layout whose header is set.
// The Program-mode timbre plays on `channel`, the global channel it is given when applied.
template <class Layout> void RandomPerformanceSection(Bytes& bytes, std::mt19937& random, uint8_t channel) {
    Layout& l = As<Layout>(bytes);
    Fill(bytes, l.kCombiEditBuffer.offset, l.kProgramModeBuffer.End() - l.kCombiEditBuffer.offset, random);
    TimbreRecord& programTimbre = l.At(l.kProgramModeBuffer).Timbre();
    programTimbre.Set(TimbreRecord::kMidiChannel, channel);
    RandomView<ModeViewState::Combi>(bytes, l.kCombiView, random);
    RandomView<ModeViewState::Multi>(bytes, l.kMultiView, random);
    RandomView<ModeViewState::Program>(bytes, l.kProgramView, random);
    for (const y5::U32LeField& mask : {l.kCombiPageMask, l.kMultiPageMask, l.kProgramPageMask})
        l.Set(mask, 0u);
    for (const y5::U32LeField& page : {l.kCombiPage, l.kMultiPage, l.kProgramPage})
        l.Set(page, 1 + random() % 10);
    Fill(bytes, l.kTimbreStates.offset, l.kTimbreBaseValues.End() - l.kTimbreStates.offset, random);
}

// A valid image of random content in mode `mode` with previous mode `previous`, as a host that
// applies it builds it again.
inline Bytes RandomImage(uint32_t seed, uint32_t mode, uint32_t previous) {
    std::mt19937 random(seed);
    Bytes bytes(AllDataImage::kSize, 0);
    AllDataImage& image = As<AllDataImage>(bytes);
    FileHeader::Make(y5::kAllDataFormat, kVersion, kOwnId).WriteTo(image.bytes);
    Fill(bytes, image.kUserCombis.offset, image.kUserDrumKits.End() - image.kUserCombis.offset, random);
    Fill(bytes, image.kGlobals.offset, GlobalRecord::kSize, random);
    GlobalRecord& globals = image.At(image.kGlobals);
    globals.Set(GlobalRecord::kOutputGain, random() % 5); // applied again through its setter
    RandomPerformanceSection<AllDataImage>(bytes, random, globals.Get(GlobalRecord::kMidiChannel) & 0x0F);
    image.Set(image.kMasterVolume, random() % 100);
    image.Set(image.kMode, mode);
    image.Set(image.kPreviousMode, previous);
    return bytes;
}

inline Bytes RandomPreset(uint32_t seed, uint8_t channel) {
    std::mt19937 random(seed);
    Bytes bytes(PerformanceChunk::kSize, 0);
    FileHeader::Make(y5::kPerformanceChunkFormat, kVersion, kOwnId).WriteTo(bytes.data());
    RandomPerformanceSection<PerformanceChunk>(bytes, random, channel);
    return bytes;
}

} // namespace y5test
