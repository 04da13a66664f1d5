/*
 * Shows a value range as a lit stretch of a bar with two value boxes, and lets the user change
 * either end by dragging, arrow keys or typing. Edits travel one way: the input handlers work out
 * a value and Report it to the listener, while bottom_ and top_ change only in Create and the two
 * setters, which SetText also reaches. Key focus names the end or box being worked on, and
 * dragMode_ tells OnMouseMove how to read a move. While editing_ is set, box input goes to the
 * text engine, whose callbacks finish the edit. Note marks are a separate layer, kept per value
 * and painted over the zone.
 */
#include "editor/kit/Y5CtrlZoneBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/kit/KitClock.h"
#include "editor/kit/TextParsers.h"
#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"

namespace {

constexpr int kShift = 1;
// The top byte of these colours is alpha, which the halo in DrawNoteMarks relies on.
constexpr JelColor kSelectionColor = 0x7F7F7FFF;
constexpr JelColor kCaretColor = 0xFFFFFFFF;
constexpr const char* kFont = "Menlo";
constexpr const char* kNumberChars = "0123456789 ";
constexpr const char* kNoteChars = "0123456789ABCDEFGabcdefg-# ";

void Fill(CJelDrawContext* context, JelColor color, float x, float y, float w, float h) {
    context->SetFillColor(color);
    context->FillRoundRect(x, y, w, h, 0.0f);
}

} // namespace

// The engine exists from construction on, so methods use engine_ without a null test. It reports
// back to this control through the OnTextEngine callbacks.
CY5CtrlZoneBar::CY5CtrlZoneBar() : engine_(std::make_unique<CJelEditTextEngine>(this)) {}

CY5CtrlZoneBar::~CY5CtrlZoneBar() = default;

bool CY5CtrlZoneBar::Create(const ZoneBarDescriptor* d, ControlKind kind, int index) {
    if (!d || !d->barBitmap || !d->meterBitmap || !d->glyphBitmap)
        return false;
    d_ = *d;
    // A size of 0 in the descriptor means the bitmap's own size. These must be settled before
    // CJelControl::Create and the engine style use them.
    if (d_.width == 0)
        d_.width = d_.barBitmap->GetWidth();
    if (d_.height == 0)
        d_.height = d_.barBitmap->GetHeight();
    if (d_.meterWidth == 0)
        d_.meterWidth = d_.meterBitmap->GetWidth();
    if (d_.meterHeight == 0)
        d_.meterHeight = d_.meterBitmap->GetHeight();
    if (d_.cellWidth == 0)
        d_.cellWidth = d_.glyphBitmap->GetWidth();
    // The glyph bitmap counts as 128 rows, so a height of 2304 gives a cell of 18. That height
    // also serves as the text size of both boxes and of the engine.
    if (d_.cellHeight == 0)
        d_.cellHeight = d_.glyphBitmap->GetHeight() / 128;
    SetMin(d_.min);
    SetMax(d_.max);
    engine_->SetValidChars(d_.textMode == 1 ? kNoteChars : kNumberChars);
    // One mark per value, indexed by value - min: a range of 1 to 127 gets 127 entries, and an
    // inverted range gets none.
    marks_.assign(static_cast<size_t>(std::max(d_.max - d_.min + 1, 0)), 0);
    // The owner sets the box size afterwards and applies the style again.
    engine_->SetStyle(boxWidth_, boxHeight_, kSelectionColor, kCaretColor, kFont, d_.cellHeight);
    CJelControl::Create(d_.x, d_.y, d_.width, d_.height, ControlTag{kind, index});
    bottom_ = d_.min;
    top_ = d_.max;
    editing_ = false;
    dragMode_ = kDragNone;
    // The control starts disabled and refuses presses until its owner enables it.
    Enable(false);
    return true;
}

void CY5CtrlZoneBar::Destroy() {
    // With marks_ empty, the mark methods return early on their empty test, so late note messages
    // after this are harmless to the index.
    marks_.clear();
    editing_ = false;
    dragMode_ = kDragNone;
    CJelControl::Destroy();
}

// The box size is shared by hit tests, drawing and the engine's style, so it should change only
// through here.
void CY5CtrlZoneBar::SetValueBoxSize(int width, int height) {
    boxWidth_ = width;
    boxHeight_ = height;
    engine_->SetStyle(width, height, kSelectionColor, kCaretColor, kFont, d_.cellHeight);
    SetDirty(true);
}

// Values and marks

