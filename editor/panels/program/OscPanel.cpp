/*
 * Runs the oscillator section panels: pitch envelopes, multisound fields for oscillators 1 and 2,
 * and the drum kit. Edits go from the controls to the host as parameter writes, segment choices or
 * load requests, and the host's notices bring the results back to the rows and the graph. A
 * refresh reads the same state again and shades a panel whose oscillator is not in use. A section
 * number picks the envelope's parameter ids and is negative on a panel without an envelope; panels
 * marked double-only work only in oscillator mode 1.
 */
#include "editor/panels/program/OscPanel.h"

#include <algorithm>
#include <cstring>

#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/program/FieldStyles.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"
#include "params/BrowserState.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"

using namespace y5panels;

namespace {

constexpr int32_t kBrowserDrumKitWrite = 8;
// The write browser starts searching drum kits (mask: category filter, data kind, search mode).
constexpr uint32_t kWriteRequestMask = 13;
constexpr uint8_t kListsDrumKits = 4;

constexpr uint32_t kFlatSegmentColor = 0x40A5ACB3;

// What each envelope point edits (null: nothing), the segment it stands for, and its value tip:
// where it shows (y; x is the panel's x + 1228), the label rows and unsigned flags of the time
// and the level (-1 none).
struct PointInfo {
    // Pointers to members of OscIds, not ids, so one table serves both oscillators: ids.*info.time
    // takes the id from the record that section_ selects.
    int32_t OscIds::*time;
    int32_t OscIds::*level;
    // The segment made current after an edit of this point; -1 stands only on the fixed point,
    // which edits nothing and so never passes it on.
    int32_t segment;
    int32_t tipY;
    int32_t timeLabel, levelLabel;
    int32_t timeUnsigned, levelUnsigned;
};
// Indexed by graph point. Point 2 has a time but no level because the decay ends at the fixed
// middle level; point 3 is that fixed end and has neither.
constexpr PointInfo kPoints[kPitchEnvelopePoints] = {
    {nullptr, &OscIds::startLevel, 0, 884, -1, 0, -1, 0},
    {&OscIds::attackTime, &OscIds::attackLevel, 1, 844, 1, 2, 1, 0},
    {&OscIds::decayTime, nullptr, 2, 884, 3, -1, 1, -1},
    {nullptr, nullptr, -1, 0, -1, -1, -1, -1},
    {&OscIds::releaseTime, &OscIds::releaseLevel, 3, 844, 7, 8, 1, 0},
};
// Added to the table's x in ShowPointTip, so the tip's column follows where the table places the
// panel.
constexpr int32_t kTipOffsetX = 1228;
// The point that shows segment s.
constexpr int kSegmentPoints[4] = {0, 1, 2, 4};

// Needs the four segment rows to stay consecutive and in segment order, since row - kOscSegStart
// is used as the segment number 0 to 3.
bool IsSegmentRow(int row) {
    return row >= kOscSegStart && row <= kOscSegRelease;
}

// Switches report their release as well as their press; only the press carries this flag, and
// callers act on it alone so that one click does not act twice.
bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

// A host name of a fixed length without terminator, as a C string.
struct Name {
    // Zeroed so that a shorter name still ends in a terminator. The length must stay below 32,
    // because Done writes at text[length_]; the panels use 10 and 12.
    char text[32] = {};
    Name(int length) : length_(length) {}
    // Call it after the host has filled the buffer. The result points into this object and is
    // valid only as long as it lives.
    const char* Done() {
        text[length_] = '\0';
        return text;
    }

private:
    int length_;
};

} // namespace

// --- The section panels ---

CY5OscContainer::CY5OscContainer(const PanelTable& table, int32_t section, bool doubleOnly)
    : CY5TablePanel(table), section_(section), doubleOnly_(doubleOnly) {}

