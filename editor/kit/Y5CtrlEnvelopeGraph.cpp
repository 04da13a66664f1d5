/*
 * Draws one or two polylines of level over time and turns mouse and arrow input into proposed
 * point values. Setting a point recomputes the pixel positions of its whole set, and hit testing
 * and drawing both read those positions. A press picks a handle with HitTest, informs the listener
 * and takes the capture; moves then become value steps for DragBy until the capture is lost. The
 * grabbed, selected and co-selected indexes decide what is drawn as active, while OnIdle counts
 * down to hiding the highlight. Create has to succeed first, because the spacing divides by the
 * main count minus one.
 */
#include "editor/kit/Y5CtrlEnvelopeGraph.h"

#include <algorithm>
#include <cmath>

#include "editor/kit/KitClock.h"
#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr JelColor kLabelColor = 0xFF141414;
constexpr JelColor kSelectedSubFill = 0xFFADC9E0;
constexpr JelColor kSelectedSubStroke = 0xFF3B444B;
constexpr JelColor kDisabledLabelVeil = 0x7F000000;
constexpr float kLineWidth = 4.0f;
constexpr float kLabelFontSize = 22.0f;
constexpr int kLevelMarkerWidth = 6;
constexpr int kFocusMarks[8][4] = {{-24, -24, 8, 4}, {-24, -20, 4, 4}, {16, -24, 8, 4}, {20, -20, 4, 4},
                                   {-24, 20, 8, 4},  {-24, 16, 4, 4},  {16, 20, 8, 4},  {20, 16, 4, 4}};

} // namespace

CY5CtrlEnvelopeGraph::CY5CtrlEnvelopeGraph() = default;

CY5CtrlEnvelopeGraph::~CY5CtrlEnvelopeGraph() = default;

// The descriptor is checked before any state is touched. Two main points are the minimum because
// the segment width is divided by MainCount() - 1 when positions, drags and highlights are
// computed.
bool CY5CtrlEnvelopeGraph::Create(const EnvelopeGraphDescriptor* d, ControlKind kind, int index) {
    if (!d || d->width < 1 || d->height < 1 || d->pointCount < 2)
        return false;
    CreateGraph(*d, kind, index);
    for (GraphLabel* label : {&d_.mainLabel, &d_.subLabel}) {
        if (!label->bitmap || label->cellCount < 1)
            continue;
        if (label->cellWidth == 0)
            label->cellWidth = label->bitmap->GetWidth();
        // A zero cell size is filled in from the bitmap: the full width, and one 128th of the
        // height, so a bitmap 2560 pixels high gives cells of 20. A size given in the descriptor
        // is kept.
        if (label->cellHeight == 0)
            label->cellHeight = label->bitmap->GetHeight() / 128;
    }
    // Each set numbers its own points from 0, although both share one array. With 5 main points,
    // combined entry 6 gets index 1.
    for (size_t i = 0; i < points_.size(); ++i)
        points_[i].index = static_cast<int32_t>(i < static_cast<size_t>(d_.pointCount) ? i : i - d_.pointCount);
    UpdateMainPositions();
    UpdateSubPositions();
    return true;
}

void CY5CtrlEnvelopeGraph::Destroy() {
    // Both are combined indexes into the points about to go, so they must not carry over to a
    // graph created later.
    grabbed_ = coSelected_ = kNone;
    DestroyGraph();
}

// Positions

void CY5CtrlEnvelopeGraph::UpdateMainPositions() {
    // Recomputes the whole set, not one point: each x is built on the x before it, so a change to
    // one time moves every later point too.
    const int n = MainCount();
    if (n < 2 || positions_.empty())
        return;
    const int half = d_.handleSize / 2;
    // The widest step one point can be given, after keeping half a handle free at each end. Width
    // 300, handle 20 and 5 points give 280 / 4 = 70; the remainder of the division is dropped.
    const int seg = (d_.width - d_.handleSize) / (n - 1);
    const int hv = d_.height - d_.handleSize;
    for (int i = 0; i < n; ++i) {
        const GraphPoint& p = points_[static_cast<size_t>(i)];
        // The first point's own time is ignored and it stays at the left edge. The loop must run
        // upwards, since entry i - 1 has to be current already.
        const int x = i == 0 ? half : positions_[static_cast<size_t>(i - 1)].x + Scale(p.time, seg, d_.max);
        // Screen y grows downwards, so the scaled level is subtracted from the lowest handle
        // centre, hv + half.
        positions_[static_cast<size_t>(i)] = JelPoint{x, hv + half - Scale(p.level, hv, d_.max)};
    }
}

