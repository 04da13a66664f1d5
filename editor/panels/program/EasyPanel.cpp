/*
 * Lays out and runs the page that edits a program's two oscillators, or its drum kit, with
 * envelope and filter graphs beside ordinary table rows. The oscillator mode decides which
 * controls are shown, enabled or covered, and OnRefresh applies it before the base class draws. In
 * each graph the selected oscillator is the main set of points and the other is the sub set, so a
 * handle must be resolved to an oscillator before its parameters can be written. Edits go to the
 * host, and its notices set the controls and graphs, drawn at once or left to a refresh while the
 * panel is veiled. The drum kit field, its browse switch and the three graphs are not table rows:
 * they are created, destroyed and recognised by pointer here.
 */
#include "editor/panels/program/EasyPanel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5CtrlFilterGraph.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/program/FieldStyles.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "params/BrowserState.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"

using namespace y5panels;

namespace {
// Values of kProgOscMode. The remaining mode, a single oscillator, is 0 and is compared as a plain
// 0 in DrawOverControls.
constexpr int32_t kDouble = 1, kDrums = 2;
// The step buttons in the repeat's order: FX1 back, FX1 on, FX2 back, FX2 on.
constexpr int kStepRows[4] = {kEasyFx1Back, kEasyFx1Next, kEasyFx2Back, kEasyFx2Next};

constexpr int32_t kLastDrumKit = 182;

// One editable point of an envelope graph for oscillator 1: its time and level parameters (level
// -1: fixed at 0) and the value-tip label of the pair. Oscillator 2's ids lie the envelope's
// delta higher.
struct EgPoint {
    int point;
    int32_t timeId, levelId;
    int64_t label;
};
struct EasyEnvelope {
    EgPoint points[kEgSegmentCount]; // by segment
    // The same parameter is also the level of point 3, so one change of sustain moves two points.
    int32_t sustainId;               // point 4 stands at the sustain level
    int32_t delta;
    // With an offset of 99 a parameter of -99 stands at level 0, 0 at 99 and 99 at 198. EditPoint
    // subtracts the same offset.
    int32_t levelOffset; // graph level = parameter + offset
    int32_t timeScale;   // graph time = parameter x scale
    int64_t tipY, releaseTipY;
    int64_t signMode; // the layer manager's pair tip: 1 signed, 2 unsigned
};
// Indexed by graph: 0 is the VDF envelope, 1 the VDA envelope. One delta serves a whole envelope,
// so the ids of oscillator 2 must keep the order and spacing of oscillator 1. For the VDF the
// distance between the cutoffs is used for this.
constexpr EasyEnvelope kEnvelopes[2] = {
    {{{1, kProgVdf1EgAttackTime, kProgVdf1EgAttackLevel, 1},
      {2, kProgVdf1EgDecayTime, kProgVdf1EgBreakPoint, 3},
      {3, kProgVdf1EgSlopeTime, kProgVdf1EgSustainLevel, 5},
      {5, kProgVdf1EgReleaseTime, kProgVdf1EgReleaseLevel, 7}},
     kProgVdf1EgSustainLevel,
     kProgVdf2Cutoff - kProgVdf1Cutoff,
     99,
     2,
     324,
     324,
     1},
    {{{1, kProgVda1EgAttackTime, kProgVda1EgAttackLevel, 1},
      {2, kProgVda1EgDecayTime, kProgVda1EgBreakPoint, 3},
      {3, kProgVda1EgSlopeTime, kProgVda1EgSustainLevel, 5},
      {5, kProgVda1EgReleaseTime, -1, 7}},
     kProgVda1EgSustainLevel,
     kProgVda2EgAttackTime - kProgVda1EgAttackTime,
     0,
     1,
     872,
     912,
     2},
};
// It is absent from the points lists, so Resolve refuses it as a handle and it moves only when
// ShowEnvelope follows the sustain level.
constexpr int kLockedPoint = 4;
// The filter shares the graph numbering of the select, resolve and edit methods, but it must not
// be used as an index into graphs_ or kEnvelopes, which have two entries.
constexpr int kFilterGraph = 2;
// Value tips: the envelope graphs' and the filter graph's anchors in the editor window; the
// level bars' from the panel's corner.
constexpr int64_t kEgTipX = 2296;
constexpr int64_t kFilterTipX = 1496, kFilterTipY = 652;
constexpr int64_t kCutoffLabel = 9;
constexpr int64_t kLevelTipX[2] = {1520, 1924}, kLevelTipY = 372;
constexpr int64_t kLevelLabel[2] = {13, 14};
// The VDA release band, stronger than the graph's own highlight.
constexpr JelColor kReleaseBandColor = 0x55A5ACB3;
// Disabled looks of the switches of the second oscillator outside double mode.
constexpr float kLinkOpacity = 0.15f, kBrowser2Opacity = 0.2f, kResonance2Opacity = 0.3f;

// Parameters whose notices carry a performance offset: a switched-off timbre's are not drawn.
constexpr int32_t kOffsetIds[] = {77, 79, 82, 86, 88, 92, 102, 104, 107, 111, 113, 117, 133, 135, 139, 154, 156, 160};

// Pictures the refresh draws over the controls: where and in which modes.
struct Cover {
    // A bitmap name, looked up when the cover is drawn. Double mode has no flag because it draws
    // none of the covers.
    const char* art;
    int32_t x, y;
    bool single, drums;
};
constexpr Cover kCovers[] = {
    {"PartsBackDisableLinkEdit", 56, 356, true, true},      {"PartsBackDisableSelect", 74, 596, true, true},
    {"PartsBackDisableMultisound2", 706, 102, true, false}, {"PartsBackDisableLevel", 708, 212, true, false},
    {"PartsBackDisableEgInt2", 880, 626, true, true},       {"PartsBackDisableResoSw2", 696, 754, true, true},
};
// Panel positions of the link picture, drawn in double mode while the link is on.
constexpr int32_t kLinkMarks[3][2] = {{872, 356}, {1652, 40}, {1652, 588}};

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

// Works by range, so the segment rows of both envelopes must stay together in the row enum, VDF
// first. A row put between them would be taken for a segment.
bool IsSegmentRow(int row) {
    return row >= kEasyVdfAttack && row <= kEasyVdaRelease;
}

// A host name of a fixed length without terminator, as a C string.
struct Name {
    // The length must be below 32, since Done writes the terminator at that index.
    explicit Name(int length) : length_(length) {}
    const char* Done() {
        // Call this after the host has filled the text: with a length of 10 it ends the string
        // behind the tenth character.
        text[length_] = '\0';
        return text;
    }
    char text[32] = {};

private:
    int length_;
};

// The coordinates are relative to the panel and the size comes from the bitmap. A bitmap that
// cannot be had draws nothing.
void DrawAt(CJelDrawContext& context, const JelRect& panel, const char* art, int32_t x, int32_t y) {
    if (CJelBmp* bitmap = y5kit::SharedBitmap(BitmapIdOf(art))) {
        const int32_t left = panel.left + x, top = panel.top + y;
        context.DrawBitmap(JelRect{left, top, left + bitmap->GetWidth(), top + bitmap->GetHeight()}, bitmap, 0, 0);
    }
}
} // namespace

