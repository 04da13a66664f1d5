// PNG decoding into bitmaps and the double-resolution file rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <zlib.h>

#include "framework/Bitmap.h"
#include "tests/framework/PngWriter.h"

namespace {

using y5test::EncodePng;
using y5test::PngImage;

// Gives each test its own directory and deletes it with everything in it when the object goes out
// of scope, so files of one test are never seen by another.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X in place and creates the directory, so the pattern has to be
        // a writable string of our own.
        std::string pattern = (std::filesystem::temp_directory_path() / "y5bmpXXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// One pixel format of PNG and the premultiplied 0xAARRGGBB that its first pixel must give.
struct FormatCase {
    // Printed by SCOPED_TRACE to tell the cases apart.
    const char* name;
    PngImage image;
    uint32_t expected;
};

std::vector<FormatCase> FormatCases() {
    std::vector<FormatCase> cases;
    // Straight RGBA: (200, 100, 50) at alpha 128 premultiplies to (100, 50, 25).
    cases.push_back({"rgba8", y5test::SolidImage(3, 2, 0x80C86432), 0x80643219});

    PngImage rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    // One row of two pixels, three bytes each. The first, 10, 20, 30, is 0A 14 1E in hex and gets
    // FF as alpha.
    rgb.rows = {{10, 20, 30, 40, 50, 60}};
    cases.push_back({"rgb8 gets opaque alpha", rgb, 0xFF0A141E});

    PngImage palette;
    palette.width = 2;
    palette.height = 1;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 0, 255}};
    palette.paletteAlpha = {0, 255};
    // The first pixel takes palette entry 1, opaque blue. Reading the indices in the wrong order
    // would give entry 0, red with alpha 0.
    palette.rows = {{1, 0}};
    cases.push_back({"palette with transparency", palette, 0xFF0000FF});

    PngImage gray1;
    gray1.width = 8;
    gray1.height = 1;
    gray1.colorType = PNG_COLOR_TYPE_GRAY;
    gray1.bitDepth = 1;
    // One byte holds all eight pixels with the leftmost in the top bit, so only the first pixel is
    // white.
    gray1.rows = {{0x80}};
    cases.push_back({"1-bit grey expands to 8 bits", gray1, 0xFFFFFFFF});

    PngImage grayAlpha16;
    grayAlpha16.width = 1;
    grayAlpha16.height = 1;
    grayAlpha16.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    grayAlpha16.bitDepth = 16;
    // Two bytes of grey and then two of alpha. The grey is at full strength, but premultiplying by
    // alpha 0 must bring the colour to 0 as well.
    grayAlpha16.rows = {{0xFF, 0xFF, 0x00, 0x00}};
    cases.push_back({"16-bit grey with zero alpha", grayAlpha16, 0x00000000});

    PngImage grayKey;
    grayKey.width = 2;
    grayKey.height = 1;
    grayKey.colorType = PNG_COLOR_TYPE_GRAY;
    grayKey.rows = {{7, 9}};
    grayKey.grayTransparent = true;
    // The first pixel equals the key 7 and the second, 9, does not. A matching pixel loses its
    // colour too, since it is premultiplied.
    grayKey.transparentGray.gray = 7;
    cases.push_back({"grey colour key becomes transparent", grayKey, 0x00000000});

    // A red and green checkerboard: x + y is 0 at the first pixel, which is even and therefore
    // red.
    PngImage interlaced = y5test::RgbaImage(9, 9, [](int x, int y) { return (x + y) % 2 ? 0xFF00FF00u : 0xFFFF0000u; });
    interlaced.interlaced = true;
    cases.push_back({"interlaced", interlaced, 0xFFFF0000});
    return cases;
}

// Compares only the size and the first pixel of each format; the position of the other pixels is
// checked by the interlaced test below.
TEST(BitmapPng, EveryPixelFormatDecodesToPremultipliedPixels) {
    for (const auto& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        const auto bytes = EncodePng(c.image);
        CJelBmp bitmap;
        ASSERT_TRUE(bitmap.LoadPng(bytes.data(), bytes.size()));
        EXPECT_EQ(bitmap.GetWidth(), c.image.width);
        EXPECT_EQ(bitmap.GetHeight(), c.image.height);
        EXPECT_EQ(y5::GetPixel(bitmap, 0, 0), c.expected);
    }
}