// Starts its own chain at the sub set's first point and reads no main position, so either envelope
// can be updated without the other.
void CY5CtrlEnvelopeGraph::UpdateSubPositions() {
    const int n = MainCount();
    const int m = SubCount();
    if (n < 2 || m < 1 || positions_.empty())
        return;
    // Both sets divide by the main count: they share one time scale.
    const int half = d_.subHandleSize / 2;
    const int seg = (d_.width - d_.subHandleSize) / (n - 1);
    const int hv = d_.height - d_.subHandleSize;
    for (int j = 0; j < m; ++j) {
        const GraphPoint& p = points_[static_cast<size_t>(n + j)];
        const int x = j == 0 ? half : positions_[static_cast<size_t>(n + j - 1)].x + Scale(p.time, seg, d_.max);
        positions_[static_cast<size_t>(n + j)] = JelPoint{x, hv + half - Scale(p.level, hv, d_.max)};
    }
}

void CY5CtrlEnvelopeGraph::SetPointAt(int index, const GraphPoint* point, bool redraw) {
    // The range test stands before CopyPoint because a combined index beyond the main set would
    // otherwise write into the sub points.
    if (index < 0 || index >= MainCount() || !CopyPoint(index, point))
        return;
    UpdateMainPositions();
    if (redraw)
        SetDirty(true);
}

void CY5CtrlEnvelopeGraph::SetSubPointAt(int index, const GraphPoint* point, bool redraw) {
    // The index counts within the sub set and is shifted here: with 5 main points, sub index 1 is
    // combined point 6.
    if (index < 0 || index >= SubCount() || !CopyPoint(MainCount() + index, point))
        return;
    UpdateSubPositions();
    if (redraw)
        SetDirty(true);
}

void CY5CtrlEnvelopeGraph::SetText(const char* text, bool redraw) {
    // The pointer is reinterpreted, not parsed, so a caller must pass the address of a GraphPoint.
    // Null ends up as index -1 and is ignored.
    SetPoint(reinterpret_cast<const GraphPoint*>(text), redraw);
}

void CY5CtrlEnvelopeGraph::SetSubShown(bool handles, bool line) {
    d_.subHandlesShown = handles ? 1 : 0;
    d_.subLineShown = line ? 1 : 0;
    SetDirty(true);
}

void CY5CtrlEnvelopeGraph::SetLabelBitmaps(CJelBmp* main, CJelBmp* sub) {
    // Just the pointers are stored, and Draw reads them later, so the bitmaps must stay alive as
    // long as they are set here.
    d_.mainLabel.bitmap = main;
    d_.subLabel.bitmap = sub;
    SetDirty(true);
}

void CY5CtrlEnvelopeGraph::SetLevelMarkerPoint(int index, JelColor color) {
    // Compared with the index inside a set, not the combined one, so the same number applies to
    // the main and the sub envelope.
    levelMarkerPoint_ = index;
    levelMarkerColor_ = color;
    SetDirty(true);
}

void CY5CtrlEnvelopeGraph::SetFlatSegmentPoint(int index, JelColor color) {
    // If this is the same index as the level marker's, the level marker wins, because
    // DrawHighlight tests it first.
    flatSegmentPoint_ = index;
    flatSegmentColor_ = color;
    SetDirty(true);
}

// Hit test: the point is compared with the positions as they are, so each box lies 8 pixels up
// and left of its drawn handle; the grabbed handle keeps priority, the fixed points take no hit.

