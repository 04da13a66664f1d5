#include "tools/artwork/EffectDiagrams.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "editor/panels/effects/FxRows.h"
#include "engine/fx/FxSoftClip.h"
#include "tools/artwork/PaintKit.h"
#include "tools/artwork/Palette.h"

// Everything here is in panel pixels. The name frame spans 40..528 x 40..440 with its title at the
// top left; the grey picture of a switched-off unit covers 64..1400 x 52..416, so the flow keeps
// inside that. A mark of a second variant lights at 212..216 x 252..264 on the chorus, phaser and
// tremolo panels: their diagrams leave it clear.
namespace artwork {
namespace {

constexpr uint32_t kPath = 0x8FA6BA;
constexpr double kLineWidth = 4, kGlyphWidth = 3;
constexpr double kTagSize = 26; // the smallest text that reads at scale 0.35
constexpr double kNodeRadius = 22;

struct Pt {
    double x, y;
};

struct Rect {
    double x, y, w, h;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    double MidX() const { return x + w / 2; }
    double MidY() const { return y + h / 2; }
};

void Wire(cairo_t* cr, std::initializer_list<Pt> points) {
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kLineWidth);
    cairo_new_path(cr);
    for (const Pt& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_stroke(cr);
}

// A filled head at tip, pointing along the last step from `from`.
void Head(cairo_t* cr, Pt from, Pt tip) {
    const double len = std::hypot(tip.x - from.x, tip.y - from.y);
    const double ux = (tip.x - from.x) / len, uy = (tip.y - from.y) / len;
    constexpr double kLength = 16, kHalf = 10;
    SetColor(cr, kPath);
    cairo_new_path(cr);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - kLength * ux - kHalf * uy, tip.y - kLength * uy + kHalf * ux);
    cairo_line_to(cr, tip.x - kLength * ux + kHalf * uy, tip.y - kLength * uy - kHalf * ux);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A wire whose last step ends in a head at the last point.
void Feed(cairo_t* cr, std::initializer_list<Pt> points) {
    const Pt* last = std::prev(points.end());
    const Pt* before = std::prev(last);
    const double len = std::hypot(last->x - before->x, last->y - before->y);
    const Pt stop{last->x - 14 * (last->x - before->x) / len, last->y - 14 * (last->y - before->y) / len};
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kLineWidth);
    cairo_new_path(cr);
    for (const Pt* p = points.begin(); p != last; ++p)
        cairo_line_to(cr, p->x, p->y);
    cairo_line_to(cr, stop.x, stop.y);
    cairo_stroke(cr);
    Head(cr, *before, *last);
}

// Where a path splits or joins.
void Dot(cairo_t* cr, Pt p) {
    SetColor(cr, kPath);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 6, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A sum (+) or a product (x) of the paths that meet it; filled with the panel so that wires may end
// at its centre.
void Node(cairo_t* cr, Pt c, bool product = false) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, kNodeRadius, 0, 2 * M_PI);
    SetColor(cr, kPanel);
    cairo_fill_preserve(cr);
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kLineWidth);
    cairo_stroke(cr);
    if (product) {
        cairo_move_to(cr, c.x - 8, c.y - 8);
        cairo_line_to(cr, c.x + 8, c.y + 8);
        cairo_move_to(cr, c.x - 8, c.y + 8);
        cairo_line_to(cr, c.x + 8, c.y - 8);
    } else {
        cairo_move_to(cr, c.x - 11, c.y);
        cairo_line_to(cr, c.x + 11, c.y);
        cairo_move_to(cr, c.x, c.y - 11);
        cairo_line_to(cr, c.x, c.y + 11);
    }
    cairo_stroke(cr);
}

void Plate(cairo_t* cr, const Rect& r) {
    SetColor(cr, kFace);
    RoundRect(cr, r.x, r.y, r.w, r.h, 8);
    cairo_fill_preserve(cr);
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kLineWidth);
    cairo_stroke(cr);
}

