// Small pieces shared by the framework's standard controls.
#pragma once

#include <algorithm>

#include "framework/Control.h"

namespace y5 {

inline bool HoldsCapture(CJelMouse* mouse, const CJelControl* control) {
    return mouse && mouse->GetCapture() == static_cast<const CJelMouseListener*>(control);
}

// Makes the control the capture owner and shows its cursor, as every press does.
inline void TakeMouse(CJelControl& control, CJelMouse* mouse) {
    if (mouse)
        mouse->SetCapture(&control);
    control.ApplyCursor();
}

inline int ControlWidth(const CJelControl& c) { return c.GetRect().right - c.GetRect().left; }
inline int ControlHeight(const CJelControl& c) { return c.GetRect().bottom - c.GetRect().top; }

// Clamps to min .. max (an empty range stores min) and stores a changed value; a change marks the
// control dirty when redraw is set.
inline void StoreClamped(CJelControl& control, int value, int min, int max, bool redraw) {
    value = std::clamp(value, min, std::max(min, max));
    if (value == control.GetValue())
        return;
    control.CJelControl::SetValue(value, redraw);
    if (redraw)
        control.SetDirty(true);
}

} // namespace y5
