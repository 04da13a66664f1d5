#include "editor/panels/program/EnvelopePanel.h"

#include "editor/kit/ControlFactory.h"
#include "editor/kit/TextParsers.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/CharEditText.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"

using namespace y5panels;

namespace {

constexpr int32_t kDoubleMode = 1;
// The release band of the amplifier graph, stronger than the graph's own highlight.
constexpr JelColor kFlatReleaseColor = 0x55A5ACB3;
constexpr int kLockedPoint = 4;

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

bool IsNoteLetter(char c) {
    return (c >= 'A' && c <= 'G') || (c >= 'a' && c <= 'g');
}

} // namespace

// Creation

bool CY5EnvelopePanel::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    if (!CreateEnvelopeGraphArray(&graph_, look_.graph, 1, kKindEnvelopeGraph, GetTable().background, nullptr, nullptr))
        return false;
    // Point 0 stays at the start: the zero line of the filter's signed levels, or level 0.
    SetPoint(0, look_.levelOffset, 0, true);
    if (look_.flatRelease)
        graph_->SetFlatSegmentPoint(kEgSegmentPoints[kEgSegmentCount - 1], kFlatReleaseColor);
    // Every key field takes only what a note name or number is made of.
    auto* key = static_cast<CJelCtrlCharEditText*>(GetRowControl(look_.keyRow));
    if (key->GetEngine())
        key->GetEngine()->SetValidChars(GetTable().rows[look_.keyRow].characters);
    return true;
}

void CY5EnvelopePanel::OnDestroy() {
    DestroyEnvelopeGraphArray(&graph_, 1);
    CY5TablePanel::OnDestroy();
}

// The graph's points

const EgPointBinding* CY5EnvelopePanel::Binding(int point) const {
    for (const EgPointBinding& b : look_.points)
        if (b.point == point)
            return &b;
    return nullptr;
}

int CY5EnvelopePanel::SegmentOf(int point) const {
    for (int s = 0; s < kEgSegmentCount; ++s)
        if (kEgSegmentPoints[s] == point)
            return s;
    return -1;
}

void CY5EnvelopePanel::SetPoint(int index, int32_t level, int32_t time, bool redraw) {
    // Both sets hold the same points; the second is neither drawn nor grabbed here.
    const GraphPoint p{index, level, time};
    graph_->SetPointAt(index, &p, redraw);
    graph_->SetSubPointAt(index, &p, redraw);
}

void CY5EnvelopePanel::ShowGraph(bool redraw) {
    if (!graph_)
        return;
    const int32_t part = GetEditedPart();
    auto read = [&](int32_t id) { return id >= 0 ? GetHost()->GetProgramParameter(part, id, 0) : 0; };
    for (const EgPointBinding& b : look_.points)
        SetPoint(b.point, read(b.levelId) + look_.levelOffset, read(b.timeId) * look_.timeScale, redraw);
    SetPoint(kLockedPoint, read(look_.sustainId) + look_.levelOffset, look_.graph->max, redraw);
}

void CY5EnvelopePanel::OnParameterNotice(ParamFamily family, int32_t id, int32_t) {
    if (family != ParamFamily::kProgram)
        return;
    bool ours = false;
    for (const EgPointBinding& b : look_.points)
        ours = ours || id == b.timeId || id == b.levelId;
    if (!ours)
        return;
    // Under the veil the whole panel is drawn again instead.
    const bool editable = IsPartEditable(GetEditedPart());
    ShowGraph(editable);
    if (!editable)
        SetRefreshWanted(true);
}

void CY5EnvelopePanel::EditPoint(const GraphPoint& point) {
    const EgPointBinding* b = Binding(point.index);
    if (!b)
        return; // the start and the locked end of the sustain
    const int32_t part = GetEditedPart();
    GetHost()->SetProgramParameter(part, b->timeId, 0, point.time / look_.timeScale, 0, 1);
    if (b->levelId >= 0)
        GetHost()->SetProgramParameter(part, b->levelId, 0, point.level - look_.levelOffset, 0, 1);
    if (GetHost()->GetGlobalSetting(kGlobalToolTip) == 1)
        ShowTip(part, *b);
    SetSegment(part, SegmentOf(point.index));
}

void CY5EnvelopePanel::ShowTip(int32_t part, const EgPointBinding& b) {
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    CY5LayerManager* manager = layer ? layer->GetLayerManager() : nullptr;
    if (!manager)
        return;
    manager->ShowValueTipAt(look_.tipX, b.tipY);
    manager->ShowParamPairTip(part, b.timeId, b.levelId, b.tipRow, look_.tipSign, 0, 1, 0);
}

