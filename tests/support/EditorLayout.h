// What a host-side test or benchmark knows of the built bundle's editor without linking it: the
// editor's size in layout pixels, read from the headers of the layer backgrounds, and a chunk
// that sets another mode, made from the plug-in's own.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/AllDataImage.h"
#include "data/FileHeader.h"
#include "host/VstHost.h"

namespace y5test {

struct LayoutSize {
    int width = 0;
    int height = 0;
};

inline bool ReadPngSize(const std::string& path, int& width, int& height) {
    unsigned char header[24] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    width = big(16);
    height = big(20);
    return read;
}

// The size of one of the bundle's bitmaps in layout pixels (its @2x file); 0 x 0 when unreadable.
inline LayoutSize BundleBitmapSize(const std::string& bundle, const char* name) {
    LayoutSize size;
    if (!ReadPngSize(bundle + "/Contents/Resources/" + name + "@2x.png", size.width, size.height))
        return {};
    return size;
}

// The upper bar's width; the upper bar, the band and the lower bar stacked.
inline LayoutSize EditorLayoutSize(const std::string& bundle) {
    LayoutSize size;
    for (const char* name : {"LayerBackUpper", "LayerBackLower", "LayerBackLeft"}) {
        const LayoutSize part = BundleBitmapSize(bundle, name);
        if (part.width == 0)
            return {};
        if (size.width == 0)
            size.width = part.width;
        size.height += part.height;
    }
    return size;
}

// A point in layout pixels.
struct LayoutPoint {
    int x = 0;
    int y = 0;
};

// Inside the mode switches of the upper bar (Combi, Multi, Program, Global).
inline std::vector<LayoutPoint> ModeSwitchPoints() {
    std::vector<LayoutPoint> points;
    for (int x : {1728, 1968, 2208, 2448})
        points.push_back({x + 112, 28 + 32});
    return points;
}

// Inside the page tabs: the band's three (pages 1..3) under the upper bar, then the page area's
// six (pages 4..9) right of the band.
inline std::vector<LayoutPoint> PageTabPoints(const std::string& bundle) {
    const int top = BundleBitmapSize(bundle, "LayerBackUpper").height;
    const int left = BundleBitmapSize(bundle, "LayerBackLeft").width;
    std::vector<LayoutPoint> points;
    for (int x : {84, 456, 824})
        points.push_back({x + 60, top + 16 + 30});
    for (int x : {2, 264, 526, 782, 1038, 1294})
        points.push_back({left + x + 60, top + 16 + 30});
    return points;
}

// The plug-in's chunk: its all-data image inflated, header included; empty when unreadable.
inline std::vector<unsigned char> ChunkImage(y5::VstPlugin& plugin) {
    void* data = nullptr;
    const VstIntPtr size = plugin.Dispatch(effGetChunk, 0, 0, &data);
    if (size <= 32 || !data)
        return {};
    const auto* chunk = static_cast<const unsigned char*>(data);
    std::vector<unsigned char> image(AllDataImage::kSize);
    uLongf length = AllDataImage::kSize - 32;
    if (uncompress(image.data() + 32, &length, chunk + 32, static_cast<uLong>(size - 32)) != Z_OK)
        return {};
    std::copy(chunk, chunk + 32, image.begin());
    return image;
}

// Stores a SynthMode in an all-data image: no XOR mask, then the mode, little-endian words.
inline void SetImageMode(unsigned char* image, uint32_t mode) {
    const uint32_t words[2] = {0, mode};
    for (int w = 0; w < 2; ++w)
        for (int b = 0; b < 4; ++b)
            image[AllDataImage::kModeMask.offset + 4 * w + b] = static_cast<unsigned char>(words[w] >> (8 * b));
}

// The plug-in's state as an uncompressed bank chunk with another SynthMode; empty when unreadable.
inline std::vector<unsigned char> ChunkImageInMode(y5::VstPlugin& plugin, uint32_t mode) {
    std::vector<unsigned char> image = ChunkImage(plugin);
    if (image.empty())
        return image;
    FileHeader header = FileHeader::Read(image.data());
    header.Set(FileHeader::kSizeField, AllDataImage::kSize - 8);
    header.Set(FileHeader::kFlags, 0u); // stored uncompressed
    header.WriteTo(image.data());
    SetImageMode(image.data(), mode);
    return image;
}

// Sets the whole state again from the plug-in's own chunk with another SynthMode, as a host
// restoring a project does; the effSetChunk answer.
inline VstIntPtr SetModeByChunk(y5::VstPlugin& plugin, uint32_t mode) {
    std::vector<unsigned char> image = ChunkImageInMode(plugin, mode);
    if (image.empty())
        return 0;
    return plugin.Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(image.size()), image.data());
}

} // namespace y5test
