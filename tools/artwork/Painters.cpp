// Drawing of every kind of bitmap: a flat, dark panel style with light labels and one accent
// colour per control family. Everything is drawn with Cairo from the recipe alone, so the same
// recipe always gives the same pixels.
#include "tools/artwork/Painters.h"

#include "tools/artwork/CairoShapes.h"
#include "tools/artwork/CardArt.h"
#include "tools/artwork/EffectDiagrams.h"
#include "tools/artwork/GlobalArt.h"
#include "tools/artwork/GraphArt.h"
#include "tools/artwork/PaintKit.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace artwork {

constexpr uint32_t kDefaultAccent = 0x3A8EE6;

// Big knobs: rotation centre (70, 70), lit ring between these radii, over 270 degrees from lower
// left (225 degrees) clockwise to lower right (-45 degrees), angles with y up.
constexpr double kRingOuter = 64.0;
constexpr double kRingInner = 52.0;
constexpr double kStartAngle = 3.92699;
constexpr double kEndAngle = -0.785398;

void SetColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(x)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Text centred in a box, shrunk until it fits the box's width.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
                 uint32_t color, bool bold, bool mono, double alpha) {
    if (text.empty() || text == " ")
        return;
    cairo_save(cr);
    cairo_select_font_face(cr, mono ? "DejaVu Sans Mono" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_text_extents_t extents;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &extents);
        if (extents.width <= w * 0.9 || size <= 6)
            break;
        size -= 1;
    }
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double left = x + (w - extents.x_advance) / 2;
    const double baseline = y + (h + font.ascent - font.descent) / 2;
    SetColor(cr, color, alpha);
    cairo_move_to(cr, std::round(left), std::round(baseline));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

