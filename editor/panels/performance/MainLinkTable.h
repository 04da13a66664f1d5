// The Main page's link column, left of the performance table in Combi and Multi: the view switch
// (track detail or all tracks), all-on and all-off, and one link switch per track. Every switch
// drives the host's link state, not a parameter; the switches carry their own captions.
#pragma once

#include <iterator>

#include "editor/kit/PanelRows.h"

namespace y5panels {

enum MainLinkRow { kLinkView, kLinkAllOn, kLinkAllOff, kLinkTrack0, kMainLinkRowCount = kLinkTrack0 + 8 };

// The link switches lie a track strip's height apart, level with the strips.
inline constexpr int32_t kLinkPitch = 136;

constexpr ControlRow LinkSwitch(int32_t x, int32_t y, const char* frames) {
    return SwitchRow(x, y, ParamRef{}, BitmapIdOf(frames)).Label("");
}

inline constexpr ControlRow kMainLinkRows[] = {
    LinkSwitch(0, 0, "SwitchPerfTable"),
    LinkSwitch(12, 64, "SwitchAllOn"),
    LinkSwitch(80, 64, "SwitchAllOff"),
    LinkSwitch(24, 108 + 0 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 1 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 2 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 3 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 4 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 5 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 6 * kLinkPitch, "SwitchLinkPart"),
    LinkSwitch(24, 108 + 7 * kLinkPitch, "SwitchLinkPart"),
};
static_assert(std::size(kMainLinkRows) == kMainLinkRowCount);

// The column's background follows the view: this one beside the all-tracks table (view 1), the
// other beside the track detail (view 0). Both are drawn from the same rows.
inline constexpr PanelTable kMainLinkPanel =
    MakePanelTable(0, 92, 144, 1108, BitmapIdOf("ContainerBackPerfLink"), kMainLinkRows);
inline constexpr PanelTable kMainLinkDetailPanel =
    MakePanelTable(0, 92, 144, 1108, BitmapIdOf("ContainerBackPerfLinkTable"), kMainLinkRows);

} // namespace y5panels
