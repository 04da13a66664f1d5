// The constant records the kit's own controls are created from: the knob, the value bar, the
// product knob, the ghost's rectangle and the controller-number display. Positions are layout
// pixels (the double-resolution bitmaps) relative to the owner; the owner's factory adds its
// origin and fills the bitmap pointers from its lists of BitmapIds.
//
// Pure data: no framework, X11 or Cairo, so that tables of these records can be read by the art
// generator and the tests as well as the editor.
#pragma once

#include <cstdint>

class CJelBmp;

// Four-character control kind codes, the first character in the most significant byte.
constexpr uint32_t MakeControlKind(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr uint32_t kKindKnob = MakeControlKind("knob");
constexpr uint32_t kKindCommonKnob = MakeControlKind("cokn");
constexpr uint32_t kKindBaseKnob = MakeControlKind("bakn");
constexpr uint32_t kKindSwitch = MakeControlKind("swit");
constexpr uint32_t kKindBaseSwitch = MakeControlKind("basw");
constexpr uint32_t kKindSlideSwitch = MakeControlKind("slid");
constexpr uint32_t kKindValueBar = MakeControlKind("vaba");
constexpr uint32_t kKindDetailBar = MakeControlKind("vbar");
constexpr uint32_t kKindGhost = MakeControlKind("ghos");
constexpr uint32_t kKindBaseGhost = MakeControlKind("bagh");
constexpr uint32_t kKindEditText = MakeControlKind("edte");
constexpr uint32_t kKindEdit = MakeControlKind("edit");
constexpr uint32_t kKindBaseEdit = MakeControlKind("baed");
constexpr uint32_t kKindList = MakeControlKind("list");
static_assert(kKindKnob == 0x6b6e6f62);

// Value-text alignment of a knob: centred in its text box, or the plain form from its left edge.
enum KnobTextAlign : int32_t { kKnobTextLeft = 0, kKnobTextCentred = 1 };

struct KnobDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // 0: the cover bitmap's width or height
    int32_t min = 0, max = 99;
    int32_t centreValue = 0; // the lit segment runs from here to the value
    int32_t unused = 10;
    float centreX = 70.0f, centreY = 70.0f, radius = 68.0f; // the ring, relative to the control
    // Radians, 0 pointing right and pi/2 up: the angles of min and max, and the opening on each
    // side of the value marker.
    float startAngle = 3.9269908f, endAngle = -0.7853982f, gap = 0.0523599f;
    uint32_t ringColor = 0xFF444444; // paints the unlit parts of the ring over the meter
    uint32_t unusedColor = 0xFFFFFFFF;
    uint32_t subArcColor = 0, subMarkerColor = 0; // the second value; 0 never shows it
    CJelBmp* meterBitmap = nullptr;               // required
    int32_t meterX = 0, meterY = 0;               // where the meter is drawn inside the control
    int32_t charWidth = 0, fontSize = 0;          // 0: the glyph bitmap's width, and its height / 128
    CJelBmp* glyphBitmap = nullptr;               // without it the knob shows no text
    int32_t textBoxX = 32, textBoxY = 50;
    int32_t textLength = 2;                         // characters of the value text; 0 shows none
    CJelBmp* coverBitmap = nullptr;                 // required
    float dragFactor = 1.0f, fineDragFactor = 0.1f; // value units per pixel, without and with Shift
    int32_t keyStep = 1;
};

// The product knob: a knob that repaints its part of the owner's background under itself.
struct Y5KnobDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0;
    int32_t backgroundX = 0, backgroundY = 0; // source of the background part
    CJelBmp* backgroundBitmap = nullptr;
    KnobDescriptor knob{}; // every other field, its x, y, w and h unread
};

struct ValueBarDescriptor {
    int32_t x = 0, y = 0, w = 0, h = 0;                 // never taken from a bitmap
    int32_t barX = 0, barY = 0;                         // source of the bar bitmap
    CJelBmp* barBitmap = nullptr;                       // required
    int32_t meterX = 12, meterY = 60;                   // inside the control
    int32_t meterW = 0, meterH = 0;                     // 0: the meter bitmap's size
    CJelBmp* meterBitmap = nullptr;                     // required
    int32_t textX = 0, textY = 0, textW = 0, textH = 0; // 0 size: digits x character width, font size
    int32_t digits = 2;                                 // 0 draws no number
    int32_t sign = 0;                                   // 1: a sign character leads the number
    int32_t charWidth = 0, fontSize = 0;
    CJelBmp* glyphBitmap = nullptr; // required
    int32_t min = 0, max = 99;
    int32_t origin = 0; // where the lit part grows from
    // f1 scales the number's drag, f2 is pixels per step, f3 the Shift increment on the number.
    float valueScale = 1.0f, pixelsPerStep = 10.0f, fineIncrement = 1.0f;
    int32_t unused = 0;
};

// A click area: x, y, width, height.
struct GhostRect {
    int32_t x = 0, y = 0, w = 1, h = 1;
};

struct CCDisplayDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0;           // 0: text length x cell width, and the cell height
    CJelBmp* glyphBitmap = nullptr; // required; only its size is read (11 cells)
    CJelBmp* backgroundBitmap = nullptr;
    int32_t backgroundX = 0, backgroundY = 0;
    int32_t cellWidth = 0;  // 0: the glyph bitmap's width
    int32_t cellHeight = 0; // not read: always the glyph bitmap's height / 11
    int32_t textLength = 2; // at least 1
    uint32_t textColor = 0xFFFFFFFF;
    uint32_t fillColor = 0xFF000000;
    uint32_t blinkFillColor = 0xFF000000;
};
