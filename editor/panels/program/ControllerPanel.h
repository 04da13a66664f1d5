// The controller panel on its table. Beyond the recipe: while the global pitch-bend setting is in
// force knob 0 shows "GLB" and stays disabled (its cover and text offset are chosen once, when the
// panel is made, on a writable copy of the rows), and the MG rows whose tempo sync is on carry a
// mark.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/ControllerTable.h"

class CY5ContainerController : public CY5TablePanel {
public:
    CY5ContainerController();

    bool OnCreate() override;
    // A change of the setting shows at once in knob 0's text and enable state.
    void OnGlobalPitchBendValidChanged(int32_t value) override;

protected:
    bool IsRowEnabled(int row, int32_t part) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;

private:
    bool GlobalBend();

    ControlRow rows_[y5panels::kControllerRowCount];
    KnobDescriptor bendKnobStyle_;
};
