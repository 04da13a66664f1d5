// The base of every on-screen control: a rectangle inside one window layer that draws into the
// layer's offscreen, takes the mouse events the layer hands on, the keys while it holds the key
// focus, and drags. A control never changes the program state itself: it reports to its one
// listener (the panel or layer that made it), which decides and writes the value back.
#pragma once

#include <cstdint>

#include "framework/DrawContext.h"
#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/Utilities.h"

class CJelBmp;
class CJelControl;
class CJelWindowLayer;

// A four-character code, the first character in the most significant byte.
using ControlKind = uint32_t;

struct ControlTag {
    ControlKind kind;
    int32_t index;
};

// Bit 31 of a reported value marks the start of a press (a switch) or a note-on (the keyboard).
constexpr uint32_t kJelPressFlag = 0x80000000u;

// How a control reports to its owner. Every operation receives the control first; the mouse and
// key questions are asked before the control handles the event, and true takes it from the control.
class CJelControlListener {
public:
    virtual ~CJelControlListener() = default;
    virtual void OnValueChanged(CJelControl*, int /*value*/) {}
    virtual void OnDataChanged(CJelControl*, const void* /*data*/) {}
    // A Command-click on a control that can reset: true makes it take *value.
    virtual bool GetDefaultValue(CJelControl*, int* /*value*/) { return false; }
    virtual void OnBeginEdit(CJelControl*) {}
    virtual void OnEndEdit(CJelControl*) {}
    virtual bool OnLButtonDown(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnLButtonDblClk(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnLButtonUp(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnRButtonDown(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnRButtonUp(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnMouseMove(CJelControl*, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    virtual bool OnEditFinished(CJelControl*) { return false; }
    virtual bool OnDragEnter(CJelControl*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnDragOver(CJelControl*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnDragLeave(CJelControl*) { return false; }
    virtual bool OnDrop(CJelControl*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual void OnSetKeyFocus(CJelControl*) {}
    virtual void OnKillKeyFocus(CJelControl*) {}
    virtual bool OnKeyDown(CJelControl*, int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnSecondaryKeyDown(CJelControl*, int /*character*/, int /*virtualKey*/, int /*modifiers*/) {
        return false;
    }
    virtual bool OnKeyUp(CJelControl*, int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnChar(CJelControl*, int /*character*/) { return false; }
    // b carries a pointer for some codes (an item, a record), so both arguments are pointer-wide.
    virtual bool OnListNotify(CJelControl*, int /*code*/, intptr_t /*a*/, intptr_t /*b*/) { return false; }
};

namespace y5 {

// The drag factor of events `now` ms apart from *lastEventTime (which becomes now): 50 / min(dt,
// 1600) for at least 101 ms, 1.0 for faster ones (and when the clock went back), 0.1 with Shift.
float AccelerationFactor(uint32_t* lastEventTime, uint32_t now, int modifiers);

} // namespace y5

class CJelControl : public CJelMouseListener,
                    public CJelKeyListener,
                    public CJelKeyFocusListener,
                    public CJelDragListener {
public:
    static constexpr JelColor kDefaultFocusColor = 0xFFBDFF00;

    CJelControl() = default;
    ~CJelControl() override;

    CJelControl(const CJelControl&) = delete;
    CJelControl& operator=(const CJelControl&) = delete;

    // The left-button and move entries of the capture path: screen point to control coordinates.
    // Presses and releases are refused while disabled; moves are not.
    bool HandleLButtonDown(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;
    bool HandleLButtonDblClk(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;
    bool HandleLButtonUp(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;
    bool HandleMouseMove(CJelMouse* mouse, int screenX, int screenY, int modifiers) override;
    using CJelMouseListener::HandleLButtonDblClk;
    using CJelMouseListener::HandleLButtonDown;
    using CJelMouseListener::HandleLButtonUp;
    using CJelMouseListener::HandleMouseMove;

    virtual void ResetParam() {}
    // Visible and enabled are left to the derived creators.
    virtual bool Create(int x, int y, int width, int height, ControlTag tag);
    virtual void Destroy();
    // Both return whether the control is in a layer.
    virtual bool Move(int x, int y, bool redraw);
    virtual bool Resize(int width, int height, bool redraw);
    virtual void Draw(CJelDrawContext* context, bool now);
    virtual void DrawFocusFrame(CJelDrawContext* context);
    virtual void Erase(CJelDrawContext* /*context*/, bool /*now*/) {}
    // Draws a dirty (or forced) visible control, or erases a hidden one once, and invalidates its
    // region in the layer.
    virtual void Update(bool force, bool now);
    virtual void SetDirty(bool dirty) { dirty_ = dirty; }
    virtual bool IsDirty() const { return dirty_; }
    virtual void Idle(uint32_t tick) { OnIdle(tick); }
    virtual void OnIdle(uint32_t /*tick*/) { Update(false, false); }
    virtual void SetBitmap(CJelBmp* /*bitmap*/, bool /*redraw*/) {}
    virtual void Show(bool redraw);
    virtual void Hide(bool redraw);

    void OnSetKeyFocus(CJelKeyFocus* focus) override;
    void OnKillKeyFocus(CJelKeyFocus* focus) override;
    bool OnKeyDown(CJelKeyFocus* focus, int character, int virtualKey, int modifiers) override;
    bool OnSecondaryKeyDown(CJelKeyFocus* focus, int character, int virtualKey, int modifiers) override;
    bool OnKeyUp(CJelKeyFocus* focus, int character, int virtualKey, int modifiers) override;
    bool OnChar(CJelKeyFocus* focus, int character) override;
    bool HitTest(CJelKeyFocus* focus, int screenX, int screenY) override;
    using CJelKeyListener::OnKeyDown;
    using CJelKeyListener::OnKeyUp;

    virtual float GetFloatValue() const { return floatValue_; }
    virtual void SetFloatValue(float value) { floatValue_ = value; }
    virtual float GetFloatMin() const { return floatMin_; }
    virtual void SetFloatMin(float value) { floatMin_ = value; }
    virtual float GetFloatMax() const { return floatMax_; }
    virtual void SetFloatMax(float value) { floatMax_ = value; }
    // The base stores the value as given, unclamped; derived controls clamp to their range.
    virtual int GetValue() const { return value_; }
    virtual void SetValue(int value, bool /*redraw*/) { value_ = value; }
    virtual int GetMin() const { return min_; }
    virtual void SetMin(int value) { min_ = value; }
    virtual int GetMax() const { return max_; }
    virtual void SetMax(int value) { max_ = value; }
    virtual const char* GetText() const { return nullptr; }
    virtual void SetText(const char* /*text*/, bool /*redraw*/) {}
    virtual void DetachLayer(CJelWindowLayer* /*layer*/) { layer_ = nullptr; }

    // Drags in control coordinates, called by the layer.
    virtual bool OnCtrlDragEnter(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnCtrlDragOver(void*, const CJelDragData*, int, int, int, int*) { return false; }
    virtual bool OnCtrlDragLeave(void*) { return false; }
    virtual bool OnCtrlDrop(void*, const CJelDragData*, int, int, int, int*) { return false; }

    virtual void DoEnable(bool /*redraw*/) {}
    virtual void DoDisable(bool /*redraw*/) {}
    virtual void DoSetKeyFocus() {}
    virtual void DoKillKeyFocus() {}
    // The control's own key handling, when the listener did not take the key.
    virtual bool DoKeyDown(int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool DoSecondaryKeyDown(int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool DoKeyUp(int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool DoChar(int /*character*/) { return false; }

    void Enable(bool redraw);
    void Disable(bool redraw);
    // -1 releases the focus; any other index takes it and records the sub-position.
    void SetKeyFocus(int index);
    // Null: whoever holds the window's key focus.
    void KillKeyFocus(CJelKeyFocusListener* listener);
    bool HasKeyFocus() const;
    void DropKeyFocus();
    void SetFrameMargin(int margin);
    bool ControlToScreen(JelPoint& p) const;
    void ApplyCursor();
    float GetAccelerationFactor();
    float GetAcceleratedStep(int step, int modifiers);

    const JelRect& GetRect() const { return rect_; }
    const JelRect& GetFrameRect() const { return frameRect_; }
    const ControlTag& GetTag() const { return tag_; }
    CJelControlListener* GetListener() const { return listener_; }
    void SetListener(CJelControlListener* listener) { listener_ = listener; }
    CJelWindowLayer* GetLayer() const { return layer_; }
    void SetLayer(CJelWindowLayer* layer) { layer_ = layer; }
    bool IsCreated() const { return created_; }
    bool IsVisible() const { return visible_; }
    bool IsEnabled() const { return enabled_; }
    bool IsDragTarget() const { return dragTarget_; }
    void SetDragTarget(bool target) { dragTarget_ = target; }
    bool TakesFocusOnClick() const { return focusOnClick_; }
    void SetTakesFocusOnClick(bool takes) { focusOnClick_ = takes; }
    bool IsErasePending() const { return erasePending_; }
    int GetCursorId() const { return cursorId_; }
    void SetCursorId(int id) { cursorId_ = id; }
    JelColor GetFocusColor() const { return focusColor_; }
    void SetFocusColor(JelColor color) { focusColor_ = color; }
    int GetKeyFocusIndex() const { return keyFocusIndex_; }
    // Bitmaps of a disabled control are drawn with this opacity.
    float GetDrawOpacity() const { return enabled_ ? 1.0f : disabledOpacity_; }
    void SetDisabledOpacity(float opacity) { disabledOpacity_ = opacity; }
    int GetFrameMargin() const { return frameMargin_; }
    bool Contains(int x, int y) const {
        return x >= rect_.left && x < rect_.right && y >= rect_.top && y < rect_.bottom;
    }

private:
    template <typename Local> bool FromScreen(int screenX, int screenY, Local local);
    void UpdateFrameRect();
    void ReleaseFocusOfLayer();

    JelRect rect_{};
    JelRect frameRect_{};
    ControlTag tag_{0, 0};
    CJelControlListener* listener_ = nullptr;
    CJelWindowLayer* layer_ = nullptr;
    float floatValue_ = 0.0f;
    float floatMin_ = 0.0f;
    float floatMax_ = 1.0f;
    int32_t value_ = 0;
    int32_t min_ = 0;
    int32_t max_ = 1;
    bool created_ = false;
    bool visible_ = false;
    bool enabled_ = false;
    bool focusOnClick_ = false;
    bool dirty_ = true;
    bool erasePending_ = false;
    int32_t cursorId_ = -1;
    bool dragTarget_ = false;
    JelColor focusColor_ = kDefaultFocusColor;
    int32_t keyFocusIndex_ = -1;
    float disabledOpacity_ = 0.5f;
    uint32_t lastEventTime_ = 0;
    int32_t frameMargin_ = 0;
};