// The table must point to this object's own rows_, not to the shared constant rows, so that styles
// can be set for one panel.
CY5ContainerEasy::CY5ContainerEasy() : CY5TablePanel(WithRows(kEasyPanel, rows_)) {
    std::copy(kEasyPanel.rows, kEasyPanel.rows + kEasyRowCount, rows_);
    rows_[kEasyOsc1Multisound].editStyle = &kMultisoundFieldStyle;
    rows_[kEasyOsc2Multisound].editStyle = &kMultisoundFieldStyle;
}

// Gives null before the graphs are created, after they are destroyed, and for an index other than
// 0 or 1.
CY5CtrlEnvelopeGraph* CY5ContainerEasy::GetEnvelopeGraph(int which) const {
    return graphs_ && (which == 0 || which == 1) ? &graphs_[which] : nullptr;
}

// Creation

bool CY5ContainerEasy::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    // The number markers of the two sets, exchanged by the refresh as the selections say.
    const BitmapId mainMarkers[2] = {BitmapIdOf("PartsBackEgNo1White"), BitmapIdOf("PartsBackEgNo1White")};
    // These are only the markers at creation; ShowGraphs replaces them according to mode and
    // selection.
    const BitmapId subMarkers[2] = {BitmapIdOf("PartsBackEgNo2Blue"), BitmapIdOf("PartsBackEgNo2Blue")};
    // A failure here or below leaves the later pointers unset, which OnDestroy allows for by
    // testing each one.
    if (!CreateEnvelopeGraphArray(&graphs_, kEasyEgGraphs, 2, kKindEnvelopeGraph, GetTable().background, mainMarkers,
                                  subMarkers))
        return false;
    const BitmapId filterMain = BitmapIdOf("PartsBackEgNo1White"), filterSub = BitmapIdOf("PartsBackEgNo1Blue");
    if (!CreateFilterGraphArray(&filter_, &kEasyFilterGraph, 1, kKindFilterGraph, GetTable().background, &filterMain,
                                &filterSub))
        return false;
    // Point 0 stays at the start: the zero line of the VDF EG's signed levels, level 0 of the VDA EG.
    for (int g = 0; g < 2; ++g) {
        const GraphPoint start{0, kEnvelopes[g].levelOffset, 0};
        // Both sets need the start point, because ShowEnvelope moves points 1 to 5 only and either
        // set may belong to either oscillator.
        graphs_[g].SetPointAt(0, &start, false);
        graphs_[g].SetSubPointAt(0, &start, false);
    }
    graphs_[1].SetFlatSegmentPoint(5, kReleaseBandColor);
    // The drum kit's pair over oscillator 1's: one past the last kit, so that a drag can reach it
    // and the host's clamp answers with the last.
    EditTextDescriptor field = kDrumKitFieldStyle;
    // The kit field lies on the panel's picture, so its background source has the same coordinates
    // as the field.
    field.x = field.backgroundX = kEasyDrumKitX;
    field.y = field.backgroundY = kEasyDrumKitY;
    field.w = kEasyDrumKitW;
    field.h = kEasyDrumKitH;
    field.max = kLastDrumKit + 1;
    const BitmapId glyphs = BitmapIdOf("TextW6H11");
    if (!CreateEditTextArray(&kit_, &field, &glyphs, &glyphs, 1, kKindEditText, GetTable().background))
        return false;
    kit_->SetDoubleClickEdits(true);
    SwitchDescriptor browser;
    browser.x = browser.backgroundSourceX = kEasyDrumKitBrowserX;
    browser.y = browser.backgroundSourceY = kEasyDrumKitBrowserY;
    browser.stateCount = 2;
    browser.oneFramePerState = 1;
    const BitmapId frames = BitmapIdOf("SwitchBrowser");
    if (!CreateY5SwitchArray(&kitBrowser_, &browser, &frames, 1, kKindSwitch, GetTable().background))
        return false;
    // The multisounds are chosen by dragging or in a browser; only the drum kit's name is typed.
    for (int row : {kEasyFx1Name, kEasyFx2Name, kEasyOsc1Multisound, kEasyOsc2Multisound})
        static_cast<CJelCtrlCharEditText*>(GetRowControl(row))->SetDoubleClickEdits(false);
    // A click on an effect name opens the type menu in OnLButtonDown, so the field must not start
    // text entry.
    for (int row : {kEasyFx1Name, kEasyFx2Name})
        GetRowControl(row)->SetTakesFocusOnClick(false);
    GetRowControl(kEasyLink)->SetDisabledOpacity(kLinkOpacity);
    GetRowControl(kEasyOsc2Browser)->SetDisabledOpacity(kBrowser2Opacity);
    GetRowControl(kEasyVdf2Resonance)->SetDisabledOpacity(kResonance2Opacity);
    // The menu is created last, and its failure fails the whole panel.
    return typeMenu_.Create();
}

// The panel's own controls go before the base class tears down the rest. The pointers are cleared
// because the methods that use the graphs and the kit field test them.
void CY5ContainerEasy::OnDestroy() {
    typeMenu_.Destroy();
    if (kitBrowser_)
        DestroyY5SwitchArray(&kitBrowser_, 1);
    if (kit_)
        DestroyEditTextArray(&kit_, 1);
    kit_ = nullptr;
    kitBrowser_ = nullptr;
    if (filter_)
        DestroyFilterGraphArray(&filter_, 1);
    if (graphs_)
        DestroyEnvelopeGraphArray(&graphs_, 2);
    filter_ = nullptr;
    graphs_ = nullptr;
    CY5TablePanel::OnDestroy();
}

// The last argument 0 asks for the stored value; ShowRow uses 1 for the value with the part's
// offset.
int32_t CY5ContainerEasy::Mode(int32_t part) {
    return GetHost()->GetProgramParameter(part, kProgOscMode, 0);
}

// Null without a layer, or when the layer is not a CY5LayerBase, so callers must test the result
// before showing a tip.
CY5LayerManager* CY5ContainerEasy::Manager() {
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    return layer ? layer->GetLayerManager() : nullptr;
}

bool CY5ContainerEasy::TipsOn() {
    return GetHost()->GetGlobalSetting(kGlobalToolTip) == 1;
}

bool CY5ContainerEasy::Drawn() {
    return !IsVeiled(GetEditedPart());
}

// A null control is ignored and a null text leaves the text as it is. The value is stored in
// either case; only the drawing is put off.
void CY5ContainerEasy::ShowOwn(CJelControl* control, int32_t value, const char* text) {
    if (!control)
        return;
    // A control drawing itself alone would come out from under the veil.
    const bool drawn = Drawn();
    control->SetValue(value, drawn);
    if (text)
        control->SetText(text, drawn);
    if (!drawn)
        SetRefreshWanted(true);
}

