// The Main page's offset panels on their tables. Beyond the rows: the track detail's knobs mark
// their value a second time and send every proposal (the knob's own drag already steps), a right
// click on a knob or bar opens its controller menu (assign a control change, or learn one), the
// end of a gesture has the host cache the track's offsets, the all-tracks rows light their column
// header under the pointer, and a compact row's button selects its track.
#pragma once

#include <cstdint>

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/MainPerfTable.h"

class CJelPopupMenu;

class CY5ContainerMainAllDetailBase : public CY5TablePanel {
public:
    using CY5TablePanel::CY5TablePanel;

    bool OnRButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnEditFinished(CJelControl* control) override;
    // A row (made per track) redraws on the next pass when the host clears its track.
    void OnTimbreCleared(int32_t timbre) override;

    // Shows a menu at a layer point and answers what it answers (menu id << 16 | item index, -1
    // for none, 0 when it could not be shown).
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);

    // The column of a row's control, or -1.
    int ColumnOf(int row) const;

protected:
    // Where the controller menu of a column's control opens, in layer points: by default at the
    // control's top-left corner.
    virtual JelPoint AssignMenuAt(const JelRect& control) { return JelPoint{control.left, control.top}; }
    // Whether a double click on a column starts typed entry.
    virtual bool TypesOnDoubleClick() const { return true; }
};

class CY5ContainerMainTrackDetail : public CY5ContainerMainAllDetailBase {
public:
    // The menu opens 60 left of the knob's left edge and 20 below its top.
    static constexpr int kAssignMenuDx = -60, kAssignMenuDy = 20;

    CY5ContainerMainTrackDetail() : CY5ContainerMainAllDetailBase(y5panels::kMainTrackDetailPanel) {}

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    JelPoint AssignMenuAt(const JelRect& control) override;
};

class CY5ContainerMainAllDetail : public CY5ContainerMainAllDetailBase {
public:
    CY5ContainerMainAllDetail() : CY5ContainerMainAllDetailBase(y5panels::kMainAllDetailPanel) {}

    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    bool OnEditFinished(CJelControl* control) override;

protected:
    JelRect BackgroundRect() override;
    void DrawOverlays(CJelDrawContext& context, int32_t track) override;
};

class CY5ContainerMainAllDetailSmall : public CY5ContainerMainAllDetailBase {
public:
    explicit CY5ContainerMainAllDetailSmall(int32_t track);

    bool OnCreate() override;
    void OnRefresh() override;
    bool OnEditFinished(CJelControl* control) override;

    // The index of the bar that proposed a value last, -1 before any.
    int GetLastProposingBar() const { return lastBar_; }

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool TypesOnDoubleClick() const override { return false; }
    JelRect BackgroundRect() override;

private:
    ControlRow rows_[y5panels::kMainSmallRowCount];
    int lastBar_ = -1;
};

// The column lights over the all-tracks table: presses do nothing, the lights follow the host.
class CY5ContainerMainParamName : public CY5TablePanel {
public:
    CY5ContainerMainParamName() : CY5TablePanel(y5panels::kMainParamNamePanel) {}

    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    void OnHeaderLightChanged(int32_t index, int32_t on) override;

protected:
    bool HandleValue(int, CJelControl&, int32_t, int) override { return true; }
};

// The compact rows lie 44 apart (less than their height): their maker places them itself.
CY5ContainerBase* MakeMainAllDetailSmall(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track);
