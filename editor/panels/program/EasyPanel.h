// The Easy page on its table. Beyond the recipe:
// - the layout follows the oscillator mode (the second oscillator's rows are live only in double
//   mode; the drum kit field replaces oscillator 1's multisound field in drums mode, where the
//   second oscillator's field, browse switch and level bar are hidden; the mode's plate, the
//   fields' LCD pictures and the covers over what is not usable), so every change of the mode
//   redraws the whole page; any notice of the mode, for any timbre, first ends a running browse;
// - the sound fields drag over the host's flat multisound and drum kit numbers, show the host's
//   names, and the drum kit's name can be typed; three switches open and close the browsers;
// - the host's Easy selections say which oscillator each graph edits (its main set) and which the
//   other set shows; the link switch has the host move both oscillators from one gesture, and each
//   knob and graph gesture ends with the host's running values cached;
// - the filter graph (both VDFs' cutoff and resonance) and the two envelope graphs (the VDF and
//   VDA EGs of both oscillators) with their segment switches, drags, Command-click resets and
//   value tips; the level bars show theirs too;
// - the insert effects' rows edit the program's insert section: a balance knob writes both
//   balances of its unit, the type names open the shared type menu, and the step buttons step the
//   type with its auto-repeat.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/EffectTypeMenu.h"
#include "editor/panels/program/EasyTable.h"

class CJelCtrlCharEditText;
class CY5CtrlEnvelopeGraph;
class CY5CtrlFilterGraph;
class CY5CtrlSwitch;
class CY5LayerManager;

class CY5ContainerEasy : public CY5TablePanel {
public:
    CY5ContainerEasy();

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void OnIdle(uint32_t elapsedMs) override;

    void OnValueChanged(CJelControl* control, int value) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    bool OnEditFinished(CJelControl* control) override;

    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value, int32_t stored,
                                    int32_t zero) override;
    void OnOsc1MultisoundChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnOsc2MultisoundChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) override;
    void OnEasyLinkChanged(int32_t timbre, int32_t on) override;
    void OnEasyVdfSelectChanged(int32_t timbre, int32_t select) override;
    void OnEasyVdfEgSelectChanged(int32_t timbre, int32_t select) override;
    void OnEasyVdaEgSelectChanged(int32_t timbre, int32_t select) override;
    void OnVdf1EgSegmentSelected(int32_t timbre, int32_t segment) override { SegmentNotice(0, 0, timbre, segment); }
    void OnVdf2EgSegmentSelected(int32_t timbre, int32_t segment) override { SegmentNotice(0, 1, timbre, segment); }
    void OnVda1EgSegmentSelected(int32_t timbre, int32_t segment) override { SegmentNotice(1, 0, timbre, segment); }
    void OnVda2EgSegmentSelected(int32_t timbre, int32_t segment) override { SegmentNotice(1, 1, timbre, segment); }

    const y5fx::CY5EffectTypeMenu& TypeMenu() const { return typeMenu_; }
    // 0 the VDF EG, 1 the VDA EG.
    CY5CtrlEnvelopeGraph* GetEnvelopeGraph(int which) const;
    CY5CtrlFilterGraph* GetFilterGraph() const { return filter_; }
    CJelCtrlCharEditText* GetDrumKitField() const { return kit_; }
    CY5CtrlSwitch* GetDrumKitBrowser() const { return kitBrowser_; }

protected:
    // How the type menu is shown and answered (menu id << 16 | item index, -1 none).
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);

    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool IsRowEnabled(int row, int32_t part) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void DrawOverControls(CJelDrawContext& context, int32_t part) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    void OnRowHover(int row, CJelControl& control, int x, int y) override;
    void OnParameterNotice(ParamFamily family, int32_t id, int32_t value) override;

    int32_t GetSectionParameter(int32_t id, int32_t sub) override;
    void SetSectionParameter(int32_t id, int32_t sub, int32_t value) override;
    void SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) override;
    void ResetSectionParameter(int32_t id, int32_t sub) override;

private:
    // A graph handle resolved to what it edits: the envelope (0 VDF, 1 VDA; 2 the filter graph),
    // the oscillator and the point (1, 2, 3, 5; 0 on the filter graph).
    struct Handle {
        int graph = -1;
        int osc = 0;
        int point = 0;
    };

    int32_t Mode(int32_t part);
    CY5LayerManager* Manager();
    bool TipsOn();
    void OpenTypeMenu(int unit);
    // Graph 0 and 1 follow the VDF and VDA EG selects; graph 2 the VDF select.
    int32_t EditSelect(int graph, int32_t part);
    bool Resolve(int graph, int combined, Handle* out);
    void EditPoint(int graph, const GraphPoint& point);
    bool ResetPoint(int graph, int combined);
    void ShowPointTip(const Handle& handle);
    void ShowLevelTip(int row);
    void ShowEnvelope(int graph, int osc, bool redraw);
    void ShowFilter(int vdf, bool redraw);
    void ShowGraphs(int32_t part, int32_t mode);
    void ShowSelections(int32_t part, int32_t mode);
    void ShowSoundFields(int32_t part, int32_t mode);
    void SelectNotice(int firstRow, int32_t timbre, int32_t select);
    void SegmentNotice(int graph, int osc, int32_t timbre, int32_t segment);
    // A notified value and text for a control of the page: drawn now, or with the page's next
    // redraw while the page is veiled.
    void ShowOwn(CJelControl* control, int32_t value, const char* text);
    bool Drawn();

    ControlRow rows_[y5panels::kEasyRowCount];
    y5fx::CY5EffectTypeMenu typeMenu_;
    y5fx::EffectTypeRepeat repeat_;
    CY5CtrlEnvelopeGraph* graphs_ = nullptr; // the VDF EG, the VDA EG
    CY5CtrlFilterGraph* filter_ = nullptr;
    CJelCtrlCharEditText* kit_ = nullptr;
    CY5CtrlSwitch* kitBrowser_ = nullptr;
};
