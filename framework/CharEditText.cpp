/*
 * A text field that shows a string, lets the mouse or the arrow keys propose a number, and can
 * edit its text in place through a CJelEditTextEngine. Two flags steer it: dragValueMode_ chooses
 * between the plain and the drag-value mouse handling, and editing_ sends mouse, keys and drawing
 * to the engine. The engine calls back for redraws, commit, cancel and clipboard work. Drags, keys
 * and commits go to the listener as proposals, and the owner sets the result back. Outside an edit
 * displayText_ is what shows; during one the engine holds the working text.
 */
#include "framework/CharEditText.h"

#include <algorithm>
#include <cstring>

#include "framework/Bitmap.h"
#include "framework/Clipboard.h"
#include "framework/ControlHelpers.h"
#include "framework/OffscreenContext.h"
#include "framework/WindowLayer.h"

namespace {

constexpr int kModShift = 1;
constexpr int kModCommand = 2;
constexpr JelColor kPlainSelectionColor = 0xFF3F3F7F;
constexpr JelColor kPlainCaretColor = 0xFFFFFFFF;
// What a paste reads at most: 2047 bytes and the terminator.
constexpr int kPasteBufferSize = 2048;

// Takes 64 bits so that callers can add and multiply before the range is applied. If the limits
// are crossed, the minimum wins: any value with min 10 and max 5 gives 10.
int32_t ClampToRange(int64_t value, int32_t min, int32_t max) {
    return static_cast<int32_t>(std::max<int64_t>(min, std::min<int64_t>(value, max)));
}

// The engine's alignment (0 left, 1 centre, 2 right) in the numbering of DrawTextBox (0 centre,
// 2 right, others left).
int TextBoxAlign(int alignment) {
    return alignment == 1 ? 0 : alignment == 2 ? 2 : 1;
}

} // namespace

CJelCtrlCharEditText::CJelCtrlCharEditText() : engine_(std::make_unique<CJelEditTextEngine>(this)) {}

// The body runs while engine_ still exists, which Destroy needs when it ends a running edit. The
// qualified call names this class's version, the only one that can still apply during destruction.
CJelCtrlCharEditText::~CJelCtrlCharEditText() {
    if (IsCreated())
        CJelCtrlCharEditText::Destroy();
}

// The common part of both Create forms. The throws stay inside the method: a failed check returns
// false before any field has changed, so the earlier setup remains.
bool CJelCtrlCharEditText::Setup(const EditTextDescriptor* d, ControlKind kind, int index, bool valueForm) {
    try {
        if (!d)
            throw "pParam is invalid.";
        if (!d->m_pBmpChar)
            throw "m_pBmpChar is invalid.";
        if (d->m_iColumns < 1)
            throw "m_iColumns is smaller than 0.";
        if (d->m_iLines < 1)
            throw "m_iLines is smaller than 0.";
    } catch (const char*) {
        return false;
    }
    charBitmap_ = d->m_pBmpChar;
    background_ = d->background;
    backgroundX_ = d->backgroundX;
    backgroundY_ = d->backgroundY;
    // Cell sizes left at 0 come from the character bitmap: its full width, and a 128th of its
    // height, so a bitmap 2048 high gives cells of 16.
    cellWidth_ = d->cellWidth != 0 ? d->cellWidth : charBitmap_->GetWidth();
    cellHeight_ = d->cellHeight != 0 ? d->cellHeight : charBitmap_->GetHeight() / 128;
    lines_ = d->m_iLines;
    columns_ = d->m_iColumns;
    // The value form ignores the descriptor's step: its arrow keys move by 1, and its drags use
    // the coarse and fine steps instead.
    step_ = valueForm ? 1 : d->step;
    fillColor_ = d->fillColor;
    if (valueForm) {
        coarseStep_ = d->coarseStep;
        fineStep_ = d->fineStep;
    }
    displayText_.clear();
    editing_ = false;
    dragValue_ = lastReportedValue_ = 0;
    floatDragValue_ = 0.0f;
    // The value form is one pixel wider than its cells: 4 columns of 10 give 41 rather than 40.
    const int width = d->w != 0 ? d->w : columns_ * cellWidth_ + (valueForm ? 1 : 0);
    const int height = d->h != 0 ? d->h : lines_ * cellHeight_;
    CJelControl::Create(d->x, d->y, width, height, ControlTag{kind, index});
    SetMin(d->min);
    SetMax(d->max);
    return true;
}

