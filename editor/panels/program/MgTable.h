// The three modulation generator panels (pitch on the oscillator page, VDF and VDA on theirs), one
// layout: the two targets, the waveform, key sync and tempo sync, the frequency as a free rate
// (0..99) or, while synced, as times 0..15 shown as 16 - times, the delay and the intensity, and
// the tempo division's display under a click area that opens the division menu.
//
// The MG parameters of one generator are consecutive ids from its first flag: waveform + 1,
// targets + 2, key sync + 3, tempo sync + 4, division + 5, frequency + 6, delay + 7, intensity + 8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "editor/kit/PanelRows.h"
#include "editor/panels/program/EnvelopeRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum MgRow {
    kMgFreeRate,   // shown while tempo sync is off
    kMgSyncedRate, // shown while it is on
    kMgDelay,
    kMgIntensity,
    kMgTarget1,
    kMgTarget2,
    kMgTriangle,
    kMgSawUp,
    kMgSawDown,
    kMgSquare,
    kMgSine,
    kMgSampleHold,
    kMgTempoSync,
    kMgKeySync,
    kMgDivisionMenu, // before the display: the click area takes the press first
    kMgDivision,
    kMgRowCount
};

// The parameter of a role, from the generator's first id (kProgPitchMgFlagA and its like).
enum MgRole : int32_t {
    kMgRoleWaveform = 1,
    kMgRoleTargets,
    kMgRoleKeySync,
    kMgRoleTempoSync,
    kMgRoleDivision,
    kMgRoleFrequency,
    kMgRoleDelay,
    kMgRoleIntensity
};

// The tempo division's display texts, by division 0..9.
inline constexpr const char* kMgDivisionTexts[] = {" 1/1", " 1/2", "1/2T", " 1/4",  "1/4T",
                                                   " 1/8", "1/8T", "1/16", "1/16T", "1/32"};
inline constexpr PopupItem kMgDivisionItems[] = {{"1/1  ", 0}, {"1/2  ", 1}, {"1/2T ", 2}, {"1/4  ", 3}, {"1/4T ", 4},
                                                 {"1/8  ", 5}, {"1/8T ", 6}, {"1/16 ", 7}, {"1/16T", 8}, {"1/32 ", 9}};
static_assert(std::size(kMgDivisionTexts) == std::size(kMgDivisionItems));

// The division's display: one line of five cells.
inline constexpr EditTextDescriptor kMgDivisionStyle = FieldStyle(5, 15, 1, 1.0f, 0.1f);

constexpr ControlRow MgKnob(int32_t x, int32_t y, int32_t id) {
    return KnobRow(x, y, ProgramParam(id), BitmapIdOf("KnobCoverBigUnsigned2Char"), BitmapIdOf("KnobMeterBigUnsigned"),
                   ValueText::kUnsigned, 2, 1.0f, 0.1f);
}

// first: the generator's first id; menu: the click area over the division's display.
template <int32_t First, int32_t MenuX, int32_t MenuY, int32_t MenuW, int32_t MenuH>
inline constexpr ControlRow kMgRows[kMgRowCount] = {
    MgKnob(236, 716, First + kMgRoleFrequency).Range(0, 99).Label(""), // named by its frame
    // The synced times, written 16 - times ("16" for 0, "01" for 15) by the panel.
    MgKnob(236, 716, First + kMgRoleFrequency).Range(0, 15).With(&ControlRow::coarse, 0.15f).Label(""),
    MgKnob(32, 928, First + kMgRoleDelay).Label("DELAY"),
    MgKnob(32, 716, First + kMgRoleIntensity).Label("INTENSITY"),
    // Each target switch flips its own bit of the targets.
    SwitchRow(16, 140, ProgramParam(First + kMgRoleTargets), BitmapIdOf("SwitchEnableDisable")).Label(""),
    SwitchRow(220, 140, ProgramParam(First + kMgRoleTargets), BitmapIdOf("SwitchEnableDisable")).Label(""),
    // A press sends its waveform also when it is the one set.
    SelectRow(16, 348, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormTriangle"), 0).Label(""),
    SelectRow(220, 288, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormSawUp"), 1).Label(""),
    SelectRow(220, 348, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormSawDown"), 2).Label(""),
    SelectRow(16, 408, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormSquare"), 3).Label(""),
    SelectRow(16, 288, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormSine"), 4).Label(""),
    SelectRow(220, 408, ProgramParam(First + kMgRoleWaveform), BitmapIdOf("SwitchMgWaveFormSAndH"), 5).Label(""),
    ToggleRow(220, 588, ProgramParam(First + kMgRoleTempoSync), BitmapIdOf("SwitchEnableDisable")),
    ToggleRow(16, 588, ProgramParam(First + kMgRoleKeySync), BitmapIdOf("SwitchEnableDisable")).Label("KEY SYNC"),
    PopupRow(MenuX, MenuY, MenuW, MenuH, ProgramParam(First + kMgRoleDivision), kMgDivisionItems).Label(""),
    EditTextRow(232, 960, 116, 40, ProgramParam(First + kMgRoleDivision), BitmapIdOf("TextW6H9"), &kMgDivisionStyle,
                ValueText::kUnsigned),
};

// The frames the art draws where the VDF and VDA panels put their title and target plates: the
// pitch generator's own title and targets stand in them.
inline constexpr PanelSection kMgSections[] = {
    {106, 16, 200, 52, "PITCH MG"},
    {42, 74, 160, 40, "OSC 1"},
    {240, 74, 160, 40, "OSC 2"},
    {8, 240, 396, 228, "WAVEFORM"},
    // Its title stays clear of the sync mark above the knob.
    {208, 638, 196, 232, "FREQUENCY"},
};

inline constexpr BitmapId kMgBackground = BitmapIdOf("ContainerBackMg");
inline constexpr PanelTable kMgPitchPanel =
    MakePanelTable(732, 116, 412, 1084, kMgBackground, kMgRows<kProgPitchMgFlagA, 224, 952, 344, 112>, kMgSections);
inline constexpr PanelTable kMgVdfPanel =
    MakePanelTable(732, 116, 412, 1084, kMgBackground, kMgRows<kProgVdfMgFlagA, 220, 948, 116, 40>, kMgSections);
inline constexpr PanelTable kMgVdaPanel =
    MakePanelTable(732, 116, 412, 1084, kMgBackground, kMgRows<kProgVdaMgFlagA, 220, 948, 116, 40>, kMgSections);

// What the art draws the background from: the rows but the synced frequency knob (it stands where
// the free one does) and the click area (over the division's display and past the panel's edge).
constexpr std::array<ControlRow, kMgRowCount - 2> MgArtRows(const ControlRow (&rows)[kMgRowCount]) {
    std::array<ControlRow, kMgRowCount - 2> out{};
    size_t n = 0;
    for (int i = 0; i < kMgRowCount; ++i)
        if (i != kMgSyncedRate && i != kMgDivisionMenu)
            out[n++] = rows[i];
    return out;
}
inline constexpr auto kMgArtRows = MgArtRows(kMgRows<kProgPitchMgFlagA, 224, 952, 344, 112>);
inline constexpr PanelTable kMgArtPanel{732,
                                        116,
                                        412,
                                        1084,
                                        kMgBackground,
                                        kMgArtRows.data(),
                                        static_cast<int32_t>(kMgArtRows.size()),
                                        false,
                                        kMgSections,
                                        static_cast<int32_t>(std::size(kMgSections))};

// In drum-kit mode the pitch generator stands right of the drum-kit key editor.
inline constexpr int32_t kMgPitchDrumsX = 1464;

} // namespace y5panels
