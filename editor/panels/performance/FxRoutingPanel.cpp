#include "editor/panels/performance/FxRoutingPanel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "editor/kit/Y5Controls.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "framework/DrawContext.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

constexpr int kStepRows[4] = {kRouteBack1, kRouteOn1, kRouteBack2, kRouteOn2};
static_assert(static_cast<int>(kRouteSelector1) == static_cast<int>(kInsertSelector1));

// The diagram's lines: the signal in the light colour, a unit's output that leaves on its own
// outputs (its pan switch off) in red.
constexpr JelColor kLineColor = 0xFFE5E5E5, kOwnOutputColor = 0xFF990000;
constexpr int kLine = 4;
// The mark of the selected unit's name: the panels' accent blue, just left of the name.
constexpr JelColor kSelectedColor = 0xFF3A8EE6;
constexpr int kSelectedGap = 10;
// Where the diagram takes the signal in and gives it out, in the panel.
constexpr int kInputX = 300, kOutputX = 1280;
// The space a line leaves on each side of a return level it meets.
constexpr int kReturnGap = 12;

// A return level knob with its value box, which reaches below the knob's face.
JelRect ReturnLevelArea(const ControlRow& row, const JelRect& knob) {
    JelRect area = knob;
    area.bottom = std::max<int32_t>(area.bottom, knob.top + row.knobStyle->textBoxY + row.boxH);
    area.right = std::max<int32_t>(area.right, knob.left + row.knobStyle->textBoxX + row.boxW);
    return area;
}

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

int StepUnit(int row) {
    return row == kRouteBack1 || row == kRouteOn1 ? 0 : 1;
}

} // namespace

CY5ContainerFxRoutingBase::CY5ContainerFxRoutingBase(const PanelTable& serial, const PanelTable* parallel)
    : CY5TablePanel(serial), serial_(serial), parallel_(parallel) {}

CY5ContainerFxRoutingBase::~CY5ContainerFxRoutingBase() {
    if (GetHost())
        Destroy();
}

bool CY5ContainerFxRoutingBase::Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part) {
    // The panels live on the master and the insert effects pages only.
    master_ = host && host->GetPage() == kPageMasterFx;
    return CY5TablePanel::Attach(layer, host, part);
}

bool CY5ContainerFxRoutingBase::OnCreate() {
    if (!CY5TablePanel::OnCreate() || !typeMenu_.Create())
        return false;
    // The names only show the types: a press opens the type menu.
    for (int row : {kRouteName1, kRouteName2}) {
        auto* field = static_cast<CJelCtrlCharEditText*>(GetRowControl(row));
        field->SetDoubleClickEdits(false);
        field->SetTakesFocusOnClick(false);
    }
    return true;
}

void CY5ContainerFxRoutingBase::OnDestroy() {
    CY5TablePanel::OnDestroy();
    typeMenu_.Destroy();
    for (CJelPopupMenu*& menu : outputMenus_) {
        DestroyPopupMenu(menu);
        menu = nullptr;
    }
}

// --- Section access: the page decides the section ---

int32_t CY5ContainerFxRoutingBase::SelectedUnit() {
    CY5EditorHost* host = GetHost();
    return (master_ ? host->GetMasterFxSelect() : host->GetInsertFxSelect(GetEditedPart())) != 0 ? 1 : 0;
}

void CY5ContainerFxRoutingBase::Select(int unit) {
    if (master_)
        GetHost()->SetMasterFxSelect(unit);
    else
        GetHost()->SetInsertFxSelect(GetEditedPart(), unit);
}

int32_t CY5ContainerFxRoutingBase::FourState(int unit) {
    const bool selected = SelectedUnit() == unit;
    const bool on = GetSectionParameter(kCommonFx1On + unit, 0) != 0;
    return on ? (selected ? 1 : 0) : (selected ? 2 : 3);
}

int32_t CY5ContainerFxRoutingBase::GetSectionParameter(int32_t id, int32_t sub) {
    if (id == kSectionSelectedUnit)
        return SelectedUnit();
    if (id == kSectionSelector1 || id == kSectionSelector2)
        return FourState(id - kSectionSelector1);
    return master_ ? GetHost()->GetMasterFxParameter(id, sub)
                   : GetHost()->GetInsertFxParameter(GetEditedPart(), id, sub);
}