void CY5CtrlZoneBar::SetBottomValue(int value, bool redraw) {
    // std::clamp needs its low bound not above its high one, hence the inner max. The other end is
    // not consulted, so the owner can set a bottom above the top; DrawZone then draws no zone.
    bottom_ = std::clamp(value, d_.min, std::max(d_.min, d_.max));
    if (redraw)
        SetDirty(true);
}

void CY5CtrlZoneBar::SetTopValue(int value, bool redraw) {
    top_ = std::clamp(value, d_.min, std::max(d_.min, d_.max));
    if (redraw)
        SetDirty(true);
}

void CY5CtrlZoneBar::MarkNoteOn(int value, bool redraw) {
    if (value < d_.min || value > d_.max || marks_.empty())
        return;
    marks_[static_cast<size_t>(value - d_.min)] = 1;
    if (redraw)
        SetDirty(true);
}

void CY5CtrlZoneBar::MarkNoteOff(int value, bool redraw) {
    if (value < d_.min || value > d_.max || marks_.empty())
        return;
    // A released value gets -1 rather than 0, so GetMark can tell it from one not marked since the
    // last clear. Drawing treats both alike, as only marks above 0 are painted.
    marks_[static_cast<size_t>(value - d_.min)] = -1;
    if (redraw)
        SetDirty(true);
}

void CY5CtrlZoneBar::ClearNoteMarks(int, bool redraw) {
    std::fill(marks_.begin(), marks_.end(), 0);
    if (redraw)
        SetDirty(true);
}

int CY5CtrlZoneBar::GetMark(int value) const {
    if (value < d_.min || value > d_.max || marks_.empty())
        return 0;
    return marks_[static_cast<size_t>(value - d_.min)];
}

void CY5CtrlZoneBar::SetText(const char* text, bool redraw) {
    if (!text)
        return;
    TextRecord record;
    // Here text points at the bytes of a TextRecord, not at a string, so the caller must supply a
    // full record. Copying it avoids relying on the pointer's alignment.
    std::memcpy(&record, text, sizeof record);
    switch (record.operation) {
    case kOpSetBottom:
        SetBottomValue(record.value, redraw);
        break;
    case kOpSetTop:
        SetTopValue(record.value, redraw);
        break;
    case kOpMarkOn:
        MarkNoteOn(record.value, redraw);
        break;
    case kOpMarkOff:
        MarkNoteOff(record.value, redraw);
        break;
    case kOpClearMarks:
        ClearNoteMarks(record.value, redraw);
        break;
    default:
        break;
    }
}

// Text entry

void CY5CtrlZoneBar::BeginTextEdit(const char* text) {
    // A second call during an edit is ignored, which keeps what the user has typed so far.
    if (editing_)
        return;
    // Must be set before SelectAllText, which does nothing outside an edit. A null text leaves the
    // engine's content as it is.
    editing_ = true;
    if (text)
        engine_->SetText(text);
    SelectAllText();
}

void CY5CtrlZoneBar::SelectAllText() {
    if (!editing_)
        return;
    const int length = engine_->GetLength();
    engine_->SetCaret(length);
    engine_->SetSelection(0, length);
    SetDirty(true);
}

void CY5CtrlZoneBar::SetEditing(bool editing) {
    editing_ = editing;
    SetDirty(true);
}

void CY5CtrlZoneBar::EndEdit() {
    // Cleared before the focus goes, so that DoKillKeyFocus, if it runs as a result, finds no edit
    // left to drop.
    editing_ = false;
    SetKeyFocus(-1);
    SetDirty(true);
}

void CY5CtrlZoneBar::OnTextEngineRedraw(CJelEditTextEngine*) {
    SetDirty(true);
}

void CY5CtrlZoneBar::OnTextEngineCommit(CJelEditTextEngine*) {
    const char* text = engine_->GetText();
    const int value = d_.textMode == 1 ? y5::ParseZoneNote(text) : y5::ParseZoneNumber(text);
    // The focus index tells which box was edited, so the report has to come before EndEdit, which
    // resets the focus to -1.
    Report(GetKeyFocusIndex() == kFocusBottomBox ? 0 : 1, value);
    EndEdit();
}

void CY5CtrlZoneBar::OnTextEngineCancel(CJelEditTextEngine*) {
    if (editing_)
        EndEdit();
}

void CY5CtrlZoneBar::DoKillKeyFocus() {
    if (!editing_)
        return;
    editing_ = false; // dropped without a report
    SetDirty(true);
}

// Mouse

