#include "editor/kit/Y5LayerBase.h"

#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"

bool CY5LayerBase::OnLButtonDown(CJelMouse*, int, int, int) {
    KillKeyFocus(nullptr);
    return false;
}

bool CY5LayerBase::OnMouseMove(CJelMouse*, int x, int y, int) {
    // A control under the pointer that let the move pass has set its own cursor and tip.
    for (CJelControl* control : GetControls())
        if (control->IsVisible() && control->IsEnabled() && control->Contains(x, y))
            return false;
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(kJelCursorArrow);
    if (manager_ && host_ && manager_->IsTipVisible())
        manager_->ShowParamTip(host_->GetCurrentTimbre(), -1, -1, -1, -1, -1, -1);
    return false;
}