double TextWidth(cairo_t* cr, const std::string& text, double size, bool mono) {
    cairo_save(cr);
    cairo_select_font_face(cr, mono ? "DejaVu Sans Mono" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.width;
}

void LeftText(cairo_t* cr, const std::string& text, double x, double baseline, double size, uint32_t color) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    SetColor(cr, color);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

namespace {

uint32_t AccentOf(const ArtRecipe& recipe) {
    return recipe.accent ? recipe.accent : kDefaultAccent;
}

std::string LabelOf(const ArtRecipe& recipe, int state) {
    if (recipe.labels.empty())
        return std::string();
    return recipe.labels[std::min<size_t>(static_cast<size_t>(state), recipe.labels.size() - 1)];
}

// A flat panel: fill, inner edge and an optional title in the top left corner.
void PanelBase(cairo_t* cr, int w, int h, const std::string& title, uint32_t fill = kPanel) {
    SetColor(cr, fill);
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    if (!title.empty() && h >= 60)
        LeftText(cr, title, 20, 44, kPanelTitleSize, kTextDim);
}

// Labels on the layer backgrounds: 26 layout pixels and more read at the smallest usual scale.
constexpr double kLayerLabelSize = 28;

void PaintLayer(cairo_t* cr, const ArtRecipe& recipe) {
    const int w = recipe.width;
    const int h = recipe.height;
    SetColor(cr, kPanelDark);
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    switch (recipe.variant) {
    case 0: { // upper bar: product name, mode names under the mode switches, name display
        LeftText(cr, "Y5", w - 220, 120, 96, kText);
        LeftText(cr, "SAMPLE SYNTHESIZER", w - 440, 196, kLayerLabelSize, kTextDim);
        const char* modes[] = {"COMBI", "MULTI", "PROGRAM", "GLOBAL"};
        for (int i = 0; i < 4; ++i)
            CentredText(cr, modes[i], 1728 + 240 * i, 100, 224, 40, kLayerLabelSize, kTextDim);
        CentredText(cr, "BROWSER", 1488, 100, 224, 40, kLayerLabelSize, kTextDim);
        SetColor(cr, kDisplay);
        RoundRect(cr, 596, 80, 620, 152, 10);
        cairo_fill(cr);
        LeftText(cr, "VOLUME", 336, 126, kLayerLabelSize, kTextDim);
        break;
    }
    case 1: // lower bar: behind the keyboard and the wheels
        SetColor(cr, kPanel);
        RoundRect(cr, 144, 28, 240, 256, 12);
        cairo_fill(cr);
        CentredText(cr, "PITCH", 156, 252, 96, 32, kLayerLabelSize, kTextDim);
        CentredText(cr, "MOD", 276, 252, 96, 32, kLayerLabelSize, kTextDim);
        break;
    case 2:
    case 3:
        // Left band and page area: a tab row, the rest for panels.
        SetColor(cr, kPanel);
        cairo_rectangle(cr, 0, 96, w, h - 96);
        cairo_fill(cr);
        SetColor(cr, kPanelEdge);
        cairo_rectangle(cr, 0, 95, w, 2);
        cairo_fill(cr);
        break;
    case 4:
        PaintGlobalPage(cr, w, h);
        break;
    default:
        PanelBase(cr, w, h, "");
        LeftText(cr, LabelOf(recipe, 0), 20, 44, kLayerLabelSize, kTextDim);
        break;
    }
}

void PaintAbout(cairo_t* cr, const ArtRecipe& recipe) {
    PaintAboutPicture(cr, recipe.width, recipe.height);
}

void PaintPlate(cairo_t* cr, const ArtRecipe& recipe) {
    const uint32_t fill = recipe.variant == 2 ? (recipe.accent ? recipe.accent : kDisplay) : kFace;
    SetColor(cr, recipe.variant == 1 ? kPanel : fill);
    RoundRect(cr, 0, 0, recipe.width, recipe.height, recipe.variant == 1 ? 0 : 8);
    cairo_fill(cr);
    if (recipe.variant == 1) {
        cairo_set_line_width(cr, 2);
        SetColor(cr, kPanelEdge);
        cairo_rectangle(cr, 1, 1, recipe.width - 2, recipe.height - 2);
        cairo_stroke(cr);
        // Its title sits in the top 40 pixels: the graphs the plates head begin below them.
        LeftText(cr, LabelOf(recipe, 0), 20, 34, kPanelLabelSize, kTextDim);
        return;
    }
    if (recipe.accent && recipe.variant == 0) {
        SetColor(cr, recipe.accent);
        cairo_rectangle(cr, 0, recipe.height - 6, recipe.width, 6);
        cairo_fill(cr);
    }
    CentredText(cr, LabelOf(recipe, 0), 0, 0, recipe.width, recipe.height, std::max(26.0, recipe.height * 0.5), kText);
}

void PaintVeil(cairo_t* cr, const ArtRecipe& recipe) {
    SetColor(cr, kPanelDark, 0.72);
    cairo_paint(cr);
    if (recipe.variant == 1) {
        CentredText(cr, LabelOf(recipe, 0), 0, 0, recipe.width, recipe.height, 64, kTextDim, true, false, 0.8);
    }
}

void PaintDiagram(cairo_t* cr, const ArtRecipe& recipe) {
    PaintCrossPicture(cr, recipe.name);
}

// A focus bracket opening towards what it frames: "[" for a ...Left bitmap, "]" for a ...Right
// one, so that the pair reads as one frame and not as two loose bars.
void PaintBracket(cairo_t* cr, const ArtRecipe& recipe) {
    const bool right = recipe.name.size() >= 5 && recipe.name.compare(recipe.name.size() - 5, 5, "Right") == 0;
    SetColor(cr, AccentOf(recipe));
    cairo_rectangle(cr, 0, 0, recipe.width, 6);
    cairo_rectangle(cr, 0, recipe.height - 6, recipe.width, 6);
    cairo_rectangle(cr, right ? recipe.width - 6 : 0, 0, 6, recipe.height);
    cairo_fill(cr);
}

void PaintMarker(cairo_t* cr, const ArtRecipe& recipe) {
    CentredText(cr, LabelOf(recipe, 0), 0, 0, recipe.width, recipe.height, std::max(26.0, recipe.height * 0.8),
                AccentOf(recipe));
}

// The ring's path between two radii over the knob's 270 degrees; angles are given with y up and
// negated for Cairo's y-down space.
void RingPath(cairo_t* cr, double cx, double cy, double inner, double outer) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, -kStartAngle, -kEndAngle);
    cairo_arc_negative(cr, cx, cy, inner, -kEndAngle, -kStartAngle);
    cairo_close_path(cr);
}

