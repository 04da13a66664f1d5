/*
 * Draws and handles input for a file dialog's text-row lists, path bar and name field, leaving
 * what a click or key means to a listener or callback. SetFolder splits a path into segments and
 * Layout gives each one a rectangle; Draw and OnLButtonDown then read those vectors by one shared
 * index, so they must be rebuilt together. The name field turns commit, cancel and the arrow keys
 * into notifications, and keeps its typed text through a loss of focus.
 */
#include "framework/FileDialogControls.h"

#include <algorithm>

using namespace y5::filedialog;

namespace {

int Width(const JelRect& r) {
    return r.right - r.left;
}
int Height(const JelRect& r) {
    return r.bottom - r.top;
}

} // namespace

// --- the lists ---

void CJelFileListControl::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    context->ClearRect(r);
    context->SetFillColor(kListColor);
    context->FillRoundRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(Width(r)),
                           static_cast<float>(Height(r)), 4.0f);
    // Cells are walked from the top of the view; the first one without an item ends the drawing.
    const int rows = GetVisibleCellCount();
    for (int row = 0; row < rows; ++row) {
        const CJelCtrlListItem* item = GetItem(GetItemOfCell(row));
        if (!item)
            break;
        const int top = r.top + row * kRowHeight;
        if (item->selected) {
            context->SetFillColor(kAccentColor);
            context->FillRoundRect(static_cast<float>(r.left + 2), static_cast<float>(top + 1),
                                   static_cast<float>(Width(r) - 4), static_cast<float>(kRowHeight - 2), 3.0f);
        }
        // Folders carry a mark in their user data and show a trailing slash.
        const std::string text = item->Text() + (item->userData ? "/" : "");
        context->DrawTextBox(r.left + 8, top, Width(r) - 16, kRowHeight, text.c_str(), kFont,
                             item->enabled ? kTextColor : kGreyedTextColor, 1, true, kTextSize);
    }
}

bool CJelFileListControl::OnMouseWheel(CJelMouse*, int, int, int axis, int delta, int) {
    if (axis != 1 || delta == 0)
        return false;
    const int lastTop = std::max(GetItemCount() - GetVisibleCellCount(), 0);
    SetTopLine(std::clamp(GetTopLine() - 3 * delta, 0, lastTop));
    SetDirty(true);
    return true;
}

// --- the path bar ---

void CJelPathBar::SetFolder(const std::string& folder) {
    segments_.assign(1, "/");
    size_t start = 1;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        // Doubled or trailing slashes give no empty segment: "/home//a" becomes "/", "home", "a".
        if (end > start)
            segments_.push_back(folder.substr(start, end - start));
        start = end + 1;
    }
    Layout();
    SetDirty(true);
}

// The last segments that fit, from the right; the ones in front of them are hidden.
void CJelPathBar::Layout() {
    const int width = Width(GetRect()), height = Height(GetRect());
    rects_.assign(segments_.size(), JelRect{-1, -1, -1, -1});
    std::vector<int> widths;
    for (const std::string& s : segments_)
        widths.push_back(CJelDrawContext::MeasureText(s.c_str(), kFont, kTextSize).width + 18);
    int first = static_cast<int>(segments_.size());
    int used = 0;
    // Each box costs its width plus a gap of 4. In a bar 100 wide, boxes of 30, 50 and 40 use 44
    // and then 98 from the right; the first would make 132 and stays hidden. If even the last one
    // is too wide, none is shown.
    while (first > 0 && used + widths[static_cast<size_t>(first - 1)] + 4 <= width) {
        --first;
        used += widths[static_cast<size_t>(first)] + 4;
    }
    int x = 0;
    for (size_t i = static_cast<size_t>(first); i < segments_.size(); ++i) {
        rects_[i] = JelRect{x, 0, x + widths[i], height};
        x += widths[i] + 4;
    }
}

void CJelPathBar::Draw(CJelDrawContext* context, bool) {
    if (!context || !IsVisible())
        return;
    const JelRect& r = GetRect();
    context->ClearRect(r);
    for (size_t i = 0; i < segments_.size(); ++i) {
        const JelRect& s = rects_[i];
        if (s.left < 0)
            continue;
        context->SetFillColor(i + 1 == segments_.size() ? kAccentColor : kButtonColor);
        context->FillRoundRect(static_cast<float>(r.left + s.left), static_cast<float>(r.top + s.top),
                               static_cast<float>(Width(s)), static_cast<float>(Height(s)), 5.0f);
        context->DrawTextBox(r.left + s.left, r.top + s.top, Width(s), Height(s), segments_[i].c_str(), kFont,
                             kTextColor, 0, true, kTextSize);
    }
}

bool CJelPathBar::OnLButtonDown(CJelMouse*, int x, int y, int) {
    for (size_t i = 0; i < rects_.size(); ++i) {
        const JelRect& s = rects_[i];
        // A hidden segment's left equals its right, so no point falls inside it. The index
        // reported counts hidden segments too.
        if (x >= s.left && x < s.right && y >= s.top && y < s.bottom) {
            if (CJelControlListener* listener = GetListener())
                listener->OnValueChanged(this, static_cast<int>(i));
            return true;
        }
    }
    return true;
}

// --- the name field ---

void CJelFileNameField::OnTextEngineCommit(CJelEditTextEngine* engine) {
    // The listener gets a copy, which stays valid if it changes the field's text while answering.
    const std::string text = engine->GetText();
    if (CJelControlListener* listener = GetListener())
        listener->OnDataChanged(this, text.c_str());
}

void CJelFileNameField::OnTextEngineCancel(CJelEditTextEngine*) {
    if (onEscape)
        onEscape();
}

bool CJelFileNameField::DoKeyDown(int character, int virtualKey, int modifiers) {
    // Outside an edit, or with no handler set, the arrows go to the base class like other keys.
    if (IsEditing() && (character == kJelCharUp || character == kJelCharDown) && onArrow) {
        onArrow(character == kJelCharUp ? -1 : 1);
        return true;
    }
    return CJelCtrlCharEditText::DoKeyDown(character, virtualKey, modifiers);
}

void CJelFileNameField::DoKillKeyFocus() {
    // Both are read before the base class handles the loss of focus, so that the text can be put
    // back whatever happens to the field there.
    const std::string text = GetText();
    const bool editing = IsEditing();
    CJelCtrlCharEditText::DoKillKeyFocus();
    if (editing)
        SetText(text.c_str(), true);
}