bool CJelCtrlCharEditText::Create(const EditTextDescriptor* descriptor, ControlKind kind, int index) {
    if (!Setup(descriptor, kind, index, false))
        return false;
    // The engine is styled from the control's rectangle, which exists only after Setup has created
    // the control.
    const JelRect& r = GetRect();
    engine_->SetStyle(r.right - r.left, r.bottom - r.top, kPlainSelectionColor, kPlainCaretColor, "Menlo", cellHeight_);
    Enable(false);
    SetDirty(true);
    return true;
}

bool CJelCtrlCharEditText::CreateValueEdit(const EditTextDescriptor* descriptor, ControlKind kind, int index) {
    if (!Setup(descriptor, kind, index, true))
        return false;
    SetFrameMargin(kValueFrameMargin);
    const JelRect& r = GetRect();
    // Setup has already refused a null descriptor, so its colours can be read directly.
    engine_->SetStyle(r.right - r.left, r.bottom - r.top, descriptor->selectionColor, descriptor->caretColor, "Menlo",
                      cellHeight_);
    SetTakesFocusOnClick(true);
    Enable(false);
    SetDirty(true);
    // From here on the public mouse handlers pass everything to the DragValue methods.
    dragValueMode_ = true;
    return true;
}

// Mouse capture and focus

bool CJelCtrlCharEditText::HoldsCapture() const {
    return y5::HoldsCapture(CJelMouse::Get(), this);
}

void CJelCtrlCharEditText::Capture() {
    // Taking the capture again would first report it lost to this field.
    if (CJelMouse* mouse = CJelMouse::Get(); mouse && !HoldsCapture())
        mouse->SetCapture(this);
}

// The test keeps the field from releasing a capture that belongs to another control.
void CJelCtrlCharEditText::ReleaseCaptureIfHeld() {
    if (HoldsCapture())
        CJelMouse::Get()->ReleaseCapture();
}

void CJelCtrlCharEditText::TakeOrDropFocusOnPress() {
    if (TakesFocusOnClick())
        SetKeyFocus(0);
    else
        KillKeyFocus(nullptr);
}

// The flag is cleared before the focus is given up: if that leads to DoKillKeyFocus, it finds no
// edit left to drop. The next drawing shows displayText_ again.
void CJelCtrlCharEditText::EndEdit() {
    editing_ = false;
    SetKeyFocus(-1);
    SetDirty(true);
}

// Plain-mode mouse

bool CJelCtrlCharEditText::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    if (dragValueMode_)
        return DragValueLButtonDown(mouse, x, y, modifiers);
    // A press inside the field being edited places the caret; dropping the key focus first would
    // end the edit under the pointer.
    if (editing_)
        return EditLButtonDown(mouse, x, y, modifiers);
    TakeOrDropFocusOnPress();
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    int value = 0;
    // A Command press puts the default value in first, so the drag start read just below already
    // begins from it.
    if ((modifiers & kModCommand) && listener && listener->GetDefaultValue(this, &value))
        SetValue(value, true);
    lastPoint_ = JelPoint{x, y};
    dragValue_ = lastReportedValue_ = GetValue();
    // The matching OnEndEdit comes from OnCaptureLost, not from the button release.
    if (listener)
        listener->OnBeginEdit(this);
    Capture();
    return true;
}

