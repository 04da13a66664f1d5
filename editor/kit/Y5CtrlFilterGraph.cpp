/*
 * Shows one or two filter response curves with a draggable handle each, where the horizontal value
 * sets the cutoff and the vertical one the resonance. Setters copy values into the shared point
 * array, main points first, and refresh the handle positions. A press or arrow key proposes new
 * values to the listener, and a drag runs from the press until the capture is lost. Draw takes the
 * curves from a per-curve cache that is recomputed only when the values behind it change. Bands,
 * curves and handles are layered in that order.
 */
#include "editor/kit/Y5CtrlFilterGraph.h"

#include <algorithm>
#include <cmath>

#include "editor/kit/FilterResponse.h"
#include "editor/kit/KitClock.h"
#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr JelColor kResonantBand = 0x25A5ACB3;
constexpr JelColor kPlainBand = 0x3CA5ACB3;
constexpr double kFloorDb = -90.0;
// The main curve's dB-to-pixel factor is a hair steeper than the sub curve's.
constexpr double kMainYScale = 32.00000047683716;
constexpr double kSubYScale = 32.0;
constexpr int kFocusMarks[8][4] = {{-20, -20, 8, 4}, {-20, -16, 4, 4}, {12, -20, 8, 4}, {16, -16, 4, 4},
                                   {-20, 16, 8, 4},  {-20, 12, 4, 4},  {12, 16, 8, 4},  {16, 12, 4, 4}};

} // namespace

CY5CtrlFilterGraph::CY5CtrlFilterGraph() {
    // Gives the control a usable size before Create replaces it with the descriptor's; Destroy
    // goes back to the same values.
    d_.width = 500;
    d_.height = 200;
}

CY5CtrlFilterGraph::~CY5CtrlFilterGraph() = default;

bool CY5CtrlFilterGraph::Create(const FilterGraphDescriptor* d, ControlKind kind, int index) {
    // One main point is enough here, because no width is divided by the number of points.
    if (!d || d->width < 1 || d->height < 1 || d->pointCount < 1)
        return false;
    CreateGraph(*d, kind, index);
    UpdatePointPositions();
    UpdateSubPointPositions();
    return true;
}

void CY5CtrlFilterGraph::Destroy() {
    // Comes before the two assignments so that the default size is what remains afterwards.
    DestroyGraph();
    d_.width = 500;
    d_.height = 200;
}

// Points

void CY5CtrlFilterGraph::UpdatePointPositions() {
    if (points_.empty())
        return;
    // Unlike the envelope graph the horizontal value is absolute.
    const int hs = d_.handleSize;
    const GraphPoint& p = points_[0];
    // Only the first point gets a position. With width 500 and handle 20, the value is scaled to
    // 480 pixels and moved right by 10, which leaves room for half a handle at each side.
    positions_[0] = JelPoint{Scale(p.time, d_.width - hs, d_.max) + hs / 2,
                             (d_.height - hs) + hs / 2 - Scale(p.level, d_.height - hs, d_.max)};
}

void CY5CtrlFilterGraph::UpdateSubPointPositions() {
    // The count is tested first because entry n exists only when there is a sub point.
    if (SubCount() < 1 || points_.empty())
        return;
    const int hs = d_.subHandleSize;
    const size_t n = static_cast<size_t>(MainCount());
    const GraphPoint& p = points_[n];
    positions_[n] = JelPoint{Scale(p.time, d_.width - hs, d_.max) + hs / 2,
                             (d_.height - hs) + hs / 2 - Scale(p.level, d_.height - hs, d_.max)};
}

void CY5CtrlFilterGraph::SetPoint(const GraphPoint* point, bool redraw) {
    if (point)
        SetPointAt(point->index, point, redraw);
}

void CY5CtrlFilterGraph::SetPointAt(int index, const GraphPoint* point, bool redraw) {
    // The bound is the main count, so a sub point can't be overwritten through this method;
    // CopyPoint is reached only with a valid index.
    if (index < 0 || index >= MainCount() || !CopyPoint(index, point))
        return;
    UpdatePointPositions();
    if (redraw)
        SetDirty(true);
}

