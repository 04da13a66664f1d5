// The sound browser's list. Its framework layer (CQRVCtrlList) draws each visible item into an
// offscreen of its cell's size by DrawItemContent and copies it over the list's background; it
// remembers what each cell shows and draws again only the cells whose item looks different (its
// text, marks or key), so that a list rebuilt with the same items costs no drawing. The product's
// list draws an item as its bank label and number beside its name, with the selection, the
// selectable highlight and the drop marker of a drag over the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ListBox.h"

class CJelOffscreenContext;

class CQRVCtrlList : public CJelCtrlList {
public:
    CQRVCtrlList();
    ~CQRVCtrlList() override;

    void Draw(CJelDrawContext* context, bool now) override;
    void Update(bool force, bool now) override;
    CJelCtrlListItem* GetFirstSelectedItem() const;

    // A press takes the key focus when the list has none; a release completes a Command toggle.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    // Only the axis the list scrolls along counts: the listener is asked to scroll one line.
    bool OnMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers) override;
    // Return and the arrow characters 28..31 move the selection and keep it in view.
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoSecondaryKeyDown(int character, int virtualKey, int modifiers) override;
    // A restricted list moves only among its selectable items, and only up and down.
    void SetRestricted(bool restricted) { restricted_ = restricted; }
    // Forgets what the cells show, so that the next draw paints the whole list: for an owner that
    // painted over the list's area.
    void ForgetDrawnCells() { drawnCells_.clear(); }

protected:
    // What else than the item's text and marks decides its picture; 0 in this class.
    virtual uint64_t ItemDrawKey(const CJelCtrlListItem* /*item*/) const { return 0; }

private:
    // What a cell showed when it was drawn last; `item` false for an empty cell.
    struct DrawnCell {
        bool item = false;
        uint8_t selected = 0, selectable = 0, enabled = 0, current = 0;
        uint64_t key = 0;
        std::string text;
        bool operator==(const DrawnCell&) const = default;
    };
    DrawnCell CellState(int index) const;
    void DrawCell(CJelDrawContext* context, int cell, int index, bool overBackground);

    // The next (step 1) or previous (-1) selectable item from `from`, or -1.
    int NextSelectable(int from, int step) const;

    bool restricted_ = false;
    std::unique_ptr<CJelOffscreenContext> cell_;
    std::vector<DrawnCell> drawnCells_; // per visible cell; empty: nothing known, all draw
    const CJelDrawContext* drawnInto_ = nullptr;
    bool drawnFocus_ = false;
};

// What the browser attaches to an item (in its icon field): the second and third words are the
// bank (BankIndex 0..36) and the number in the bank.
struct ListEntryRecord {
    int32_t kind;
    int32_t bank;
    int32_t number;
};

class CY5CtrlList : public CQRVCtrlList {
public:
    static constexpr float kFontSize = 30.0f;
    static constexpr int kNameColumn = 152; // x of the name inside the cell's inner box
    static constexpr int kModifierCommand = 2;

    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    void DrawItemContent(CJelDrawContext* context, CJelCtrlListItem* item, const JelRect& cell) override;

    // Any non-null bitmap turns the bank-and-number column on.
    void SetNumberColumn(const void* digits) { numberColumn_ = digits != nullptr; }
    // The least number of digits of the item numbers (2; drum sounds take 3).
    void SetNumberDigits(int digits) {
        if (digits != numberDigits_)
            ForgetDrawnCells();
        numberDigits_ = digits;
    }
    void SetDropMarker(bool on) { dropMarker_ = on; }
    bool HasDropMarker() const { return dropMarker_; }
    int GetMoveCount() const { return moveCount_; }
    void CountMove() { ++moveCount_; }

protected:
    uint64_t ItemDrawKey(const CJelCtrlListItem* item) const override;

private:
    bool numberColumn_ = false;
    int numberDigits_ = 2;
    bool dropMarker_ = false;
    int32_t moveCount_ = 0;
};