bool CJelCtrlCharEditText::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    if (dragValueMode_)
        return DragValueMouseMove(mouse, x, y, modifiers);
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    if (editing_)
        return EditMouseMove(mouse, x, y, modifiers);
    if (!HoldsCapture())
        return false;
    // Name fields have a step of 0: their drags change nothing.
    const int64_t step = (modifiers & kModShift) ? 1 : step_;
    if (step != 0) {
        int64_t value = dragValue_;
        // Brings a value between two steps onto the grid in the direction of the drag. With 47 and
        // step 10, one pixel up gives 40 + 10 = 50; one pixel down first lifts 40 to 50 and then
        // takes off 10, giving 40.
        if (value % step != 0) {
            value -= value % step;
            if (y > lastPoint_.y)
                value += step;
        }
        value += static_cast<int64_t>(lastPoint_.y - y) * step;
        // The clamped value is kept, so after an overshoot the number turns back as soon as the
        // pointer does.
        dragValue_ = ClampToRange(value, GetMin(), GetMax());
        if (dragValue_ != lastReportedValue_) {
            lastReportedValue_ = dragValue_;
            if (listener)
                listener->OnValueChanged(this, dragValue_);
        }
    }
    // Moved along with each event, so every move adds only its own distance.
    lastPoint_ = JelPoint{x, y};
    return true;
}

bool CJelCtrlCharEditText::OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) {
    if (dragValueMode_)
        return DragValueLButtonUp(mouse, x, y, modifiers);
    if (editing_)
        return EditLButtonUp(mouse, x, y, modifiers);
    // The listener's answer is ignored: the capture has to be given back in either case.
    if (CJelControlListener* listener = GetListener())
        listener->OnLButtonUp(this, x, y, modifiers);
    ReleaseCaptureIfHeld();
    return true;
}

// In plain mode this is where a drag ends, however the capture was lost.
bool CJelCtrlCharEditText::OnCaptureLost(CJelMouse* mouse) {
    if (dragValueMode_)
        return DragValueCaptureLost(mouse);
    if (CJelControlListener* listener = GetListener()) {
        listener->OnEndEdit(this);
        listener->OnEditFinished(this);
    }
    // Read after the reports, because the listener may itself begin or end an edit in them.
    if (editing_)
        engine_->EndDrag();
    return true;
}

bool CJelCtrlCharEditText::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    if (dragValueMode_)
        return DragValueLButtonDblClk(mouse, x, y, modifiers);
    if (editing_)
        return EditLButtonDblClk(mouse, x, y, modifiers);
    CJelControlListener* listener = GetListener();
    return listener && listener->OnLButtonDblClk(this, x, y, modifiers);
}

bool CJelCtrlCharEditText::OnRButtonDown(CJelMouse*, int x, int y, int modifiers) {
    // During an edit the right button is kept from the listener.
    if (editing_)
        return false;
    CJelControlListener* listener = GetListener();
    return listener && listener->OnRButtonDown(this, x, y, modifiers);
}

// Mouse while editing

bool CJelCtrlCharEditText::EditLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    Capture();
    engine_->OnLButtonDown(mouse, x, y, modifiers);
    return true;
}

bool CJelCtrlCharEditText::EditMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    // Without a held press the move selects nothing, yet it still counts as handled.
    if (HoldsCapture())
        engine_->OnMouseMove(mouse, x, y, modifiers);
    return true;
}

bool CJelCtrlCharEditText::EditLButtonUp(CJelMouse* mouse, int, int, int) {
    if (mouse)
        mouse->SetCursor(kJelCursorIBeam);
    // The capture loss that follows ends the engine's selection drag.
    ReleaseCaptureIfHeld();
    return true;
}

bool CJelCtrlCharEditText::EditLButtonDblClk(CJelMouse*, int, int, int) {
    const int length = engine_->GetLength();
    engine_->SetSelection(0, length);
    // The caret goes to the last character, index 2 for a text of 3. An empty text would give -1
    // and is left alone.
    if (length > 0)
        engine_->SetCaret(length - 1);
    return true;
}

// Drag-value mode mouse

