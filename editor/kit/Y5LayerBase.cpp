#include "editor/kit/Y5LayerBase.h"

#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"
#include "framework/PopupMenu.h"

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

bool CY5LayerBase::CreatePopupMenu(CJelPopupMenu** menu, int menuIndex, int menuId) {
    if (!menu)
        return false;
    *menu = new CJelPopupMenu;
    if (!(*menu)->Create(menuId))
        return false;
    FillPopupMenu(*menu, menuIndex);
    return true;
}

void CY5LayerBase::DestroyPopupMenu(CJelPopupMenu* menu) {
    if (!menu)
        return;
    menu->Destroy();
    delete menu;
}
