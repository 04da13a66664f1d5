/*
 * Keeps an ordered array of items it owns and maps them onto a grid of equal cells that scrolls by
 * whole lines. A mouse press goes to the control's listener first; if the listener declines it,
 * the point becomes a cell number, and the top line turns that into an item index. The press
 * itself doesn't change the selection: it sends requests through Notify, and the listener decides,
 * for instance by calling SetItemSelected. A listener may alter the list during such a call, so
 * code that goes on afterwards looks its item up again by index. Create must succeed first, since
 * hit testing answers -1 while the cell sizes are zero.
 */
#include "framework/ListBox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/Bitmap.h"
#include "framework/Locks.h"
#include "framework/WindowLayer.h"

namespace {

// Bits of the modifiers argument of the mouse handlers; several may be set at once, so they are
// tested with &.
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kControl = 8;
// |dx| + |dy| of a move after a press that turns it into a drag.
constexpr int kDragDistance = 4;

// Packs a pointer into a Notify argument. Nothing is copied and ownership stays here; some callers
// pass the address of a local variable, which is valid only until Notify returns.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

} // namespace

// --- CJelCtrlListItem ---

void CJelCtrlListItem::SetText(const char* text) {
    CJelUiLock lock;
    // Null counts as empty text. strnlen stops at kMaxText, so longer text is cut there and the
    // source is not read past that point.
    const std::string next = text ? std::string(text, strnlen(text, kMaxText)) : std::string();
    if (next == text_)
        return;
    // Reached only when the text differs, so setting the same text again causes no redraw.
    text_ = next;
    dirty = 1;
}

// Copies the text, cut to fit; maximum includes the terminator, so "Piano" with a maximum of 4
// gives "Pia". An empty text returns null and leaves the destination untouched, so a caller must
// test the result before reading the buffer.
char* CJelCtrlListItem::GetText(char* destination, int maximum) const {
    CJelUiLock lock;
    if (text_.empty() || !destination || maximum < 1)
        return nullptr;
    const size_t n = std::min({text_.size(), static_cast<size_t>(maximum - 1), static_cast<size_t>(kMaxText)});
    std::memcpy(destination, text_.data(), n);
    destination[n] = '\0';
    return destination;
}

// Sets the flag and marks the item alone: the listener isn't told and the list isn't marked dirty.
// CJelCtrlList::SetItemSelected does the latter as well.
void CJelCtrlListItem::SetSelected(bool on) {
    CJelUiLock lock;
    if (selected == (on ? 1 : 0))
        return;
    selected = on ? 1 : 0;
    dirty = 1;
}

// --- CJelCtrlList ---

CJelCtrlList::~CJelCtrlList() {
    CJelUiLock lock;
    ClearItems();
    cellFlags_.clear();
}

bool CJelCtrlList::Create(const ListDescriptor* descriptor, ControlKind kind, int index) {
    CJelUiLock lock;
    // An empty grid would divide by zero in the cell size and the line arithmetic.
    if (!descriptor || !descriptor->fontBitmap || descriptor->w < 1 || descriptor->h < 1 || descriptor->columns < 1 ||
        descriptor->rows < 1)
        return false;
    // The copy comes first because everything below reads descriptor_, and the defaults are filled
    // into the copy, leaving the caller's descriptor unchanged.
    descriptor_ = *descriptor;
    CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
    SetMin(0);
    SetMax(descriptor_.itemLimit);
    topLine_ = 0;
    // Kept as fractions so that the cells fill the whole width: 100 pixels in 3 columns give
    // 33.33, and the columns start at 0, 33 and 66.
    cellWidth_ = static_cast<float>(descriptor_.w) / static_cast<float>(descriptor_.columns);
    cellHeight_ = static_cast<float>(descriptor_.h) / static_cast<float>(descriptor_.rows);
    if (descriptor_.charWidth == 0)
        descriptor_.charWidth = descriptor_.fontBitmap->GetWidth();
    // A zero height is derived from a font bitmap of 128 equal strips, one above the other: 1024
    // pixels give 8.
    if (descriptor_.charHeight == 0)
        descriptor_.charHeight = descriptor_.fontBitmap->GetHeight() / 128;
    // Centres the text in the cell, less the inset. A cell height of 20, characters of 8 and an
    // inset of 2 give 10 - 4 - 2 = 4. It needs the character height settled above.
    if (descriptor_.textOffsetY == 0)
        descriptor_.textOffsetY =
            static_cast<int>(cellHeight_ * 0.5f) - descriptor_.charHeight / 2 - descriptor_.cellInsetY;
    cellFlags_.assign(static_cast<size_t>(GetVisibleCellCount()), 1);
    SetDirty(true);
    Enable(false);
    perCellBackground_ = 0;
    drawNow_ = 1;
    return true;
}

