// The filter-response graph of the Easy page: for the main point and, while its sub handles are
// shown, the sub point, the response of a low-pass filter drawn from the point's time (the cutoff
// axis, cutoff value = time / 2) and level (the resonance axis, resonance = level - 99), each with
// a draggable handle. Like the envelope graph it only proposes GraphPoints to its listener and
// shows what the panel writes back.
//
// Built for one main and one sub point: drawing and positions use main point 0 and combined
// point N.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/kit/FilterResponse.h"
#include "editor/kit/Y5GraphControl.h"

class CY5CtrlFilterGraph : public CY5GraphControl {
public:
    // Response mode words: the resonant response, or the plain one (no resonance peak).
    static constexpr int32_t kResonant = 0;
    static constexpr int32_t kPlain = -1;
    static constexpr JelColor kMainCurveColor = 0xAFE5E5E5;
    static constexpr JelColor kMainAreaColor = 0x17E5E5E5;
    static constexpr JelColor kSubAreaColor = 0x28657481;

    CY5CtrlFilterGraph();
    ~CY5CtrlFilterGraph() override;

    using CJelControl::Create;
    // False (nothing changed) for a null descriptor, a width or height below 1 or no main point.
    bool Create(const FilterGraphDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;

    // Setters copy level and time (never the index) and recompute their set's position; getters
    // answer false for an index outside the set.
    void SetPoint(const GraphPoint* point, bool redraw);
    void SetPointAt(int index, const GraphPoint* point, bool redraw);
    bool GetPoint(GraphPoint* out, int index) const;
    void SetAllPoints(const GraphPoint* point, bool redraw);
    bool GetAllPoints(GraphPoint* out) const;
    void SetSubPoint(const GraphPoint* point, bool redraw);
    void SetSubPointAt(int index, const GraphPoint* point, bool redraw);
    bool GetSubPoint(GraphPoint* out, int index) const;
    void SetAllSubPoints(const GraphPoint* point, bool redraw);
    // Writes out[N + j]: the caller passes room for every point of both sets.
    bool GetAllSubPoints(GraphPoint* out) const;
    void SetText(const char* text, bool redraw) override;
    // 0 main handle, N sub handle, kNone.
    int HitTest(int x, int y) const;
    // The drag speed factor since the previous query (ms apart: 1.0 up to 100, else 50 / min(dt,
    // 1600)).
    float GetDragScale();

    // Fields the panel writes, then redraws.
    void SetLabelBitmaps(CJelBmp* main, CJelBmp* sub);
    void SetSubHandlesShown(bool shown);
    void SetResponseModes(int32_t main, int32_t sub);
    int32_t GetMainMode() const { return mainMode_; }
    int32_t GetSubMode() const { return subMode_; }

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Draw(CJelDrawContext* context, bool now) override;
    void DrawFocusFrame(CJelDrawContext* context) override;
    void Erase(CJelDrawContext* context, bool now) override;
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;

    // The coefficient row and resonance a curve is drawn with (main false: the sub curve).
    int CurveRow(bool main) const;
    int CurveResonance(bool main) const;

private:
    // A curve's response as last computed, with what it was computed from.
    struct CachedResponse {
        int row = 0, resonance = 0, cutoffValue = -1;
        std::vector<y5::ResponseStep> steps;
    };

    const std::vector<y5::ResponseStep>& Response(bool main);
    void UpdatePointPositions();
    void UpdateSubPointPositions();
    void PlotResponse(CJelDrawContext* context);
    void PlotSubResponse(CJelDrawContext* context);
    void PlotCurve(CJelDrawContext* context, bool main, JelColor curve, JelColor area, float width);
    void DrawRun(CJelDrawContext* context, float bottom, float halfStep);
    void DrawPointHandles(CJelDrawContext* context, bool focused);
    void DrawSubPointHandles(CJelDrawContext* context, bool focused);

    uint32_t lastScaleQuery_ = 0;
    int32_t mainMode_ = kPlain, subMode_ = kPlain;
    CachedResponse responses_[2]; // main, sub
    // Scratch point lists of one run of a curve, kept to spare the allocations: the outline of
    // its area and its line.
    std::vector<JelPointF> areaOutline_;
    std::vector<JelPointF> curveLine_;
};
