// Loading bitmaps: PNG decoding with libpng and the double-resolution file rule.
#include "framework/Bitmap.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Limits on what a PNG from disk may make us allocate: no side beyond what the platform can hold,
// no image beyond 64 M pixels (256 MiB decoded) and no file beyond 64 MiB.
constexpr uint32_t kMaxDimension = 32767;
constexpr uint64_t kMaxPixels = 64ULL * 1024 * 1024;
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset)
        png_error(png, "truncated image");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

void ReportError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// One libpng read: the structures and the memory source. libpng reports errors by longjmp, so
// every step that can fail runs in a function of its own whose frame holds only trivially
// destructible locals, and the owning C++ objects live in the caller.
class PngReader {
public:
    PngReader(const unsigned char* data, std::size_t size) : m_source{data, size, 0} {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_png && m_info) {
            png_set_read_fn(m_png, &m_source, ReadFromMemory);
            png_set_user_limits(m_png, kMaxDimension, kMaxDimension);
        }
    }
    ~PngReader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }

    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header and sets up the expansion of any pixel format to 8-bit RGBA.
    bool ReadHeader(uint32_t& width, uint32_t& height) {
        if (!m_png || !m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_info(m_png, m_info);
        const png_byte colorType = png_get_color_type(m_png, m_info);
        const png_byte bitDepth = png_get_bit_depth(m_png, m_info);
        if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(m_png);
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(m_png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(m_png);
        if (bitDepth == 16)
            png_set_strip_16(m_png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(m_png);
        if (!(colorType & PNG_COLOR_MASK_ALPHA))
            png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        if (png_get_rowbytes(m_png, m_info) != 4 * static_cast<png_size_t>(png_get_image_width(m_png, m_info))) {
            return false;
        }
        width = png_get_image_width(m_png, m_info);
        height = png_get_image_height(m_png, m_info);
        return width > 0 && height > 0 && static_cast<uint64_t>(width) * height <= kMaxPixels;
    }

    bool ReadRows(png_bytep* rows) {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_image(m_png, rows);
        png_read_end(m_png, nullptr);
        return true;
    }

private:
    MemoryReader m_source;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    return ok;
}

// "<dir>/<base>@2x.<ext>" for "<dir>/<base>.<ext>"; the extension is everything after the last
// point of the file name, and a name without one gets "@2x" appended.
std::string DoubleResolutionSibling(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path + "@2x";
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

} // namespace

namespace y5 {

uint32_t PremultipliedPixel(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Rounded division by 255.
    auto scale = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

uint32_t GetPixel(CJelBmp& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight())
        return 0;
    const unsigned char* data = bitmap.GetData();
    uint32_t pixel;
    std::memcpy(&pixel, data + static_cast<std::size_t>(y) * bitmap.GetRowBytes() + 4 * static_cast<std::size_t>(x),
                sizeof pixel);
    return pixel;
}

} // namespace y5

bool CJelBmp::Load(const char* name) {
    Release();
    return LoadResource(name);
}

bool CJelBmp::LoadResource(const char* name) {
    // The bundle lookup arrives with the platform's file services; until then no resource is found.
    (void)name;
    Release();
    return false;
}

bool CJelBmp::LoadPng(const unsigned char* png, std::size_t size) {
    Release();
    if (!png || size == 0)
        return false;
    try {
        return DecodePng(png, size);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
}

bool CJelBmp::DecodePng(const unsigned char* png, std::size_t size) {
    PngReader reader(png, size);
    uint32_t width = 0;
    uint32_t height = 0;
    if (!reader.ReadHeader(width, height))
        return false;

    // Decoded straight RGBA rows, converted to premultiplied platform pixels below.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (uint32_t row = 0; row < height; ++row)
        rows[row] = pixels.data() + static_cast<std::size_t>(row) * width * 4;
    if (!reader.ReadRows(rows.data()))
        return false;

    if (!Create(static_cast<int>(width), static_cast<int>(height)))
        return false;
    unsigned char* data = GetData();
    for (uint32_t row = 0; row < height; ++row) {
        const unsigned char* in = rows[row];
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(row) * m_rowBytes);
        for (uint32_t x = 0; x < width; ++x, in += 4)
            out[x] = y5::PremultipliedPixel(in[0], in[1], in[2], in[3]);
    }
    EndAccess();
    return true;
}

bool CJelBmp::LoadFile(const char* path) {
    Release();
    if (!path || !*path)
        return false;
    try {
        return DecodeFile(path);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
}

bool CJelBmp::DecodeFile(const char* path) {
    std::vector<unsigned char> file;
    CJelBmp decoded;
    int factor = 1;
    if (!ReadWholeFile(DoubleResolutionSibling(path), file) || !decoded.LoadPng(file.data(), file.size())) {
        factor = 2;
        if (!ReadWholeFile(path, file) || !decoded.LoadPng(file.data(), file.size()))
            return false;
    }
    if (!Create(decoded.GetWidth() * factor, decoded.GetHeight() * factor))
        return false;

    // Each source pixel becomes a factor x factor block.
    const unsigned char* source = decoded.GetData();
    unsigned char* target = GetData();
    for (int y = 0; y < m_height; ++y) {
        const auto* in =
            reinterpret_cast<const uint32_t*>(source + static_cast<std::size_t>(y / factor) * decoded.GetRowBytes());
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<std::size_t>(y) * m_rowBytes);
        for (int x = 0; x < m_width; ++x)
            out[x] = in[x / factor];
    }
    EndAccess();
    return true;
}