// Asks only for the mode, not whether the timbre is active: an inactive timbre's values are still
// kept up to date. The host must be set, so the notice handlers test it first.
bool CY5OscContainer::TakesNotices() {
    return !doubleOnly_ || GetHost()->GetProgramParameter(GetEditedPart(), kProgOscMode, 0) == 1;
}

// Stricter than TakesNotices: the timbre must be active too. With an active timbre, oscillator 2's
// panel is enabled in mode 1 and disabled in mode 0, while oscillator 1's is enabled in both.
bool CY5OscContainer::IsPanelEnabled(int32_t part) {
    return GetHost()->IsTimbreActive(part) != 0 &&
           (!doubleOnly_ || GetHost()->GetProgramParameter(part, kProgOscMode, 0) == 1);
}

bool CY5OscContainer::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    // A panel without an envelope is finished here and gets no graph, which is why the other
    // methods test graph_ before using it.
    if (section_ < 0)
        return true;
    if (!CreateEnvelopeGraphArray(&graph_, &kPitchEnvelope, 1, kKindBaseEnvelopeGraph, GetTable().background, nullptr,
                                  nullptr))
        return false;
    // Point 3 is the fixed end of the decay at the middle level.
    const GraphPoint fixed{kPitchEnvelopeFixedPoint, 99, 198};
    // Set once here because ShowEnvelope leaves this point out. On the graph's scales, level 99 is
    // a value of 0 (0 + 99) and time 198 is a time of 99 (2 x 99).
    graph_->SetPointAt(kPitchEnvelopeFixedPoint, &fixed, false);
    graph_->SetSubPointAt(kPitchEnvelopeFixedPoint, &fixed, false);
    graph_->SetLevelMarkerPoint(0, CY5CtrlEnvelopeGraph::kHighlightColor);
    graph_->SetFlatSegmentPoint(2, kFlatSegmentColor);
    return true;
}

// The graph is created outside the table's rows, so it is destroyed here, before the base takes
// down the rest. Clearing the pointer makes the later tests of graph_ fail.
void CY5OscContainer::OnDestroy() {
    if (graph_)
        DestroyEnvelopeGraphArray(&graph_, 1);
    graph_ = nullptr;
    CY5TablePanel::OnDestroy();
}

void CY5OscContainer::OnRefresh() {
    if (!GetHost())
        return;
    const int32_t part = GetEditedPart();
    // Lets ShowRow through while the refresh runs. Without it oscillator 2's rows would be refused
    // in single mode and keep old values under the shade.
    refreshing_ = true;
    if (section_ >= 0) {
        // Nothing is drawn on its own here: the values are set silently, and the base's refresh
        // follows once they are all in place.
        ShowEnvelope(part, false);
        ShowSegment(part, false);
    }
    ShowOwn(part);
    CY5TablePanel::OnRefresh();
    refreshing_ = false;
    // The base shades a part that is off; oscillator 2 is shaded in single mode as well.
    if (GetHost()->IsTimbreActive(part) && !IsPanelEnabled(part) && GetLayer()) {
        // The timbre is tested apart from IsPanelEnabled, which is also false for an inactive one,
        // so that case is not shaded a second time. The shade comes after the base's refresh, and
        // DimRect takes a width and height, not the right and bottom edges.
        const JelRect& r = GetRect();
        DimRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        GetLayer()->InvalidateRect(r, false);
    }
}

// The base goes first because it decides row by row; disabling every control afterwards makes the
// panel's own state win over the rows'.
void CY5OscContainer::UpdateEnabled(int64_t part, bool redraw) {
    CY5TablePanel::UpdateEnabled(part, redraw);
    if (!IsPanelEnabled(static_cast<int32_t>(part)))
        for (CJelControl* control : GetControls())
            control->Disable(redraw);
}

void CY5OscContainer::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    // Oscillator 2's notices in single mode wait for the refresh of a change to double mode.
    if (!refreshing_ && !TakesNotices())
        return;
    CY5TablePanel::ShowRow(row, control, value, redraw);
}