void CY5ContainerFxRoutingBase::SetSectionParameter(int32_t id, int32_t sub, int32_t value) {
    if (id == kSectionSelectedUnit) {
        Select(value);
        return;
    }
    if (id == kCommonFx1Type || id == kCommonFx2Type) {
        ChooseType(id, value);
        return;
    }
    if (master_)
        GetHost()->SetMasterFxParameter(id, sub, value);
    else
        GetHost()->SetInsertFxParameter(GetEditedPart(), id, sub, value);
}

void CY5ContainerFxRoutingBase::SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) {
    if (master_)
        GetHost()->SetMasterFxParameterFromText(id, sub, text);
    else // the insert section has no text setter: the leading number, as the master's reads it
        GetHost()->SetInsertFxParameter(GetEditedPart(), id, sub, std::strtol(text, nullptr, 10));
}

void CY5ContainerFxRoutingBase::ResetSectionParameter(int32_t id, int32_t sub) {
    if (id == kSectionSelectedUnit)
        return;
    // A selector resets its unit's type, to "No Effect".
    if (id == kSectionSelector1 || id == kSectionSelector2)
        id = id == kSectionSelector1 ? kCommonFx1Type : kCommonFx2Type, sub = 0;
    if (master_)
        GetHost()->ResetMasterFxParameter(id, sub);
    else
        GetHost()->ResetInsertFxParameter(GetEditedPart(), id, sub);
}

void CY5ContainerFxRoutingBase::WriteType(int unit, int32_t type) {
    if (master_)
        GetHost()->SetMasterFxParameter(kCommonFx1Type + unit, 0, type);
    else
        GetHost()->SetInsertFxParameter(GetEditedPart(), kCommonFx1Type + unit, 0, type);
}

void CY5ContainerFxRoutingBase::ChooseType(int unit, int32_t type) {
    WriteType(unit, type);
    // The page then shows the parameters of the unit whose type was chosen.
    if (SelectedUnit() != unit)
        Select(unit);
}

// --- Controls ---

bool CY5ContainerFxRoutingBase::HandleValue(int row, CJelControl& control, int32_t, int value) {
    const bool press = IsPress(value);
    switch (row) {
    case kRouteOnOff1:
    case kRouteOnOff2:
        // The switch shows the inverse of the on flag: writing what it shows toggles the flag.
        if (press)
            SetSectionParameter(row == kRouteOnOff1 ? kCommonFx1On : kCommonFx2On, 0, control.GetValue() & 1);
        return true;
    case kRouteBack1:
    case kRouteOn1:
    case kRouteBack2:
    case kRouteOn2: {
        if (!press)
            return true;
        const int unit = StepUnit(row);
        const int32_t type = y5fx::StepEffectType(GetSectionParameter(kCommonFx1Type + unit, 0),
                                                  row == kRouteOn1 || row == kRouteOn2 ? 1 : -1);
        if (type >= 0)
            ChooseType(unit, type);
        repeat_.Arm();
        return true;
    }
    case kRouteSelector1:
    case kRouteSelector2:
        if (press && (SelectorReselects() || SelectedUnit() != row - kRouteSelector1))
            Select(row - kRouteSelector1);
        return true;
    default:
        // An output display opens its menu on the press (taken before the switch).
        return GetTable().rows[row].items != nullptr;
    }
}

bool CY5ContainerFxRoutingBase::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const int row = RowOf(control);
    if (row < 0)
        return false;
    const bool command = (modifiers & kModifierCommand) != 0;
    if (command) {
        // Taken also by the controls that reset nothing, so that no step or selection follows.
        if (row == kRouteSelect1 || row == kRouteSelect2 || (row >= kRouteBack1 && row <= kRouteOn2))
            return true;
        return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
    }
    if (row == kRouteName1 || row == kRouteName2) {
        OpenTypeMenu(row - kRouteName1);
        return true;
    }
    if (GetTable().rows[row].items != nullptr) {
        OpenOutputMenu(row);
        return true;
    }
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

