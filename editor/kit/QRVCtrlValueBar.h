// The horizontal value bar of the MIDI, track and easy pages, the Main page details and the
// master volume: a bar bitmap, a lit part of the meter drawn from an origin value towards the
// value, and a number box with zero-padded digits and an optional sign. A press on the meter
// proposes the value under the pointer, horizontal drags on the meter and vertical drags on the
// number change it, a double click on the number edits it in place, arrows step by one. Like
// every control it only proposes; its owner sets the value it shows.
#pragma once

#include <cstdint>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVEntryControl.h"

class CQRVCtrlValueBar : public CQRVEntryControl {
public:
    // Key focus indexes: the number, or the meter.
    static constexpr int kFocusNumber = 1;
    static constexpr int kFocusMeter = 1024;

    CQRVCtrlValueBar() = default;
    ~CQRVCtrlValueBar() override;

    using CJelControl::Create;
    // False without a descriptor, a bar, a meter or a glyph bitmap.
    bool Create(const ValueBarDescriptor* descriptor, ControlKind kind, int index);
    // When not editing yet: starts with the text (null: the engine's), caret at the end, all selected.
    void BeginTextEdit(const char* text);

    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnCaptureLost(CJelMouse* mouse) override;
    void Destroy() override;
    void Draw(CJelDrawContext* context, bool now) override;
    void DrawFocusFrame(CJelDrawContext* context) override;

    // The number as drawn: "%02d", or with the sign flag "+06" / "-07".
    static void FormatNumber(char* out, int size, int value, int digits, bool sign);
    // The lit part for a value: its start and width in meter pixels.
    void GetLitSpan(int value, int* start, int* width) const;
    int GetDragState() const { return dragState_; }
    const ValueBarDescriptor& GetDescriptor() const { return d_; }

    // The focus frame's geometry: around the number it starts numberMargin before the box and is
    // numberMargin wider and higher; around the meter it starts meterLeft and meterTop before it
    // and is meterRight wider and meterBottom higher. The corner marks' arms are 4 x markSize long.
    struct FocusMarks {
        int numberMargin = 2;
        int meterLeft = 3, meterTop = 3, meterRight = 5, meterBottom = 5;
        int markSize = 3;
    };
    void SetFocusMarkGeometry(const FocusMarks& marks) { marks_ = marks; }
    const FocusMarks& GetFocusMarkGeometry() const { return marks_; }

private:
    bool InMeter(int x, int y) const;
    bool InNumber(int x, int y) const;
    void TakeFocus(int index);
    void Report(int value);
    float Acceleration();

    ValueBarDescriptor d_;
    FocusMarks marks_;
    int32_t dragState_ = 0; // 0 idle, 1 on the meter, 2 on the number
    float accumulator_ = 0.0f;
    JelPoint lastPoint_{0, 0};
    int32_t lastReported_ = 0;
    uint32_t lastEventTime_ = 0;
};
