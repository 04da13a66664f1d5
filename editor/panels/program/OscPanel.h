// The oscillator panels on their tables. Beyond the recipe, CY5OscContainer gives the section
// panels (oscillator 1, oscillator 2, the drum oscillator) the pitch envelope graph: its points
// show the host's envelope of the panel's oscillator, a drag proposes the point's time and level
// parameters and selects the segment; the four segment switches select a point and ask the host
// for the segment, and light from the host's segment notice. A panel of oscillator 2 (and its
// extra settings) is enabled, unshaded and takes parameter notices only in double mode; a change
// between single and double redraws it on the next pass.
#pragma once

#include <cstdint>

#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/OscTable.h"

class CY5CtrlEnvelopeGraph;

class CY5OscContainer : public CY5TablePanel {
public:
    // section: the oscillator (0, 1) whose section rows 0..9 show, or -1 for a panel without one;
    // doubleOnly: the panel belongs to oscillator 2.
    CY5OscContainer(const PanelTable& table, int32_t section, bool doubleOnly);

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void UpdateEnabled(int64_t part, bool redraw) override;

    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;

    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
    void OnOsc1EgSegmentSelected(int32_t timbre, int32_t segment) override;
    void OnOsc2EgSegmentSelected(int32_t timbre, int32_t segment) override;
#define Y5_OSC_EG_NOTICES(n)                                                                                           \
    void OnProgOsc##n##EgStartLevelChanged(int32_t timbre, int32_t value) override;                                    \
    void OnProgOsc##n##EgAttackTimeChanged(int32_t timbre, int32_t value) override;                                    \
    void OnProgOsc##n##EgAttackLevelChanged(int32_t timbre, int32_t value) override;                                   \
    void OnProgOsc##n##EgDecayTimeChanged(int32_t timbre, int32_t value) override;                                     \
    void OnProgOsc##n##EgReleaseTimeChanged(int32_t timbre, int32_t value) override;                                   \
    void OnProgOsc##n##EgReleaseLevelChanged(int32_t timbre, int32_t value) override;
    Y5_OSC_EG_NOTICES(1)
    Y5_OSC_EG_NOTICES(2)
#undef Y5_OSC_EG_NOTICES

    CY5CtrlEnvelopeGraph* GetGraph() const {
        return graph_;
    }
    // Whether the panel is enabled for the part: switched on, and in double mode for oscillator 2.
    bool IsPanelEnabled(int32_t part);

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    // The panel's own controls beside its parameter rows, from the host, before the refresh
    // draws them.
    virtual void ShowOwn(int32_t /*part*/) {}
    // Committed text of an own row that has no parameter.
    virtual void OwnText(int /*row*/, CJelControl& /*control*/, int32_t /*part*/, const char* /*text*/) {}
    // A notified value for an own control of the edited part: drawn at once while the panel is
    // enabled, else left to the next refresh.
    void ShowOwnValue(CJelControl* control, int32_t value, const char* text);
    // Whether the panel takes oscillator notices now (always but for oscillator 2 in single mode).
    bool TakesNotices();

private:
    void ShowEnvelope(int32_t part, bool redraw);
    void ShowSegment(int32_t part, bool redraw);
    void EnvelopeNotice(int32_t osc, int32_t timbre);
    void SegmentNotice(int32_t osc, int32_t timbre, int32_t segment);
    void SetSegment(int32_t part, int32_t segment);
    void EditPoint(const GraphPoint& point);
    void ShowPointTip(int32_t part, int point);
    bool ResetPoint(int point);

    CY5CtrlEnvelopeGraph* graph_ = nullptr;
    int32_t section_;
    bool doubleOnly_;
    bool refreshing_ = false;
};

// Oscillator 1 or 2 with its multisound: a field dragged over the multisound numbers and a switch
// that opens or closes the oscillator's multisound browser.
class CY5MultisoundOscContainer : public CY5OscContainer {
public:
    CY5MultisoundOscContainer(const PanelTable& table, int32_t osc);

    bool OnCreate() override;
    void OnOsc1MultisoundChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnOsc2MultisoundChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void ShowOwn(int32_t part) override;

private:
    void MultisoundNotice(int32_t osc, int32_t timbre, int32_t number, const char* name);

    ControlRow rows_[y5panels::kOscRowCount];
    int32_t osc_;
};

class CY5ContainerOsc1 : public CY5MultisoundOscContainer {
public:
    CY5ContainerOsc1() : CY5MultisoundOscContainer(y5panels::kOsc1Panel, 0) {}
};

class CY5ContainerOsc2 : public CY5MultisoundOscContainer {
public:
    CY5ContainerOsc2() : CY5MultisoundOscContainer(y5panels::kOsc2Panel, 1) {}
};

class CY5ContainerOsc2Ex : public CY5OscContainer {
public:
    CY5ContainerOsc2Ex() : CY5OscContainer(y5panels::kOsc2ExPanel, -1, true) {}
};

// The drum oscillator: oscillator 1's section with the timbre's drum kit, whose name can be
// typed, and the drum kit browser and write browser switches.
class CY5ContainerOscDrums : public CY5OscContainer {
public:
    CY5ContainerOscDrums();

    void OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void ShowOwn(int32_t part) override;
    void OwnText(int row, CJelControl& control, int32_t part, const char* text) override;

private:
    ControlRow rows_[y5panels::kDrumsRowCount];
};