struct KnobGeometry {
    double cx, cy, scale;          // ring centre and size relative to a big knob
    double boxX, boxY, boxW, boxH; // value display
};

// Knob geometries by the recipe's variant; any other variant is a big knob.
struct KnobGeometryRow {
    int variant;
    KnobGeometry geometry;
};
constexpr KnobGeometryRow kKnobGeometries[] = {
    {1, {72.8, 33, 25.0 / 68, 40, 48, 60, 48}}, // small level knob
    {2, {145.6, 66, 50.0 / 68, 8, 44, 92, 48}}, // small pan knobs: display on the left
    {3, {118, 63.2, 50.0 / 68, 8, 44, 60, 48}}, // small send knob
};
constexpr KnobGeometry kBigKnob{70, 70, 1.0, 32, 50, 80, 36};

KnobGeometry KnobGeometryOf(const ArtRecipe& recipe) {
    for (const KnobGeometryRow& row : kKnobGeometries)
        if (row.variant == recipe.variant)
            return row.geometry;
    return kBigKnob;
}

void PaintKnobCover(cairo_t* cr, const ArtRecipe& recipe) {
    const KnobGeometry g = KnobGeometryOf(recipe);
    // The face is opaque everywhere but the ring, so the panel never shows through the control.
    SetColor(cr, kPanel);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RingPath(cr, g.cx, g.cy, kRingInner * g.scale, kRingOuter * g.scale);
    cairo_fill(cr);
    cairo_restore(cr);
    // The cap inside the ring, in the knob family's colour.
    const uint32_t cap = recipe.accent ? Mix(kFace, recipe.accent, 0.25) : kFaceLight;
    SetColor(cr, cap);
    cairo_arc(cr, g.cx, g.cy, (kRingInner - 4) * g.scale, 0, 2 * M_PI);
    cairo_fill(cr);
    // Pointer notch at the top of the cap.
    SetColor(cr, kTextDim);
    cairo_rectangle(cr, g.cx - 2, g.cy - (kRingInner - 6) * g.scale, 4, 10 * g.scale);
    cairo_fill(cr);
    // The value display the knob draws its text into.
    SetColor(cr, kDisplay);
    RoundRect(cr, g.boxX, g.boxY, std::min(g.boxW, recipe.width - g.boxX), std::min(g.boxH, recipe.height - g.boxY), 6);
    cairo_fill(cr);
}

void PaintKnobMeter(cairo_t* cr, const ArtRecipe& recipe) {
    double cx = 70, cy = 70, scale = 1.0;
    if (recipe.width < 140) { // small meters: the ring under a small knob's cover, where its knob draws it
        const bool signedMeter = recipe.variant & 1;
        cx = signedMeter ? 145.6 - 108 : 118.0 - 72;
        cy = signedMeter ? 66.0 - 20 : 63.2 - 8;
        scale = 50.0 / 68;
    }
    const uint32_t lit = AccentOf(recipe);
    RingPath(cr, cx, cy, kRingInner * scale, kRingOuter * scale);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, kRingInner * scale, cx, cy, kRingOuter * scale);
    const uint32_t bright = Mix(lit, 0xFFFFFF, 0.35);
    cairo_pattern_add_color_stop_rgb(pattern, 0, ((lit >> 16) & 0xFF) / 255.0, ((lit >> 8) & 0xFF) / 255.0,
                                     (lit & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, ((bright >> 16) & 0xFF) / 255.0, ((bright >> 8) & 0xFF) / 255.0,
                                     (bright & 0xFF) / 255.0);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    if (recipe.variant & 1) { // signed: a mark at the centre value, the top
        SetColor(cr, 0xFFFFFF);
        cairo_rectangle(cr, cx - 1.5, cy - kRingOuter * scale, 3, (kRingOuter - kRingInner) * scale);
        cairo_fill(cr);
    }
}