bool CY5CtrlFilterGraph::GetPoint(GraphPoint* out, int index) const {
    if (!out || points_.empty() || index < 0 || index >= MainCount())
        return false;
    // The record returned carries the index asked for, not the one stored in the point.
    const GraphPoint& p = points_[static_cast<size_t>(index)];
    *out = GraphPoint{index, p.level, p.time};
    return true;
}

void CY5CtrlFilterGraph::SetAllPoints(const GraphPoint* point, bool redraw) {
    if (!point || points_.empty())
        return;
    // One record is spread over all the main points; their stored indexes stay as they are.
    for (int i = 0; i < MainCount(); ++i) {
        points_[static_cast<size_t>(i)].level = point->level;
        points_[static_cast<size_t>(i)].time = point->time;
    }
    UpdatePointPositions();
    if (redraw)
        SetDirty(true);
}

bool CY5CtrlFilterGraph::GetAllPoints(GraphPoint* out) const {
    if (!out || points_.empty())
        return false;
    // out must have room for MainCount() records. Only level and time are written, so the caller's
    // index fields survive.
    for (int i = 0; i < MainCount(); ++i) {
        out[i].level = points_[static_cast<size_t>(i)].level;
        out[i].time = points_[static_cast<size_t>(i)].time;
    }
    return true;
}

void CY5CtrlFilterGraph::SetSubPoint(const GraphPoint* point, bool redraw) {
    if (point)
        SetSubPointAt(point->index, point, redraw);
}

void CY5CtrlFilterGraph::SetSubPointAt(int index, const GraphPoint* point, bool redraw) {
    // The index counts within the sub set and is shifted past the main points for storage: with
    // one main point, sub index 0 is combined point 1.
    if (index < 0 || index >= SubCount() || !CopyPoint(MainCount() + index, point))
        return;
    UpdateSubPointPositions();
    if (redraw)
        SetDirty(true);
}

bool CY5CtrlFilterGraph::GetSubPoint(GraphPoint* out, int index) const {
    if (!out || points_.empty() || index < 0 || index >= SubCount())
        return false;
    const GraphPoint& p = points_[static_cast<size_t>(MainCount() + index)];
    *out = GraphPoint{index, p.level, p.time};
    return true;
}

void CY5CtrlFilterGraph::SetAllSubPoints(const GraphPoint* point, bool redraw) {
    if (!point || points_.empty())
        return;
    for (int j = 0; j < SubCount(); ++j) {
        points_[static_cast<size_t>(MainCount() + j)].level = point->level;
        points_[static_cast<size_t>(MainCount() + j)].time = point->time;
    }
    UpdateSubPointPositions();
    if (redraw)
        SetDirty(true);
}

bool CY5CtrlFilterGraph::GetAllSubPoints(GraphPoint* out) const {
    if (!out || points_.empty())
        return false;
    // Writes at the combined index, not from 0, so out needs MainCount() + SubCount() records. The
    // same array can thus take the main points from GetAllPoints and the sub points from here.
    for (int c = MainCount(); c < MainCount() + SubCount(); ++c) {
        out[c].level = points_[static_cast<size_t>(c)].level;
        out[c].time = points_[static_cast<size_t>(c)].time;
    }
    return true;
}

void CY5CtrlFilterGraph::SetText(const char* text, bool redraw) {
    // The pointer must really address a GraphPoint, since it is reinterpreted and not read as
    // characters. Null is ignored by SetPoint.
    SetPoint(reinterpret_cast<const GraphPoint*>(text), redraw);
}

void CY5CtrlFilterGraph::SetLabelBitmaps(CJelBmp* main, CJelBmp* sub) {
    d_.mainLabel.bitmap = main;
    d_.subLabel.bitmap = sub;
    SetDirty(true);
}

void CY5CtrlFilterGraph::SetSubHandlesShown(bool shown) {
    d_.subHandlesShown = shown ? 1 : 0;
    SetDirty(true);
}

void CY5CtrlFilterGraph::SetResponseModes(int32_t main, int32_t sub) {
    // The response cache needs no reset here: a mode that alters the row or the resonance no
    // longer matches the cached key.
    mainMode_ = main;
    subMode_ = sub;
    SetDirty(true);
}

