/*
 * Passes presses on the link column's switches to the host and draws the column from the host's
 * state. HandleValue sends the opposite of what a switch shows and leaves the control alone; the
 * change handlers set the switch from the state they are given. The link, all-on and all-off
 * handlers also ask for a refresh, because the bracket can only be redrawn together with the
 * background. OnRefresh then reads the whole state again.
 */
#include "editor/panels/performance/MainLinkPanel.h"

#include "editor/kit/ControlFactory.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/performance/MainLinkTable.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

} // namespace

CY5ContainerMainLink::CY5ContainerMainLink() : CY5TablePanel(kMainLinkPanel) {}

void CY5ContainerMainLink::SetSwitch(int row, int value, bool redraw) {
    if (CJelControl* control = GetRowControl(row))
        control->SetValue(value, redraw);
}

bool CY5ContainerMainLink::HandleValue(int row, CJelControl& control, int32_t, int value) {
    // A value without the press flag is answered as handled but reaches no host call, so only the
    // press toggles.
    if (!IsPress(value))
        return true;
    CY5EditorHost* host = GetHost();
    // The low bit is the state shown; shown ^ 1 is the request, so a lit switch (1) asks for 0.
    const int shown = control.GetValue() & 1;
    const int32_t current = host->GetCurrentTimbre();
    switch (row) {
    case kLinkView: {
        // A learn for a column of the page being replaced ends with it.
        const int32_t learn = host->GetControllerLearnState();
        if (learn == 1 || learn == -1) {
            host->CancelControllerLearn();
            if (auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer()))
                if (CY5LayerManager* manager = layer->GetLayerManager())
                    manager->SetLearnTarget(-1);
        }
        // Asked after the cancel above, so this catches a learn still active in some other state.
        // Both steps come before the view changes.
        if (host->IsControllerLearnActive())
            host->SetControllerLearn(current, 0, -1, 0);
        host->SetPerfTableView(current, shown ^ 1);
        break;
    }
    case kLinkAllOn:
        host->SetLinkAllOn(shown ^ 1);
        break;
    case kLinkAllOff:
        host->SetLinkAllOff(shown ^ 1);
        break;
    default:
        // Rows from kLinkTrack0 (3) up are tracks: row 5 toggles the link of track 2.
        host->SetTimbreLink(row - kLinkTrack0, shown ^ 1);
        break;
    }
    return true;
}

bool CY5ContainerMainLink::OnLButtonDown(CJelControl* control, int, int, int modifiers) {
    // A Command-click resets nothing here, and must not toggle the switch either.
    return (modifiers & kModifierCommand) != 0 && RowOf(control) >= 0;
}

// The part is ignored: every switch stays enabled whichever track is meant.
void CY5ContainerMainLink::UpdateEnabled(int64_t, bool redraw) {
    for (CJelControl* control : GetControls())
        control->Enable(redraw);
}

void CY5ContainerMainLink::OnRefresh() {
    CJelWindowLayer* layer = GetLayer();
    CY5EditorHost* host = GetHost();
    if (!layer || !host)
        return;
    const int32_t view = host->GetPerfTableView(host->GetCurrentTimbre());
    const JelRect& r = GetRect();
    CJelDrawContext* context = layer->GetOffscreen();
    if (CJelBmp* background =
            y5kit::SharedBitmap(view == 1 ? kMainLinkPanel.background : kMainLinkDetailPanel.background);
        context && background)
        context->DrawBitmap(r, background, 0, 0);
    // Values are set without a redraw; the controls are updated at the end, over the finished
    // background and bracket.
    SetSwitch(kLinkView, view, false);
    SetSwitch(kLinkAllOn, host->GetLinkAllOn() ? 1 : 0, false);
    SetSwitch(kLinkAllOff, host->GetLinkAllOff() ? 1 : 0, false);
    int first = -1, last = -1;
    for (int t = 0; t < 8; ++t) {
        const bool linked = host->GetTimbreLink(t) != 0;
        SetSwitch(kLinkTrack0 + t, linked ? 1 : 0, false);
        if (linked) {
            first = first < 0 ? t : first;
            last = t;
        }
    }
    // One linked track has nothing to join, so it gets no bracket. With tracks 2 and 5 linked, the
    // marks start at 396 and 804, and the bar runs from 396 for 3 * 136 + 4 = 412 pixels, ending
    // level with the lower mark at 808.
    if (context && first >= 0 && last > first) {
        context->SetFillColor(kBracketColor);
        for (int t = first; t <= last; ++t)
            if (host->GetTimbreLink(t))
                context->FillRoundRect(r.left + kMarkX, r.top + kMarkTop + kLinkPitch * t, kMarkW, kMarkH);
        context->FillRoundRect(r.left + kBarX, r.top + kMarkTop + kLinkPitch * first, kBarW,
                               kLinkPitch * (last - first) + kMarkH);
    }
    UpdateEnabled(-1, false);
    for (CJelControl* control : GetControls())
        control->Update(true, false);
    Invalidate();
}

void CY5ContainerMainLink::OnTimbreLinkChanged(int32_t timbre, int32_t on) {
    // Without this check, timbre -1 would set row 2, the all-off switch.
    if (timbre < 0 || timbre >= 8)
        return;
    SetSwitch(kLinkTrack0 + timbre, on ? 1 : 0, true);
    SetRefreshWanted(true); // the bracket
}

void CY5ContainerMainLink::OnLinkAllOnChanged(int32_t on) {
    SetSwitch(kLinkAllOn, on ? 1 : 0, true);
    SetRefreshWanted(true);
}

void CY5ContainerMainLink::OnLinkAllOffChanged(int32_t on) {
    SetSwitch(kLinkAllOff, on ? 1 : 0, true);
    SetRefreshWanted(true);
}

// The right layer rebuilds the page for the new view.
void CY5ContainerMainLink::OnPerfTableViewChanged(int32_t, int32_t view) {
    SetSwitch(kLinkView, view, true);
}