// Segments

void CY5EnvelopePanel::SetSegment(int32_t part, int32_t segment) {
    switch (look_.segments) {
    case 0:
        GetHost()->SetVdfEg1Segment(part, segment);
        break;
    case 1:
        GetHost()->SetVdfEg2Segment(part, segment);
        break;
    case 2:
        GetHost()->SetVdaEg1Segment(part, segment);
        break;
    default:
        GetHost()->SetVdaEg2Segment(part, segment);
        break;
    }
}

int32_t CY5EnvelopePanel::GetSegment(int32_t part) {
    switch (look_.segments) {
    case 0:
        return GetHost()->GetVdfEg1Segment(part);
    case 1:
        return GetHost()->GetVdfEg2Segment(part);
    case 2:
        return GetHost()->GetVdaEg1Segment(part);
    default:
        return GetHost()->GetVdaEg2Segment(part);
    }
}

// The switches light only from the host's notice; the graph keeps the point it has selected.
void CY5EnvelopePanel::Segment(int which, int32_t timbre, int32_t segment) {
    if (which != look_.segments || !GetHost() || timbre != GetEditedPart())
        return;
    const bool editable = IsPartEditable(timbre);
    for (int i = 0; i < kEgSegmentCount; ++i)
        GetRowControl(look_.segmentRow + i)->SetValue(segment == i ? 1 : 0, editable);
    if (!editable)
        SetRefreshWanted(true);
}

// Key learn

void CY5EnvelopePanel::SetNoteLearn(int32_t on) {
    switch (look_.learnSlot) {
    case 4:
        GetHost()->SetNoteLearn4(on);
        break;
    case 5:
        GetHost()->SetNoteLearn5(on);
        break;
    case 6:
        GetHost()->SetNoteLearn6(on);
        break;
    default:
        GetHost()->SetNoteLearn7(on);
        break;
    }
}

// A learned note shows in the field without being stored: Return stores it, losing the focus
// shows the stored key again.
void CY5EnvelopePanel::Learn(int slot, int32_t note) {
    if (slot != look_.learnSlot || !GetHost() || note < 0 || note > 127)
        return;
    auto* key = static_cast<CJelCtrlCharEditText*>(GetRowControl(look_.keyRow));
    if (!key)
        return;
    const bool selected = key->GetEngine() && key->GetEngine()->HasSelection();
    key->SetValue(note, true);
    key->SetText(y5::NoteName(note), true);
    if (selected)
        key->SelectAll();
}

void CY5EnvelopePanel::OnKillKeyFocus(CJelControl* control) {
    if (!GetHost() || RowOf(control) != look_.keyRow)
        return;
    SetNoteLearn(0);
    // The host notifies a key also when it is unchanged: the field shows the stored key again.
    const int32_t part = GetEditedPart();
    const int32_t id = GetTable().rows[look_.keyRow].param.id;
    GetHost()->SetProgramParameter(part, id, 0, GetHost()->GetProgramParameter(part, id, 0), 0, 1);
}

// Control events

bool CY5EnvelopePanel::HandleValue(int row, CJelControl& control, int32_t part, int value) {
    if (row >= look_.segmentRow && row < look_.segmentRow + kEgSegmentCount) {
        if (IsPress(value)) {
            const int segment = row - look_.segmentRow;
            graph_->SelectPoint(kEgSegmentPoints[segment], true);
            SetSegment(part, segment);
        }
        return true;
    }
    if (row == look_.keyRow) {
        // A dragged key: the filter's compares with the shown key, the amplifier's is sent anyway.
        if (!look_.filter || value != control.GetValue())
            WriteParameter(GetTable().rows[row], part, value);
        return true;
    }
    return false;
}

bool CY5EnvelopePanel::HandleText(int row, CJelControl&, int32_t part, const char* text) {
    if (row != look_.keyRow)
        return false;
    // A key is a note name or a number: a text that starts with neither means nothing.
    while (*text == ' ')
        ++text;
    if (IsNoteLetter(*text) || (*text >= '0' && *text <= '9'))
        WriteText(GetTable().rows[row], part, text);
    return true;
}

