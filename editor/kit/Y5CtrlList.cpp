#include "editor/kit/Y5CtrlList.h"

#include <cstdio>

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
    if (d.backgroundBitmap)
        context->DrawBitmap(frame, d.backgroundBitmap, d.backgroundSourceX - margin, d.backgroundSourceY - margin);
    const int w = static_cast<int>(CellWidth()), h = static_cast<int>(CellHeight());
    for (int cell = 0; cell < GetVisibleCellCount(); ++cell) {
        const int index = GetItemOfCell(cell);
        if (index < 0 || w < 1 || h < 1)
            continue;
        if (!y5::PrepareOffscreen(cell_, w, h))
            return;
        CJelCtrlListItem* item = GetItem(index);
        DrawItemContent(cell_.get(), item, JelRect{0, 0, w, h});
        item->dirty = 0;
        JelPoint p{};
        GetItemPosition(p, cell);
        cell_->CopyTo(context, p.x, p.y, w, h, 0, 0);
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
    SetDirty(false);
    Draw(layer->GetOffscreen(), now);
}

// --- CY5CtrlList ---

bool CY5CtrlList::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    moveCount_ = 0;
    return CQRVCtrlList::OnMouseMove(mouse, x, y, modifiers);
}

void CY5CtrlList::DrawItemContent(CJelDrawContext* context, CJelCtrlListItem* item, const JelRect& cell) {
    if (!context || !item)
        return;
    const ListDescriptor& d = GetDescriptor();
    const int ix = d.cellInsetX, iy = d.cellInsetY;
    const int w = (cell.right - cell.left) - 2 * ix, h = (cell.bottom - cell.top) - 2 * iy;
    context->ClearRect(cell);
    const JelColor fill = item->selected ? d.selectedFill : (item->selectable ? d.selectableFill : 0);
    if (fill != 0) {
        context->SetFillColor(fill);
        context->FillRoundRect(static_cast<float>(ix), static_cast<float>(iy), static_cast<float>(w),
                               static_cast<float>(h), 0.0f);
    }
    if (item->current && dropMarker_) {
        context->SetStrokeColor(d.currentFrameColor);
        context->SetLineWidth(2.0f);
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
    context->DrawString(item->Text().c_str(), "Menlo", color, static_cast<float>(ix + kNameColumn), y, kFontSize);
}
