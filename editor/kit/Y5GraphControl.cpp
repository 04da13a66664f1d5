/*
 * Turns pointer drags and arrow keys into proposed points for a graph of handles, and draws the
 * handles and focus marks. CreateGraph sizes the point and position lists together, so one
 * combined index serves both. Input runs from StartDrag through DragBy to FinishGesture, or
 * through StepByArrow, and ends in Report, which only tells the listener. The stored points change
 * when CopyPoint is called, so a proposal that nobody writes back leaves the graph as it was. Drag
 * and arrow keys share the last proposed pair, which keeps an unchanged value from being sent
 * again.
 */
#include "editor/kit/Y5GraphControl.h"

#include <algorithm>
#include <cmath>

#include "framework/ControlHelpers.h"

int32_t CY5GraphControl::Scale(int32_t a, int32_t b, int32_t max) {
    if (max == 0)
        return 0;
    // The unsigned casts let a large product wrap instead of being signed overflow, which is
    // undefined. Inputs should not be negative, and the quotient is cut: 64 x 100 / 127 gives 50.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) / static_cast<uint32_t>(max));
}

void CY5GraphControl::Fill(CJelDrawContext* context, JelColor color, int x, int y, int w, int h) {
    context->SetFillColor(color);
    context->FillRoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                           0.0f);
}

void CY5GraphControl::DrawHandle(CJelDrawContext* context, int sx, int sy, int size, JelColor fill, JelColor stroke) {
    // Halving in integers keeps an odd handle on whole pixels: size 7 at 20 runs from 17 to 24.
    const float left = static_cast<float>(sx - size / 2), top = static_cast<float>(sy - size / 2);
    const float edge = static_cast<float>(size);
    context->SetFillColor(fill);
    context->FillRoundRect(left, top, edge, edge, 0.0f);
    context->SetStrokeColor(stroke);
    context->StrokeRoundRect(left, top, edge, edge, 0.0f);
}

void CY5GraphControl::DrawMarks(CJelDrawContext* context, int sx, int sy, const int (&marks)[8][4]) {
    for (const auto& m : marks)
        Fill(context, GetFocusColor(), sx + m[0], sy + m[1], m[2], m[3]);
}

void CY5GraphControl::CreateGraph(const EnvelopeGraphDescriptor& d, ControlKind kind, int index) {
    d_ = d;
    // A negative sub count would shrink the total below the main set, so it counts as none.
    d_.subPointCount = std::max(d_.subPointCount, 0);
    CJelControl::Create(d_.x - kMargin, d_.y - kMargin, d_.width + 3 * kMargin, d_.height + 3 * kMargin,
                        ControlTag{kind, index});
    SetMin(d_.min);
    SetMax(d_.max);
    const size_t count = static_cast<size_t>(d_.pointCount + d_.subPointCount);
    points_.assign(count, GraphPoint{});
    // Positions stay at zero here; placing them is left to the derived graph.
    positions_.assign(count, JelPoint{0, 0});
    SetDirty(true);
    Enable(false);
}

void CY5GraphControl::DestroyGraph() {
    points_.clear();
    positions_.clear();
    d_ = EnvelopeGraphDescriptor{};
    // With no point selected, a late key or gesture end fails IsPoint and cannot index the emptied
    // lists.
    selected_ = keyboard_ = kNone;
    CJelControl::Destroy();
}

JelPoint CY5GraphControl::Screen(int combined) const {
    // The index is not checked, so callers must know it passes IsPoint.
    const JelPoint p = positions_[static_cast<size_t>(combined)];
    return JelPoint{d_.x + p.x, d_.y + p.y};
}

bool CY5GraphControl::InHitBox(int combined, int x, int y) const {
    const JelPoint p = positions_[static_cast<size_t>(combined)];
    const int left = p.x - d_.handleSize / 2 - kHitSlack / 2;
    const int top = p.y - d_.handleSize / 2 - kHitSlack / 2;
    const int edge = d_.handleSize + kHitSlack;
    // Both edges are exclusive: a handle of 8 at x = 50 gives left 26 and edge 48, so 27 to 73
    // hit.
    return x > left && x < left + edge && y > top && y < top + edge;
}

bool CY5GraphControl::CopyPoint(int combined, const GraphPoint* point) {
    if (!point || !IsPoint(combined))
        return false;
    points_[static_cast<size_t>(combined)].level = point->level;
    points_[static_cast<size_t>(combined)].time = point->time;
    return true;
}