void CY5EnvelopePanel::OnDataChanged(CJelControl* control, const void* data) {
    if (control && control == graph_) {
        if (data)
            EditPoint(*static_cast<const GraphPoint*>(data));
        return;
    }
    CY5TablePanel::OnDataChanged(control, data);
}

bool CY5EnvelopePanel::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const bool command = (modifiers & kModifierCommand) != 0;
    if (control && control == graph_) {
        if (!command)
            return false;
        const EgPointBinding* b = Binding(graph_->HitTest(x, y));
        if (!b)
            return false; // no point, or the locked one: the press goes on to the graph
        const int32_t part = GetEditedPart();
        GetHost()->ResetProgramParameter(part, b->timeId);
        if (b->levelId >= 0)
            GetHost()->ResetProgramParameter(part, b->levelId);
        if (look_.resetSelects) {
            if (GetHost()->GetGlobalSetting(kGlobalToolTip) == 1)
                ShowTip(part, *b);
            graph_->SelectPoint(b->point, true);
            SetSegment(part, SegmentOf(b->point));
        }
        return true;
    }
    const int row = RowOf(control);
    // The filter's segment switches reset nothing and take the Command-click; the amplifier's
    // act on it as on a plain press.
    if (command && look_.filter && row >= look_.segmentRow && row < look_.segmentRow + kEgSegmentCount)
        return true;
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

bool CY5EnvelopePanel::OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) {
    // The field goes on to its own text entry, listening for a played note meanwhile.
    if (GetHost() && RowOf(control) == look_.keyRow)
        SetNoteLearn(1);
    return CY5TablePanel::OnLButtonDblClk(control, x, y, modifiers);
}

bool CY5EnvelopePanel::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    if (!control || control != graph_)
        return CY5TablePanel::OnMouseMove(control, x, y, modifiers);
    const int point = graph_->HitTest(x, y);
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    CY5LayerManager* manager = layer ? layer->GetLayerManager() : nullptr;
    if (point == CY5GraphControl::kNone) {
        if (manager && manager->IsTipVisible())
            manager->SetTipVisible(false);
    } else if (const EgPointBinding* b = Binding(point); b && GetHost()->GetGlobalSetting(kGlobalToolTip) == 1) {
        ShowTip(GetEditedPart(), *b);
    }
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(point == CY5GraphControl::kNone ? kJelCursorArrow : kJelCursorPointingHand);
    return false;
}

// Refresh and enable state

void CY5EnvelopePanel::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    if (look_.secondOscillator && GetHost() && timbre == GetEditedPart() && value != previousValue)
        SetRefreshWanted(true);
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
}

bool CY5EnvelopePanel::IsPartEditable(int32_t part) {
    if (look_.secondOscillator)
        return GetHost()->GetProgramParameter(part, kProgOscMode) == kDoubleMode;
    return CY5TablePanel::IsPartEditable(part);
}

JelRect CY5EnvelopePanel::ArtRect() {
    JelRect r = GetRect();
    if (const CJelBmp* background = GetBackground()) {
        r.right = r.left + background->GetWidth();
        r.bottom = r.top + background->GetHeight();
    }
    return r;
}

void CY5EnvelopePanel::DrawOverlays(CJelDrawContext& context, int32_t) {
    const JelRect& r = GetRect();
    for (int i = 0; i < 2; ++i)
        if (CJelBmp* bitmap = y5kit::SharedBitmap(look_.overlays[i])) {
            const int32_t x = r.left + look_.overlayX[i], y = r.top + look_.overlayY[i];
            context.DrawBitmap(JelRect{x, y, x + bitmap->GetWidth(), y + bitmap->GetHeight()}, bitmap, 0, 0);
        }
}

void CY5EnvelopePanel::OnRefresh() {
    CJelWindowLayer* layer = GetLayer();
    if (layer && GetHost() && graph_) {
        const int32_t part = GetEditedPart();
        const int32_t segment = GetSegment(part);
        for (int i = 0; i < kEgSegmentCount; ++i)
            GetRowControl(look_.segmentRow + i)->SetValue(segment == i ? 1 : 0, false);
        graph_->SelectPoint(segment >= 0 && segment < kEgSegmentCount ? kEgSegmentPoints[segment] : -1, false);
        ShowGraph(false);
        // A switched-off part keeps no text entry of this panel going.
        if (!GetHost()->IsTimbreActive(part))
            for (CJelControl* control : GetControls())
                if (control->HasKeyFocus())
                    layer->KillKeyFocus(nullptr);
    }
    CY5TablePanel::OnRefresh();
}
