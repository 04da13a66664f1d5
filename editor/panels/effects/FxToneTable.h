// The tone and dynamics panels (Equalizer, Over Drive, Distortion, Exciter, Compressor) on the
// single-effect frame, and the empty panel of "No Effect". Distortion has no parameter 6 and the
// Compressor neither 6 nor 7: their tables leave those common knobs out.
#pragma once

#include "editor/panels/effects/FxRows.h"

namespace y5panels {

// Constant tables for the tone and dynamics panels and for the panel without controls. Rows go
// into a PanelTable, which an FxPanelSpec joins with the converted texts and the grey picture for
// the panel frame to use. Where a converted entry names its row through an enum, enum and array
// must keep the same order. A convertedCount must equal its array's length, because the spec holds
// only a pointer.
enum FxEqualizerRow { kEqHigh, kEqLow };
// Label is called on shared constants here, so it can only return a changed copy; the other panels
// keep EQ HIGH and EQ LOW.
inline constexpr ControlRow kFxEqualizerRows[] = {
    FxEqCorner(kFxCol3, kFxRow1, 5, "HIGH FREQ"),
    FxEqCorner(kFxCol2, kFxRow1, 4, "LOW FREQ"),
    kFxSingleBalance,
    kFxSingleHighEq.Label("HIGH GAIN"),
    kFxSingleLowEq.Label("LOW GAIN"),
};
inline constexpr PanelSection kFxEqualizerSections[] = {FxNameSection("EQUALIZER")};
inline constexpr PanelTable kFxEqualizerPanel =
    FxPanelTable("ContainerBackFxEq", kFxEqualizerRows, kFxEqualizerSections);
// Both corner knobs store 0..2, and this pairing gives each its own frequencies: step 1 reads 2000
// Hz on the high knob and 0500 Hz on the low one.
inline constexpr FxConvertedRow kFxEqualizerConverted[] = {{kEqHigh, FxText::kHighEq}, {kEqLow, FxText::kLowEq}};
inline constexpr FxPanelSpec kFxEqualizerSpec{.table = &kFxEqualizerPanel,
                                              .converted = kFxEqualizerConverted,
                                              .convertedCount = 2,
                                              .grey = BitmapIdOf("PartsBackFxEqGrey")};

// Overdrive and distortion both keep these levels in parameters 2 and 3, so a change here alters
// both panels.
inline constexpr ControlRow kFxDriveKnobs[] = {
    FxU3(kFxCol1, kFxRow1, 2, 100, 1.0f, 0.1f).Label("DRIVE"),
    FxU3(kFxCol2, kFxRow1, 3, 100, 1.0f, 0.1f).Label("OUTPUT"),
};

inline constexpr ControlRow kFxOverdriveRows[] = {
    kFxDriveKnobs[0], kFxDriveKnobs[1], kFxSingleBalance, kFxSingleHighEq, kFxSingleLowEq,
};
inline constexpr PanelSection kFxOverdriveSections[] = {FxNameSection("OVERDRIVE")};
inline constexpr PanelTable kFxOverdrivePanel =
    FxPanelTable("ContainerBackFxOverDrive", kFxOverdriveRows, kFxOverdriveSections);
inline constexpr FxPanelSpec kFxOverdriveSpec{.table = &kFxOverdrivePanel,
                                              .grey = BitmapIdOf("PartsBackFxOverDriveGrey")};

inline constexpr ControlRow kFxDistortionRows[] = {
    kFxDriveKnobs[0],
    kFxDriveKnobs[1],
    kFxSingleBalance,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxDistortionSections[] = {FxNameSection("DISTORTION")};
inline constexpr PanelTable kFxDistortionPanel =
    FxPanelTable("ContainerBackFxDistortion", kFxDistortionRows, kFxDistortionSections);
inline constexpr FxPanelSpec kFxDistortionSpec{.table = &kFxDistortionPanel,
                                               .grey = BitmapIdOf("PartsBackFxDistortionGrey")};

// The emphasis 0..9 shows as 1..10.
enum FxExciterRow { kExBlend, kExEmphasis };
inline constexpr ControlRow kFxExciterRows[] = {
    FxS2(kFxCol1, kFxRow1, 0, 99, 2.0f, 0.2f).Label("BLEND"),
    FxU2(kFxCol2, kFxRow1, 1, 9, 0.1f, 0.1f).Map({1, 1}).Label("EMPHASIS"),
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxExciterSections[] = {FxNameSection("EXCITER")};
inline constexpr PanelTable kFxExciterPanel =
    FxPanelTable("ContainerBackFxExciter", kFxExciterRows, kFxExciterSections);
inline constexpr FxPanelSpec kFxExciterSpec{.table = &kFxExciterPanel, .grey = BitmapIdOf("PartsBackFxExciterGrey")};

enum FxCompressorRow { kCmpSensitivity, kCmpAttack, kCmpInput, kCmpLowGain, kCmpHighGain, kCmpOutput, kCmpBalance };
// ATTACK is built with KnobRow because it pairs the two-character cover with three-digit text,
// which neither FxU2 nor FxU3 does. Parameter 6 is OUTPUT here, 0..100, so the shared EQ HIGH row,
// which edits 6 as -12..12 dB, cannot stand in this table.
inline constexpr ControlRow kFxCompressorRows[] = {
    FxU2(kFxCol2, kFxRow1, 1, 99, 1.0f, 0.1f).Label("SENSITIVITY"),
    KnobRow(kFxCol1, kFxRow1, EffectParam(2), BitmapIdOf("KnobCoverBigUnsigned2CharA"), kFxMeterUnsigned,
            ValueText::kUnsigned3, 3, 2.5f, 0.25f)
        .Range(0, 255)
        .Label("ATTACK"),
    FxU3(kFxCol1, kFxRow2, 3, 100, 1.0f, 0.1f).Label("INPUT"),
    FxS2(kFxCol2, kFxRow2, 4, 15, 0.3f, 0.1f).Label("LOW GAIN").Units("dB"),
    FxS2(kFxCol3, kFxRow2, 5, 15, 0.3f, 0.1f).Label("HIGH GAIN").Units("dB"),
    FxU3(kFxCol3, kFxRow1, 6, 100, 1.0f, 0.1f).Label("OUTPUT"),
    kFxSingleBalance,
};
inline constexpr PanelSection kFxCompressorSections[] = {FxNameSection("COMPRESSOR")};
inline constexpr PanelTable kFxCompressorPanel =
    FxPanelTable("ContainerBackFxGateComp", kFxCompressorRows, kFxCompressorSections);
// Steps up to 10 read as they are and later ones rise by 2: 11 reads 12 and 255 reads 500, still
// three digits.
inline constexpr FxConvertedRow kFxCompressorConverted[] = {{kCmpAttack, FxText::kAttack}};
inline constexpr FxPanelSpec kFxCompressorSpec{.table = &kFxCompressorPanel,
                                               .converted = kFxCompressorConverted,
                                               .convertedCount = 1,
                                               .grey = BitmapIdOf("PartsBackFxGateCompGrey")};

// "No Effect": no controls, only its name.
inline constexpr PanelSection kFxNoEffectSections[] = {FxNameSection("NO EFFECT")};
// Filled in directly because FxPanelTable deduces the row count from an array, and an array of no
// rows cannot be declared; null rows go with a count of 0. The values are positional and must
// follow PanelTable's field order.
inline constexpr PanelTable kFxNoEffectPanel{
    kFxPanelX, kFxPanelY, kFxPanelWidth, kFxPanelHeight,      BitmapIdOf("ContainerBackFxNoEffect"),
    nullptr,   0,         false,         kFxNoEffectSections, 1};
// The grey picture stays at -1, and no row is converted or given a range by type.
inline constexpr FxPanelSpec kFxNoEffectSpec{.table = &kFxNoEffectPanel};

} // namespace y5panels
