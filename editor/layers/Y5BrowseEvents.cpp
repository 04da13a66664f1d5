// The browser's control events, its list's notifications, the auditions and the buttons.
#include <cstdint>

#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5BrowseShared.h"
#include "framework/MouseListener.h"

using namespace y5::browse;

// The modifiers the mouse saw last; a change of Shift changes which categories can be chosen.
void CY5BrowseLayer::RefreshModifiers() {
    CJelMouse* mouse = CJelMouse::Get();
    if (!mouse)
        return;
    const auto modifiers = static_cast<uint32_t>(mouse->state.modifiers);
    if (modifiers == modifiers_)
        return;
    // The exclusive or leaves the bits that differ, so a change of another modifier is stored
    // without the categories being enabled anew.
    const bool shiftChanged = ((modifiers ^ modifiers_) & kShift) != 0;
    modifiers_ = modifiers;
    if (shiftChanged)
        UpdateCategoryEnabling();
}

// The modifiers are polled here, so a Shift pressed without a click is noticed too. Idle time is
// then handed to each control; the groups hold null where CreateControls could not make one.
void CY5BrowseLayer::OnIdle(uint32_t elapsedMs) {
    RefreshModifiers();
    for (auto& group : groups_)
        for (auto& control : group)
            if (control)
                control->Idle(elapsedMs);
    if (list_)
        list_->Idle(elapsedMs);
    if (scrollBar_)
        scrollBar_->Idle(elapsedMs);
}

bool CY5BrowseLayer::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    CY5LayerBase::OnLButtonDown(mouse, x, y, modifiers);
    return true;
}

bool CY5BrowseLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CY5LayerBase::OnMouseMove(mouse, x, y, modifiers);
    return true;
}

// Events are sorted by the kind in the control's tag. The scroll bar and the buttons come before
// the press test, because a line number is not negative and would be dropped there; switches act
// on the press report alone.
void CY5BrowseLayer::OnValueChanged(CJelControl* control, int value) {
    if (!control)
        return;
    RefreshModifiers(); // a Shift+click counts even before the next idle pass
    const ControlTag tag = control->GetTag();
    const bool press = value < 0; // a switch reports its press with bit 31 set
    if (tag.kind == kScrollBarKind) {
        if (list_ && scrollBar_) {
            list_->SetTopLine(value);
            scrollBar_->SetValue(value, true);
        }
        return;
    }
    if (tag.kind == kGroupKinds[kGroupButton]) {
        OnButton(tag.index);
        return;
    }
    if (!press)
        return;
    // The tag's index is the control's place in its group, as CreateControls assigned it. Write
    // bank switch i stands for bank 22 + i, so switch 3 makes bank 25 the target.
    if (tag.kind == kGroupKinds[kGroupSwitch])
        OnSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupInstrument])
        OnInstrumentSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupCharacter])
        OnCharacterSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupCard])
        OnCardSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupWriteBank])
        SetTargetBank(22 + tag.index, true);
}

// True means the notification was dealt with, even if it changed nothing; another control or an
// unknown code gives false.
bool CY5BrowseLayer::OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) {
    if (!list_ || control != list_.get())
        return false;
    // What b points to depends on the code: an item for kListRequestSelect, a JelPoint for
    // kListContextClick. The item must not be followed before the code is known.
    auto* item = reinterpret_cast<CJelCtrlListItem*>(b);
    switch (code) {
    case kListRequestSelect:
        if (!item)
            return true;
        // A deselection only takes the mark off the row; selectedBank_ and selectedIndex_ keep the
        // last item chosen.
        if (a == 0) {
            item->SetSelected(false);
            list_->SetDirty(true);
        } else if (list_->GetFirstSelectedItem() != item) {
            // Reached only if the row is not already the first selected one, so asking for the
            // same row again does not restart its audition.
            item->SetSelected(true);
            list_->SetDirty(true);
            if (item->userData) {
                const auto& record = *static_cast<const BrowserListItem*>(item->userData);
                selectedBank_ = record.bank;
                selectedIndex_ = record.index;
                Audition(record);
            }
        }
        return true;
    case kListSelectionDone:
        // The info fields and the solo button read the bank and index that the selection request
        // stored, so they are brought up to date after it.
        UpdateInfoFields(true);
        UpdateSoloButton(true);
        return true;
    case kListItemActivated:
        OnOkButton();
        return true;
    case kListContextClick:
        if (b)
            OnItemContextClick(*reinterpret_cast<const JelPoint*>(b));
        return true;
    case kListScrollIntoView:
        if (scrollBar_ && a >= scrollBar_->GetMin() && a <= scrollBar_->GetMax()) {
            list_->SetTopLine(static_cast<int>(a));
            scrollBar_->SetValue(static_cast<int>(a), true);
        }
        return true;
    default:
        return false;
    }
}