bool CY5CtrlZoneBar::InBar(int x, int y) const {
    // Hit tests use coordinates relative to the control, while drawing adds the rect's origin. The
    // bar accepts presses slightly above and below the meter: at meterY 10 and height 20, y from 8
    // to 33 counts.
    return x >= d_.meterX && x < d_.meterX + d_.meterWidth && y >= d_.meterY - 2 && y < d_.meterY + d_.meterHeight + 4;
}

bool CY5CtrlZoneBar::InBox(int boxX, int boxY, int x, int y) const {
    return x >= boxX && x < boxX + boxWidth_ && y >= boxY && y < boxY + boxHeight_;
}

// End 0 is the bottom, 1 the top. Nothing is stored here, so the display moves only once the
// listener writes the value back. The record lives on the stack, and a listener must copy what it
// wants to keep.
void CY5CtrlZoneBar::Report(int end, int value) {
    if (CJelControlListener* listener = GetListener()) {
        const ZoneBarReport report{end, value};
        listener->OnDataChanged(this, &report);
    }
}

void CY5CtrlZoneBar::TakeFocus(int index) {
    if (TakesFocusOnClick())
        SetKeyFocus(index);
    else
        KillKeyFocus(nullptr);
}

void CY5CtrlZoneBar::TakeCapture(CJelMouse* mouse) {
    if (mouse && !y5::HoldsCapture(mouse, this))
        mouse->SetCapture(this);
    ApplyCursor();
}

void CY5CtrlZoneBar::PressBox(CJelMouse* mouse, bool top, int x, int y, int modifiers) {
    const int focus = top ? kFocusTopBox : kFocusBottomBox;
    // This has to precede TakeFocus, because EndEdit drops the focus. A press in the box already
    // being edited keeps its edit.
    if (editing_ && GetKeyFocusIndex() != focus)
        EndEdit(); // the other box's edit
    if (!HasKeyFocus() || GetKeyFocusIndex() != focus)
        TakeFocus(focus);
    TakeCapture(mouse);
    dragMode_ = top ? kDragTopBox : kDragBottomBox;
    if (editing_) {
        // The engine works in the box's own coordinates, so the box origin is subtracted, here as
        // in OnMouseMove.
        engine_->OnLButtonDown(mouse, x - (top ? d_.topBoxX : d_.bottomBoxX), y - (top ? d_.topBoxY : d_.bottomBoxY),
                               modifiers);
        return;
    }
    // Without an edit the press starts a vertical drag, which accumulates from the current value
    // in whole-value units.
    press_.y = y;
    accumulator_ = static_cast<float>(top ? top_ : bottom_);
    lastValue_ = top ? top_ : bottom_;
}

bool CY5CtrlZoneBar::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    if (!IsEnabled())
        return false;
    // Set at the press, so the first move of a drag has its acceleration timed from here.
    lastEventTime_ = y5::KitTickMs();
    if (InBar(x, y)) {
        // An open edit is dropped before the listener is asked, so it ends even when the listener
        // takes the press.
        if (editing_)
            EndEdit();
        CJelControlListener* listener = GetListener();
        if (listener && listener->OnLButtonDown(this, x, y, modifiers))
            return true;
        TakeCapture(mouse);
        const int range = d_.max - d_.min + 1;
        // The position is scaled from pixels to values: with min 0, 128 values over 256 pixels, a
        // press 100 pixels in gives 50. A zero meter width skips the division, and the clamp below
        // brings the result into range.
        int v = d_.meterWidth != 0 ? d_.min + range * (x - d_.meterX) / d_.meterWidth : 0;
        v = std::clamp(v, d_.min, std::max(d_.min, d_.max));
        // The nearer end by the middle between them; a press exactly on the middle takes the top.
        const bool bottomEnd = v < (bottom_ + top_) / 2;
        TakeFocus(bottomEnd ? kFocusBottomEnd : kFocusTopEnd);
        dragMode_ = bottomEnd ? kDragBottomEnd : kDragTopEnd;
        Report(bottomEnd ? 0 : 1, v);
        press_.x = x;
        lastValue_ = v;
        // One value is dragResolution units wide, and the drag starts in its middle so that it
        // takes about the same travel to leave it either way. At resolution 4, value 50 starts at
        // 202, which divides back to 50.
        accumulator_ = d_.dragResolution * (static_cast<float>(v) + 0.5f);
        return true;
    }
    if (InBox(d_.bottomBoxX, d_.bottomBoxY, x, y)) {
        PressBox(mouse, false, x, y, modifiers);
        return true;
    }
    if (InBox(d_.topBoxX, d_.topBoxY, x, y)) {
        PressBox(mouse, true, x, y, modifiers);
        return true;
    }
    return false;
}

