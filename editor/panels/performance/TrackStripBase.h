// What the track strip and the Program mode's expansion strip share beyond their rows: the program
// field (a new name by typing, another program by dragging its number), the program menu, the
// output-pair displays with their click areas, menus and alert, the layout of a drum program, and
// the modal steps (menus and alerts), which a test answers by overriding them.
#pragma once

#include <cstdint>

#include "editor/kit/Y5TablePanel.h"

class CJelPopupMenu;
class CY5CtrlGhost;
class CY5CtrlSwitch;
class CY5LayerManager;

class CY5TrackStripBase : public CY5TablePanel {
public:
    // The strip's own rows and places (relative to the panel) that differ between the two strips.
    struct StripLayout {
        int programRow, pullDownRow, outputRow, panRow;
        JelPoint output, outputDrums; // the A/B display
        JelPoint ghost, ghostDrums;   // its click area
        JelPoint outputCD, ghostCD;   // the C/D display and its click area, shown for a drum program
        JelPoint menu;                // the program menu's corner (its y plus half the button's height)
    };
    static constexpr int kGhostWidth = 132, kGhostHeight = 56;
    // The ids the two menus answer with (the controller menus take 1 and 2).
    static constexpr int32_t kOutputMenuId = 3, kProgramMenuId = 4;

    CY5TrackStripBase(const PanelTable& table, const StripLayout& layout) : CY5TablePanel(table), layout_(layout) {}
    ~CY5TrackStripBase() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void UpdateEnabled(int64_t part, bool redraw) override;

    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;

    void OnTimbreProgramNameEdited(int32_t timbre, const char* name) override;
    void OnTimbreProgramNameChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnTimbreOutputCDChanged(int32_t timbre, int32_t value) override;
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;

    // The modal steps. TrackMenu shows a menu at a layer point and answers what the menu answers
    // (menu id << 16 | item index, -1 for none, 0 when it could not be shown); ShowAlert shows an
    // "OK" alert: caption as the message, text below it.
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);
    virtual void ShowAlert(const char* text, const char* caption);

    CY5CtrlGhost* GetOutputGhost(int pair) const;
    bool IsOutputGhost(const CJelControl* control) const;
    CY5CtrlSwitch* GetOutputCDDisplay() const { return outputCD_; }
    CJelPopupMenu* GetProgramMenu() const { return programMenu_; }
    bool HasNoProgram() const { return noProgram_; }

protected:
    // Whether the part plays a drum program (kProgOscMode 2).
    bool IsDrumProgram();
    // Places the output displays and click areas and shows the pan knob for the program type.
    void ApplyLayout(bool drums);
    // The field proposes another program number: load it (the first program of bank 21 while the
    // part has none). loadSame: the track strip loads also when the number is the one shown.
    void LoadProposedProgram(CJelControl& field, int value, bool loadSame);
    // The output-pair menu of pair 0 (A/B) or 1 (C/D) at its click area; a choice of another pair
    // is stored, and one beyond the instrument's outputs is reported with the caption.
    void RunOutputMenu(int pair);
    virtual void OutputCaption(int pair, bool drums, char* out, int size) = 0;
    // The program menu under the pull-down button, lit while it is open.
    void RunProgramMenu();
    // The item states before the menu shows, and what a chosen item does.
    virtual void SetProgramMenuStates(CJelPopupMenu& menu, bool active) = 0;
    virtual void ActOnProgramMenu(int item) = 0;
    // The browse request of Write and Search Similar Program: the part's program categories, the
    // programs listed, search mode.
    void OpenProgramSearch(int32_t kind);
    // The layer manager (browser button, browser state, redrawing every layer); null in a layer
    // without one.
    CY5LayerManager* LayerManager() const;
    void InvalidateAllLayers();
    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override;
    bool ProgramClipboardHasData();

    const StripLayout& Layout() const { return layout_; }

private:
    static constexpr int kOutputMenu = 100, kProgramMenu = 101; // menu indexes past the rows'

    StripLayout layout_;
    CY5CtrlGhost* ghosts_ = nullptr; // A/B, C/D
    CY5CtrlSwitch* outputCD_ = nullptr;
    CJelPopupMenu* outputMenu_ = nullptr;
    CJelPopupMenu* programMenu_ = nullptr;
    bool noProgram_ = false;
};
