/*
 * Applies keys, typed bytes and mouse drags to one line of text and paints the result through an
 * offscreen bitmap. Input handlers update the text, caret_ and the half-open range
 * selStart_..selEnd_, then report through small notifiers that tolerate a null listener. Draw
 * measures the cell grid while it is not yet valid; until then HitPosition answers 0 for every
 * click.
 */
#include "framework/EditTextEngine.h"

#include <algorithm>

#include "framework/OffscreenContext.h"

namespace {

constexpr int kModShift = 1;
constexpr int kModCommand = 2;
constexpr int kCaretWidth = 4;

} // namespace

bool y5::PrepareOffscreen(std::unique_ptr<CJelOffscreenContext>& offscreen, int width, int height) {
    if (offscreen && offscreen->GetBitmap()->GetWidth() == width && offscreen->GetBitmap()->GetHeight() == height) {
        offscreen->ClearRect(0, 0, width, height);
        return true;
    }
    // The old bitmap goes before the new one is made, so a failed construction leaves a null
    // pointer, which Draw takes as nothing to paint on.
    offscreen.reset();
    try {
        offscreen = std::make_unique<CJelOffscreenContext>(width, height);
    } catch (const char*) {
        return false;
    }
    return true;
}

CJelEditTextEngine::CJelEditTextEngine(CJelEditTextEngineListener* listener) : listener_(listener) {}

CJelEditTextEngine::~CJelEditTextEngine() = default;

void CJelEditTextEngine::Redraw() {
    if (listener_)
        listener_->OnTextEngineRedraw(this);
}

void CJelEditTextEngine::TextChanged() {
    if (listener_)
        listener_->OnTextEngineTextChanged(this);
}

// Raised by SetCaret and the mouse handlers; keys and typing move caret_ without it.
void CJelEditTextEngine::CaretMoved() {
    if (listener_)
        listener_->OnTextEngineCaretMoved(this, caret_);
}

void CJelEditTextEngine::SelectionChanged() {
    if (listener_)
        listener_->OnTextEngineSelectionChanged(this, selStart_, selEnd_);
}

void CJelEditTextEngine::SetStyle(int boxWidth, int boxHeight, JelColor selectionColor, JelColor caretColor,
                                  const char* fontName, int fontSize) {
    boxWidth_ = boxWidth;
    boxHeight_ = boxHeight;
    selectionColor_ = selectionColor;
    caretColor_ = caretColor;
    fontName_ = fontName ? fontName : "";
    fontSize_ = fontSize;
}

void CJelEditTextEngine::SetValidChars(const char* characters) {
    // No filter is stored as an absent value, because InputChar would reject every character
    // against a stored empty string.
    if (characters && *characters)
        validChars_ = characters;
    else
        validChars_.reset();
}

void CJelEditTextEngine::SetText(const char* text) {
    // Read before the fields are overwritten, so that the listener hears of a selection change
    // only when a non-empty one vanished.
    const bool hadSelection = HasSelection();
    text_ = text ? text : "";
    caret_ = selStart_ = selEnd_ = GetLength();
    TextChanged();
    Redraw();
    if (hadSelection) {
        SelectionChanged();
        Redraw();
    }
}

void CJelEditTextEngine::SetCaret(int position) {
    if (position < 0 || position > GetLength())
        return;
    caret_ = position;
    CaretMoved();
    Redraw();
}

void CJelEditTextEngine::SetSelection(int start, int end) {
    if (start == selStart_ && end == selEnd_)
        return;
    // For length 5, (2, 5) passes and (5, 5) is refused, so this call cannot clear a selection.
    if (start < 0 || start >= GetLength() || end <= start || end > GetLength())
        return;
    selStart_ = start;
    selEnd_ = end;
    SelectionChanged();
    Redraw();
}

std::string CJelEditTextEngine::SelectedText() const {
    if (!HasSelection())
        return {};
    return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selEnd_ - selStart_));
}

// Callers check HasSelection first: an empty range would erase nothing but still pull the caret to
// selStart_, which can differ from it after SetCaret. With "abcdef" and 2..4 the text becomes
// "abef" and all three positions 2.
void CJelEditTextEngine::DeleteSelection() {
    text_.erase(static_cast<size_t>(selStart_), static_cast<size_t>(selEnd_ - selStart_));
    caret_ = selEnd_ = selStart_;
    Redraw();
    TextChanged();
    Redraw();
    SelectionChanged();
    Redraw();
}

void CJelEditTextEngine::InputChar(int character) {
    // One byte per character: codes above 255 have no place in the text.
    if (character < 32 || character > 255)
        return;
    // The filter runs before the selection is deleted, so a rejected character leaves the selected
    // text alone. The cast makes codes 128 to 255 compare as the same byte that would be stored.
    if (validChars_ && validChars_->find(static_cast<char>(character)) == std::string::npos)
        return;
    if (HasSelection())
        DeleteSelection();
    text_.insert(static_cast<size_t>(caret_), 1, static_cast<char>(character));
    ++caret_;
    TextChanged();
    Redraw();
}