int CY5CtrlEnvelopeGraph::HitTest(int x, int y) const {
    if (positions_.empty())
        return kNone;
    const auto inside = [&](int combined) { return InHitBox(combined, x, y); };
    // grabbed_ keeps its value after a drag ends, so where handles overlap, the next press finds
    // the same one again.
    if (grabbed_ >= 0 && IsPoint(grabbed_) && inside(grabbed_))
        return grabbed_;
    const int n = MainCount();
    // Runs from last to first because later handles are drawn over earlier ones; the one on top is
    // the one hit.
    for (int i = n - 1; i >= 0; --i) {
        if (!inside(i))
            continue;
        // A fixed main point doesn't end the whole test: a sub handle lying under it can still be
        // found below.
        if (i == d_.fixedPoint1 || (i == 0 && FirstPointFixed()))
            break; // the main search ends without a result
        return i;
    }
    if (!d_.subLineShown)
        return kNone;
    if (!d_.subHandlesShown || SubCount() < 1)
        return kNone;
    for (int c = n + SubCount() - 1; c >= n; --c) {
        if (!inside(c))
            continue;
        const int j = c - n;
        // The fixed indexes count within a set, so the combined index is reduced first. Unlike in
        // the main loop, a fixed point here ends the test.
        if (j == d_.fixedPoint1 || (j == 0 && FirstPointFixed()))
            return kNone;
        return c;
    }
    return kNone;
}

void CY5CtrlEnvelopeGraph::SelectPoint(int index, bool takeFocus) {
    // -1 is let through and clears the selection, while kNone (-2) and anything lower is refused.
    if (index < -1)
        return;
    CJelControlListener* listener = GetListener();
    // A countdown of 1 makes the next idle call hide the highlight and redraw. It is set only when
    // the focus is not taken and a listener exists.
    if (takeFocus && TakesFocusOnClick())
        SetKeyFocus(0);
    else if (listener)
        countdown_ = 1;
    selected_ = keyboard_ = grabbed_ = coSelected_ = index;
    highlightHidden_ = true;
    SetDirty(true);
    if (listener)
        listener->OnEditFinished(this);
}

// Mouse

bool CY5CtrlEnvelopeGraph::Press(CJelMouse* mouse, int x, int y, int modifiers, bool doubleClick) {
    // Restarts the clock for drag acceleration, so the pause before this press doesn't count in
    // the first move.
    lastEventTime_ = y5::KitTickMs();
    highlightHidden_ = false;
    keyboard_ = kNone;
    grabbed_ = HitTest(x, y);
    if (grabbed_ >= MainCount()) {
        // Remembers the selected main point only when changing over from the main set. With main
        // point 2 selected, pressing sub points 6 and then 7 leaves 2 remembered, and Draw still
        // shows it as selected.
        if (!subGrab_)
            coSelected_ = selected_;
        subGrab_ = true;
    } else if (grabbed_ == kNone) {
        // While this is set, Draw shows no sub point as selected. The second press of a double
        // click leaves it as it was.
        if (!doubleClick)
            pressMissed_ = true;
    } else {
        subGrab_ = false;
        pressMissed_ = false;
        coSelected_ = kNone;
    }
    SetDirty(true);
    CJelControlListener* listener = GetListener();
    // A listener that returns true has dealt with the press: no edit begins, no capture is taken
    // and no drag starts.
    if (listener && listener->OnLButtonDown(this, x, y, modifiers)) {
        if (!doubleClick) {
            countdown_ = 1;
            pressMissed_ = true;
        }
        return true;
    }
    int defaultValue = 0;
    if ((modifiers & kCommand) && listener && listener->GetDefaultValue(this, &defaultValue))
        SetValue(defaultValue, true);
    const int half = d_.handleSize / 2;
    // Copied after the listener calls above, so the drag starts from whatever they left in the
    // point. A miss gives an empty record.
    const GraphPoint current = IsPoint(grabbed_) ? points_[static_cast<size_t>(grabbed_)] : GraphPoint{};
    if (IsPoint(grabbed_)) {
        pressMissed_ = false;
        selected_ = grabbed_;
        // Opens the edit before the first value is reported; OnCaptureLost closes it with
        // OnEditFinished.
        if (listener)
            listener->OnBeginEdit(this);
        Report(grabbed_, current.level, current.time);
        // OnMouseMove drags only while this control holds the capture, so without this step the
        // press would change nothing further.
        if (mouse && !y5::HoldsCapture(mouse, this))
            mouse->SetCapture(this);
        ApplyCursor();
        TakeOrDropFocus();
    }
    StartDrag(x, y, current, half);
    return IsPoint(grabbed_);
}

bool CY5CtrlEnvelopeGraph::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    return Press(mouse, x, y, modifiers, false);
}

bool CY5CtrlEnvelopeGraph::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return Press(mouse, x, y, modifiers, true);
}