// Destroys the items, so pointers from AddItem, InsertItem or GetItem become invalid. It neither
// takes the lock nor marks the list dirty; that is left to the caller.
void CJelCtrlList::ClearItems() { items_.clear(); }

void CJelCtrlList::Destroy() {
    CJelUiLock lock;
    ClearItems();
    SetDirty(true);
    cellFlags_.clear();
    descriptor_ = ListDescriptor{};
    pressState_ = pressing_ = 0;
    pressedItem_ = -1;
    CJelControl::Destroy();
}

// Restores the rule that an item's index field equals its place in the array. Items before `from`
// have not moved and are skipped; the others now belong in another cell, so they are marked for
// redrawing.
void CJelCtrlList::Renumber(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) {
        items_[i]->index = static_cast<int32_t>(i);
        items_[i]->dirty = 1;
    }
}

CJelCtrlListItem* CJelCtrlList::AddItem() {
    CJelUiLock lock;
    // InsertItem takes the UI lock again while it is held here, so the lock has to be re-entrant.
    // Many methods below rely on this too.
    return InsertItem(GetItemCount());
}

// An index equal to the item count appends. The list owns the returned item, and its address
// survives later insertions because the array holds pointers. Null means a bad index, a full list
// or no memory; in the last case the list has been emptied and earlier item pointers are dead.
CJelCtrlListItem* CJelCtrlList::InsertItem(int index) {
    CJelUiLock lock;
    if (index < 0 || index > GetItemCount())
        return nullptr;
    // A limit of zero or less means no limit.
    if (descriptor_.itemLimit > 0 && GetItemCount() >= descriptor_.itemLimit)
        return nullptr;
    try {
        auto item = std::make_unique<CJelCtrlListItem>();
        // Taken before the move below, which leaves `item` null.
        CJelCtrlListItem* raw = item.get();
        items_.insert(items_.begin() + index, std::move(item));
        Renumber(static_cast<size_t>(index));
        SetDirty(true);
        return raw;
    } catch (const std::bad_alloc&) {
        // The array is left in an unknown state: drop it rather than keep a half-grown one.
        ClearItems();
        SetDirty(true);
        return nullptr;
    }
}

bool CJelCtrlList::RemoveItem(int index) {
    CJelUiLock lock;
    if (index < 0 || index >= GetItemCount())
        return false;
    items_.erase(items_.begin() + index);
    Renumber(static_cast<size_t>(index));
    // When the last item goes, the inner minimum is -1 and the outer maximum brings the top line
    // back to 0.
    topLine_ = std::max(0, std::min(topLine_, GetItemCount() - 1));
    SetDirty(true);
    return true;
}

// The checked way to an item: an index outside the list, including the -1 of a failed hit test,
// gives null, so callers pass such results in without testing them first.
CJelCtrlListItem* CJelCtrlList::GetItem(int index) const {
    CJelUiLock lock;
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

int CJelCtrlList::GetFirstSelectedIndex() const {
    CJelUiLock lock;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->selected)
            return static_cast<int>(i);
    return -1;
}

// Changes the selection directly, without asking the listener, so a listener can call it to carry
// out a kListRequestSelect.
void CJelCtrlList::SetItemSelected(int index, bool selected) {
    CJelUiLock lock;
    if (CJelCtrlListItem* item = GetItem(index))
        item->SetSelected(selected);
    SetDirty(true);
}

void CJelCtrlList::RequestDeselectAll() {
    CJelUiLock lock;
    // By index: the listener may change the list while it answers.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CJelCtrlListItem* item = GetItem(i); item && item->selected)
            Notify(kListRequestSelect, 0, Ptr(item));
}

