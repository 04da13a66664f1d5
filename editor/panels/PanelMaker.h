// How the page builders make a table panel: construct it, attach it to the layer with the host
// (and the track of a panel made once per track) and answer it, or null when the attach failed.
#pragma once

#include <cstdint>

#include "editor/kit/Y5TablePanel.h"

class CJelWindowLayer;
class CY5EditorHost;

// A panel that is its table alone: no class of its own.
template <const PanelTable& Table> class CY5PlainTablePanel : public CY5TablePanel {
public:
    CY5PlainTablePanel() : CY5TablePanel(Table) {}
};

// The PanelMaker of a panel class (default-constructible, derived from CY5TablePanel).
template <typename Panel> CY5ContainerBase* MakeTablePanel(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track) {
    auto* panel = new Panel();
    if (panel->Attach(layer, host, track))
        return panel;
    delete panel;
    return nullptr;
}