void Block(cairo_t* cr, const Rect& r, const char* label) {
    Plate(cr, r);
    CentredText(cr, label, r.x, r.y, r.w, r.h, kTagSize, kText);
}

void Tag(cairo_t* cr, const char* text, const Rect& r) {
    CentredText(cr, text, r.x, r.y, r.w, r.h, kTagSize, kTextDim);
}

// y = f(t) for t in 0..1, f in -1..1, across the rectangle (f = 1 at its top).
template <typename F> void Plot(cairo_t* cr, const Rect& r, int steps, F f) {
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kGlyphWidth);
    cairo_new_path(cr);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        cairo_line_to(cr, r.x + t * r.w, r.MidY() - f(t) * r.h / 2);
    }
    cairo_stroke(cr);
}

double Sine(double t) {
    return std::sin(2 * M_PI * t);
}

// A modulator: a plate with its wave, "LFO" at its right, and an arrow from its near side to `to`.
template <typename F> void Lfo(cairo_t* cr, const Rect& r, Pt to, F wave) {
    const Pt from{to.x, to.y > r.Bottom() ? r.Bottom() : r.y};
    Feed(cr, {from, to});
    Plate(cr, r);
    Plot(cr, Rect{r.x + 16, r.y + 14, r.w - 32, r.h - 28}, 40, wave);
    Tag(cr, "LFO", Rect{r.Right() + 4, r.y, 64, r.h});
}

// --- The single-lane frame: IN at the left, the dry path over the top, the sum and OUT ---

constexpr double kLaneY = 210;
constexpr double kDryX = 128;                   // the dry path leaves here
constexpr double kSumX = 412;                   // and meets the effect here
constexpr double kWetEnd = kSumX - kNodeRadius; // where the effect's output reaches the sum

// Draws the frame around an effect that takes the lane at x `from` and gives it back at x `to`.
void SingleLane(cairo_t* cr, double from, double to, bool dry = true) {
    const double y = kLaneY;
    Tag(cr, "IN", Rect{52, y - 20, 48, 40});
    Wire(cr, {{100, y}, {from, y}});
    Wire(cr, {{to, y}, {kWetEnd, y}});
    if (dry) {
        Wire(cr, {{kDryX, y}, {kDryX, y - 88}, {kSumX, y - 88}, {kSumX, y}});
        Dot(cr, {kDryX, y});
    }
    Node(cr, {kSumX, y});
    Wire(cr, {{kSumX + kNodeRadius, y}, {452, y}});
    Tag(cr, "OUT", Rect{452, y - 20, 72, 40});
}

// --- The two-lane frame: the left and right sides, each with its own dry path (outwards) ---

constexpr double kLaneL = 186, kLaneR = 330;
constexpr double kDryX2 = 116, kSumX2 = 448;
constexpr double kCrossFrom = 316, kCrossTo = 366;              // where the cross delay's sides swap
constexpr double kDelayJoin = 140, kDelaySplit = kCrossTo + 14; // where a side's delay loop returns and leaves

// Draws the frame of lane y (outward -1 above, +1 below); the effect takes x from..to.
void SideLane(cairo_t* cr, double y, int outward, const char* side, double from, double to) {
    Tag(cr, side, Rect{52, y - 20, 36, 40});
    Wire(cr, {{88, y}, {from, y}});
    Wire(cr, {{to, y}, {kSumX2 - kNodeRadius, y}});
    Wire(cr, {{kDryX2, y}, {kDryX2, y + 76 * outward}, {kSumX2, y + 76 * outward}, {kSumX2, y}});
    Dot(cr, {kDryX2, y});
    Node(cr, {kSumX2, y});
    Wire(cr, {{kSumX2 + kNodeRadius, y}, {488, y}});
    Tag(cr, side, Rect{488, y - 20, 36, 40});
}