// For values that come from the host rather than a program parameter: names, numbers and browser
// switches. A null text leaves the control's text as it is, while an empty one clears it.
void CY5OscContainer::ShowOwnValue(CJelControl* control, int32_t value, const char* text) {
    if (!control)
        return;
    // On a disabled panel the value is stored without drawing and a refresh is asked for, which
    // paints the control and then the shade over it.
    const bool drawn = IsPanelEnabled(GetEditedPart());
    control->SetValue(value, drawn);
    if (text)
        control->SetText(text, drawn);
    // A control drawing itself alone would come out from under the shade.
    if (!drawn)
        SetRefreshWanted(true);
}

// Envelope points: level = value + 99, time = 2 x value.
void CY5OscContainer::ShowEnvelope(int32_t part, bool redraw) {
    if (!graph_ || section_ < 0)
        return;
    const OscIds& ids = kOscIds[section_];
    auto read = [&](int32_t id) { return GetHost()->GetProgramParameter(part, id, 0); };
    // A start level of -20 gives 79 and an attack time of 30 gives 60. The start has no time and
    // the decay no level, so they take 0 and the middle level 99. Index 3 is skipped: it was fixed
    // at creation.
    const GraphPoint points[] = {
        {0, read(ids.startLevel) + 99, 0},
        {1, read(ids.attackLevel) + 99, 2 * read(ids.attackTime)},
        {2, 99, 2 * read(ids.decayTime)},
        {4, read(ids.releaseLevel) + 99, 2 * read(ids.releaseTime)},
    };
    // Both sets always hold the same points.
    for (const GraphPoint& p : points) {
        graph_->SetPointAt(p.index, &p, redraw);
        graph_->SetSubPointAt(p.index, &p, redraw);
    }
}

// Shows the host's current segment on the switches and the graph. Segment 3 selects point 4, since
// point 3 is the fixed one; a number outside 0 to 3 lights no switch.
void CY5OscContainer::ShowSegment(int32_t part, bool redraw) {
    const int32_t s = section_ == 0 ? GetHost()->GetPitchEg1Segment(part) : GetHost()->GetPitchEg2Segment(part);
    for (int i = 0; i < 4; ++i)
        if (CJelControl* control = GetRowControl(kOscSegStart + i))
            control->SetValue(s == i ? 1 : 0, redraw);
    // A segment out of range selects no point.
    if (graph_)
        graph_->SelectPoint(s >= 0 && s <= 3 ? kSegmentPoints[s] : -2, false);
}

// Only tells the host. The switches are not touched here; they light when the host's notice
// reaches SegmentNotice.
void CY5OscContainer::SetSegment(int32_t part, int32_t segment) {
    if (section_ == 0)
        GetHost()->SetPitchEg1Segment(part, segment);
    else
        GetHost()->SetPitchEg2Segment(part, segment);
}

// osc counts from 0, like section_. The whole envelope is read again instead of passing the
// changed value on, so one handler serves every envelope parameter.
void CY5OscContainer::EnvelopeNotice(int32_t osc, int32_t timbre) {
    if (osc != section_ || !GetHost() || timbre != GetEditedPart() || !TakesNotices())
        return;
    const bool drawn = IsPanelEnabled(timbre);
    ShowEnvelope(timbre, drawn);
    if (!drawn)
        SetRefreshWanted(true);
}

void CY5OscContainer::SegmentNotice(int32_t osc, int32_t timbre, int32_t segment) {
    // The switches light; the graph keeps its selection until a refresh or a switch press.
    if (osc != section_ || !GetHost() || timbre != GetEditedPart())
        return;
    // There is no TakesNotices test here, unlike in EnvelopeNotice: in single mode oscillator 2's
    // switches still take the new segment, undrawn, and the refresh shows it.
    const bool drawn = IsPanelEnabled(timbre);
    for (int i = 0; i < 4; ++i)
        if (CJelControl* control = GetRowControl(kOscSegStart + i))
            control->SetValue(segment == i ? 1 : 0, drawn);
    if (!drawn)
        SetRefreshWanted(true);
}

