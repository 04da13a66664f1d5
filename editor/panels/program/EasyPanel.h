// The Easy page on its table. Beyond the recipe: the layout follows the oscillator mode (the
// second oscillator's rows are live only in double mode, its level bar is hidden in drums mode,
// and the mode's plate is drawn under the multisound row), so every change of the mode redraws
// the whole page; and any notice of the mode, for any timbre, first ends a running browse.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/EasyTable.h"

class CY5ContainerEasy : public CY5TablePanel {
public:
    CY5ContainerEasy() : CY5TablePanel(y5panels::kEasyPanel) {}

    void OnRefresh() override;
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;

protected:
    bool IsRowEnabled(int row, int32_t part) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;

private:
    int32_t Mode(int32_t part);
};
