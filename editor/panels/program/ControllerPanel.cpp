/*
 * Shows the controllers of a program and lets a global pitch-bend setting take over the bend range
 * knob. The panel works on its own copy of the row table, which OnCreate adapts before the table
 * panel builds on it; enabling, value display and overlays then ask the host for the setting each
 * time.
 */
#include "editor/panels/program/ControllerPanel.h"

#include <algorithm>
#include <iterator>

#include "editor/kit/ControlFactory.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"

using namespace y5panels;

namespace {

// Only the row pointer is replaced, so the array must hold as many rows as kControllerRows.
PanelTable OnRows(const ControlRow* rows) {
    PanelTable table = kControllerPanel;
    table.rows = rows;
    return table;
}

} // namespace

// The base is constructed before rows_, so only the array's address may be used there; the
// contents follow in the body.
CY5ContainerController::CY5ContainerController() : CY5TablePanel(OnRows(rows_)) {
    std::copy(std::begin(kControllerRows), std::end(kControllerRows), rows_);
}

bool CY5ContainerController::GlobalBend() {
    return GetHost() && GetHost()->GetGlobalSetting(kGlobalPitchBendValid) != 0;
}

bool CY5ContainerController::OnCreate() {
    // Starts from the original rows again, undoing a bend row changed by an earlier creation.
    std::copy(std::begin(kControllerRows), std::end(kControllerRows), rows_);
    if (GlobalBend()) {
        ControlRow& bend = rows_[kCtlBendRange];
        bendKnobStyle_ = *bend.knobStyle;
        bendKnobStyle_.textBoxX = kGlobalBendTextX;
        // The row keeps a pointer, so the altered style lives in a member and not in a local.
        bend.knobStyle = &bendKnobStyle_;
        bend.art[0] = kGlobalBendCover;
        bend.disabledTextFill = kGlobalBendTextFill;
    }
    return CY5TablePanel::OnCreate();
}

void CY5ContainerController::OnGlobalPitchBendValidChanged(int32_t) {
    SetRefreshWanted(true);
}

bool CY5ContainerController::IsRowEnabled(int row, int32_t) {
    return row != kCtlBendRange || !GlobalBend();
}

void CY5ContainerController::DrawOverlays(CJelDrawContext& context, int32_t part) {
    const JelRect& r = GetRect();
    auto draw = [&](BitmapId id, int32_t x, int32_t y) {
        // A picture that cannot be had is skipped.
        if (CJelBmp* bitmap = y5kit::SharedBitmap(id))
            context.DrawBitmap(
                JelRect{r.left + x, r.top + y, r.left + x + bitmap->GetWidth(), r.top + y + bitmap->GetHeight()},
                bitmap, 0, 0);
    };
    for (const auto& mark : kTempoSyncMarks)
        if (GetHost()->GetProgramParameter(part, mark.tempoSyncId, 0) != 0)
            draw(kTempoSyncMark, mark.x, mark.y);
    if (GlobalBend())
        draw(kGlobalBendPicture, kGlobalBendPictureX, kGlobalBendPictureY);
}

void CY5ContainerController::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    // The program's own bend range is ignored and "GLB" stands in its place.
    if (row == kCtlBendRange && GlobalBend()) {
        control.SetValue(0, redraw);
        control.SetText("GLB", redraw);
        return;
    }
    CY5TablePanel::ShowRow(row, control, value, redraw);
}
