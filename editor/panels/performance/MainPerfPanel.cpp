#include "editor/panels/performance/MainPerfPanel.h"

#include <algorithm>
#include <cstdio>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

// "+%02ld" from 0 up, "-%02ld" of the magnitude below.
void SignedText(int32_t value, char* out, size_t size) {
    std::snprintf(out, size, "%c%02ld", value < 0 ? '-' : '+', static_cast<long>(value < 0 ? -value : value));
}

} // namespace

// The offset panels' base

int CY5ContainerMainAllDetailBase::ColumnOf(int row) const {
    if (row < 0 || row >= GetTable().rowCount)
        return -1;
    const ParamRef& param = GetTable().rows[row].param;
    if (param.family != ParamFamily::kTimbre)
        return -1;
    const auto* end = std::end(kMainColumnIds);
    const auto* it = std::find(std::begin(kMainColumnIds), end, param.id);
    return it == end ? -1 : static_cast<int>(it - std::begin(kMainColumnIds));
}

bool CY5ContainerMainAllDetailBase::OnRButtonDown(CJelControl* control, int, int, int) {
    const int column = ColumnOf(RowOf(control));
    if (column < 0 || !control->IsEnabled())
        return false;
    const int32_t target = kMainColumnIds[column];
    if (!PrepareControllerPopup(target))
        return false;
    const JelPoint at = AssignMenuAt(control->GetRect());
    const int32_t result = TrackMenu(*GetControlChangeMenu(), at.x, at.y);
    if (result != 0)
        ApplyControllerPopupChoice(target, result);
    return false;
}

bool CY5ContainerMainAllDetailBase::OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) {
    const int row = RowOf(control);
    if (ColumnOf(row) < 0 || !TypesOnDoubleClick())
        return false;
    char text[16];
    SignedText(control->GetValue(), text, sizeof text);
    if (GetTable().rows[row].control == RowControl::kKnob)
        static_cast<CQRVCtrlKnob*>(control)->BeginTextEdit(text);
    else
        static_cast<CQRVCtrlValueBar*>(control)->BeginTextEdit(text);
    return false;
}

bool CY5ContainerMainAllDetailBase::OnEditFinished(CJelControl*) {
    GetHost()->CacheTrackParameterValues(GetHost()->GetCurrentTimbre());
    return false;
}

int32_t CY5ContainerMainAllDetailBase::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    return TrackMenuAtLayerPoint(menu, x, y);
}

void CY5ContainerMainAllDetailBase::OnTimbreCleared(int32_t timbre) {
    if (GetPart() >= 0 && timbre == GetPart())
        SetRefreshWanted(true);
}

// Track detail

bool CY5ContainerMainTrackDetail::HandleValue(int row, CJelControl&, int32_t part, int value) {
    // Sent as proposed: the knob only proposes when its step moved.
    GetHost()->SetTimbreParameter(part, GetTable().rows[row].param.id, 0, value, 0);
    return true;
}

void CY5ContainerMainTrackDetail::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    CY5ContainerMainAllDetailBase::ShowRow(row, control, value, redraw);
    static_cast<CQRVCtrlKnob&>(control).SetSubValue(value, redraw);
}

JelPoint CY5ContainerMainTrackDetail::AssignMenuAt(const JelRect& control) {
    return JelPoint{control.left + kAssignMenuDx, control.top + kAssignMenuDy};
}

// All-tracks rows

bool CY5ContainerMainAllDetail::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    const int column = ColumnOf(RowOf(control));
    if (column >= 0)
        GetHost()->NotifyHeaderLight(column, 1);
    return CY5ContainerMainAllDetailBase::OnMouseMove(control, x, y, modifiers);
}

bool CY5ContainerMainAllDetail::OnEditFinished(CJelControl* control) {
    CY5ContainerMainAllDetailBase::OnEditFinished(control);
    SetRefreshWanted(true);
    return false;
}

// The last row's background stops 7 pixels short of its rectangle.
JelRect CY5ContainerMainAllDetail::BackgroundRect() {
    JelRect r = GetRect();
    if (GetPart() == kMainLastTrack)
        r.bottom -= 7;
    return r;
}

