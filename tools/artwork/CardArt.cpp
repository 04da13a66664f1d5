// A card is a tall card with a cut corner and contacts, a disk a square with a metal shutter. Both
// carry the same face: the bank label large, in dark on its family's colour, then the kind of bank
// and how many programs and combis it holds. The card picker's pages draw them at the click areas
// of the picker's own table, with each bank's name under its picture.
#include "tools/artwork/CardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "editor/layers/Y5CardLayout.h"
#include "records/BankTable.h"
#include "tools/artwork/PaintKit.h"
#include "tools/artwork/Palette.h"

namespace artwork {
namespace {

// The families follow each other from bank 0: the cards Y01..Y21, the card N01, the user banks
// and the disks.
struct BankFamily {
    int last; // the family's last bank
    const char* kind;
    const char* access;
    uint32_t colour;
};
constexpr BankFamily kFamilies[] = {
    {kBankY21, "CARD", "READ ONLY", 0x3A8EE6},
    {kBankN01, "CARD", "READ ONLY", 0x3FBF9A},
    {kBankU04, "USER", "WRITABLE", 0xB07CE8},
    {kBankR11, "DISK", "READ ONLY", 0xE8A33A},
};

const BankFamily& FamilyOf(int bank) {
    for (const BankFamily& family : kFamilies)
        if (bank <= family.last)
            return family;
    return kFamilies[std::size(kFamilies) - 1];
}

// Nothing smaller than 26 layout pixels, which still reads at the smallest usual scale.
constexpr double kSmallType = 26;
constexpr uint32_t kInk = kPanelDark; // text on a family colour
constexpr uint32_t kShutter = 0x8C96A0;

std::string CountLine(int64_t count, const char* what) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(count), what);
    return text;
}

// The face every picture carries, in the box (x, y, w, h) below the shape's own top part.
void BankFace(cairo_t* cr, double x, double y, double w, double h, int bank) {
    const BankFamily& family = FamilyOf(bank);
    const double band = h * 0.44;
    SetColor(cr, family.colour);
    RoundRect(cr, x, y, w, band, 8);
    cairo_fill(cr);
    CentredText(cr, y5::BankLabel(bank), x, y, w, band, std::min(w * 0.34, band * 0.62), kInk);
    const double line = (h - band) / 3;
    CentredText(cr, family.kind, x, y + band, w, line, kSmallType, family.colour);
    CentredText(cr, CountLine(y5::BankCount(kLibraryProgram, bank), "PROG"), x, y + band + line, w, line, kSmallType,
                kText, false);
    CentredText(cr, CountLine(y5::BankCount(kLibraryCombi, bank), "COMBI"), x, y + band + 2 * line, w, line, kSmallType,
                kText, false);
}

// The outline of a card or disk: rounded corners, the top right one cut off.
void Body(cairo_t* cr, double x, double y, double w, double h, double radius, double cut, uint32_t colour) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + radius, y);
    cairo_line_to(cr, x + w - cut, y);
    cairo_line_to(cr, x + w, y + cut);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    SetColor(cr, kFace);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Mix(kFace, colour, 0.55));
    cairo_stroke(cr);
}

void PaintCard(cairo_t* cr, double x, double y, double w, double h, int bank) {
    const uint32_t colour = FamilyOf(bank).colour;
    const double cut = w * 0.16;
    Body(cr, x, y, w, h, 14, cut, colour);
    const double inset = w * 0.07, top = cut + 6, contacts = h * 0.1;
    BankFace(cr, x + inset, y + top, w - 2 * inset, h - top - contacts - 2 * inset, bank);
    constexpr int kContacts = 7;
    constexpr double kGap = 6;
    const double width = (w - 2 * inset - (kContacts - 1) * kGap) / kContacts;
    SetColor(cr, Mix(kFace, colour, 0.4));
    for (int i = 0; i < kContacts; ++i)
        cairo_rectangle(cr, x + inset + i * (width + kGap), y + h - inset - contacts, width, contacts);
    cairo_fill(cr);
}