int CY5CtrlFilterGraph::HitTest(int x, int y) const {
    if (points_.empty())
        return kNone;
    const auto inside = [&](int combined) { return InHitBox(combined, x, y); };
    for (int i = MainCount() - 1; i >= 0; --i) {
        if (!inside(i))
            continue;
        // A fixed main point only ends the main search; a sub handle at the same place can still
        // be hit.
        if (i == d_.fixedPoint1 || (i == 0 && FirstPointFixed()))
            break;
        return i;
    }
    if (d_.subHandlesShown && SubCount() > 0)
        for (int c = MainCount() + SubCount() - 1; c >= MainCount(); --c)
            if (inside(c))
                return c;
    return kNone;
}

float CY5CtrlFilterGraph::GetDragScale() {
    const uint32_t now = y5::KitTickMs();
    // Unsigned subtraction stays right when the tick counter wraps. Each query also restarts the
    // measurement, so the result depends on how often this is called.
    const uint32_t elapsed = now - lastScaleQuery_;
    lastScaleQuery_ = now;
    // Quick successive calls get the full scale and slower ones less: 100 ms gives 1, 200 ms gives
    // 0.25, and from 1600 ms on it stays at 0.03125.
    return elapsed <= 100 ? 1.0f : 50.0f / static_cast<float>(std::min<uint32_t>(elapsed, 1600));
}

// Mouse and keys

bool CY5CtrlFilterGraph::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    // Both clocks restart, so the time since the last gesture doesn't influence the speed of this
    // one.
    lastEventTime_ = lastScaleQuery_ = y5::KitTickMs();
    keyboard_ = kNone;
    const int grabbed = HitTest(x, y);
    CJelControlListener* listener = GetListener();
    // The listener may take the press over. The focus is still settled, but nothing is selected
    // and no drag begins.
    if (listener && listener->OnLButtonDown(this, x, y, modifiers)) {
        TakeOrDropFocus();
        return true;
    }
    int defaultValue = 0;
    if ((modifiers & kCommand) && listener && listener->GetDefaultValue(this, &defaultValue))
        SetValue(defaultValue, true);
    // Read after the listener has been asked, so the drag starts from any value it has just
    // written. With no handle hit, an empty record is passed on.
    const GraphPoint current = IsPoint(grabbed) ? points_[static_cast<size_t>(grabbed)] : GraphPoint{};
    if (IsPoint(grabbed)) {
        selected_ = grabbed;
        // The edit is opened before the unchanged values are reported, and OnCaptureLost ends it.
        if (listener)
            listener->OnBeginEdit(this);
        Report(grabbed, current.level, current.time);
        // The capture is what turns later moves into a drag; see the test at the top of
        // OnMouseMove.
        if (mouse && !y5::HoldsCapture(mouse, this))
            mouse->SetCapture(this);
        ApplyCursor();
        TakeOrDropFocus();
        SetDirty(true);
    }
    StartDrag(x, y, current, d_.handleSize / 2);
    return IsPoint(grabbed);
}

bool CY5CtrlFilterGraph::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    if (!y5::HoldsCapture(mouse, this)) {
        FollowPointer(x, y, modifiers);
        return true;
    }
    const float f = d_.dragResolution;
    float timeStep = static_cast<float>(x - lastMouse_.x) * f;
    float levelStep = static_cast<float>(y - lastMouse_.y) * f;
    if (modifiers & kShift) {
        // Fine mode leaves out range, graph size and speed: at resolution 1, 10 pixels change the
        // value by 5.
        timeStep *= 0.5f;
        levelStep *= 0.5f;
    } else {
        // Only the level follows the drag speed.
        const float range = static_cast<float>(d_.max - d_.min + 1);
        const float a = y5::AccelerationFactor(&lastEventTime_, y5::KitTickMs(), 0);
        // With values 0 to 255 and 480 pixels of travel, 15 pixels give 15 * 256 / 480 = 8. The
        // lower limit of 1 prevents a division by zero when the handle is as wide as the graph.
        timeStep = timeStep * range / static_cast<float>(std::max(d_.width - d_.handleSize, 1));
        levelStep = levelStep * range / static_cast<float>(std::max(d_.height - d_.handleSize, 1)) * a;
    }
    // The gain is 1 because the acceleration is already contained in levelStep.
    DragBy(x, y, timeStep, levelStep, 1.0f, d_.handleSize / 2);
    return true;
}

