// The delay plus modulation panels (Delay/Chorus, Delay/Flanger, Delay/Phaser, Delay/Tremolo) on
// the two-effect frame: the modulation's depth and speed (parameters 4 and 5) on the second row,
// and the waveform pair (Delay/Chorus) or its feedback or shape knob.
#pragma once

#include "editor/panels/effects/FxDelayTable.h"

namespace y5panels {

// These count on from kDlyOwn, so kDmSpeed is 5, kDmDepth 6 and kDmThird 7. They must follow the
// order of the rows after the frame's five knobs in each table below, which is not the order on
// screen: speed comes first in the table but stands in the second column.
enum FxDelayModulationRow { kDmSpeed = kDlyOwn, kDmDepth, kDmThird };
// Shared by the four specs below, which works only while the speed is row 5 in each of their
// tables. Moving it in one table would give another knob there the speed texts.
inline constexpr FxConvertedRow kFxDelayModulationConverted[] = {{kDmSpeed, FxText::kSpeed}};
inline constexpr ControlRow kFxDmSpeed = FxSpeed(kFxCol2, kFxRow2, 5);
inline constexpr ControlRow kFxDmDepth = FxU2(kFxCol1, kFxRow2, 4, 99, 1.0f, 0.1f).Label("DEPTH");

// Both waveform rows carry parameter 6, one button for each of its two values, 60 pixels apart in
// the third column.
inline constexpr ControlRow kFxDelayChorusRows[] = {
    Y5_FX_DELAY_HALF("CHORUS BAL"), // the frame's five knobs
    kFxDmSpeed,
    kFxDmDepth,
    FxWaveSine(kFxCol3, 312, 6),
    FxWaveTriangle(kFxCol3, 372, 6),
};
inline constexpr PanelSection kFxDelayChorusSections[] = {FxNameSection("DELAY / CHORUS")};
inline constexpr PanelTable kFxDelayChorusPanel =
    FxPanelTable("ContainerBackFxDelayChorus", kFxDelayChorusRows, kFxDelayChorusSections);
// convertedCount must match the length of the converted list, since the panel's search for a row's
// text stops at that count.
inline constexpr FxPanelSpec kFxDelayChorusSpec{.table = &kFxDelayChorusPanel,
                                                .converted = kFxDelayModulationConverted,
                                                .convertedCount = 1,
                                                .grey = BitmapIdOf("PartsBackFxDelayChorusGrey")};

// The feedback is parameter 7 here but 6 in Delay/Phaser, so the two rows look alike and cannot be
// exchanged.
inline constexpr ControlRow kFxDelayFlangerRows[] = {
    Y5_FX_DELAY_HALF("FLANGER BAL"),
    kFxDmSpeed,
    kFxDmDepth,
    FxS2(kFxCol3, kFxRow2, 7, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%"),
};
inline constexpr PanelSection kFxDelayFlangerSections[] = {FxNameSection("DELAY / FLANGER")};
inline constexpr PanelTable kFxDelayFlangerPanel =
    FxPanelTable("ContainerBackFxDelayFlanger", kFxDelayFlangerRows, kFxDelayFlangerSections);
inline constexpr FxPanelSpec kFxDelayFlangerSpec{.table = &kFxDelayFlangerPanel,
                                                 .converted = kFxDelayModulationConverted,
                                                 .convertedCount = 1,
                                                 .grey = BitmapIdOf("PartsBackFxDelayFlangerGrey")};

// Depth and speed keep parameters 4 and 5, and the feedback follows directly at 6.
inline constexpr ControlRow kFxDelayPhaserRows[] = {
    Y5_FX_DELAY_HALF("PHASER BAL"),
    kFxDmSpeed,
    kFxDmDepth,
    FxS2(kFxCol3, kFxRow2, 6, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%"),
};
inline constexpr PanelSection kFxDelayPhaserSections[] = {FxNameSection("DELAY / PHASER")};
inline constexpr PanelTable kFxDelayPhaserPanel =
    FxPanelTable("ContainerBackFxDelayPhaser", kFxDelayPhaserRows, kFxDelayPhaserSections);
inline constexpr FxPanelSpec kFxDelayPhaserSpec{.table = &kFxDelayPhaserPanel,
                                                .converted = kFxDelayModulationConverted,
                                                .convertedCount = 1,
                                                .grey = BitmapIdOf("PartsBackFxDelayPhaserGrey")};

// The shape sits at parameter 7 like the flanger's feedback, with the same range but no unit.
inline constexpr ControlRow kFxDelayTremoloRows[] = {
    Y5_FX_DELAY_HALF("TREMOLO BAL"),
    kFxDmSpeed,
    kFxDmDepth,
    FxS2(kFxCol3, kFxRow2, 7, 99, 2.0f, 0.2f).Label("SHAPE"),
};
inline constexpr PanelSection kFxDelayTremoloSections[] = {FxNameSection("DELAY / TREMOLO")};
inline constexpr PanelTable kFxDelayTremoloPanel =
    FxPanelTable("ContainerBackFxDelayTremolo", kFxDelayTremoloRows, kFxDelayTremoloSections);
// The grey picture is drawn over the panel while the edited unit is switched off.
inline constexpr FxPanelSpec kFxDelayTremoloSpec{.table = &kFxDelayTremoloPanel,
                                                 .converted = kFxDelayModulationConverted,
                                                 .convertedCount = 1,
                                                 .grey = BitmapIdOf("PartsBackFxDelayTremoloGrey")};

} // namespace y5panels
