#include "editor/panels/program/EasyPanel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "editor/kit/ControlFactory.h"
#include "framework/Buttons.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {
constexpr int32_t kDouble = 1, kDrums = 2;
// The step buttons in the repeat's order: FX1 back, FX1 on, FX2 back, FX2 on.
constexpr int kStepRows[4] = {kEasyFx1Back, kEasyFx1Next, kEasyFx2Back, kEasyFx2Next};

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}
} // namespace

bool CY5ContainerEasy::OnCreate() {
    return CY5TablePanel::OnCreate() && typeMenu_.Create();
}

void CY5ContainerEasy::OnDestroy() {
    typeMenu_.Destroy();
    CY5TablePanel::OnDestroy();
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

void CY5ContainerEasy::OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value, int32_t,
                                                  int32_t) {
    if (GetHost() && timbre == GetEditedPart())
        SectionNotice(commonId, sub, value);
}

bool CY5ContainerEasy::HandleValue(int row, CJelControl&, int32_t, int value) {
    const int* step = std::find(std::begin(kStepRows), std::end(kStepRows), row);
    if (step == std::end(kStepRows))
        return false;
    if (IsPress(value)) {
        const int index = static_cast<int>(step - std::begin(kStepRows));
        const int unit = index / 2;
        const int32_t type = y5fx::StepEffectType(GetSectionParameter(kCommonFx1Type + unit, 0), index % 2 ? 1 : -1);
        if (type >= 0)
            SetSectionParameter(kCommonFx1Type + unit, 0, type);
        repeat_.Arm();
    }
    return true;
}

bool CY5ContainerEasy::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const int row = RowOf(control);
    const bool command = (modifiers & kModifierCommand) != 0;
    // The step buttons reset nothing: a Command-click is taken so that no step follows.
    if (command && std::find(std::begin(kStepRows), std::end(kStepRows), row) != std::end(kStepRows))
        return true;
    if (!command && (row == kEasyFx1Name || row == kEasyFx2Name)) {
        OpenTypeMenu(row - kEasyFx1Name);
        return true;
    }
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

int32_t CY5ContainerEasy::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    CJelWindowLayer* layer = GetLayer();
    if (!layer || !layer->GetWindow() || !layer->GetWindow()->GetContentView())
        return -1;
    return menu.TrackPopupMenu(x, y, layer->GetWindow());
}

void CY5ContainerEasy::OpenTypeMenu(int unit) {
    CJelControl* field = GetRowControl(kEasyFx1Name + unit);
    if (!field || !GetLayer())
        return;
    const int32_t type = typeMenu_.Choose(GetSectionParameter(kCommonFx1Type + unit, 0), field->GetRect(), *GetLayer(),
                                          [this](CJelPopupMenu& menu, int x, int y) { return TrackMenu(menu, x, y); });
    if (type >= 0)
        SetSectionParameter(kCommonFx1Type + unit, 0, type);
}

void CY5ContainerEasy::OnIdle(uint32_t elapsedMs) {
    CY5TablePanel::OnIdle(elapsedMs);
    std::array<bool, 4> held{};
    for (size_t i = 0; i < held.size(); ++i) {
        auto* button = static_cast<CJelCtrlSwitch*>(GetRowControl(kStepRows[i]));
        held[i] = button && button->IsPressed();
    }
    const std::array<int32_t, 2> shown = {GetRowControl(kEasyFx1Name) ? GetRowControl(kEasyFx1Name)->GetValue() : 0,
                                          GetRowControl(kEasyFx2Name) ? GetRowControl(kEasyFx2Name)->GetValue() : 0};
    const auto steps = repeat_.Pass(held, shown);
    for (int unit = 0; unit < 2; ++unit)
        if (steps[static_cast<size_t>(unit)] >= 0)
            SetSectionParameter(kCommonFx1Type + unit, 0, steps[static_cast<size_t>(unit)]);
}

void CY5ContainerEasy::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    CY5TablePanel::ShowRow(row, control, value, redraw);
    if (row == kEasyFx1Name || row == kEasyFx2Name)
        control.SetText(y5fx::EffectTypeName(value), redraw);
}

int32_t CY5ContainerEasy::GetSectionParameter(int32_t id, int32_t sub) {
    return GetHost()->GetInsertFxParameter(GetEditedPart(), id, sub);
}

void CY5ContainerEasy::SetSectionParameter(int32_t id, int32_t sub, int32_t value) {
    const int32_t part = GetEditedPart();
    GetHost()->SetInsertFxParameter(part, id, sub, value);
    // A unit's second balance follows its first.
    if (id == kCommonFx1Balance || id == kCommonFx2Balance)
        GetHost()->SetInsertFxParameter(part, id + 1, sub, value);
}

void CY5ContainerEasy::SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) {
    // The binder has parsed the row's text into a plain number.
    SetSectionParameter(id, sub, static_cast<int32_t>(std::strtol(text, nullptr, 10)));
}

void CY5ContainerEasy::ResetSectionParameter(int32_t id, int32_t sub) {
    GetHost()->ResetInsertFxParameter(GetEditedPart(), id, sub);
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
