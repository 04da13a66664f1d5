// The instrument's layer base: a layer of the editor window that hears the host's notifications.
// A notification that changes what the layer shows only sets the redraw request; the layer turns
// it into its needs-redraw mark in OnPreIdle, so that drawing happens on the idle pass.
#pragma once

#include <vector>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVLayerBase.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5HostListener.h"

class CJelPopupMenu;
class CQRVCtrlKnob;
class CY5CtrlGhost;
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
    // A move over the background (no enabled control under it) shows the arrow and hides a value tip.
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    // Consumes a Command-click on a control of a layer with nothing to reset.
    bool ResetControlToDefault() { return true; }
    // A redraw request becomes the needs-redraw mark.
    void OnPreIdle() override { TakeRedrawRequest(); }

    // The controls that take the key focus on a click follow the setting at once.
    void OnGlobalKeyFocusChanged(int32_t value) override;

    // The layer's control-array factories: each makes count controls of one class in one
    // allocation stored in *array (which must be null), gives each its kind and index and the
    // bitmaps of its ids, adds it to this layer, shows it and makes this layer its listener. Knob
    // records are relative to the layer's place in the window (its rect's left and top are added);
    // the other kinds' records are layer positions. False when *array was not null (it is left
    // alone) or a control could not be made (the array stays for its destroyer).
    // The knob at the highlight index, when highlight is set, writes its value with the narrow
    // glyphs; every knob accepts signs. The background id is not read.
    bool CreateKnobArray(CQRVCtrlKnob** array, const KnobDescriptor* table, const BitmapId* coverIds,
                         const BitmapId* meterIds, int count, ControlKind kind, BitmapId backgroundId, bool highlight,
                         int highlightIndex);
    // Switches never take the key focus and ignore Space.
    bool CreateSwitchArray(CJelCtrlSwitch** array, const SwitchDescriptor* table, const BitmapId* frameIds, int count,
                           ControlKind kind, BitmapId backgroundId);
    bool CreateButtonArray(CJelCtrlButton** array, const ButtonDescriptor* table, const BitmapId* frameIds, int count,
                           ControlKind kind, BitmapId backgroundId);
    bool CreateGhostArray(CY5CtrlGhost** array, const GhostRect* table, int count, ControlKind kind);
    // The second id list fills a record field the field does not read.
    bool CreateEditTextArray(CJelCtrlCharEditText** array, const EditTextDescriptor* table, const BitmapId* charIds,
                             const BitmapId* secondIds, int count, ControlKind kind, BitmapId backgroundId);
    // Each removes its controls from this layer, destroys and frees them and clears *array; a null
    // array is ignored.
    void DestroyKnobArray(CQRVCtrlKnob** array, int count);
    void DestroySwitchArray(CJelCtrlSwitch** array, int count);
    void DestroyButtonArray(CJelCtrlButton** array, int count);
    void DestroyGhostArray(CY5CtrlGhost** array, int count);
    void DestroyEditTextArray(CJelCtrlCharEditText** array, int count);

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

private:
    // What every layer factory does once a control exists; focusable controls are remembered so
    // that they follow the key-focus setting.
    void Adopt(CJelControl& control, bool focusable, bool followsSetting);
    template <typename Control> void DestroyArray(Control** array, int count);

    std::vector<CJelControl*> focusFollowers_;
};