// One switch frame: a rounded key whose label and light follow the state; lit states glow in the
// accent colour, pressed frames sink, the disabled frame fades.
// Keys of variant 11 leave the left of their frame to the panel: the key stands inside a section
// frame that begins right of the switch's position.
constexpr double kKeyLeftMargin = 28;

void PaintSwitchFrame(cairo_t* cr, const ArtRecipe& recipe, double y, int state, bool pressed, bool disabled) {
    const double margin = recipe.variant == 11 ? kKeyLeftMargin : 0;
    const double w = recipe.width - margin;
    const double h = recipe.height;
    const uint32_t accent = AccentOf(recipe);
    const double alpha = disabled ? 0.35 : 1.0;
    bool lit = state % 2 == 1;
    if (recipe.variant == 4)
        lit = state == 1 || state == 2; // selected, on or off
    if (recipe.variant == 1)
        lit = state % 2 == 1; // the song switch: odd states are playing
    if (recipe.variant == 6)
        lit = true; // a display: always lit
    if (recipe.states == 1)
        lit = pressed;

    cairo_save(cr);
    cairo_translate(cr, margin, y);
    if (recipe.variant == 5) { // header light: a label that lights up, its text 26 or more
        SetColor(cr, lit ? Mix(kPanel, accent, 0.35) : kPanel, alpha);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        CentredText(cr, LabelOf(recipe, 0), 0, 0, w, h, std::max(26.0, h * 0.6), lit ? 0xFFFFFF : kTextDim, true, false,
                    alpha);
        cairo_restore(cr);
        return;
    }
    const double inset = pressed ? 3 : 1;
    uint32_t face = pressed ? kPanelDark : kFace;
    if (recipe.variant == 2)
        face = lit ? kFaceLight : kPanelDark; // tabs: the selected one stands out
    SetColor(cr, face, alpha);
    RoundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::min(10.0, h / 4));
    cairo_fill(cr);
    // Labels of 26 layout pixels read at the default scale; the short keys keep a 10-pixel margin.
    const double size = std::max(h * 0.45, std::min(26.0, h - 10));
    const double barWidth = std::max(6.0, h * 0.16);
    // Short keys (under 100 wide), and any key too narrow for its label beside the light, carry the
    // light under the label instead, so that lighting a key never shrinks its label.
    const bool lightUnder = lit && recipe.variant != 2 && recipe.variant != 3 && w > 60 &&
                            (w < 100 || TextWidth(cr, LabelOf(recipe, state), size) > (w - barWidth - 8) * 0.9);
    if (lit) {
        SetColor(cr, state >= 2 && recipe.variant == 4 ? kTextDim : accent, alpha);
        if (recipe.variant == 2 || lightUnder) {
            cairo_rectangle(cr, inset + (lightUnder ? 8 : 0), h - inset - 6, w - 2 * inset - (lightUnder ? 16 : 0), 6);
        } else if (w <= 60 && h <= 60) {
            RoundRect(cr, inset + 6, inset + 6, w - 2 * inset - 12, h - 2 * inset - 12, 6);
        } else {
            cairo_rectangle(cr, inset + 8, inset + 6, barWidth, h - 2 * inset - 12);
        }
        cairo_fill(cr);
    }
    std::string label = LabelOf(recipe, state);
    if (recipe.variant == 3) { // waveform icon instead of a word
        const double left = w * 0.25;
        const double right = w * 0.85;
        const double mid = h / 2;
        const double amp = h * 0.25;
        cairo_set_line_width(cr, 3);
        SetColor(cr, lit ? 0xFFFFFF : kText, alpha);
        const std::string& shape = label;
        cairo_new_path(cr);
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 48.0;
            double v = 0;
            if (shape == "Sine")
                v = std::sin(t * 2 * M_PI);
            else if (shape == "Triangle")
                v = t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
            else if (shape == "Square")
                v = t < 0.5 ? 1 : -1;
            else if (shape == "SawUp")
                v = 2 * t - 1;
            else if (shape == "SawDown")
                v = 1 - 2 * t;
            else
                v = (i / 8) % 3 == 0 ? 0.8 : (i / 8) % 3 == 1 ? -0.4 : 0.2; // sample and hold steps
            const double px = left + (right - left) * t;
            const double py = mid - amp * v;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
        label.clear();
    }
    const double textLeft = lit && recipe.variant != 2 && w > 60 && !lightUnder ? barWidth + 8 : 0;
    const double textTop = (pressed ? 2 : 0) - (lightUnder ? 3 : 0);
    CentredText(cr, label, textLeft, textTop, w - textLeft, h, size, lit ? 0xFFFFFF : kText, true, false, alpha);
    cairo_restore(cr);
}

