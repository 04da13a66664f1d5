// Library items dragged over the browser's list: which drop a row would take, shown while the
// pointer moves, and the drop itself.
#include <array>
#include <cstring>

#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5BrowseShared.h"
#include "framework/DragData.h"

using namespace y5::browse;

namespace {

constexpr int kCommand = 2;
constexpr int kOption = 4;

// The drag types of the five data kinds; only combis, programs and drum kits are ever accepted.
constexpr std::array<uint32_t, 5> kDragTypes = {CJelDragData::MakeTypeId("Y5C "), CJelDragData::MakeTypeId("Y5P "),
                                                CJelDragData::MakeTypeId("Y5S "), CJelDragData::MakeTypeId("Y5D "),
                                                CJelDragData::MakeTypeId("Y5K ")};

} // namespace

uint32_t CY5BrowseLayer::GetDragTypeId(int64_t kind) {
    return kind >= 0 && kind < static_cast<int64_t>(kDragTypes.size()) ? kDragTypes[static_cast<size_t>(kind)] : 0;
}

// A slot that holds an item of the data kind in a user bank: U01..U04 (U01 and U02 for drum kits).
bool CY5BrowseLayer::IsUserSlot(int64_t bank, int64_t index) const {
    const int64_t last = dataKind_ == kBrowseDrumKit ? 23 : 25;
    return bank >= 22 && bank <= last && index >= 0 && index < ItemCount(bank);
}

// Another browser's item, or Option, copies; this browser's own item moves with Command and is
// exchanged without. A move or exchange needs its source in a user slot of the kind, and a move
// one in the bank shown: a forged header is refused.
int CY5BrowseLayer::DropEffect(const uint8_t* header, int modifiers) const {
    if (card_ < 22 || card_ > 25)
        return kDropNone;
    if (std::memcmp(header, instanceId_.data(), 16) != 0 || (modifiers & kOption))
        return kDropCopy;
    const int64_t bank = ReadLe32(header + kDragSourceBank), index = ReadLe32(header + kDragSourceIndex);
    if (!IsUserSlot(bank, index))
        return kDropNone;
    if (modifiers & kCommand)
        return bank == card_ ? kDropMove : kDropNone;
    return kDropExchange;
}

// The header of the first item of the data kind's drag type that has one.
bool CY5BrowseLayer::ReadDragHeader(const CJelDragData* items, uint8_t* header) const {
    const uint32_t type = GetDragTypeId(dataKind_);
    for (int i = 0; items && i < items->GetItemCount(); ++i)
        if (items->GetItemType(i) == type && items->GetItemData(i, header, kDragHeaderSize))
            return true;
    return false;
}

bool CY5BrowseLayer::OnDragEnter(CJelControl* control, const CJelDragData*, int x, int y, int, int*) {
    if (!list_ || control != list_.get())
        return false;
    const int row = list_->GetItemIndexAt(x, y);
    if (row < 0 || row == list_->GetCurrentIndex())
        return false;
    list_->SetCurrentItem(row, true);
    list_->SetDirty(true);
    return true;
}

bool CY5BrowseLayer::OnDragOver(CJelControl* control, const CJelDragData* items, int x, int y, int modifiers,
                                int* effect) {
    if (!list_ || control != list_.get())
        return false;
    int result = kDropNone;
    bool changed = false;
    const int row = list_->GetItemIndexAt(x, y);
    if (row >= 0 && row != list_->GetCurrentIndex()) {
        list_->SetCurrentItem(row, true);
        changed = true;
    }
    uint8_t header[kDragHeaderSize];
    if (mode_ == kBrowseByCardMode && Droppable(dataKind_) && row >= 0 && ReadDragHeader(items, header))
        result = DropEffect(header, modifiers);
    list_->SetDropMarker(result != kDropNone);
    list_->SetDirty(true);
    if (effect)
        *effect = result;
    return changed;
}

bool CY5BrowseLayer::OnDragLeave(CJelControl* control) {
    if (!list_ || control != list_.get())
        return false;
    list_->ClearCurrentItem();
    list_->SetDirty(true);
    return true;
}

bool CY5BrowseLayer::OnDrop(CJelControl* control, const CJelDragData* items, int x, int y, int modifiers, int* effect) {
    int result = kDropNone;
    if (effect)
        *effect = kDropNone;
    if (!list_ || control != list_.get() || mode_ != kBrowseByCardMode)
        return false;
    const int row = list_->GetItemIndexAt(x, y);
    if (card_ >= 22 && card_ <= 25 && row >= 0)
        DropToUserBank(items, row, modifiers, &result);
    list_->ClearCurrentItem();
    list_->SetDropMarker(result != kDropNone);
    list_->SetDirty(true);
    if (effect)
        *effect = result;
    return true;
}