void TwoLanes(cairo_t* cr) {
    Tag(cr, "IN", Rect{52, 238, 56, 40});
    Tag(cr, "OUT", Rect{452, 238, 72, 40});
}

// A box on lane y with a feedback loop, on the outward side (-1 above, +1 below), from the split
// after it back to the join before it.
void LoopedBlock(cairo_t* cr, double y, int outward, const Rect& box, const char* label, double join, double split) {
    const double loopY = y + 44 * outward;
    Wire(cr, {{join, y}, {box.x, y}});
    Wire(cr, {{box.Right(), y}, {split, y}});
    Feed(cr, {{split, y}, {split, loopY}, {join, loopY}, {join, y + 6 * outward}});
    Dot(cr, {split, y});
    Dot(cr, {join, y});
    Block(cr, box, label);
}

// The delay of a two-lane side. Its box ends before, and its loop leaves after, the stretch where
// the Cross Delay picture swaps the sides: the echo each side feeds back is the one it outputs.
void DelaySide(cairo_t* cr, double y, int outward, const char* label) {
    LoopedBlock(cr, y, outward, Rect{160, y - 24, kCrossFrom - 10 - 160, 48}, label, kDelayJoin, kDelaySplit);
}

// --- Glyphs of what an effect does to the signal ---

// A plate for a curve: its inner area, with a dim axis across at `level` (0 its top, 1 its bottom)
// and, when `upright`, another up its middle.
Rect GraphPlate(cairo_t* cr, const Rect& r, double level, bool upright) {
    Plate(cr, r);
    const Rect inner{r.x + 16, r.y + 16, r.w - 32, r.h - 32};
    SetColor(cr, kTextDim);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, inner.x, inner.y + level * inner.h);
    cairo_line_to(cr, inner.Right(), inner.y + level * inner.h);
    if (upright) {
        cairo_move_to(cr, inner.MidX(), inner.y);
        cairo_line_to(cr, inner.MidX(), inner.Bottom());
    }
    cairo_stroke(cr);
    return inner;
}

// The transfer curve of a soft clipper (the drive effects' own) in a plate with its axes: input
// across, output up.
void Transfer(cairo_t* cr, const Rect& r, float (*clip)(float)) {
    const Rect inner = GraphPlate(cr, r, 0.5, true);
    Plot(cr, inner, 48, [clip](double t) { return clip(static_cast<float>(2 * t - 1)); });
}

// Reflections: taps of falling strength after a pre-delay, in a plate.
void Reflections(cairo_t* cr, const Rect& r) {
    const Rect inner = GraphPlate(cr, r, 1, false);
    constexpr double kAt[] = {0.0, 0.09, 0.15, 0.26, 0.33, 0.45, 0.52, 0.63, 0.74, 0.82, 0.93};
    constexpr double kHeight[] = {1.0, 0.62, 0.84, 0.5, 0.66, 0.4, 0.47, 0.3, 0.34, 0.2, 0.22};
    const double left = r.x + 44, span = r.w - 60;
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kGlyphWidth + 1);
    for (size_t i = 0; i < std::size(kAt); ++i) {
        cairo_move_to(cr, left + kAt[i] * span, inner.Bottom());
        cairo_line_to(cr, left + kAt[i] * span, inner.Bottom() - kHeight[i] * (inner.h - 2));
    }
    cairo_stroke(cr);
}