bool CY5CtrlZoneBar::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (InBar(x, y)) {
        doubleClickTarget_ = kTargetBar;
        return listener && listener->OnLButtonDblClk(this, x, y, modifiers);
    }
    const bool bottomBox = InBox(d_.bottomBoxX, d_.bottomBoxY, x, y);
    const bool topBox = !bottomBox && InBox(d_.topBoxX, d_.topBoxY, x, y);
    if (!bottomBox && !topBox)
        return OnLButtonDown(mouse, x, y, modifiers);
    doubleClickTarget_ = bottomBox ? kTargetBottomBox : kTargetTopBox;
    if (listener)
        listener->OnLButtonDblClk(this, x, y, modifiers);
    // Focus is set before the edit begins because both the commit and the drawing use it to find
    // the edited box.
    SetKeyFocus(bottomBox ? kFocusBottomBox : kFocusTopBox);
    TakeCapture(mouse);
    const int value = bottomBox ? bottom_ : top_;
    dragMode_ = bottomBox ? kDragBottomBox : kDragTopBox;
    press_.y = y;
    accumulator_ = static_cast<float>(value);
    lastValue_ = value;
    if (!editing_) {
        char text[16];
        // The edit opens on the same text the box shows, fully selected by BeginTextEdit.
        FormatValue(text, sizeof text, value, d_.textMode);
        BeginTextEdit(text);
    }
    return true;
}

bool CY5CtrlZoneBar::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    // The listener hears of moves over the bar and boxes even without a drag; its answer is not
    // used.
    if (listener && (InBar(x, y) || InBox(d_.bottomBoxX, d_.bottomBoxY, x, y) || InBox(d_.topBoxX, d_.topBoxY, x, y)))
        listener->OnMouseMove(this, x, y, modifiers);
    if (!y5::HoldsCapture(mouse, this) || !IsEnabled())
        return true;
    if (dragMode_ == kDragBottomEnd || dragMode_ == kDragTopEnd) {
        const int dx = x - press_.x;
        if (dx == 0)
            return true;
        float step, gain;
        // With Shift, one pixel adds one unit, so a value takes dragResolution pixels. Otherwise
        // the travel is scaled to the meter: at resolution 4, with 128 values over 256 pixels, 2
        // pixels add 4 units, one value before acceleration.
        if (modifiers & kShift) {
            step = static_cast<float>(dx);
            gain = 1.0f;
        } else {
            step = d_.dragResolution * static_cast<float>(dx) * static_cast<float>(d_.max - d_.min + 1) /
                   static_cast<float>(std::max(d_.meterWidth, 1));
            gain = y5::AccelerationFactor(&lastEventTime_, y5::KitTickMs(), 0);
        }
        // The accumulator keeps fractions between moves, so slow drags still add up. It is not
        // limited along with v: travel beyond the other end must be undone before the value moves
        // again.
        accumulator_ += step * gain;
        int v = static_cast<int>(std::trunc(accumulator_ / d_.dragResolution));
        // Only the other end limits a bar drag.
        v = dragMode_ == kDragBottomEnd ? std::min(v, top_) : std::max(v, bottom_);
        // Comparing with the last value sends one report per change instead of one per mouse move.
        if (v != lastValue_)
            Report(dragMode_ == kDragBottomEnd ? 0 : 1, v);
        press_.x = x;
        lastValue_ = v;
    } else if (dragMode_ == kDragBottomBox || dragMode_ == kDragTopBox) {
        const bool top = dragMode_ == kDragTopBox;
        if (editing_) {
            engine_->OnMouseMove(mouse, x - (top ? d_.topBoxX : d_.bottomBoxX), y - (top ? d_.topBoxY : d_.bottomBoxY),
                                 modifiers);
            return true;
        }
        // Travel is measured from the previous move, as press_.y advances each time. From 60, 3
        // pixels up at a factor of 1 give 63.
        const int dy = press_.y - y; // upwards is positive
        if (dy == 0)
            return true;
        press_.y = y;
        accumulator_ += y5::AccelerationFactor(&lastEventTime_, y5::KitTickMs(), modifiers) * static_cast<float>(dy);
        int v = std::clamp(static_cast<int>(std::trunc(accumulator_)), d_.min, std::max(d_.min, d_.max));
        // The other end limits the value after the range does, so the ends may meet but a drag
        // does not carry one past the other.
        v = top ? std::max(v, bottom_) : std::min(v, top_);
        if (v != lastValue_) {
            Report(top ? 1 : 0, v);
            lastValue_ = v;
        }
    }
    return true;
}