// The host numbers the oscillators from 1, the sections count from 0.
void CY5OscContainer::OnOsc1EgSegmentSelected(int32_t timbre, int32_t segment) {
    SegmentNotice(0, timbre, segment);
}

void CY5OscContainer::OnOsc2EgSegmentSelected(int32_t timbre, int32_t segment) {
    SegmentNotice(1, timbre, segment);
}

// Defines one notice override: the base handles the parameter first, then the graph is read again.
// Y5_OSC_EG_NOTICE(2, DecayTime) makes OnProgOsc2EgDecayTimeChanged, which calls EnvelopeNotice(1,
// timbre).
#define Y5_OSC_EG_NOTICE(n, name)                                                                                      \
    void CY5OscContainer::OnProgOsc##n##Eg##name##Changed(int32_t timbre, int32_t value) {                             \
        CY5TablePanel::OnProgOsc##n##Eg##name##Changed(timbre, value);                                                 \
        EnvelopeNotice(n - 1, timbre);                                                                                 \
    }
// There is no decay level in the list because the decay ends at the fixed level. An envelope
// parameter added to ShowEnvelope needs its line here too, or the graph will not follow its
// notices.
#define Y5_OSC_EG_NOTICES(n)                                                                                           \
    Y5_OSC_EG_NOTICE(n, StartLevel)                                                                                    \
    Y5_OSC_EG_NOTICE(n, AttackTime)                                                                                    \
    Y5_OSC_EG_NOTICE(n, AttackLevel)                                                                                   \
    Y5_OSC_EG_NOTICE(n, DecayTime)                                                                                     \
    Y5_OSC_EG_NOTICE(n, ReleaseTime)                                                                                   \
    Y5_OSC_EG_NOTICE(n, ReleaseLevel)
Y5_OSC_EG_NOTICES(1)
Y5_OSC_EG_NOTICES(2)
#undef Y5_OSC_EG_NOTICES
#undef Y5_OSC_EG_NOTICE

void CY5OscContainer::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
    // Between single and double the page stays; oscillator 2's panels change their enable state.
    if (doubleOnly_ && ((value == 0 && previousValue == 1) || (value == 1 && previousValue == 0)))
        SetRefreshWanted(true);
}

// Returning true keeps the value from further handling. The release of a segment switch is taken
// as well, though it does nothing.
bool CY5OscContainer::HandleValue(int row, CJelControl&, int32_t part, int value) {
    if (section_ < 0 || !IsSegmentRow(row))
        return false;
    // On the press only; the switch lights from the host's notice.
    if (IsPress(value)) {
        // The graph's selection moves at once, before the host is told, because SegmentNotice does
        // not move it. The release switch gives segment 3 and so point 4.
        const int32_t segment = row - kOscSegStart;
        if (graph_)
            graph_->SelectPoint(kSegmentPoints[segment], true);
        SetSegment(part, segment);
    }
    return true;
}

// What data points to depends on the sender: a GraphPoint from the graph, a C string from a text
// field. The graph must therefore be recognised before the data is read as text.
void CY5OscContainer::OnDataChanged(CJelControl* control, const void* data) {
    if (!control || !data || !GetHost())
        return;
    if (graph_ && control == graph_) {
        EditPoint(*static_cast<const GraphPoint*>(data));
        return;
    }
    const int row = RowOf(control);
    // A row without a parameter has nothing the base could write, so its text goes to the panel's
    // own handler. A control outside the table has a negative row and is left to the base.
    if (row >= 0 && GetTable().rows[row].param.family == ParamFamily::kNone) {
        OwnText(row, *control, GetEditedPart(), static_cast<const char*>(data));
        return;
    }
    CY5TablePanel::OnDataChanged(control, data);
}

