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
    virtual void SetRedrawRequest(bool flag) { redrawRequest_ = flag; }
    virtual bool IsRedrawRequested() { return redrawRequest_; }

    // A press on the background takes the key focus from whichever control has it.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    // A move over the background (no enabled control under it) shows the arrow and hides a value tip.
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    // Consumes a Command-click on a control of a layer with nothing to reset.
    bool ResetControlToDefault() { return true; }
    // A redraw request becomes the needs-redraw mark.
    void OnPreIdle() override { TakeRedrawRequest(); }

protected:
    // Clears a pending redraw request into the needs-redraw mark; whether there was one.
    bool TakeRedrawRequest() {
        if (!IsRedrawRequested())
            return false;
        SetRedrawRequest(false);
        needsRedraw_ = true;
        return true;
    }

    bool redrawRequest_ = false;
};