bool CY5CtrlZoneBar::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    // The drag mode is left alone here; OnCaptureLost clears it.
    if (IsEnabled() && y5::HoldsCapture(mouse, this))
        mouse->ReleaseCapture();
    return true;
}

bool CY5CtrlZoneBar::OnCaptureLost(CJelMouse*) {
    if (editing_)
        engine_->EndDrag();
    dragMode_ = kDragNone;
    return true;
}

// Keys

bool CY5CtrlZoneBar::DoKeyDown(int character, int, int modifiers) {
    // Keys are refused while a mouse drag holds the capture, so the two cannot change a value at
    // once.
    if (y5::HoldsCapture(CJelMouse::Get(), this))
        return false;
    if (editing_) {
        // Control characters and 127 go to the engine here, printable ones through DoChar. The two
        // tests are complementary, so a character is not entered twice.
        if (character < 32 || character == 127)
            engine_->OnKeyDown(character, modifiers);
        return false;
    }
    int step = 0;
    if (character == kJelCharLeft || character == kJelCharDown)
        step = -1;
    else if (character == kJelCharRight || character == kJelCharUp)
        step = 1;
    const int focus = GetKeyFocusIndex();
    // The range test relies on the two box and two end indices lying between kFocusBottomBox and
    // kFocusTopEnd.
    if (step == 0 || focus < kFocusBottomBox || focus > kFocusTopEnd)
        return true;
    const int hi = std::max(d_.min, d_.max);
    if (focus == kFocusTopBox || focus == kFocusTopEnd) {
        // The stepped value is held in range and then at the other end. With both ends at 40, Down
        // on the top gives 39, raised back to 40, and nothing is reported.
        const int v = std::max(std::clamp(top_ + step, d_.min, hi), bottom_);
        if (v != top_)
            Report(1, v);
    } else {
        const int v = std::min(std::clamp(bottom_ + step, d_.min, hi), top_);
        if (v != bottom_)
            Report(0, v);
    }
    return true;
}

bool CY5CtrlZoneBar::DoSecondaryKeyDown(int character, int virtualKey, int modifiers) {
    return DoKeyDown(character, virtualKey, modifiers);
}

bool CY5CtrlZoneBar::DoChar(int character) {
    if (!editing_)
        return false;
    if (character >= 32 && character != 127)
        engine_->InputChar(character);
    // During an edit control characters are consumed too, though they do not enter the text.
    return true;
}

void CY5CtrlZoneBar::OnIdle(uint32_t tick) {
    if (editing_)
        engine_->OnIdle(tick);
    CJelControl::OnIdle(tick);
}

// Drawing

void CY5CtrlZoneBar::FormatValue(char* out, int size, int value, int textMode) {
    // In number mode 0 reads "Off" and 7 reads "007". In note mode the value is held to 0..127
    // before the name lookup.
    if (textMode == 1) {
        const char* name = y5::ZoneNoteName(std::clamp(value, 0, 127));
        std::snprintf(out, static_cast<size_t>(size), "%s", name);
    } else if (value == 0) {
        std::snprintf(out, static_cast<size_t>(size), "Off");
    } else {
        std::snprintf(out, static_cast<size_t>(size), "%03d", value);
    }
}

void CY5CtrlZoneBar::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    // The layers go from back to front: bar, zone, marks, texts, then the focus frame, which must
    // stay on top.
    context->ClearRect(r);
    context->DrawBitmap(r.left + d_.barX, r.top + d_.barY, r.right - r.left, r.bottom - r.top, d_.barBitmap, d_.barX,
                        d_.barY);
    DrawZone(context);
    DrawNoteMarks(context);
    DrawValueTexts(context);
    if (HasKeyFocus())
        DrawFocusFrame(context);
}

// Values are drawn as offsets from 0: both zone bars start at 0 or 1.
void CY5CtrlZoneBar::DrawZone(CJelDrawContext* context) {
    if (bottom_ > top_)
        return;
    const int range = d_.max - d_.min + 1;
    if (range <= 0)
        return;
    // The lit stretch is copied from the same x in the meter bitmap, so its picture stays put as
    // the ends move. With width 256, range 128 and ends 32 and 64, it starts at 64 and is 65
    // pixels wide.
    const int l = d_.meterWidth * bottom_ / range;
    const int r = top_ * d_.meterWidth / range;
    const JelRect& rect = GetRect();
    context->DrawBitmap(rect.left + d_.meterX + l, rect.top + d_.meterY, r - l + 1, d_.meterHeight, d_.meterBitmap, l,
                        0);
}

