// Loading bitmaps: PNG decoding with libpng and the double-resolution file rule.
#include "framework/Bitmap.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/Files.h"

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are written as little-endian words");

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
        // The platform's pixel is a native-endian word 0xAARRGGBB: blue first in memory.
        png_set_bgr(m_png);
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

namespace {

// "<bundle>/Contents/Resources/<name>.png" of the plug-in bundle kept for the process, else the
// bundle that holds this code; empty when the name is empty or does not fit the platform's name
// buffer whole (a cut name could name another file).
std::string ResourceFilePath(const char* name) {
    if (!name || !*name)
        return {};
    char file[256];
    const int length = std::snprintf(file, sizeof file, "%s.png", name);
    if (length < 0 || static_cast<size_t>(length) >= sizeof file)
        return {};
    std::string bundle = CopyPluginBundle();
    if (bundle.empty())
        bundle = CreateOwnBundle();
    if (bundle.empty())
        return {};
    return bundle + "/Contents/Resources/" + file;
}

// Width and height from a PNG's signature and IHDR chunk, the first 24 bytes of the file.
bool ReadPngHeaderSize(const std::string& path, uint32_t& width, uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    if (!read || std::memcmp(header, kSignature, sizeof kSignature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    auto big = [&](int at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    width = big(16);
    height = big(20);
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension;
}

} // namespace

bool CJelBmp::LoadResource(const char* name) {
    Release();
    const std::string path = ResourceFilePath(name);
    return !path.empty() && LoadFile(path.c_str());
}

bool CJelBmp::GetResourceSize(const char* name, int32_t* width, int32_t* height) {
    *width = 0;
    *height = 0;
    const std::string path = ResourceFilePath(name);
    if (path.empty())
        return false;
    uint32_t w = 0, h = 0;
    int factor = 1;
    if (!ReadPngHeaderSize(DoubleResolutionSibling(path), w, h)) {
        if (!ReadPngHeaderSize(path, w, h))
            return false;
        factor = 2;
    }
    *width = static_cast<int32_t>(w) * factor;
    *height = static_cast<int32_t>(h) * factor;
    return true;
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
    if (!reader.ReadHeader(width, height) || !Create(static_cast<int>(width), static_cast<int>(height)))
        return false;
    // libpng writes straight blue, green, red, alpha bytes into the platform's rows; they are then
    // premultiplied in place.
    unsigned char* data = GetData();
    std::vector<png_bytep> rows(height);
    for (uint32_t row = 0; row < height; ++row)
        rows[row] = data + static_cast<std::size_t>(row) * m_rowBytes;
    if (!reader.ReadRows(rows.data())) {
        Release();
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        unsigned char* pixel = rows[row];
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>((pixel[c] * alpha + 127) / 255);
        }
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
    if (ReadWholeFile(DoubleResolutionSibling(path), file) && LoadPng(file.data(), file.size()))
        return true;
    CJelBmp decoded;
    if (!ReadWholeFile(path, file) || !decoded.LoadPng(file.data(), file.size()))
        return false;
    const int factor = 2;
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
