// What a drop stores into a user bank, and the list's context menu with "Copy" and "Paste".
#include <new>
#include <vector>

#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5BrowseShared.h"
#include "framework/Clipboard.h"
#include "framework/DragData.h"
#include "framework/PopupMenu.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/ProgramRecord.h"

using namespace y5::browse;

namespace {

// The record size of a droppable kind.
int RecordSize(int64_t kind) {
    // Any kind that is neither combi nor program gets the drum kit size, so the kind has to pass
    // Droppable before its size is asked for, as DropToUserBank does.
    return kind == kBrowseCombi     ? static_cast<int>(CombiRecord::kSize)
           : kind == kBrowseProgram ? static_cast<int>(ProgramRecord::kSize)
                                    : static_cast<int>(DrumKitRecord::kSize);
}

} // namespace

// Each dropped item of the kind is handled in turn; what one leaves in the bank is what the next
// one finds.
void CY5BrowseLayer::DropToUserBank(const CJelDragData* items, int row, int modifiers, int* effect) {
    *effect = kDropNone;
    if (!host_ || !Droppable(dataKind_) || card_ < 22 || card_ > 25 || !items)
        return;
    const auto bank = static_cast<int32_t>(card_);
    const int size = RecordSize(dataKind_);
    std::vector<uint8_t> dropped, spare;
    try {
        // The drag header and the record behind it are fetched into one buffer; spare holds a
        // record of the bank while its slot is overwritten. Both are allocated before the first
        // store, so running out of memory here leaves the bank as it was.
        dropped.resize(static_cast<size_t>(kDragHeaderSize + size));
        spare.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return;
    }
    const uint8_t* record = dropped.data() + kDragHeaderSize;
    // The host's record operations of the kind, over byte buffers of the kind's size.
    auto store = [&](const uint8_t* bytes, int32_t b, int32_t i) {
        if (dataKind_ == kBrowseCombi)
            host_->StoreCombi(reinterpret_cast<const CombiRecord*>(bytes), b, i);
        else if (dataKind_ == kBrowseProgram)
            host_->StoreProgram(reinterpret_cast<const ProgramRecord*>(bytes), b, i);
        else
            host_->StoreDrumKit(reinterpret_cast<const DrumKitRecord*>(bytes), b, i);
    };
    auto read = [&](uint8_t* bytes, int32_t b, int32_t i) {
        if (dataKind_ == kBrowseCombi)
            host_->ReadCombi(reinterpret_cast<CombiRecord*>(bytes), b, i);
        else if (dataKind_ == kBrowseProgram)
            host_->ReadProgram(reinterpret_cast<ProgramRecord*>(bytes), b, i);
        else
            host_->ReadDrumKit(reinterpret_cast<DrumKitRecord*>(bytes), b, i);
    };
    const uint32_t type = GetDragTypeId(dataKind_);
    for (int n = 0; n < items->GetItemCount(); ++n) {
        // Items of another kind, or whose data cannot be fetched, are passed over without ending
        // the loop.
        if (items->GetItemType(n) != type || !items->GetItemData(n, dropped.data(), kDragHeaderSize + size))
            continue;
        const int code = DropEffect(dropped.data(), modifiers);
        // These two may serve as a slot only after a move or exchange was decided, since
        // DropEffect has then checked them with IsUserSlot; for a copy they are neither checked
        // nor used.
        const auto source = static_cast<int32_t>(ReadLe32(dropped.data() + kDragSourceBank));
        const auto s = static_cast<int32_t>(ReadLe32(dropped.data() + kDragSourceIndex));
        if (code == kDropCopy) {
            store(record, bank, row);
            if (dataKind_ == kBrowseCombi)
                host_->AuditionCombi(bank, row);
            UpdateListItemText(row);
            MarkOnlySelected(row);
            *effect = kDropCopy;
        } else if (code == kDropMove && s != row) {
            // Every item between the source and the drop row moves one place towards the source.
            read(spare.data(), bank, s);
            // With s = 2 and row = 5, step is 1 and k runs 0, 1, 2: slot 3 goes to 2, 4 to 3, 5 to
            // 4, and spare fills slot 5. With s = 5 and row = 2, step is -1: 4 goes to 5, 3 to 4,
            // 2 to 3, and spare fills slot 2. Going away from the source means each slot is read
            // before it is overwritten.
            const int step = row < s ? -1 : 1;
            std::vector<uint8_t> next(static_cast<size_t>(size));
            for (int k = 0; k != row - s; k += step) {
                read(next.data(), bank, s + k + step);
                store(next.data(), bank, s + k);
            }
            store(spare.data(), bank, row);
            // The names of several rows have changed, so a redraw is requested to fill the list
            // anew; RebuildBrowserList then finds the moved item through the selected bank and
            // index.
            selectedBank_ = bank;
            SelectIndex(row);
            SetRedrawRequest(true);
            *effect = kDropMove;
        } else if (code == kDropExchange) {
            // The drop row's record has to be saved before the dropped one replaces it. It goes to
            // the source slot last, so if source and drop row are the same slot, that slot ends
            // with what it held before.
            read(spare.data(), bank, row);
            store(record, bank, row);
            store(spare.data(), source, s);
            UpdateListItemText(row);
            if (source == bank)
                UpdateListItemText(s);
            MarkOnlySelected(row);
            *effect = kDropExchange;
        }
    }
}