bool CY5CtrlFilterGraph::OnCaptureLost(CJelMouse* mouse) {
    FinishGesture(mouse);
    // The selection lasts only as long as the gesture, so the band behind the curves and the
    // selected colours go with it.
    selected_ = kNone;
    if (CJelControlListener* listener = GetListener())
        listener->OnEditFinished(this);
    return true;
}

bool CY5CtrlFilterGraph::DoKeyDown(int character, int, int) {
    // An arrow key during a drag would change the point under the pointer, so keys wait until the
    // capture is free.
    if (y5::HoldsCapture(CJelMouse::Get(), this))
        return false;
    return StepByArrow(character);
}

// Drawing

int CY5CtrlFilterGraph::CurveRow(bool main) const {
    const int combined = main ? 0 : MainCount();
    if (!IsPoint(combined))
        return 0;
    // The main mode word decides the mapping of both curves.
    const int32_t time = points_[static_cast<size_t>(combined)].time;
    // The flag needs both a main mode other than resonant and a time above 179: 179 gives false,
    // 180 gives true, and in resonant mode both give false.
    return y5::FilterCoefficientRow(time, mainMode_ != kResonant && time > 179);
}

int CY5CtrlFilterGraph::CurveResonance(bool main) const {
    const int combined = main ? 0 : MainCount();
    // Here each curve follows its own mode, unlike in CurveRow. Plain mode, or a missing point,
    // yields -1.
    if ((main ? mainMode_ : subMode_) == kPlain || !IsPoint(combined))
        return -1;
    // Level 99 is the zero point, so level 120 gives 21.
    return points_[static_cast<size_t>(combined)].level - 99;
}

const std::vector<y5::ResponseStep>& CY5CtrlFilterGraph::Response(bool main) {
    const int combined = main ? 0 : MainCount();
    const int row = CurveRow(main), resonance = CurveResonance(main);
    // Two neighbouring times share one value: 200 and 201 both give 100. The point is read without
    // a check, so callers must first make sure it exists, as PlotCurve does.
    const int cutoffValue = static_cast<int>(static_cast<uint32_t>(points_[static_cast<size_t>(combined)].time) >> 1);
    CachedResponse& cached = responses_[main ? 0 : 1];
    // The vertical scale isn't part of the key because each curve has its own cache slot and a
    // fixed scale. The returned reference holds until the next call for the same curve.
    if (cached.cutoffValue != cutoffValue || cached.row != row || cached.resonance != resonance) {
        cached.steps = y5::FilterResponse(row, resonance, cutoffValue, main ? kMainYScale : kSubYScale);
        cached.row = row;
        cached.resonance = resonance;
        cached.cutoffValue = cutoffValue;
    }
    return cached.steps;
}