void CY5GraphControl::Report(int combined, int level, int time) {
    if (CJelControlListener* listener = GetListener()) {
        // The record lives on the stack for this call only, so a listener must copy what it wants
        // to keep.
        const GraphPoint point{combined, level, time};
        listener->OnDataChanged(this, &point);
    }
}

void CY5GraphControl::TakeOrDropFocus() {
    if (TakesFocusOnClick())
        SetKeyFocus(0);
    else
        KillKeyFocus(nullptr);
}

void CY5GraphControl::StartDrag(int x, int y, const GraphPoint& point, int half) {
    const float f = d_.dragResolution;
    lastMouse_ = JelPoint{x, y};
    lastTime_ = point.time;
    lastLevel_ = d_.max + half - point.level;
    // The extra half puts the start mid-step, so either direction needs about half a step to
    // change the value. With a resolution of 4, time 10 starts at 42; 44 gives 11 and anything
    // under 40 gives 9.
    timeAccumulator_ = (static_cast<float>(point.time) + 0.5f) * f;
    levelAccumulator_ = (static_cast<float>(d_.max + half - point.level) + 0.5f) * f;
}

void CY5GraphControl::DragBy(int x, int y, float timeStep, float levelStep, float gain, int half) {
    const float f = d_.dragResolution;
    // The accumulators are not clamped, only the values taken from them, so a pointer dragged past
    // a limit must travel back before the value moves again.
    timeAccumulator_ += timeStep * gain;
    levelAccumulator_ += levelStep * gain;
    const auto hold = [this](int v) { return std::min(std::max(v, d_.min), d_.max); };
    const int time = hold(static_cast<int>(std::trunc(timeAccumulator_ / f)));
    // The level is accumulated upside down, so a growing accumulator lowers it. With max 127, half
    // 0, resolution 4 and level 100, the start is 110, and 112 gives 99.
    const int level = hold(d_.max - static_cast<int>(std::trunc(levelAccumulator_ / f)) + half);
    if ((time != lastTime_ || level != lastLevel_) && IsPoint(selected_))
        Report(selected_, level, time);
    lastMouse_ = JelPoint{x, y};
    lastTime_ = time;
    lastLevel_ = level;
}

void CY5GraphControl::FollowPointer(int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener())
        listener->OnMouseMove(this, x, y, modifiers);
    if (IsPoint(selected_)) {
        lastMouse_ = JelPoint{x, y};
        lastTime_ = points_[static_cast<size_t>(selected_)].time;
        lastLevel_ = points_[static_cast<size_t>(selected_)].level;
    }
}

bool CY5GraphControl::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    // Only the capture is given up here; the final report belongs to FinishGesture, which this
    // method does not call.
    if (y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    return true;
}

void CY5GraphControl::FinishGesture(CJelMouse* mouse) {
    if (mouse)
        mouse->SetCursor(0);
    CJelControlListener* listener = GetListener();
    if (listener && IsPoint(selected_)) {
        const GraphPoint& p = points_[static_cast<size_t>(selected_)];
        // The last value goes out before OnEndEdit, so the listener receives it while the edit is
        // still open.
        Report(selected_, p.level, p.time);
        listener->OnEndEdit(this);
    }
    keyboard_ = selected_;
    SetDirty(true);
}

bool CY5GraphControl::IsArrow(int character) {
    return character == kJelCharLeft || character == kJelCharRight || character == kJelCharUp ||
           character == kJelCharDown;
}

bool CY5GraphControl::StepByArrow(int character) {
    if (!IsArrow(character))
        return false;
    // Without a point the arrow still counts as handled, though nothing moves.
    if (!IsPoint(keyboard_))
        return true;
    const GraphPoint& p = points_[static_cast<size_t>(keyboard_)];
    // A flag of 1 gives steps of 1, a flag of 0 steps of 2.
    const int timeStep = 2 - d_.keyTimeStepFlag;
    int time = p.time, level = p.level;
    if (character == kJelCharLeft)
        time -= timeStep;
    else if (character == kJelCharRight)
        time += timeStep;
    else if (character == kJelCharUp)
        level += 1;
    else
        level -= 1;
    time = std::min(std::max(time, d_.min), d_.max);
    level = std::min(std::max(level, d_.min), d_.max);
    // At a limit the clamped pair equals the last one, so holding the key down does not repeat the
    // report.
    if (time != lastTime_ || level != lastLevel_)
        Report(keyboard_, level, time);
    lastTime_ = time;
    lastLevel_ = level;
    return true;
}

bool CY5GraphControl::DoSecondaryKeyDown(int character, int virtualKey, int modifiers) {
    return DoKeyDown(character, virtualKey, modifiers);
}