void CY5OscContainer::EditPoint(const GraphPoint& edited) {
    // A point of the second set stands for the same point of the first.
    const int p = edited.index % kPitchEnvelopePoints;
    // The modulo above folds the second set onto the first: with five points, index 6 becomes
    // point 1, the attack.
    const PointInfo& info = kPoints[p];
    const OscIds& ids = kOscIds[section_];
    const int32_t part = GetEditedPart();
    // The time before the level: the segment follows each.
    if (info.time) {
        // Reverses ShowEnvelope's scaling. A graph time of 60 stores 30, and an odd 61 also stores
        // 30, as the division drops the remainder.
        GetHost()->SetProgramParameter(part, ids.*info.time, 0, edited.time / 2, 0, 1);
        SetSegment(part, info.segment);
    }
    if (info.level) {
        // A graph level of 79 stores -20, and the middle 99 stores 0. An edit of point 1 or 4
        // writes both time and level, even if only one of them moved.
        GetHost()->SetProgramParameter(part, ids.*info.level, 0, edited.level - 99, 0, 1);
        SetSegment(part, info.segment);
    }
    // Last, so that the tip is asked for after both parameters have been written.
    ShowPointTip(part, p);
}

// Shows nothing when the layer has no manager, when the tool tip setting is not 1, or on the fixed
// point, which has no parameter. A point with only a time or a level passes -1 for the other.
void CY5OscContainer::ShowPointTip(int32_t part, int point) {
    const PointInfo& info = kPoints[point];
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    CY5LayerManager* manager = layer ? layer->GetLayerManager() : nullptr;
    if (!manager || GetHost()->GetGlobalSetting(kGlobalToolTip) != 1 || (!info.time && !info.level))
        return;
    const OscIds& ids = kOscIds[section_];
    manager->ShowValueTipAt(GetTable().x + kTipOffsetX, info.tipY);
    manager->ShowParamTip(part, info.time ? ids.*info.time : -1, info.level ? ids.*info.level : -1, info.timeUnsigned,
                          info.levelUnsigned, info.timeLabel, info.levelLabel);
}

// Takes a HitTest result directly: negative means no point was hit, and an index from the second
// set is folded back. The result is true only if something was reset, which tells OnLButtonDown
// whether the click is used up.
bool CY5OscContainer::ResetPoint(int point) {
    if (point < 0)
        return false;
    const PointInfo& info = kPoints[point % kPitchEnvelopePoints];
    if (!info.time && !info.level)
        return false;
    const OscIds& ids = kOscIds[section_];
    const int32_t part = GetEditedPart();
    if (info.time)
        ResetProgramParamToDefault(part, ids.*info.time);
    if (info.level)
        ResetProgramParamToDefault(part, ids.*info.level);
    return true;
}

bool CY5OscContainer::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    // On the graph a plain click returns false without a hit test, and so does a Command-click
    // beside the points or on the fixed one.
    const bool command = (modifiers & kModifierCommand) != 0;
    if (graph_ && control == graph_)
        return command && ResetPoint(graph_->HitTest(x, y));
    // A segment switch has nothing to reset, but the Command-click is taken all the same.
    if (command && section_ >= 0 && IsSegmentRow(RowOf(control)))
        return true;
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

bool CY5OscContainer::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    if (!graph_ || control != graph_)
        return CY5TablePanel::OnMouseMove(control, x, y, modifiers);
    // The result is false on every path over the graph: the move only updates the tip and the
    // cursor and is not taken.
    const int point = graph_->HitTest(x, y);
    CJelMouse* mouse = CJelMouse::Get();
    // Off the points, the tip and the hand cursor left by an earlier move have to be undone.
    if (point < 0) {
        auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
        if (CY5LayerManager* manager = layer ? layer->GetLayerManager() : nullptr)
            manager->SetTipVisible(false);
        if (mouse)
            mouse->SetCursor(kJelCursorArrow);
        return false;
    }
    ShowPointTip(GetEditedPart(), point % kPitchEnvelopePoints);
    if (mouse)
        mouse->SetCursor(kJelCursorPointingHand);
    return false;
}

