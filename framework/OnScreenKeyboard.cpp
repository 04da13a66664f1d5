/*
 * Turns the pointer into note reports and, separately, draws the key image from a table of state
 * bits per segment. On the mouse side NoteUnder finds the key, Report tells the listener, and
 * lastSounded_ remembers which note a slide has to end. On the drawing side SetValue changes bits
 * and marks segments, Update starts an empty extent, and Draw paints the marked segments and
 * widens that extent for Update to invalidate. The mouse side never touches the segment states, so
 * a key lights up only through SetValue.
 */
#include "framework/OnScreenKeyboard.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Bitmap.h"
#include "framework/ControlHelpers.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"

CJelCtrlKeyboard::~CJelCtrlKeyboard() {
    if (IsCreated())
        CJelCtrlKeyboard::Destroy();
    hitFunction_ = nullptr;
}

// Each failed check throws to the handler below, which resets the control and answers false. The
// descriptor is copied, but its bitmap, tables and hit map are only pointed to, so they must
// outlive the control's use of them.
bool CJelCtrlKeyboard::Create(const KeyboardDescriptor* descriptor, ControlKind kind, int index) {
    try {
        if (!descriptor)
            throw std::runtime_error("pParam = 0.");
        if (!descriptor->m_pBmpKeys)
            throw std::runtime_error("m_pBmpKeys = 0.");
        // The tables are walked by index: a count without its table would be read past.
        if (descriptor->segmentCount < 0 || (descriptor->segmentCount > 0 && !descriptor->segments))
            throw std::runtime_error("segment table missing.");
        if (descriptor->noteCount < 0 || (descriptor->noteCount > 0 && !descriptor->notes))
            throw std::runtime_error("note table missing.");
        descriptor_ = *descriptor;
        // A bitmap of 400 by 640 pixels gives a control of 400 by 80, one of its eight rows.
        if (descriptor_.w == 0)
            descriptor_.w = descriptor_.m_pBmpKeys->GetWidth();
        if (descriptor_.h == 0)
            descriptor_.h = descriptor_.m_pBmpKeys->GetHeight() / 8;
        CJelControl::Create(descriptor_.x, descriptor_.y, descriptor_.w, descriptor_.h, ControlTag{kind, index});
        current_ = lastSounded_ = kNoKey;
        // Every segment starts out marked, so the first Draw paints the whole keyboard.
        segmentStates_.assign(static_cast<size_t>(descriptor_.segmentCount), kSegmentNeedsDrawing);
        Enable(false);
        return true;
    } catch (const std::exception&) {
        Destroy();
        return false;
    }
}

// The hit function survives this call, so a keyboard that is created again still has it.
void CJelCtrlKeyboard::Destroy() {
    CJelControl::Destroy();
    segmentStates_.clear();
    segmentStates_.shrink_to_fit();
    descriptor_ = KeyboardDescriptor{};
    current_ = lastSounded_ = kNoKey;
}

// The bounds are tested first because the map has no entries outside the control. The map wins
// over the function when both are set.
int CJelCtrlKeyboard::NoteUnder(int x, int y) const {
    const int w = y5::ControlWidth(*this), h = y5::ControlHeight(*this);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return kNoKey;
    // In a control 400 wide, the point (10, 2) reads entry 810.
    if (descriptor_.hitMap)
        return descriptor_.hitMap[x + static_cast<size_t>(w) * y];
    if (hitFunction_)
        return hitFunction_(x, y);
    return kNoKey;
}

int CJelCtrlKeyboard::HitTestKey(int x, int y) {
    if (!descriptor_.hitMap && !hitFunction_)
        return -1;
    current_ = NoteUnder(x, y);
    return current_ == kNoKey ? -1 : current_;
}

void CJelCtrlKeyboard::SetHitFunction(HitFunction function) { hitFunction_ = std::move(function); }

void CJelCtrlKeyboard::Report(int offset, bool on) {
    if (CJelControlListener* listener = GetListener()) {
        // With firstNote 36, offset 4 is reported as note 40. SetValue takes the same format, so
        // the listener can pass the value straight back.
        const auto note = static_cast<uint32_t>(descriptor_.firstNote + offset);
        listener->OnValueChanged(this, static_cast<int>(on ? note | kJelPressFlag : note));
    }
}

bool CJelCtrlKeyboard::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    // The listener is asked first; if it takes the press, the mouse is not captured and no note is
    // reported.
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    // The capture is taken before the key is looked up, so a press between keys can still slide
    // onto one.
    y5::TakeMouse(*this, mouse);
    if (x < 0 || y < 0 || x >= y5::ControlWidth(*this) || y >= y5::ControlHeight(*this))
        return true;
    if (descriptor_.hitMap || hitFunction_)
        current_ = NoteUnder(x, y);
    if (current_ == kNoKey) {
        lastSounded_ = kNoKey;
        return true;
    }
    if (listener)
        listener->OnBeginEdit(this);
    Report(current_, true);
    lastSounded_ = current_;
    return true;
}

