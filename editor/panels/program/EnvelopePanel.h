// The filter and amplifier panels on their tables. Beyond the recipe each has an envelope graph
// (made here, not by a row) whose points follow the envelope's parameters and whose drags and
// Command-clicks set and reset them, with value tips; four segment switches that select a point
// and light from the host's segment notice; and a key field typed as a note name or a number,
// dragged, or learned from a played note while it is being edited. The panels of the second
// oscillator work only while the program is in double mode.
#pragma once

#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/VdaTable.h"
#include "editor/panels/program/VdfTable.h"

// One editable point of the envelope: its time and level parameters (level -1: fixed at 0), the
// value-tip label row of its pair and where the tip stands.
struct EgPointBinding {
    int point;
    int32_t timeId, levelId;
    int64_t tipRow;
    int64_t tipY;
};

// What sets the four panels apart.
struct EnvelopeLook {
    const EnvelopeGraphDescriptor* graph;
    int32_t levelOffset;                              // graph level = parameter + offset
    int32_t timeScale;                                // graph time = parameter x scale
    EgPointBinding points[y5panels::kEgSegmentCount]; // by segment
    int32_t sustainId;                                // point 4 stands at the sustain level
    int segmentRow;                                   // the first of the four segment switches
    int keyRow;
    int segments;    // 0 VDF 1, 1 VDF 2, 2 VDA 1, 3 VDA 2: whose segment selection
    int learnSlot;   // the host's note-learn flag of the key field, 4..7
    int64_t tipX;    // in the editor window
    int64_t tipSign; // the tip's sign mode: 1 signed levels, 2 unsigned
    bool secondOscillator;
    bool filter;          // a dragged key is compared; a Command-click on a segment switch is consumed
    bool resetSelects;    // a reset of a graph point also shows its tip and selects it and its segment
    bool flatRelease;     // the release segment is highlighted as a flat band
    BitmapId overlays[2]; // drawn on the second oscillator's panel
    int32_t overlayX[2], overlayY[2];
};

class CY5EnvelopePanel : public CY5TablePanel {
public:
    CY5EnvelopePanel(const PanelTable& table, const EnvelopeLook& look) : CY5TablePanel(table), look_(look) {}

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;

    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    void OnKillKeyFocus(CJelControl* control) override;

    // The second oscillator's panel is enabled and unveiled by the mode.
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
    void OnVdf1EgSegmentSelected(int32_t timbre, int32_t segment) override { Segment(0, timbre, segment); }
    void OnVdf2EgSegmentSelected(int32_t timbre, int32_t segment) override { Segment(1, timbre, segment); }
    void OnVda1EgSegmentSelected(int32_t timbre, int32_t segment) override { Segment(2, timbre, segment); }
    void OnVda2EgSegmentSelected(int32_t timbre, int32_t segment) override { Segment(3, timbre, segment); }
    void OnTimbreMonitor4(int32_t, int32_t note) override { Learn(4, note); }
    void OnTimbreMonitor5(int32_t, int32_t note) override { Learn(5, note); }
    void OnTimbreMonitor6(int32_t, int32_t note) override { Learn(6, note); }
    void OnTimbreMonitor7(int32_t, int32_t note) override { Learn(7, note); }

    CY5CtrlEnvelopeGraph* GetGraph() const { return graph_; }

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool HandleText(int row, CJelControl& control, int32_t part, const char* text) override;
    bool IsPartEditable(int32_t part) override;
    // Background and veil take the background's size, also where the panel is shorter (the
    // second amplifier's is 1080 high over its 1084-high background).
    JelRect BackgroundRect() override { return ArtRect(); }
    JelRect VeilRect() override { return ArtRect(); }
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void OnParameterNotice(ParamFamily family, int32_t id, int32_t value) override;

private:
    JelRect ArtRect();
    // The binding of a graph point 1, 2, 3 or 5, or null.
    const EgPointBinding* Binding(int point) const;
    int SegmentOf(int point) const;
    void ShowGraph(bool redraw);
    void SetPoint(int index, int32_t level, int32_t time, bool redraw);
    void EditPoint(const GraphPoint& point);
    void ShowTip(int32_t part, const EgPointBinding& binding);
    void Segment(int which, int32_t timbre, int32_t segment);
    void SetSegment(int32_t part, int32_t segment);
    int32_t GetSegment(int32_t part);
    void SetNoteLearn(int32_t on);
    void Learn(int slot, int32_t note);

