#pragma once
// What the artwork generator draws for each bitmap name: its kind, its size and, for strips, the
// layout of its frames. The sizes are the bitmap pixels of the double-resolution set.

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

enum class ArtKind {
    Layer,        // a layer background (upper, lower, left, right, global)
    Panel,        // a panel background with a title
    CardPage,     // the card picker's page of card slots
    DiskPage,     // the card picker's page of disk slots
    About,        // the About box
    Plate,        // an opaque label plate
    Veil,         // a translucent shade over disabled controls
    Diagram,      // a transparent overlay with signal lines (cross-feedback art)
    Bracket,      // a focus bracket
    KnobCover,    // a knob face with the ring cut out and a value display
    KnobMeter,    // the lit ring under a knob cover
    Switch,       // a vertical strip of switch frames
    Flash,        // a light decaying over its frames, then a disabled image
    SlideSwitch,  // a three-position slide switch, one frame per position
    Glyphs,       // a strip of character cells (128, or 11 for controller numbers)
    Keyboard,     // the 88-key keyboard in eight state rows
    Wheel,        // a wheel in 78 frames
    BarCover,     // a value-bar or zone-bar body with its number box
    BarMeter,     // the lit bar of a value bar or zone bar
    ScrollArrows, // four arrow-button images
    Picture,      // a card or disk picture
    PictureStrip, // 37 card/disk detail frames
    Marker,       // a small envelope label
};

struct ArtRecipe {
    std::string name;
    ArtKind kind = ArtKind::Plate;
    int width = 0;  // of one frame
    int height = 0; // of one frame
    int states = 1; // switch states (frames = states x (pressed ? 2 : 1) + disabled)
    bool pressedFrames = false;
    bool disabledFrame = false;
    std::vector<std::string> labels; // one per state, or one for the whole bitmap
    uint32_t accent = 0;             // 0xRRGGBB; 0 takes the kind's default
    int variant = 0;                 // kind-specific: signed meter, glyph cell count, card number...

    int FrameCount() const;
    int TotalHeight() const { return height * FrameCount(); }
};

// The recipe of one bitmap name (the first rule whose pattern matches it).
ArtRecipe RecipeFor(const std::string& name);

// Every bitmap of the main, card and About sets, in table order.
std::vector<ArtRecipe> BuildArtRecipes();

} // namespace artwork
