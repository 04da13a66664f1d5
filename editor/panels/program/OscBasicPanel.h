// The oscillator basics panel on its table; beyond the recipe, any notice of the oscillator mode
// (for any timbre) first ends a running browse.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/OscBasicTable.h"

class CY5OscBasicContainer : public CY5TablePanel {
public:
    CY5OscBasicContainer() : CY5TablePanel(y5panels::kOscBasicPanel) {}

    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
};
