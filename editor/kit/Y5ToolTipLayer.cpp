#include "editor/kit/Y5ToolTipLayer.h"

#include <algorithm>
#include <cstring>

#include "framework/OffscreenContext.h"

namespace {

constexpr const char* kFont = "Menlo";
constexpr JelColor kBorderColor = 0xffffffff;
constexpr JelColor kBoxColor = 0xcf000000;
constexpr JelColor kTextColor = 0xffffffff;
constexpr int kBorder = 2;
constexpr int kLineGap = 2;

} // namespace

CY5ToolTipLayer::CY5ToolTipLayer() = default;

bool CY5ToolTipLayer::OnCreate() {
    for (int line = 0; line < 3; ++line)
        SetLine(line, " ", false);
    return true;
}

void CY5ToolTipLayer::GetLayerRect(JelRect* rect) {
    SetRect(rect, 0, 0, kLayerWidth, kLayerHeight);
}

void CY5ToolTipLayer::OnPreIdle() {
    if (dirty_) {
        // Cleared as the request is handed on, so a later change can raise it again.
        dirty_ = false;
        needsRedraw_ = true;
    }
}

void CY5ToolTipLayer::SetLine(int line, const char* text, bool redraw) {
    if (line < 0 || line >= kLineCount)
        return;
    // Null text gives an empty line. Longer text is cut at 32, and the terminator then goes to
    // index 32, the last of the row's 33 bytes.
    const size_t length = text ? strnlen(text, kLineCapacity) : 0;
    std::memcpy(lines_[line], text ? text : "", length);
    lines_[line][length] = 0;
    if (redraw)
        SetDirty(true);
}

// A changed value marks the layer dirty; redraw marks it in any case.
void CY5ToolTipLayer::StoreLimited(int& field, int value, int limit, bool redraw) {
    // Asking for 5 lines with a limit of 2 stores 2; if 2 was already held, only redraw marks the
    // layer.
    const int limited = std::min(value, limit);
    if (limited != field) {
        field = limited;
        SetDirty(true);
    }
    if (redraw)
        SetDirty(true);
}

void CY5ToolTipLayer::SetTextWidth(int characters, bool redraw) {
    StoreLimited(textWidth_, characters, kLineCapacity, redraw);
}

void CY5ToolTipLayer::SetLineCount(int lines, bool redraw) {
    StoreLimited(lineCount_, lines, kMaxShownLines, redraw);
}

JelTextSize CY5ToolTipLayer::GetTipSize() const {
    const JelTextSize first = CJelDrawContext::MeasureText(lines_[0], kFont, kFontSize);
    const JelTextSize second = CJelDrawContext::MeasureText(lines_[1], kFont, kFontSize);
    int height = kMarginTop + kMarginBottom;
    if (lines_[0][0])
        height += first.height + kLineGap;
    if (lines_[1][0])
        height += second.height;
    return {std::max(first.width, second.width) + kMarginLeft + kMarginRight, height};
}

void CY5ToolTipLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context)
        return;
    const JelTextSize box = GetTipSize();
    context->ClearRect(0, 0, GetWidth(), GetHeight());
    context->SetFillColor(kBorderColor);
    context->FillRoundRect(0.0f, 0.0f, static_cast<float>(box.width), static_cast<float>(box.height), 0.0f);
    const int innerWidth = box.width - 2 * kBorder, innerHeight = box.height - 2 * kBorder;
    // Emptying the inside leaves a 2-pixel frame; otherwise the translucent box colour would lie
    // over the white fill. A 100 by 64 box has a 96 by 60 inside.
    context->ClearRect(kBorder, kBorder, innerWidth, innerHeight);
    context->SetFillColor(kBoxColor);
    context->FillRoundRect(static_cast<float>(kBorder), static_cast<float>(kBorder), static_cast<float>(innerWidth),
                           static_cast<float>(innerHeight), 0.0f);
    int y = kMarginTop;
    for (int line = 0; line < lineCount_; ++line) {
        const int height = CJelDrawContext::MeasureText(lines_[line], kFont, kFontSize).height;
        context->DrawTextBox(kMarginLeft, y, box.width - (kMarginLeft + kMarginRight), height, lines_[line], kFont,
                             kTextColor, 1, false, kFontSize);
        y += height + (line >= 1 ? kLineGap : 0);
    }
    Invalidate();
}
