// The framework's list control: a grid of text items shown a page at a time in rows x columns
// cells and scrolled by whole lines. The list owns its items but not their selection: it asks its
// listener (OnListNotify) to select items, and the listener answers with SetItemSelected. Drawing
// the cells is left to the derived lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Control.h"

// The codes of CJelControlListener::OnListNotify.
enum ListNotifyCode : int {
    kListRequestSelect = 0, // a: 1 select, 0 deselect; b: the CJelCtrlListItem*
    kListSelectionDone = 1, // a = b = 0
    kListItemActivated = 2, // a: index; b: the item
    kListUnused = 3,
    kListScrollIntoView = 4, // a: index
    kListDragStart = 5, // a: pressed index; b: ListDragStart*
    kListContextClick = 6, // a: index or -1; b: JelPoint* in layer coordinates
    kListKeyNotHandled = 7, // a: selected index; b: the key record
};

// What a drag start reports: the item and where the pointer is, on the screen and in its cell
// (the cell's top-left corner minus the pointer, so 0 or negative).
struct ListDragStart {
    int32_t item;
    int32_t screenX, screenY;
    int32_t cellOffsetX, cellOffsetY;
};

class CJelCtrlListItem {
public:
    static constexpr int kMaxText = 256;

    // Copies at most kMaxText characters; the item becomes dirty only when they differ.
    void SetText(const char* text);
    // Copies at most min(maximum - 1, kMaxText) characters and a terminator into a buffer of
    // maximum bytes; null when the item has no text or there is no room.
    char* GetText(char* destination, int maximum) const;
    const std::string& Text() const { return text_; }
    void SetSelected(bool selected);

    uint8_t enabled = 1;
    uint8_t visible = 1;
    uint8_t selected = 0;
    void* userData = nullptr;
    CJelBmp* icon = nullptr;
    uint8_t dirty = 1;
    int32_t index = 0;
    uint8_t selectable = 0;
    uint8_t current = 0;

private:
    std::string text_;
};

struct ListDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // both at least 1
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    CJelBmp* backgroundBitmap = nullptr;
    CJelBmp* fontBitmap = nullptr; // required: 128 character cells stacked vertically
    CJelBmp* selectedFont = nullptr;
    CJelBmp* disabledFont = nullptr;
    int32_t charWidth = 0, charHeight = 0; // 0: the font's width, and its height / 128
    int32_t itemLimit = 0; // 0: no limit
    int32_t columns = 1, rows = 1;
    int32_t cellInsetX = 0, cellInsetY = 0;
    int32_t textOffsetX = 0, textOffsetY = 0; // 0: centred
    uint8_t columnMajor = 0;
    uint8_t extendedSelection = 0;
    uint8_t dragSource = 0;
    uint8_t icons = 0;
    JelColor selectedFill = 0, selectableFill = 0, currentFrameColor = 0;
};

class CJelCtrlList : public CJelControl {
public:
    CJelCtrlList() = default;
    ~CJelCtrlList() override;

    using CJelControl::Create;
    // False without a descriptor or font bitmap, with a size below 1 or with an empty grid.
    bool Create(const ListDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;

    CJelCtrlListItem* AddItem();
    // index == count appends; an index inside the list shifts the later items up.
    CJelCtrlListItem* InsertItem(int index);
    bool RemoveItem(int index);
    CJelCtrlListItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }

    int GetFirstSelectedIndex() const;
    void SetItemSelected(int index, bool selected);
    void RequestDeselectAll();
    // mode 0: only this item; 1: add it when not selected; 2: toggle it.
    void RequestSelectItem(int index, int mode);
    void NotifySelectionDone();
    bool Notify(int code, intptr_t a, intptr_t b);

    void SetCurrentItem(int index, bool current);
    void ClearCurrentItem();
    int GetCurrentIndex() const;

    void SetTopLine(int line);
    int GetTopLine() const { return topLine_; }
    // mode 0: scroll only when the item is out of view; 1: scroll to the page that holds it.
    void ScrollToItem(int index, int mode);
    bool IsItemOutOfView(int index) const;
    int GetVisibleCellCount() const { return descriptor_.columns * descriptor_.rows; }
    int GetVisibleLineCount() const;
    int GetItemsPerLine() const;
    int GetItemIndexAt(int x, int y);
    void SetContextClickOnPress(bool onPress) { contextOnPress_ = onPress ? 1 : 0; }
    int GetPressState() const { return pressState_; }
    int GetPressedItem() const { return pressedItem_; }
    const ListDescriptor& GetDescriptor() const { return descriptor_; }

    // The global key router's entry; the list itself handles no keys.
    virtual bool OnKey(void* router, int keyCode, const void* keyRecord);
    virtual int GetLineOfItem(int index) const;
    // Layer coordinates of a cell's top-left corner.
    virtual void GetCellPosition(JelPoint& p, int column, int row) const;
    virtual void GetCellOfItem(int& column, int& row, int number) const;
    virtual void GetItemPosition(JelPoint& p, int number) const;
    // The visible cell number under a control-local point; dx, dy get the cell's edges minus it.
    virtual int HitTestCell(int x, int y, int* dx = nullptr, int* dy = nullptr);
    virtual int GetItemOfCell(int cell) const;
    virtual int GetCellOfIndex(int index) const;
    virtual void DrawItems(CJelDrawContext* /*context*/) {}
    virtual void DrawItem(CJelDrawContext* /*context*/, int /*index*/) {}
    virtual void EraseCell(CJelDrawContext* /*context*/, int /*cell*/) {}
    virtual void DrawItemContent(CJelDrawContext* /*context*/, CJelCtrlListItem* /*item*/, const JelRect& /*cell*/) {}

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;

    bool OnCtrlDragEnter(void* source, const CJelDragData* data, int x, int y, int modifiers, int* effect) override;
    bool OnCtrlDragOver(void* source, const CJelDragData* data, int x, int y, int modifiers, int* effect) override;
    bool OnCtrlDragLeave(void* source) override;
    bool OnCtrlDrop(void* source, const CJelDragData* data, int x, int y, int modifiers, int* effect) override;

protected:
    std::vector<uint8_t>& CellFlags() { return cellFlags_; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    uint8_t perCellBackground_ = 0;
    uint8_t drawNow_ = 0;
    int32_t pressState_ = 0; // 0 none, 1 plain press, 2 Command press pending a toggle, 3 Shift range done
    int32_t pressedItem_ = -1;
    int32_t pressing_ = 0;
    JelPoint pressPoint_{};

private:
    void Renumber(size_t from);
    void MarkAllItemsDirty();
    JelPoint ToLayer(int x, int y) const;
    void ClearItems();

    std::vector<std::unique_ptr<CJelCtrlListItem>> items_;
    std::vector<uint8_t> cellFlags_;
    int32_t topLine_ = 0;
    float cellWidth_ = 0.0f, cellHeight_ = 0.0f;
    uint8_t contextOnPress_ = 0;
    ListDescriptor descriptor_;
};
