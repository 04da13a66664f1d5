// The reverb panel (Hall, Ensemble Hall, Concert Hall, Room, Large Room, Live Stage) and the
// early-reflection panel (Early Ref 1-3): their own knobs beside the single-effect frame's.
#pragma once

#include <iterator>

#include "editor/panels/effects/FxRows.h"

namespace y5panels {

// Compile-time data for two effect panels. Each row array becomes a PanelTable, and an FxPanelSpec
// ties that table to its converted texts and grey picture for the panel frame to read. The enums
// number the rows by position, so a row that is moved or inserted must move in its enum too, or
// the conversion and the type-dependent range land on another knob.
enum FxReverbRow { kRevPreDelay, kRevTime, kRevErLevel, kRevHighDamp, kRevBalance, kRevHighEq, kRevLowEq };
// The number after the position is the effect parameter index, which follows neither row nor
// screen order: PRE-DELAY edits 3 and the reverb time 0.
inline constexpr ControlRow kFxReverbRows[] = {
    FxU3(kFxCol2, kFxRow1, 3, 200, 2.0f, 0.2f).Label("PRE-DELAY").Units("ms"),
    FxReverbTime(kFxCol1, kFxRow1, 0),
    FxU2(kFxCol3, kFxRow1, 4, 99, 1.0f, 0.1f).Label("ER LEVEL"),
    FxU2(kFxCol4, kFxRow1, 2, 99, 1.0f, 0.1f).Label("HIGH DAMP"),
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxReverbSections[] = {FxNameSection("REVERB")};
inline constexpr PanelTable kFxReverbPanel = FxPanelTable("ContainerBackFxReverb", kFxReverbRows, kFxReverbSections);
// Step 0 reads 0.2 s and step 97 reads 9.9 s; types 4 to 6 stop at step 47, which reads 4.9 s.
inline constexpr FxConvertedRow kFxReverbConverted[] = {{kRevTime, FxText::kReverbTime}};
// Room, Large Room and Live Stage have the short reverb times.
inline constexpr FxPanelSpec kFxReverbSpec{.table = &kFxReverbPanel,
                                           .converted = kFxReverbConverted,
                                           .convertedCount = 1,
                                           .grey = BitmapIdOf("PartsBackFxReverbGrey"),
                                           .typeRange = {kRevTime, 4, 6, 47, 0.5f}};

enum FxEarlyRefRow { kErPreDelay, kErTime, kErBalance, kErHighEq, kErLowEq };
inline constexpr ControlRow kFxEarlyRefRows[] = {
    FxU3(kFxCol2, kFxRow1, 1, 200, 2.0f, 0.2f).Label("PRE-DELAY").Units("ms"),
    FxU3(kFxCol1, kFxRow1, 0, 70, 0.7f, 0.1f).Label("ER TIME").Units("ms"),
    kFxSingleBalance,
    kFxSingleHighEq,
    kFxSingleLowEq,
};
inline constexpr PanelSection kFxEarlyRefSections[] = {FxNameSection("EARLY REFLECTIONS")};
inline constexpr PanelTable kFxEarlyRefPanel =
    FxPanelTable("ContainerBackFxEarlyRef", kFxEarlyRefRows, kFxEarlyRefSections);
// Steps 0 to 70 read 100 to 800 ms, so the text keeps to three digits.
inline constexpr FxConvertedRow kFxEarlyRefConverted[] = {{kErTime, FxText::kEarlyRefTime}};
inline constexpr FxPanelSpec kFxEarlyRefSpec{.table = &kFxEarlyRefPanel,
                                             .converted = kFxEarlyRefConverted,
                                             .convertedCount = 1,
                                             .grey = BitmapIdOf("PartsBackFxEarlyRefGrey")};

} // namespace y5panels
