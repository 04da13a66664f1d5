// The browser's Search: the category filters, the match rule, the search over the whole library
// and the category switches.
#include <array>
#include <cstdint>

#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5BrowseShared.h"

using namespace y5::browse;

namespace {

// The order in which Search visits the banks: N01, the user banks, the cards, the disks.
constexpr std::array<int32_t, CY5BrowseLayer::kBankCount> kBrowseOrder = {
    21, 22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
    14, 15, 16, 17, 18, 19, 20, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The exclusive groups of the character bits, by bit / 2.
constexpr std::array<uint32_t, 8> kCharacterGroups = {0x0003, 0x000C, 0x0030, 0x00C0, 0x0F00, 0x0F00, 0xF000, 0xF000};

// UpdateCharacterSwitches adds the switch number to these ids, so the sixteen bitmaps of each run
// must keep consecutive ids in switch order.
constexpr BitmapId kFirstCombiCharacter = BitmapIdOf("BrowserSwitchCBChar_01");
constexpr BitmapId kFirstProgramCharacter = BitmapIdOf("BrowserSwitchPGChar_01");

} // namespace

// An item matches when it carries every selected category, and an empty filter accepts all items
// of a known kind. Masking the item's bits out of the filter leaves what it lacks: filter 0x5
// against categories 0x7 leaves 0, a match; against 0x1 it leaves 0x4, no match.
bool CY5BrowseLayer::Matches(int32_t bank, int32_t index) const {
    switch (dataKind_) {
    case kBrowseCombi:
    case kBrowseProgram: {
        const bool combi = dataKind_ == kBrowseCombi;
        // Instruments take the low 16 bits and characters the bits above; the filters are packed
        // the same way below, so one test covers both.
        const uint32_t key =
            (combi ? host_->GetCombiInstCategory(bank, index) : host_->GetProgramInstCategory(bank, index)) |
            static_cast<uint32_t>(combi ? host_->GetCombiCharCategory(bank, index)
                                        : host_->GetProgramCharCategory(bank, index))
                << 16;
        return ((instrumentFilter_ | characterFilter_ << 16) & ~key) == 0;
    }
    // These kinds have no characters, so a leftover characterFilter_ has no effect on them.
    case kBrowseMultisound:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetMultisoundCategory(bank, index))) == 0;
    case kBrowseDrumSound:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetDrumSoundCategory(bank, index))) == 0;
    case kBrowseDrumKit:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetDrumKitCategory(bank, index))) == 0;
    default:
        return false;
    }
}

void CY5BrowseLayer::SetInstrumentFilter(uint32_t mask, bool redraw) {
    instrumentFilter_ = mask;
    if (redraw)
        SetRedrawRequest(true);
}

void CY5BrowseLayer::SetCharacterFilter(uint32_t mask, bool redraw) {
    characterFilter_ = mask;
    if (redraw)
        SetRedrawRequest(true);
}

void CY5BrowseLayer::UpdateInstrumentSwitches() {
    if (mode_ != kBrowseSearchMode)
        return;
    for (int i = 0; i < static_cast<int>(groups_[kGroupInstrument].size()); ++i)
        SetSwitch(GetControl(kGroupInstrument, i), IsInstrumentBitSet(i));
}

void CY5BrowseLayer::UpdateCharacterSwitches() {
    if (mode_ != kBrowseSearchMode)
        return;
    // The combi and program kinds label their character switches by the data kind.
    BitmapId first = -1;
    // Both data tabs share one set of switches, so the faces must follow dataKind_; for other
    // classes first stays -1 and the bitmaps are left alone.
    if (classId_ == 0 || classId_ == 1 || classId_ == 6 || classId_ == 7)
        first = dataKind_ == kBrowseCombi ? kFirstCombiCharacter : kFirstProgramCharacter;
    for (int i = 0; i < static_cast<int>(groups_[kGroupCharacter].size()); ++i) {
        CJelControl* control = GetControl(kGroupCharacter, i);
        if (control && first >= 0)
            control->SetBitmap(Bitmap(first + i), true);
        SetSwitch(control, IsCharacterBitSet(i));
    }
}

// Shift outside a write browser narrows the search, so a category that no listed item carries is
// disabled: adding it would empty the list. With found bits 0x5, only switches 0 and 2 stay
// enabled.
void CY5BrowseLayer::UpdateCategoryEnabling() {
    const bool shift = (modifiers_ & kShift) != 0;
    for (int i = 0; i < static_cast<int>(groups_[kGroupInstrument].size()); ++i) {
        if (writeFlag_ && shift)
            continue; // a write browser keeps its instrument switches as they are
        SetEnabled(GetControl(kGroupInstrument, i), !shift || (foundInstrument_ >> i & 1u));
    }
    for (int i = 0; i < static_cast<int>(groups_[kGroupCharacter].size()); ++i) {
        bool enabled = true;
        if (shift && writeFlag_) {
            // A write browser picks categories to store, so the found masks do not apply: a
            // character is barred while its partner is selected, and a negative partner means
            // there is none.
            const int partner = GetPartnerCharacterBit(i);
            enabled = partner < 0 || !(characterFilter_ >> partner & 1u);
        } else if (shift) {
            enabled = (foundCharacter_ >> i & 1u) != 0;
        }
        SetEnabled(GetControl(kGroupCharacter, i), enabled);
    }
}