int32_t CY5ContainerFxRoutingBase::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    CJelWindowLayer* layer = GetLayer();
    if (!layer || !layer->GetWindow() || !layer->GetWindow()->GetContentView())
        return -1;
    return menu.TrackPopupMenu(x, y, layer->GetWindow());
}

void CY5ContainerFxRoutingBase::ShowMessage(const char* text, const char* caption) {
    ShowMessageBox(text, caption, 0, 0);
}

void CY5ContainerFxRoutingBase::OpenTypeMenu(int unit) {
    CJelControl* field = GetRowControl(kRouteName1 + unit);
    if (!field || !GetLayer())
        return;
    const int32_t type =
        typeMenu_.Choose(GetSectionParameter(kCommonFx1Type + unit, 0), field->GetRect(), *GetLayer(),
                         [this](CJelPopupMenu& menu, int x, int y) { return TrackMenu(menu, x, y); });
    if (type >= 0)
        ChooseType(unit, type);
}

void CY5ContainerFxRoutingBase::OpenOutputMenu(int row) {
    CJelPopupMenu*& menu = outputMenus_[static_cast<size_t>(row)];
    // Menu ids from 1: a tracked answer of 0 means the menu could not be shown.
    if (!menu && !CreatePopupMenu(&menu, row, row + 1))
        return;
    CJelControl* display = GetRowControl(row);
    const ControlRow& r = GetTable().rows[row];
    const int32_t part = GetEditedPart();
    const int32_t current = display->GetValue();
    menu->CheckAllItems(0);
    menu->CheckItem(current, 1);
    JelPoint p{display->GetRect().left, display->GetRect().top};
    GetLayer()->LayerToScreen(p);
    const int32_t code = TrackMenu(*menu, p.x, p.y);
    const int32_t chosen = code & 0xFFFF;
    // Compared with the sound's value now, not the one shown: the sound goes on while the menu is open.
    if (code <= 0 || (code >> 16) != row + 1 || chosen >= r.itemCount ||
        r.items[chosen].value == ReadParameter(r, part))
        return;
    WriteParameter(r, part, r.items[chosen].value);
    // A pair past the instrument's outputs is kept; the user only learns how many there are.
    const int32_t pairs = GetHost()->GetOutputNum();
    if (chosen - 1 > pairs) {
        char text[96], caption[64];
        std::snprintf(text, sizeof text, "The maximum number of outputs is %ld stereo pair.",
                      static_cast<long>(pairs + 1));
        OutputCaption(row, caption, sizeof caption);
        ShowMessage(text, caption);
    }
}

void CY5ContainerFxRoutingBase::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    if (row == kRouteName1 || row == kRouteName2) {
        control.SetValue(value, redraw);
        control.SetText(y5fx::EffectTypeName(value), redraw);
        return;
    }
    CY5TablePanel::ShowRow(row, control, value, redraw);
}

// --- Notices ---

void CY5ContainerFxRoutingBase::ReshowSelection() {
    SectionNotice(kSectionSelectedUnit, 0, SelectedUnit());
    SectionNotice(kSectionSelector1, 0, FourState(0));
    SectionNotice(kSectionSelector2, 0, FourState(1));
    SetRefreshWanted(true); // the type plate follows the selected unit
}

void CY5ContainerFxRoutingBase::SectionChanged(int32_t commonId, int32_t sub, int32_t value) {
    const bool pan = commonId == kCommonPan1 || commonId == kCommonPan2;
    SectionNotice(commonId, pan ? sub : 0, value);
    if (commonId == kCommonFx1On || commonId == kCommonFx2On)
        SectionNotice(kSectionSelector1 + commonId - kCommonFx1On, 0, FourState(commonId - kCommonFx1On));
    // The routing and the pan switches change the layout and the diagram.
    if ((commonId == kCommonFxSerial && parallel_) || (pan && sub != 0))
        SetRefreshWanted(true);
}

void CY5ContainerFxRoutingBase::OnMasterFxParameterChanged(int32_t commonId, int32_t sub, int32_t value, int32_t) {
    if (master_ && GetHost())
        SectionChanged(commonId, sub, value);
}

void CY5ContainerFxRoutingBase::OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value,
                                                           int32_t, int32_t) {
    if (!master_ && GetHost() && timbre == GetEditedPart())
        SectionChanged(commonId, sub, value);
}

