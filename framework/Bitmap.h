#pragma once
// The framework's bitmap: premultiplied 8-bit RGBA in a platform bitmap context, rows from the top
// down. On Linux the context is a Cairo ARGB32 image surface: each pixel is one native-endian
// 32-bit word 0xAARRGGBB with the colour premultiplied by alpha, so in memory (little endian) the
// bytes of a pixel are blue, green, red, alpha. Alpha is always byte 3.
//
// Bitmaps from the bundle are always held at double resolution: "<name>@2x.png" is taken as it
// is; otherwise "<name>.png" is doubled (each pixel becomes a 2 x 2 block).

#include <cstddef>
#include <cstdint>

typedef struct _cairo cairo_t;

class CJelBmp {
public:
    CJelBmp() = default;
    virtual ~CJelBmp();

    CJelBmp(const CJelBmp&) = delete;
    CJelBmp& operator=(const CJelBmp&) = delete;

    // A new, fully transparent bitmap of width x height; false (and empty) when the platform
    // cannot make it (negative or oversized dimensions, no memory).
    virtual bool Create(int width, int height);
    // Release, then LoadResource.
    virtual bool Load(const char* name);
    // Loads "<name>.png" from the Resources folder of the plug-in bundle (the one kept with
    // SetPluginBundle, else the one that holds this code) with the double-resolution rule; false,
    // leaving the bitmap empty, when the name is too long or the file is missing or undecodable.
    virtual bool LoadResource(const char* name);
    // The size LoadResource would give "<name>.png", read from the file headers alone (nothing is
    // decoded): "<name>@2x.png" as it is, else the plain file doubled. False, with both set to 0,
    // when neither file has a readable PNG header.
    static bool GetResourceSize(const char* name, int32_t* width, int32_t* height);
    // Decodes a PNG held in memory into this bitmap at its own size. Any PNG type is expanded to
    // 8-bit RGBA and premultiplied. False, leaving the bitmap empty, for a corrupt, truncated or
    // oversized image; nothing is read outside [png, png + size).
    virtual bool LoadPng(const unsigned char* png, std::size_t size);
    // Loads the PNG file at path at double resolution: the sibling "<base>@2x.<ext>" when it
    // decodes, else the file itself doubled. False, leaving the bitmap empty, when neither does.
    virtual bool LoadFile(const char* path);
    // Frees the pixels; width, height and row bytes become 0.
    virtual void Release();

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    // The first byte of the pixel rows, null when empty. Call EndAccess after writing pixels.
    unsigned char* GetData();
    int32_t GetRowBytes() const { return m_rowBytes; }
    // Tells the platform that the pixels were changed directly.
    void EndAccess();
    // The platform context drawing into the pixels; null when empty.
    cairo_t* GetContext() const { return m_context; }

private:
    bool DecodePng(const unsigned char* png, std::size_t size);
    bool DecodeFile(const char* path);

    int32_t m_width = 0;
    int32_t m_height = 0;
    cairo_t* m_context = nullptr;
    int32_t m_rowBytes = 0;
};

namespace y5 {

// The pixel at (x, y) as a word 0xAARRGGBB (premultiplied); 0 outside the bitmap.
uint32_t GetPixel(CJelBmp& bitmap, int x, int y);

} // namespace y5
