#include "editor/panels/program/EasyPanel.h"

#include "editor/kit/ControlFactory.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {
constexpr int32_t kDouble = 1, kDrums = 2;
}

int32_t CY5ContainerEasy::Mode(int32_t part) {
    return GetHost()->GetProgramParameter(part, kProgOscMode, 0);
}

void CY5ContainerEasy::OnRefresh() {
    if (GetHost())
        if (CJelControl* bar = GetRowControl(kEasyOsc2Level)) {
            // Hidden before the base draws the controls, so that a hidden bar is not drawn.
            if (Mode(GetEditedPart()) == kDrums)
                bar->Hide(false);
            else
                bar->Show(false);
        }
    CY5TablePanel::OnRefresh();
}

void CY5ContainerEasy::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    // The browsed sound belongs to the old mode's oscillators.
    if (GetHost()->GetBrowserKind() != -1)
        GetHost()->EndBrowsing();
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
    // Every change re-lays the page, drums straight to double included.
    if (timbre == GetEditedPart() && value != previousValue)
        SetRefreshWanted(true);
}

bool CY5ContainerEasy::IsRowEnabled(int row, int32_t part) {
    switch (row) {
    case kEasyVdf2EgIntensity:
    case kEasyOsc2Level:
    case kEasyVdf2Resonance:
        return Mode(part) == kDouble;
    default:
        return true;
    }
}

void CY5ContainerEasy::DrawOverlays(CJelDrawContext& context, int32_t part) {
    const BitmapId plate = BitmapIdOf(Mode(part) == kDrums ? "PartsBackEasyDrums" : "PartsBackEasyMultisound");
    if (CJelBmp* bitmap = y5kit::SharedBitmap(plate)) {
        const JelRect& r = GetRect();
        const int32_t x = r.left + 256, y = r.top + 84;
        context.DrawBitmap(JelRect{x, y, x + bitmap->GetWidth(), y + bitmap->GetHeight()}, bitmap, 0, 0);
    }
}