TEST(BitmapPng, InterlacedImageKeepsEveryPixelInPlace) {
    // Each pixel holds its own position, x in red and y in green, so (3, 2) is 0xFF030200 and a
    // pixel put in the wrong place names where it came from. PNG interlacing works in tiles of 8 x
    // 8, so 9 x 7 gives incomplete tiles.
    PngImage image = y5test::RgbaImage(9, 7, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8); });
    image.interlaced = true;
    const auto bytes = EncodePng(image);
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.LoadPng(bytes.data(), bytes.size()));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(y5::GetPixel(bitmap, x, y), 0xFF000000u | (x << 16) | (y << 8));
    }
}

TEST(BitmapPng, EveryTruncationFailsAndLeavesTheBitmapEmpty) {
    const auto bytes = EncodePng(y5test::SolidImage(5, 4, 0xFF336699));
    CJelBmp bitmap;
    // Runs from no bytes at all up to one byte short of the whole image, so even a cut in the
    // closing chunk has to fail.
    for (size_t length = 0; length < bytes.size(); ++length) {
        // The bitmap is filled anew each time; otherwise IsEmpty would hold from the round before
        // and would not show that a failed load drops the old picture.
        ASSERT_TRUE(bitmap.Create(2, 2));
        // Exactly `length` bytes are readable: AddressSanitizer catches any read beyond them.
        std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_FALSE(bitmap.LoadPng(prefix.empty() ? nullptr : prefix.data(), length)) << length;
        EXPECT_TRUE(bitmap.IsEmpty()) << length;
        EXPECT_EQ(bitmap.GetData(), nullptr);
    }
}

TEST(BitmapPng, OversizedHeaderIsRefusedBeforeAllocating) {
    auto bytes = EncodePng(y5test::SolidImage(1, 1, 0xFFFFFFFF));
    // IHDR width at offset 16 (big endian) set to 30000 x 30000 pixels, with its CRC recomputed.
    const unsigned char size[4] = {0x00, 0x00, 0x75, 0x30};
    // 0x7530 is 30000. The width is followed directly by the height at offset 20; at four bytes
    // per pixel the picture would take 3.6 GB.
    std::copy(size, size + 4, bytes.begin() + 16);
    std::copy(size, size + 4, bytes.begin() + 20);
    // A PNG checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, stored right behind them at 29 with the high byte first. With the old checksum
    // the file could be refused for that reason and the size rule would go untested.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, bytes.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    CJelBmp bitmap;
    EXPECT_FALSE(bitmap.LoadPng(bytes.data(), bytes.size()));
    EXPECT_TRUE(bitmap.IsEmpty());
}

// Seeded random mutation of valid images: every result is either a clean failure with an empty
// bitmap or a bitmap of the header's size; AddressSanitizer reports any stray access.
TEST(BitmapPng, MutatedImagesNeverCrash) {
    std::vector<std::vector<unsigned char>> seeds;
    for (const auto& c : FormatCases())
        seeds.push_back(EncodePng(c.image));
    // A fixed seed makes the sequence the same in each run, so a failing iteration can be
    // repeated.
    std::mt19937 random(4711);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        // Takes the seven formats in turn, and each iteration edits a fresh copy, so damage does
        // not pile up from one to the next.
        auto bytes = seeds[iteration % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0:
                bytes[at] = static_cast<unsigned char>(random());
                break;
            case 1:
                bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8));
                break;
            case 2:
                // Removing or inserting a byte shifts all that follows, which puts chunk lengths
                // and types out of step; the two cases above damage bytes in place.
                bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            default:
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<unsigned char>(random()));
                break;
            }
            // Removing the last byte would leave nothing, and the next edit would then take a
            // remainder by a size of 0.
            if (bytes.empty())
                bytes.push_back(0);
        }
        CJelBmp bitmap;
        if (bitmap.LoadPng(bytes.data(), bytes.size())) {
            ASSERT_GT(bitmap.GetWidth(), 0);
            ASSERT_NE(bitmap.GetData(), nullptr);
        } else {
            ASSERT_TRUE(bitmap.IsEmpty());
        }
    }
}