void CJelEditTextEngine::MoveLeft() {
    // A selection collapses to its left edge without a further step: 2..5 puts the caret at 2, and
    // MoveRight puts it at 5.
    if (HasSelection()) {
        caret_ = selEnd_ = selStart_;
        SelectionChanged();
    } else if (caret_ > 0) {
        // The empty selection follows the caret, so that a later Shift+arrow never starts from a
        // position the text no longer has.
        caret_ = selStart_ = selEnd_ = caret_ - 1;
    } else {
        return;
    }
    Redraw();
}

void CJelEditTextEngine::MoveRight() {
    if (HasSelection()) {
        caret_ = selStart_ = selEnd_;
        SelectionChanged();
    } else if (caret_ < GetLength()) {
        caret_ = selStart_ = selEnd_ = caret_ + 1;
    } else {
        return;
    }
    Redraw();
}

// The caret marks the edge that moves. From caret 3 without a selection, two calls give 2..3 and
// then 1..3. If the caret is not on the start, the end moves and the caret jumps to it.
void CJelEditTextEngine::ShiftLeft() {
    if (!HasSelection()) {
        if (caret_ <= 0)
            return;
        selStart_ = caret_ - 1;
        selEnd_ = caret_;
        caret_ = selStart_;
    } else if (caret_ == selStart_) {
        if (selStart_ > 0)
            caret_ = --selStart_;
    } else {
        // This can empty the range: 3..4 with the caret at 4 becomes 3..3, and the next call
        // starts afresh with 2..3.
        caret_ = --selEnd_;
    }
    SelectionChanged();
    Redraw();
}

void CJelEditTextEngine::ShiftRight() {
    if (!HasSelection()) {
        if (caret_ >= GetLength())
            return;
        selStart_ = caret_;
        selEnd_ = caret_ + 1;
        caret_ = selEnd_;
    } else if (caret_ == selEnd_) {
        // At the end of the text nothing moves, but the selection report below is still sent.
        if (selEnd_ < GetLength())
            caret_ = ++selEnd_;
    } else {
        caret_ = ++selStart_;
    }
    SelectionChanged();
    Redraw();
}

void CJelEditTextEngine::SelectAll() {
    if (text_.empty() || (selStart_ == 0 && selEnd_ == GetLength()))
        return;
    selStart_ = 0;
    selEnd_ = GetLength();
    SelectionChanged();
    Redraw();
}

void CJelEditTextEngine::OnKeyDown(int key, int modifiers) {
    const bool shift = (modifiers & kModShift) != 0;
    switch (key) {
    case 8: // Backspace
        if (HasSelection()) {
            DeleteSelection();
        } else if (caret_ > 0) {
            // The decrement comes first, so the byte before the caret goes: with "abc" and caret
            // 3, index 2 is erased and the caret ends at 2.
            text_.erase(static_cast<size_t>(--caret_), 1);
            // An empty selection left behind the shorter text would later span bytes that are gone.
            selStart_ = std::min(selStart_, GetLength());
            selEnd_ = std::min(selEnd_, GetLength());
            TextChanged();
            Redraw();
        }
        return;
    case 13:
        if (listener_)
            listener_->OnTextEngineCommit(this);
        return;
    case 27:
        if (listener_)
            listener_->OnTextEngineCancel(this);
        return;
    case 28:
        shift ? ShiftLeft() : MoveLeft();
        return;
    case 29:
        shift ? ShiftRight() : MoveRight();
        return;
    case 30: // up: to the start
        // Shift moves only the start and keeps the end: 2..5 becomes 0..5.
        if (shift) {
            caret_ = selStart_ = 0;
            SelectionChanged();
        } else {
            const bool hadSelection = HasSelection();
            caret_ = selStart_ = selEnd_ = 0;
            if (hadSelection)
                SelectionChanged();
        }
        Redraw();
        return;
    case 31: // down: to the end
        if (shift) {
            caret_ = selEnd_ = GetLength();
            SelectionChanged();
        } else {
            const bool hadSelection = HasSelection();
            caret_ = selStart_ = selEnd_ = GetLength();
            if (hadSelection)
                SelectionChanged();
        }
        Redraw();
        return;
    default:
        break;
    }
    // Compared as a whole, not as a bit: Shift with Command gives 3 and stops here. The keys
    // handled above have already returned, whatever their modifiers.
    if (modifiers != kModCommand)
        return;
    switch (key) {
    case 'a':
        SelectAll();
        break;
    case 'c':
        // The string is a temporary, so its pointer is good only during the listener's call.
        // Without a selection the listener gets an empty string.
        if (listener_)
            listener_->OnTextEngineCopy(this, SelectedText().c_str());
        break;
    case 'x':
        if (listener_)
            listener_->OnTextEngineCut(this, SelectedText().c_str());
        break;
    case 'v':
        if (listener_)
            listener_->OnTextEnginePaste(this);
        break;
    default:
        break;
    }
}