// --- Oscillators 1 and 2 ---

CY5MultisoundOscContainer::CY5MultisoundOscContainer(const PanelTable& table, int32_t osc)
    : CY5OscContainer(WithRows(table, rows_), osc, osc == 1), osc_(osc) {
    // The base was handed the address of rows_ before it was filled; WithRows only stores that
    // pointer. The copy is needed because the table's rows are constant and the next line has to
    // change one.
    std::copy(table.rows, table.rows + kOscRowCount, rows_);
    rows_[kOscMultisound].editStyle = &kMultisoundFieldStyle;
}

// The base must have created the rows first, as the field is fetched and cast without a test. The
// cast relies on the multisound row being a character edit field.
bool CY5MultisoundOscContainer::OnCreate() {
    if (!CY5OscContainer::OnCreate())
        return false;
    // The multisound is chosen by dragging or in the browser; its name is no text to type.
    static_cast<CJelCtrlCharEditText*>(GetRowControl(kOscMultisound))->SetDoubleClickEdits(false);
    return true;
}

bool CY5MultisoundOscContainer::HandleValue(int row, CJelControl& control, int32_t part, int value) {
    if (row == kOscBrowser) {
        if (IsPress(value))
            GetHost()->ToggleBrowser(osc_ == 0 ? kBrowserOsc1Multisound : kBrowserOsc2Multisound, nullptr);
        return true;
    }
    // A drag reports numbers, and only one that differs from the field's is loaded: with 12 shown,
    // 12 does nothing and 13 asks the host for multisound 13.
    if (row == kOscMultisound) {
        // The field keeps the last notified number until the host's notice of the load.
        if (value != control.GetValue())
            GetHost()->LoadMultisoundToOscByNumber(part, osc_, value);
        return true;
    }
    return CY5OscContainer::HandleValue(row, control, part, value);
}

// Called from OnRefresh for what no parameter row covers. Everything is set without drawing, since
// the refresh paints afterwards.
void CY5MultisoundOscContainer::ShowOwn(int32_t part) {
    CJelControl* field = GetRowControl(kOscMultisound);
    if (!field)
        return;
    Name name(10);
    GetHost()->GetTimbreMultisoundName(part, osc_, name.text);
    field->SetText(name.Done(), false);
    field->SetValue(static_cast<int>(osc_ == 0 ? GetHost()->GetOsc1MultisoundNumber(part)
                                               : GetHost()->GetOsc2MultisoundNumber(part)),
                    false);
}

// A missing name is turned into an empty one because ShowOwnValue takes null as "keep the text",
// which would leave the old name beside the new number.
void CY5MultisoundOscContainer::MultisoundNotice(int32_t osc, int32_t timbre, int32_t number, const char* name) {
    if (osc == osc_ && GetHost() && timbre == GetEditedPart())
        ShowOwnValue(GetRowControl(kOscMultisound), number, name ? name : "");
}

void CY5MultisoundOscContainer::OnOsc1MultisoundChanged(int32_t timbre, int32_t number, const char* name) {
    MultisoundNotice(0, timbre, number, name);
}

void CY5MultisoundOscContainer::OnOsc2MultisoundChanged(int32_t timbre, int32_t number, const char* name) {
    MultisoundNotice(1, timbre, number, name);
}