void PaintSwitch(cairo_t* cr, const ArtRecipe& recipe) {
    int frame = 0;
    for (int state = 0; state < recipe.states; ++state) {
        PaintSwitchFrame(cr, recipe, frame++ * recipe.height, state, false, false);
        if (recipe.pressedFrames)
            PaintSwitchFrame(cr, recipe, frame++ * recipe.height, state, true, false);
    }
    if (recipe.disabledFrame)
        PaintSwitchFrame(cr, recipe, frame * recipe.height, 0, false, true);
}

void PaintFlash(cairo_t* cr, const ArtRecipe& recipe) {
    const int frames = recipe.FrameCount() - 1;
    const std::string digit = std::to_string(recipe.variant % 100);
    for (int f = 0; f <= frames; ++f) {
        const double y = f * recipe.height;
        const bool disabled = f == frames;
        const double glow = disabled ? 0 : static_cast<double>(f) / (frames - 1);
        SetColor(cr, Mix(kFace, AccentOf(recipe), glow * 0.85), disabled ? 0.4 : 1.0);
        RoundRect(cr, 1, y + 1, recipe.width - 2, recipe.height - 2, 8);
        cairo_fill(cr);
        CentredText(cr, digit, 0, y, recipe.width, recipe.height, std::max(26.0, recipe.height * 0.6),
                    disabled ? kTextDim : 0xFFFFFF);
    }
}

void PaintSlideSwitch(cairo_t* cr, const ArtRecipe& recipe) {
    // Frame p shows the knob at position p, with the top as the maximum.
    for (int p = 0; p < recipe.states; ++p) {
        const double y = p * recipe.height;
        SetColor(cr, kPanelDark);
        RoundRect(cr, recipe.width / 2.0 - 5, y + 6, 10, recipe.height - 12, 5);
        cairo_fill(cr);
        const double slot = (recipe.height - 12) / static_cast<double>(recipe.states);
        const double knobY = y + 6 + (recipe.states - 1 - p) * slot;
        SetColor(cr, AccentOf(recipe));
        RoundRect(cr, 2, knobY + 2, recipe.width - 4, slot - 4, 6);
        cairo_fill(cr);
        CentredText(cr, LabelOf(recipe, p), 2, knobY + 2, recipe.width - 4, slot - 4, 26, 0xFFFFFF);
    }
}