// Refresh: the mode's layout, then the recipe's rows

void CY5ContainerEasy::OnRefresh() {
    // While a part of the page is missing only the table rows are refreshed, since the code below
    // uses these pointers without testing them.
    if (!GetHost() || !GetLayer() || !graphs_ || !filter_ || !kit_ || !kitBrowser_) {
        CY5TablePanel::OnRefresh();
        return;
    }
    const int32_t part = GetEditedPart();
    const int32_t mode = Mode(part);
    auto show = [this](int row, bool shown) {
        CJelControl* control = GetRowControl(row);
        if (shown)
            control->Show(false);
        else
            control->Hide(false);
    };
    // Hidden before the base draws the controls, so that a hidden control is not drawn.
    show(kEasyOsc2Level, mode != kDrums);
    show(kEasyOsc1Browser, mode != kDrums);
    show(kEasyOsc2Browser, mode != kDrums);
    // The kit's switch takes over from the oscillator switches, which are hidden in drum mode.
    if (mode == kDrums)
        kitBrowser_->Show(false);
    else
        kitBrowser_->Hide(false);
    show(kEasySelectAll1, mode == kDouble);
    show(kEasySelectAll2, mode == kDouble);
    // The three browse switches are set from one kind, so at most one of them is lit.
    const int32_t kind = GetHost()->GetBrowserKind();
    GetRowControl(kEasyOsc1Browser)->SetValue(kind == kBrowserOsc1Multisound ? 1 : 0, true);
    GetRowControl(kEasyOsc2Browser)->SetValue(kind == kBrowserOsc2Multisound ? 1 : 0, true);
    kitBrowser_->SetValue(kind == kBrowserDrumKit ? 1 : 0, true);
    // Must run before the erase below, which depends on the visibility and the backgrounds set
    // here.
    ShowSoundFields(part, mode);
    // A control hidden just now would erase its place over the field shown there when the base
    // draws the controls: it is erased now, under the background the base draws.
    for (CJelControl* control : GetControls())
        if (!control->IsVisible())
            control->Update(false, false);
    ShowSelections(part, mode);
    ShowGraphs(part, mode);
    // The base class draws, so it comes after the layout, the selections and the graph points.
    CY5TablePanel::OnRefresh();
}

// All three fields are filled in every mode, hidden ones included, so they are current when the
// mode brings them back. The switching of visibility and backgrounds follows separately.
void CY5ContainerEasy::ShowSoundFields(int32_t part, int32_t mode) {
    auto* osc1 = static_cast<CJelCtrlCharEditText*>(GetRowControl(kEasyOsc1Multisound));
    auto* osc2 = static_cast<CJelCtrlCharEditText*>(GetRowControl(kEasyOsc2Multisound));
    CJelCtrlCharEditText* kit = kit_;
    CJelBmp* lcd = y5kit::SharedBitmap(BitmapIdOf("PartsBackEasyLcdMultisound"));
    // The lengths of the host's names: 10 characters for a multisound, 12 for a drum kit.
    Name name1(10), name2(10), kitName(12);
    GetHost()->GetTimbreMultisoundName(part, 0, name1.text);
    GetHost()->GetTimbreMultisoundName(part, 1, name2.text);
    GetHost()->GetTimbreDrumKitName(part, kitName.text);
    osc1->SetText(name1.Done(), false);
    osc1->SetValue(static_cast<int>(GetHost()->GetOsc1MultisoundNumber(part)), false);
    osc2->SetText(name2.Done(), false);
    osc2->SetValue(static_cast<int>(GetHost()->GetOsc2MultisoundNumber(part)), false);
    kit->SetText(kitName.Done(), false);
    kit->SetValue(static_cast<int>(GetHost()->GetTimbreDrumKitNumber(part)), false);
    if (mode == kDrums) {
        // The kit field lies over this one. In drum mode the hidden field gives up its background
        // and the kit field takes the drum picture.
        osc1->SetBackground(nullptr, 0, 0);
        osc1->Hide(false);
        kit->SetBackground(y5kit::SharedBitmap(BitmapIdOf("PartsBackEasyLcdDrums")), 8, 20);
        kit->Show(false);
        const ControlRow& row = GetTable().rows[kEasyOsc2Multisound];
        // The background becomes the panel's own picture at the field's place, so erasing the
        // hidden field leaves plain panel there.
        osc2->SetBackground(GetBackground(), row.x, row.y);
        osc2->Hide(false);
        return;
    }
    osc1->SetBackground(lcd, 8, 16);
    osc1->Show(false);
    // The hidden kit field gets the multisound picture as well: it is erased over oscillator 1's
    // place and must not bring the drum picture back.
    kit->SetBackground(lcd, 12, 16);
    kit->Hide(false);
    osc2->SetBackground(lcd, 8, 16);
    // In single mode the field stays visible under a cover, but a click must not put it into text
    // entry.
    osc2->SetTakesFocusOnClick(mode == kDouble);
    osc2->Show(false);
}

void CY5ContainerEasy::ShowSelections(int32_t part, int32_t mode) {
    auto* link = GetRowControl(kEasyLink);
    // Outside double mode the link shows on, faintly, and disabled.
    link->SetValue(mode == kDouble ? GetHost()->GetOscLink(part) : 1, true);
    const int32_t selects[3] = {GetHost()->GetVdfEditSelect(part), GetHost()->GetVdfEgEditSelect(part),
                                GetHost()->GetVdaEgEditSelect(part)};
    // Walks three pairs of select rows that follow each other in the enum: filter, filter
    // envelope, amplitude envelope. The order of selects must match, so pair 2 starts four rows
    // after kEasyVdf1Select. A selection other than 0 or 1 leaves its pair dark.
    for (int pair = 0; pair < 3; ++pair) {
        const int first = kEasyVdf1Select + 2 * pair;
        GetRowControl(first)->SetValue(selects[pair] == 0 ? 1 : 0, true);
        GetRowControl(first + 1)->SetValue(selects[pair] == 1 ? 1 : 0, true);
    }
    // Each oscillator remembers its own segment; the one belonging to the selected oscillator is
    // shown.
    const int32_t segments[2] = {
        selects[1] == 0 ? GetHost()->GetVdfEg1Segment(part) : GetHost()->GetVdfEg2Segment(part),
        selects[2] == 0 ? GetHost()->GetVdaEg1Segment(part) : GetHost()->GetVdaEg2Segment(part)};
    for (int g = 0; g < 2; ++g) {
        const int first = g == 0 ? kEasyVdfAttack : kEasyVdaAttack;
        for (int s = 0; s < kEgSegmentCount; ++s)
            GetRowControl(first + s)->SetValue(segments[g] == s ? 1 : 0, false);
        // A segment out of range, such as -1, selects no point and lights none of the switches,
        // instead of reading past the table.
        const bool valid = segments[g] >= 0 && segments[g] < kEgSegmentCount;
        graphs_[g].SelectPoint(valid ? kEgSegmentPoints[segments[g]] : -1, false);
    }
}

