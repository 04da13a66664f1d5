// The shared binder: a panel made from a PanelTable. It creates each group of rows with the kit's
// factories, and then
// - a control's proposal goes to the host's setter for the row's family and id (only when it
//   differs from what the control shows); a switch or click area acts on its press with the row's
//   binding (select a value, let the host toggle, or send the inverse of the shown state); typed
//   text goes to the family's from-text setter (parsed first for note names, pan, dry/wet and
//   mapped rows, and refused when it means nothing), or as a number to the plain setter when that
//   takes the value in its first argument (selectors, the MIDI channel); a Command-click resets
//   the parameter to its default; a popup row opens its menu and sends the chosen item's value in
//   the argument its setter reads;
// - a host notice of an id for the edited part sets the value and text of the controls bound to
//   it: the listener's per-id operations are overridden here once, generated from the id tables;
//   an effect panel's frame passes its notices on with EffectNotice;
// - a refresh draws the background and the panel's overlays, reads every bound parameter from
//   the host, enables the controls while the part is switched on (and the panel allows the row),
//   and veils the panel while the part is off;
// - a gesture on a control bound to a timbre parameter that the host automates is framed by the
//   host's begin and end edit of its automation parameter, for every linked timbre when the
//   edited one is linked.
// A panel class derives from it only for what its rows cannot say, through the hooks below.
//
// How to add a panel (the oscillator basics panel, editor/panels/program/OscBasic*, is the
// worked example):
// 1. Table: editor/panels/<program|performance|effects>/<Name>Table.h, pure data: the rows
//    (KnobRow, SwitchRow, SelectRow, ToggleRow, SlideSwitchRow, ValueBarRow, GhostRow,
//    EditTextRow, PopupRow, then .Label/.Map/.Text/.Range/... as needed), the art sections, and
//    k<Name>Panel = MakePanelTable(x, y, width, height, background, rows, sections).
// 2. Class: only when the rows cannot say it all: derive from CY5TablePanel and override the
//    hooks (HandleValue, HandleText, IsRowEnabled, DrawOverlays, ShowRow, OnRowHover, the effect
//    hooks) or a listener operation (call the base's for the recipe). Otherwise the maker builds
//    CY5PlainTablePanel<k<Name>Panel> (editor/panels/PanelMaker.h). Controls no row makes
//    (graphs, zone bars, lists) are made in the class's OnCreate after the base's and destroyed in
//    its OnDestroy before the base's; their events go to overrides of the listener operations,
//    which pass every other control on to the base. Sources go into
//    editor/panels/CMakeLists.txt.
// 3. Maker: one line in editor/layers/Y5PanelMakers.cpp's slot table (MakeTablePanel<...>).
// 4. Art: one line in tools/artwork/PanelArtTables.h: the table; the generator draws the
//    background of the table's bitmap from its rows (labels from ParamLabel, editor/kit/
//    ParamInfo.h, unless the row gives one; sections, units, scale marks). The bitmap keeps the
//    size of its rule in tools/artwork/ArtRecipes.cpp, which must be the table's.
// 5. Tests: tests/editor/panels/<subsystem>/<Name>Test.cpp on y5test::PanelRig
//    (tests/support/PanelRig.h): build the panel by its slot on a real host, drive it through
//    the framework's mouse and key entry points, read the host's records and the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/kit/PanelRows.h"
#include "editor/kit/Y5ContainerBase.h"

class CJelDrawContext;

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

    // The effect family's frame passes the notices of its parameter indexes on here.
    void EffectNotice(int32_t index, int32_t value);
    // A section panel passes the notices of its section's settings (id and sub) on here.
    void SectionNotice(int32_t id, int32_t sub, int32_t value);

    // A popup row's menu: every item unchecked but the one of the parameter's value. False when
    // the row is no popup or the menu cannot be made.
    bool PreparePopup(int row);
    // The choice TrackPopupMenu answered for a popup row (menu id << 16 | item index; -1 none):
    // the item's value goes to the host when it differs from the parameter's.
    void ApplyPopupChoice(int row, int32_t code);
    // Shows a popup row's menu with its top-left corner at a layer point (the click area's own
    // top-left corner, unless the panel places it elsewhere) and applies the choice.
    void OpenPopupAt(int row, JelPoint at);
    CJelPopupMenu* GetPopupMenu(int row) const;
    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override;

    const PanelTable& GetTable() const {
        return table_;
    }
    // The control made for row i, null before creation.
    CJelControl* GetRowControl(int row) const;
    // The row a control was made for, or -1.
    int RowOf(const CJelControl* control) const;
    // The host's value of a row's parameter for the part.
    int32_t ReadParameter(const ControlRow& row, int32_t part);
    // The text a row's control shows for a value as the control holds it (after the row's map);
    // empty for a row without text.
    virtual void FormatValue(const ControlRow& row, int32_t value, char* out, int size);
    // The control's range: the row's own or its parameter's, through the row's map.
    static void RowRange(const ControlRow& row, int32_t* min, int32_t* max);

