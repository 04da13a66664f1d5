// The sound browser's list. Its framework layer (CQRVCtrlList) always redraws the whole list at
// once, each visible item drawn into an offscreen of its cell's size by DrawItemContent; the
// product's list draws an item as its bank label and number beside its name, with the selection,
// the selectable highlight and the drop marker of a drag over the list.
#pragma once

#include <cstdint>
#include <memory>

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

private:
    // The next (step 1) or previous (-1) selectable item from `from`, or -1.
    int NextSelectable(int from, int step) const;

    bool restricted_ = false;
    std::unique_ptr<CJelOffscreenContext> cell_;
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
    void SetDropMarker(bool on) { dropMarker_ = on; }
    bool HasDropMarker() const { return dropMarker_; }
    int GetMoveCount() const { return moveCount_; }
    void CountMove() { ++moveCount_; }

private:
    bool numberColumn_ = false;
    bool dropMarker_ = false;
    int32_t moveCount_ = 0;
};