    EnvelopeLook look_;
    CY5CtrlEnvelopeGraph* graph_ = nullptr;
};

namespace y5panels {

inline constexpr EnvelopeLook VdfLook(bool second) {
    const int32_t d = second ? kVdf2Offset : 0;
    const int64_t tipX = second ? 2384 : 1228;
    return EnvelopeLook{
        &kVdfGraph,
        99,
        2,
        {{1, kProgVdf1EgAttackTime + d, kProgVdf1EgAttackLevel + d, 1, 564},
         {2, kProgVdf1EgDecayTime + d, kProgVdf1EgBreakPoint + d, 3, 564},
         {3, kProgVdf1EgSlopeTime + d, kProgVdf1EgSustainLevel + d, 5, 564},
         {5, kProgVdf1EgReleaseTime + d, kProgVdf1EgReleaseLevel + d, 7, 564}},
        kProgVdf1EgSustainLevel + d,
        kVdfAttackSegment,
        kVdfKey,
        second ? 1 : 0,
        second ? 5 : 4,
        tipX,
        1,
        second,
        true,
        !second,
        false,
        {second ? BitmapIdOf("PartsBackCtnBackTabVdf2") : -1, second ? BitmapIdOf("PartsBackCtnBackVdf2Eg") : -1},
        {280, 14},
        {16, 284},
    };
}

inline constexpr EnvelopeLook VdaLook(bool second) {
    const int32_t d = second ? kVda2Offset : 0;
    const int64_t tipX = second ? 2384 : 1228;
    return EnvelopeLook{
        &kVdaGraph,
        0,
        1,
        {{1, kProgVda1EgAttackTime + d, kProgVda1EgAttackLevel + d, 1, 392},
         {2, kProgVda1EgDecayTime + d, kProgVda1EgBreakPoint + d, 3, 392},
         {3, kProgVda1EgSlopeTime + d, kProgVda1EgSustainLevel + d, 5, 392},
         {5, kProgVda1EgReleaseTime + d, -1, 7, 432}},
        kProgVda1EgSustainLevel + d,
        kVdaAttackSegment,
        kVdaKey,
        second ? 3 : 2,
        second ? 7 : 6,
        tipX,
        2,
        second,
        false,
        false,
        true,
        {second ? BitmapIdOf("PartsBackCtnBackTabVda2") : -1, second ? BitmapIdOf("PartsBackCtnBackVda2Eg") : -1},
        {280, 16},
        {16, 76},
    };
}

// Made once at compile time. A look made by a call at run time loses a point's time id under
// g++ 12 with -ftrivial-auto-var-init (the sanitizer build's): it zeroes a field of an aggregate
// returned as a braced list when that holds an array of records with padding.
inline constexpr EnvelopeLook kVdf1Look = VdfLook(false);
inline constexpr EnvelopeLook kVdf2Look = VdfLook(true);
inline constexpr EnvelopeLook kVda1Look = VdaLook(false);
inline constexpr EnvelopeLook kVda2Look = VdaLook(true);

} // namespace y5panels

class CY5ContainerVdf1 : public CY5EnvelopePanel {
public:
    CY5ContainerVdf1() : CY5EnvelopePanel(y5panels::kVdf1Panel, y5panels::kVdf1Look) {}
};
class CY5ContainerVdf2 : public CY5EnvelopePanel {
public:
    CY5ContainerVdf2() : CY5EnvelopePanel(y5panels::kVdf2Panel, y5panels::kVdf2Look) {}
};
class CY5ContainerVda1 : public CY5EnvelopePanel {
public:
    CY5ContainerVda1() : CY5EnvelopePanel(y5panels::kVda1Panel, y5panels::kVda1Look) {}
};
class CY5ContainerVda2 : public CY5EnvelopePanel {
public:
    CY5ContainerVda2() : CY5EnvelopePanel(y5panels::kVda2Panel, y5panels::kVda2Look) {}
};
