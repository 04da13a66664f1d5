// The shared binder: a panel made from a PanelTable. It creates each group of rows with the kit's
// factories, and then
// - a control's proposal goes to the host's setter for the row's family and id (only when it
//   differs from what the control shows; a switch or click area acts on its press), typed text
//   to the family's from-text setter, and a Command-click resets the parameter to its default;
// - a host notice of an id for the edited part sets the value and text of the controls bound to
//   it: the listener's per-id operations are overridden here once, generated from the id tables;
// - a refresh reads every bound parameter from the host, enables the controls while the part is
//   switched on and veils the panel while it is off;
// - a gesture on a control bound to a timbre parameter that the host automates is framed by the
//   host's begin and end edit of its automation parameter, for every linked timbre when the
//   edited one is linked.
// A panel class derives from it only for what its rows cannot say.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/kit/PanelRows.h"
#include "editor/kit/Y5ContainerBase.h"

class CY5TablePanel : public CY5ContainerBase {
public:
    explicit CY5TablePanel(const PanelTable& table) : table_(table) {}
    ~CY5TablePanel() override;

    // Creates the panel at the table's rectangle (a per-track table moves it down by the track):
    // part is the track of a panel made per track, or -1 for one that edits the current timbre.
    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part = -1);

    int32_t GetX() override { return table_.x; }
    int32_t GetY() override { return table_.y; }
    int32_t GetWidth() override { return table_.width; }
    int32_t GetHeight() override { return table_.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void OnIdle(uint32_t elapsedMs) override;
    void UpdateEnabled(int64_t part, bool redraw) override;

    void OnValueChanged(CJelControl* control, int value) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    void OnBeginEdit(CJelControl* control) override;
    void OnEndEdit(CJelControl* control) override;

    // Notices that change more than one control (the mode, the page, the current timbre, a reload)
    // redraw the whole panel on the next pass.
    void OnCurrentTimbreChanged(int32_t timbre, int32_t newOscMode, int32_t previousOscMode) override;
    void OnEditDataReloaded(uint32_t currentPage) override;
    void OnHostModeChanged(uint32_t newMode, uint32_t previousMode) override;
    void OnHostPageChanged(uint32_t newPage, uint32_t previousPage) override;

#define Y5_TABLE_PANEL_PROGRAM_Value(name) void On##name##Changed(int32_t timbre, int32_t value) override;
#define Y5_TABLE_PANEL_PROGRAM_Mode(name)                                                                              \
    void On##name##Changed(int32_t timbre, int32_t value, int32_t previousValue) override;
#define Y5_TABLE_PANEL_PROGRAM_Offset(name)                                                                            \
    void On##name##Changed(int32_t timbre, int32_t baseValue, int32_t effectiveValue) override;
#define Y5_TABLE_PANEL_PROGRAM(name, notice, ...) Y5_TABLE_PANEL_PROGRAM_##notice(name)
#define Y5_TABLE_PANEL_TIMBRE(name, ...) void On##name##Changed(int32_t timbre, int32_t value) override;
    Y5_PROGRAM_PARAMS(Y5_TABLE_PANEL_PROGRAM)
    Y5_TIMBRE_PARAMS(Y5_TABLE_PANEL_TIMBRE)
#undef Y5_TABLE_PANEL_PROGRAM_Value
#undef Y5_TABLE_PANEL_PROGRAM_Mode
#undef Y5_TABLE_PANEL_PROGRAM_Offset
#undef Y5_TABLE_PANEL_PROGRAM
#undef Y5_TABLE_PANEL_TIMBRE

    const PanelTable& GetTable() const {
        return table_;
    }
    // The control made for row i, null before creation.
    CJelControl* GetRowControl(int row) const;
    // The row a control was made for, or -1.
    int RowOf(const CJelControl* control) const;
    // The host's value of a row's parameter for the part.
    int32_t ReadParameter(const ControlRow& row, int32_t part);
    // The text a row's control shows for a value; empty for a row without text.
    virtual void FormatValue(const ControlRow& row, int32_t value, char* out, int size);

protected:
    // A notice of one parameter: the controls bound to it show the value when the part is ours.
    void Notice(ParamFamily family, int32_t id, int32_t timbre, int32_t value);
    // Writes a proposed value through the setter of the row's family and id.
    void WriteParameter(const ControlRow& row, int32_t part, int32_t value);
    void ShowValue(const ControlRow& row, CJelControl& control, int32_t value, bool redraw);

private:
    // One array of controls of one class and kind, with the rows it was made from.
    struct Group {
        RowControl control;
        uint32_t kind;
        std::vector<int> rows;
        void* array = nullptr;
    };

    bool CreateGroup(Group& group);
    void DestroyGroup(Group& group);
    // The host automation parameter of a timbre id on track 0, or -1 when it has none.
    static int32_t AutomationBase(const ControlRow& row);
    template <typename Edit> void ForEachAutomated(CJelControl* control, Edit edit);

    PanelTable table_;
    std::vector<Group> groups_;
    std::vector<CJelControl*> rowControls_;
    bool registered_ = false;
};
