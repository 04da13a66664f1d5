// The modulation panels on the single-effect frame: Stereo Chorus 1-2, Stereo and Cross Flanger,
// Phaser 1-2, Stereo Tremolo 1-2 (speed, waveform pair), Ensemble and Rotary Speaker. The second
// variant of a chorus, phaser or tremolo carries a small mark; Cross Flanger shows its crossing
// paths. The phaser and the rotary speaker have no parameters 6 and 7: their tables leave those
// common knobs out.
#pragma once

#include "editor/panels/effects/FxRows.h"

namespace y5panels {

// What the chorus, flanger, phaser and tremolo share: depth (0) and speed (1) on the top row,
// the waveform pair (2) at the right.
inline constexpr ControlRow kFxModDepth = FxU2(kFxCol1, kFxRow1, 0, 99, 1.0f, 0.1f).Label("DEPTH");
// The speed is stored as a step, not as a figure. A table using this row therefore also needs a
// converted entry with FxText::kSpeed at the row's index in that table.
inline constexpr ControlRow kFxModSpeed = FxSpeed(kFxCol2, kFxRow1, 1);
// The sine and triangle rows carry the same parameter 2 and stand 60 pixels apart, so that the
// pair acts as one choice.
inline constexpr ControlRow kFxModSine = FxWaveSine(1232, 92, 2);
inline constexpr ControlRow kFxModTriangle = FxWaveTriangle(1232, 152, 2);

// Names the first five rows in table order. The common knobs after them are not referred to by
// index and have no names.
enum FxChorusRow { kChoDelay, kChoSpeed, kChoDepth, kChoSine, kChoTriangle };
// The delay is row 0 though it stands in the third column and is parameter 4. A row's place on
// screen comes from its own coordinates, so the order here matters only to the enum and the
// converted list.
inline constexpr ControlRow kFxChorusRows[] = {
    FxU3(kFxCol3, kFxRow1, 4, 200, 2.0f, 0.1f).Label("DELAY").Units("ms"),
    kFxModSpeed,
    kFxModDepth,
    kFxModSine,
    kFxModTriangle,
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxChorusSections[] = {FxNameSection("CHORUS")};
inline constexpr PanelTable kFxChorusPanel = FxPanelTable("ContainerBackFxChorus", kFxChorusRows, kFxChorusSections);
// The speed is row 1 here and in the flanger but row 0 in the phaser and the tremolo, which is why
// each table has a list of its own.
inline constexpr FxConvertedRow kFxChorusConverted[] = {{kChoSpeed, FxText::kSpeed}};
// Both choruses share this table, and the mark is drawn only while the shown type is 13.
inline constexpr FxPanelSpec kFxChorusSpec{.table = &kFxChorusPanel,
                                           .converted = kFxChorusConverted,
                                           .convertedCount = 1,
                                           .grey = BitmapIdOf("PartsBackFxChorusGrey"),
                                           .markType = 13};

// Names the first four rows. The waveform pair and the common knobs follow without names.
enum FxFlangerRow { kFlgDelay, kFlgSpeed, kFlgDepth, kFlgFeedback };
// The top row is taken by depth, speed, delay and the waveform pair, so the feedback goes to the
// first column of the second row. The delay ends at 50 here, against 200 in the chorus.
inline constexpr ControlRow kFxFlangerRows[] = {
    FxU2(kFxCol3, kFxRow1, 4, 50, 0.5f, 0.1f).Label("DELAY").Units("ms"),
    kFxModSpeed,
    kFxModDepth,
    FxS2(kFxCol1, kFxRow2, 3, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%"),
    kFxModSine,
    kFxModTriangle,
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxFlangerSections[] = {FxNameSection("FLANGER")};
inline constexpr PanelTable kFxFlangerPanel =
    FxPanelTable("ContainerBackFxFlanger", kFxFlangerRows, kFxFlangerSections);
inline constexpr FxConvertedRow kFxFlangerConverted[] = {{kFlgSpeed, FxText::kSpeed}};
// Type 15 changes two things: its crossing paths are drawn whether the unit is on or off, and its
// own grey picture replaces the stereo one while the unit is off.
inline constexpr FxPanelSpec kFxFlangerSpec{.table = &kFxFlangerPanel,
                                            .converted = kFxFlangerConverted,
                                            .convertedCount = 1,
                                            .grey = BitmapIdOf("PartsBackFxFlangerStereoGrey"),
                                            .altType = 15,
                                            .altGrey = BitmapIdOf("PartsBackFxFlangerCrossGrey"),
                                            .pictureType = 15,
                                            .picture = BitmapIdOf("PartsBackFxFlangerCross")};

// The speed comes first here, so kPhsSpeed is 0. An index taken from the chorus or flanger enum
// would point at the depth.
enum FxPhaserRow { kPhsSpeed, kPhsDepth, kPhsManual, kPhsFeedback };
// MANUAL takes the place and the parameter (4) that the delay has in the chorus and the flanger.
// The feedback is parameter 3, as in the flanger.
inline constexpr ControlRow kFxPhaserRows[] = {
    kFxModSpeed,
    kFxModDepth,
    FxU2(kFxCol3, kFxRow1, 4, 99, 1.0f, 0.1f).Label("MANUAL"),
    FxS2(kFxCol1, kFxRow2, 3, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%"),
    kFxModSine,
    kFxModTriangle,
    kFxSingleBalance,
};
inline constexpr PanelSection kFxPhaserSections[] = {FxNameSection("PHASER")};
inline constexpr PanelTable kFxPhaserPanel = FxPanelTable("ContainerBackFxPhaser", kFxPhaserRows, kFxPhaserSections);
inline constexpr FxConvertedRow kFxPhaserConverted[] = {{kPhsSpeed, FxText::kSpeed}};
// The mark tells the second phaser, type 17, from the first, which has the same knobs.
inline constexpr FxPanelSpec kFxPhaserSpec{.table = &kFxPhaserPanel,
                                           .converted = kFxPhaserConverted,
                                           .convertedCount = 1,
                                           .grey = BitmapIdOf("PartsBackFxPhaserGrey"),
                                           .markType = 17};

// Speed and depth are rows 0 and 1 as in the phaser, and the shape is row 2.
enum FxTremoloRow { kTrmSpeed, kTrmDepth, kTrmShape };
// The shape is parameter 3, which is the feedback in the flanger and phaser tables, and it stands
// on the top row because there is no delay knob to hold that place.
inline constexpr ControlRow kFxTremoloRows[] = {
    kFxModSpeed,     kFxModDepth,    FxS2(kFxCol3, kFxRow1, 3, 99, 2.0f, 0.2f).Label("SHAPE"),
    kFxModSine,      kFxModTriangle, kFxSingleBalance,
    kFxSingleHighEq, kFxSingleLowEq,
};
inline constexpr PanelSection kFxTremoloSections[] = {FxNameSection("TREMOLO")};
inline constexpr PanelTable kFxTremoloPanel =
    FxPanelTable("ContainerBackFxTremolo", kFxTremoloRows, kFxTremoloSections);
inline constexpr FxConvertedRow kFxTremoloConverted[] = {{kTrmSpeed, FxText::kSpeed}};
// Type 19 is the variant that gets the mark.
inline constexpr FxPanelSpec kFxTremoloSpec{.table = &kFxTremoloPanel,
                                            .converted = kFxTremoloConverted,
                                            .convertedCount = 1,
                                            .grey = BitmapIdOf("PartsBackFxTremoloGrey"),
                                            .markType = 19};

// Of the shared modulation rows only the depth is used. With no speed row there is nothing to
// convert, so the table has neither an enum nor a converted list.
inline constexpr ControlRow kFxEnsembleRows[] = {
    kFxModDepth,
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxEnsembleSections[] = {FxNameSection("ENSEMBLE")};
inline constexpr PanelTable kFxEnsemblePanel =
    FxPanelTable("ContainerBackFxEnsemble", kFxEnsembleRows, kFxEnsembleSections);
inline constexpr FxPanelSpec kFxEnsembleSpec{.table = &kFxEnsemblePanel, .grey = BitmapIdOf("PartsBackFxEnsembleGrey")};

// Follows the order of the first two rows. The spec below converts neither of them.
enum FxRotaryRow { kRotIntensity, kRotSpeedOffset };
// ROTOR SPEED is parameter 2 with a limit of 10 and shows its plain number. It is not a step of
// the speed table, so FxText::kSpeed must not be attached to it.
inline constexpr ControlRow kFxRotaryRows[] = {
    FxU2(kFxCol1, kFxRow1, 0, 99, 1.0f, 0.1f).Label("INTENSITY"),
    FxS2(kFxCol2, kFxRow1, 2, 10, 0.2f, 0.1f).Label("ROTOR SPEED"),
    kFxSingleBalance,
};
inline constexpr PanelSection kFxRotarySections[] = {FxNameSection("ROTARY SPEAKER")};
inline constexpr PanelTable kFxRotaryPanel = FxPanelTable("ContainerBackFxRotarySp", kFxRotaryRows, kFxRotarySections);
inline constexpr FxPanelSpec kFxRotarySpec{.table = &kFxRotaryPanel, .grey = BitmapIdOf("PartsBackFxRotarySpGrey")};

} // namespace y5panels
