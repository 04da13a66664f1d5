// A small real panel for the graph and zone-bar tests and pictures: the amplifier envelope of
// oscillator 1 as the amplifier page binds it (points 1..3 and 5 on their time and level
// parameters, point 4 locked at the sustain level), the filters of both oscillators in one filter
// graph as the Easy page shows them (level = resonance + 99, time = cutoff x 2), and the velocity
// and key zones of the edited part on two zone bars. Every gesture goes to the host's setters;
// the controls change only when the host's notices come back.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/Y5ContainerBase.h"
#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5CtrlFilterGraph.h"
#include "editor/kit/Y5CtrlZoneBar.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

namespace y5test {

inline constexpr BitmapId kGraphPanelBackground = BitmapIdOf("ContainerBackVda");

// The ten graph colours of the program pages.
inline constexpr EnvelopeGraphDescriptor GraphColours(EnvelopeGraphDescriptor d) {
    d.lineColor = 0xFFE5E5E5;
    d.selectedFill = 0xFFE5E5E5;
    d.selectedStroke = 0xFF141414;
    d.handleFill = 0xFF999999;
    d.handleStroke = 0xFF141414;
    d.subLineColor = 0xFF657481;
    d.selectedSubFill = 0xFFE5E5E5;
    d.selectedSubStroke = 0xFF141414;
    d.subHandleFill = 0xFF657481;
    d.subHandleStroke = 0xFF3B444B;
    return d;
}

// ShowEnvelope sets each index 0..5 on the main and the sub line, so both counts must stay 6.
// Levels and times pass to and from the host unscaled, hence 0..99.
inline constexpr EnvelopeGraphDescriptor kAmpEnvelope = GraphColours({
    .x = 20,
    .y = 160,
    .width = 680,
    .height = 228,
    .backgroundX = 20,
    .backgroundY = 160,
    .pointCount = 6,
    .subPointCount = 6,
    .handleSize = 36,
    .subHandleSize = 36,
    .min = 0,
    .max = 99,
    .keyTimeStepFlag = 1,
    .firstPointFixedB = 1,
    .fixedPoint1 = 4,
    .mainLabel = {},
    .subLabel = {},
});

// One range serves both values: level 0..198 stands for resonance -99..99, and time 0..198 for
// cutoff 0..99. ShowFilter and OnDataChanged hold the two directions of that scaling and must
// change together with max.
inline constexpr FilterGraphDescriptor kFilterGraph = GraphColours({
    .x = 20,
    .y = 660,
    .width = 552,
    .height = 308,
    .backgroundX = 20,
    .backgroundY = 660,
    .pointCount = 1,
    .subPointCount = 1,
    .handleSize = 28,
    .subHandleSize = 28,
    .min = 0,
    .max = 198,
    .keyTimeStepFlag = 0,
    .subHandlesShown = 1,
    .subLineShown = 1,
    .mainLabel = {.offsetY = -28, .cellCount = 1},
    .subLabel = {.offsetY = -28, .cellCount = 1},
});
inline constexpr BitmapId kFilterMainLabels[] = {BitmapIdOf("PartsBackEgNo1White")};
inline constexpr BitmapId kFilterSubLabels[] = {BitmapIdOf("PartsBackEgNo2Blue")};

// The row numbers index the zone tables below, and OnDataChanged uses a bar's tag index as the row
// in kZoneIds, so a reordering must touch the tables too.
enum ZoneRow { kVelocityZone, kKeyZone, kZoneCount };
inline constexpr ZoneBarDescriptor kZoneBars[kZoneCount] = {
    {.x = 20, .y = 420, .min = 1, .max = 127, .textMode = 0},
    {.x = 20, .y = 540, .min = 0, .max = 127, .textMode = 1},
};
inline constexpr BitmapId kZoneCovers[kZoneCount] = {BitmapIdOf("ZoneBarCover"), BitmapIdOf("ZoneBarCover")};
inline constexpr BitmapId kZoneMeters[kZoneCount] = {BitmapIdOf("ZoneBarMeter"), BitmapIdOf("ZoneBarMeter")};
// Bottom and top ids of each zone bar.
inline constexpr int32_t kZoneIds[kZoneCount][2] = {{kTimbreVelocityBottom, kTimbreVelocityTop},
                                                    {kTimbreKeyBottom, kTimbreKeyTop}};

// The time and level ids of envelope points 1, 2, 3 and 5 (-1: the level is not a parameter).
struct EnvelopePointIds {
    int point;
    int32_t time, level;
};
// Points 0 and 4 have no entry, so reports for them set nothing: ShowEnvelope keeps point 0 at the
// origin and lets point 4 follow the sustain level.
inline constexpr EnvelopePointIds kEnvelopeIds[] = {
    {1, kProgVda1EgAttackTime, kProgVda1EgAttackLevel},
    {2, kProgVda1EgDecayTime, kProgVda1EgBreakPoint},
    {3, kProgVda1EgSlopeTime, kProgVda1EgSustainLevel},
    {5, kProgVda1EgReleaseTime, -1},
};

// Values reach the controls only through the Show methods: OnRefresh runs all three, a notice just
// the one it concerns. They read from the host each time, so the panel keeps no copy that could go
// stale.
class GraphTestPanel : public CY5ContainerBase {
public:
    static constexpr int kX = 40, kY = 40, kWidth = 720, kHeight = 1084;