// Outside double mode the numbers and the sub set disappear, since there is no second oscillator
// to tell apart. Both sets still get their points, so they are ready when the mode changes.
void CY5ContainerEasy::ShowGraphs(int32_t part, int32_t mode) {
    const bool both = mode == kDouble;
    auto marker = [](const char* art) { return y5kit::SharedBitmap(BitmapIdOf(art)); };
    for (int g = 0; g <= kFilterGraph; ++g) {
        // With oscillator 2 selected the main set carries a white 2 and the sub set a blue 1; with
        // oscillator 1 selected it is a white 1 and a blue 2.
        const bool second = EditSelect(g, part) == 1;
        CJelBmp* main = both ? marker(second ? "PartsBackEgNo2White" : "PartsBackEgNo1White") : nullptr;
        CJelBmp* sub = both ? marker(second ? "PartsBackEgNo1Blue" : "PartsBackEgNo2Blue") : nullptr;
        if (g == kFilterGraph) {
            filter_->SetLabelBitmaps(main, sub);
            filter_->SetSubHandlesShown(both);
        } else {
            graphs_[g].SetLabelBitmaps(main, sub);
            graphs_[g].SetSubShown(both, both);
            ShowEnvelope(g, 0, false);
            ShowEnvelope(g, 1, false);
        }
    }
    ShowFilter(0, false);
    ShowFilter(1, false);
}

// The graphs' points

int32_t CY5ContainerEasy::EditSelect(int graph, int32_t part) {
    // The default serves the filter graph, whose selection is separate from those of the
    // envelopes.
    switch (graph) {
    case 0:
        return GetHost()->GetVdfEgEditSelect(part);
    case 1:
        return GetHost()->GetVdaEgEditSelect(part);
    default:
        return GetHost()->GetVdfEditSelect(part);
    }
}

// The selected oscillator's points are the main set, the other's the sub set.
void CY5ContainerEasy::ShowEnvelope(int graph, int osc, bool redraw) {
    const int32_t part = GetEditedPart();
    const EasyEnvelope& e = kEnvelopes[graph];
    // Added to oscillator 1's ids to reach the same parameters of oscillator 2.
    const int32_t d = osc == 0 ? 0 : e.delta;
    // The test for a missing id comes before the delta is added; afterwards -1 could look like a
    // real parameter. A missing level reads as 0.
    auto read = [&](int32_t id) { return id >= 0 ? GetHost()->GetProgramParameter(part, id + d, 0) : 0; };
    const bool main = EditSelect(graph, part) == osc;
    CY5CtrlEnvelopeGraph& g = graphs_[graph];
    auto set = [&](int index, int32_t level, int32_t time) {
        const GraphPoint p{index, level, time};
        if (main)
            g.SetPointAt(index, &p, redraw);
        else
            g.SetSubPointAt(index, &p, redraw);
    };
    // For the VDF a level of -20 and a time of 30 become graph level 79 and time 60. The locked
    // point then takes the sustain level at the graph's maximum time.
    for (const EgPoint& p : e.points)
        set(p.point, read(p.levelId) + e.levelOffset, read(p.timeId) * e.timeScale);
    set(kLockedPoint, read(e.sustainId) + e.levelOffset, kEasyEgGraphs[graph].max);
}

// Cutoff is the horizontal position and resonance the height: a cutoff of 50 and a resonance of 20
// give time 100 and level 119. EditPoint reverses this.
void CY5ContainerEasy::ShowFilter(int vdf, bool redraw) {
    const int32_t part = GetEditedPart();
    const int32_t d = vdf == 0 ? 0 : kProgVdf2Cutoff - kProgVdf1Cutoff;
    const GraphPoint p{0, GetHost()->GetProgramParameter(part, kProgVdf1Resonance + d, 0) + 99,
                       GetHost()->GetProgramParameter(part, kProgVdf1Cutoff + d, 0) * 2};
    // Both switches are read whichever filter is asked for, because SetResponseModes sets the main
    // and the sub curve together.
    const int32_t on[2] = {GetHost()->GetProgramParameter(part, kProgVdf1ResonanceOn, 0),
                           GetHost()->GetProgramParameter(part, kProgVdf2ResonanceOn, 0)};
    const bool second = EditSelect(kFilterGraph, part) == 1;
    // The filter is the main set when it is the selected one: filter 2 with selection 1, or filter
    // 1 with selection 0.
    if ((vdf == 1) == second)
        filter_->SetPointAt(0, &p, redraw);
    else
        filter_->SetSubPointAt(0, &p, redraw);
    auto mark = [](int32_t value) { return value == 1 ? CY5CtrlFilterGraph::kResonant : CY5CtrlFilterGraph::kPlain; };
    // The selected filter's mode comes first, the other's second, matching the main and sub sets.
    filter_->SetResponseModes(mark(on[second ? 1 : 0]), mark(on[second ? 0 : 1]));
}

// Finds the graph points that show the changed parameter and sets them again from the host. The
// value in the notice is not used, since a point needs both of its parameters.
void CY5ContainerEasy::OnParameterNotice(ParamFamily family, int32_t id, int32_t) {
    if (family != ParamFamily::kProgram || !graphs_ || !filter_)
        return;
    const int32_t part = GetEditedPart();
    const bool offset = std::find(std::begin(kOffsetIds), std::end(kOffsetIds), id) != std::end(kOffsetIds);
    const bool drawn = Drawn();
    // True means the point is not to be redrawn. The inactive timbre is already ruled out by the
    // return below, so what remains is an offset id of oscillator 2 outside double mode.
    auto second = [&](int32_t delta) {
        // Oscillator 2's offset parameters are drawn only while the double program sounds.
        return offset && (!GetHost()->IsTimbreActive(part) || (delta > 0 && Mode(part) != kDouble));
    };
    // Returns before the request at the end, so such a notice does not cause a refresh either.
    if (offset && !GetHost()->IsTimbreActive(part))
        return;
    for (int g = 0; g < 2; ++g) {
        const EasyEnvelope& e = kEnvelopes[g];
        for (int osc = 0; osc < 2; ++osc) {
            const int32_t d = osc == 0 ? 0 : e.delta;
            bool ours = id == e.sustainId + d;
            // A missing level is skipped before the delta is added, since -1 plus the delta could
            // match an unrelated id.
            for (const EgPoint& p : e.points)
                ours = ours || id == p.timeId + d || (p.levelId >= 0 && id == p.levelId + d);
            if (ours && !second(d))
                ShowEnvelope(g, osc, drawn);
        }
    }
    const int32_t vdf2 = kProgVdf2Cutoff - kProgVdf1Cutoff;
    for (int vdf = 0; vdf < 2; ++vdf) {
        const int32_t d = vdf == 0 ? 0 : vdf2;
        if ((id == kProgVdf1Cutoff + d || id == kProgVdf1Resonance + d) && !second(d))
            ShowFilter(vdf, drawn);
        // The switch changes how the curve is drawn rather than where its point stands, and asks
        // for a refresh in addition.
        if (id == kProgVdf1ResonanceOn + d) {
            ShowFilter(vdf, drawn);
            SetRefreshWanted(true);
        }
    }
    if (!drawn)
        SetRefreshWanted(true);
}