void CY5ContainerFxRoutingBase::OnMasterFxSelectChanged(int32_t) {
    if (master_ && GetHost())
        ReshowSelection();
}

void CY5ContainerFxRoutingBase::OnInsertFxSelectChanged(int32_t) {
    if (!master_ && GetHost())
        ReshowSelection();
}

// --- Refresh, layout and diagram ---

void CY5ContainerFxRoutingBase::ApplyLayout(int32_t routing) {
    routing_ = routing;
    const PanelTable& table = routing == 0 && parallel_ ? *parallel_ : serial_;
    const JelRect& r = GetRect();
    for (int i = 0; i < table.rowCount; ++i)
        if (CJelControl* control = GetRowControl(i))
            if (control->GetRect().left != r.left + table.rows[i].x ||
                control->GetRect().top != r.top + table.rows[i].y)
                control->Move(r.left + table.rows[i].x, r.top + table.rows[i].y, false);
}

void CY5ContainerFxRoutingBase::OnRefresh() {
    if (!GetHost() || !GetLayer())
        return;
    // A value other than 0 or 1 keeps the layout there is.
    const int32_t routing = parallel_ ? GetSectionParameter(kCommonFxSerial, 0) : 1;
    if (routing == 0 || routing == 1)
        ApplyLayout(routing);
    // The table's refresh takes the key focus away for a switched-off part, unless the upper bar's
    // number field keeps it.
    CY5TablePanel::OnRefresh();
}

void CY5ContainerFxRoutingBase::DrawOverlays(CJelDrawContext& context, int32_t) {
    const JelRect& r = GetRect();
    if (routing_ == 0 && parallel_)
        if (CJelBmp* background = SharedBitmap(parallel_->background))
            context.DrawBitmap(r, background, 0, 0);
    // A bar beside the selected unit's type name.
    const JelRect& name = GetRowControl(SelectedUnit() == 0 ? kRouteName1 : kRouteName2)->GetRect();
    context.SetFillColor(kSelectedColor);
    context.FillRoundRect(name.left - kSelectedGap, name.top, kLine + 2, name.bottom - name.top);
    // The signal path: in at the left, through the units as the routing chains them, out at the
    // right; a unit whose pan switch is off sends its output to its own pair (red).
    const JelRect a = GetRowControl(kRouteSelector1)->GetRect(), b = GetRowControl(kRouteSelector2)->GetRect();
    const int ya = (a.top + a.bottom) / 2 - kLine / 2, yb = (b.top + b.bottom) / 2 - kLine / 2;
    const int in = r.left + kInputX, out = r.left + kOutputX;
    // The multi's return levels stand in the units' way to the output: a line meeting one breaks
    // off before the knob and its value and goes on after them.
    std::array<JelRect, 2> returns{};
    int returnCount = 0;
    if (GetTable().rowCount >= kRouteMultiRowCount)
        for (int row : {kRouteReturnLevel1, kRouteReturnLevel2})
            if (const CJelControl* knob = GetRowControl(row))
                returns[returnCount++] = ReturnLevelArea(GetTable().rows[row], knob->GetRect());
    auto fill = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 || y1 > y0)
            context.FillRoundRect(x0, y0, x1 - x0 + kLine, y1 - y0 + kLine);
    };
    auto line = [&](int x0, int y0, int x1, int y1, JelColor color) {
        context.SetFillColor(color);
        int left = std::min(x0, x1);
        const int right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
        if (top == bottom)
            for (int i = 0; i < returnCount; ++i) {
                const JelRect& k = returns[i];
                if (k.top <= top + kLine && top < k.bottom && left < k.right && k.left < right) {
                    fill(left, top, k.left - kReturnGap - kLine, top);
                    left = std::max(left, static_cast<int>(k.right) + kReturnGap);
                }
            }
        if (left <= right)
            fill(left, top, right, bottom);
    };
    auto unitOut = [&](int unit) {
        return GetSectionParameter(unit == 0 ? kCommonPan1 : kCommonPan2, 1) != 0 ? kLineColor : kOwnOutputColor;
    };
    line(in, ya, a.left, ya, kLineColor);
    if (routing_ == 1 && b.left > a.right) { // serial: FX1 into FX2
        line(a.right, ya, b.left, yb, unitOut(0));
        line(b.right, yb, out, yb, unitOut(1));
    } else { // parallel: both from the input, each to the output
        line(in, ya, in, yb, kLineColor);
        line(in, yb, b.left, yb, kLineColor);
        line(a.right, ya, out, ya, unitOut(0));
        line(b.right, yb, out, yb, unitOut(1));
    }
}

