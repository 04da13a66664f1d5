#pragma once
// Test helper: encodes small PNG images in memory with libpng, in any of its pixel formats, and
// writes them to files, so tests can build bundles and corrupt inputs of their own.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace y5test {

struct PngImage {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // Packed rows exactly as libpng takes them for the colour type and depth.
    std::vector<std::vector<unsigned char>> rows;
    std::vector<png_color> palette;
    std::vector<unsigned char> paletteAlpha; // tRNS entries for a palette image
    bool grayTransparent = false;            // tRNS for a grey image
    png_color_16 transparentGray{};
};

// A straight-RGBA8 image filled by f(x, y) -> 0xAARRGGBB.
template <typename F> PngImage RgbaImage(int width, int height, F f) {
    PngImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = f(x, y);
            row.push_back(static_cast<unsigned char>(argb >> 16));
            row.push_back(static_cast<unsigned char>(argb >> 8));
            row.push_back(static_cast<unsigned char>(argb));
            row.push_back(static_cast<unsigned char>(argb >> 24));
        }
        image.rows.push_back(row);
    }
    return image;
}

inline PngImage SolidImage(int width, int height, uint32_t argb) {
    return RgbaImage(width, height, [argb](int, int) { return argb; });
}

inline std::vector<unsigned char> EncodePng(const PngImage& image) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* buffer = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            buffer->insert(buffer->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    }
    if (!image.paletteAlpha.empty()) {
        png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()), nullptr);
    }
    if (image.grayTransparent) {
        png_color_16 gray = image.transparentGray;
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& row : image.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace y5test