TEST(BitmapFile, DoubleResolutionFileIsPreferredAndUsedAsIs) {
    TempDir dir;
    y5test::WriteFile(dir.File("Knob.png"), EncodePng(y5test::SolidImage(20, 10, 0xFFFF0000)));
    y5test::WriteFile(dir.File("Knob@2x.png"), EncodePng(y5test::SolidImage(40, 20, 0xFF0000FF)));
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.LoadFile(dir.File("Knob.png").c_str()));
    EXPECT_EQ(bitmap.GetWidth(), 40);
    EXPECT_EQ(bitmap.GetHeight(), 20);
    // Blue shows that the @2x file was read. The last pixel at 39, 19 also shows that the picture
    // was not doubled again.
    EXPECT_EQ(y5::GetPixel(bitmap, 39, 19), 0xFF0000FFu);
}

TEST(BitmapFile, PlainFileIsDoubledIntoBlocks) {
    TempDir dir;
    const auto image = y5test::RgbaImage(20, 10, [](int x, int y) { return 0xFF000000u | (x << 16) | y; });
    y5test::WriteFile(dir.File("Knob.png"), EncodePng(image));
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.LoadFile(dir.File("Knob.png").c_str()));
    ASSERT_EQ(bitmap.GetWidth(), 40);
    ASSERT_EQ(bitmap.GetHeight(), 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Each source pixel must fill a block of 2 x 2 without blending: (5, 3) comes from (2,
            // 1) and is 0xFF020001.
            ASSERT_EQ(y5::GetPixel(bitmap, x, y), 0xFF000000u | ((x / 2) << 16) | (y / 2)) << x << "," << y;
        }
    }
}

TEST(BitmapFile, CorruptDoubleResolutionFileFallsBackToThePlainOne) {
    TempDir dir;
    y5test::WriteFile(dir.File("Knob.png"), EncodePng(y5test::SolidImage(3, 3, 0xFF00FF00)));
    y5test::WriteFile(dir.File("Knob@2x.png"), {0x89, 'P', 'N', 'G', 0, 0});
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.LoadFile(dir.File("Knob.png").c_str()));
    // 6 is the plain width of 3 doubled, so the fallback goes through the same doubling as a file
    // without a partner.
    EXPECT_EQ(bitmap.GetWidth(), 6);
}

TEST(BitmapFile, MissingOrUndecodableFileFailsAndEmptiesTheBitmap) {
    TempDir dir;
    auto truncated = EncodePng(y5test::SolidImage(8, 8, 0xFF123456));
    truncated.resize(truncated.size() / 2);
    // There is no plain Half.png, so after the damaged @2x file the fallback finds nothing either.
    y5test::WriteFile(dir.File("Half@2x.png"), truncated);
    y5test::WriteFile(dir.File("Empty.png"), {});
    y5test::WriteFile(dir.File("Text.png"), {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"Missing.png", "Half.png", "Empty.png", "Text.png"}) {
        SCOPED_TRACE(name);
        CJelBmp bitmap;
        ASSERT_TRUE(bitmap.Create(4, 4));
        EXPECT_FALSE(bitmap.LoadFile(dir.File(name).c_str()));
        EXPECT_TRUE(bitmap.IsEmpty());
    }
    CJelBmp bitmap;
    EXPECT_FALSE(bitmap.LoadFile(nullptr));
    // An empty name leaves the path of the directory itself, which exists but is no picture.
    EXPECT_FALSE(bitmap.LoadFile(dir.File("").c_str()));
}

TEST(Bitmap, CreateGivesTransparentPixelsAndRefusesImpossibleSizes) {
    CJelBmp bitmap;
    ASSERT_TRUE(bitmap.Create(5, 3));
    // Five pixels of four bytes each, without padding.
    EXPECT_EQ(bitmap.GetRowBytes(), 20);
    EXPECT_EQ(y5::GetPixel(bitmap, 4, 2), 0u);
    EXPECT_FALSE(bitmap.Create(-1, 3));
    // A refused size also drops the picture that was there before; the old 5 x 3 bitmap is not
    // kept.
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.Create(40000, 2));
    EXPECT_EQ(bitmap.GetContext(), nullptr);
    // Releasing a bitmap that is already empty is allowed.
    bitmap.Release();
    EXPECT_EQ(bitmap.GetRowBytes(), 0);
}

} // namespace