bool CJelCtrlCharEditText::DragValueLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener(); listener && listener->OnLButtonDown(this, x, y, modifiers))
        return true;
    GetAccelerationFactor(); // the drag speed is measured from the press
    // The float starts from the stored value on each press, so fractions left from an earlier drag
    // do not carry over.
    if (!editing_) {
        lastReportedValue_ = GetValue();
        floatDragValue_ = static_cast<float>(GetValue());
        lastPoint_ = JelPoint{x, y};
    } else {
        engine_->OnLButtonDown(mouse, x, y, modifiers);
    }
    Capture();
    TakeOrDropFocusOnPress();
    return true;
}

bool CJelCtrlCharEditText::DragValueMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CJelControlListener* listener = GetListener();
    if (listener && listener->OnMouseMove(this, x, y, modifiers))
        return true;
    const bool captured = HoldsCapture();
    // Sideways moves are left out, so they neither report nor ask for the acceleration factor.
    if (captured && !editing_ && y != lastPoint_.y) {
        // Shift gives the fine step without acceleration. With a coarse step of 0.5 and a factor
        // of 1, three pixels up from 10 make 11.5, reported as 11, and a fourth reaches 12; the
        // fraction survives between moves in floatDragValue_.
        const float perPixel = (modifiers & kModShift) ? fineStep_ : coarseStep_ * GetAccelerationFactor();
        // Not clamped: after an overshoot the value falls only once the pointer has come back.
        floatDragValue_ += static_cast<float>(lastPoint_.y - y) * perPixel;
        // Compared as doubles because a float cannot hold every 32-bit limit: 2147483647 would
        // round up to 2147483648 and no longer fit the int below. The max keeps crossed limits
        // from giving std::clamp a reversed range.
        const double clamped = std::clamp(static_cast<double>(floatDragValue_), static_cast<double>(GetMin()),
                                          static_cast<double>(std::max(GetMin(), GetMax())));
        const int value = static_cast<int>(clamped);
        if (value != lastReportedValue_) {
            lastReportedValue_ = value;
            if (listener)
                listener->OnValueChanged(this, value);
        }
    } else if (captured && editing_) {
        engine_->OnMouseMove(mouse, x, y, modifiers);
    }
    lastPoint_ = JelPoint{x, y};
    return captured;
}

bool CJelCtrlCharEditText::DragValueLButtonUp(CJelMouse*, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener(); listener && listener->OnLButtonUp(this, x, y, modifiers))
        return true;
    ReleaseCaptureIfHeld();
    return true;
}

bool CJelCtrlCharEditText::DragValueLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    if (CJelControlListener* listener = GetListener(); listener && listener->OnLButtonDblClk(this, x, y, modifiers))
        return true;
    // With double-click editing off, the second click starts a drag like any other press.
    if (!doubleClickEdits_)
        return DragValueLButtonDown(mouse, x, y, modifiers);
    // The focus is settled before editing_ is set, since DoKillKeyFocus would clear the flag again
    // if the change led there.
    if (GetKeyFocusIndex() != 1)
        SetKeyFocus(1);
    // In a running edit the typed text stays, and the double click only selects it.
    if (!editing_) {
        editing_ = true;
        engine_->SetText(displayText_.c_str());
    }
    SelectAll();
    return true;
}

// Only OnEditFinished is sent, as a press in this mode sends no OnBeginEdit to be closed.
bool CJelCtrlCharEditText::DragValueCaptureLost(CJelMouse*) {
    if (CJelControlListener* listener = GetListener())
        listener->OnEditFinished(this);
    return true;
}

// Keys

