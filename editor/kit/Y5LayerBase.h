// The instrument's layer base: a layer of the editor window that hears the host's notifications.
// A notification that changes what the layer shows only sets the redraw request; the layer turns
// it into its needs-redraw mark in OnPreIdle, so that drawing happens on the idle pass.
#pragma once

#include "editor/kit/QRVLayerBase.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5HostListener.h"

class CJelPopupMenu;
class CY5LayerManager;

class CY5LayerBase : public CQRVLayerBase<CY5EditorHost, CY5LayerManager>, public CY5HostListener {
public:
    CY5LayerBase() = default;

    // Fills the popup menu of the given index before it opens.
    virtual void FillPopupMenu(CJelPopupMenu* /*menu*/, int /*menuIndex*/) {}
    // As the panel base's: a menu of the given id stored in *menu and filled through
    // FillPopupMenu; *menu is not checked for null first. False when the menu cannot be made.
    bool CreatePopupMenu(CJelPopupMenu** menu, int menuIndex, int menuId);
    // Removes the items and deletes the menu; null is ignored.
    static void DestroyPopupMenu(CJelPopupMenu* menu);
    virtual void SetRedrawRequest(bool flag) { redrawRequest_ = flag; }
    virtual bool IsRedrawRequested() { return redrawRequest_; }

    // A press on the background takes the key focus from whichever control has it.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    // A move over the background shows the arrow and hides a value tip.
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    // Consumes a Command-click on a control of a layer with nothing to reset.
    bool ResetControlToDefault() { return true; }

protected:
    bool redrawRequest_ = false;
};