bool CY5CtrlEnvelopeGraph::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    // Without the capture there is no drag, and the move only serves the pointer display.
    if (!y5::HoldsCapture(mouse, this)) {
        FollowPointer(x, y, modifiers);
        return true;
    }
    const float dx = static_cast<float>(x - lastMouse_.x);
    const float dy = static_cast<float>(y - lastMouse_.y);
    const float a = y5::AccelerationFactor(&lastEventTime_, y5::KitTickMs(), 0);
    const float f = d_.dragResolution;
    float timeStep, levelStep, gain;
    if (modifiers & kShift) {
        // With Shift a pixel is worth half a value whatever the graph's size, drag resolution or
        // speed: 10 pixels give 5.
        timeStep = dx * 0.5f;
        levelStep = dy * 0.5f;
        gain = 1.0f;
    } else {
        const float range = static_cast<float>(d_.max - d_.min + 1);
        // Both divisors are held at 1 or more, so a graph no larger than its handle doesn't divide
        // by zero.
        const int seg = std::max((d_.width - d_.handleSize) / (MainCount() - 1), 1);
        const int hv = std::max(d_.height - d_.handleSize, 1);
        // Scales pixels so that the handle keeps up with the pointer at resolution 1. For values 0
        // to 99 and a segment of 70 pixels, a move of 7 gives 7 * 100 / 70 = 10.
        timeStep = dx * f * range / static_cast<float>(seg);
        levelStep = dy * f * range / static_cast<float>(hv);
        // A factor of exactly 1 is used as it is and any other is halved, so 4 becomes a gain of
        // 2.
        gain = a == 1.0f ? 1.0f : a * 0.5f;
    }
    DragBy(x, y, timeStep, levelStep, gain, d_.handleSize / 2);
    return true;
}

bool CY5CtrlEnvelopeGraph::OnCaptureLost(CJelMouse* mouse) {
    FinishGesture(mouse);
    highlightHidden_ = true;
    if (CJelControlListener* listener = GetListener())
        listener->OnEditFinished(this);
    return true;
}

// Keys and idle

bool CY5CtrlEnvelopeGraph::DoKeyDown(int character, int, int) {
    // Keys are refused during a drag, so two sources never edit the point at once.
    if (y5::HoldsCapture(CJelMouse::Get(), this))
        return false;
    highlightHidden_ = false;
    keyboardActive_ = true;
    SetDirty(true);
    if (!IsArrow(character)) {
        // Any other key drops the highlight at the next idle call and is left for others to
        // handle.
        countdown_ = 1;
        return false;
    }
    if (IsPoint(keyboard_))
        countdown_ = kHighlightTicks;
    return StepByArrow(character);
}

void CY5CtrlEnvelopeGraph::OnIdle(uint32_t tick) {
    if (IsEnabled()) {
        // Acts on the step from 1 to 0, so hiding and redrawing happen once. A start of 150
        // reaches this on the 150th call; while the control is disabled the count stands still.
        if (countdown_ == 1) {
            highlightHidden_ = true;
            SetDirty(true);
        }
        countdown_ = std::max(countdown_ - 1, 0);
    }
    CJelControl::OnIdle(tick);
}

// Drawing

void CY5CtrlEnvelopeGraph::DrawHighlight(CJelDrawContext* context, int x0, int y0) {
    // kNone (-2) in grabbed_ suppresses the highlight, so a press that hits nothing shows none
    // even though selected_ keeps its point.
    if (highlightHidden_ || grabbed_ < -1 || !IsPoint(selected_))
        return;
    const int n = MainCount();
    const int s = selected_;
    const int setIndex = s < n ? s : s - n;
    const int half = (s < n ? d_.handleSize : d_.subHandleSize) / 2;
    const int seg = (d_.width - d_.handleSize) / (n - 1);
    const int top = y0 - 1;
    const int height = d_.height - d_.handleSize + 11;
    if (setIndex == levelMarkerPoint_) {
        Fill(context, levelMarkerColor_, x0 + positions_[static_cast<size_t>(s)].x - kLevelMarkerWidth / 2, top,
             kLevelMarkerWidth, height);
        return;
    }
    int left;
    // The band starts at the previous point of the same set, the place this point's time is
    // measured from. A first point has none, so its band starts one handle width to its left, and
    // a movable first main point gets no band.
    if (setIndex >= 1)
        left = x0 + positions_[static_cast<size_t>(s - 1)].x - half;
    else if (s >= n || FirstPointFixed())
        left = x0 + positions_[static_cast<size_t>(s)].x - d_.handleSize;
    else
        return;
    if (setIndex == flatSegmentPoint_) {
        const int size = s < n ? d_.handleSize : d_.subHandleSize;
        Fill(context, flatSegmentColor_, left, y0 + positions_[static_cast<size_t>(s)].y - size / 2, seg + size, size);
        return;
    }
    // Covers the full reach of the point, not its present place: one whole segment plus a handle
    // width.
    Fill(context, kHighlightColor, left, top, seg + d_.handleSize, height);
}

