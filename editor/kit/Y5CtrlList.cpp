/*
 * Paints the sound list and turns mouse and key input into selection and scroll requests. Update
 * decides whether a paint is due and hands over to Draw, which has DrawItemContent paint one cell
 * at a time into a shared offscreen and copies the result into place. The input handlers do not
 * scroll or select directly: they go through RequestSelectItem and Notify, so scrolling rests with
 * the listener. The base layer holds the painting loop and the navigation; the derived list adds
 * the look of an item and the state of a drag over it.
 */
#include "editor/kit/Y5CtrlList.h"

#include <cstdio>

#include "framework/ControlHelpers.h"
#include "framework/EditTextEngine.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"
#include "records/BankTable.h"

namespace {

constexpr JelColor kEnabledText = 0xFFFFFFFF;
constexpr JelColor kDisabledText = 0x7FFFFFFF;

} // namespace

// --- CQRVCtrlList ---

CQRVCtrlList::CQRVCtrlList() = default;
// Defined here because the header only forward-declares CJelOffscreenContext, and destroying the
// unique_ptr cell_ needs the complete type.
CQRVCtrlList::~CQRVCtrlList() = default;

CJelCtrlListItem* CQRVCtrlList::GetFirstSelectedItem() const {
    const int index = GetFirstSelectedIndex();
    return index >= 0 ? GetItem(index) : nullptr;
}

void CQRVCtrlList::Draw(CJelDrawContext* context, bool now) {
    if (!context || !IsVisible())
        return;
    const ListDescriptor& d = GetDescriptor();
    const int margin = GetFrameMargin();
    const JelRect& frame = GetFrameRect();
    context->ClearRect(frame);
    // The source origin moves back by the margin to keep the picture in step with the frame rect:
    // source x 20 with margin 3 starts reading at 17.
    if (d.backgroundBitmap)
        context->DrawBitmapImage(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                 d.backgroundBitmap, d.backgroundSourceX - margin, d.backgroundSourceY - margin);
    const int w = static_cast<int>(CellWidth()), h = static_cast<int>(CellHeight());
    for (int cell = 0; cell < GetVisibleCellCount(); ++cell) {
        const int index = GetItemOfCell(cell);
        // A cell without an item is skipped, so the background just painted stays visible there.
        if (index < 0 || w < 1 || h < 1)
            continue;
        // One offscreen serves the whole loop, so each cell must be copied out before the next
        // item is drawn over it.
        if (!y5::PrepareOffscreen(cell_, w, h))
            return;
        CJelCtrlListItem* item = GetItem(index);
        DrawItemContent(cell_.get(), item, JelRect{0, 0, w, h});
        item->dirty = 0;
        JelPoint p{};
        GetItemPosition(p, cell);
        context->DrawBitmapImage(p.x, p.y, w, h, cell_->GetBitmap(), 0, 0);
    }
    if (GetLayer())
        GetLayer()->InvalidateRect(frame, now);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

void CQRVCtrlList::Update(bool force, bool now) {
    CJelWindowLayer* layer = GetLayer();
    if (!layer)
        return;
    if (!IsVisible()) {
        // A hidden list only puts the background back where it stood, and only while an erase is
        // pending.
        if (!IsErasePending())
            return;
        CJelDrawContext* context = layer->GetOffscreen();
        const ListDescriptor& d = GetDescriptor();
        context->ClearRect(GetFrameRect());
        if (d.backgroundBitmap)
            context->DrawBitmap(GetFrameRect(), d.backgroundBitmap, d.backgroundSourceX - GetFrameMargin(),
                                d.backgroundSourceY - GetFrameMargin());
        CJelControl::Update(force, now); // clears the pending erase and invalidates
        return;
    }
    if (!IsDirty() && !force)
        return;
    // Cleared before drawing, so a dirty mark set while Draw runs survives to the next update.
    SetDirty(false);
    Draw(layer->GetOffscreen(), now);
}

bool CQRVCtrlList::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    const bool handled = CJelCtrlList::OnLButtonDown(mouse, x, y, modifiers);
    // Asking for focus only when it is absent leaves an existing focus index alone.
    if (!HasKeyFocus())
        SetKeyFocus(0);
    return handled;
}

bool CQRVCtrlList::OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) {
    if (y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonUp(this, x, y, modifiers))
        return true;
    if (pressState_ == 2) {
        const int index = GetItemIndexAt(x, y);
        const CJelCtrlListItem* item = GetItem(index);
        if (item && (!restricted_ || item->selectable)) {
            RequestSelectItem(index, 2);
            NotifySelectionDone();
        }
    }
    pressState_ = 0;
    pressing_ = 0;
    return true;
}

bool CQRVCtrlList::OnMouseWheel(CJelMouse*, int, int, int axis, int delta, int) {
    if (axis != (GetDescriptor().columnMajor ? 0 : 1))
        return false;
    Notify(kListScrollIntoView, GetTopLine() + (delta < 1 ? 1 : -1), 0);
    return true;
}

// The search starts one step away from `from`, so -1 with step 1 begins at item 0. With items 1
// and 4 selectable, 1 finds 4 going forward and -1 going back. A step of 0 would never end.
int CQRVCtrlList::NextSelectable(int from, int step) const {
    for (int i = from + step; i >= 0 && i < GetItemCount(); i += step)
        if (GetItem(i)->selectable)
            return i;
    return -1;
}