bool CJelCtrlCharEditText::DoKeyDown(int character, int, int modifiers) {
    // Keys are swallowed during a drag, so the value is not changed from two sides at once.
    if (HoldsCapture())
        return true;
    if (editing_) {
        // Printable characters follow through DoChar.
        if (character < 32 || modifiers == kModCommand)
            engine_->OnKeyDown(character, modifiers);
        return true;
    }
    // Held in 64 bits, so a step past the largest 32-bit number is clamped below instead of
    // wrapping round.
    int64_t value = GetValue();
    if (character == kJelCharRight || character == kJelCharUp)
        value += step_;
    else if (character == kJelCharLeft || character == kJelCharDown)
        value -= step_;
    else
        return true;
    const int32_t proposed = ClampToRange(value, GetMin(), std::max(GetMin(), GetMax()));
    if (proposed != GetValue())
        if (CJelControlListener* listener = GetListener())
            listener->OnValueChanged(this, proposed);
    return true;
}

bool CJelCtrlCharEditText::DoSecondaryKeyDown(int character, int virtualKey, int modifiers) {
    return DoKeyDown(character, virtualKey, modifiers);
}

bool CJelCtrlCharEditText::DoChar(int character) {
    // Characters typed during a press are swallowed too. Without an edit they go back unconsumed.
    if (HoldsCapture())
        return true;
    if (!editing_)
        return false;
    engine_->InputChar(character);
    return true;
}

// Reached when the focus goes elsewhere. EndEdit has already cleared editing_ by then, so its own
// focus change drops nothing twice.
void CJelCtrlCharEditText::DoKillKeyFocus() {
    if (editing_) {
        // The edited text is dropped without a report.
        editing_ = false;
        SetDirty(true);
    }
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(kJelCursorArrow);
}

// Engine reports

void CJelCtrlCharEditText::OnTextEngineRedraw(CJelEditTextEngine*) {
    SetDirty(true);
}

// The new text goes only to the listener. displayText_ is not touched here, so the field falls
// back to its old text unless the owner sets the new one.
void CJelCtrlCharEditText::OnTextEngineCommit(CJelEditTextEngine*) {
    // A copy: the listener usually answers with SetText, which replaces the engine's text.
    const std::string text = engine_->GetText();
    if (CJelControlListener* listener = GetListener())
        listener->OnDataChanged(this, text.c_str());
    // Tested again because the listener may already have ended the edit.
    if (editing_)
        EndEdit();
}

// The typed text is left behind in the engine, and displayText_ shows again.
void CJelCtrlCharEditText::OnTextEngineCancel(CJelEditTextEngine*) {
    if (editing_)
        EndEdit();
}

void CJelCtrlCharEditText::OnTextEngineCut(CJelEditTextEngine*, const char* text) {
    CJelClipboard clipboard;
    clipboard.Open(GetLayer() ? GetLayer()->GetWindow() : nullptr);
    clipboard.Clear();
    clipboard.SetText(text);
    clipboard.Close();
}

void CJelCtrlCharEditText::OnTextEngineCopy(CJelEditTextEngine*, const char* text) {
    CJelClipboard clipboard;
    // The text goes in only once the clipboard has been opened and emptied.
    if (clipboard.Open(GetLayer() ? GetLayer()->GetWindow() : nullptr) && clipboard.Clear())
        clipboard.SetText(text);
    clipboard.Close();
}