void CY5CtrlEnvelopeGraph::DrawLabelBitmap(CJelDrawContext* context, const GraphLabel& label, int lastCombined, int x0,
                                           int) {
    CJelBmp* bitmap = label.bitmap;
    const int x = x0 + d_.width + label.offsetX - 7;
    const int py = Screen(lastCombined).y;
    // Below the last point while it is in the upper part of the graph, else above it.
    const int threshold = static_cast<int>(std::trunc(GetRect().top + 1.5 * d_.height)) / 2 + 7;
    // With top 92 and height 200 the threshold is 392 / 2 + 7 = 203. A last point at 150 puts the
    // label at 158, one at 250 puts it at 238, each plus the offset.
    const int y = py <= threshold ? py + 8 + label.offsetY : py - 12 + label.offsetY;
    context->DrawBitmap(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap, 0, 0);
    // Laid over the bitmap just drawn, so it must come second.
    if (!IsEnabled())
        Fill(context, kDisabledLabelVeil, x, y, label.cellCount * label.cellWidth, label.cellHeight);
}

void CY5CtrlEnvelopeGraph::DrawPointLabel(CJelDrawContext* context, int setIndex, int sx, int sy, JelColor color,
                                          bool always) {
    // These two flags decide which of the doubled letters appear. With neither set, points 0 to 5
    // read A, A, D, nothing, R, R; with both set, nothing, A, D, S, nothing, R. The selected point
    // passes always and shows its letter regardless.
    const bool fixedFirst = d_.firstPointFixedA != 0, fixedSecond = (d_.firstPointFixedB & 0xFF) != 0;
    const bool neither = !fixedFirst && !fixedSecond;
    const char* text = nullptr;
    switch (setIndex) {
    case 0:
        text = always || neither ? "A" : nullptr;
        break;
    case 1:
        text = "A";
        break;
    case 2:
        text = "D";
        break;
    case 3:
        text = always || (fixedFirst && fixedSecond) ? "S" : nullptr;
        break;
    case 4:
        text = always || neither ? "R" : nullptr;
        break;
    case 5:
        text = "R";
        break;
    default:
        break;
    }
    if (text)
        context->DrawTextBox(sx, sy, 1, 1, text, "Menlo", color, 0, false, kLabelFontSize);
}

