// What the envelope graph and the filter graph share: the descriptor, the points (main set first,
// then the sub set, indexed together) and their positions relative to the graph area, the point
// being dragged and the point the arrow keys move, the drag that turns pointer moves into proposed
// GraphPoints, the arrow keys, and the look of handles and focus marks.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/kit/GraphDescriptors.h"
#include "framework/Control.h"

class CY5GraphControl : public CJelControl {
public:
    static constexpr int kNone = -2;

    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool DoSecondaryKeyDown(int character, int virtualKey, int modifiers) override;

    const EnvelopeGraphDescriptor& GetDescriptor() const { return d_; }
    const GraphPoint& GetPointRecord(int combined) const { return points_[static_cast<size_t>(combined)]; }
    // A point's position relative to the graph area.
    JelPoint GetPosition(int combined) const { return positions_[static_cast<size_t>(combined)]; }
    int GetSelected() const { return selected_; }
    int GetKeyboardPoint() const { return keyboard_; }

protected:
    // The control reaches this far left of and above the graph area (and twice as far right and down).
    static constexpr int kMargin = 8;
    static constexpr int kHitSlack = 40; // a handle's hit box is this much wider than the handle

    // a x b / max as a 32-bit product divided unsigned, 0 for a maximum of 0: the pixel mapping.
    static int32_t Scale(int32_t a, int32_t b, int32_t max);
    static void Fill(CJelDrawContext* context, JelColor color, int x, int y, int w, int h);
    // A square handle of the given edge centred on (sx, sy).
    static void DrawHandle(CJelDrawContext* context, int sx, int sy, int size, JelColor fill, JelColor stroke);
    // Eight marks {dx, dy, w, h} around a screen point in the focus-frame colour.
    void DrawMarks(CJelDrawContext* context, int sx, int sy, const int (&marks)[8][4]);

    // Copies the descriptor, sets the rectangle round the graph area, the range, and N + M zeroed
    // points; enabled and dirty.
    void CreateGraph(const EnvelopeGraphDescriptor& d, ControlKind kind, int index);
    void DestroyGraph();
    int MainCount() const { return d_.pointCount; }
    int SubCount() const { return d_.subPointCount; }
    bool IsPoint(int combined) const { return combined >= 0 && combined < static_cast<int>(points_.size()); }
    bool FirstPointFixed() const { return d_.firstPointFixedA != 0 || (d_.firstPointFixedB & 0xFF) != 0; }
    JelPoint Screen(int combined) const;
    // Whether a control-local point lies in a handle's hit box, which is compared with the position
    // as it is and so lies 8 pixels up and left of the drawn handle.
    bool InHitBox(int combined, int x, int y) const;
    // Level and time of one point, the index field untouched; false for an index outside the set.
    bool CopyPoint(int combined, const GraphPoint* point);
    void Report(int combined, int level, int time);
    void TakeOrDropFocus();

    // The start of a drag from a point: the last reported pair (the level as max + half - level,
    // which differs from any level so that the first move reports) and the accumulators.
    void StartDrag(int x, int y, const GraphPoint& point, int half);
    // A move of the captured pointer: the steps (accumulator units) and their gain grow the
    // accumulators; the pair they give, held to the range, is proposed for the selected point when
    // it differs from the last one.
    void DragBy(int x, int y, float timeStep, float levelStep, float gain, int half);
    // A move without the capture: offered to the listener; the selected point's pair becomes the
    // last one.
    void FollowPointer(int x, int y, int modifiers);
    // The end of a gesture: the arrow cursor, the selected point proposed once more with the end
    // of the edit, and the arrow keys go on with it.
    void FinishGesture(CJelMouse* mouse);
    // An arrow key on the keyboard point: left and right change the time by 2 - the key step
    // flag, up and down the level by 1, held to the range. False for other characters.
    bool StepByArrow(int character);
    static bool IsArrow(int character);

    EnvelopeGraphDescriptor d_;
    std::vector<GraphPoint> points_;
    std::vector<JelPoint> positions_;
    int selected_ = kNone; // the point being dragged or last selected
    int keyboard_ = kNone; // the point the arrow keys move
    JelPoint lastMouse_{0, 0};
    int lastTime_ = 0, lastLevel_ = 0;
    float timeAccumulator_ = 0.0f, levelAccumulator_ = 0.0f;
    uint32_t lastEventTime_ = 0;
};