// The table's marks in opaque black, in layer pixels: single pixels at both ends of the rows'
// edges and a line along the top of the first row and inside the last. Y is the first row's top;
// row t's marks lie from Y x (t + 1) - t down.
void CY5ContainerMainAllDetail::DrawOverlays(CJelDrawContext& context, int32_t track) {
    const int32_t y0 = kMainAllDetailPanel.y;
    const int32_t w = GetBackground() ? GetBackground()->GetWidth() : GetWidth();
    const int32_t left = GetRect().left, right = left + w - 1;
    context.SetFillColor(0xFF000000);
    auto points = [&](int32_t y) {
        context.FillRoundRect(left, y, 1, 1);
        context.FillRoundRect(right, y, 1, 1);
    };
    auto line = [&](int32_t y) { context.FillRoundRect(left + 1, y, w - 2, 1); };
    if (track == 0) {
        points(2 * y0 - 9);
        points(2 * y0 - 2);
        line(y0);
    } else if (track > 0 && track < kMainLastTrack) {
        const int32_t y = y0 * track - track + y0;
        points(y);
        points(y + 26);
        points(y + 33);
    } else if (track == kMainLastTrack) {
        const int32_t y = 7 * y0 - 7 + y0;
        points(y);
        line(y + 26);
    }
}

// Compact rows

namespace {

// The panel 44 pixels further down per track, on the rows it holds.
PanelTable SmallTable(const ControlRow* rows, int32_t track) {
    PanelTable table = kMainAllDetailSmallPanel;
    table.rows = rows;
    table.y += kMainSmallPitch * std::max(track, 0);
    return table;
}

} // namespace

// The rows are copied in the body: the member array is made after the base.
CY5ContainerMainAllDetailSmall::CY5ContainerMainAllDetailSmall(int32_t track)
    : CY5ContainerMainAllDetailBase(SmallTable(rows_, track)) {
    std::copy(std::begin(kMainSmallRows), std::end(kMainSmallRows), rows_);
    // The button's frames carry the track's number.
    rows_[kSmallTrackButton].art[0] =
        static_cast<BitmapId>(BitmapIdOf("SwitchTrackSmallNum1") + std::clamp(track, 0, kMainLastTrack));
}

// Each bar's focus marks: the number box's margin, the meter's margins (left, top, right, bottom)
// and the marks' size.
constexpr CQRVCtrlValueBar::FocusMarks kSmallBarFocus{
    .numberMargin = 8, .meterLeft = 3, .meterTop = 2, .meterRight = 5, .meterBottom = 3, .markSize = 2};

bool CY5ContainerMainAllDetailSmall::OnCreate() {
    if (!CY5ContainerMainAllDetailBase::OnCreate())
        return false;
    for (int column = 0; column < kMainColumnCount; ++column)
        static_cast<CQRVCtrlValueBar*>(GetRowControl(kSmallBar0 + column))->SetFocusMarkGeometry(kSmallBarFocus);
    return true;
}

// Every row's background but the last stops 2 pixels short: the next row, 8 pixels over it,
// draws its own there.
JelRect CY5ContainerMainAllDetailSmall::BackgroundRect() {
    JelRect r = GetRect();
    if (GetPart() != kMainLastTrack)
        r.bottom -= 2;
    return r;
}

bool CY5ContainerMainAllDetailSmall::HandleValue(int row, CJelControl&, int32_t part, int) {
    if (row == kSmallTrackButton) {
        if (GetHost()->GetCurrentTimbre() != part)
            GetHost()->SelectTimbre(part);
        return true;
    }
    // A bar stepping down past its left neighbour's last proposal leaves marks behind: redraw.
    if (row == lastBar_ - 1)
        SetRefreshWanted(true);
    lastBar_ = row;
    return false;
}

void CY5ContainerMainAllDetailSmall::OnRefresh() {
    if (CJelControl* button = GetRowControl(kSmallTrackButton); button && GetHost())
        button->SetValue(GetHost()->GetCurrentTimbre() == GetEditedPart() ? 1 : 0, false);
    CY5ContainerMainAllDetailBase::OnRefresh();
}

bool CY5ContainerMainAllDetailSmall::OnEditFinished(CJelControl* control) {
    CY5ContainerMainAllDetailBase::OnEditFinished(control);
    SetRefreshWanted(true);
    return false;
}

CY5ContainerBase* MakeMainAllDetailSmall(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track) {
    auto* panel = new CY5ContainerMainAllDetailSmall(track);
    if (panel->Attach(layer, host, track))
        return panel;
    delete panel;
    return nullptr;
}

// Column lights

bool CY5ContainerMainParamName::OnLButtonDown(CJelControl*, int, int, int) {
    return true;
}

void CY5ContainerMainParamName::OnHeaderLightChanged(int32_t index, int32_t on) {
    if (CJelControl* light = GetRowControl(index))
        light->SetValue(on ? 1 : 0, true);
}