// Turns a hit index into an oscillator and a point. The main set's indices come first and the sub
// set's follow, so in a graph of six points index 8 is point 2 of the oscillator not selected. On
// false the output is untouched.
bool CY5ContainerEasy::Resolve(int graph, int combined, Handle* out) {
    const int32_t part = GetEditedPart();
    const int32_t select = EditSelect(graph, part);
    if (graph == kFilterGraph) {
        if (combined != 0 && combined != 1)
            return false;
        *out = Handle{graph, combined == 0 ? select : 1 - select, 0};
        return true;
    }
    const int count = kEasyEgGraphs[graph].pointCount;
    const bool sub = combined >= count;
    const int point = sub ? combined - count : combined;
    // Points 0 and 4 are not listed and therefore fail, as does a negative index.
    for (const EgPoint& p : kEnvelopes[graph].points)
        if (p.point == point && combined >= 0) {
            *out = Handle{graph, sub ? 1 - select : select, point};
            return true;
        }
    return false;
}

namespace {
// Expects a point that Resolve has accepted; for an unknown one it falls back to the attack entry
// rather than failing.
const EgPoint& PointOf(int graph, int point) {
    for (const EgPoint& p : kEnvelopes[graph].points)
        if (p.point == point)
            return p;
    return kEnvelopes[graph].points[0];
}
// The reverse of kEgSegmentPoints. A point that belongs to no segment gives 0.
int SegmentOf(int point) {
    for (int s = 0; s < kEgSegmentCount; ++s)
        if (kEgSegmentPoints[s] == point)
            return s;
    return 0;
}
} // namespace

// Converts a dragged point back into parameters of the oscillator that owns the handle. An index
// that does not resolve changes nothing.
void CY5ContainerEasy::EditPoint(int graph, const GraphPoint& edited) {
    Handle h;
    if (!Resolve(graph, edited.index, &h))
        return;
    const int32_t part = GetEditedPart();
    if (graph == kFilterGraph) {
        // Integer division drops the odd step: times 100 and 101 both store a cutoff of 50. A
        // level of 119 stores a resonance of 20.
        const int32_t d = h.osc == 0 ? 0 : kProgVdf2Cutoff - kProgVdf1Cutoff;
        // The host holds a negative resonance at 0.
        GetHost()->SetProgramParameter(part, kProgVdf1Cutoff + d, 0, edited.time / 2, 0, 1);
        GetHost()->SetProgramParameter(part, kProgVdf1Resonance + d, 0, edited.level - 99, 0, 1);
        if (TipsOn())
            ShowPointTip(h);
        return;
    }
    const EasyEnvelope& e = kEnvelopes[graph];
    const EgPoint& p = PointOf(graph, h.point);
    const int32_t d = h.osc == 0 ? 0 : e.delta;
    // The reverse of ShowEnvelope: on the VDF graph time 61 stores 30, while on the VDA graph with
    // scale 1 the time is stored as it is.
    GetHost()->SetProgramParameter(part, p.timeId + d, 0, edited.time / e.timeScale, 0, 1);
    // The VDA release has no level parameter, so a vertical drag of that point writes nothing.
    if (p.levelId >= 0)
        GetHost()->SetProgramParameter(part, p.levelId + d, 0, edited.level - e.levelOffset, 0, 1);
    if (TipsOn())
        ShowPointTip(h);
    // Dragging a point also selects its segment, for the handle's own oscillator even when the
    // other one is selected. SegmentNotice then decides whether the switches light.
    const int32_t segment = SegmentOf(h.point);
    if (graph == 0 && h.osc == 0)
        GetHost()->SetVdfEg1Segment(part, segment);
    else if (graph == 0)
        GetHost()->SetVdfEg2Segment(part, segment);
    else if (h.osc == 0)
        GetHost()->SetVdaEg1Segment(part, segment);
    else
        GetHost()->SetVdaEg2Segment(part, segment);
}

// A reset selects neither the point nor the segment.
bool CY5ContainerEasy::ResetPoint(int graph, int combined) {
    // False tells OnLButtonDown that the click met no editable point.
    Handle h;
    if (!Resolve(graph, combined, &h))
        return false;
    const int32_t part = GetEditedPart();
    if (graph == kFilterGraph) {
        const int32_t d = h.osc == 0 ? 0 : kProgVdf2Cutoff - kProgVdf1Cutoff;
        ResetProgramParamToDefault(part, kProgVdf1Cutoff + d);
        ResetProgramParamToDefault(part, kProgVdf1Resonance + d);
    } else {
        const EgPoint& p = PointOf(graph, h.point);
        const int32_t d = h.osc == 0 ? 0 : kEnvelopes[graph].delta;
        ResetProgramParamToDefault(part, p.timeId + d);
        if (p.levelId >= 0)
            ResetProgramParamToDefault(part, p.levelId + d);
    }
    // Comes after the resets, so that the tip reads the restored values.
    if (TipsOn())
        ShowPointTip(h);
    return true;
}

// Takes a resolved handle and shows the stored time and level, or cutoff and resonance, as a pair.
// Without a layer manager nothing is shown.
void CY5ContainerEasy::ShowPointTip(const Handle& h) {
    CY5LayerManager* manager = Manager();
    if (!manager)
        return;
    const int32_t part = GetEditedPart();
    if (h.graph == kFilterGraph) {
        const int32_t d = h.osc == 0 ? 0 : kProgVdf2Cutoff - kProgVdf1Cutoff;
        // 0 while this filter's resonance is switched on, otherwise -1. The envelopes pass 0 in
        // its place.
        const int64_t off = GetHost()->GetProgramParameter(part, kProgVdf1ResonanceOn + d, 0) == 1 ? 0 : -1;
        manager->ShowValueTipAt(kFilterTipX, kFilterTipY);
        manager->ShowParamPairTip(part, kProgVdf1Cutoff + d, kProgVdf1Resonance + d, kCutoffLabel, 1, 0, 1, off);
        return;
    }
    const EasyEnvelope& e = kEnvelopes[h.graph];
    const EgPoint& p = PointOf(h.graph, h.point);
    const int32_t d = h.osc == 0 ? 0 : e.delta;
    // A point without a level uses its own anchor and passes -1 for the level: the VDA release
    // stands at 912 instead of 872.
    manager->ShowValueTipAt(kEgTipX, p.levelId >= 0 ? e.tipY : e.releaseTipY);
    manager->ShowParamPairTip(part, p.timeId + d, p.levelId >= 0 ? p.levelId + d : -1, p.label, e.signMode, 0, 1, 0);
}

