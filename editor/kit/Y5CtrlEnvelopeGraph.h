// The editable envelope of the program pages: a polyline of draggable point handles (the main
// set) and, optionally, a second envelope of the same shape in the sub colours, so that both
// oscillators of a double program show in one graph. Every press, drag and arrow key is only
// proposed to the listener as a GraphPoint; the panel writes the point back once the host has it.
//
// Point indexes below are combined: main points 0..N-1, then the sub points N..N+M-1; -2 is none.
// Positions are relative to the graph area's top-left corner (descriptor x, y); the control's
// rectangle reaches 8 pixels further on the left and top and 16 on the right and bottom.
#pragma once

#include <cstdint>

#include "editor/kit/Y5GraphControl.h"

class CY5CtrlEnvelopeGraph : public CY5GraphControl {
public:
    static constexpr JelColor kHighlightColor = 0x25A5ACB3;
    static constexpr int kHighlightTicks = 150; // idle ticks the segment stays lit after an arrow key

    CY5CtrlEnvelopeGraph();
    ~CY5CtrlEnvelopeGraph() override;

    using CJelControl::Create;
    // False (nothing changed) for a null descriptor, a width or height below 1 or fewer than two
    // main points. Every point starts at level 0, time 0.
    bool Create(const EnvelopeGraphDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;

    // Level and time (not the record's index) of one point, out-of-range indexes ignored.
    void SetPointAt(int index, const GraphPoint* point, bool redraw);
    void SetSubPointAt(int index, const GraphPoint* point, bool redraw);
    void SetPoint(const GraphPoint* point, bool redraw) { SetPointAt(point ? point->index : -1, point, redraw); }
    // SetPoint through the generic text slot: text is a GraphPoint.
    void SetText(const char* text, bool redraw) override;
    // The combined index of the handle under a control-local point, or kNone.
    int HitTest(int x, int y) const;
    // Selects a point as the host's segment selection reports it; index below -1 does nothing.
    void SelectPoint(int index, bool takeFocus);

    // What the panels set after creation: the second envelope's flags, the two label bitmaps
    // (null: none), and the points highlighted in their own way when selected.
    void SetSubShown(bool handles, bool line);
    void SetLabelBitmaps(CJelBmp* main, CJelBmp* sub);
    // The level-marker point shows as a thin full-height bar at the point; -1 none.
    void SetLevelMarkerPoint(int index, JelColor color);
    // The flat-segment point shows as a bar of handle height at its level, one segment wide from
    // the previous point; -1 none.
    void SetFlatSegmentPoint(int index, JelColor color);
    void SetLevelMarkerColor(JelColor color) { levelMarkerColor_ = color; }
    void SetFlatSegmentColor(JelColor color) { flatSegmentColor_ = color; }

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Draw(CJelDrawContext* context, bool now) override;
    void DrawFocusFrame(CJelDrawContext* context) override;
    void Erase(CJelDrawContext* context, bool now) override;
    void OnIdle(uint32_t tick) override;
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;

    bool IsHighlightShown() const { return !highlightHidden_; }

private:
    void UpdateMainPositions();
    void UpdateSubPositions();
    bool Press(CJelMouse* mouse, int x, int y, int modifiers, bool doubleClick);
    // Drawing pieces; x0, y0 the graph origin.
    void DrawHighlight(CJelDrawContext* context, int x0, int y0);
    void DrawLabelBitmap(CJelDrawContext* context, const GraphLabel& label, int lastCombined, int x0, int y0);
    void DrawPointLabel(CJelDrawContext* context, int setIndex, int sx, int sy, JelColor color, bool always);

    int grabbed_ = kNone;    // G
    int coSelected_ = kNone; // C: the main point drawn selected while a sub point is
    bool subGrab_ = false;
    bool pressMissed_ = false;
    bool highlightHidden_ = true;
    bool keyboardActive_ = false;
    int countdown_ = 0;
    int levelMarkerPoint_ = -1, flatSegmentPoint_ = -1;
    JelColor levelMarkerColor_ = kHighlightColor, flatSegmentColor_ = kHighlightColor;
};