int CJelEditTextEngine::HitPosition(int x) const {
    // Also keeps a zero cellWidth_ out of the division below.
    if (!metricsValid_)
        return 0;
    // Half a cell is added to round to the nearest boundary: with offset 2 and cell width 10, x 26
    // gives 2 and x 27 gives 3.
    const int cell = (x - textXOffset_ + cellWidth_ / 2) / cellWidth_;
    return std::clamp(cell, 0, GetLength());
}

bool CJelEditTextEngine::OnLButtonDown(CJelMouse*, int x, int, int) {
    const bool hadSelection = HasSelection();
    caret_ = HitPosition(x);
    CaretMoved();
    Redraw();
    // A value of 0 or more marks a drag in progress; OnMouseMove measures from it until EndDrag
    // puts back -1.
    dragAnchor_ = caret_;
    selStart_ = selEnd_ = caret_;
    if (hadSelection) {
        SelectionChanged();
        Redraw();
    }
    return true;
}

bool CJelEditTextEngine::OnMouseMove(CJelMouse*, int x, int, int) {
    if (dragAnchor_ < 0)
        return true;
    caret_ = HitPosition(x);
    CaretMoved();
    Redraw();
    // The range is ordered whichever way the drag goes: from anchor 5, caret 2 gives 2..5 and
    // caret 8 gives 5..8.
    const int start = std::min(dragAnchor_, caret_);
    const int end = std::max(dragAnchor_, caret_);
    // Back on the anchor the last non-empty selection stays.
    if ((start != selStart_ || end != selEnd_) && end > start && start < GetLength() && end <= GetLength()) {
        selStart_ = start;
        selEnd_ = end;
        SelectionChanged();
        Redraw();
    }
    return true;
}

bool CJelEditTextEngine::EndDrag() {
    dragAnchor_ = -1;
    return true;
}

// The counter runs down and wraps from 0 to 980. The caret shows from 980 to 500 and hides from
// 480 to 0, 25 calls each, and a redraw is asked for only at a flip.
void CJelEditTextEngine::OnIdle(uint32_t) {
    const bool wasVisible = IsCaretVisible();
    blink_ -= kBlinkStep;
    if (blink_ < 0)
        blink_ += kBlinkPeriod;
    if (IsCaretVisible() != wasVisible)
        Redraw();
}

void CJelEditTextEngine::MeasureCells() {
    const float size = static_cast<float>(fontSize_);
    const int widthA = CJelDrawContext::MeasureText("A", fontName_.c_str(), size).width;
    const int widthAB = CJelDrawContext::MeasureText("AB", fontName_.c_str(), size).width;
    // Subtracting cancels any fixed margin around the text: widths 12 and 20 give a cell of 8 and
    // an offset of (12 - 8) / 2 = 2.
    cellWidth_ = widthAB - widthA;
    textXOffset_ = (widthA - cellWidth_) / 2;
    metricsValid_ = cellWidth_ != 0;
}

void CJelEditTextEngine::Draw(CJelDrawContext* context, int x, int y, int width, int height) {
    if (!context || width <= 0 || height <= 0)
        return;
    if (!y5::PrepareOffscreen(offscreen_, width, height))
        return;
    if (!metricsValid_)
        MeasureCells();
    CJelOffscreenContext* off = offscreen_.get();
    if (HasSelection()) {
        off->SetFillColor(selectionColor_);
        // Filled before the text so that the characters lie on top. With offset 2 and cell 8, the
        // range 1..3 starts at 10 and is 16 wide.
        off->FillRoundRect(textXOffset_ + cellWidth_ * selStart_, 0, (selEnd_ - selStart_) * cellWidth_, boxHeight_);
    }
    if (!text_.empty()) {
        // Align 1: left in the drawing context's numbering.
        off->DrawTextBox(0, 0, boxWidth_, boxHeight_, text_.c_str(), fontName_.c_str(), textColor_, 1, false,
                         static_cast<float>(std::min(height, fontSize_)));
    }
    if (!HasSelection() && IsCaretVisible()) {
        off->SetFillColor(caretColor_);
        if (caret_ == 0) {
            off->FillRoundRect(0, 0, kCaretWidth, height);
        } else {
            const int boundary = textXOffset_ + caret_ * cellWidth_;
            // A caret beyond the right edge is not drawn. Otherwise the bar ends just short of the
            // boundary: for 26 it covers pixels 21 to 24.
            if (boundary <= width)
                off->FillRoundRect(boundary - 5, 0, kCaretWidth, height);
        }
    }
    off->CopyTo(context, x, y, width, height, 0, 0);
}
