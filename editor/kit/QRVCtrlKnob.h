// The rotary knob of the edit panels and the global page: a meter bitmap with the lit ring, the
// unlit parts of the ring painted over it in a flat colour so that only the segment between the
// centre value and the value stays lit, a cover bitmap on top and a small value text box that the
// owner fills and that can be edited in place. Vertical drags propose values (faster when the
// mouse moves quickly, finer with Shift), arrow keys step; the knob shows a value only when its
// owner sets it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVEntryControl.h"

class CQRVCtrlKnob : public CQRVEntryControl {
public:
    CQRVCtrlKnob() = default;
    ~CQRVCtrlKnob() override;

    using CJelControl::Create;
    // False without a descriptor, a cover or a meter bitmap.
    bool Create(const KnobDescriptor* descriptor, ControlKind kind, int index);
    void SetTextBoxSize(int width, int height);
    // Takes the key focus for editing and, when not editing yet, starts with the text (null: the
    // engine's current text) and the caret at its end.
    void BeginTextEdit(const char* text);
    void SetSubValue(int value, bool redraw);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void DrawFocusFrame(CJelDrawContext* context) override;
    void SetBitmap(CJelBmp* bitmap, bool redraw) override;
    const char* GetText() const override { return valueText_.c_str(); }
    void SetText(const char* text, bool redraw) override;

    // What the owners set after creation besides the veil and the characters: the fill of the text
    // box while disabled (0 none), the value text's alignment, and whether a double click edits
    // only inside the text box.
    void SetDisabledTextFill(JelColor color) { disabledTextFill_ = color; }
    JelColor GetDisabledTextFill() const { return disabledTextFill_; }
    void SetTextAlign(int align) { textAlign_ = align; }
    int GetTextAlign() const { return textAlign_; }
    void SetTextBoxOnlyDoubleClick(bool on) { textBoxOnlyDoubleClick_ = on; }
    bool IsTextBoxOnlyDoubleClick() const { return textBoxOnlyDoubleClick_; }

    int GetDragState() const { return dragState_; }
    int GetSubValue() const { return subValue_; }
    int GetCentreValue() const { return centreValue_; }
    JelRect GetTextBox() const; // layer coordinates
    const KnobDescriptor& GetDescriptor() const { return descriptor_; }

protected:
    // The ring, the second value, the veil, the cover and the text over whatever lies below.
    void DrawKnob(CJelDrawContext* context, JelColor veil);
    // What lies under the meter; the product knob paints its part of the owner's background.
    virtual void DrawBackground(CJelDrawContext* /*context*/) {}
    // Styles the text engine for a box of this size, leaving the drawn text box as it is.
    void StyleEngineBox(int width, int height);
    int KeyStep() const override { return descriptor_.keyStep; }
    // Characters 2 and 4 that lead a committed text become "+" and "-".
    void AdjustCommittedText(std::string& text) override;

private:
    float AngleOf(int value) const;
    bool InMeter(int x, int y) const;
    bool InTextBox(int x, int y) const;
    void DrawRing(CJelDrawContext* context, float cx, float cy);
    void DrawSubValue(CJelDrawContext* context, float cx, float cy);
    void DrawText(CJelDrawContext* context, JelColor veil);

    KnobDescriptor descriptor_;
    int32_t centreValue_ = 0;
    int32_t meterW_ = 0, meterH_ = 0;
    int32_t charWidth_ = 0, fontSize_ = 0;
    int32_t textBoxW_ = 0, textBoxH_ = 0;
    int32_t subValue_ = 0;
    bool hasText_ = false;
    std::string valueText_;
    int32_t dragState_ = 0; // 0 idle, 1 from the meter, 2 from the text box
    int32_t lastReported_ = 0;
    float accumulator_ = 0.0f;
    JelPoint lastPoint_{0, 0};
    uint32_t lastMoveTime_ = 0;
    JelColor disabledTextFill_ = 0;
    int32_t textAlign_ = kKnobTextCentred;
    bool textBoxOnlyDoubleClick_ = false;
};