bool CY5ContainerFxRoutingBase::IsVeiled(int32_t part) {
    // The master section belongs to no part; the drum panel does not veil itself.
    return !master_ && parallel_ == nullptr && CY5TablePanel::IsVeiled(part);
}

void CY5ContainerFxRoutingBase::UpdateEnabled(int64_t part, bool redraw) {
    const bool off = !master_ && !GetHost()->IsTimbreActive(static_cast<int32_t>(part));
    for (int i = 0; i < GetTable().rowCount; ++i) {
        CJelControl* control = GetRowControl(i);
        if (!control)
            continue;
        // The drum panel's own switches stay enabled.
        const bool own = i >= kRouteBaseRowCount && parallel_ && !master_;
        if (off && !own)
            control->Disable(redraw);
        else
            control->Enable(redraw);
    }
}

// --- Idle: the controls' tick once per pass, as on every panel; the step buttons' auto-repeat
// twice, the routing panels' pace (a held button first repeats after about a third of a second) ---

void CY5ContainerFxRoutingBase::OnPostIdle(uint32_t elapsedMs) {
    CY5TablePanel::OnPostIdle(elapsedMs); // runs OnIdle
    RepeatHeldSteps();
}

void CY5ContainerFxRoutingBase::OnIdle(uint32_t elapsedMs) {
    CY5TablePanel::OnIdle(elapsedMs);
    RepeatHeldSteps();
}

void CY5ContainerFxRoutingBase::RepeatHeldSteps() {
    std::array<bool, 4> held{};
    for (int i = 0; i < 4; ++i) {
        auto* step = static_cast<CJelCtrlSwitch*>(GetRowControl(kStepRows[i]));
        held[static_cast<size_t>(i)] = step && step->IsPressed();
    }
    const std::array<int32_t, 2> shown = {GetRowControl(kRouteName1) ? GetRowControl(kRouteName1)->GetValue() : 0,
                                          GetRowControl(kRouteName2) ? GetRowControl(kRouteName2)->GetValue() : 0};
    const auto steps = repeat_.Pass(held, shown);
    for (int unit = 0; unit < 2; ++unit)
        if (steps[static_cast<size_t>(unit)] >= 0) // held steps leave the selection alone
            WriteType(unit, steps[static_cast<size_t>(unit)]);
}

// --- The panels' captions ---

void CY5ContainerFxRoutingMFxMulti::OutputCaption(int row, char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "Track %ld Return %d Setting",
                  static_cast<long>(GetHost()->GetCurrentTimbre() + 1), row == kRouteReturnOutput1 ? 1 : 2);
}

namespace {

// "Timbre %ld ...", "Track %ld ..." or "Program ..." by the mode, with the pair's name.
void PartCaption(CY5EditorHost* host, const char* pair, char* out, int size) {
    const uint32_t mode = host->GetMode();
    const long part = host->GetCurrentTimbre() + 1;
    if (mode == kModeCombi)
        std::snprintf(out, static_cast<size_t>(size), "Timbre %ld Output%s Setting", part, pair);
    else if (mode == kModeMulti)
        std::snprintf(out, static_cast<size_t>(size), "Track %ld Output%s Setting", part, pair);
    else
        std::snprintf(out, static_cast<size_t>(size), "Program Output%s Setting", pair);
}

} // namespace

void CY5ContainerFxRoutingIFxMultisound::OutputCaption(int, char* out, int size) {
    PartCaption(GetHost(), "", out, size);
}

void CY5ContainerFxRoutingIFxDrums::OutputCaption(int row, char* out, int size) {
    PartCaption(GetHost(), row == kDrumsOutputCD ? " CD" : " AB", out, size);
}
