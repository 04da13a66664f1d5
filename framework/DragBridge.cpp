/*
 * Turns one platform drag event into one window call, after checking for a window and a drag token
 * and reading the pasteboard anew. A failed step ends the event with no handler called. Items and
 * buffers are locals, so a handler must copy whatever it wants to keep.
 */
#include "framework/DragBridge.h"

#include "framework/Window.h"

namespace y5 {
namespace {

// Shift, Command and Option: Control is not a drag modifier.
constexpr int kDragModifierMask = 1 | 2 | 4;

} // namespace

int BridgeDragEvent(CJelWindow* window, JelDragEvent event, const JelDragPasteboard& pasteboard, JelPoint screen,
                    int modifiers) {
    void* token = JelDragDropToken();
    if (!window || !token)
        return kJelDropNone;
    // Cleared before the read, so an earlier event's effect does not remain when the pasteboard
    // gives no items.
    int* effect = window->GetDropEffect();
    *effect = kJelDropNone;
    CJelDragData items;
    JelDragBuffers buffers;
    if (!JelReadDragPasteboard(items, buffers, pasteboard))
        return kJelDropNone;
    const int m = modifiers & kDragModifierMask;
    switch (event) {
    case JelDragEvent::kEnter:
        window->HandleDragEnter(token, &items, screen.x, screen.y, m, effect);
        break;
    case JelDragEvent::kOver:
        window->HandleDragOver(token, &items, screen.x, screen.y, m, effect);
        break;
    case JelDragEvent::kDrop:
        window->HandleDrop(token, &items, screen.x, screen.y, m, effect);
        break;
    }
    // An effect outside 1..3, such as 4, is reported as none.
    const int chosen = *effect;
    return chosen >= kJelDropMove && chosen <= kJelDropLink ? chosen : kJelDropNone;
}

void BridgeDragLeave(CJelWindow* window, const JelDragPasteboard& pasteboard) {
    void* token = JelDragDropToken();
    if (!window || !token)
        return;
    CJelDragData items;
    JelDragBuffers buffers;
    if (JelReadDragPasteboard(items, buffers, pasteboard))
        window->HandleDragLeave(token);
}

} // namespace y5