protected:
    // --- Hooks: what a panel's own class may say beyond its rows ---
    // A control's proposal or press, before the recipe; true when the panel has dealt with it.
    virtual bool HandleValue(int /*row*/, CJelControl& /*control*/, int32_t /*part*/, int /*value*/) {
        return false;
    }
    // Committed text, before the recipe; true when the panel has dealt with it.
    virtual bool HandleText(int /*row*/, CJelControl& /*control*/, int32_t /*part*/, const char* /*text*/) {
        return false;
    }
    // Whether a row's control is enabled while the part is switched on.
    virtual bool IsRowEnabled(int /*row*/, int32_t /*part*/) {
        return true;
    }
    // Conditional pictures over the background, drawn by the refresh before the controls.
    virtual void DrawOverlays(CJelDrawContext& /*context*/, int32_t /*part*/) {}
    // The part of the panel's rectangle that the refresh covers with its background: all of it,
    // unless the panel leaves an edge to what lies under it.
    virtual JelRect BackgroundRect() {
        return GetRect();
    }
    // Whether the refresh veils the panel: by default while the panel cannot edit the part.
    virtual bool IsVeiled(int32_t part);
    // What the veil covers: the panel's rectangle, unless the panel's art reaches past it.
    virtual JelRect VeilRect() {
        return GetRect();
    }
    // Sets a row's control to the host's stored value: value and text through the row's map and
    // format (a select switch is lit while the value is its own).
    virtual void ShowRow(int row, CJelControl& control, int32_t value, bool redraw);
    // The pointer over a row's control while value tips are on (global setting kGlobalToolTip).
    virtual void OnRowHover(int /*row*/, CJelControl& /*control*/, int /*x*/, int /*y*/) {}
    // Whether the panel edits the part at all: its controls enabled and no veil over it. By
    // default while the part is switched on; a panel of the second oscillator follows the mode.
    virtual bool IsPartEditable(int32_t part);
    // Every notice of a parameter for the edited part, before the controls bound to it show it: a
    // panel whose own controls (graphs) follow parameters beyond its rows sets them here.
    virtual void OnParameterNotice(ParamFamily /*family*/, int32_t /*id*/, int32_t /*value*/) {}
    // Pictures over the controls, drawn by the refresh after them and before the veil.
    virtual void DrawOverControls(CJelDrawContext& /*context*/, int32_t /*part*/) {}
    // The effect family: the frame of the effect parameter panels reads, writes and resets the
    // edited unit's parameter index here.
    virtual int32_t GetEffectParameter(int32_t /*index*/) {
        return 0;
    }
    virtual void SetEffectParameter(int32_t /*index*/, int32_t /*value*/) {}
    virtual void SetEffectParameterFromText(int32_t /*index*/, const char* /*text*/) {}
    virtual void ResetEffectParameter(int32_t /*index*/) {}
    // The section family: a panel of an effect section reads, writes and resets the settings of
    // the section it edits here (ids and subs as its rows give them).
    virtual int32_t GetSectionParameter(int32_t /*id*/, int32_t /*sub*/) {
        return 0;
    }
    virtual void SetSectionParameter(int32_t /*id*/, int32_t /*sub*/, int32_t /*value*/) {}
    virtual void SetSectionParameterFromText(int32_t /*id*/, int32_t /*sub*/, const char* /*text*/) {}
    virtual void ResetSectionParameter(int32_t /*id*/, int32_t /*sub*/) {}

    // A notice of one parameter: the controls bound to it show the value when the part is ours.
    void Notice(ParamFamily family, int32_t id, int32_t timbre, int32_t value);
    // Shows a notified value on the controls bound to (family, id).
    void ShowNotice(ParamFamily family, int32_t id, int32_t value);
    // Writes a stored value through the setter of the row's family and id.
    void WriteParameter(const ControlRow& row, int32_t part, int32_t value);
    // Sends typed text to the row's from-text setter, parsed for the row's format and map first;
    // false when the text was refused.
    bool WriteText(const ControlRow& row, int32_t part, const char* text);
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

    void OpenPopup(int row);

    PanelTable table_;
    std::vector<Group> groups_;
    std::vector<CJelPopupMenu*> popups_; // per row, made on first use
    std::vector<CJelControl*> rowControls_;
    bool registered_ = false;
};
