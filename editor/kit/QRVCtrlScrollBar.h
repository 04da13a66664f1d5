// The scroll bar of the browser's lists: an arrow button at each end of a track, the page area
// and a thumb sized by the page's share of the range. Arrows and page clicks repeat while held
// (first after 500 ms, then every 30 ms); the thumb follows drags. Like every control it only
// proposes values: the owner sets them back.
#pragma once

#include <cstdint>

#include "framework/Control.h"

struct ScrollBarDescriptor {
    int32_t x = 0, y = 0, w = 0, h = 0; // never taken from a bitmap
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    CJelBmp* backgroundBitmap = nullptr;
    // Required: four images stacked vertically: first button, first pressed, second, second pressed.
    CJelBmp* buttonBitmap = nullptr;
    int16_t vertical = 0;
    JelColor thumbColor = 0;
    int32_t unused = 0;
    int32_t min = 0, max = 0;
    int32_t page = 1; // the step of a page click and the visible share that sizes the thumb
    int32_t insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

class CQRVCtrlScrollBar : public CJelControl {
public:
    // The parts a press can hit.
    enum Part : int32_t { kNone = 0, kThumb = 1, kSecondButton = 2, kFirstButton = 3, kPageBefore = 4, kPageAfter = 5 };
    static constexpr int kMinThumb = 10;
    static constexpr int kFirstRepeatMs = 500, kRepeatMs = 30;

    using CJelControl::Create;
    bool Create(const ScrollBarDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;
    // Both lay the bar out again and mark it dirty when the layout changed.
    void SetMin(int value) override;
    void SetMax(int value) override;
    void SetValue(int value, bool redraw) override;
    void SetPage(int page);

    void Draw(CJelDrawContext* context, bool now) override;
    void OnIdle(uint32_t elapsed) override;
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;

    // The part under control coordinate c along the axis.
    Part HitTest(int c) const;
    bool CanScroll() const { return thumb_ < track_; }
    int GetThumbStart() const; // control coordinates along the axis
    int GetThumbLength() const { return thumb_; }
    int GetTrackLength() const { return track_; }
    int GetButtonSize() const { return buttonSize_; }
    int32_t GetPressedPart() const { return pressed_; }
    const ScrollBarDescriptor& GetDescriptor() const { return d_; }

private:
    bool Layout();
    int Extent() const;
    int InsetBefore() const { return d_.vertical ? d_.insetTop : d_.insetLeft; }
    // Clamps and reports a value that differs from the current one.
    void Propose(int value);
    bool Press(CJelMouse* mouse, int x, int y, int modifiers, bool doubleClick);

    ScrollBarDescriptor d_;
    int32_t buttonSize_ = 0;
    int32_t count_ = 0, track_ = 0, thumb_ = 0, thickness_ = 0, travel_ = 0;
    int32_t pressed_ = kNone;
    int32_t countdown_ = 0;
    int32_t lastC_ = 0;
    int32_t dragStart_ = 0;
};