// Reads the level back from the host, so it must be called after a write or a reset to show the
// new value.
void CY5ContainerEasy::ShowLevelTip(int row) {
    CY5LayerManager* manager = Manager();
    if (!manager || !TipsOn())
        return;
    const int osc = row == kEasyOsc1Level ? 0 : 1;
    manager->ShowValueTipAt(GetX() + kLevelTipX[osc], GetY() + kLevelTipY);
    manager->ShowLabelValueTip(kLevelLabel[osc], GetHost()->GetProgramParameter(
                                                     GetEditedPart(), osc == 0 ? kProgOsc1Level : kProgOsc2Level, 0));
}

// Selections and segments

void CY5ContainerEasy::SelectNotice(int firstRow, int32_t timbre, int32_t select) {
    // firstRow is oscillator 1's switch and the next row oscillator 2's. Both are darkened first,
    // so a selection other than 0 or 1 leaves neither lit.
    if (!GetHost() || timbre != GetEditedPart())
        return;
    const bool drawn = Drawn();
    GetRowControl(firstRow)->SetValue(0, drawn);
    GetRowControl(firstRow + 1)->SetValue(0, drawn);
    if (select == 0 || select == 1)
        GetRowControl(firstRow + select)->SetValue(1, drawn);
    // The graphs exchange their sets with the next pass.
    SetRefreshWanted(true);
}

// The refresh is needed for the link marks, which DrawOverControls paints and not the switch.
// Outside double mode it also puts the switch back to its fixed state.
void CY5ContainerEasy::OnEasyLinkChanged(int32_t timbre, int32_t on) {
    if (!GetHost() || timbre != GetEditedPart())
        return;
    ShowOwn(GetRowControl(kEasyLink), on, nullptr);
    SetRefreshWanted(true);
}

void CY5ContainerEasy::OnEasyVdfSelectChanged(int32_t timbre, int32_t select) {
    SelectNotice(kEasyVdf1Select, timbre, select);
}

void CY5ContainerEasy::OnEasyVdfEgSelectChanged(int32_t timbre, int32_t select) {
    SelectNotice(kEasyVdfEg1Select, timbre, select);
}

void CY5ContainerEasy::OnEasyVdaEgSelectChanged(int32_t timbre, int32_t select) {
    SelectNotice(kEasyVdaEg1Select, timbre, select);
}

// The switches light only from the host's notice of the selected oscillator's segment.
void CY5ContainerEasy::SegmentNotice(int graph, int osc, int32_t timbre, int32_t segment) {
    // The segment of the oscillator not selected is ignored here; ShowSelections reads it from the
    // host once the selection changes.
    if (!GetHost() || timbre != GetEditedPart() || EditSelect(graph, timbre) != osc)
        return;
    const int first = graph == 0 ? kEasyVdfAttack : kEasyVdaAttack;
    for (int s = 0; s < kEgSegmentCount; ++s)
        ShowOwn(GetRowControl(first + s), segment == s ? 1 : 0, nullptr);
}

// Sounds and browsers

void CY5ContainerEasy::OnOsc1MultisoundChanged(int32_t timbre, int32_t number, const char* name) {
    // A missing name is shown as empty text, since ShowOwn would keep the old name for a null.
    if (GetHost() && timbre == GetEditedPart())
        ShowOwn(GetRowControl(kEasyOsc1Multisound), number, name ? name : "");
}

void CY5ContainerEasy::OnOsc2MultisoundChanged(int32_t timbre, int32_t number, const char* name) {
    if (GetHost() && timbre == GetEditedPart())
        ShowOwn(GetRowControl(kEasyOsc2Multisound), number, name ? name : "");
}

void CY5ContainerEasy::OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) {
    if (GetHost() && timbre == GetEditedPart())
        ShowOwn(kit_, number, name ? name : "");
}

