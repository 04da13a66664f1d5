// The effect routing panels. The base shows and edits what every effect section has: the units'
// types (names, the type menu and step buttons), on/off switches, output pans with their pan
// switches, and which unit is selected for editing, which decides the effect parameter panel the
// page shows below. On the master effects page it edits the current combi's or multi's master
// section, on the insert effects page the current part's program's insert section. The four
// panels add their selectors, routing choice, returns, outputs and insert-effects switch.
//
// Beyond the rows: the type menu, the type stepping with its auto-repeat, the unit selection
// (choosing or stepping a type also selects its unit), the output-pair menus, the routing's
// layout and background, and the diagram of the signal path over the background.
#pragma once

#include <array>
#include <cstdint>

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/EffectTypeMenu.h"
#include "editor/panels/performance/FxRoutingTable.h"

class CJelPopupMenu;

class CY5ContainerFxRoutingBase : public CY5TablePanel {
public:
    // parallel: the table of the parallel routing, null for a panel without the choice.
    CY5ContainerFxRoutingBase(const PanelTable& serial, const PanelTable* parallel);
    ~CY5ContainerFxRoutingBase() override;

    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part = -1);
    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void OnPostIdle(uint32_t elapsedMs) override;
    void OnIdle(uint32_t elapsedMs) override;
    void UpdateEnabled(int64_t part, bool redraw) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;

    void OnMasterFxParameterChanged(int32_t commonId, int32_t sub, int32_t value, int32_t zero) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value, int32_t stored,
                                    int32_t zero) override;
    void OnMasterFxSelectChanged(int32_t unit) override;
    void OnInsertFxSelectChanged(int32_t unit) override;

    // The master section on the master effects page, else the current part's insert section.
    bool IsMaster() const { return master_; }
    int32_t SelectedUnit();
    // The routing whose layout the controls stand in: 1 serial, 0 parallel.
    int32_t ShownRouting() const { return routing_; }
    const y5fx::CY5EffectTypeMenu& TypeMenu() const { return typeMenu_; }

protected:
    // How a menu is shown and answered (the menu id << 16 | item index, -1 none), and how a
    // message is shown; kept apart so that a test can answer them.
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);
    virtual void ShowMessage(const char* text, const char* caption);
    // The caption of the message for a pair beyond the outputs, chosen on an output row (the
    // panels with output rows say it).
    virtual void OutputCaption(int /*row*/, char* out, int size) {
        if (size > 0)
            out[0] = '\0';
    }
    // Whether a selector press selects its unit also when it is selected already.
    virtual bool SelectorReselects() const { return false; }

    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    bool IsVeiled(int32_t part) override;

    int32_t GetSectionParameter(int32_t id, int32_t sub) override;
    void SetSectionParameter(int32_t id, int32_t sub, int32_t value) override;
    void SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) override;
    void ResetSectionParameter(int32_t id, int32_t sub) override;

    // Sets a unit's type and selects the unit when another is selected.
    void ChooseType(int unit, int32_t type);
    void Select(int unit);

private:
    const PanelTable& serial_;
    const PanelTable* parallel_;
    bool master_ = false;
    int32_t routing_ = 1;
    y5fx::CY5EffectTypeMenu typeMenu_;
    y5fx::EffectTypeRepeat repeat_;
    std::array<CJelPopupMenu*, y5panels::kRouteMultiRowCount> outputMenus_{}; // by row

    void WriteType(int unit, int32_t type);
    // One pass of the held step buttons' auto-repeat.
    void RepeatHeldSteps();
    // A notice of the edited section's setting.
    void SectionChanged(int32_t commonId, int32_t sub, int32_t value);
    void ApplyLayout(int32_t routing);
    void ReshowSelection();
    void OpenTypeMenu(int unit);
    void OpenOutputMenu(int row);
    int32_t FourState(int unit);
};

class CY5ContainerFxRoutingMFxCombi : public CY5ContainerFxRoutingBase {
public:
    CY5ContainerFxRoutingMFxCombi()
        : CY5ContainerFxRoutingBase(y5panels::kFxRoutingCombiSerial, &y5panels::kFxRoutingCombiParallel) {}
};

class CY5ContainerFxRoutingMFxMulti : public CY5ContainerFxRoutingBase {
public:
    CY5ContainerFxRoutingMFxMulti()
        : CY5ContainerFxRoutingBase(y5panels::kFxRoutingMultiSerial, &y5panels::kFxRoutingMultiParallel) {}

protected:
    void OutputCaption(int row, char* out, int size) override;
    bool SelectorReselects() const override { return true; }
};

class CY5ContainerFxRoutingIFxMultisound : public CY5ContainerFxRoutingBase {
public:
    CY5ContainerFxRoutingIFxMultisound() : CY5ContainerFxRoutingBase(y5panels::kFxRoutingMultisound, nullptr) {}

protected:
    void OutputCaption(int row, char* out, int size) override;
};

class CY5ContainerFxRoutingIFxDrums : public CY5ContainerFxRoutingBase {
public:
    CY5ContainerFxRoutingIFxDrums()
        : CY5ContainerFxRoutingBase(y5panels::kFxRoutingDrumsSerial, &y5panels::kFxRoutingDrumsParallel) {}

protected:
    void OutputCaption(int row, char* out, int size) override;
};
