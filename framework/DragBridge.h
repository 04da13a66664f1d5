// How a drag from another application, once its offered data is fetched, becomes a call of the
// window under it. Each event reads the fetched data into a drag data of its own, which lives for
// that call only.
#pragma once

#include "framework/DragData.h"
#include "framework/Utilities.h"

class CJelWindow;

namespace y5 {

enum class JelDragEvent { kEnter, kOver, kDrop };

// Offers the event to the window (screen point, JelModifierFlags of which only Shift, Command and
// Option count) and returns the JelDropEffect its handlers chose: 1 move, 2 copy, 3 link, 0 none.
// None without a drag token, without a window or when the data gives no items.
int BridgeDragEvent(CJelWindow* window, JelDragEvent event, const JelDragPasteboard& pasteboard, JelPoint screen,
                    int modifiers);
// The pointer left with the drag: the window hears of it when the data gives items.
void BridgeDragLeave(CJelWindow* window, const JelDragPasteboard& pasteboard);

} // namespace y5
