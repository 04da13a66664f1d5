// A vertical wheel drawn from a strip of frames: a vertical drag proposes values (upwards raises
// them), and a wheel with a return value proposes it when the press ends (a pitch-bend wheel).
#pragma once

#include <cstdint>

#include "framework/Control.h"

struct WheelDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // 0: the frame bitmap's width, and its height / frame count
    CJelBmp* frameBitmap = nullptr;
    CJelBmp* backgroundBitmap = nullptr;
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    int32_t frameCount = 0;
    int32_t min = 0, max = 0;
    int32_t stepPerPixel = 1; // value change per pixel of drag without Shift
    int32_t returnValue = 0;
    uint8_t returnOnRelease = 0;
    uint8_t reserved[3] = {};
};

class CJelCtrlWheel : public CJelControl {
public:
    using CJelControl::Create;
    // False for a missing descriptor or frame bitmap, and for a frame count or step below 1 or an
    // empty range, which would leave no frame to draw or no step to drag by.
    bool Create(const WheelDescriptor* descriptor, ControlKind kind, int index);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void SetValue(int value, bool redraw) override;

    // Frames are chosen from the maximum downwards.
    virtual void SetReversed(bool reversed);
    // Height of the drawn part from the top; -1 draws the whole control.
    virtual void SetSectionHeight(int height);

    int GetFrameIndex() const;

private:
    WheelDescriptor descriptor_;
    JelPoint point_{};
    int32_t dragValue_ = 0;
    int32_t lastReported_ = 0;
    uint8_t reversed_ = 0;
    int32_t sectionHeight_ = -1;
};