void CY5CtrlZoneBar::DrawNoteMarks(CJelDrawContext* context) {
    const int range = d_.max - d_.min + 1;
    if (range <= 0)
        return;
    const float cell = static_cast<float>(d_.meterWidth) / static_cast<float>(range);
    const JelRect& rect = GetRect();
    const float left = static_cast<float>(rect.left + d_.meterX);
    const float top = static_cast<float>(rect.top + d_.meterY);
    const float height = static_cast<float>(d_.meterHeight);
    for (size_t k = 0; k < marks_.size(); ++k) {
        if (marks_[k] <= 0)
            continue;
        const int i = static_cast<int>(k);
        const JelColor c = bottom_ <= i && i <= top_ ? d_.markInside : d_.markOutside;
        // A halo three cells wide at half the alpha, then the cell itself.
        const JelColor halo = ((c >> 25) << 24) | (c & 0x00FFFFFF);
        Fill(context, halo, left + static_cast<float>(i) * cell - cell, top, 3.0f * cell, height);
        Fill(context, c, left + static_cast<float>(i) * cell, top, cell, height);
    }
}

void CY5CtrlZoneBar::DrawValueTexts(CJelDrawContext* context) {
    const JelRect& r = GetRect();
    const int focus = GetKeyFocusIndex();
    for (int end = 0; end < 2; ++end) {
        const int x = r.left + (end == 0 ? d_.bottomBoxX : d_.topBoxX);
        const int y = r.top + (end == 0 ? d_.bottomBoxY : d_.topBoxY);
        // The engine draws only the box being edited; the other one keeps showing its stored
        // value.
        if (editing_ && HasKeyFocus() && focus == (end == 0 ? kFocusBottomBox : kFocusTopBox)) {
            engine_->Draw(context, x, y, boxWidth_, boxHeight_);
            continue;
        }
        char text[16];
        FormatValue(text, sizeof text, end == 0 ? bottom_ : top_, d_.textMode);
        context->DrawTextBox(x, y, boxWidth_, boxHeight_, text, kFont, kTextColor, 0, false,
                             static_cast<float>(d_.cellHeight));
    }
}

void CY5CtrlZoneBar::DrawFocusFrame(CJelDrawContext* context) {
    if (!context || !IsCreated() || !IsVisible() || GetFocusColor() == 0)
        return;
    const int focus = GetKeyFocusIndex();
    int px, py, pw, ph, d, e;
    // Focus on either end frames the whole meter, not the end itself. The offset d moves the frame
    // out to the left and top, and e sets how far it extends: a box at x 10 and width 60 gets x0 =
    // 8 and x1 = 70.
    if (focus >= kFocusBottomEnd && focus <= kFocusTopEnd + 1) {
        px = d_.meterX, py = d_.meterY, pw = d_.meterWidth, ph = d_.meterHeight, d = 3, e = 5;
    } else if (focus == kFocusBottomBox || focus == kFocusTopBox) {
        px = focus == kFocusBottomBox ? d_.bottomBoxX : d_.topBoxX;
        py = focus == kFocusBottomBox ? d_.bottomBoxY : d_.topBoxY;
        pw = boxWidth_, ph = boxHeight_, d = 2, e = 2;
    } else {
        return;
    }
    const JelRect& r = GetRect();
    const float x0 = static_cast<float>(r.left + px - d), y0 = static_cast<float>(r.top + py - d);
    const float x1 = x0 + static_cast<float>(pw + e), y1 = y0 + static_cast<float>(ph + e);
    // Each corner is an L of a 12 by 4 bar and a 4 by 8 bar that meet without overlapping, so a
    // translucent focus colour stays even. The lower horizontal bars hang below y1.
    const float bars[8][4] = {{x0, y0, 12, 4}, {x0, y0 + 4, 4, 8}, {x1 - 12, y0, 12, 4}, {x1 - 4, y0 + 4, 4, 8},
                              {x0, y1, 12, 4}, {x0, y1 - 8, 4, 8}, {x1 - 12, y1, 12, 4}, {x1 - 4, y1 - 8, 4, 8}};
    for (const auto& b : bars)
        Fill(context, GetFocusColor(), b[0], b[1], b[2], b[3]);
}