// Asks for a selection change: mode 0 selects this item alone, 1 adds it, 2 toggles it. A disabled
// or missing item is ignored, and in mode 0 the old selection then stays too. With no listener
// nothing changes.
void CJelCtrlList::RequestSelectItem(int index, int mode) {
    CJelUiLock lock;
    CJelCtrlListItem* item = GetItem(index);
    if (!item || !item->enabled)
        return;
    switch (mode) {
    case 0:
        RequestDeselectAll();
        // Fetched again because the listener may have removed or replaced the item while answering
        // the deselect requests.
        if ((item = GetItem(index)))
            Notify(kListRequestSelect, 1, Ptr(item));
        break;
    case 1:
        if (!item->selected)
            Notify(kListRequestSelect, 1, Ptr(item));
        break;
    case 2:
        Notify(kListRequestSelect, item->selected ? 0 : 1, Ptr(item));
        break;
    default:
        break;
    }
}

// Closes a batch of selection requests, so the listener can react once to the finished selection
// rather than to each request.
void CJelCtrlList::NotifySelectionDone() {
    CJelUiLock lock;
    SetDirty(true);
    Notify(kListSelectionDone, 0, 0);
}

// Passes a code and two arguments to the listener and returns its answer, or false without one.
// What a and b hold depends on the code; for kListRequestSelect they are the wanted state and the
// item pointer.
bool CJelCtrlList::Notify(int code, intptr_t a, intptr_t b) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnListNotify(this, code, a, b);
}

// Clearing first keeps at most one item current. A bad index, or current false, therefore leaves
// none.
void CJelCtrlList::SetCurrentItem(int index, bool current) {
    CJelUiLock lock;
    ClearCurrentItem();
    if (CJelCtrlListItem* item = GetItem(index)) {
        item->current = current ? 1 : 0;
        item->dirty = 1;
    }
}

void CJelCtrlList::ClearCurrentItem() {
    CJelUiLock lock;
    for (auto& item : items_)
        if (item->current) {
            item->current = 0;
            item->dirty = 1;
        }
}

int CJelCtrlList::GetCurrentIndex() const {
    CJelUiLock lock;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->current)
            return static_cast<int>(i);
    return -1;
}

// A line is the unit of scrolling: a row holding `columns` items, or in column-major order a
// column holding `rows` items.
int CJelCtrlList::GetItemsPerLine() const { return descriptor_.columnMajor ? descriptor_.rows : descriptor_.columns; }

int CJelCtrlList::GetVisibleLineCount() const {
    return descriptor_.columnMajor ? descriptor_.columns : descriptor_.rows;
}

void CJelCtrlList::MarkAllItemsDirty() {
    for (auto& item : items_)
        item->dirty = 1;
}

void CJelCtrlList::SetTopLine(int line) {
    CJelUiLock lock;
    const int perLine = GetItemsPerLine();
    const int lineCount =
        perLine < 1 ? 0 : static_cast<int>(static_cast<float>(GetItemCount()) / static_cast<float>(perLine) + 0.5f);
    line = std::max(std::min(line, lineCount - 1), 0);
    if (line == topLine_)
        return;
    topLine_ = line;
    // Every visible cell now shows a different item, so none of the old drawing can be kept.
    MarkAllItemsDirty();
    SetDirty(true);
}

void CJelCtrlList::ScrollToItem(int index, int mode) {
    CJelUiLock lock;
    const int line = GetLineOfItem(index);
    const int visible = GetVisibleLineCount();
    if (mode == 0) {
        if (line < topLine_)
            SetTopLine(line);
        else if (line >= topLine_ + visible)
            SetTopLine(std::min(line - visible / 2, GetItemCount() - visible));
    } else if (mode == 1 && visible > 0) {
        SetTopLine(line / visible * visible);
    }
    SetDirty(true);
}

bool CJelCtrlList::IsItemOutOfView(int index) const {
    CJelUiLock lock;
    const int line = GetLineOfItem(index);
    return line < topLine_ || line >= topLine_ + GetVisibleLineCount();
}

