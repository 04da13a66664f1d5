// The editor's requests to open and close the sound browser, the state each browser kind keeps,
// and the end of the auditions when a browser layer goes away.
#include <algorithm>
#include <cstring>

#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "records/BankTable.h"

namespace {

bool IsBrowserKind(int32_t kind) {
    return kind >= 0 && kind < kBrowserKindCount;
}

} // namespace

// Gives null for a kind outside 0..8. Otherwise the pointer refers to the host's own record, so
// later changes to that kind show through it.
const BrowserState* CY5Host::GetBrowserState(int32_t kind) const {
    return IsBrowserKind(kind) ? &browserStates_[static_cast<size_t>(kind)] : nullptr;
}

// With kind 2 open, asking for 2 again closes it, while asking for 4 switches straight to
// OpenBrowser without passing through EndBrowsing. An invalid kind closes too.
void CY5Host::ToggleBrowser(int32_t kind, const BrowserState* state) {
    if (!IsBrowserKind(kind) || kind == browserKind_)
        EndBrowsing();
    else
        OpenBrowser(kind, state);
}

void CY5Host::EndBrowsing() {
    const int32_t timbre = GetCurrentTimbre();
    // Cleared before the revert, so BrowserListsPrograms already answers false for every kind
    // while auditions are undone.
    browserKind_ = -1;
    RevertAllAuditions();
    if (mainListener_)
        mainListener_->OpenBrowserKind(-1);
    NotifyListeners(&CY5HostListener::OnBrowserKindChanged, timbre, -1);
}

void CY5Host::OpenBrowser(int32_t kind, const BrowserState* state) {
    // Set before the state is stored, because SetBrowserState checks it to decide whether to
    // notify. An invalid kind touches no record but is still announced as none.
    browserKind_ = IsBrowserKind(kind) ? kind : kBrowserKindNone;
    const int32_t timbre = GetCurrentTimbre();
    if (IsBrowserKind(kind)) {
        BrowserState& stored = browserStates_[static_cast<size_t>(kind)];
        // Other kinds, when no state is given, reopen with what their record already holds.
        if (!state && (kind == kBrowserOsc1Multisound || kind == kBrowserOsc2Multisound || kind == kBrowserDrumSound)) {
            // The browser opens on the sound the current timbre plays there.
            const bool drum = kind == kBrowserDrumSound;
            const LibraryKind item = drum ? kLibraryDrumSound : kLibraryMultisound;
            int32_t bank = drum                             ? GetDrumKeySoundBank(timbre)
                           : kind == kBrowserOsc1Multisound ? GetOsc1MultisoundBank(timbre)
                                                            : GetOsc2MultisoundBank(timbre);
            int32_t index = drum                             ? GetDrumKeySoundIndex(timbre)
                            : kind == kBrowserOsc1Multisound ? GetOsc1MultisoundIndex(timbre)
                                                             : GetOsc2MultisoundIndex(timbre);
            bank = std::clamp(bank, 0, kLibraryBankCount - 1);
            // The lower bound is applied last for the sake of an empty bank: a count of 0 gives
            // min(index, -1) = -1, then 0. With 100 entries, index 120 becomes 99.
            index = std::max<int32_t>(0, std::min<int32_t>(index, static_cast<int32_t>(y5::BankCount(item, bank)) - 1));
            // The category lookup relies on the bank and index having been limited above.
            stored.Set(BrowserState::kCategoryFilter,
                       drum ? GetDrumSoundCategory(bank, index) : GetMultisoundCategory(bank, index));
            stored.Set(BrowserState::kCharacterFilter, 0);
            stored.Set(BrowserState::kDataKind, drum ? kBrowserListsDrumSounds : kBrowserListsMultisounds);
            stored.Set(BrowserState::kBank, bank);
            stored.Set(BrowserState::kIndex, index);
            stored.Set(BrowserState::kDiskFlag, y5::IsDiskBank(bank) ? 1 : 0);
            // Bits set earlier survive: a mask of 0x08 becomes 0xFF.
            stored.Set(BrowserState::kMask, stored.Get(BrowserState::kMask) | BrowserState::kSeededMask);
        }
        if (state) {
            SetBrowserState(kind, state);
        } else {
            const BrowserState own = stored; // the copy reads and writes the same record
            SetBrowserState(kind, &own);
        }
    }
    if (mainListener_)
        mainListener_->OpenBrowserKind(browserKind_);
    NotifyListeners(&CY5HostListener::OnBrowserKindChanged, timbre, browserKind_);
}

// Merges only the fields the incoming mask selects: 0x30 copies the bank and index bytes and
// leaves the others as they were. A null state or invalid kind changes nothing.
void CY5Host::SetBrowserState(int32_t kind, const BrowserState* state) {
    if (!IsBrowserKind(kind) || !state)
        return;
    BrowserState& stored = browserStates_[static_cast<size_t>(kind)];
    const uint32_t mask = state->Get(BrowserState::kMask);
    for (size_t bit = 0; bit < BrowserState::kMaskedFields.size(); ++bit) {
        const uint32_t selector = 1u << bit;
        // Bit 6 is skipped for the copy, yet it still enters the stored mask below.
        if ((mask & selector) && selector != BrowserState::kNeverCopied) {
            const y5::ByteRange field = BrowserState::kMaskedFields[bit];
            std::memcpy(stored.Bytes(field), state->Bytes(field), field.size);
        }
    }
    // Bits accumulate, so a field once marked as holding a value stays marked after a narrower
    // update.
    stored.Set(BrowserState::kMask, stored.Get(BrowserState::kMask) | mask);
    // Any open browser is enough for this notification, but only the state of kind 0 triggers it.
    if (browserKind_ != kBrowserKindNone && kind == kBrowserCombi)
        NotifyListeners(&CY5HostListener::OnBrowserStateChanged, GetCurrentTimbre(),
                        static_cast<int32_t>(state->Get(BrowserState::kDataKind)));
}

// Unlike EndBrowsing, this can leave a valid kind current, and it does not itself announce the
// change to the listeners.
void CY5Host::EndAudition(int32_t kind) {
    browserKind_ = IsBrowserKind(kind) ? kind : kBrowserKindNone;
    RevertAllAuditions();
}

bool CY5Host::BrowserListsPrograms(int32_t kind) {
    // The range test must come first: with no browser open, a kind of -1 would equal browserKind_
    // and index outside the array. A closed browser gives false even if its stored state lists
    // programs.
    return kind >= 0 && kind < kBrowserKindCount && browserKind_ == kind &&
           browserStates_[static_cast<size_t>(kind)].Get(BrowserState::kDataKind) == kBrowserListsPrograms;
}
