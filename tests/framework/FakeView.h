// A platform view without a display: it records the redraw marks it is asked for and places the
// view at a fixed offset on the screen.
#pragma once

#include <vector>

#include "framework/PlatformView.h"

namespace y5test {

class FakeView : public y5::JelView {
public:
    static constexpr int kScreenX = 1000;
    static constexpr int kScreenY = 500;

    FakeView(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void SetScale(float scale) override { scale_ = scale; }
    void MarkForRedraw(const JelRect* r) override { marks.push_back(r ? *r : JelRect{0, 0, width_, height_}); }
    bool ScreenToView(JelPoint& p) const override {
        p.x -= kScreenX;
        p.y -= kScreenY;
        return true;
    }
    bool ViewToScreen(JelPoint& p) const override {
        p.x += kScreenX;
        p.y += kScreenY;
        return true;
    }
    bool IsHidden() const override { return hidden; }
    bool IsPointerInside() const override { return false; }
    void Bind(CJelWindow* window) override { bound = window; }
    void TakeKeyFocus(CJelKeyFocus* focus) override { keyFocus = focus; }

    std::vector<JelRect> marks;
    bool hidden = false;
    CJelWindow* bound = nullptr;
    CJelKeyFocus* keyFocus = nullptr;
    float scale_ = 1.0f;

private:
    int width_;
    int height_;
};

} // namespace y5test

// Rectangles compare by value in the tests (found by lookup on JelRect, a global type).
inline bool operator==(const JelRect& a, const JelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