// Gathers the union of the matches' categories while listing them; the masks restart at 0 so that
// nothing of the previous search remains. Rows are only appended here, never removed.
void CY5BrowseLayer::SearchFill() {
    foundInstrument_ = 0;
    foundCharacter_ = 0;
    for (const int32_t bank : kBrowseOrder) {
        if (GetCardFlags(bank) & 2u)
            continue;
        for (int32_t index = 0; index < ItemCount(bank); ++index) {
            if (!Matches(bank, index))
                continue;
            AppendListItem(bank, index);
            switch (dataKind_) {
            case kBrowseCombi:
                foundInstrument_ |= host_->GetCombiInstCategory(bank, index);
                foundCharacter_ |= host_->GetCombiCharCategory(bank, index);
                break;
            case kBrowseProgram:
                foundInstrument_ |= host_->GetProgramInstCategory(bank, index);
                foundCharacter_ |= host_->GetProgramCharCategory(bank, index);
                break;
            case kBrowseMultisound:
                foundInstrument_ |= host_->GetMultisoundCategory(bank, index);
                break;
            case kBrowseDrumSound:
                foundInstrument_ |= host_->GetDrumSoundCategory(bank, index);
                break;
            // Only drum kits get here, because Matches rejects unknown kinds.
            default:
                foundInstrument_ |= host_->GetDrumKitCategory(bank, index);
                break;
            }
        }
    }
    UpdateCategoryEnabling();
}

// Without Shift a click selects one category (one per group for the characters); with Shift it
// adds or removes the category.
void CY5BrowseLayer::OnInstrumentSwitch(int i) {
    if (!IsInstrumentBitUsable(i))
        return;
    const uint32_t bit = 1u << i, f = instrumentFilter_;
    const bool shift = (modifiers_ & kShift) != 0;
    uint32_t next;
    // From 0x5, switch 0 gives 0x1 without Shift and 0x4 with it. A plain click on the only
    // selected category gives 0, which lifts the filter.
    if (f & bit)
        next = shift ? f & ~bit : (f == bit ? 0 : bit);
    else
        next = shift ? f | bit : bit;
    SetInstrumentFilter(next, true);
}

void CY5BrowseLayer::OnCharacterSwitch(int i) {
    if (i < 0 || i >= layout_.counts[kGroupCharacter])
        return;
    // Eight entries of two switches each allow at most 16 characters. Bits 8 to 11 form one group
    // of four, as do bits 12 to 15.
    const uint32_t bit = 1u << i, group = kCharacterGroups[static_cast<size_t>(i / 2)], f = characterFilter_;
    const bool shift = (modifiers_ & kShift) != 0;
    uint32_t next;
    // Shift toggles the bit alone, so a group can come to hold several. A plain click changes only
    // its own group: from 0x0011, switch 1 gives 0x0012 and switch 4 gives 0x0001.
    if (shift)
        next = f & bit ? f & ~bit : f | bit;
    else if ((f & bit) && (f & group) == bit)
        next = f & ~group; // the only selected bit of its group: the group empties
    else
        next = (f & ~group) | bit;
    SetCharacterFilter(next, true);
    // The partner test reads characterFilter_, so it has to run again after each change.
    if (writeFlag_)
        UpdateCategoryEnabling();
}

// Makes the selected item's categories the filters, so that the search finds the item and its
// like. With no valid selection the earlier filters stay and Search opens with them.
void CY5BrowseLayer::SearchFromSelection() {
    if (mode_ != kBrowseByCardMode || !host_)
        return;
    const int64_t bank = GetSelectedBank(), index = GetSelectedItemIndex();
    if (bank >= 0 && index >= 0 && IsValidIndex(index)) {
        const auto b = static_cast<int32_t>(bank), i = static_cast<int32_t>(index);
        switch (dataKind_) {
        case kBrowseCombi:
            SetInstrumentFilter(host_->GetCombiInstCategory(b, i), false);
            SetCharacterFilter(host_->GetCombiCharCategory(b, i), false);
            break;
        case kBrowseProgram:
            SetInstrumentFilter(host_->GetProgramInstCategory(b, i), false);
            SetCharacterFilter(host_->GetProgramCharCategory(b, i), false);
            break;
        case kBrowseMultisound:
            SetInstrumentFilter(host_->GetMultisoundCategory(b, i), false);
            break;
        case kBrowseDrumSound:
            SetInstrumentFilter(host_->GetDrumSoundCategory(b, i), false);
            break;
        default:
            SetInstrumentFilter(host_->GetDrumKitCategory(b, i), false);
            break;
        }
    }
    // Comes last so that the new filters are in place when the mode changes.
    SetBrowseMode(kBrowseSearchMode, true);
}
