// An on-screen music keyboard. The image is cut into vertical segments; each segment exists in 8
// versions (rows of the image), one per combination of the up to three pressed notes that overlap
// it (state bits 1, 2 and 4). Clicks and slides report notes to the listener, note-on with
// kJelPressFlag; the owner lights keys by setting the same values back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/Control.h"

struct KeyboardSegment {
    int32_t left, top, right, bottom; // within the image; only left and right are used
};

struct KeyboardNote {
    int32_t segment;
    int32_t secondSegment; // -1: none
    int32_t stateBit; // 1, 2 or 4
};

struct KeyboardDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // 0: the key bitmap's width, and its height / 8
    CJelBmp* m_pBmpKeys = nullptr;
    int32_t noteCount = 0;
    int32_t segmentCount = 0;
    const KeyboardSegment* segments = nullptr;
    const KeyboardNote* notes = nullptr;
    // One byte per pixel of the control, row by row: the note offset under it, 255 = no key.
    const uint8_t* hitMap = nullptr;
    int32_t firstNote = 0; // MIDI note of offset 0
};

class CJelCtrlKeyboard : public CJelControl {
public:
    static constexpr int kNoKey = 255;
    static constexpr int32_t kSegmentNeedsDrawing = static_cast<int32_t>(0x80000000u);
    // Answers the note offset under a control-local point, or kNoKey.
    using HitFunction = std::function<int(int x, int y)>;

    ~CJelCtrlKeyboard() override;

    using CJelControl::Create;
    virtual bool Create(const KeyboardDescriptor* descriptor, ControlKind kind, int index);
    // The note offset under the control-local point, which also becomes the current one; -1 over
    // no key, outside the control, or without a hit map or function.
    virtual int HitTestKey(int x, int y);
    // Used when the descriptor has no hit map.
    virtual void SetHitFunction(HitFunction function);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    // Only the segments marked for drawing are drawn, and only their extent is invalidated.
    void Update(bool force, bool now) override;
    // value: a MIDI note, with kJelPressFlag to light it and without to put it out.
    void SetValue(int value, bool redraw) override;

    // Bits 0-2 the state row, kSegmentNeedsDrawing when it waits for Draw.
    int32_t GetSegmentState(int segment) const;
    // Horizontal extent (control-local) of the segments the last Update drew.
    const JelRect& GetDrawnArea() const { return drawn_; }

private:
    int NoteUnder(int x, int y) const;
    void Report(int offset, bool on);

    KeyboardDescriptor descriptor_;
    int32_t current_ = kNoKey;
    int32_t lastSounded_ = kNoKey;
    std::vector<int32_t> segmentStates_;
    JelRect drawn_{};
    HitFunction hitFunction_;
};
