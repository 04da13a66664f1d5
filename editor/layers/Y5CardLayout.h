// Where the card picker's pictures, names and page switches lie, in layer pixels (the picker covers
// the upper bar and the band, from the window's top left). The picker's click areas and the art of
// its two page backgrounds are both made from these tables, so that a name drawn on the page is
// always the name that takes the click.
//
// Pure data: read by the editor and by the art generator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "editor/kit/ControlDescriptors.h"

namespace y5cards {

constexpr int kCardCount = 21; // Y01..Y21, banks 0..20
constexpr int kDiskCount = 11; // R01..R11, banks 26..36
constexpr int kFirstDiskBank = 26;
constexpr int kPageSwitchCount = 2;

// The picker's pages: its card-layer option.
enum Page : int32_t { kCardPage = 0, kDiskPage = 1 };

// The five groups of click areas, in the order they are made.
enum Group : int { kCardPictures = 0, kCardLabels, kDiskPictures, kDiskLabels, kPageSwitches, kAreaGroupCount };

constexpr int kCardWidth = 196, kCardHeight = 296;
constexpr int kDiskWidth = 272, kDiskHeight = 292;
// A bank's name under its picture ("Y01", "R11"): every name has three characters, so every name
// box has the size of three characters at the names' type size.
constexpr int kNameWidth = 128, kNameHeight = 56;
constexpr int kNameTypeSize = 40;

constexpr int kCardColumns[] = {232, 592, 952, 1308, 1668, 2028, 2384};
constexpr int kCardRows[] = {108, 556, 1008};
constexpr int kCardNameRows[] = {452, 904, 1352};
constexpr int kDiskColumns[] = {228, 644, 1060, 1472, 1888, 2304};
constexpr int kDiskRows[] = {276, 876};
constexpr int kDiskNameRows[] = {620, 1220};

constexpr GhostRect NameUnder(int pictureX, int pictureWidth, int y) {
    return {pictureX + (pictureWidth - kNameWidth) / 2, y, kNameWidth, kNameHeight};
}

// The n areas area(0) .. area(n - 1).
template <size_t n, typename Area> constexpr std::array<GhostRect, n> Areas(Area area) {
    std::array<GhostRect, n> areas{};
    for (size_t i = 0; i < n; ++i)
        areas[i] = area(static_cast<int>(i));
    return areas;
}

// Cards in three rows of seven, disks in rows of six.
constexpr auto kCardPictureAreas = Areas<kCardCount>([](int i) {
    return GhostRect{kCardColumns[i % 7], kCardRows[i / 7], kCardWidth, kCardHeight};
});
constexpr auto kCardNameAreas =
    Areas<kCardCount>([](int i) { return NameUnder(kCardColumns[i % 7], kCardWidth, kCardNameRows[i / 7]); });
constexpr auto kDiskPictureAreas = Areas<kDiskCount>([](int i) {
    return GhostRect{kDiskColumns[i % 6], kDiskRows[i / 6], kDiskWidth, kDiskHeight};
});
constexpr auto kDiskNameAreas =
    Areas<kDiskCount>([](int i) { return NameUnder(kDiskColumns[i % 6], kDiskWidth, kDiskNameRows[i / 6]); });

// Page 0 (cards) above page 1 (disks).
constexpr std::array<GhostRect, kPageSwitchCount> kPageSwitchAreas = {{{2784, 656, 216, 132}, {2788, 884, 208, 136}}};

// Each group's areas and control kind; the index of an area is the card, disk or page it stands for.
struct GroupRow {
    uint32_t kind;
    const GhostRect* areas;
    int count;
    int32_t page; // the page whose controls these are; -1 on both
};
constexpr std::array<GroupRow, kAreaGroupCount> kGroups = {{
    {MakeControlKind("gy5c"), kCardPictureAreas.data(), kCardCount, kCardPage},
    {MakeControlKind("gtcn"), kCardNameAreas.data(), kCardCount, kCardPage},
    {MakeControlKind("gr3f"), kDiskPictureAreas.data(), kDiskCount, kDiskPage},
    {MakeControlKind("gtfn"), kDiskNameAreas.data(), kDiskCount, kDiskPage},
    {MakeControlKind("gwlo"), kPageSwitchAreas.data(), kPageSwitchCount, -1},
}};

// The bank a picture or name of a group stands for.
constexpr int32_t BankOf(int group, int index) {
    return group == kDiskPictures || group == kDiskLabels ? kFirstDiskBank + index : index;
}

} // namespace y5cards