// One curve: each step above the -90 dB floor inside the graph fills the area down to the bottom
// and draws the curve from the previous step. The area is what fill lines of the curve's width
// from each such step down to the bottom would give: those overlap width / step spacing deep
// (about 4), so the area is filled as one shape per unbroken run of steps, reaching half a step
// past the run's ends, in the area colour laid on that many times. Each run's line goes on top
// of its area as one path.
void CY5CtrlFilterGraph::PlotCurve(CJelDrawContext* context, bool main, JelColor curve, JelColor area, float width) {
    if (!IsPoint(main ? 0 : MainCount()))
        return;
    const std::vector<y5::ResponseStep>& steps = Response(main);
    // Two steps are needed to measure the spacing, which then counts for the whole curve.
    if (steps.size() < 2)
        return;
    const float left = static_cast<float>(GetRect().left), top = static_cast<float>(GetRect().top);
    const float w = static_cast<float>(d_.width), h = static_cast<float>(d_.height);
    const float spacing = steps[1].x - steps[0].x;
    const double depth = static_cast<double>(width / spacing);
    // Opacity of several equal layers: one layer lets 1 - a through, n layers let that to the
    // power n through. With alpha 51 (0.2) and depth 4 this is 1 - 0.8^4 = 0.59, stored as 151.
    const double areaAlpha = 1.0 - std::pow(1.0 - static_cast<double>(area >> 24) / 255.0, depth);
    context->SetFillColor((area & 0x00FFFFFFu) | static_cast<JelColor>(std::lround(areaAlpha * 255.0)) << 24);
    context->SetStrokeColor(curve);
    context->SetLineWidth(width);
    // Lines run through pixel centres: the area starts on the curve's centre line, and a
    // butt-ended line to the bottom row h + 1 ends on that row's centre.
    const float bottom = top + h + 1.5f;
    areaOutline_.clear();
    curveLine_.clear();
    float prevX = steps[0].x + 4.0f, prevY = steps[0].y;
    bool started = false, belowFloor = false;
    for (size_t i = 1; i < steps.size(); ++i) {
        const float x = steps[i].x, y = steps[i].y;
        bool shown = false;
        // A step below the floor is never drawn and ends the current run. The flag also delays the
        // line: for levels -95, -80, -70 and -60 inside the graph, -80 only starts the curve, -70
        // adds area, and the line runs from -70 to -60.
        if (steps[i].levelDb < kFloorDb) {
            belowFloor = true;
        } else if (!started) {
            started = true;
        } else {
            // Steps outside the graph are left out whole, not clipped. A line that enters again
            // begins at the step just outside.
            if (y > 2.0f && y < h + 1.0f && x > 2.0f && x < w + 1.0f) {
                shown = true;
                areaOutline_.push_back({left + x + 0.5f, top + y + 0.5f});
                // Right after the floor only a point, which a butt-ended line does not show; the
                // line of a run starts at the step before its first.
                if (curveLine_.empty() && !belowFloor)
                    curveLine_.push_back({left + prevX, top + prevY});
                if (!curveLine_.empty())
                    curveLine_.push_back({left + x, top + y});
            }
            belowFloor = false;
        }
        // Any gap closes the run, so area and line never bridge a hidden stretch. Several hidden
        // steps in a row just find nothing to draw.
        if (!shown)
            DrawRun(context, bottom, spacing / 2.0f);
        prevX = x;
        prevY = y;
    }
    // A run that reaches the last step has no hidden step after it to close it.
    DrawRun(context, bottom, spacing / 2.0f);
}

// Fills the area of the run of steps gathered so far, from half a step before its first to half
// a step after its last, strokes its line, and starts the next run.
void CY5CtrlFilterGraph::DrawRun(CJelDrawContext* context, float bottom, float halfStep) {
    if (!areaOutline_.empty()) {
        // Copied, not referenced, because the insertion below may move the vector's storage.
        const JelPointF first = areaOutline_.front(), last = areaOutline_.back();
        // Widens the area by half a step at each end. Steps at 10, 11 and 12 fill from 9.5 to
        // 12.5, so even a run of one step has an area.
        areaOutline_.insert(areaOutline_.begin(), JelPointF{first.x - halfStep, first.y});
        areaOutline_.push_back({last.x + halfStep, last.y});
        // The last two corners go down on the right and back on the left, which keeps the outline
        // from crossing itself.
        areaOutline_.push_back({last.x + halfStep, bottom});
        areaOutline_.push_back({first.x - halfStep, bottom});
        context->FillPolygon(areaOutline_.data(), areaOutline_.size());
    }
    // Stroked after the fill so the line isn't tinted by the area. The count is zero when the run
    // has no line.
    context->StrokePolyline(curveLine_.data(), curveLine_.size());
    areaOutline_.clear();
    curveLine_.clear();
}

void CY5CtrlFilterGraph::PlotResponse(CJelDrawContext* context) {
    // The width also sets how dense the area looks, through the layer count in PlotCurve, so
    // changing it alters both.
    PlotCurve(context, true, kMainCurveColor, kMainAreaColor, 3.6f);
}

void CY5CtrlFilterGraph::PlotSubResponse(CJelDrawContext* context) {
    PlotCurve(context, false, d_.subLineColor, kSubAreaColor, 4.0f);
}

void CY5CtrlFilterGraph::DrawSubPointHandles(CJelDrawContext* context, bool focused) {
    for (int c = MainCount(); c < MainCount() + SubCount(); ++c) {
        const JelPoint p = Screen(c);
        const bool selected = c == selected_;
        DrawHandle(context, p.x, p.y, d_.subHandleSize, selected ? d_.selectedSubFill : d_.subHandleFill,
                   selected ? d_.selectedSubStroke : d_.subHandleStroke);
        if (selected && focused)
            DrawMarks(context, p.x, p.y, kFocusMarks);
    }
}