void CY5CtrlEnvelopeGraph::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible() || points_.empty())
        return;
    const JelRect& r = GetRect();
    const int x0 = d_.x, y0 = d_.y;
    const int n = MainCount(), m = SubCount();
    const int half2 = d_.subHandleSize / 2;
    const bool focused = HasKeyFocus();
    context->ClearRect(r);
    // The rectangle begins left of and above the graph area, so the source offset moves by the
    // same margin to keep the picture aligned.
    if (d_.backgroundBitmap)
        context->DrawBitmap(r, d_.backgroundBitmap, d_.backgroundX - kMargin, d_.backgroundY - kMargin);
    // Drawn before the curves so that lines and handles lie on top of it.
    DrawHighlight(context, x0, y0);

    // The second envelope: label, line, handles.
    if (m >= 1) {
        if (d_.subLabel.bitmap && d_.subLineShown && d_.subHandlesShown)
            DrawLabelBitmap(context, d_.subLabel, n + m - 1, x0, y0);
        if (d_.subLineShown) {
            context->SetStrokeColor(d_.subLineColor);
            const JelPoint first = Screen(n);
            context->MoveTo(first.x, first.y);
            for (int c = n + 1; c < n + m; ++c)
                context->LineTo(Screen(c).x, Screen(c).y);
            context->LineTo(x0 + half2 + d_.width - 4, Screen(n + m - 1).y);
        }
        if (d_.subHandlesShown) {
            for (int j = 0; j < m; ++j) {
                const JelPoint p = Screen(n + j);
                const bool fixed = (j == 0 && FirstPointFixed()) || j == d_.fixedPoint1 || j == d_.fixedPoint2;
                if (fixed)
                    Fill(context, d_.subLineColor, p.x - 1, p.y - 1, 3, 3);
                else if (n + j == selected_ && !pressMissed_)
                    DrawHandle(context, p.x, p.y, d_.subHandleSize, kSelectedSubFill, kSelectedSubStroke);
                else
                    DrawHandle(context, p.x, p.y, d_.subHandleSize, d_.subHandleFill, d_.subHandleStroke);
                DrawPointLabel(context, j, p.x, p.y, d_.subHandleStroke, false);
            }
            // The selected handle is drawn a second time after the loop, so no neighbour covers it
            // and its letter is shown.
            if (selected_ >= n && IsPoint(selected_) && !pressMissed_) {
                const JelPoint p = Screen(selected_);
                DrawHandle(context, p.x, p.y, d_.subHandleSize, kSelectedSubFill, kSelectedSubStroke);
                if (focused)
                    DrawMarks(context, p.x, p.y, kFocusMarks);
                DrawPointLabel(context, selected_ - n, p.x, p.y, kSelectedSubStroke, true);
            }
        }
    }

    if (d_.mainLabel.bitmap)
        DrawLabelBitmap(context, d_.mainLabel, n - 1, x0, y0);

    // The main envelope: both curves end at the same x.
    context->SetLineWidth(kLineWidth);
    context->SetStrokeColor(d_.lineColor);
    context->MoveTo(Screen(0).x, Screen(0).y);
    for (int i = 1; i < n; ++i)
        context->LineTo(Screen(i).x, Screen(i).y);
    context->LineTo(std::min(x0 + half2 + d_.width - 4, x0 + (r.right - r.left) - 1), Screen(n - 1).y);

    for (int i = 0; i < n; ++i) {
        const JelPoint p = Screen(i);
        const bool fixed = (i == 0 && FirstPointFixed()) || i == d_.fixedPoint1 || i == d_.fixedPoint2;
        if (fixed) {
            context->SetFillColor(d_.lineColor);
            context->FillRoundRect(static_cast<float>(p.x - 3), static_cast<float>(p.y - 3), 7.0f, 7.0f, 0.0f);
            context->SetStrokeColor(d_.lineColor);
            context->StrokeRoundRect(static_cast<float>(p.x - 3), static_cast<float>(p.y - 3), 7.0f, 7.0f, 0.0f);
        } else if (i == keyboard_ && keyboardActive_ && focused) {
            DrawHandle(context, p.x, p.y, d_.handleSize, d_.selectedFill, d_.selectedStroke);
            // One key press colours the handle for one drawing only; DoKeyDown sets the flag
            // again.
            keyboardActive_ = false;
        } else {
            DrawHandle(context, p.x, p.y, d_.handleSize, d_.handleFill, d_.handleStroke);
        }
        DrawPointLabel(context, i, p.x, p.y, kLabelColor, false);
    }
    // While a sub point is selected, the main point remembered by Press stands in here. A negative
    // index draws nothing.
    const int shown = selected_ >= n ? coSelected_ : selected_;
    if (shown >= 0 && shown < n) {
        const JelPoint p = Screen(shown);
        DrawHandle(context, p.x, p.y, d_.handleSize, d_.selectedFill, d_.selectedStroke);
        if (focused)
            DrawMarks(context, p.x, p.y, kFocusMarks);
        DrawPointLabel(context, shown, p.x, p.y, kLabelColor, true);
    }
}

void CY5CtrlEnvelopeGraph::DrawFocusFrame(CJelDrawContext* context) {
    // Press clears keyboard_, so after a click this draws nothing until a point is chosen by other
    // means.
    if (!context || !IsCreated() || !IsVisible() || GetFocusColor() == 0 || !IsPoint(keyboard_))
        return;
    const JelPoint p = Screen(keyboard_);
    DrawMarks(context, p.x, p.y, kFocusMarks);
}

void CY5CtrlEnvelopeGraph::Erase(CJelDrawContext* context, bool) {
    if (context && d_.backgroundBitmap)
        context->DrawBitmap(GetRect().left, GetRect().top, d_.width, d_.height, d_.backgroundBitmap, d_.backgroundX,
                            d_.backgroundY);
}