int CJelCtrlList::GetItemIndexAt(int x, int y) {
    CJelUiLock lock;
    return GetItemOfCell(HitTestCell(x, y));
}

bool CJelCtrlList::OnKey(void*, int, const void*) { return false; }

int CJelCtrlList::GetLineOfItem(int index) const {
    const int perLine = GetItemsPerLine();
    return perLine < 1 ? 0 : index / perLine;
}

// Adds the control's rectangle origin, whereas HitTestCell takes points relative to the control's
// own corner. Multiplying before cutting to an integer keeps rounding errors from adding up across
// the cells.
void CJelCtrlList::GetCellPosition(JelPoint& p, int column, int row) const {
    p.x = GetRect().left + static_cast<int>(cellWidth_ * static_cast<float>(column));
    p.y = GetRect().top + static_cast<int>(cellHeight_ * static_cast<float>(row));
}

void CJelCtrlList::GetCellOfItem(int& column, int& row, int number) const {
    if (descriptor_.columnMajor) {
        column = number / std::max(descriptor_.rows, 1);
        row = number % std::max(descriptor_.rows, 1);
    } else {
        column = number % std::max(descriptor_.columns, 1);
        row = number / std::max(descriptor_.columns, 1);
    }
}

// The number counts cells from the first visible one; the top line is not added here.
void CJelCtrlList::GetItemPosition(JelPoint& p, int number) const {
    int column = 0, row = 0;
    GetCellOfItem(column, row, number);
    GetCellPosition(p, column, row);
}

// Returns the cell number under a point relative to the control, or -1 before the cells have a
// size. dx and dy receive the cell's corner minus the point: with cells 50 wide, x = 120 falls in
// column 2 and dx is 100 - 120 = -20.
int CJelCtrlList::HitTestCell(int x, int y, int* dx, int* dy) {
    if (cellWidth_ <= 0.0f || cellHeight_ <= 0.0f)
        return -1;
    const int column = static_cast<int>(static_cast<float>(x) / cellWidth_);
    const int row = static_cast<int>(static_cast<float>(y) / cellHeight_);
    if (dx)
        *dx = static_cast<int>(cellWidth_ * static_cast<float>(column)) - x;
    if (dy)
        *dy = static_cast<int>(cellHeight_ * static_cast<float>(row)) - y;
    return descriptor_.columnMajor ? descriptor_.rows * column + row
                                   : descriptor_.columns * row + column;
}

int CJelCtrlList::GetItemOfCell(int cell) const {
    if (cell < 0 || cell >= GetVisibleCellCount())
        return -1;
    const int index = cell + topLine_ * GetItemsPerLine();
    return index < GetItemCount() ? index : -1;
}

// The reverse of GetItemOfCell. The range is checked first because IsItemOutOfView does not check
// its index.
int CJelCtrlList::GetCellOfIndex(int index) const {
    if (index < 0 || index >= GetItemCount() || IsItemOutOfView(index))
        return -1;
    return index - topLine_ * GetItemsPerLine();
}

// Converts by way of screen coordinates; a control without a layer gets the screen point itself.
JelPoint CJelCtrlList::ToLayer(int x, int y) const {
    JelPoint p{x, y};
    ControlToScreen(p);
    if (CJelWindowLayer* layer = GetLayer())
        layer->ScreenToLayer(p);
    return p;
}

bool CJelCtrlList::OnLButtonDown(CJelMouse*, int x, int y, int modifiers) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    const int index = GetItemIndexAt(x, y);
    // Sent even over empty space, with index -1. The press then continues as an ordinary one, and
    // the item is looked up only afterwards because the listener may have changed the list.
    if (modifiers & kControl) {
        JelPoint p = ToLayer(x, y);
        Notify(kListContextClick, index, Ptr(&p));
    }
    pressState_ = 0;
    CJelCtrlListItem* item = GetItem(index);
    if (!item || !item->enabled)
        return true;
    if (!descriptor_.extendedSelection || !(modifiers & (kCommand | kShift))) {
        // Pressing an item that is already selected leaves the selection alone, so several
        // selected items are still selected if the press turns into a drag.
        if (!item->selected) {
            RequestSelectItem(index, 0);
            NotifySelectionDone();
        }
        pressState_ = 1;
    } else if (modifiers & kCommand) {
        pressState_ = 2; // the release toggles the item
    } else {
        // Shift extends from the first selected item, or from item 0 when there is none, in either
        // direction: with item 2 selected, a press on 5 asks for 2 to 5. Items selected outside
        // that range stay selected.
        const int first = std::max(GetFirstSelectedIndex(), 0);
        for (int i = std::min(first, index); i <= std::max(first, index); ++i)
            RequestSelectItem(i, 1);
        NotifySelectionDone();
        pressState_ = 3;
    }
    pressedItem_ = index;
    pressPoint_ = JelPoint{x, y};
    pressing_ = 1;
    return true;
}

