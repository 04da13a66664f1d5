// The size and layout of every bitmap. Sizes follow the layout the editor places them in: panel
// backgrounds have their panel's rectangle, knob faces the 140 x 140 of their rotation centre
// (70, 70) and radius 68-70, strips the frame counts their controls are created with, glyph strips
// the cell sizes their names carry (at double resolution: "TextW6H9" has 12 x 18 cells). Where the
// layout leaves a size open, it is chosen to fit between the neighbouring controls.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "editor/kit/BitmapIds.h"
#include "tools/artwork/ArtRecipe.h"
#include "tools/artwork/BrowserLabels.h"

namespace artwork {
namespace {

// The editor window: the upper bar over the left band and page area, the lower bar below.
constexpr int kWindowWidth = 3152;
// The three heights stack without overlap: 308 + 1284 + 288 = 1880, the height of the whole
// window. The card and disk pages take the upper bar and the band together, 1592, which is the
// window without its lower bar, so a change here also changes their size.
constexpr int kUpperHeight = 308;
constexpr int kBandHeight = 1284;
constexpr int kLowerHeight = 288;
constexpr int kLeftWidth = 1216;
// Derived, so that the left and right layers fill the window's width between them: 3152 - 1216 =
// 1936. The panel widths in kRules are plain numbers and do not follow a change here.
constexpr int kRightWidth = kWindowWidth - kLeftWidth;

// Accent colours as 0xRRGGBB, red in the top byte. None of them may be 0, since an accent of 0
// means that the kind takes its default; pure black therefore cannot be asked for through this
// field.
constexpr uint32_t kRed = 0xD8453A;
constexpr uint32_t kBlue = 0x3A8EE6;
constexpr uint32_t kAmber = 0xE8A33A;
constexpr uint32_t kGreen = 0x5CC46A;
constexpr uint32_t kGrey = 0x6E7882;

// One row of the rule table, copied into an ArtRecipe by RecipeFor. It holds only constant data,
// so that kRules can be constexpr; the labels are therefore one joined string, split when a name
// is looked up. Rows are filled by position, so a field inserted anywhere but at the end shifts
// the values in each of them.
struct ArtRuleRow {
    // The star may also stand inside the pattern, as in KnobCoverBig*DG, or appear twice, as in
    // BrowserSwitch*Inst_*. It matches an empty run as well, so KnobCoverBig* would accept the
    // bare name KnobCoverBig.
    const char* pattern; // an exact name, or a prefix ending in '*'
    ArtKind kind;
    // Size of a single frame, not of the bitmap. ArtRecipe::TotalHeight multiplies the height by
    // FrameCount, so SwitchTab1Perf, 72 high with three frames, yields a strip 216 high.
    int width, height;
    // Switch positions before pressed and disabled images are added. FrameCount reads this for
    // Switch and SlideSwitch alone; the other strips take their length from variant or from a
    // fixed number, and their rows leave this at 1.
    int states;
    // Pressed doubles the frames, with one extra image for each state, while disabled adds a
    // single frame for the whole switch. FrameCount looks at both only for the Switch kind.
    bool pressed, disabled;
    // A single space is a label, not an absent one: SplitLabels returns it as one entry, and that
    // stops the later fallbacks. BrowserSwitchDKInst_NoUse depends on this, since its underscore
    // would otherwise make it a candidate for a number label, with 0 as the number because the
    // name does not end in a digit.
    const char* labels; // '|'-separated; "" derives one from the name
    uint32_t accent;
    // Read differently by kind. It is the frame count for Glyphs and PictureStrip, and for Flash
    // the number of images before the disabled one, which RecipeFor scales by 100. For names that
    // get number labels, 7 to 10 pick the text format whatever the kind, so a new row of that sort
    // which uses one of these values for something else gets the format along with it.
    int variant;
};

// First match wins, so exact names come before the prefixes that would also match them.
constexpr ArtRuleRow kRules[] = {
    // Layers and the optional layers' full-size backgrounds.
    {"LayerBackUpper", ArtKind::Layer, kWindowWidth, kUpperHeight, 1, false, false, "", 0, 0},
    {"LayerBackLower", ArtKind::Layer, kWindowWidth, kLowerHeight, 1, false, false, "", 0, 1},
    {"LayerBackLeft", ArtKind::Layer, kLeftWidth, kBandHeight, 1, false, false, "", 0, 2},
    {"LayerBackRight", ArtKind::Layer, kRightWidth, kBandHeight, 1, false, false, "", 0, 3},
    {"LayerBackGlobal", ArtKind::Layer, kWindowWidth, kBandHeight, 1, false, false, "GLOBAL", 0, 4},
    {"LayerBackY5Card", ArtKind::CardPage, kWindowWidth, kUpperHeight + kBandHeight, 1, false, false, "CARDS", 0, 0},
    {"LayerBackR3FD_2", ArtKind::DiskPage, kWindowWidth, kUpperHeight + kBandHeight, 1, false, false, "DISKS", 0, 0},
    // The About picture, centred over the dimmed editor; its lower band takes the version line.
    {"LayerBackAbout", ArtKind::About, 2200, 1200, 1, false, false, "Y5", 0, 0},

    // Panel backgrounds: the panels' rectangles.
    {"ContainerBackTrackCombi", ArtKind::Panel, 1116, 136, 1, false, false, "", 0, 0},
    {"ContainerBackTrackMulti", ArtKind::Panel, 1116, 136, 1, false, false, "", 0, 0},
    {"ContainerBackTrackProg", ArtKind::Panel, 1084, 1084, 1, false, false, "PROGRAM", 0, 0},
    {"ContainerBackPerfLinkTable", ArtKind::Panel, 144, 1108, 1, false, false, "TABLE", 0, 0},
    {"ContainerBackPerfLink", ArtKind::Panel, 144, 1108, 1, false, false, "LINK", 0, 0},
    {"ContainerBackPerfKnob", ArtKind::Panel, 1720, 724, 1, false, false, "TRACK DETAIL", 0, 0},
    {"ContainerBackPerfValueBarText", ArtKind::Panel, 1712, 136, 1, false, false, "", 0, 0},
    {"ContainerBackPerfValueBar", ArtKind::Panel, 1616, 52, 1, false, false, "", 0, 0},
    {"ContainerBackPerfParamName", ArtKind::Panel, 1708, 40, 1, false, false, "", 0, 0},
    {"ContainerBackMidiParamName", ArtKind::Panel, 1884, 24, 1, false, false, "", 0, 0},
    {"ContainerBackMidi", ArtKind::Panel, 1884, 136, 1, false, false, "", 0, 0},
    {"ContainerBackEasy", ArtKind::Panel, 1876, 1084, 1, false, false, "EASY EDIT", 0, 0},
    {"ContainerBackOscBasic", ArtKind::Panel, 720, 260, 1, false, false, "OSCILLATOR", 0, 0},
    {"ContainerBackOsc1Drums", ArtKind::Panel, 720, 820, 1, false, false, "OSC 1 DRUMS", 0, 0},
    {"ContainerBackOsc1", ArtKind::Panel, 720, 820, 1, false, false, "OSC 1", 0, 0},
    {"ContainerBackOsc2Ex", ArtKind::Panel, 720, 264, 1, false, false, "OSC 2", 0, 0},
    {"ContainerBackOsc2", ArtKind::Panel, 720, 820, 1, false, false, "OSC 2", 0, 0},
    {"ContainerBackDrumKitEdit", ArtKind::Panel, 720, 1084, 1, false, false, "DRUM KIT", 0, 0},
    {"ContainerBackVdf", ArtKind::Panel, 720, 1084, 1, false, false, "VDF", 0, 0},
    {"ContainerBackVda", ArtKind::Panel, 720, 1084, 1, false, false, "VDA", 0, 0},
    {"ContainerBackMg", ArtKind::Panel, 412, 1084, 1, false, false, "", 0, 0},
    {"ContainerBackAfterTouch", ArtKind::Panel, 668, 1084, 1, false, false, "AFTER TOUCH", 0, 0},
    {"ContainerBackController", ArtKind::Panel, 1196, 1084, 1, false, false, "CONTROLLERS", 0, 0},
    {"ContainerBackFxSendParamName", ArtKind::Panel, 380, 24, 1, false, false, "", 0, 0},
    {"ContainerBackFxSend*", ArtKind::Panel, 384, 136, 1, false, false, "", 0, 0},
    {"ContainerBackFxRouting*", ArtKind::Panel, 1432, 604, 1, false, false, "", 0, 0},
    {"ContainerBackFx*", ArtKind::Panel, 1464, 468, 1, false, false, "", 0, 0},

    // Overlays drawn over panels and layers.
    {"PartsBackModeCombi", ArtKind::Plate, 192, 64, 1, false, false, "COMBI", kRed, 0},
    {"PartsBackModeProg", ArtKind::Plate, 192, 64, 1, false, false, "PROGRAM", kBlue, 0},
    {"PartsBackModeGlobal", ArtKind::Plate, 192, 64, 1, false, false, "GLOBAL", kAmber, 0},
    {"PartsBackFocusUpper*", ArtKind::Bracket, 24, 176, 1, false, false, "", kBlue, 0},
    {"PartsBackFocusTrack*", ArtKind::Bracket, 24, 128, 1, false, false, "", kBlue, 0},
    {"PartsBackUnfocusTrack*", ArtKind::Bracket, 24, 128, 1, false, false, "", kGrey, 0},
    {"PartsBackTrackDrumsProg", ArtKind::Plate, 200, 132, 1, false, false, "DRUMS", 0, 0},
    {"PartsBackTrackDrums*", ArtKind::Plate, 140, 100, 1, false, false, "DRUMS", 0, 0},
    {"PartsBackEasyMultisound", ArtKind::Plate, 800, 240, 1, false, false, "MULTISOUND", 0, 1},
    {"PartsBackEasyDrums", ArtKind::Plate, 800, 240, 1, false, false, "DRUM KIT", 0, 1},
    {"PartsBackEasyLcd*", ArtKind::Plate, 420, 84, 1, false, false, " ", 0x0E1A22, 2},
    {"PartsBackLink", ArtKind::Marker, 48, 48, 1, false, false, "L", kAmber, 0},
    {"PartsBackEgNo1White", ArtKind::Marker, 28, 28, 1, false, false, "1", 0xE5E5E5, 0},
    {"PartsBackEgNo2White", ArtKind::Marker, 28, 28, 1, false, false, "2", 0xE5E5E5, 0},
    {"PartsBackEgNo1Blue", ArtKind::Marker, 28, 28, 1, false, false, "1", 0x8FA6BA, 0},
    {"PartsBackEgNo2Blue", ArtKind::Marker, 28, 28, 1, false, false, "2", 0x8FA6BA, 0},
    {"PartsBackCtnBackTabVdfMg", ArtKind::Plate, 200, 52, 1, false, false, "VDF MG", 0, 0},
    {"PartsBackCtnBackTabVdaMg", ArtKind::Plate, 200, 52, 1, false, false, "VDA MG", 0, 0},
    {"PartsBackCtnBackTabVdf2", ArtKind::Plate, 400, 56, 1, false, false, "VDF 2", 0, 0},
    {"PartsBackCtnBackTabVda2", ArtKind::Plate, 400, 56, 1, false, false, "VDA 2", 0, 0},
    {"PartsBackCtnBackVdf2Eg", ArtKind::Plate, 690, 260, 1, false, false, "VDF 2 EG", 0, 1},
    {"PartsBackCtnBackVda2Eg", ArtKind::Plate, 690, 260, 1, false, false, "VDA 2 EG", 0, 1},
    {"PartsBackCtnBackMgDrums", ArtKind::Plate, 360, 120, 1, false, false, "DRUM KIT", 0, 0},
    {"PartsBackCtnBackMgVdf1", ArtKind::Plate, 160, 52, 1, false, false, "VDF 1", 0, 0},
    {"PartsBackCtnBackMgVdf2", ArtKind::Plate, 160, 52, 1, false, false, "VDF 2", 0, 0},
    {"PartsBackCtnBackMgVda1", ArtKind::Plate, 160, 52, 1, false, false, "VDA 1", 0, 0},
    {"PartsBackCtnBackMgVda2", ArtKind::Plate, 160, 52, 1, false, false, "VDA 2", 0, 0},
    // Wide enough for its word at 26 in the space above the MG rows' right-hand knobs.
    {"PartsBackCtnBackTimes", ArtKind::Marker, 80, 32, 1, false, false, "SYNC", kAmber, 0},
    {"PartsBackCtnBackEffectType", ArtKind::Plate, 480, 80, 1, false, false, "EFFECT TYPE", 0, 0},
    {"PartsBackDisableLinkEdit", ArtKind::Veil, 112, 112, 1, false, false, "", 0, 0},
    {"PartsBackDisableSelect", ArtKind::Veil, 150, 168, 1, false, false, "", 0, 0},
    {"PartsBackDisableMultisound2", ArtKind::Veil, 306, 110, 1, false, false, "", 0, 0},
    {"PartsBackDisableLevel", ArtKind::Veil, 304, 84, 1, false, false, "", 0, 0},
    {"PartsBackDisableEgInt2", ArtKind::Veil, 132, 180, 1, false, false, "", 0, 0},
    {"PartsBackDisableResoSw2", ArtKind::Veil, 112, 80, 1, false, false, "", 0, 0},
    {"PartsBackDisableBaseNote", ArtKind::Veil, 180, 100, 1, false, false, "", 0, 0},
    {"PartsBackDisablePitchBend", ArtKind::Veil, 160, 160, 1, false, false, "", 0, 0},
    // Over the second target's plate of the filter and amplifier generators, its size.
    {"PartsBackDisableVdf2", ArtKind::Veil, 160, 52, 1, false, false, "", 0, 0},
    {"PartsBackDisableVda2", ArtKind::Veil, 160, 52, 1, false, false, "", 0, 0},
    {"PartsBackDisable*", ArtKind::Veil, 160, 40, 1, false, false, "", 0, 0},
    // The cross variants' paths fill the effect panels' name frame, left of their knobs.
    {"PartsBackFxDelayCross", ArtKind::Diagram, 440, 364, 1, false, false, "", 0, 0},
    {"PartsBackFxFlangerCross", ArtKind::Diagram, 440, 364, 1, false, false, "", 0, 0},
    {"PartsBackFx*", ArtKind::Veil, 1336, 364, 1, false, false, "OFF", 0, 1},

    // Keyboard and wheels of the lower bar.
    {"ControllerKeyboard", ArtKind::Keyboard, 2704, 280, 1, false, false, "", 0, 0},
    {"ControllerWheel", ArtKind::Wheel, 96, 240, 1, false, false, "", 0, 0},

    // Knobs. Big faces turn about (70, 70); the small ones carry their display beside the ring.
    // The return levels' value box (60 x 48 from (40, 48)) lies on the face, not below it.
    {"KnobCoverSmallLevel", ArtKind::KnobCover, 100, 96, 1, false, false, "", 0, 1},
    {"KnobCoverSmallPanTrack", ArtKind::KnobCover, 200, 120, 1, false, false, "", 0, 2},
    {"KnobCoverSmallPanRoutingGrey", ArtKind::KnobCover, 200, 112, 1, false, false, "", kGrey, 2},
    {"KnobCoverSmallPanRouting", ArtKind::KnobCover, 200, 112, 1, false, false, "", 0, 2},
    {"KnobCoverSmall", ArtKind::KnobCover, 180, 128, 1, false, false, "", 0, 3},
    // Small meters sit beside the display: the pan knobs draw theirs at (108, 20) under a ring about
    // (145.6, 66), the send knobs at (72, 8) under a ring about (118, 63.2).
    {"KnobMeterSmallSigned", ArtKind::KnobMeter, 88, 96, 1, false, false, "", 0, 3},
    {"KnobMeterSmallUnsigned", ArtKind::KnobMeter, 96, 104, 1, false, false, "", 0, 2},
    {"KnobCoverBig*DG", ArtKind::KnobCover, 140, 140, 1, false, false, "", 0x2A2E33, 0},
    {"KnobCoverBig*A", ArtKind::KnobCover, 140, 140, 1, false, false, "", kAmber, 0},
    {"KnobCoverBig*PA", ArtKind::KnobCover, 140, 140, 1, false, false, "", kAmber, 0},
    {"KnobCoverBig*PA1", ArtKind::KnobCover, 140, 140, 1, false, false, "", kAmber, 0},
    {"KnobCoverBig*PA2", ArtKind::KnobCover, 140, 140, 1, false, false, "", kAmber, 0},
    {"KnobCoverBig*", ArtKind::KnobCover, 140, 140, 1, false, false, "", 0, 0},
    {"KnobMeterBigSignedA", ArtKind::KnobMeter, 140, 140, 1, false, false, "", kAmber, 1},
    {"KnobMeterBigUnsignedA", ArtKind::KnobMeter, 140, 140, 1, false, false, "", kAmber, 0},
    {"KnobMeterBigSigned", ArtKind::KnobMeter, 140, 140, 1, false, false, "", 0, 1},
    {"KnobMeterBigUnsigned", ArtKind::KnobMeter, 140, 140, 1, false, false, "", 0, 0},
    {"KnobDrakGrey", ArtKind::KnobCover, 140, 140, 1, false, false, "", 0x2A2E33, 0},
    {"KnobGrey", ArtKind::KnobCover, 140, 140, 1, false, false, "", kGrey, 0},

    // Switch strips: frame size, states, pressed frames, disabled frame.
    {"SwitchSquare", ArtKind::Switch, 40, 40, 2, false, false, " ", kBlue, 0},
    // The routing panels' unit switches are lit while their unit is off.
    {"SwitchOnOffDarkGrey", ArtKind::Switch, 120, 44, 2, false, false, "ON|OFF", kGrey, 0},
    {"SwitchOnOff", ArtKind::Switch, 120, 44, 2, false, false, "ON|OFF", kBlue, 0},
    {"SwitchEnableDisable", ArtKind::Switch, 180, 48, 2, false, false, "OFF|ON", kBlue, 0},
    {"SwitchPreviewMidiFile", ArtKind::Switch, 160, 64, 16, false, false,
     "SONG 1|SONG 1|SONG 2|SONG 2|SONG 3|SONG 3|SONG 4|SONG 4|SONG 5|SONG 5|SONG 6|SONG 6|SONG 7|SONG 7|SONG 8|SONG 8",
     kGreen, 1},
    {"SwitchPreview", ArtKind::Switch, 160, 64, 2, false, false, "PLAY|PLAY", kGreen, 0},
    {"SwitchModeRed", ArtKind::Switch, 224, 64, 2, false, false, " ", kRed, 0},
    {"SwitchModeBlue", ArtKind::Switch, 224, 64, 2, false, false, "BROWSER|BROWSER", kBlue, 0},
    {"SwitchMenuFile", ArtKind::Switch, 132, 56, 3, false, false, "FILE|FILE|FILE", kBlue, 0},
    {"SwitchMenuWrite", ArtKind::Switch, 132, 56, 2, false, false, "WRITE|WRITE", kBlue, 0},
    {"SwitchMenuUtility", ArtKind::Switch, 132, 56, 3, false, false, "UTILITY|UTILITY|UTILITY", kBlue, 0},
    {"SwitchTab1Perf", ArtKind::Switch, 360, 72, 2, false, true, "MAIN|MAIN", kBlue, 2},
    {"SwitchTab2Midi", ArtKind::Switch, 360, 72, 2, false, true, "MIDI|MIDI", kBlue, 2},
    {"SwitchTab3MasterFx", ArtKind::Switch, 360, 72, 2, false, true, "MASTER FX|MASTER FX", kBlue, 2},
    {"SwitchTab4Easy", ArtKind::Switch, 248, 72, 2, false, false, "EASY|EASY", kBlue, 2},
    {"SwitchTab5Osc", ArtKind::Switch, 248, 72, 2, false, false, "OSC|OSC", kBlue, 2},
    {"SwitchTab6Vdf", ArtKind::Switch, 248, 72, 2, false, false, "VDF|VDF", kBlue, 2},
    {"SwitchTab7Vda", ArtKind::Switch, 248, 72, 2, false, false, "VDA|VDA", kBlue, 2},
    {"SwitchTab8Control", ArtKind::Switch, 248, 72, 2, false, false, "CONTROL|CONTROL", kBlue, 2},
    {"SwitchTab9InsertFx", ArtKind::Switch, 248, 72, 2, false, false, "INSERT FX|INSERT FX", kBlue, 2},
    {"SwitchTrackUtilSolo", ArtKind::Switch, 96, 48, 2, false, true, "SOLO|SOLO", kAmber, 0},
    {"SwitchTrackUtilMute", ArtKind::Switch, 96, 48, 2, false, true, "MUTE|MUTE", kRed, 0},
    {"SwitchTrackUtilIFxTrack", ArtKind::Switch, 96, 48, 2, false, true, "IFX|IFX", kGreen, 0},
    {"SwitchTrackUtilIFxProg", ArtKind::Switch, 96, 48, 2, false, false, "IFX|IFX", kGreen, 0},
    {"SwitchTrackUtilPullDown", ArtKind::Switch, 64, 48, 2, false, false, "\u25BC|\u25BC", kBlue, 0},
    {"SwitchTrackNum*", ArtKind::Flash, 40, 40, 1, false, false, "", kGreen, 5},
    {"SwitchTrackSmallNum*", ArtKind::Switch, 56, 44, 2, false, false, "", kBlue, 0},
    {"SwitchOscModeSingle", ArtKind::Switch, 200, 36, 2, false, false, "SINGLE|SINGLE", kBlue, 0},
    {"SwitchOscModeDouble", ArtKind::Switch, 200, 36, 2, false, false, "DOUBLE|DOUBLE", kBlue, 0},
    {"SwitchOscModeDrums", ArtKind::Switch, 200, 36, 2, false, false, "DRUMS|DRUMS", kBlue, 0},
    {"SwitchAssignMono", ArtKind::Switch, 180, 36, 2, false, false, "MONO|MONO", kBlue, 0},
    {"SwitchAssignPoly", ArtKind::Switch, 180, 36, 2, false, false, "POLY|POLY", kBlue, 0},
    {"SwitchOctave16", ArtKind::Switch, 100, 36, 2, false, false, "16'|16'", kBlue, 0},
    {"SwitchOctave8", ArtKind::Switch, 100, 36, 2, false, false, "8'|8'", kBlue, 0},
    {"SwitchOctave4", ArtKind::Switch, 100, 36, 2, false, false, "4'|4'", kBlue, 0},
    {"SwitchMgWaveForm*", ArtKind::Switch, 180, 52, 2, false, false, "", kBlue, 3},
    {"SwitchMidiFilterAfterTouch", ArtKind::Switch, 72, 56, 2, false, false, "AT|AT", kBlue, 0},
    {"SwitchMidiFilterControlCh", ArtKind::Switch, 72, 56, 2, false, false, "CC|CC", kBlue, 0},
    {"SwitchMidiFilterProgramCh", ArtKind::Switch, 72, 56, 2, false, false, "PC|PC", kBlue, 0},
    {"SwitchMidiFilterDamper", ArtKind::Switch, 72, 56, 2, false, false, "DMP|DMP", kBlue, 0},
    {"SwitchRoutingSerial", ArtKind::Switch, 200, 40, 2, false, false, "SERIAL|SERIAL", kBlue, 0},
    {"SwitchRoutingParallel", ArtKind::Switch, 200, 40, 2, false, false, "PARALLEL|PARALLEL", kBlue, 0},
    // The routing panels' unit selectors stand between the on/off switches and the pans.
    {"SwitchSelectFxNormal1DarkGrey", ArtKind::Switch, 192, 64, 4, false, false, "FX 1|FX 1|FX 1 OFF|FX 1 OFF", kGrey,
     4},
    {"SwitchSelectFxNormal2DarkGrey", ArtKind::Switch, 192, 64, 4, false, false, "FX 2|FX 2|FX 2 OFF|FX 2 OFF", kGrey,
     4},
    {"SwitchSelectFxNormal1", ArtKind::Switch, 192, 64, 4, false, false, "FX 1|FX 1|FX 1 OFF|FX 1 OFF", kBlue, 4},
    {"SwitchSelectFxNormal2", ArtKind::Switch, 192, 64, 4, false, false, "FX 2|FX 2|FX 2 OFF|FX 2 OFF", kBlue, 4},
    {"SwitchSelectFxTall1", ArtKind::Switch, 192, 128, 4, false, false, "FX 1|FX 1|FX 1 OFF|FX 1 OFF", kBlue, 4},
    {"SwitchSelectFxTall2", ArtKind::Switch, 192, 128, 4, false, false, "FX 2|FX 2|FX 2 OFF|FX 2 OFF", kBlue, 4},
    {"SwitchSelectFx1", ArtKind::Switch, 200, 56, 2, false, false, "FX 1|FX 1", kBlue, 0},
    {"SwitchSelectFx2", ArtKind::Switch, 200, 56, 2, false, false, "FX 2|FX 2", kBlue, 0},
    {"SwitchFx1OnOff", ArtKind::Switch, 56, 56, 2, false, false, "1|1", kGreen, 0},
    {"SwitchFx2OnOff", ArtKind::Switch, 56, 56, 2, false, false, "2|2", kGreen, 0},
    {"SwitchArrowUp", ArtKind::Switch, 40, 28, 1, true, false, "\u25B2", kBlue, 0},
    {"SwitchArrowDown", ArtKind::Switch, 40, 28, 1, true, false, "\u25BC", kBlue, 0},
    {"SwitchLightMainOscBalance", ArtKind::Switch, 180, 28, 2, false, false, "OSC BAL", kAmber, 5},
    {"SwitchLightMainVdfCutoff", ArtKind::Switch, 180, 28, 2, false, false, "CUTOFF", kAmber, 5},
    {"SwitchLightMainResonance", ArtKind::Switch, 200, 28, 2, false, false, "RESONANCE", kAmber, 5},
    {"SwitchLightMainVdfEgInt", ArtKind::Switch, 180, 28, 2, false, false, "EG INT", kAmber, 5},
    {"SwitchLightMainAttackTime", ArtKind::Switch, 180, 28, 2, false, false, "ATTACK", kAmber, 5},
    {"SwitchLightMainDecayTime", ArtKind::Switch, 180, 28, 2, false, false, "DECAY", kAmber, 5},
    {"SwitchLightMainReleaseTime", ArtKind::Switch, 180, 28, 2, false, false, "RELEASE", kAmber, 5},
    {"SwitchLightMainEfxBalance", ArtKind::Switch, 180, 28, 2, false, false, "DRY/WET", kAmber, 5},
    {"SwitchLightMidiCh", ArtKind::Switch, 240, 24, 2, false, false, "MIDI CH", kAmber, 5},
    {"SwitchLightMidiKeyZone", ArtKind::Switch, 240, 24, 2, false, false, "KEY ZONE", kAmber, 5},
    {"SwitchLightMidiVelocityZone", ArtKind::Switch, 280, 24, 2, false, false, "VELOCITY ZONE", kAmber, 5},
    {"SwitchLightMidiFilter", ArtKind::Switch, 240, 24, 2, false, false, "FILTER", kAmber, 5},
    {"SwitchLightMidiDetune", ArtKind::Switch, 200, 24, 2, false, false, "DETUNE", kAmber, 5},
    {"SwitchLightMidiTranspose", ArtKind::Switch, 200, 24, 2, false, false, "TRANSPOSE", kAmber, 5},
    {"SwitchLightSend1", ArtKind::Switch, 140, 24, 2, false, false, "SEND 1", kAmber, 5},
    {"SwitchLightSend2", ArtKind::Switch, 140, 24, 2, false, false, "SEND 2", kAmber, 5},
    {"SwitchLinkChain", ArtKind::Switch, 40, 40, 2, false, false, "\u221E|\u221E", kAmber, 0},
    {"SwitchLinkPart", ArtKind::Switch, 48, 48, 2, false, false, " ", kAmber, 0},
    {"SwitchLink", ArtKind::Switch, 64, 40, 2, false, false, "LINK|LINK", kAmber, 0},
    {"SwitchAllOn", ArtKind::Switch, 64, 40, 2, false, false, "ALL|ALL", kAmber, 0},
    {"SwitchAllOff", ArtKind::Switch, 64, 40, 2, false, false, "OFF|OFF", kAmber, 0},
    {"SwitchPerfTable", ArtKind::Switch, 144, 56, 2, false, false, "TABLE|TABLE", kBlue, 0},
    {"SwitchOutputNum", ArtKind::Switch, 120, 44, 9, false, false, "L/R|1/2|3/4|5/6|7/8|9/10|11/12|13/14|15/16", kBlue,
     6},
    // The Easy page's select-all keys stand inside the EDIT frame, which its cover fills from x 74.
    {"SwitchSelectEdit1", ArtKind::Switch, 160, 44, 1, true, false, "OSC 1", kBlue, 11},
    {"SwitchSelectEdit2", ArtKind::Switch, 160, 44, 1, true, false, "OSC 2", kBlue, 11},
    {"SwitchSelectEditVdf1", ArtKind::Switch, 132, 44, 2, false, false, "VDF 1|VDF 1", kBlue, 0},
    {"SwitchSelectEditVdf2", ArtKind::Switch, 132, 44, 2, false, true, "VDF 2|VDF 2", kBlue, 0},
    {"SwitchSelectEditVdfEg1", ArtKind::Switch, 180, 44, 2, false, false, "VDF EG 1|VDF EG 1", kBlue, 0},
    {"SwitchSelectEditVdfEg2", ArtKind::Switch, 180, 44, 2, false, true, "VDF EG 2|VDF EG 2", kBlue, 0},
    {"SwitchSelectEditVdaEg1", ArtKind::Switch, 180, 44, 2, false, false, "VDA EG 1|VDA EG 1", kBlue, 0},
    {"SwitchSelectEditVdaEg2", ArtKind::Switch, 180, 44, 2, false, true, "VDA EG 2|VDA EG 2", kBlue, 0},
    {"SwitchEgSelectStartProg", ArtKind::Switch, 120, 40, 2, false, false, "START|START", kBlue, 0},
    // The program pages' segment switches stand 132 apart: short names keep their labels at 26.
    {"SwitchEgSelectAttackProg", ArtKind::Switch, 120, 40, 2, false, false, "ATK|ATK", kBlue, 0},
    {"SwitchEgSelectDecayProg", ArtKind::Switch, 120, 40, 2, false, false, "DEC|DEC", kBlue, 0},
    {"SwitchEgSelectSustainProg", ArtKind::Switch, 120, 40, 2, false, false, "SUS|SUS", kBlue, 0},
    {"SwitchEgSelectReleaseProg", ArtKind::Switch, 120, 40, 2, false, false, "REL|REL", kBlue, 0},
    // The Easy page's stand 184 and more apart: their full names keep 26 when lit.
    {"SwitchEgSelectAttack*", ArtKind::Switch, 160, 40, 2, false, false, "ATTACK|ATTACK", kBlue, 0},
    {"SwitchEgSelectDecay*", ArtKind::Switch, 160, 40, 2, false, false, "DECAY|DECAY", kBlue, 0},
    {"SwitchEgSelectSustain*", ArtKind::Switch, 160, 40, 2, false, false, "SUSTAIN|SUSTAIN", kBlue, 0},
    {"SwitchEgSelectRelease*", ArtKind::Switch, 160, 40, 2, false, false, "RELEASE|RELEASE", kBlue, 0},
    // The drum kit's write key stands 95 pixels left of the level knob: a short word keeps 26.
    {"SwitchBrowserWrite", ArtKind::Switch, 88, 44, 2, false, false, "SAVE|SAVE", kRed, 0},
    {"SwitchBrowser", ArtKind::Switch, 136, 44, 2, false, false, "BROWSE|BROWSE", kBlue, 0},
    {"SlideSwitchPlusZeroMinus", ArtKind::SlideSwitch, 36, 96, 3, false, false, "-|0|+", kBlue, 0},
    {"ButtonSaveSetting", ArtKind::Switch, 320, 72, 2, true, false, "SAVE SETTINGS|SAVE SETTINGS", kRed, 0},

    // Glyph strips: 128 cells of one character each (cell = width x height); the controller-number
    // strip has 11 cells.
    {"TextW4H9", ArtKind::Glyphs, 8, 18, 1, false, false, "", 0, 128},
    {"TextW6H9", ArtKind::Glyphs, 12, 18, 1, false, false, "", 0, 128},
    {"TextW6H11", ArtKind::Glyphs, 12, 22, 1, false, false, "", 0, 128},
    {"TextW11H17", ArtKind::Glyphs, 22, 34, 1, false, false, "", 0, 128},
    {"TextCC", ArtKind::Glyphs, 32, 48, 1, false, false, "", 0, 11},
    {"TextG9", ArtKind::Glyphs, 12, 18, 1, false, false, "", 0, 128},
    {"BrowserTextSmallDigit", ArtKind::Glyphs, 10, 16, 1, false, false, "", 0, 128},

    // Value bars and zone bars: the body with its number box, and the lit bar at (12, 60).
    {"ZoneBarCover", ArtKind::BarCover, 420, 96, 1, false, false, "", 0, 2},
    {"ZoneBarMeter", ArtKind::BarMeter, 396, 24, 1, false, false, "", kBlue, 0},
    {"ValueBarCoverLevel", ArtKind::BarCover, 224, 100, 1, false, false, "", 0, 0},
    {"ValueBarCoverOscLevel", ArtKind::BarCover, 480, 96, 1, false, false, "", 0, 0},
    {"ValueBarCoverNoText", ArtKind::BarCover, 196, 40, 1, false, false, "", 0, 3},
    {"ValueBarCoverMainParam", ArtKind::BarCover, 212, 96, 1, false, false, "", 0, 0},
    {"ValueBarCoverMasterVolume", ArtKind::BarCover, 224, 44, 1, false, false, "", 0, 4},
    {"ValueBarCover", ArtKind::BarCover, 228, 96, 1, false, false, "", 0, 0},
    {"ValueBarMeterSignedNoText", ArtKind::BarMeter, 172, 24, 1, false, false, "", kAmber, 0},
    {"ValueBarMeterSignedMainParam", ArtKind::BarMeter, 188, 24, 1, false, false, "", kAmber, 0},
    {"ValueBarMeterSigned", ArtKind::BarMeter, 204, 24, 1, false, false, "", kAmber, 0},
    {"ValueBarMeterUnsigned", ArtKind::BarMeter, 200, 24, 1, false, false, "", kBlue, 0},
    {"ValueBarMeterLongUnsigned", ArtKind::BarMeter, 456, 24, 1, false, false, "", kBlue, 0},
    {"ValueBarMeterMasterVolume", ArtKind::BarMeter, 136, 16, 1, false, false, "", kBlue, 0},

    // The sound browser.
    {"BrowserBitmapCardDetail", ArtKind::PictureStrip, 300, 64, 1, false, false, "", 0, 37},
    {"BrowserBitmapCard_*", ArtKind::Picture, 240, 288, 1, false, false, "", kBlue, 0},
    {"BrowserBitmapR3FD_*", ArtKind::Picture, 240, 288, 1, false, false, "", kAmber, 1},
    {"BrowserBitmapCBInfoCard", ArtKind::Plate, 100, 40, 1, false, false, "CARD", 0, 0},
    {"BrowserBitmapCBInfoNo", ArtKind::Plate, 56, 40, 1, false, false, "NO.", 0, 0},
    {"BrowserBitmapWCBInfoCard", ArtKind::Plate, 100, 40, 1, false, false, "CARD", 0, 0},
    {"BrowserBitmapWCBInfoNo", ArtKind::Plate, 56, 40, 1, false, false, "NO.", 0, 0},
    {"BrowserBitmapCBSearchTitle", ArtKind::Plate, 400, 56, 1, false, false, "SEARCH", 0, 0},
    {"BrowserBitmapWCBSearchTitle", ArtKind::Plate, 400, 56, 1, false, false, "SEARCH", 0, 0},
    {"BrowserBitmapMSSearchTitle", ArtKind::Plate, 400, 56, 1, false, false, "SEARCH", 0, 0},
    {"BrowserBitmapWDKSearchTitle", ArtKind::Plate, 400, 56, 1, false, false, "SEARCH", 0, 0},
    {"BrowserBitmapCBTitle", ArtKind::Plate, 480, 64, 1, false, false, "SOUND BROWSER", 0, 0},
    {"BrowserBitmapWCBTitle", ArtKind::Plate, 480, 64, 1, false, false, "WRITE COMBI", 0, 0},
    {"BrowserBitmapWPGTitle", ArtKind::Plate, 480, 64, 1, false, false, "WRITE PROGRAM", 0, 0},
    {"BrowserBitmapMSTitleOsc1", ArtKind::Plate, 480, 64, 1, false, false, "MULTISOUND OSC 1", 0, 0},
    {"BrowserBitmapMSTitleOsc2", ArtKind::Plate, 480, 64, 1, false, false, "MULTISOUND OSC 2", 0, 0},
    {"BrowserBitmapDSTitle", ArtKind::Plate, 480, 64, 1, false, false, "DRUM SOUND", 0, 0},
    {"BrowserBitmapDKTitle", ArtKind::Plate, 480, 64, 1, false, false, "DRUM KIT", 0, 0},
    {"BrowserBitmapWDKTitle", ArtKind::Plate, 480, 64, 1, false, false, "WRITE DRUM KIT", 0, 0},
    {"BrowserButton*Solo", ArtKind::Switch, 200, 56, 2, true, false, "SOLO|SOLO", kAmber, 0},
    {"BrowserButton*Apply", ArtKind::Switch, 200, 56, 1, true, false, "APPLY", kBlue, 0},
    {"BrowserButton*Cancel", ArtKind::Switch, 200, 56, 1, true, false, "CANCEL", kBlue, 0},
    {"BrowserButton*Close", ArtKind::Switch, 200, 56, 1, true, false, "CLOSE", kBlue, 0},
    {"BrowserButton*Ok", ArtKind::Switch, 200, 56, 1, true, false, "OK", kBlue, 0},
    {"BrowserScrollBarArrow*", ArtKind::ScrollArrows, 44, 44, 1, false, false, "", kBlue, 0},
    {"BrowserSwitchCBData", ArtKind::Switch, 240, 64, 2, false, false, "COMBI|COMBI", kBlue, 2},
    {"BrowserSwitchPGData", ArtKind::Switch, 240, 64, 2, false, false, "PROGRAM|PROGRAM", kBlue, 2},
    {"BrowserSwitchWCBData", ArtKind::Switch, 240, 64, 2, false, false, "COMBI|COMBI", kRed, 2},
    {"BrowserSwitchWPGData", ArtKind::Switch, 240, 64, 2, false, false, "PROGRAM|PROGRAM", kRed, 2},
    {"BrowserSwitch*BrowseSearch", ArtKind::Switch, 148, 52, 2, false, false, "SEARCH|SEARCH", kBlue, 0},
    {"BrowserSwitchCBBrowseCard", ArtKind::Switch, 148, 52, 2, false, false, "CARD|CARD", kBlue, 0},
    {"BrowserSwitchCBBrowseFD", ArtKind::Switch, 148, 52, 2, false, false, "DISK|DISK", kBlue, 0},
    {"BrowserSwitchCBInstAllClear", ArtKind::Switch, 160, 48, 2, false, false, "CLEAR|CLEAR", kBlue, 0},
    {"BrowserSwitchDKInst_NoUse", ArtKind::Switch, 140, 44, 2, false, false, " ", kGrey, 0},
    {"BrowserSwitchWCBUser_*", ArtKind::Switch, 120, 48, 2, false, false, "", kRed, 7},
    {"BrowserSwitch*Inst_*", ArtKind::Switch, 224, 44, 2, false, false, "", kBlue, 8},
    {"BrowserSwitch*Char_*", ArtKind::Switch, 224, 44, 2, false, false, "", kAmber, 9},
    {"BrowserSwitchCBCard_*", ArtKind::Switch, 44, 44, 2, false, false, "", kBlue, 10},
    {"BrowserSwitch*Card_*", ArtKind::Switch, 80, 44, 2, false, false, "", kBlue, 10},
};

// Compares a whole name with a pattern, case included. The text before the first star must open
// the name. What follows the star is either plain text that must close the name, or has a star of
// its own and is tried by recursion at each later position.
bool Matches(std::string_view pattern, std::string_view name) {
    // '*' matches any run of characters; one or two stars per pattern.
    const size_t star = pattern.find('*');
    // Without a star only the exact name will do: SwitchLink does not match SwitchLinkPart, so
    // exact rows with different names may stand in any order among themselves.
    if (star == std::string_view::npos)
        return pattern == name;
    const std::string_view head = pattern.substr(0, star);
    const std::string_view rest = pattern.substr(star + 1);
    // substr clips its length to what is there, so a name shorter than head yields a shorter view,
    // compares unequal and leaves here. Past this point name is at least as long as head, which
    // the next substr needs, because a start beyond the end throws.
    if (name.substr(0, head.size()) != head)
        return false;
    const std::string_view tail = name.substr(head.size());
    // A second star means that the middle text may sit anywhere in the tail. For
    // BrowserSwitch*Inst_* and BrowserSwitchCBInst_07 the tail is CBInst_07 and rest is Inst_*.
    // Offsets 0 and 1 fail on the head Inst_, and offset 2 leaves Inst_07, which matches, with 07
    // taken by the last star.
    if (rest.find('*') != std::string_view::npos) {
        for (size_t i = 0; i <= tail.size(); ++i) {
            if (Matches(rest, tail.substr(i)))
                return true;
        }
        return false;
    }
    // The length test comes first because the subtraction is unsigned: with a tail of 1 and a rest
    // of 2 it would wrap to a huge start, and substr would throw. It also keeps head and rest from
    // sharing characters of the name. When the star ends the pattern, rest is empty and any tail
    // passes.
    return tail.size() >= rest.size() && tail.substr(tail.size() - rest.size()) == rest;
}

// Splits on '|' and keeps empty pieces once there is a bar, so that a label's position stays equal
// to its state. An empty string gives an empty list, which tells RecipeFor to derive the labels;
// "A|" gives A and an empty label.
std::vector<std::string> SplitLabels(const char* labels) {
    std::vector<std::string> out;
    std::string current;
    for (const char* p = labels; *p; ++p) {
        if (*p == '|') {
            out.push_back(current);
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    // The last piece has no bar after it and is added here. A bar seen earlier has made out
    // non-empty, so a trailing empty piece is kept; with neither text nor bars nothing is added
    // and the list stays empty.
    if (!current.empty() || !out.empty())
        out.push_back(current);
    return out;
}

// The number after the last '_' or at the end of the name: "BrowserSwitchCBInst_07" -> 7,
// "SwitchTrackNum3" -> 3.
int TrailingNumber(const std::string& name) {
    size_t end = name.size();
    size_t start = end;
    // Walks back from the end over the digits; the test on start > 0 keeps it from reading before
    // the first character when the name is empty or all digits. The digits need not follow an
    // underscore: in SwitchTrackNum3 the walk stops at the m and leaves 3.
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    // No digits at the end gives 0, the same answer as for a name that ends in _0, so callers
    // cannot tell the two apart. atoi reads base 10 whatever the leading zeros, so 07 is 7 and 08
    // is 8, and it stops at the terminator that c_str supplies.
    return start == end ? 0 : std::atoi(name.c_str() + start);
}

// Labels that depend on the name's number rather than on the rule: the format by the rule's
// variant (any other variant shows the bare number).
struct NumberLabelRow {
    int variant;
    // Must take exactly one int, since NumberedLabels hands it to snprintf with the trailing
    // number as the single argument.
    const char* format;
};
// For a name ending in _07 the rows give U07, INST 7, CHAR 7 and 07: %02d puts back the leading
// zero that TrailingNumber loses, while %d leaves it out.
constexpr NumberLabelRow kNumberLabels[] = {{7, "U%02d"}, {8, "INST %d"}, {9, "CHAR %d"}, {10, "%02d"}};

// Builds one label from the name's trailing number and returns it twice, once for each state of a
// two-state switch. It goes by the rule's variant and not by its kind, so the disk pictures, with
// variant 1, keep the bare number: a name ending in _05 gives 5.
std::vector<std::string> NumberedLabels(const ArtRuleRow& rule, const std::string& name) {
    const char* format = "%d";
    // The loop does not stop at a hit, so of two rows with the same variant the later one would
    // win; keep the variants in kNumberLabels unique.
    for (const NumberLabelRow& row : kNumberLabels)
        if (row.variant == rule.variant)
            format = row.format;
    char text[32];
    std::snprintf(text, sizeof text, format, TrailingNumber(name));
    return {text, text};
}

} // namespace

// Finds the rule for a name and fills a recipe from it. Kind, size, frame flags and accent are
// copied. Labels have four possible sources, and the first that yields one wins: the rule's own
// text, the browser category word, the name's number, and the ending of a wave-form switch's name.
// If none applies, the list stays empty.
ArtRecipe RecipeFor(const std::string& name) {
    // Table order decides; there is no search for the closest fit. PartsBackDisableVdf2 is 160 x
    // 52 because its row stands before PartsBackDisable*, which would make it 160 x 40. A new
    // exact name must go above the prefixes that cover it, or its row is never reached.
    for (const ArtRuleRow& rule : kRules) {
        if (!Matches(rule.pattern, name))
            continue;
        ArtRecipe recipe;
        recipe.name = name;
        recipe.kind = rule.kind;
        recipe.width = rule.width;
        recipe.height = rule.height;
        recipe.states = rule.states;
        recipe.pressedFrames = rule.pressed;
        recipe.disabledFrame = rule.disabled;
        recipe.accent = rule.accent;
        recipe.variant = rule.variant;
        recipe.labels = SplitLabels(rule.labels);
        // The initialiser runs before the condition, so BrowserCategoryLabel is called for each
        // matched name, even one that already has labels. Its word only fills an empty list, and
        // it comes ahead of the number: a BrowserSwitch*Inst_* name for which it returns a word
        // shows that word instead of a text such as INST 7.
        if (const std::string word = BrowserCategoryLabel(name); recipe.labels.empty() && !word.empty())
            recipe.labels = {word, word};
        if (recipe.labels.empty()) {
            // An underscore or Num anywhere in the name counts, not just near the end. The test
            // can be this broad because names that already have labels do not get here:
            // SwitchOutputNum contains Num but brings nine labels of its own, one per state.
            const bool numbered = name.find("Num") != std::string::npos || std::strchr(name.c_str(), '_');
            if (numbered)
                recipe.labels = NumberedLabels(rule, name);
            else if (rule.kind == ArtKind::Switch && name.rfind("SwitchMgWaveForm", 0) == 0) {
                // Drops the 16 characters of SwitchMgWaveForm and keeps the rest of the name as
                // one label for the whole bitmap. The prefix test in the condition guarantees at
                // least 16 characters, so substr cannot throw; with nothing after the prefix the
                // label is an empty string. A change to the prefix means changing the 16 as well.
                recipe.labels = {name.substr(16)};
            }
        }
        // Packs two numbers into one field: the rule's variant in the hundreds, the name's number
        // below it. SwitchTrackNum3 has 5 in its rule and becomes 503, a BrowserBitmapR3FD_ name
        // ending in 12 becomes 112, and a BrowserBitmapCard_ name keeps its bare number. The
        // name's number has to stay below 100, or it carries into the hundreds: 500 + 103 would
        // read as 6.
        if (rule.kind == ArtKind::Picture || rule.kind == ArtKind::Flash)
            recipe.variant = rule.variant * 100 + TrailingNumber(name);
        return recipe;
    }
    // Reached when no pattern fits. A default recipe would have width and height 0; throwing
    // instead makes a bitmap name without a rule show up at once, with the name in the message.
    throw std::runtime_error("no artwork rule for " + name);
}

// Number of equal-height images stacked in the bitmap, worked out on each call and not stored. The
// kind decides which fields count. For Flash the variant must already hold the scaled value that
// RecipeFor writes: a recipe filled by hand with a plain 5 would give 5 / 100 + 1 = 1.
int ArtRecipe::FrameCount() const {
    switch (kind) {
    case ArtKind::Switch:
        // SwitchTab1Perf has two states and a disabled image: 2 x 1 + 1 = 3. ButtonSaveSetting has
        // two states with pressed images: 2 x 2 = 4. SwitchArrowUp has one state and still needs 2
        // frames, released and pressed.
        return states * (pressedFrames ? 2 : 1) + (disabledFrame ? 1 : 0);
    case ArtKind::Flash:
        // Integer division drops the name's number: for SwitchTrackNum3, 503 / 100 = 5 images, and
        // the disabled one makes 6.
        return variant / 100 + 1; // frame count images, then the disabled one
    case ArtKind::SlideSwitch:
        return states;
    case ArtKind::Glyphs:
        // Character cells are stacked like frames, so TextW6H9 comes to 128 x 18 = 2304 high and
        // TextCC to 11 x 48 = 528.
        return variant;
    case ArtKind::Keyboard:
        // Fixed by the kind, like the wheel's 78 and the arrows' 4 below; the states field is not
        // consulted. The keyboard strip is 8 x 280 = 2240 high.
        return 8;
    case ArtKind::Wheel:
        return 78;
    case ArtKind::ScrollArrows:
        return 4;
    case ArtKind::PictureStrip:
        return variant;
    default:
        // The remaining kinds are single images, and their variant has no bearing on the frame
        // count: KnobMeterBigSigned, with variant 1, is still one frame.
        return 1;
    }
}

// Runs each name table through RecipeFor and keeps the order of the names. Repeats are not
// filtered out, so a name listed twice yields two equal recipes. A name without a rule throws out
// of the whole call, and the recipes gathered so far are lost.
std::vector<ArtRecipe> BuildArtRecipes() {
    std::vector<ArtRecipe> recipes;
    for (const auto& name : BitmapNameTable)
        recipes.push_back(RecipeFor(name));
    for (const auto& name : CardBitmapNameTable)
        recipes.push_back(RecipeFor(name));
    for (const auto& name : AboutBitmapNameTable)
        recipes.push_back(RecipeFor(name));
    return recipes;
}

} // namespace artwork