bool CQRVCtrlList::DoKeyDown(int character, int, int) {
    enum : int { kReturn = 13, kLeft = 28, kRight = 29, kUp = 30, kDown = 31 };
    const int s = GetFirstSelectedIndex(), count = GetItemCount();
    const bool columnMajor = GetDescriptor().columnMajor != 0;
    const int rows = GetDescriptor().rows, columns = GetDescriptor().columns;
    int next = -1;
    if (s < 0) {
        // With nothing selected there is no place to move from: a restricted list takes its first
        // selectable item for Up as well as Down, an unrestricted one takes item 0 for any arrow.
        if (restricted_ && (character == kUp || character == kDown))
            next = NextSelectable(-1, 1);
        else if (!restricted_ && character >= kLeft && character <= kDown)
            next = count > 0 ? 0 : -1;
        else {
            Notify(kListKeyNotHandled, s, character);
            return false;
        }
        if (next < 0)
            return true;
    } else if (character == kReturn) {
        RequestSelectItem(s, 0);
        if (CJelCtrlListItem* item = GetItem(s); item && item->enabled)
            Notify(kListItemActivated, s, reinterpret_cast<intptr_t>(item));
        return true;
    } else if (restricted_) {
        if (character != kUp && character != kDown) {
            Notify(kListKeyNotHandled, s, character);
            return false;
        }
        next = NextSelectable(s, character == kDown ? 1 : -1);
        if (next < 0)
            return true;
    } else {
        // The step depends on how items fill the grid. Column-major with 10 rows, Right goes from
        // 3 to 13; row-major with 3 columns, Down goes from 4 to 7.
        switch (character) {
        case kLeft:
            next = s - (columnMajor ? rows : 1);
            break;
        case kRight:
            next = s + (columnMajor ? rows : 1);
            break;
        case kUp:
            next = s - (columnMajor ? 1 : columns);
            break;
        case kDown:
            next = s + (columnMajor ? 1 : columns);
            break;
        default:
            Notify(kListKeyNotHandled, s, character);
            return false;
        }
        // A move past either end keeps the selection: with 12 items, 9 + 10 = 19 falls back to 9.
        // The requests below still go out for that item.
        if (next < 0 || next >= count)
            next = s;
    }
    RequestSelectItem(next, 0);
    if (IsItemOutOfView(next)) {
        // The listener scrolls by lines: the line that brings the item just into view.
        const int line = GetLineOfItem(next);
        Notify(kListScrollIntoView, line < GetTopLine() ? line : line - GetVisibleLineCount() + 1, 0);
    }
    NotifySelectionDone();
    return true;
}

bool CQRVCtrlList::DoSecondaryKeyDown(int character, int virtualKey, int modifiers) {
    return DoKeyDown(character, virtualKey, modifiers);
}

// --- CY5CtrlList ---

bool CY5CtrlList::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    // Each real mouse move restarts the count that CountMove raises, so GetMoveCount tells how
    // often it was called since the pointer last moved.
    moveCount_ = 0;
    return CQRVCtrlList::OnMouseMove(mouse, x, y, modifiers);
}

void CY5CtrlList::DrawItemContent(CJelDrawContext* context, CJelCtrlListItem* item, const JelRect& cell) {
    if (!context || !item)
        return;
    const ListDescriptor& d = GetDescriptor();
    const int ix = d.cellInsetX, iy = d.cellInsetY;
    const int w = (cell.right - cell.left) - 2 * ix, h = (cell.bottom - cell.top) - 2 * iy;
    // The offscreen still holds the previously drawn item, which would show through without this.
    context->ClearRect(cell);
    // Selection wins over the selectable highlight, and a colour of 0 means no fill.
    const JelColor fill = item->selected ? d.selectedFill : (item->selectable ? d.selectableFill : 0);
    if (fill != 0) {
        context->SetFillColor(fill);
        context->FillRoundRect(static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(w),
                               static_cast<float>(h), 0.0f);
    }
    if (item->current && dropMarker_) {
        context->SetStrokeColor(d.currentFrameColor);
        context->SetLineWidth(2.0f);
        // The modifier is read at paint time, so the marker changes between bar and frame only
        // when the item is drawn again.
        const bool command = CJelMouse::Get() && (CJelMouse::Get()->state.modifiers & kModifierCommand);
        if (command) {
            // Command drops insert: a bar above the items before the selection, below the others.
            const int y = item->index < GetFirstSelectedIndex() ? iy : iy + h - 2;
            context->SetFillColor(d.currentFrameColor);
            context->FillRoundRect(static_cast<float>(ix), static_cast<float>(y), static_cast<float>(w), 2.0f, 0.0f);
        } else {
            context->StrokeRoundRect(ix, iy, w, h);
        }
    }
    const float y = static_cast<float>(iy + d.textOffsetY);
    const JelColor color = item->enabled ? kEnabledText : kDisabledText;
    const auto* entry = static_cast<const ListEntryRecord*>(item->userData);
    if (numberColumn_ && entry) {
        char label[16];
        std::snprintf(label, sizeof label, "%s %02d", y5::BankLabel(entry->bank), entry->number);
        context->DrawString(label, "Menlo", color, static_cast<float>(ix + 2), y, kFontSize);
    }
    // The name keeps its column even when the number column is off, so names do not shift.
    context->DrawString(item->Text().c_str(), "Menlo", color, static_cast<float>(ix + kNameColumn), y, kFontSize);
}