// The second press of a quick pair arrives here, and treating it as a plain press lets fast
// repeats sound each time.
bool CJelCtrlKeyboard::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    return OnLButtonDown(mouse, x, y, modifiers);
}

bool CJelCtrlKeyboard::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    if (!y5::HoldsCapture(mouse, this))
        return false;
    // Outside the control this is kNoKey, so sliding off the keyboard ends the note and sliding
    // back starts one.
    const int note = NoteUnder(x, y);
    current_ = note;
    if (note == lastSounded_)
        return true;
    // The new note starts before the old one ends, so a slide plays legato.
    if (note != kNoKey)
        Report(note, true);
    if (lastSounded_ != kNoKey)
        Report(lastSounded_, false);
    lastSounded_ = note;
    return true;
}

bool CJelCtrlKeyboard::OnLButtonUp(CJelMouse* mouse, int, int, int) {
    if (!y5::HoldsCapture(mouse, this))
        return false;
    mouse->ReleaseCapture(); // the capture loss sends the note off
    return true;
}

// Ends the note for a normal release and for a capture lost in another way. Both fields are then
// reset, so a second call reports no further note-off.
bool CJelCtrlKeyboard::OnCaptureLost(CJelMouse*) {
    if (current_ != kNoKey)
        Report(current_, false);
    current_ = lastSounded_ = kNoKey;
    if (CJelControlListener* listener = GetListener())
        listener->OnEndEdit(this);
    return true;
}

void CJelCtrlKeyboard::SetValue(int value, bool redraw) {
    const auto raw = static_cast<uint32_t>(value);
    const bool on = (raw & kJelPressFlag) != 0;
    // The 64-bit difference keeps notes below the range negative: note 30 with firstNote 36 gives
    // -6 and is refused.
    const int64_t offset = static_cast<int64_t>(raw & ~kJelPressFlag) - descriptor_.firstNote;
    if (offset < 0 || offset >= descriptor_.noteCount)
        return;
    const KeyboardNote& note = descriptor_.notes[offset];
    for (const int32_t segment : {note.segment, note.secondSegment}) {
        if (segment < 0 || segment >= static_cast<int32_t>(segmentStates_.size()))
            continue;
        int32_t& state = segmentStates_[static_cast<size_t>(segment)];
        // Only this note's bit changes, so neighbours sharing the segment stay lit: state 1 with
        // bit 2 pressed becomes 3, and returns to 1 on release.
        state = on ? (state | note.stateBit) : (state & ~note.stateBit);
        state |= kSegmentNeedsDrawing;
    }
    // Without redraw the marks stay in the table and are painted by a later Update that is forced
    // or finds the control dirty.
    if (redraw)
        SetDirty(true);
}

int32_t CJelCtrlKeyboard::GetSegmentState(int segment) const {
    if (segment < 0 || segment >= static_cast<int>(segmentStates_.size()))
        return 0;
    return segmentStates_[static_cast<size_t>(segment)];
}

void CJelCtrlKeyboard::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible() || segmentStates_.empty())
        return;
    const JelRect& r = GetRect();
    const int h = r.bottom - r.top;
    for (size_t i = 0; i < segmentStates_.size(); ++i) {
        int32_t& state = segmentStates_[i];
        if (!(state & kSegmentNeedsDrawing))
            continue;
        state &= ~kSegmentNeedsDrawing;
        const KeyboardSegment& segment = descriptor_.segments[i];
        const int w = segment.right - segment.left;
        // The old key image is cleared first, because a blending DrawBitmap would let it show
        // through translucent pixels.
        context->ClearRect(r.left + segment.left, r.top, w, h);
        // State 5 at height 80 reads from image row 400. The control's height is the step, so a
        // height given in the descriptor must match that of one image row.
        context->DrawBitmap(r.left + segment.left, r.top, w, h, descriptor_.m_pBmpKeys, segment.left,
                            (state & 7) * h);
        drawn_.left = std::min(drawn_.left, segment.left);
        drawn_.right = std::max(drawn_.right, segment.right);
    }
}

void CJelCtrlKeyboard::Update(bool force, bool now) {
    const int w = y5::ControlWidth(*this), h = y5::ControlHeight(*this);
    // The extent starts inside out, left at the width and right at 0, so the first segment drawn
    // sets both ends. If none is drawn it stays that way and nothing is invalidated.
    drawn_ = JelRect{w, 0, 0, h};
    if (force)
        for (int32_t& state : segmentStates_)
            state |= kSegmentNeedsDrawing;
    CJelWindowLayer* layer = GetLayer();
    if (!IsVisible()) {
        CJelControl::Update(force, now); // erases once after a hide
        return;
    }
    if (!layer || (!IsDirty() && !force))
        return;
    // Cleared before drawing, so that a request made while Draw runs is kept for the next Update.
    SetDirty(false);
    Draw(layer->GetOffscreen(), now);
    layer = GetLayer(); // drawing may have removed the control from its layer
    if (layer && drawn_.right > drawn_.left) {
        const JelRect& r = GetRect();
        layer->InvalidateRect(JelRect{r.left + drawn_.left, r.top, r.left + drawn_.right, r.bottom}, now);
    }
}