// Cell n holds character n, centred, in white on transparent; the strip of 11 cells holds the
// digits and "-". Control characters and codes above 126 stay empty.
void PaintGlyphs(cairo_t* cr, const ArtRecipe& recipe) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The largest size at which every printable character fits its cell.
    double size = recipe.height;
    for (; size > 4; size -= 0.5) {
        cairo_set_font_size(cr, size);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        cairo_text_extents_t wide;
        cairo_text_extents(cr, "W", &wide);
        if (font.ascent + font.descent <= recipe.height + 1 && wide.x_advance <= recipe.width)
            break;
    }
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const int cells = recipe.FrameCount();
    for (int n = 0; n < cells; ++n) {
        char text[2] = {0, 0};
        if (cells == 11)
            text[0] = n < 10 ? static_cast<char>('0' + n) : '-';
        else if (n >= 33 && n <= 126)
            text[0] = static_cast<char>(n);
        if (!text[0])
            continue;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        const double x = std::round((recipe.width - extents.x_advance) / 2);
        const double baseline = std::round(n * recipe.height + (recipe.height + font.ascent - font.descent) / 2);
        cairo_save(cr);
        cairo_rectangle(cr, 0, n * recipe.height, recipe.width, recipe.height);
        cairo_clip(cr);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, text);
        cairo_restore(cr);
    }
}

// The keyboard: 52 white keys of 52 pixels from A0, black keys 30 wide and 181 long. Row r of the
// image shows every drawing strip in state r: bit 1 and bit 2 press the strip's two white keys,
// bit 4 its black key, as the lower layer's note records assign them.
constexpr int kStripEdges[53] = {0,    32,   88,   128,  184,  248,  280,  336,  400,  456,  488,  552,  608,  648,
                                 704,  760,  820,  856,  912,  976,  1008, 1064, 1128, 1184, 1216, 1280, 1336, 1376,
                                 1432, 1488, 1548, 1584, 1640, 1704, 1736, 1792, 1856, 1912, 1944, 2008, 2064, 2104,
                                 2160, 2216, 2276, 2312, 2368, 2432, 2464, 2520, 2584, 2640, 2704};