// A notice passes when either its timbre is the edited one or its kind is the one the host now
// reports. It is dropped only if both differ.
void CY5ContainerEasy::OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) {
    if (!GetHost() || (currentTimbre != GetEditedPart() && kind != GetHost()->GetBrowserKind()))
        return;
    switch (kind) {
    case kBrowserOsc1Multisound:
        ShowOwn(GetRowControl(kEasyOsc1Browser), 1, nullptr);
        ShowOwn(GetRowControl(kEasyOsc2Browser), 0, nullptr);
        break;
    case kBrowserOsc2Multisound:
        ShowOwn(GetRowControl(kEasyOsc2Browser), 1, nullptr);
        ShowOwn(GetRowControl(kEasyOsc1Browser), 0, nullptr);
        break;
    case kBrowserDrumKit:
        ShowOwn(kitBrowser_, 1, nullptr);
        break;
    default:
        // Any other kind means that none of this page's browsers is open, so whichever switch is
        // still lit goes dark. Dark ones are left alone to avoid needless drawing.
        for (CJelControl* browser :
             {GetRowControl(kEasyOsc1Browser), GetRowControl(kEasyOsc2Browser), static_cast<CJelControl*>(kitBrowser_)})
            if (browser->GetValue() != 0)
                ShowOwn(browser, 0, nullptr);
        break;
    }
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

// Control events

bool CY5ContainerEasy::HandleValue(int row, CJelControl& control, int32_t part, int value) {
    // The position in kStepRows tells unit and direction: index 3, the forward button of FX2,
    // gives unit 1 and a step of +1. The order of that table must therefore not change.
    if (const int* step = std::find(std::begin(kStepRows), std::end(kStepRows), row); step != std::end(kStepRows)) {
        if (IsPress(value)) {
            const int index = static_cast<int>(step - std::begin(kStepRows));
            const int unit = index / 2;
            const int32_t type =
                y5fx::StepEffectType(GetSectionParameter(kCommonFx1Type + unit, 0), index % 2 ? 1 : -1);
            // A negative type means there is nothing to step to, and the effect stays as it is.
            if (type >= 0)
                SetSectionParameter(kCommonFx1Type + unit, 0, type);
            // Armed by each press, whether or not the type changed, so that OnIdle can repeat
            // while the button is held.
            repeat_.Arm();
        }
        return true;
    }
    switch (row) {
    case kEasyOsc1Level:
    case kEasyOsc2Level:
        if (value != control.GetValue()) {
            // Written before the tip is shown, because the tip takes its number from the host.
            WriteParameter(GetTable().rows[row], part, value);
            ShowLevelTip(row);
        }
        return true;
    case kEasyOsc1Multisound:
    case kEasyOsc2Multisound:
        // The field keeps the last notified number until the host's notice of the load.
        if (value != control.GetValue())
            GetHost()->LoadMultisoundToOscByNumber(part, row == kEasyOsc1Multisound ? 0 : 1, value);
        return true;
    default:
        break;
    }
    // Rows with a parameter belong to the recipe. What passes this line are the page's own
    // switches.
    if (rows_[row].param.family != ParamFamily::kNone)
        return false;
    // The page's own switches act on the press; they light from the host's notices.
    if (!IsPress(value))
        return true;
    switch (row) {
    case kEasyOsc1Browser:
        GetHost()->ToggleBrowser(kBrowserOsc1Multisound, nullptr);
        break;
    case kEasyOsc2Browser:
        GetHost()->ToggleBrowser(kBrowserOsc2Multisound, nullptr);
        break;
    case kEasyLink:
        // Asks for the opposite of the shown state. Outside double mode the shown state is not the
        // host's link, but IsRowEnabled keeps the switch disabled there.
        GetHost()->SetOscLink(part, (control.GetValue() & 1) ^ 1);
        break;
    case kEasySelectAll1:
    case kEasySelectAll2: {
        // The row distance is the oscillator, 0 or 1. All three selections are set separately, and
        // each notice updates its own pair of switches.
        const int32_t osc = row - kEasySelectAll1;
        GetHost()->SetVdfEditSelect(part, osc);
        GetHost()->SetVdfEgEditSelect(part, osc);
        GetHost()->SetVdaEgEditSelect(part, osc);
        break;
    }
    case kEasyVdf1Select:
    case kEasyVdf2Select:
        GetHost()->SetVdfEditSelect(part, row - kEasyVdf1Select);
        break;
    case kEasyVdfEg1Select:
    case kEasyVdfEg2Select:
        GetHost()->SetVdfEgEditSelect(part, row - kEasyVdfEg1Select);
        break;
    case kEasyVdaEg1Select:
    case kEasyVdaEg2Select:
        GetHost()->SetVdaEgEditSelect(part, row - kEasyVdaEg1Select);
        break;
    default:
        if (IsSegmentRow(row)) {
            const int graph = row < kEasyVdaAttack ? 0 : 1;
            const int32_t segment = row - (graph == 0 ? kEasyVdfAttack : kEasyVdaAttack);
            // The graph marks the point at once, while the segment switch waits for the host's
            // notice.
            graphs_[graph].SelectPoint(kEgSegmentPoints[segment], true);
            // The segment is stored for the oscillator this graph has selected, so each keeps its
            // own.
            const bool second = EditSelect(graph, part) == 1;
            if (graph == 0)
                second ? GetHost()->SetVdfEg2Segment(part, segment) : GetHost()->SetVdfEg1Segment(part, segment);
            else
                second ? GetHost()->SetVdaEg2Segment(part, segment) : GetHost()->SetVdaEg1Segment(part, segment);
        }
        break;
    }
    return true;
}

// The kit field and its browse switch have no row, so they are recognised by pointer before the
// base class sees the control.
void CY5ContainerEasy::OnValueChanged(CJelControl* control, int value) {
    if (!control || !GetHost())
        return;
    if (control == kit_) {
        // The field keeps the last notified number until the host's notice of the load.
        if (value != control->GetValue())
            GetHost()->LoadDrumKitToTimbreByNumber(GetEditedPart(), value);
        return;
    }
    if (control == kitBrowser_) {
        if (IsPress(value))
            GetHost()->ToggleBrowser(kBrowserDrumKit, nullptr);
        return;
    }
    CY5TablePanel::OnValueChanged(control, value);
}

// The type behind data depends on the sender: the three graphs send a GraphPoint, the kit field
// sends text. The pointer must be matched before the cast.
void CY5ContainerEasy::OnDataChanged(CJelControl* control, const void* data) {
    if (!control || !data || !GetHost())
        return;
    if (graphs_ && (control == &graphs_[0] || control == &graphs_[1])) {
        EditPoint(control == &graphs_[0] ? 0 : 1, *static_cast<const GraphPoint*>(data));
        return;
    }
    if (filter_ && control == filter_) {
        EditPoint(kFilterGraph, *static_cast<const GraphPoint*>(data));
        return;
    }
    // The typed name renames the timbre's own kit; its number stays.
    if (control == kit_) {
        GetHost()->SetTimbreDrumKitName(GetEditedPart(), static_cast<const char*>(data), control->GetValue());
        return;
    }
    CY5TablePanel::OnDataChanged(control, data);
}

// True means the click is used up. On a graph a plain click returns false and is left to the
// graph, while a Command-click resets the point under it, if there is one.
bool CY5ContainerEasy::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const bool command = (modifiers & kModifierCommand) != 0;
    if (control && graphs_ && (control == &graphs_[0] || control == &graphs_[1]))
        return command &&
               ResetPoint(control == &graphs_[0] ? 0 : 1, graphs_[control == &graphs_[0] ? 0 : 1].HitTest(x, y));
    if (control && filter_ && control == filter_)
        return command && ResetPoint(kFilterGraph, filter_->HitTest(x, y));
    // The drum kit's browse switch has nothing to reset either.
    if (control && control == kitBrowser_)
        return command;
    const int row = RowOf(control);
    // The step buttons reset nothing: a Command-click is taken so that no step follows; the
    // page's own switches have nothing to reset either.
    if (command && (std::find(std::begin(kStepRows), std::end(kStepRows), row) != std::end(kStepRows) ||
                    (row >= 0 && rows_[row].param.family == ParamFamily::kNone)))
        return true;
    // A plain click on an effect name opens its menu instead of reaching the field; a
    // Command-click goes on to the recipe.
    if (!command && (row == kEasyFx1Name || row == kEasyFx2Name)) {
        OpenTypeMenu(row - kEasyFx1Name);
        return true;
    }
    // The recipe goes first, so that after a Command-click the level tip shows the value it has
    // left.
    const bool taken = CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
    if (command && (row == kEasyOsc1Level || row == kEasyOsc2Level))
        ShowLevelTip(row);
    return taken;
}

// Over a graph it looks for a handle, shows that handle's tip and sets the cursor. Table rows keep
// the recipe's behaviour, and the kit's two controls get the pointing hand alone.
bool CY5ContainerEasy::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    int graph = -1, hit = CY5GraphControl::kNone;
    if (control && graphs_ && (control == &graphs_[0] || control == &graphs_[1])) {
        graph = control == &graphs_[0] ? 0 : 1;
        hit = graphs_[graph].HitTest(x, y);
    } else if (control && filter_ && control == filter_) {
        graph = kFilterGraph;
        hit = filter_->HitTest(x, y);
    } else if (control && (control == kit_ || control == kitBrowser_)) {
        if (CJelMouse* mouse = CJelMouse::Get())
            mouse->SetCursor(kJelCursorPointingHand);
        return false;
    } else {
        return CY5TablePanel::OnMouseMove(control, x, y, modifiers);
    }
    // Leaving a handle hides the tip. A hit that Resolve refuses neither shows nor hides one,
    // though it still gets the pointing hand.
    if (hit == CY5GraphControl::kNone) {
        if (CY5LayerManager* manager = Manager(); manager && manager->IsTipVisible())
            manager->SetTipVisible(false);
    } else if (Handle h; TipsOn() && Resolve(graph, hit, &h)) {
        ShowPointTip(h);
    }
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(hit == CY5GraphControl::kNone ? kJelCursorArrow : kJelCursorPointingHand);
    return false;
}