// Classes 6, 7 and 8 skip the audition of a combi, a program and a drum kit respectively;
// selecting a row there only changes the selection. A combi is auditioned without a timbre, the
// other kinds on the current one.
void CY5BrowseLayer::Audition(const BrowserListItem& item) {
    if (!host_)
        return;
    const int32_t t = CurrentTimbre();
    switch (dataKind_) {
    case kBrowseCombi:
        if (classId_ != 6)
            host_->AuditionCombi(item.bank, item.index);
        break;
    case kBrowseProgram:
        if (classId_ != 7)
            host_->AuditionProgram(t, item.bank, item.index);
        break;
    case kBrowseMultisound:
        host_->AuditionMultisound(t, item.bank, item.index);
        break;
    case kBrowseDrumSound:
        host_->AuditionDrumSound(t, item.bank, item.index);
        break;
    case kBrowseDrumKit:
        if (classId_ != 8)
            host_->AuditionDrumKit(t, item.bank, item.index);
        break;
    default:
        break;
    }
}

// The host is used unchecked, so the caller has to test host_ first, as OnCancelButton and
// OnDestroy do. What is reverted follows the data kind at the time of the call.
void CY5BrowseLayer::UndoAudition() {
    switch (dataKind_) {
    case kBrowseCombi:
        host_->RevertCombiAudition();
        break;
    case kBrowseProgram:
        host_->RevertProgramAudition(CurrentTimbre());
        break;
    case kBrowseMultisound:
        host_->RevertMultisoundAudition();
        break;
    case kBrowseDrumSound:
        host_->RevertDrumSoundAudition();
        break;
    case kBrowseDrumKit:
        host_->RevertDrumKitAudition();
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::OnSwitch(int index) {
    switch (index) {
    case kCombiTab:
        OnCombiTab();
        break;
    case kProgramTab:
        OnProgramTab();
        break;
    case kSearchSwitch:
        SearchFromSelection();
        break;
    case kCardSwitch:
        OnBrowseSwitch(kBrowseCards);
        break;
    case kDiskSwitch:
        OnBrowseSwitch(kBrowseDisks);
        break;
    case kClearInstrument:
        SetInstrumentFilter(0, true);
        break;
    case kClearCharacter:
        SetCharacterFilter(0, true);
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::OnBrowseSwitch(int64_t subMode) {
    if (mode_ == kBrowseByCardMode && subMode_ == subMode)
        return;
    // The sub-mode opens on the card of its first switch, unless a valid selection lies in a bank
    // that has a switch there too: with an item of bank 3 selected and a switch for card 3, card 3
    // opens.
    int64_t target = GetCardOfSwitch(subMode, 0).card;
    const int64_t bank = GetSelectedBank();
    if (bank >= 0 && IsValidIndex(GetSelectedItemIndex()))
        for (int i = 0; i < layout_.counts[kGroupCard]; ++i)
            if (GetCardOfSwitch(subMode, i).card == bank)
                target = bank;
    // SetBrowseMode can itself fall back to card 0 when the present card is empty, so the target
    // card is set after it and wins.
    if (mode_ != kBrowseByCardMode)
        SetBrowseMode(kBrowseByCardMode, false);
    subMode_ = subMode;
    // Forced, because the sub-mode can change while the card stays the same, and that needs a
    // redraw too.
    SetCard(target, true);
}

void CY5BrowseLayer::OnCardSwitch(int i) {
    const int64_t card = GetCardOfSwitch(subMode_, i).card;
    if (card < 0 || card >= kBankCount || !CardHasItems(card))
        return;
    SetCard(card, true);
}

void CY5BrowseLayer::OnButton(int index) {
    switch (index) {
    case kSoloButton:
        OnSoloButton();
        break;
    case kCancelButton:
    case kCloseButton:
        OnCancelButton();
        break;
    case kApplyButton:
        OnApplyButton();
        break;
    case kOkButton:
        OnOkButton();
        break;
    default:
        break;
    }
}

// Combis lie outside the range tested here, and with the range kept the default case can only be a
// drum kit. The flag itself lives in the host: it is toggled there and read back by
// UpdateSoloButton.
void CY5BrowseLayer::OnSoloButton() {
    if (!HasAuditionSolo() || !host_ || dataKind_ < kBrowseProgram || dataKind_ > kBrowseDrumKit)
        return;
    switch (dataKind_) {
    case kBrowseProgram:
        host_->SetProgramAuditionSolo(host_->GetProgramAuditionSolo() ? 0 : 1, 1);
        break;
    case kBrowseMultisound:
        // A selected multisound is auditioned again after the toggle; the other kinds only switch
        // the flag.
        host_->SetMultisoundAuditionSolo(host_->GetMultisoundAuditionSolo() ? 0 : 1);
        if (GetSelectedItemIndex() >= 0)
            host_->AuditionMultisound(CurrentTimbre(), static_cast<int32_t>(selectedBank_),
                                      static_cast<int32_t>(selectedIndex_));
        break;
    case kBrowseDrumSound:
        host_->SetDrumSoundAuditionSolo(host_->GetDrumSoundAuditionSolo() ? 0 : 1);
        break;
    default:
        host_->SetDrumKitAuditionSolo(host_->GetDrumKitAuditionSolo() ? 0 : 1);
        break;
    }
    UpdateSoloButton(true);
}

void CY5BrowseLayer::OnCancelButton() {
    if (!host_)
        return;
    UndoAudition();
    host_->EndBrowsing();
}

// The item is taken from the list's marks and not from selectedIndex_, so nothing is applied while
// the chosen item is not among the rows. With writeFlag_ set the slot is written and takes the
// filters as its categories; otherwise the slot is loaded.
void CY5BrowseLayer::OnApplyButton() {
    const int64_t bank64 = GetSelectedBank(), index64 = GetSelectedItemIndex();
    if (!host_ || bank64 < 0 || index64 < 0)
        return;
    const auto bank = static_cast<int32_t>(bank64), index = static_cast<int32_t>(index64);
    const int32_t t = CurrentTimbre();
    switch (dataKind_) {
    case kBrowseCombi:
        if (writeFlag_) {
            host_->WriteCombi(bank, index);
            host_->SetCombiInstCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
            host_->SetCombiCharCategory(bank, index, static_cast<uint16_t>(characterFilter_));
        } else {
            host_->LoadCombi(bank, index);
        }
        break;
    case kBrowseProgram:
        if (writeFlag_) {
            host_->WriteTimbreProgram(t, bank, index);
            host_->SetProgramInstCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
            host_->SetProgramCharCategory(bank, index, static_cast<uint16_t>(characterFilter_));
        } else {
            host_->LoadProgramToTimbre(t, bank, index, 0);
            host_->AuditionProgram(t, bank, index);
        }
        break;
    case kBrowseMultisound:
        host_->LoadMultisoundToOsc(t, static_cast<int32_t>(oscillator_), bank, index);
        host_->AuditionMultisound(t, bank, index);
        break;
    case kBrowseDrumSound:
        host_->LoadDrumSoundToKey(t, bank, index);
        host_->AuditionDrumSound(t, bank, index);
        break;
    case kBrowseDrumKit:
        if (writeFlag_) {
            host_->WriteTimbreDrumKit(t, bank, index);
            host_->SetDrumKitCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
        } else {
            host_->LoadDrumKitToTimbre(t, bank, index);
            host_->AuditionDrumKitOnTimbre(t, bank, index);
        }
        break;
    default:
        break;
    }
}

// Browsing ends even if no row was selected and nothing could be applied.
void CY5BrowseLayer::OnOkButton() {
    OnApplyButton();
    if (host_)
        host_->EndBrowsing();
}

// The data tabs of the combi and program browsers.
void CY5BrowseLayer::SwitchDataTab(int64_t kind) {
    // The index belongs to the kind being left. If it stayed, the next rebuild could select
    // whatever item stands at the same place in the new kind.
    if (list_)
        for (int i = 0; i < list_->GetItemCount(); ++i)
            list_->SetItemSelected(i, false);
    selectedIndex_ = -1;
    SetDataKind(kind, true);
    // Saved after the change, so that the state kept with the host names the new kind.
    SaveBrowserState();
}
