#include "editor/panels/performance/FxSendPanel.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

constexpr JelColor kBlack = 0xFF000000, kSeparator = 0xFF2D2D2D;
constexpr int32_t kLastTrack = 7;
// Under the last strip: the rows of its background left out, and the closing line's place above
// the background's bottom.
constexpr int32_t kLastCut = 12, kLastLineUp = 14;

} // namespace

bool CY5ContainerFxSend::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    const int row = RowOf(control);
    if (row >= 0)
        for (int light = 0; light < kFxSendRowCount; ++light)
            GetHost()->NotifyHeaderLight(light, light == row ? 1 : 0);
    return CY5TablePanel::OnMouseMove(control, x, y, modifiers);
}

void CY5ContainerFxSend::DrawOverlays(CJelDrawContext& context, int32_t) {
    const JelRect& r = GetRect();
    const int width = r.right - r.left;
    if (GetPart() > 0) { // a separator from the strip above
        context.SetFillColor(kSeparator);
        context.FillRoundRect(r.left, r.top, width, 4);
        context.SetFillColor(kBlack);
        context.FillRoundRect(r.left, r.top, 2, 4);
        context.FillRoundRect(r.right - 2, r.top, 2, 4);
    }
    if (GetPart() == kLastTrack) { // the column ends under the last strip
        context.SetFillColor(kBlack);
        context.FillRoundRect(r.left, r.top + BackgroundHeight() - kLastLineUp, width, 2);
    }
}

// The last strip draws only its background's top: the page's own background shows under it.
JelRect CY5ContainerFxSend::BackgroundRect() {
    JelRect r = GetRect();
    if (GetPart() == kLastTrack)
        r.bottom = r.top + BackgroundHeight() - kLastCut;
    return r;
}

int CY5ContainerFxSend::BackgroundHeight() const {
    return GetBackground() ? GetBackground()->GetHeight() : GetRectHeight();
}

bool CY5ContainerFxSendParamName::OnLButtonDown(CJelControl*, int, int, int) {
    return true; // the lights only show where the pointer is
}

void CY5ContainerFxSendParamName::OnHeaderLightChanged(int32_t index, int32_t on) {
    if (CJelControl* light = GetRowControl(index); light && index < kFxSendLightRowCount)
        light->SetValue(on ? 1 : 0, true);
}
