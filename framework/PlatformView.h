// The platform view under a window: one child window of the host's parent whose content has the
// unscaled size in bitmap pixels and is shown at that size times the view scale. All coordinates
// here are content coordinates (top-left origin, y downwards) unless named screen coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Utilities.h"

class CJelGuard;
class CJelKeyFocus;
class CJelWindow;

namespace y5 {

class JelView {
public:
    virtual ~JelView() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The content size keeps the origin; the shown size follows with the scale.
    virtual void SetSize(int width, int height) = 0;
    virtual void SetScale(float scale) = 0;
    // Asks the platform for a draw of r (null: the whole view) as soon as it can.
    virtual void MarkForRedraw(const JelRect* r) = 0;
    virtual bool ScreenToView(JelPoint& p) const = 0;
    virtual bool ViewToScreen(JelPoint& p) const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsPointerInside() const = 0;
    // The window that receives this view's events; null unbinds.
    virtual void Bind(CJelWindow* window) = 0;
    // Takes the platform's input focus and sends keys to `focus` (null gives the input focus back).
    // When the platform moves the input focus elsewhere, the view calls focus->KillFocus().
    virtual void TakeKeyFocus(CJelKeyFocus* focus) = 0;
    // Lets other applications drop onto the view (their drags reach the bound window) or stops it.
    virtual void AcceptDrops(bool /*accept*/) {}

    // The lock that guards what the bound window's handlers read and write (the instrument's
    // state, which other threads change too): each event is handled holding it. Null: none.
    void SetEventGuard(CJelGuard* guard) { eventGuard_ = guard; }
    CJelGuard* GetEventGuard() const { return eventGuard_; }

private:
    CJelGuard* eventGuard_ = nullptr;
};

// A key of the platform as the framework sees it: the character (0 for none; arrows 28..31) and
// the JelVirtualKey (0 for most keys).
struct JelKeyTranslation {
    int character;
    int virtualKey;
};
// From an X keysym and the character it types (0 for none).
JelKeyTranslation TranslateKeysym(unsigned long keysym, int character);

// The pointer on the screen; false without a display.
bool PlatformCursorPos(JelPoint& p);
// The cursor of every view, from a JelCursorId of at most 17.
void PlatformSetCursor(int id);

// One mouse event as the platform view reports it: the pointer in screen coordinates and in view
// coordinates (already divided by the view scale), JelModifierFlags, and the click count of a press.
struct JelPlatformMouseEvent {
    JelPoint screen{};
    JelPoint view{};
    int modifiers = 0;
    int clickCount = 1;
};

// What a view does with its events, for the window it is bound to. Button 0 is left, 1 middle,
// 2 right. A left press with Control (8) held is a right press, except a double click. Releases
// and drags go to the mouse capture owner when there is one, and every release is a left release.
void BridgePress(CJelWindow* window, int button, const JelPlatformMouseEvent& e);
void BridgeRelease(CJelWindow* window, const JelPlatformMouseEvent& e);
void BridgeDrag(CJelWindow* window, const JelPlatformMouseEvent& e);
// A plain move is offered to every open window; each picks out the moves of its own view.
void BridgeMove(JelView* view, JelPlatformMouseEvent& e);
// Deltas are truncated toward zero; the horizontal one (axis 0) goes first, a zero one nowhere.
void BridgeWheel(CJelWindow* window, const JelPlatformMouseEvent& e, double dx, double dy);

// A view in the parent (on Linux an X11 window id) with the content size and scale, or null when
// the platform cannot make one (no display). The first call opens the process-wide connection.
JelView* CreatePlatformView(void* parent, int width, int height, float scale);

// Handles every pending platform event of every view, then draws what was marked. Does nothing
// while no view exists.
void PumpPlatformEvents();

// For the length of a nested loop that waits on the user (a tracked menu, a message box) or on
// another program (a clipboard read): the event guards of the views that the calling thread holds
// are let go, so that the audio thread does not wait with them, and taken back, in the order they
// were let go, when the scope ends.
// The loop's own redraws take a guard for each event, as the idle pass does. What the caller read
// under a guard before the wait may have changed when it returns.
class JelModalWait {
public:
    JelModalWait();
    ~JelModalWait();
    JelModalWait(const JelModalWait&) = delete;
    JelModalWait& operator=(const JelModalWait&) = delete;

private:
    std::vector<CJelGuard*> released_;
};

} // namespace y5
