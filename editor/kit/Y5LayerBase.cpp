#include "editor/kit/Y5LayerBase.h"

#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"

bool CY5LayerBase::OnLButtonDown(CJelMouse*, int, int, int) {
    KillKeyFocus(nullptr);
    return false;
}

bool CY5LayerBase::OnMouseMove(CJelMouse*, int, int, int) {
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(kJelCursorArrow);
    if (manager_ && host_ && manager_->IsTipVisible())
        manager_->ShowParamTip(host_->GetCurrentTimbre(), -1, -1, -1, -1, -1, -1);
    return false;
}
