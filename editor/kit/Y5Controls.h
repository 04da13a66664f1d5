// The product's small controls over the framework's: the switch that lets its owner see drops,
// releases and moves; the ghost, an invisible click area over the owner's bitmap; the
// controller-number display of the controller-map overlays, which can blink; and the product
// knob, which repaints its part of the owner's background under itself.
#pragma once

#include <cstdint>
#include <string>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "framework/Buttons.h"
#include "framework/Control.h"

class CY5CtrlSwitch : public CJelCtrlSwitch {
public:
    // The owner hears the release first; the switch then ends its press when it holds the mouse.
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCtrlDragEnter(void* source, const CJelDragData* items, int x, int y, int modifiers, int* effect) override;
    bool OnCtrlDragOver(void* source, const CJelDragData* items, int x, int y, int modifiers, int* effect) override;
    bool OnCtrlDragLeave(void* source) override;
    bool OnCtrlDrop(void* source, const CJelDragData* items, int x, int y, int modifiers, int* effect) override;
    // Space never presses a product switch.
    bool DoChar(int character) override;
};

// Reports a press as value | kJelPressFlag and the end of the press (the loss of the mouse) as
// the plain value, between OnBeginEdit and OnEndEdit. It draws nothing.
class CY5CtrlGhost : public CJelControl {
public:
    using CJelControl::Create;
    bool Create(const GhostRect* rect, ControlKind kind, int index);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void ResetParam() override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;

    bool IsPressed() const { return pressed_ != 0; }
    const GhostRect& GetGhostRect() const { return rect_; }

private:
    GhostRect rect_;
    uint32_t pressed_ = 0;
};

// A framed box with a controller number; while its value is 1 its fill blinks every 250 ms.
class CY5CtrlCCDisplay : public CJelControl {
public:
    static constexpr int kBlinkPeriod = 500; // ms
    static constexpr float kFontSize = 30.0f;

    using CJelControl::Create;
    // False (nothing made) for a null descriptor or glyph bitmap or a text length below 1.
    bool Create(const CCDisplayDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void Erase(CJelDrawContext* context, bool now) override;
    void OnIdle(uint32_t tick) override;
    // Any non-zero value is 1 (blinking).
    void SetValue(int value, bool redraw) override;
    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text, bool redraw) override;

    JelColor GetCurrentFill() const { return currentFill_; }

private:
    void DrawBackground(CJelDrawContext* context);

    CCDisplayDescriptor descriptor_;
    std::string text_;
    JelColor currentFill_ = 0;
    uint32_t phase_ = 0;
};

class CY5CtrlKnob : public CQRVCtrlKnob {
public:
    static constexpr JelColor kDisabledVeil = 0x7F000000;

    using CQRVCtrlKnob::Create;
    // False for a null descriptor or cover bitmap (or a missing meter).
    bool Create(const Y5KnobDescriptor* descriptor, ControlKind kind, int index);
    void Draw(CJelDrawContext* context, bool now) override;

protected:
    void DrawBackground(CJelDrawContext* context) override;

private:
    CJelBmp* background_ = nullptr;
    int32_t backgroundX_ = 0, backgroundY_ = 0;
};