// The level bars have no number of their own in view from this code, so hovering shows the tip
// just as dragging does.
void CY5ContainerEasy::OnRowHover(int row, CJelControl&, int, int) {
    if (row == kEasyOsc1Level || row == kEasyOsc2Level)
        ShowLevelTip(row);
}

// The host's running values of linked twins start again from the current values.
bool CY5ContainerEasy::OnEditFinished(CJelControl* control) {
    // Limited to knobs and graphs, so the end of an edit in a text field or on a switch leaves the
    // cached values alone.
    if (control && GetHost()) {
        const uint32_t kind = control->GetTag().kind;
        if (kind == kKindKnob || kind == kKindEnvelopeGraph || kind == kKindFilterGraph)
            GetHost()->CacheLastEditedValue(GetEditedPart());
    }
    return false;
}

// The insert effects

int32_t CY5ContainerEasy::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    // Without a window there is nothing to track the menu in, and -1 is returned in place of a
    // choice.
    CJelWindowLayer* layer = GetLayer();
    if (!layer || !layer->GetWindow() || !layer->GetWindow()->GetContentView())
        return -1;
    return menu.TrackPopupMenu(x, y, layer->GetWindow());
}

// Opens the menu at the unit's name field with the current type. 0 is a valid type, so only a
// negative result counts as no choice.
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
    // Held states are gathered in the order of kStepRows, which is the order Pass expects. A
    // missing button counts as not held.
    std::array<bool, 4> held{};
    for (size_t i = 0; i < held.size(); ++i) {
        auto* button = static_cast<CJelCtrlSwitch*>(GetRowControl(kStepRows[i]));
        held[i] = button && button->IsPressed();
    }
    // The steps start from the types shown in the name fields, not from a new read of the host; a
    // missing field counts as type 0.
    const std::array<int32_t, 2> shown = {GetRowControl(kEasyFx1Name) ? GetRowControl(kEasyFx1Name)->GetValue() : 0,
                                          GetRowControl(kEasyFx2Name) ? GetRowControl(kEasyFx2Name)->GetValue() : 0};
    const auto steps = repeat_.Pass(held, shown);
    // Pass answers for each unit separately, and a negative entry means no step is due in this
    // pass.
    for (int unit = 0; unit < 2; ++unit)
        if (steps[static_cast<size_t>(unit)] >= 0)
            SetSectionParameter(kCommonFx1Type + unit, 0, steps[static_cast<size_t>(unit)]);
}

// The recipe shows the value first; this adds what it does not know, the effect's name or the
// knob's second value. The order matters, as the recipe could otherwise replace the name.
void CY5ContainerEasy::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    CY5TablePanel::ShowRow(row, control, value, redraw);
    const int32_t part = GetEditedPart();
    switch (row) {
    case kEasyFx1Name:
    case kEasyFx2Name:
        control.SetText(y5fx::EffectTypeName(value), redraw);
        break;
    // The knobs show the stored value and mark the value in effect, with the part's offset.
    case kEasyVdf1EgIntensity:
    case kEasyVdf2EgIntensity:
        static_cast<CQRVCtrlKnob&>(control).SetSubValue(
            GetHost()->GetProgramParameter(part, GetTable().rows[row].param.id, 1), redraw);
        break;
    case kEasyFx1Balance:
    case kEasyFx2Balance:
        static_cast<CQRVCtrlKnob&>(control).SetSubValue(
            GetHost()->GetInsertFxParameter(part, GetTable().rows[row].param.id, 1), redraw);
        break;
    default:
        break;
    }
}

int32_t CY5ContainerEasy::GetSectionParameter(int32_t id, int32_t sub) {
    return GetHost()->GetInsertFxParameter(GetEditedPart(), id, sub);
}

// The section's writes go through here: menu, step buttons, repeat and typed text.
void CY5ContainerEasy::SetSectionParameter(int32_t id, int32_t sub, int32_t value) {
    const int32_t part = GetEditedPart();
    GetHost()->SetInsertFxParameter(part, id, sub, value);
    // A unit's second balance follows its first.
    if (id == kCommonFx1Balance || id == kCommonFx2Balance)
        GetHost()->SetInsertFxParameter(part, id + 1, sub, value);
}

// Takes the same path as a dragged value, so typed balances are doubled too. strtol yields 0 if no
// number stands at the start.
void CY5ContainerEasy::SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) {
    // The binder has parsed the row's text into a plain number.
    SetSectionParameter(id, sub, static_cast<int32_t>(std::strtol(text, nullptr, 10)));
}

void CY5ContainerEasy::ResetSectionParameter(int32_t id, int32_t sub) {
    GetHost()->ResetInsertFxParameter(GetEditedPart(), id, sub);
}

// Layout by mode

bool CY5ContainerEasy::IsRowEnabled(int row, int32_t part) {
    // The listed rows belong to the second oscillator or to the choice between the two, which has
    // a meaning in double mode only. The other rows stay enabled in each mode.
    switch (row) {
    case kEasyVdf2EgIntensity:
    case kEasyOsc2Level:
    case kEasyVdf2Resonance:
    case kEasyOsc2Browser:
    case kEasyOsc2Multisound:
    case kEasyLink:
    case kEasyVdf2Select:
    case kEasyVdfEg2Select:
    case kEasyVdaEg2Select:
        return Mode(part) == kDouble;
    default:
        return true;
    }
}

// The single and the double mode share one picture; only the drum mode has its own.
void CY5ContainerEasy::DrawOverlays(CJelDrawContext& context, int32_t part) {
    DrawAt(context, GetRect(), Mode(part) == kDrums ? "PartsBackEasyDrums" : "PartsBackEasyMultisound", 256, 84);
}

// Single mode draws all six covers. Drum mode draws four, leaving out those for the second
// multisound and the levels, whose controls are hidden there. They must come after the controls,
// or the controls would paint over them.
void CY5ContainerEasy::DrawOverControls(CJelDrawContext& context, int32_t part) {
    const int32_t mode = Mode(part);
    for (const Cover& c : kCovers)
        if ((mode == 0 && c.single) || (mode == kDrums && c.drums))
            DrawAt(context, GetRect(), c.art, c.x, c.y);
    if (mode == kDouble && GetHost()->GetOscLink(part) == 1)
        for (const auto& at : kLinkMarks)
            DrawAt(context, GetRect(), "PartsBackLink", at[0], at[1]);
}