void PaintDisk(cairo_t* cr, double x, double y, double w, double h, int bank) {
    Body(cr, x, y, w, h, 10, w * 0.07, FamilyOf(bank).colour);
    // The shutter, with the window it slides over.
    const double shutterX = x + w * 0.26, shutterW = w * 0.48, shutterH = h * 0.2;
    SetColor(cr, kShutter);
    cairo_rectangle(cr, shutterX, y + 2, shutterW, shutterH);
    cairo_fill(cr);
    SetColor(cr, kPanelDark);
    cairo_rectangle(cr, shutterX + shutterW * 0.62, y + shutterH * 0.18, shutterW * 0.2, shutterH * 0.64);
    cairo_fill(cr);
    // The paper label.
    const double inset = w * 0.07, top = shutterH + h * 0.03;
    SetColor(cr, kFaceLight);
    RoundRect(cr, x + inset, y + top, w - 2 * inset, h - top - inset, 8);
    cairo_fill(cr);
    BankFace(cr, x + inset + 6, y + top + 6, w - 2 * inset - 12, h - top - inset - 12, bank);
}

void PaintBank(cairo_t* cr, const GhostRect& area, int bank) {
    if (y5::IsDiskBank(bank))
        PaintDisk(cr, area.x, area.y, area.w, area.h, bank);
    else
        PaintCard(cr, area.x, area.y, area.w, area.h, bank);
}

// A page of the picker: its pictures with their names, and the two page switches, the one of the
// page shown lit in its family's colour.
void PaintPage(cairo_t* cr, const ArtRecipe& recipe, int32_t page) {
    SetColor(cr, kPanelDark);
    cairo_paint(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kPanelEdge);
    cairo_rectangle(cr, 1, 1, recipe.width - 2, recipe.height - 2);
    cairo_stroke(cr);
    const int pictures = page == y5cards::kCardPage ? y5cards::kCardPictures : y5cards::kDiskPictures;
    const int names = page == y5cards::kCardPage ? y5cards::kCardLabels : y5cards::kDiskLabels;
    for (int i = 0; i < y5cards::kGroups[static_cast<size_t>(pictures)].count; ++i) {
        const int bank = y5cards::BankOf(pictures, i);
        PaintBank(cr, y5cards::kGroups[static_cast<size_t>(pictures)].areas[i], bank);
        const GhostRect& name = y5cards::kGroups[static_cast<size_t>(names)].areas[i];
        CentredText(cr, y5::BankLabel(bank), name.x, name.y, name.w, name.h, y5cards::kNameTypeSize, kText);
    }
    const char* switches[] = {"CARDS", "DISKS"};
    const uint32_t lit[] = {FamilyOf(kBankY01).colour, FamilyOf(kBankR01).colour};
    for (int32_t p = 0; p < y5cards::kPageSwitchCount; ++p) {
        const GhostRect& a = y5cards::kPageSwitchAreas[static_cast<size_t>(p)];
        SetColor(cr, p == page ? lit[p] : kFace);
        RoundRect(cr, a.x, a.y, a.w, a.h, 12);
        cairo_fill(cr);
        CentredText(cr, switches[p], a.x, a.y, a.w, a.h, 32, p == page ? kInk : kText);
    }
}

} // namespace

void PaintCardPage(cairo_t* cr, const ArtRecipe& recipe) {
    PaintPage(cr, recipe, y5cards::kCardPage);
}

void PaintDiskPage(cairo_t* cr, const ArtRecipe& recipe) {
    PaintPage(cr, recipe, y5cards::kDiskPage);
}

void PaintBankPicture(cairo_t* cr, const ArtRecipe& recipe) {
    const int number = recipe.variant % 100;
    const int bank = recipe.variant >= 100 ? kBankR01 + number - 1 : number - 1;
    PaintBank(cr, GhostRect{0, 0, recipe.width, recipe.height}, bank);
}

// Each frame: the label on a chip of the family's colour, then the kind of bank and whether the
// editor can write into it.
void PaintBankDetailStrip(cairo_t* cr, const ArtRecipe& recipe) {
    const double w = recipe.width, h = recipe.height;
    for (int bank = 0; bank < recipe.FrameCount(); ++bank) {
        const BankFamily& family = FamilyOf(bank);
        const double y = bank * h;
        SetColor(cr, kPanel);
        cairo_rectangle(cr, 0, y, w, h);
        cairo_fill(cr);
        SetColor(cr, family.colour);
        RoundRect(cr, 4, y + 6, 84, h - 12, 8);
        cairo_fill(cr);
        CentredText(cr, y5::BankLabel(bank), 4, y + 6, 84, h - 12, 30, kInk);
        LeftText(cr, family.kind, 100, std::round(y + h * 0.44), kSmallType, family.colour);
        LeftText(cr, family.access, 100, std::round(y + h * 0.9), kSmallType, kText);
    }
}

} // namespace artwork
