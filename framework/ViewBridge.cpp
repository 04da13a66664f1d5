// How the platform view's mouse events become calls of its window, of the capture owner or of the
// process-wide mouse.
#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"

namespace y5 {
namespace {

constexpr int kModifierControl = 8;

// Null while no editor holds the mouse: the event then reaches nobody.
CJelMouse* Record(CJelWindow* window, const JelPlatformMouseEvent& e) {
    CJelMouse* mouse = CJelMouse::Get();
    if (!mouse)
        return nullptr;
    // Filled in before any handler runs, because the handlers called with the mouse alone can find
    // the position and modifiers only here.
    mouse->state.eventWindow = window;
    mouse->state.screen = e.screen;
    mouse->state.view = e.view;
    mouse->state.modifiers = e.modifiers;
    return mouse;
}

CJelMouseListener* CaptureOr(CJelMouse* mouse, CJelWindow* window) {
    CJelMouseListener* capture = mouse->GetCapture();
    return capture ? capture : window;
}

} // namespace

// A null window is dropped before Record, so the shared mouse state keeps its earlier values.
// Buttons other than 0, 1 and 2 are recorded but call no handler.
void BridgePress(CJelWindow* window, int button, const JelPlatformMouseEvent& e) {
    CJelMouse* mouse = window ? Record(window, e) : nullptr;
    if (!mouse)
        return;
    const int x = e.screen.x, y = e.screen.y, m = e.modifiers;
    // Presses always go to the window, even while a listener holds the capture.
    if (e.clickCount >= 2) {
        // The second press of a pair arrives only as a double click, not as another button-down.
        // Control is not looked at here, so a Control double click with button 0 stays a left one.
        if (button == 0)
            window->HandleLButtonDblClk(mouse, x, y, m);
        else if (button == 1)
            window->HandleMButtonDblClk(mouse, x, y, m);
        else if (button == 2)
            window->HandleRButtonDblClk(mouse, x, y, m);
        return;
    }
    // Must come before the plain button 0 case, which would otherwise take the press: modifiers 9
    // contain bit 8, so it goes out as a right press.
    if (button == 0 && (m & kModifierControl))
        window->HandleRButtonDown(mouse);
    else if (button == 0)
        window->HandleLButtonDown(mouse);
    else if (button == 1)
        window->HandleMButtonDown(mouse, x, y, m);
    else if (button == 2)
        window->HandleRButtonDown(mouse, x, y, m);
}

void BridgeRelease(CJelWindow* window, const JelPlatformMouseEvent& e) {
    CJelMouse* mouse = window ? Record(window, e) : nullptr;
    if (!mouse)
        return;
    // There is no button argument, so every release is delivered as a left-button one, to the
    // capture owner if there is one.
    CaptureOr(mouse, window)->HandleLButtonUp(mouse, e.screen.x, e.screen.y, e.modifiers);
}

void BridgeDrag(CJelWindow* window, const JelPlatformMouseEvent& e) {
    CJelMouse* mouse = window ? Record(window, e) : nullptr;
    if (!mouse)
        return;
    CaptureOr(mouse, window)->HandleMouseMove(mouse, e.screen.x, e.screen.y, e.modifiers);
}

// Records nothing itself, as no window is known yet; CJelVstEditor::HandlePlatformMouseMove fills
// the mouse state once it finds that the view is its own.
void BridgeMove(JelView* view, JelPlatformMouseEvent& e) {
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->BroadcastMouseMove(&e, view);
}

void BridgeWheel(CJelWindow* window, const JelPlatformMouseEvent& e, double dx, double dy) {
    CJelMouse* mouse = window ? Record(window, e) : nullptr;
    if (!mouse)
        return;
    CJelMouseListener* target = CaptureOr(mouse, window);
    // The cast cuts toward zero and the fraction is not carried over: 0.6 sends nothing, -1.7
    // sends -1. A diagonal turn makes two calls, axis 0 before axis 1.
    const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
    if (ix != 0)
        target->HandleMouseWheel(mouse, e.screen.x, e.screen.y, 0, ix, e.modifiers);
    if (iy != 0)
        target->HandleMouseWheel(mouse, e.screen.x, e.screen.y, 1, iy, e.modifiers);
}

} // namespace y5