    // Destroy has to run here, because once this destructor is over a virtual call no longer
    // reaches this class's OnDestroy. The check is needed since OnDestroy uses the host without
    // testing it.
    ~GraphTestPanel() override {
        if (GetHost())
            Destroy();
    }
    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host) {
        return AttachAt(layer, host, kGraphPanelBackground, -1, 0);
    }
    int32_t GetX() override { return kX; }
    int32_t GetY() override { return kY; }
    int32_t GetWidth() override { return kWidth; }
    int32_t GetHeight() override { return kHeight; }

    // These three may be called only between a successful OnCreate and OnDestroy, as the pointers
    // start out null; row is not range-checked.
    CY5CtrlEnvelopeGraph& Envelope() { return *envelope_; }
    CY5CtrlFilterGraph& Filter() { return *filter_; }
    CY5CtrlZoneBar& Zone(int row) { return zones_[row]; }

    bool OnCreate() override {
        if (!CreateEnvelopeGraphArray(&envelope_, &kAmpEnvelope, 1, kKindEnvelopeGraph, kGraphPanelBackground, nullptr,
                                      nullptr))
            return false;
        envelope_->SetFlatSegmentPoint(5, 0x55A5ACB3);
        if (!CreateFilterGraphArray(&filter_, &kFilterGraph, 1, kKindFilterGraph, kGraphPanelBackground,
                                    kFilterMainLabels, kFilterSubLabels))
            return false;
        if (!CreateZoneBarArray(&zones_, kZoneBars, kZoneCovers, kZoneMeters, kZoneCount, kKindZoneBar))
            return false;
        for (int i = 0; i < kZoneCount; ++i)
            zones_[i].SetValueBoxSize(100, 44);
        // Registering comes last, so no notice arrives while controls are still missing, and a
        // failed creation above leaves no listener behind.
        return GetHost()->AddListener(this);
    }
    void OnDestroy() override {
        // Leaves the listener list first, so no notice can redraw a control that is being
        // destroyed. The counts below must match those in OnCreate.
        GetHost()->RemoveListener(this);
        DestroyEnvelopeGraphArray(&envelope_, 1);
        DestroyFilterGraphArray(&filter_, 1);
        DestroyZoneBarArray(&zones_, kZoneCount);
    }
    // The order matters: the background would cover the controls if it were drawn later, and the
    // Show calls must load the current values before the loop updates each control.
    void OnRefresh() override {
        CJelDrawContext* context = GetLayer()->GetOffscreen();
        if (context && GetBackground())
            context->DrawBitmap(GetRect(), GetBackground(), 0, 0);
        ShowEnvelope();
        ShowFilter();
        ShowZones();
        for (CJelControl* control : GetControls()) {
            control->Enable(false);
            control->Update(true, false);
        }
        GetLayer()->InvalidateRect(GetRect(), false);
    }
    void OnIdle(uint32_t elapsedMs) override {
        for (CJelControl* control : GetControls())
            control->OnIdle(elapsedMs);
    }

