// What the panels' and the layers' control-array factories share: one allocation of count
// controls of one class, each made by a callback; the destroyer that undoes it; the shared bitmap
// of an id; the value text's font size from a glyph strip; the characters typed entry accepts.
#pragma once

#include <cstdint>
#include <exception>

#include "editor/kit/BitmapIds.h"

class CJelBmp;
class CY5EditorHost;

namespace y5kit {

inline constexpr const char* kUnsignedKnobChars = "0123456789 ";
inline constexpr const char* kSignedKnobChars = "0123456789+- ";
inline constexpr const char* kUnsignedBarChars = "0123456789";
inline constexpr const char* kSignedBarChars = "0123456789-+";
inline constexpr BitmapId kDefaultGlyphs = BitmapIdOf("TextW6H9");
inline constexpr BitmapId kHighlightGlyphs = BitmapIdOf("TextW4H9");

// The shared bitmap of an id; null when there is none.
CJelBmp* SharedBitmap(BitmapId id);
// The value text's font size from its glyph strip: (height / 128 + 10) x 1.25, the integer
// division first and the product truncated toward zero.
int32_t GlyphFontSize(const CJelBmp* glyphs);
// Whether controls take the key focus on a click: the global key-focus setting.
bool KeyFocusSetting(CY5EditorHost* host);

// Allocates count controls into *array (which must be null; it is then left alone) and makes each
// with make(control, index). False when *array was set, count is negative, a make fails or
// anything throws; a failed array stays stored for its destroyer.
template <typename Control, typename Make> bool MakeArray(Control** array, int count, Make make) {
    if (!array || *array || count < 0)
        return false;
    try {
        *array = new Control[static_cast<size_t>(count)];
        for (int i = 0; i < count; ++i)
            if (!make((*array)[i], i))
                return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Gives each control to release(control) (which takes it out of its layer and lists), destroys
// it, then frees the array and clears *array. A null array is ignored.
template <typename Control, typename Release> void DestroyArray(Control** array, int count, Release release) {
    if (!array || !*array)
        return;
    for (int i = 0; i < count; ++i) {
        Control& control = (*array)[i];
        release(control);
        control.Destroy();
    }
    delete[] * array;
    *array = nullptr;
}

} // namespace y5kit
