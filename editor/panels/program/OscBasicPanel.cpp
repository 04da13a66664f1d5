#include "editor/panels/program/OscBasicPanel.h"

#include "plugin/Y5EditorHost.h"

void CY5OscBasicContainer::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    // The browsed sound belongs to the old mode's oscillators.
    if (GetHost()->GetBrowserKind() != -1)
        GetHost()->EndBrowsing();
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
}