    // The sender decides what data points to: a GraphPoint for the graphs, a ZoneBarReport for the
    // zone bars. The casts are unchecked, so a new kind of control needs its own branch.
    void OnDataChanged(CJelControl* control, const void* data) override {
        const int32_t part = GetEditedPart();
        if (control == envelope_) {
            const GraphPoint& p = *static_cast<const GraphPoint*>(data);
            for (const EnvelopePointIds& ids : kEnvelopeIds) {
                if (ids.point != p.index)
                    continue;
                GetHost()->SetProgramParameter(part, ids.time, 0, p.time, 0, 1);
                if (ids.level >= 0)
                    GetHost()->SetProgramParameter(part, ids.level, 0, p.level, 0, 1);
            }
        } else if (control == filter_) {
            const GraphPoint& p = *static_cast<const GraphPoint*>(data);
            const bool main = p.index == 0;
            // Undoes the scaling of ShowFilter: level 149 becomes resonance 50. The halving drops
            // the remainder, so time 101 gives cutoff 50, which is shown again at 100. Index 0
            // means the first filter, any other index the second.
            GetHost()->SetProgramParameter(part, main ? kProgVdf1Cutoff : kProgVdf2Cutoff, 0, p.time / 2, 0, 1);
            GetHost()->SetProgramParameter(part, main ? kProgVdf1Resonance : kProgVdf2Resonance, 0, p.level - 99, 0, 1);
        } else if (control->GetTag().kind == kKindZoneBar) {
            const ZoneBarReport& r = *static_cast<const ZoneBarReport*>(data);
            // end picks the column of kZoneIds, 0 for bottom and 1 for top, so this test also
            // keeps the index inside the table.
            if (r.end == 0 || r.end == 1)
                GetHost()->SetTimbreParameter(part, kZoneIds[control->GetTag().index][r.end], 0, r.value, 0);
        }
    }

    // The notices redraw what they concern from the host.
#define Y5_GRAPH_PANEL_VALUE(name, show)                                                                               \
    void On##name##Changed(int32_t timbre, int32_t) override {                                                         \
        if (timbre == GetEditedPart())                                                                                 \
            show();                                                                                                    \
    }
// For notices that carry a third argument; override makes the compiler reject a name listed under
// the wrong macro.
#define Y5_GRAPH_PANEL_OFFSET(name, show)                                                                              \
    void On##name##Changed(int32_t timbre, int32_t, int32_t) override {                                                \
        if (timbre == GetEditedPart())                                                                                 \
            show();                                                                                                    \
    }
    // Each parameter that a Show method reads needs a line here, or a change to it could stay
    // unseen until something else redraws. ProgVda1EgDecayTime, for example, expands to
    // OnProgVda1EgDecayTimeChanged, which ignores notices for parts other than the edited one.
    Y5_GRAPH_PANEL_OFFSET(ProgVda1EgAttackTime, ShowEnvelope)
    Y5_GRAPH_PANEL_VALUE(ProgVda1EgAttackLevel, ShowEnvelope)
    Y5_GRAPH_PANEL_OFFSET(ProgVda1EgDecayTime, ShowEnvelope)
    Y5_GRAPH_PANEL_VALUE(ProgVda1EgBreakPoint, ShowEnvelope)
    Y5_GRAPH_PANEL_VALUE(ProgVda1EgSlopeTime, ShowEnvelope)
    Y5_GRAPH_PANEL_VALUE(ProgVda1EgSustainLevel, ShowEnvelope)
    Y5_GRAPH_PANEL_OFFSET(ProgVda1EgReleaseTime, ShowEnvelope)
    Y5_GRAPH_PANEL_OFFSET(ProgVdf1Cutoff, ShowFilter)
    Y5_GRAPH_PANEL_OFFSET(ProgVdf1Resonance, ShowFilter)
    Y5_GRAPH_PANEL_VALUE(ProgVdf1ResonanceOn, ShowFilter)
    Y5_GRAPH_PANEL_OFFSET(ProgVdf2Cutoff, ShowFilter)
    Y5_GRAPH_PANEL_OFFSET(ProgVdf2Resonance, ShowFilter)
    Y5_GRAPH_PANEL_VALUE(ProgVdf2ResonanceOn, ShowFilter)
    Y5_GRAPH_PANEL_VALUE(TimbreKeyTop, ShowZones)
    Y5_GRAPH_PANEL_VALUE(TimbreKeyBottom, ShowZones)
    Y5_GRAPH_PANEL_VALUE(TimbreVelocityTop, ShowZones)
    Y5_GRAPH_PANEL_VALUE(TimbreVelocityBottom, ShowZones)
