// The framework's clickable bitmap controls: a push button, a push button drawn as a rounded
// rectangle with a label, a multi-state switch and a vertical slide switch. Bitmap strips hold
// their frames stacked vertically, state 0 on top. None of them changes its value on a click: the
// owner hears the click through its listener and sets the value back.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Control.h"

struct ButtonDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // 0: the frame bitmap's width, and its height / (2 x state count)
    CJelBmp* frameBitmap = nullptr; // two frames per state: normal, then pressed
    CJelBmp* backgroundBitmap = nullptr;
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    int32_t stateCount = 1;
};

struct SwitchDescriptor {
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0; // 0: the bitmap's width, and its height / frame count (slide switch: / state count)
    CJelBmp* frameBitmap = nullptr;
    CJelBmp* backgroundBitmap = nullptr;
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
    int32_t stateCount = 0; // the slide switch's number of positions
    uint8_t oneFramePerState = 0; // switch only: no pressed frames
    uint8_t disabledFrame = 0; // switch only: the strip ends with the disabled look
};

struct TextButtonDescriptor {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t cornerRadius = 0;
    const char* fontName = "Arial";
    int32_t fontSize = 20; // points
    JelColor fillColor = 0xFFFFFFFF, pressedFillColor = 0xFF000000;
    JelColor textColor = 0xFF000000, pressedTextColor = 0xFF000000;
    CJelBmp* backgroundBitmap = nullptr;
    const char* label = "";
    int32_t backgroundSourceX = 0, backgroundSourceY = 0;
};

// Reports its value when released over itself; moving off the button before the release cancels.
class CJelCtrlButton : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const ButtonDescriptor* descriptor, ControlKind kind, int index);
    void SetBackgroundColor(JelColor color);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void SetValue(int value, bool redraw) override;

    bool IsPressed() const { return pressed_ != 0; }
    const ButtonDescriptor& GetDescriptor() const { return descriptor_; }

private:
    ButtonDescriptor descriptor_;
    uint32_t pressed_ = 0;
    JelColor backgroundColor_ = 0;
};

// The push button of CJelCtrlButton drawn without a frame strip; its value is 0 or 1.
class CJelCtrlTextButton : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const TextButtonDescriptor* descriptor, ControlKind kind, int index);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void SetValue(int value, bool redraw) override;

    bool IsPressed() const { return pressed_ != 0; }
    const std::string& GetLabel() const { return label_; }

private:
    TextButtonDescriptor descriptor_;
    std::string fontName_ = "Arial";
    std::string label_;
    uint32_t pressed_ = 0;
};

// Reports value | kJelPressFlag when pressed and the plain value when the press ends, between
// OnBeginEdit and OnEndEdit. SetValue with kJelPressFlag shows the pressed frame.
class CJelCtrlSwitch : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const SwitchDescriptor* descriptor, ControlKind kind, int index);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void ResetParam() override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void SetValue(int value, bool redraw) override;
    // Space acts as a press start while the toggle is on; the key stays unconsumed.
    bool DoChar(int character) override;
    // Another strip of the same layout (a null bitmap is ignored).
    void SetBitmap(CJelBmp* bitmap, bool redraw) override;

    void SetSpaceToggle(bool on) { spaceToggle_ = on ? 1 : 0; }
    bool IsPressed() const { return pressed_ != 0; }
    int GetFrameCount() const { return frameCount_; }
    // The strip frame drawn for the current value, pressed mark and enabling.
    int GetFrameIndex() const;

private:
    bool HoldsCapture() const;

    CJelBmp* frameBitmap_ = nullptr;
    CJelBmp* backgroundBitmap_ = nullptr;
    int32_t backgroundSourceX_ = 0, backgroundSourceY_ = 0;
    int32_t stateCount_ = 0;
    uint8_t oneFramePerState_ = 0;
    uint8_t disabledFrame_ = 0;
    uint8_t spaceToggle_ = 0;
    int32_t frameCount_ = 0;
    uint32_t pressed_ = 0;
};

// Proposes the position under the pointer while pressed; the top of the control is the maximum.
class CJelCtrlSlideSwitch : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const SwitchDescriptor* descriptor, ControlKind kind, int index);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void SetValue(int value, bool redraw) override;

private:
    void ProposePosition(int y);

    SwitchDescriptor descriptor_;
};