// The name is read back from the host by the bank and index in the row's record, so this has to
// run after the store it is meant to show. A row without an item or record is left alone.
void CY5BrowseLayer::UpdateListItemText(int row) {
    CJelCtrlListItem* item = list_ ? list_->GetItem(row) : nullptr;
    if (!item || !item->userData)
        return;
    const auto& record = *static_cast<const BrowserListItem*>(item->userData);
    char name[32] = {};
    ItemName(record.bank, record.index, name);
    item->SetText(name);
    list_->SetDirty(true);
}

// Row `row` becomes the selection, also for the next rebuild of the list.
void CY5BrowseLayer::MarkOnlySelected(int row) {
    const CJelCtrlListItem* item = list_ ? list_->GetItem(row) : nullptr;
    if (!item || !item->userData)
        return;
    const auto& record = *static_cast<const BrowserListItem*>(item->userData);
    selectedBank_ = record.bank;
    selectedIndex_ = record.index;
    SelectListed(record.bank, record.index);
}

// Combis, programs and drum kits ask for clipboard types 0, 1 and 2, so a program on the clipboard
// cannot be pasted over a combi row. Only rows of banks 22 to 25 take a paste.
bool CY5BrowseLayer::CanPaste(int row) const {
    const CJelCtrlListItem* item = list_ ? list_->GetItem(row) : nullptr;
    if (mode_ != kBrowseByCardMode || !host_ || !item || !item->userData)
        return false;
    const auto& record = *static_cast<const BrowserListItem*>(item->userData);
    if (record.bank < 22 || record.bank > 25 || !Droppable(record.kind))
        return false;
    const int32_t clip = record.kind == kBrowseCombi ? 0 : record.kind == kBrowseProgram ? 1 : 2;
    return CJelClipboard::IsDataAvailable(host_->GetClipboardTypeId(clip));
}

int32_t CY5BrowseLayer::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    return menu.TrackPopupMenuId(x, y, GetWindow());
}

// A context click on a row: "Copy" takes any row's item to the clipboard; "Paste" stores the
// clipboard's record into a user row and auditions it.
void CY5BrowseLayer::OnItemContextClick(JelPoint point) {
    if (!menu_ || !list_ || !host_ || !Droppable(dataKind_))
        return;
    const JelRect& r = list_->GetRect();
    // The list wants the point relative to its own corner: a click at 130, 90 on a list whose
    // corner is at 100, 50 looks up the row at 30, 40.
    const int row = list_->GetItemIndexAt(point.x - r.left, point.y - r.top);
    const CJelCtrlListItem* item = list_->GetItem(row);
    if (!item || !item->userData)
        return;
    // A copy, so that the slot acted on stays the one clicked, even if the list is filled anew
    // while the menu is open.
    const BrowserListItem record = *static_cast<const BrowserListItem*>(item->userData);
    menu_->EnableItem(0, true);
    menu_->EnableItem(1, CanPaste(row));
    JelPoint at = point;
    LayerToScreen(at);
    const int32_t chosen = TrackMenu(*menu_, at.x, at.y);
    const int32_t t = CurrentTimbre();
    if (chosen == kMenuCopy) {
        if (dataKind_ == kBrowseCombi)
            host_->CopyCombiToClipboard(record.bank, record.index);
        else if (dataKind_ == kBrowseProgram)
            host_->CopyProgramToClipboard(record.bank, record.index);
        else
            host_->CopyDrumKitToClipboard(record.bank, record.index);
    } else if (chosen == kMenuPaste && CanPaste(row)) {
        // An audition follows only a paste that reports success. CanPaste was asked a second time
        // because the clipboard can change while the menu is open.
        if (dataKind_ == kBrowseCombi && host_->PasteCombiFromClipboard(record.bank, record.index))
            host_->AuditionCombi(record.bank, record.index);
        else if (dataKind_ == kBrowseProgram && host_->PasteProgramFromClipboard(record.bank, record.index))
            host_->AuditionProgram(t, record.bank, record.index);
        else if (dataKind_ == kBrowseDrumKit && host_->PasteDrumKitFromClipboard(record.bank, record.index))
            host_->AuditionDrumKitOnTimbre(t, record.bank, record.index);
        UpdateListItemText(row);
    }
}