// A notice is dropped if the host's browser has moved on to another kind since, so a late one
// cannot light the wrong switch.
void CY5MultisoundOscContainer::OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) {
    if (!GetHost() || currentTimbre != GetEditedPart() || kind != GetHost()->GetBrowserKind() || !TakesNotices())
        return;
    CJelControl* browser = GetRowControl(kOscBrowser);
    // Each oscillator has its own browser kind, so opening one's browser turns the other's switch
    // off. The switch is set only if its state changes, which saves a redraw.
    const int lit = kind == (osc_ == 0 ? kBrowserOsc1Multisound : kBrowserOsc2Multisound) ? 1 : 0;
    if (browser && browser->GetValue() != lit)
        ShowOwnValue(browser, lit, nullptr);
}

// --- The drum oscillator ---

CY5ContainerOscDrums::CY5ContainerOscDrums() : CY5OscContainer(WithRows(kOscDrumsPanel, rows_), 0, false) {
    // The drum panel uses section 0, so its envelope edits oscillator 1's parameters. It is not
    // double-only, so its enabled state depends on the timbre alone.
    std::copy(kOscDrumsPanel.rows, kOscDrumsPanel.rows + kDrumsRowCount, rows_);
    rows_[kDrumsKit].editStyle = &kDrumKitFieldStyle;
}

bool CY5ContainerOscDrums::HandleValue(int row, CJelControl& control, int32_t part, int value) {
    switch (row) {
    case kDrumsBrowser:
        if (IsPress(value))
            GetHost()->ToggleBrowser(kBrowserDrumKit, nullptr);
        return true;
    case kDrumsWriteBrowser:
        if (IsPress(value)) {
            // Search the drum kits of the edited kit's instrument categories. The mask selects
            // the browse mode too, which stays 0: the search.
            BrowserState request{};
            request.Set(BrowserState::kMask, kWriteRequestMask);
            request.Set(BrowserState::kCategoryFilter, GetHost()->GetDrumKitCategory(-1, part));
            request.Set(BrowserState::kDataKind, kListsDrumKits);
            GetHost()->ToggleBrowser(kBrowserDrumKitWrite, &request);
        }
        return true;
    case kDrumsKit:
        // As with the multisound, the number already shown is not loaded again, which would
        // replace the timbre's kit for nothing.
        if (value != control.GetValue())
            GetHost()->LoadDrumKitToTimbreByNumber(part, value);
        return true;
    default:
        return CY5OscContainer::HandleValue(row, control, part, value);
    }
}

// Reached through OnDataChanged, because the kit row has no parameter. The field's value is the
// kit number, so it goes back to the host unchanged with the new name.
void CY5ContainerOscDrums::OwnText(int row, CJelControl& control, int32_t part, const char* text) {
    // The typed name renames the timbre's own kit; its number stays.
    if (row == kDrumsKit)
        GetHost()->SetTimbreDrumKitName(part, text, control.GetValue());
}

void CY5ContainerOscDrums::ShowOwn(int32_t part) {
    CJelControl* field = GetRowControl(kDrumsKit);
    if (!field)
        return;
    // 12 matches the cells of the kit field's style; Done cuts the name there.
    Name name(12);
    GetHost()->GetTimbreDrumKitName(part, name.text);
    field->SetText(name.Done(), false);
    field->SetValue(static_cast<int>(GetHost()->GetTimbreDrumKitNumber(part)), false);
}

void CY5ContainerOscDrums::OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) {
    if (GetHost() && timbre == GetEditedPart())
        ShowOwnValue(GetRowControl(kDrumsKit), number, name ? name : "");
}

void CY5ContainerOscDrums::OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) {
    if (!GetHost() || currentTimbre != GetEditedPart() || kind != GetHost()->GetBrowserKind())
        return;
    // Both switches are set from the one kind, so at most one is lit: kind 8 lights the write
    // switch and turns the other off, and any unrelated kind turns both off.
    ShowOwnValue(GetRowControl(kDrumsBrowser), kind == kBrowserDrumKit ? 1 : 0, nullptr);
    ShowOwnValue(GetRowControl(kDrumsWriteBrowser), kind == kBrowserDrumKitWrite ? 1 : 0, nullptr);
}
