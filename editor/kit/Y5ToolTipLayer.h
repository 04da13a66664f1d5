// The value tip: a small overlay of one or two lines of white monospaced text on translucent
// black inside a white border. The layer manager writes the lines, then shows, moves, raises and
// hides the layer on its idle pass; the layer keeps the text and draws itself when it changed.
#pragma once

#include <cstdint>

#include "editor/kit/Y5LayerBase.h"

class CY5ToolTipLayer : public CY5LayerBase {
public:
    static constexpr int kLineCount = 5;     // lines kept; only 0 and 1 are measured and drawn
    static constexpr int kLineCapacity = 32; // characters per line
    static constexpr int kMaxShownLines = 2;
    static constexpr int kMarginLeft = 4; // pixels
    static constexpr int kMarginTop = 4;
    static constexpr int kMarginRight = 2;
    static constexpr int kMarginBottom = 2;
    static constexpr float kFontSize = 24.0f; // "Menlo"
    static constexpr int kLayerWidth = 340;
    static constexpr int kLayerHeight = 100;

    CY5ToolTipLayer();

    bool OnCreate() override;
    bool OnDestroy() override { return true; }
    void GetLayerRect(JelRect* rect) override;
    void OnPreIdle() override;
    void OnDraw() override;
    virtual void SetDirty(bool flag) { dirty_ = flag; }

    // Line 0..4 (others are ignored) takes at most 32 characters of text.
    void SetLine(int line, const char* text, bool redraw);
    // At most 32; the drawn size comes from the measured text, not from this.
    void SetTextWidth(int characters, bool redraw);
    void SetLineCount(int lines, bool redraw); // at most 2

    const char* GetLine(int line) const { return line >= 0 && line < kLineCount ? lines_[line] : nullptr; }
    int GetTextWidth() const { return textWidth_; }
    int GetLineCount() const { return lineCount_; }
    bool IsDirty() const { return dirty_; }
    // The drawn box, from lines 0 and 1 whatever the line count.
    JelTextSize GetTipSize() const;

private:
    void StoreLimited(int& field, int value, int limit, bool redraw);

    char lines_[kLineCount][kLineCapacity + 1] = {};
    int textWidth_ = kLineCapacity;
    int lineCount_ = kMaxShownLines;
    bool dirty_ = false;
};
