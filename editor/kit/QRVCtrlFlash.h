// A light that flashes and fades: SetValue(v) lights frame v - 1 of its strip at the next idle,
// and the light falls one frame every step milliseconds down to frame 0. The incoming-MIDI
// indicator of each track strip is one.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Control.h"

struct FlashDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0;     // 0: the strip's width, and its height / (frame count + 1)
    CJelBmp* strip = nullptr; // required: frame count + 1 images stacked vertically, the last one disabled
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    CJelBmp* backgroundBitmap = nullptr; // required
    int32_t frameCount = 1;              // at least 1
    int32_t unused = 0;
    int32_t step = 1;                // milliseconds per frame, at least 1
    const int32_t* values = nullptr; // frame count values, copied, not used
};

class CQRVCtrlFlash : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const FlashDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;
    // Starts the countdown at step x v - 1 (v held to 0..frame count); the stored value stays.
    void SetValue(int value, bool redraw) override;
    void OnIdle(uint32_t elapsed) override;
    void DoEnable(bool redraw) override;
    void DoDisable(bool redraw) override;
    void Draw(CJelDrawContext* context, bool now) override;

    int GetFrame() const { return frame_; }
    int GetCountdown() const { return countdown_; }

private:
    FlashDescriptor d_;
    std::vector<int32_t> values_;
    int32_t countdown_ = 0;
    int32_t frame_ = 0;
};
