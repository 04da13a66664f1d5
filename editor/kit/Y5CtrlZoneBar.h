// A range with a bottom and a top end, such as a key zone or a velocity zone: the lit part of a
// meter between the ends, optional note marks per value (incoming notes), and two value boxes
// that show the ends as numbers or note names. The ends are dragged on the bar, dragged
// vertically on their boxes, stepped with the arrow keys, or typed after a double click on a box.
// Every change is proposed to the listener as a ZoneBarReport {end, value}; the bar shows only
// what its owner writes back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/GraphDescriptors.h"
#include "framework/Control.h"
#include "framework/EditTextEngine.h"

class CY5CtrlZoneBar : public CJelControl, public CJelEditTextEngineListener {
public:
    // The key-focus index names the focused part.
    static constexpr int kFocusBottomBox = 0x400;
    static constexpr int kFocusTopBox = 0x401;
    static constexpr int kFocusBottomEnd = 0x402;
    static constexpr int kFocusTopEnd = 0x403;
    // What a double click landed on, kept for the listener.
    enum DoubleClickTarget : int { kTargetBar = 0, kTargetBottomBox = 1, kTargetTopBox = 2 };
    // The drag in progress.
    enum DragMode : int { kDragNone, kDragBottomEnd, kDragTopEnd, kDragBottomBox, kDragTopBox };
    // SetText's record: {operation, value}, the operations in this order.
    enum Operation : int32_t { kOpSetBottom, kOpSetTop, kOpMarkOn, kOpMarkOff, kOpClearMarks };
    struct TextRecord {
        int32_t operation;
        int32_t value;
    };
    static constexpr JelColor kTextColor = 0xFFFFFFFF;

    CY5CtrlZoneBar();
    ~CY5CtrlZoneBar() override;

    using CJelControl::Create;
    // False when the descriptor or one of its three bitmaps is null. Bottom starts at the minimum
    // and top at the maximum.
    bool Create(const ZoneBarDescriptor* descriptor, ControlKind kind, int index);
    void Destroy() override;

    // Each clamps to the range; redraw marks the bar dirty.
    void SetBottomValue(int value, bool redraw);
    void SetTopValue(int value, bool redraw);
    // A note mark shows a value cell in the inside or outside colour; off and clear hide it.
    void MarkNoteOn(int value, bool redraw);
    void MarkNoteOff(int value, bool redraw);
    void ClearNoteMarks(int ignored, bool redraw);
    // One of the five operations above from a TextRecord; other operations do nothing.
    void SetText(const char* record, bool redraw) override;
    // When not editing yet: editing on with the text (if given), the caret at its end, all selected.
    void BeginTextEdit(const char* text);
    void SelectAllText();
    // The value boxes' size, shared by both (not in the descriptor); the text style follows it.
    void SetValueBoxSize(int width, int height);
    // The owner may end an edit without a report (the MIDI page does before a learned value).
    void SetEditing(bool editing);
    bool IsEditing() const { return editing_; }
    CJelEditTextEngine* GetEngine() const { return engine_.get(); }

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Draw(CJelDrawContext* context, bool now) override;
    void DrawFocusFrame(CJelDrawContext* context) override;
    void OnIdle(uint32_t tick) override;
    void DoKillKeyFocus() override;
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoSecondaryKeyDown(int character, int virtualKey, int modifiers) override;
    bool DoChar(int character) override;

    void OnTextEngineRedraw(CJelEditTextEngine* engine) override;
    void OnTextEngineCommit(CJelEditTextEngine* engine) override;
    void OnTextEngineCancel(CJelEditTextEngine* engine) override;

    // The text a box shows for a value: "Off" or "%03d", or the note name.
    static void FormatValue(char* out, int size, int value, int textMode);

    const ZoneBarDescriptor& GetDescriptor() const { return d_; }
    int GetBottomValue() const { return bottom_; }
    int GetTopValue() const { return top_; }
    int GetMark(int value) const;
    int GetDoubleClickTarget() const { return doubleClickTarget_; }
    int GetDragMode() const { return dragMode_; }
    int GetBoxWidth() const { return boxWidth_; }
    int GetBoxHeight() const { return boxHeight_; }

protected:
    virtual void DrawZone(CJelDrawContext* context);
    virtual void DrawNoteMarks(CJelDrawContext* context);
    virtual void DrawValueTexts(CJelDrawContext* context);

private:
    bool InBar(int x, int y) const;
    bool InBox(int boxX, int boxY, int x, int y) const;
    void Report(int end, int value);
    void EndEdit();
    void TakeFocus(int index);
    void TakeCapture(CJelMouse* mouse);
    void PressBox(CJelMouse* mouse, bool top, int x, int y, int modifiers);

    ZoneBarDescriptor d_;
    int boxWidth_ = 0, boxHeight_ = 0;
    int bottom_ = 0, top_ = 0;
    std::vector<int32_t> marks_; // 1 marked, -1 released, 0 clear
    std::unique_ptr<CJelEditTextEngine> engine_;
    bool editing_ = false;
    int dragMode_ = kDragNone;
    int doubleClickTarget_ = kTargetBar;
    JelPoint press_{0, 0};
    int lastValue_ = 0;
    float accumulator_ = 0.0f;
    uint32_t lastEventTime_ = 0;
};