bool CJelCtrlList::OnLButtonDblClk(CJelMouse*, int x, int y, int modifiers) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDblClk(this, x, y, modifiers))
        return true;
    const int index = GetItemIndexAt(x, y);
    if (index < 0)
        return false;
    // Does nothing for a disabled item, which isn't activated below either, though the click still
    // counts as handled.
    RequestSelectItem(index, 0);
    CJelCtrlListItem* item = GetItem(index);
    if (item && item->enabled)
        Notify(kListItemActivated, index, Ptr(item));
    return true;
}

bool CJelCtrlList::OnMouseMove(CJelMouse*, int x, int y, int modifiers) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    // The distance is the sum of both axes: a move of 2 and 1 is still a click, while 3 and 1
    // reaches 4 and starts the drag.
    if (!pressing_ || std::abs(x - pressPoint_.x) + std::abs(y - pressPoint_.y) < kDragDistance)
        return false;
    // Cleared before the listener is called, so one press starts at most one drag, and a toggle
    // waiting for the release is dropped.
    pressing_ = 0;
    pressState_ = 0;
    if (!descriptor_.dragSource)
        return false;
    JelPoint screen{x, y};
    ControlToScreen(screen);
    ListDragStart start{pressedItem_, screen.x, screen.y, 0, 0};
    // The offsets tell the listener where in the cell the pointer is, measured at the current
    // point rather than at the press.
    HitTestCell(x, y, &start.cellOffsetX, &start.cellOffsetY);
    Notify(kListDragStart, pressedItem_, Ptr(&start));
    return true;
}

bool CJelCtrlList::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnRButtonDown(this, x, y, modifiers))
        return true;
    const int index = GetItemIndexAt(x, y);
    // contextOnPress_ chooses whether the press or the release reports the context click, so a
    // click is reported once. On the press it must hit an item; the release also reports empty
    // space, with index -1.
    if (index >= 0 && contextOnPress_) {
        JelPoint p = ToLayer(x, y);
        Notify(kListContextClick, index, Ptr(&p));
    }
    return false;
}

bool CJelCtrlList::OnRButtonUp(CJelMouse*, int x, int y, int modifiers) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnRButtonUp(this, x, y, modifiers))
        return true;
    if (!contextOnPress_) {
        JelPoint p = ToLayer(x, y);
        Notify(kListContextClick, GetItemIndexAt(x, y), Ptr(&p));
    }
    return true;
}

bool CJelCtrlList::OnCaptureLost(CJelMouse*) {
    CJelUiLock lock;
    if (CJelControlListener* listener = GetListener())
        listener->OnEditFinished(this);
    return true;
}

// The four drag handlers leave the decision to the listener and pass the point on unconverted.
// Without a listener they return false and leave *effect as it was.
bool CJelCtrlList::OnCtrlDragEnter(void*, const CJelDragData* data, int x, int y, int modifiers, int* effect) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDragEnter(this, data, x, y, modifiers, effect);
}

bool CJelCtrlList::OnCtrlDragOver(void*, const CJelDragData* data, int x, int y, int modifiers, int* effect) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDragOver(this, data, x, y, modifiers, effect);
}

bool CJelCtrlList::OnCtrlDragLeave(void*) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDragLeave(this);
}

bool CJelCtrlList::OnCtrlDrop(void*, const CJelDragData* data, int x, int y, int modifiers, int* effect) {
    CJelUiLock lock;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnDrop(this, data, x, y, modifiers, effect);
}