#undef Y5_GRAPH_PANEL_VALUE
#undef Y5_GRAPH_PANEL_OFFSET

private:
    int32_t Program(int32_t id) {
        return GetHost()->GetProgramParameter(GetEditedPart(), id, 0);
    }

    void ShowEnvelope() {
        if (!envelope_)
            return;
        // Points 3 and 4 share this level, which keeps the line between them flat: sustain 70
        // gives {3, 70, slope time} and {4, 70, 99}, where 99 is a fixed time and no parameter.
        // The members run index, level, time.
        const int32_t sustain = Program(kProgVda1EgSustainLevel);
        const GraphPoint points[6] = {
            {0, 0, 0},
            {1, Program(kProgVda1EgAttackLevel), Program(kProgVda1EgAttackTime)},
            {2, Program(kProgVda1EgBreakPoint), Program(kProgVda1EgDecayTime)},
            {3, sustain, Program(kProgVda1EgSlopeTime)},
            {4, sustain, 99},
            {5, 0, Program(kProgVda1EgReleaseTime)},
        };
        // Both lines get the same points, so the sub line has the shape of the main one.
        for (const GraphPoint& p : points) {
            envelope_->SetPointAt(p.index, &p, true);
            envelope_->SetSubPointAt(p.index, &p, true);
        }
    }
    void ShowFilter() {
        if (!filter_)
            return;
        // Resonance 0 lands at level 99, the middle of the range, and cutoff 50 at time 100.
        const GraphPoint main{0, Program(kProgVdf1Resonance) + 99, Program(kProgVdf1Cutoff) * 2};
        const GraphPoint sub{0, Program(kProgVdf2Resonance) + 99, Program(kProgVdf2Cutoff) * 2};
        filter_->SetPointAt(0, &main, true);
        filter_->SetSubPointAt(0, &sub, true);
        const auto mode = [](int32_t on) { return on ? CY5CtrlFilterGraph::kResonant : CY5CtrlFilterGraph::kPlain; };
        filter_->SetResponseModes(mode(Program(kProgVdf1ResonanceOn)), mode(Program(kProgVdf2ResonanceOn)));
    }
    void ShowZones() {
        if (!zones_)
            return;
        for (int i = 0; i < kZoneCount; ++i) {
            const int32_t part = GetEditedPart();
            zones_[i].SetBottomValue(static_cast<int>(GetHost()->GetTimbreParameter(part, kZoneIds[i][0])), true);
            zones_[i].SetTopValue(static_cast<int>(GetHost()->GetTimbreParameter(part, kZoneIds[i][1])), true);
        }
    }

    // Null until OnCreate, which is why the Show methods test them first. zones_ points to
    // kZoneCount bars, the other two to arrays of one; OnDestroy releases them with the matching
    // Destroy calls.
    CY5CtrlEnvelopeGraph* envelope_ = nullptr;
    CY5CtrlFilterGraph* filter_ = nullptr;
    CY5CtrlZoneBar* zones_ = nullptr;
};

} // namespace y5test
