// The mouse side of the framework's input: the listener interface that windows, layers and
// controls implement, the shared mouse state and the mouse capture. Coordinates are integers with
// the origin at the top left, y downwards; modifiers are JelModifierFlags (1 Shift, 2 Command,
// 4 Option, 8 Control).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Locks.h"
#include "framework/Utilities.h"

class CJelMouse;
class CJelWindow;
class CJelDragData;

// The ten button and move events, in interface order. Each listener declares its handlers from it.
#define Y5_JEL_MOUSE_EVENTS(X)                                                                                         \
    X(LButtonDown) X(LButtonDblClk) X(LButtonUp) X(RButtonDown) X(RButtonDblClk) X(RButtonUp) X(MButtonDown)           \
        X(MButtonDblClk) X(MButtonUp) X(MouseMove)

class CJelMouseListener {
public:
    virtual ~CJelMouseListener() = default;

    // Local handlers, in the listener's own coordinates.
#define Y5_JEL_LOCAL_HANDLER(name)                                                                                     \
    virtual bool On##name(CJelMouse* /*mouse*/, int /*x*/, int /*y*/, int /*modifiers*/) { return false; }
    Y5_JEL_MOUSE_EVENTS(Y5_JEL_LOCAL_HANDLER)
#undef Y5_JEL_LOCAL_HANDLER

    // Screen-coordinate entries; the second form takes the point already in the mouse state.
#define Y5_JEL_SCREEN_HANDLER(name)                                                                                    \
    virtual bool Handle##name(CJelMouse* /*mouse*/, int /*screenX*/, int /*screenY*/, int /*modifiers*/) {             \
        return false;                                                                                                  \
    }                                                                                                                  \
    virtual bool Handle##name(CJelMouse* /*mouse*/) { return false; }
    Y5_JEL_MOUSE_EVENTS(Y5_JEL_SCREEN_HANDLER)
#undef Y5_JEL_SCREEN_HANDLER

    // axis 0 horizontal, 1 vertical; delta in wheel steps.
    virtual bool OnMouseWheel(CJelMouse*, int /*x*/, int /*y*/, int /*axis*/, int /*delta*/, int /*modifiers*/) {
        return false;
    }
    virtual bool HandleMouseWheel(CJelMouse*, int /*screenX*/, int /*screenY*/, int /*axis*/, int /*delta*/,
                                  int /*modifiers*/) {
        return false;
    }
    virtual bool OnCaptureLost(CJelMouse*) { return false; }
    // A plain move seen by every open window; event and view are the platform's.
    virtual bool OnGlobalMouseMove(CJelMouse*, void* /*event*/, void* /*view*/) { return false; }
};

// Drag-and-drop entries. The source is the process-wide drag token; a handler that accepts the
// drag writes a JelDropEffect (1 move, 2 copy, 3 link) into *effect.
class CJelDragListener {
public:
    virtual ~CJelDragListener() = default;
    virtual bool HandleDragEnter(void* /*source*/, const CJelDragData* /*items*/, int /*screenX*/, int /*screenY*/,
                                 int /*modifiers*/, int* /*effect*/) {
        return false;
    }
    virtual bool HandleDragOver(void* /*source*/, const CJelDragData* /*items*/, int /*screenX*/, int /*screenY*/,
                                int /*modifiers*/, int* /*effect*/) {
        return false;
    }
    virtual bool HandleDrop(void* /*source*/, const CJelDragData* /*items*/, int /*screenX*/, int /*screenY*/,
                            int /*modifiers*/, int* /*effect*/) {
        return false;
    }
    virtual bool HandleDragLeave(void* /*source*/) { return false; }
};

// What the platform bridge records of the event being delivered.
struct JelMouseState {
    CJelMouseListener* capture = nullptr;
    CJelWindow* eventWindow = nullptr;
    JelPoint screen{};
    JelPoint view{};
    int modifiers = 0;
};

// JelCursorId values that show something other than the arrow; ids above kJelCursorLast are ignored.
enum JelCursorId : int32_t {
    kJelCursorArrow = 0,
    kJelCursorIBeam = 4,
    kJelCursorCrosshair = 5,
    kJelCursorClosedHand = 8,
    kJelCursorOpenHand = 9,
    kJelCursorPointingHand = 10,
    kJelCursorResizeLeft = 15,
    kJelCursorResizeRight = 16,
    kJelCursorResizeLeftRight = 17,
    kJelCursorLast = 17,
};

// The process-wide mouse: the state of the current event, the capture owner and the list of open
// windows that see plain moves. It exists while an editor holds it (JelMouseAcquire); main thread
// only, except that the window list has its own lock.
class CJelMouse {
public:
    // The instance, or null while no editor holds the mouse.
    static CJelMouse* Get();

    virtual ~CJelMouse();
    // The owner, when there is one, is told with OnCaptureLost; the capture becomes null.
    virtual void ReleaseCapture();

    JelMouseState state;

    CJelMouseListener* GetCapture() const { return state.capture; }
    // The previous owner, when there was one, is told with OnCaptureLost afterwards, also when it
    // is the new owner.
    void SetCapture(CJelMouseListener* listener);
    // The pointer in screen coordinates; (0, 0) without a display.
    bool GetCursorPos(JelPoint& p);
    void SetCursor(int id);

    void AddWindow(CJelWindow* window);
    // Removes the first entry of the window.
    void RemoveWindow(CJelWindow* window);
    bool HasWindow(const CJelWindow* window);
    int WindowCount();
    // Offers a plain move to every open window's OnGlobalMouseMove until one returns true.
    void BroadcastMouseMove(void* event, void* view);

private:
    friend void JelMouseAcquire();
    CJelMouse();

    CJelCriticalSection windowLock_;
    std::vector<CJelWindow*> windows_;
};

// Each open editor holds the mouse from open to close; the last release deletes it.
void JelMouseAcquire();
void JelMouseRelease();
