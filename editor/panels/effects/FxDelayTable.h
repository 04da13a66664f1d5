// The delay panels: Stereo and Cross Delay on the single-effect frame; Delay/Hall and Delay/Room,
// Delay/Early Ref and Delay/Delay on the two-effect frame, whose top row is the delay they share.
// Delay times are 16-bit parameters 0..500 ms at indexes 0 and 4.
#pragma once

#include "editor/panels/effects/FxRows.h"

namespace y5panels {

// Parameter order and screen order differ: DELAY R is parameter 4 but stands second, before the
// feedback (2) and the damping (3). No row needs a converted text, so there is no row enum and the
// spec lists none.
inline constexpr ControlRow kFxDelayRows[] = {
    FxU3(kFxCol1, kFxRow1, 0, 500, 5.0f, 0.5f).Label("DELAY L").Units("ms"),
    FxU3(kFxCol2, kFxRow1, 4, 500, 5.0f, 0.5f).Label("DELAY R").Units("ms"),
    FxS2(kFxCol3, kFxRow1, 2, 99, 2.0f, 0.2f).Label("FEEDBACK").Units("%"),
    FxU2(kFxCol4, kFxRow1, 3, 99, 1.0f, 0.1f).Label("HIGH DAMP"),
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxDelaySections[] = {FxNameSection("DELAY")};
// One table serves both Stereo and Cross Delay. Only the pictures differ, and the panel picks them
// by the shown type when it draws.
inline constexpr PanelTable kFxDelayPanel = FxPanelTable("ContainerBackFxDelay", kFxDelayRows, kFxDelaySections);
// Cross Delay (11) shows its crossing paths, and its own grey picture.
inline constexpr FxPanelSpec kFxDelaySpec{.table = &kFxDelayPanel,
                                          .grey = BitmapIdOf("PartsBackFxDelayStereoGrey"),
                                          .altType = 11,
                                          .altGrey = BitmapIdOf("PartsBackFxDelayCrossGrey"),
                                          .pictureType = 11,
                                          .picture = BitmapIdOf("PartsBackFxDelayCross")};

// The two-effect frame's five knobs: first balance, delay time, feedback, damping, and the second
// effect's balance labelled with that effect.
#define Y5_FX_DELAY_HALF(second)                                                                                       \
    kFxDelayBalance, kFxDelayTime, kFxDelayFeedback, kFxDelayDamping, FxSecondBalance(second)
// Mirrors the order of the knobs in Y5_FX_DELAY_HALF. kDlyOwn is 5, the first row after them, and
// the row enums of the two-effect panels start from it. A knob added to the macro needs its entry
// here before kDlyOwn, or the converted texts and the type range land on the wrong rows.
enum FxDelayHalfRow { kDlyBalance, kDlyTime, kDlyFeedback, kDlyDamping, kDlySecondBalance, kDlyOwn };

// kDrTime is row 5. The spec uses it twice, for the converted text and for the range that depends
// on the type.
enum FxDelayReverbRow { kDrTime = kDlyOwn, kDrPreDelay, kDrDamping };
// The pre-delay is parameter 7 and the damping 6, the reverse of their order on screen.
inline constexpr ControlRow kFxDelayReverbRows[] = {
    Y5_FX_DELAY_HALF("REVERB BAL"),
    FxReverbTime(kFxCol1, kFxRow2, 4),
    FxU3(kFxCol2, kFxRow2, 7, 150, 1.5f, 0.15f).Label("PRE-DELAY").Units("ms"),
    FxU2(kFxCol3, kFxRow2, 6, 99, 1.0f, 0.1f).Label("REV DAMP"),
};
inline constexpr PanelSection kFxDelayReverbSections[] = {FxNameSection("DELAY / REVERB")};
inline constexpr PanelTable kFxDelayReverbPanel =
    FxPanelTable("ContainerBackFxDelayReverb", kFxDelayReverbRows, kFxDelayReverbSections);
// The time is stored in tenths of a second less 2. With the limit of 47 that type 27 gets in the
// spec below, the knob ends at (47 + 2) / 10, shown as 4.9.
inline constexpr FxConvertedRow kFxDelayReverbConverted[] = {{kDrTime, FxText::kReverbTime}};
// Delay/Room (27) has the short reverb times.
inline constexpr FxPanelSpec kFxDelayReverbSpec{.table = &kFxDelayReverbPanel,
                                                .converted = kFxDelayReverbConverted,
                                                .convertedCount = 1,
                                                .grey = BitmapIdOf("PartsBackFxDelayReverbGrey"),
                                                .typeRange = {kDrTime, 27, 27, 47, 0.5f}};

// kDeTime is row 5, the only one of the two that the converted list refers to.
enum FxDelayEarlyRefRow { kDeTime = kDlyOwn, kDePreDelay };
// The ER time's range of 0 to 30 counts steps of 10 ms from 100 ms, so the knob reads 100 to 400.
// The pre-delay is in plain milliseconds.
inline constexpr ControlRow kFxDelayEarlyRefRows[] = {
    Y5_FX_DELAY_HALF("ER BAL"),
    FxU3(kFxCol1, kFxRow2, 4, 30, 0.3f, 0.1f).Label("ER TIME").Units("ms"),
    FxU3(kFxCol2, kFxRow2, 5, 100, 1.0f, 0.1f).Label("PRE-DELAY").Units("ms"),
};
inline constexpr PanelSection kFxDelayEarlyRefSections[] = {FxNameSection("DELAY / EARLY REF")};
inline constexpr PanelTable kFxDelayEarlyRefPanel =
    FxPanelTable("ContainerBackFxDelayEarlyRef", kFxDelayEarlyRefRows, kFxDelayEarlyRefSections);
// Without this entry the ER time would show its bare step, 15 instead of 250.
inline constexpr FxConvertedRow kFxDelayEarlyRefConverted[] = {{kDeTime, FxText::kEarlyRefTime}};
inline constexpr FxPanelSpec kFxDelayEarlyRefSpec{.table = &kFxDelayEarlyRefPanel,
                                                  .converted = kFxDelayEarlyRefConverted,
                                                  .convertedCount = 1,
                                                  .grey = BitmapIdOf("PartsBackFxDelayERGrey")};

// The frame's top row is the left delay and these are the right one's knobs. All three show their
// stored numbers, so nothing refers to a row by index and no enum is needed.
inline constexpr ControlRow kFxDelayDelayRows[] = {
    Y5_FX_DELAY_HALF("DELAY R BAL"),
    FxU3(kFxCol1, kFxRow2, 4, 500, 5.0f, 0.5f).Label("DELAY R").Units("ms"),
    FxS2(kFxCol2, kFxRow2, 6, 99, 2.0f, 0.2f).Label("FEEDBACK R").Units("%"),
    FxU2(kFxCol3, kFxRow2, 7, 99, 1.0f, 0.1f).Label("DAMP R"),
};
inline constexpr PanelSection kFxDelayDelaySections[] = {FxNameSection("DELAY / DELAY")};
inline constexpr PanelTable kFxDelayDelayPanel =
    FxPanelTable("ContainerBackFxDelayDelay", kFxDelayDelayRows, kFxDelayDelaySections);
inline constexpr FxPanelSpec kFxDelayDelaySpec{.table = &kFxDelayDelayPanel,
                                               .grey = BitmapIdOf("PartsBackFxDelayDelayGrey")};

} // namespace y5panels