bool IsBlack(int note) {
    const int pc = note % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

void PaintKeyboardState(cairo_t* cr, const bool pressed[128]) {
    const int height = 280;
    int white = 0;
    for (int note = 21; note <= 108; ++note) {
        if (IsBlack(note))
            continue;
        const double x = white * 52;
        SetColor(cr, pressed[note] ? 0x9CC7F2 : 0xEEF0F2);
        cairo_rectangle(cr, x, 0, 52, height);
        cairo_fill(cr);
        SetColor(cr, 0x2A2E33);
        cairo_rectangle(cr, x, 0, 2, height);
        cairo_fill(cr);
        ++white;
    }
    white = 0;
    for (int note = 21; note <= 108; ++note) {
        if (!IsBlack(note)) {
            ++white;
            continue;
        }
        // The black key sits over the boundary of the white key before it: A#0 at 44..74, and in
        // each octave from C1 (x 104) at 30, 96, 186, 246 and 304.
        static const int kOffsets[12] = {0, 30, 0, 96, 0, 0, 186, 0, 246, 0, 304, 0};
        const double x = note == 22 ? 44 : 104 + 364 * ((note - 24) / 12) + kOffsets[note % 12];
        SetColor(cr, pressed[note] ? 0x3A8EE6 : 0x15181B);
        cairo_rectangle(cr, x, 0, 30, 181);
        cairo_fill(cr);
    }
}

void PaintKeyboard(cairo_t* cr, const ArtRecipe& recipe) {
    // The note records: per note its strips and its state bit.
    struct NoteRecord {
        int first, second, bit;
    } records[128] = {};
    int strip = 0;
    int whiteBit = 2;
    for (int note = 21; note <= 108; ++note) {
        if (IsBlack(note)) {
            records[note] = {strip, -1, 4};
        } else {
            records[note] = {strip, strip + 1 < 52 ? strip + 1 : -1, whiteBit};
            ++strip;
            whiteBit = whiteBit == 2 ? 1 : 2;
        }
    }
    for (int row = 0; row < 8; ++row) {
        for (int s = 0; s < 52; ++s) {
            bool pressed[128] = {};
            for (int note = 21; note <= 108; ++note) {
                const NoteRecord& r = records[note];
                if ((r.first == s || r.second == s) && (row & r.bit))
                    pressed[note] = true;
            }
            cairo_save(cr);
            cairo_rectangle(cr, kStripEdges[s], row * recipe.height, kStripEdges[s + 1] - kStripEdges[s],
                            recipe.height);
            cairo_clip(cr);
            cairo_translate(cr, 0, row * recipe.height);
            PaintKeyboardState(cr, pressed);
            cairo_restore(cr);
        }
    }
}

void PaintWheel(cairo_t* cr, const ArtRecipe& recipe) {
    // Frame 0 shows the wheel at its top position, the last frame at its bottom.
    const int frames = recipe.FrameCount();
    const double w = recipe.width;
    const double h = recipe.height;
    for (int f = 0; f < frames; ++f) {
        const double y = f * h;
        SetColor(cr, kPanelDark);
        RoundRect(cr, 0, y, w, h, 12);
        cairo_fill(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, y + 8, 0, y + h - 8);
        cairo_pattern_add_color_stop_rgb(shade, 0, 0.10, 0.11, 0.12);
        cairo_pattern_add_color_stop_rgb(shade, 0.5, 0.30, 0.33, 0.36);
        cairo_pattern_add_color_stop_rgb(shade, 1, 0.10, 0.11, 0.12);
        RoundRect(cr, 12, y + 8, w - 24, h - 16, 8);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        // Ridges move with the wheel; the marker shows its position.
        const double travel = (h - 48) * f / (frames - 1);
        cairo_save(cr);
        RoundRect(cr, 12, y + 8, w - 24, h - 16, 8);
        cairo_clip(cr);
        SetColor(cr, 0x15181B, 0.6);
        for (double r = std::fmod(travel, 16.0); r < h; r += 16)
            cairo_rectangle(cr, 12, y + r, w - 24, 2);
        cairo_fill(cr);
        SetColor(cr, 0xE8A33A);
        cairo_rectangle(cr, 12, y + 20 + travel, w - 24, 8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void PaintBarCover(cairo_t* cr, const ArtRecipe& recipe) {
    const double w = recipe.width;
    const double h = recipe.height;
    SetColor(cr, kFace);
    RoundRect(cr, 0, 0, w, h, 8);
    cairo_fill(cr);
    SetColor(cr, kDisplay);
    switch (recipe.variant) {
    case 2: // zone bar: two number boxes and the meter track
        RoundRect(cr, 204, 8, 100, 44, 6);
        RoundRect(cr, 308, 8, 100, 44, 6);
        cairo_rectangle(cr, 12, 60, 396, 24);
        cairo_fill(cr);
        PaintZoneBarScale(cr);
        break;
    case 3: // no number: the meter track only
        cairo_rectangle(cr, 12, 8, w - 24, h - 16);
        break;
    case 4: // master volume: a thin track and a number box at its right
        cairo_rectangle(cr, 12, 14, 136, 16);
        RoundRect(cr, 156, 4, w - 164, h - 8, 6);
        break;
    default: // number box top right, meter track below
        RoundRect(cr, w - 104, 8, 96, 44, 6);
        cairo_rectangle(cr, 12, 60, w - 24, std::min(24.0, h - 68));
        break;
    }
    cairo_fill(cr);
}

void PaintBarMeter(cairo_t* cr, const ArtRecipe& recipe) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, recipe.width, 0);
    const uint32_t lit = AccentOf(recipe);
    const uint32_t bright = Mix(lit, 0xFFFFFF, 0.35);
    cairo_pattern_add_color_stop_rgb(pattern, 0, ((lit >> 16) & 0xFF) / 255.0, ((lit >> 8) & 0xFF) / 255.0,
                                     (lit & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, ((bright >> 16) & 0xFF) / 255.0, ((bright >> 8) & 0xFF) / 255.0,
                                     (bright & 0xFF) / 255.0);
    cairo_rectangle(cr, 0, 2, recipe.width, recipe.height - 4);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void PaintScrollArrows(cairo_t* cr, const ArtRecipe& recipe) {
    // First button (left) normal and pressed, then second button (right) normal and pressed.
    for (int i = 0; i < 4; ++i) {
        const double y = i * recipe.height;
        const bool pressed = i % 2 == 1;
        SetColor(cr, pressed ? AccentOf(recipe) : kFace);
        RoundRect(cr, 1, y + 1, recipe.width - 2, recipe.height - 2, 6);
        cairo_fill(cr);
        const double cx = recipe.width / 2.0;
        const double cy = y + recipe.height / 2.0;
        const double d = i < 2 ? -1 : 1;
        SetColor(cr, kText);
        cairo_move_to(cr, cx + d * 8, cy);
        cairo_line_to(cr, cx - d * 6, cy - 10);
        cairo_line_to(cr, cx - d * 6, cy + 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void PaintPanel(cairo_t* cr, const ArtRecipe& recipe) {
    // A panel with a table is drawn from its rows; the others are titled frames.
    if (const PanelTable* table = FindPanelTable(recipe.name)) {
        PanelBase(cr, recipe.width, recipe.height, std::string());
        PaintTablePanel(cr, *table, recipe.width, recipe.height, LabelOf(recipe, 0));
    } else {
        PanelBase(cr, recipe.width, recipe.height, LabelOf(recipe, 0));
    }
    PaintGraphFrames(cr, recipe.name);
    PaintEffectDiagram(cr, recipe.name);
}

// The painter of every kind, in the order of ArtKind.
struct PainterRow {
    ArtKind kind;
    void (*paint)(cairo_t*, const ArtRecipe&);
};
constexpr PainterRow kPainters[] = {
    {ArtKind::Layer, PaintLayer},         {ArtKind::Panel, PaintPanel},
    {ArtKind::CardPage, PaintCardPage},   {ArtKind::DiskPage, PaintDiskPage},
    {ArtKind::About, PaintAbout},         {ArtKind::Plate, PaintPlate},
    {ArtKind::Veil, PaintVeil},           {ArtKind::Diagram, PaintDiagram},
    {ArtKind::Bracket, PaintBracket},     {ArtKind::KnobCover, PaintKnobCover},
    {ArtKind::KnobMeter, PaintKnobMeter}, {ArtKind::Switch, PaintSwitch},
    {ArtKind::Flash, PaintFlash},         {ArtKind::SlideSwitch, PaintSlideSwitch},
    {ArtKind::Glyphs, PaintGlyphs},       {ArtKind::Keyboard, PaintKeyboard},
    {ArtKind::Wheel, PaintWheel},         {ArtKind::BarCover, PaintBarCover},
    {ArtKind::BarMeter, PaintBarMeter},   {ArtKind::ScrollArrows, PaintScrollArrows},
    {ArtKind::Picture, PaintBankPicture}, {ArtKind::PictureStrip, PaintBankDetailStrip},
    {ArtKind::Marker, PaintMarker},
};

constexpr bool InKindOrder() {
    for (size_t i = 0; i < std::size(kPainters); ++i)
        if (kPainters[i].kind != static_cast<ArtKind>(i))
            return false;
    return std::size(kPainters) == static_cast<size_t>(ArtKind::Marker) + 1;
}
static_assert(InKindOrder());

} // namespace

void Paint(cairo_t* cr, const ArtRecipe& recipe) {
    kPainters[static_cast<size_t>(recipe.kind)].paint(cr, recipe);
}

} // namespace artwork