// A rotor: a circling arrow at c.
void Rotor(cairo_t* cr, Pt c) {
    constexpr double kR = 11;
    SetColor(cr, kPath);
    cairo_set_line_width(cr, kGlyphWidth);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, kR, 0.3, 2 * M_PI - 0.5);
    cairo_stroke(cr);
    const double a = 2 * M_PI - 0.5;
    const Pt end{c.x + kR * std::cos(a), c.y + kR * std::sin(a)};
    cairo_move_to(cr, end.x + 7, end.y + 3);
    cairo_line_to(cr, end.x - 4, end.y - 6);
    cairo_line_to(cr, end.x - 3, end.y + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// --- The single effects ---

// The chorus: a delay whose time a sine LFO sweeps, beside the dry path.
void Chorus(cairo_t* cr) {
    const Rect delay{196, kLaneY - 28, 168, 56};
    SingleLane(cr, delay.x, delay.Right());
    Block(cr, delay, "DELAY");
    Lfo(cr, Rect{220, 318, 120, 64}, {delay.MidX(), delay.Bottom()}, Sine);
}

// The flanger: the chorus's swept delay with its output fed back into its input.
void Flanger(cairo_t* cr) {
    const Rect delay{188, kLaneY - 24, 152, 48};
    SingleLane(cr, 164, 364);
    LoopedBlock(cr, kLaneY, -1, delay, "DELAY", 164, 364);
    Lfo(cr, Rect{204, 318, 120, 64}, {delay.MidX(), delay.Bottom()}, Sine);
}

// The phaser: a chain of allpass stages swept by the LFO, with feedback round the chain.
void Phaser(cairo_t* cr) {
    const Rect chain{188, kLaneY - 24, 152, 48};
    SingleLane(cr, 164, 364);
    LoopedBlock(cr, kLaneY, -1, chain, "ALLPASS", 164, 364);
    Lfo(cr, Rect{204, 318, 120, 64}, {chain.MidX(), chain.Bottom()}, Sine);
}

// The tremolo: the signal's gain swung by the LFO.
void Tremolo(cairo_t* cr) {
    const Pt gain{264, kLaneY};
    SingleLane(cr, gain.x, gain.x);
    Node(cr, gain, true);
    Lfo(cr, Rect{204, 318, 120, 64}, {gain.x, gain.y + kNodeRadius}, Sine);
}

// The ensemble: three delays on one line, each swept by a slow and a fast LFO.
void Ensemble(cairo_t* cr) {
    const Rect front{176, kLaneY - 28, 168, 56};
    SingleLane(cr, front.x, front.Right());
    for (int i = 2; i > 0; --i)
        Plate(cr, Rect{front.x + 12 * i, front.y - 12 * i, front.w, front.h});
    Block(cr, front, "DELAY ×3");
    Lfo(cr, Rect{200, 318, 120, 64}, {front.MidX(), front.Bottom()},
        [](double t) { return 0.7 * Sine(t) + 0.3 * Sine(5 * t); });
}

// The rotary speaker: the crossover's high band through the horn, its low band through the drum,
// both turning, picked up into the pair.
void Rotary(cairo_t* cr) {
    constexpr double kSplit = 156, kJoin = 372, kHigh = kLaneY - 44, kLow = kLaneY + 44;
    SingleLane(cr, kSplit, kJoin);
    Wire(cr, {{kSplit, kHigh}, {kSplit, kLow}});
    Wire(cr, {{kJoin, kHigh}, {kJoin, kLow}});
    Dot(cr, {kSplit, kLaneY});
    Dot(cr, {kJoin, kLaneY});
    const struct {
        double y;
        const char* label;
    } rotors[] = {{kHigh, "HORN"}, {kLow, "DRUM"}};
    for (const auto& rotor : rotors) {
        const Rect box{196, rotor.y - 24, 150, 48};
        Wire(cr, {{kSplit, rotor.y}, {box.x, rotor.y}});
        Wire(cr, {{box.Right(), rotor.y}, {kJoin, rotor.y}});
        Plate(cr, box);
        CentredText(cr, rotor.label, box.x + 4, box.y, box.w - 40, box.h, kTagSize, kText);
        Rotor(cr, {box.Right() - 24, rotor.y});
    }
}

// The reverb: the inputs' sum through the pre-delay, early reflections tapped from it, and the
// reverb's diffusion and combs; dry, early and late meet at the sum.
void Reverb(cairo_t* cr) {
    constexpr double kTop = 130, kBottom = 330, kTurn = 356, kEarly = 196, kSum = 440, kDry = 390;
    const Rect preDelay{150, kTop - 26, 184, 52}, reverb{288, 240, 136, 52};
    Tag(cr, "IN", Rect{52, kTop - 20, 48, 40});
    Wire(cr, {{100, kTop}, {preDelay.x, kTop}});
    Wire(cr, {{preDelay.Right(), kTop}, {kTurn, kTop}, {kTurn, reverb.y}});
    Wire(cr, {{kTurn, reverb.Bottom()}, {kTurn, kBottom}, {kSum, kBottom}});
    Wire(cr, {{kTurn, kEarly}, {kSum, kEarly}, {kSum, kBottom}});
    Wire(cr, {{kDryX, kTop}, {kDryX, kDry}, {kSum, kDry}, {kSum, kBottom}});
    Dot(cr, {kDryX, kTop});
    Dot(cr, {kTurn, kEarly});
    Node(cr, {kSum, kBottom});
    Wire(cr, {{kSum + kNodeRadius, kBottom}, {510, kBottom}});
    Block(cr, preDelay, "PRE-DELAY");
    Block(cr, reverb, "REVERB");
    Tag(cr, "ER", Rect{376, kEarly - 38, 56, 34});
    Tag(cr, "OUT", Rect{458, kBottom + 14, 68, 36});
}

// The early reflections: the inputs' sum read by taps after the pre-delay.
void EarlyRef(cairo_t* cr) {
    const Rect taps{160, kLaneY - 70, 220, 140};
    SingleLane(cr, taps.x, taps.Right());
    Reflections(cr, taps);
}

// The equalizer: a low and a high shelf; the curve shows one boosting, one cutting.
void Equalizer(cairo_t* cr) {
    const Rect r{160, kLaneY - 70, 220, 140};
    SingleLane(cr, r.x, r.Right());
    const Rect inner = GraphPlate(cr, r, 0.5, false);
    auto step = [](double u) { return 1 / (1 + std::exp(-u)); };
    Plot(cr, inner, 48, [&](double t) { return 0.7 * (1 - step(18 * (t - 0.25))) - 0.7 * step(18 * (t - 0.75)); });
    Tag(cr, "LOW", Rect{r.x, r.Bottom() + 4, 90, 34});
    Tag(cr, "HIGH", Rect{r.Right() - 90, r.Bottom() + 4, 90, 34});
}

// The drive effects: the inputs' sum driven into a soft clipper.
void Drive(cairo_t* cr, float (*clip)(float)) {
    const Rect r{186, kLaneY - 80, 160, 160};
    SingleLane(cr, r.x, r.Right());
    Transfer(cr, r, clip);
}
void Overdrive(cairo_t* cr) {
    Drive(cr, y5::SoftClip<4>);
}
void Distortion(cairo_t* cr) {
    Drive(cr, y5::SoftClip<16>);
}

// The exciter: the signal's difference from a few samples earlier blended back in.
void Exciter(cairo_t* cr) {
    constexpr double kSplit = 156, kBranch = 316;
    const Rect emphasis{196, kBranch - 26, 176, 52};
    SingleLane(cr, kSplit, kSplit, false);
    Dot(cr, {kSplit, kLaneY});
    Wire(cr, {{kSplit, kLaneY}, {kSplit, kBranch}, {emphasis.x, kBranch}});
    Feed(cr, {{emphasis.Right(), kBranch}, {kSumX, kBranch}, {kSumX, kLaneY + kNodeRadius}});
    Block(cr, emphasis, "EMPHASIS");
}

// The compressor: the signal through its equaliser to a gain that the detected level sets.
void Compressor(cairo_t* cr) {
    constexpr double kSplit = 156, kSide = 316;
    const Rect eq{180, kLaneY - 24, 64, 48}, detect{196, kSide - 26, 136, 52};
    const Pt gain{340, kLaneY};
    SingleLane(cr, kSplit, gain.x);
    Wire(cr, {{kSplit, kLaneY}, {gain.x, kLaneY}});
    Wire(cr, {{kSplit, kLaneY}, {kSplit, kSide}, {detect.x, kSide}});
    Feed(cr, {{detect.Right(), kSide}, {gain.x, kSide}, {gain.x, kLaneY + kNodeRadius}});
    Dot(cr, {kSplit, kLaneY});
    Block(cr, eq, "EQ");
    Node(cr, gain, true);
    Block(cr, detect, "DETECT");
}

// No effect: the inputs pass.
void NoEffect(cairo_t* cr) {
    Tag(cr, "IN", Rect{52, kLaneY - 20, 48, 40});
    Wire(cr, {{100, kLaneY}, {452, kLaneY}});
    Tag(cr, "OUT", Rect{452, kLaneY - 20, 72, 40});
}

// The stereo delay: each side's delay with feedback through its damping.
void Delay(cairo_t* cr) {
    TwoLanes(cr);
    SideLane(cr, kLaneL, -1, "L", kDelayJoin, kDelaySplit);
    SideLane(cr, kLaneR, 1, "R", kDelayJoin, kDelaySplit);
    DelaySide(cr, kLaneL, -1, "DELAY L");
    DelaySide(cr, kLaneR, 1, "DELAY R");
}

// --- The two-effect types: the delay on the left side, the second effect on the right ---

void DelayLeft(cairo_t* cr) {
    TwoLanes(cr);
    SideLane(cr, kLaneL, -1, "L", kDelayJoin, kDelaySplit);
    DelaySide(cr, kLaneL, -1, "DELAY");
}

constexpr Rect kRightBox{180, kLaneR - 24, 140, 48};
constexpr Rect kRightLfo{190, 224, 120, 56};

void DelayReverb(cairo_t* cr) {
    DelayLeft(cr);
    SideLane(cr, kLaneR, 1, "R", kRightBox.x, kRightBox.Right());
    Block(cr, kRightBox, "REVERB");
}

void DelayEarlyRef(cairo_t* cr) {
    DelayLeft(cr);
    const Rect taps{170, kLaneR - 44, 180, 88};
    SideLane(cr, kLaneR, 1, "R", taps.x, taps.Right());
    Reflections(cr, taps);
}

void DelayDelay(cairo_t* cr) {
    DelayLeft(cr);
    SideLane(cr, kLaneR, 1, "R", kDelayJoin, kDelaySplit);
    DelaySide(cr, kLaneR, 1, "DELAY R");
}

void DelayChorus(cairo_t* cr) {
    DelayLeft(cr);
    SideLane(cr, kLaneR, 1, "R", kRightBox.x, kRightBox.Right());
    Block(cr, kRightBox, "DELAY");
    Lfo(cr, kRightLfo, {kRightBox.MidX(), kRightBox.y}, Sine);
}

// The swept line of Delay/Flanger or the allpass chain of Delay/Phaser, each with its feedback.
void DelaySwept(cairo_t* cr, const char* label) {
    DelayLeft(cr);
    SideLane(cr, kLaneR, 1, "R", 150, 360);
    LoopedBlock(cr, kLaneR, 1, kRightBox, label, 150, 360);
    Lfo(cr, kRightLfo, {kRightBox.MidX(), kRightBox.y}, Sine);
}
void DelayFlanger(cairo_t* cr) {
    DelaySwept(cr, "DELAY");
}
void DelayPhaser(cairo_t* cr) {
    DelaySwept(cr, "ALLPASS");
}

void DelayTremolo(cairo_t* cr) {
    DelayLeft(cr);
    const Pt gain{kRightBox.MidX(), kLaneR};
    SideLane(cr, kLaneR, 1, "R", gain.x, gain.x);
    Node(cr, gain, true);
    Lfo(cr, kRightLfo, {gain.x, gain.y - kNodeRadius}, Sine);
}

struct DiagramRow {
    const char* panel;
    void (*paint)(cairo_t*);
};
constexpr DiagramRow kDiagrams[] = {
    {"ContainerBackFxNoEffect", NoEffect},
    {"ContainerBackFxReverb", Reverb},
    {"ContainerBackFxEarlyRef", EarlyRef},
    {"ContainerBackFxDelay", Delay},
    {"ContainerBackFxChorus", Chorus},
    {"ContainerBackFxFlanger", Flanger},
    {"ContainerBackFxPhaser", Phaser},
    {"ContainerBackFxTremolo", Tremolo},
    {"ContainerBackFxEq", Equalizer},
    {"ContainerBackFxOverDrive", Overdrive},
    {"ContainerBackFxDistortion", Distortion},
    {"ContainerBackFxExciter", Exciter},
    {"ContainerBackFxEnsemble", Ensemble},
    {"ContainerBackFxRotarySp", Rotary},
    {"ContainerBackFxDelayReverb", DelayReverb},
    {"ContainerBackFxDelayEarlyRef", DelayEarlyRef},
    {"ContainerBackFxDelayDelay", DelayDelay},
    {"ContainerBackFxDelayChorus", DelayChorus},
    {"ContainerBackFxDelayFlanger", DelayFlanger},
    {"ContainerBackFxDelayPhaser", DelayPhaser},
    {"ContainerBackFxDelayTremolo", DelayTremolo},
    {"ContainerBackFxGateComp", Compressor},
};

// Cross Delay: each side's echo is read from the other side's line. The picture hides the straight
// stretch after both delays and draws the two sides crossing there.
void CrossDelay(cairo_t* cr) {
    SetColor(cr, kPanel);
    cairo_rectangle(cr, kCrossFrom, kLaneL - 8, kCrossTo - kCrossFrom, kLaneR - kLaneL + 16);
    cairo_fill(cr);
    Wire(cr, {{kCrossFrom - 4, kLaneL}, {kCrossFrom, kLaneL}, {kCrossTo, kLaneR}, {kCrossTo + 4, kLaneR}});
    Wire(cr, {{kCrossFrom - 4, kLaneR}, {kCrossFrom, kLaneR}, {kCrossTo, kLaneL}, {kCrossTo + 4, kLaneL}});
}

// Cross Flanger: each side reads the other side's line; a small key under the flow says so.
void CrossFlanger(cairo_t* cr) {
    const Rect key{396, 262, 108, 120};
    Plate(cr, key);
    const double top = key.y + 32, bottom = key.Bottom() - 32, left = key.x + 32, right = key.Right() - 32;
    Wire(cr, {{left, top}, {right, bottom}});
    Wire(cr, {{left, bottom}, {right, top}});
    for (const auto& [x, w] : {std::pair{key.x + 4, 28.0}, std::pair{right + 4, 28.0}}) {
        CentredText(cr, "L", x, top - 17, w, 34, kTagSize, kText);
        CentredText(cr, "R", x, bottom - 17, w, 34, kTagSize, kText);
    }
}

} // namespace

void PaintEffectDiagram(cairo_t* cr, const std::string& panelName) {
    for (const DiagramRow& row : kDiagrams)
        if (panelName == row.panel) {
            cairo_save(cr);
            row.paint(cr);
            cairo_restore(cr);
            return;
        }
}

void PaintCrossPicture(cairo_t* cr, const std::string& pictureName) {
    // The picture lies at the panel's picture point: draw in panel pixels.
    cairo_save(cr);
    cairo_translate(cr, -y5panels::kFxPictureX, -y5panels::kFxPictureY);
    if (pictureName == "PartsBackFxDelayCross")
        CrossDelay(cr);
    else
        CrossFlanger(cr);
    cairo_restore(cr);
}

} // namespace artwork