void CY5CtrlFilterGraph::DrawPointHandles(CJelDrawContext* context, bool focused) {
    const JelPoint p = Screen(0);
    const bool selected = selected_ == 0;
    DrawHandle(context, p.x, p.y, d_.handleSize, selected ? d_.selectedFill : d_.handleFill,
               selected ? d_.selectedStroke : d_.handleStroke);
    if (selected && focused)
        DrawMarks(context, p.x, p.y, kFocusMarks);
}

void CY5CtrlFilterGraph::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible() || points_.empty())
        return;
    const JelRect& r = GetRect();
    const int x0 = d_.x, y0 = d_.y;
    const int n = MainCount();
    // Tested once for label, band, curve and handles, so they appear together. It also guarantees
    // that entry n exists before it is read.
    const bool subShown = d_.subHandlesShown && SubCount() > 0;
    const bool focused = HasKeyFocus();
    context->ClearRect(r);
    if (d_.backgroundBitmap)
        context->DrawBitmap(r, d_.backgroundBitmap, d_.backgroundX - kMargin, d_.backgroundY - kMargin);

    if (d_.subLineShown && subShown && d_.subLabel.bitmap) {
        CJelBmp* b = d_.subLabel.bitmap;
        // The label follows its handle sideways but stays at the bottom edge of the graph,
        // whatever the level.
        context->DrawBitmap(x0 + positions_[static_cast<size_t>(n)].x + d_.subLabel.offsetX,
                            y0 + d_.height + d_.subLabel.offsetY, b->GetWidth(), b->GetHeight(), b, 0, 0);
    }
    if (CJelBmp* b = d_.mainLabel.bitmap)
        context->DrawBitmap(x0 + positions_[0].x + d_.mainLabel.offsetX, y0 + d_.height + d_.mainLabel.offsetY,
                            b->GetWidth(), b->GetHeight(), b, 0, 0);

    // The selected point's band: the resonance half while resonant, a band round the middle
    // while plain (the sub band first).
    const auto band = [&](int32_t mode) {
        const int hs = d_.handleSize;
        // With height 200 and handle 20 the middle is (200 - 20 + 8) / 2 = 94. The plain band
        // covers 74 to 114 below the origin, two handle heights; any other mode gets 94 pixels
        // from just above the top edge.
        if (mode == kPlain)
            Fill(context, kPlainBand, x0 - 1, y0 + (d_.height - hs + 8) / 2 - hs, d_.width + 2, 2 * hs);
        else
            Fill(context, kResonantBand, x0 - 1, y0 - 1, d_.width + 2, (d_.height - hs + 8) / 2);
    };
    if (selected_ == n && subShown)
        band(subMode_);
    if (selected_ == 0)
        band(mainMode_);

    // The main curve and handle follow the sub ones, so they stay visible where the two meet.
    if (subShown)
        PlotSubResponse(context);
    PlotResponse(context);
    if (subShown)
        DrawSubPointHandles(context, focused);
    DrawPointHandles(context, focused);
    if (focused)
        DrawFocusFrame(context);
}

void CY5CtrlFilterGraph::DrawFocusFrame(CJelDrawContext* context) {
    // The mouse press resets keyboard_, so after a click the marks come from the selected handle
    // alone.
    if (!context || !IsCreated() || !IsVisible() || GetFocusColor() == 0 || !IsPoint(keyboard_))
        return;
    const JelPoint p = Screen(keyboard_);
    DrawMarks(context, p.x, p.y, kFocusMarks);
}

void CY5CtrlFilterGraph::Erase(CJelDrawContext* context, bool) {
    // Restores only the graph area's size from the rectangle's corner, and leaves the surface as
    // it is when there is no bitmap.
    if (context && d_.backgroundBitmap)
        context->DrawBitmap(GetRect().left, GetRect().top, d_.width, d_.height, d_.backgroundBitmap, d_.backgroundX,
                            d_.backgroundY);
}