void CJelCtrlCharEditText::OnTextEnginePaste(CJelEditTextEngine* engine) {
    if (engine != engine_.get())
        return;
    char buffer[kPasteBufferSize] = {};
    CJelClipboard clipboard;
    // Without text (or with one too long for the buffer) the field keeps its text.
    const bool read =
        clipboard.Open(GetLayer() ? GetLayer()->GetWindow() : nullptr) && clipboard.GetText(buffer, sizeof buffer);
    clipboard.Close();
    if (!read)
        return;
    // One byte outside ASCII refuses the whole paste, so no partly converted text gets in. The
    // cast is needed because plain char may be signed, and 0xC3 would then compare as -61.
    for (const char* p = buffer; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return;
    // A paste replaces the whole text instead of inserting at the caret.
    SetText(buffer, true);
}

// Text, editing and drawing

void CJelCtrlCharEditText::SetText(const char* text, bool redraw) {
    // Copied before the engine is touched, so even a pointer obtained from the engine's own text
    // can be passed in. Null counts as empty.
    displayText_ = text ? text : "";
    if (editing_)
        engine_->SetText(displayText_.c_str());
    if (redraw)
        SetDirty(true);
}

// The pointer refers to live text and should be copied if it is needed past the next change, as
// OnTextEngineCommit does.
const char* CJelCtrlCharEditText::GetText() const {
    return editing_ ? engine_->GetText() : displayText_.c_str();
}

// Null starts from the displayed text. If an edit is already running the result is false and the
// given text is ignored.
bool CJelCtrlCharEditText::BeginEdit(const char* text) {
    if (GetKeyFocusIndex() != 1)
        SetKeyFocus(1);
    if (editing_)
        return false;
    editing_ = true;
    // The engine copies the text before the display text could change.
    engine_->SetText(text ? text : displayText_.c_str());
    SetDirty(true);
    return true;
}

void CJelCtrlCharEditText::SelectAll() {
    if (editing_)
        engine_->SetSelection(0, engine_->GetLength());
}

void CJelCtrlCharEditText::OnIdle(uint32_t tick) {
    if (editing_)
        engine_->OnIdle(tick);
    CJelControl::OnIdle(tick);
}

// The edit is ended while the control is still created, since EndEdit gives up the focus and asks
// for a redraw.
void CJelCtrlCharEditText::Destroy() {
    if (editing_)
        EndEdit();
    CJelControl::Destroy();
}

void CJelCtrlCharEditText::PaintBackground(CJelDrawContext* context) {
    const JelRect& frame = GetFrameRect();
    if (background_) {
        // The source is shifted by the margin so that the picture stays aligned with the control
        // inside its frame: backgroundX_ 100 with margin 2 reads from 98. A bitmap takes
        // precedence over the fill colour, and colour 0 means no fill.
        context->DrawBitmap(frame, background_, backgroundX_ - GetFrameMargin(), backgroundY_ - GetFrameMargin());
    } else if (fillColor_ != 0) {
        context->SetFillColor(fillColor_);
        context->FillRoundRect(frame);
    }
}

void CJelCtrlCharEditText::Erase(CJelDrawContext* context, bool) {
    if (!context)
        return;
    context->ClearRect(GetRect());
    context->ClearRect(GetFrameRect());
    PaintBackground(context);
}

void CJelCtrlCharEditText::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    const int width = r.right - r.left, height = r.bottom - r.top;
    context->ClearRect(GetFrameRect());
    PaintBackground(context);
    // The engine draws its own text during an edit; otherwise the display text goes through an
    // offscreen surface. If that cannot be prepared, only the background and the focus frame
    // appear.
    if (editing_) {
        engine_->Draw(context, r.left, r.top, width, height);
    } else if (!displayText_.empty() && width > 0 && height > 0) {
        if (y5::PrepareOffscreen(displayOffscreen_, width, height)) {
            JelColor color = textColor_;
            if (!IsEnabled()) {
                // A disabled field fades its text through the alpha byte: 255 at opacity 0.5
                // becomes 127.
                const auto alpha = static_cast<uint32_t>(static_cast<float>(color >> 24) * GetDrawOpacity());
                color = (color & 0x00FFFFFFu) | (alpha << 24);
            }
            // A field lower than its cells shrinks the text to fit: height 16 with cells of 20
            // gives size 16.
            const float size = static_cast<float>(std::min(height, cellHeight_));
            for (int line = 0; line < lines_; ++line)
                displayOffscreen_->DrawTextBox(0, 0, width, height, displayText_.c_str(), fontName_.c_str(), color,
                                               TextBoxAlign(engine_->GetAlignment()), false, size);
            displayOffscreen_->CopyTo(context, r.left, r.top, width, height, 0, 0);
        }
    }
    if (HasKeyFocus())
        DrawFocusFrame(context);
}
