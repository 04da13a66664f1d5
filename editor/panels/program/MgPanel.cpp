#include "editor/panels/program/MgPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/kit/ControlFactory.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

constexpr int32_t kDrumsMode = 2, kDoubleMode = 1;
// The synced times 0..15 are shown as 16 - times.
constexpr int32_t kSyncedShown = 16, kSyncedMax = 15;
// The second target switch, disabled, is drawn fainter than the framework's half.
constexpr float kSecondTargetOffOpacity = 0.35f;

bool IsTargetRow(int row) {
    return row == kMgTarget1 || row == kMgTarget2;
}

} // namespace

bool CY5ContainerMg::Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part) {
    x_ = GetTable().x;
    if (look_.pitch && host && host->GetProgramParameter(host->GetCurrentTimbre(), kProgOscMode) == kDrumsMode)
        x_ = kMgPitchDrumsX;
    return CY5TablePanel::Attach(layer, host, part);
}

bool CY5ContainerMg::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    GetRowControl(kMgTarget2)->SetDisabledOpacity(kSecondTargetOffOpacity);
    return true;
}

int32_t CY5ContainerMg::Read(int32_t part, int32_t role) {
    return GetHost()->GetProgramParameter(part, look_.first + role, 0);
}

void CY5ContainerMg::OnRefresh() {
    if (CJelWindowLayer* layer = GetLayer(); layer && GetHost()) {
        const int32_t part = GetEditedPart();
        const bool synced = Synced(part);
        // Only the frequency knob of the sync state can be seen and turned.
        CJelControl* shown = GetRowControl(synced ? kMgSyncedRate : kMgFreeRate);
        CJelControl* hidden = GetRowControl(synced ? kMgFreeRate : kMgSyncedRate);
        shown->Show(false);
        hidden->Hide(false);
        // The pitch generator has no second target in drum-kit mode.
        CJelControl* target2 = GetRowControl(kMgTarget2);
        const bool drums = GetHost()->GetProgramParameter(part, kProgOscMode) == kDrumsMode;
        if (look_.pitch && drums)
            target2->Hide(false);
        else
            target2->Show(false);
    }
    CY5TablePanel::OnRefresh();
}

bool CY5ContainerMg::IsRowEnabled(int row, int32_t part) {
    if (row == kMgTarget2)
        return GetHost()->GetProgramParameter(part, kProgOscMode) == kDoubleMode;
    if (row == kMgDivision || row == kMgDivisionMenu)
        return Synced(part);
    return true;
}

void CY5ContainerMg::FormatValue(const ControlRow& row, int32_t value, char* out, int size) {
    if (&row == &GetTable().rows[kMgDivision]) {
        const bool known = value >= 0 && value < static_cast<int32_t>(std::size(kMgDivisionTexts));
        std::snprintf(out, static_cast<size_t>(size), "%s", known ? kMgDivisionTexts[value] : "");
        return;
    }
    if (&row == &GetTable().rows[kMgSyncedRate]) {
        CY5TablePanel::FormatValue(row, kSyncedShown - value, out, size);
        return;
    }
    CY5TablePanel::FormatValue(row, value, out, size);
}

void CY5ContainerMg::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    if (IsTargetRow(row)) {
        if (value < 0 || value > 3)
            return; // no targets beyond the two bits
        control.SetValue((value >> (row == kMgTarget1 ? 0 : 1)) & 1, redraw);
        return;
    }
    // The frequency reads as the rate of the sync state: only its knob takes it.
    if ((row == kMgFreeRate || row == kMgSyncedRate) && (row == kMgSyncedRate) != Synced(GetEditedPart()))
        return;
    CY5TablePanel::ShowRow(row, control, value, redraw);
}

bool CY5ContainerMg::HandleValue(int row, CJelControl&, int32_t part, int value) {
    if (!IsTargetRow(row))
        return false;
    if ((static_cast<uint32_t>(value) & kJelPressFlag) == 0)
        return true; // the release
    const int32_t targets = Read(part, kMgRoleTargets);
    if (targets >= 0 && targets <= 3)
        WriteParameter(GetTable().rows[row], part, targets ^ (row == kMgTarget1 ? 1 : 2));
    return true;
}

bool CY5ContainerMg::HandleText(int row, CJelControl&, int32_t part, const char* text) {
    if (row == kMgDivision)
        return true; // the display only shows the division
    if (row != kMgSyncedRate)
        return false;
    // Typed as shown: n stores 16 - n, held to the synced range; a text without a number is refused.
    const char* p = text;
    while (*p == ' ')
        ++p;
    if (*p < '0' || *p > '9')
        return true;
    const long shown = std::strtol(p, nullptr, 10);
    const auto times = static_cast<int32_t>(std::clamp<long>(kSyncedShown - shown, 0, kSyncedMax));
    WriteParameter(GetTable().rows[row], part, times);
    return true;
}

void CY5ContainerMg::OnParameterNotice(ParamFamily family, int32_t id, int32_t) {
    // The knob swap, the sync mark, the base-note veil and the division's enable state.
    if (family == ParamFamily::kProgram && id == look_.first + kMgRoleTempoSync)
        SetRefreshWanted(true);
}

void CY5ContainerMg::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    // The second target's state and pictures follow the mode.
    if (GetHost() && timbre == GetEditedPart() && value != previousValue)
        SetRefreshWanted(true);
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
}

void CY5ContainerMg::Draw(CJelDrawContext& context, BitmapId id, int32_t x, int32_t y) {
    const JelRect& r = GetRect();
    if (CJelBmp* bitmap = y5kit::SharedBitmap(id))
        context.DrawBitmap(
            JelRect{r.left + x, r.top + y, r.left + x + bitmap->GetWidth(), r.top + y + bitmap->GetHeight()}, bitmap, 0,
            0);
}

void CY5ContainerMg::DrawOverlays(CJelDrawContext& context, int32_t part) {
    if (look_.pitch && GetHost()->GetProgramParameter(part, kProgOscMode) == kDrumsMode)
        Draw(context, BitmapIdOf("PartsBackCtnBackMgDrums"), 26, 72);
    if (Synced(part))
        Draw(context, BitmapIdOf("PartsBackCtnBackTimes"), 242, 670);
    if (!look_.pitch) {
        Draw(context, look_.title, 106, 16);
        Draw(context, look_.target1, 42, 74);
        Draw(context, look_.target2, look_.target2X, 74);
    }
}

void CY5ContainerMg::DrawOverControls(CJelDrawContext& context, int32_t part) {
    const int32_t mode = GetHost()->GetProgramParameter(part, kProgOscMode);
    // The pitch generator in drum-kit mode has no second target to veil.
    if (look_.pitch ? mode == 0 : mode != kDoubleMode)
        Draw(context, look_.secondTargetOff, 240, 74);
    if (!Synced(part))
        Draw(context, BitmapIdOf("PartsBackDisableBaseNote"), 212, 880);
}
