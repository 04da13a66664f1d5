/*
 * Builds a layer's controls from constant tables and bitmap ids, and keeps them registered with
 * the layer until they are destroyed. Each array factory completes a descriptor where one needs
 * bitmaps, creates the control, and hands it to Adopt, which adds it hidden with the layer as its
 * listener. Controls that follow the key-focus setting are also kept in a second list, which
 * OnGlobalKeyFocusChanged walks. Both lists refer to the controls by pointer, so arrays must go
 * back through the matching destroy function, which takes them out of both.
 */
#include "editor/kit/Y5LayerBase.h"

#include <vector>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5Controls.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"
#include "framework/PopupMenu.h"

bool CY5LayerBase::OnLButtonDown(CJelMouse*, int, int, int) {
    // A click that reaches the layer itself ends any key focus; returning false leaves the click
    // unclaimed.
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
    // The tip is touched only while one is showing, so moving over empty ground does not bring one
    // up. Manager and host may both be unset.
    if (manager_ && host_ && manager_->IsTipVisible())
        manager_->ShowParamTip(host_->GetCurrentTimbre(), -1, -1, -1, -1, -1, -1);
    return false;
}

void CY5LayerBase::OnGlobalKeyFocusChanged(int32_t value) {
    // Any non-zero value turns focus on click on. Switches are not in this list and keep it off.
    for (CJelControl* control : focusFollowers_)
        control->SetTakesFocusOnClick(value != 0);
}

// Factories

void CY5LayerBase::Adopt(CJelControl& control, bool focusable, bool followsSetting) {
    // Runs only after a successful Create, so a control that failed to build is never listed or
    // given a listener.
    AddControl(&control, false);
    control.SetTakesFocusOnClick(focusable);
    if (followsSetting)
        focusFollowers_.push_back(&control);
    control.SetCursorId(kJelCursorPointingHand);
    // Controls start hidden, so a freshly built layer shows nothing until they are shown
    // explicitly.
    control.Show(false);
    control.SetListener(this);
}

template <typename Control> void CY5LayerBase::DestroyArray(Control** array, int count) {
    y5kit::DestroyArray(array, count, [this](Control& control) {
        // Both entries must go before the control is freed, or the next setting change or mouse
        // move would follow a dead pointer. Erasing a control that was never a follower does
        // nothing.
        std::erase(focusFollowers_, &control);
        RemoveControl(&control);
    });
}

bool CY5LayerBase::CreateKnobArray(CQRVCtrlKnob** array, const KnobDescriptor* table, const BitmapId* coverIds,
                                   const BitmapId* meterIds, int count, ControlKind kind, BitmapId, bool highlight,
                                   int highlightIndex) {
    // Read once for the whole array; later changes arrive through OnGlobalKeyFocusChanged.
    const bool focusable = y5kit::KeyFocusSetting(host_);
    return y5kit::MakeArray(array, count, [&](CQRVCtrlKnob& knob, int i) {
        // The table is constant and shared, so position and bitmaps are filled in on a copy. Both
        // id arrays need an entry for each of the count knobs.
        KnobDescriptor d = table[i];
        // Knob tables are relative to the layer: with the layer's left at 100, an x of 20 becomes
        // 120. The other factories pass their table positions on unchanged.
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.coverBitmap = y5kit::SharedBitmap(coverIds[i]);
        d.meterBitmap = y5kit::SharedBitmap(meterIds[i]);
        // At most one knob gets the highlight glyphs, and none when highlight is false, whatever
        // the index.
        const bool narrow = highlight && i == highlightIndex;
        d.glyphBitmap = y5kit::SharedBitmap(narrow ? y5kit::kHighlightGlyphs : y5kit::kDefaultGlyphs);
        // The font size is derived from the glyph bitmap, so that must be chosen first.
        d.fontSize = y5kit::GlyphFontSize(d.glyphBitmap);
        if (!knob.Create(&d, kind, i))
            return false;
        Adopt(knob, focusable, true);
        knob.SetValidChars(y5kit::kSignedKnobChars);
        return true;
    });
}

bool CY5LayerBase::CreateSwitchArray(CJelCtrlSwitch** array, const SwitchDescriptor* table, const BitmapId* frameIds,
                                     int count, ControlKind kind, BitmapId backgroundId) {
    return y5kit::MakeArray(array, count, [&](CJelCtrlSwitch& control, int i) {
        SwitchDescriptor d = table[i];
        d.frameBitmap = y5kit::SharedBitmap(frameIds[i]);
        d.backgroundBitmap = y5kit::SharedBitmap(backgroundId);
        if (!control.Create(&d, kind, i))
            return false;
        // Switches take no focus on click and ignore the setting, and the space bar toggle is
        // turned off below to match.
        Adopt(control, false, false);
        control.SetFocusColor(0);
        control.SetSpaceToggle(false);
        return true;
    });
}

bool CY5LayerBase::CreateButtonArray(CJelCtrlButton** array, const ButtonDescriptor* table, const BitmapId* frameIds,
                                     int count, ControlKind kind, BitmapId backgroundId) {
    const bool focusable = y5kit::KeyFocusSetting(host_);
    return y5kit::MakeArray(array, count, [&](CJelCtrlButton& button, int i) {
        ButtonDescriptor d = table[i];
        d.frameBitmap = y5kit::SharedBitmap(frameIds[i]);
        d.backgroundBitmap = y5kit::SharedBitmap(backgroundId);
        if (!button.Create(&d, kind, i))
            return false;
        // Unlike switches, buttons join the followers, so the setting can change their focus
        // behaviour later.
        Adopt(button, focusable, true);
        button.SetFocusColor(0);
        return true;
    });
}

bool CY5LayerBase::CreateGhostArray(CY5CtrlGhost** array, const GhostRect* table, int count, ControlKind kind) {
    const bool focusable = y5kit::KeyFocusSetting(host_);
    return y5kit::MakeArray(array, count, [&](CY5CtrlGhost& ghost, int i) {
        // A ghost has no bitmaps to fill in, so the table entry is passed directly without a copy.
        if (!ghost.Create(&table[i], kind, i))
            return false;
        Adopt(ghost, focusable, true);
        return true;
    });
}

bool CY5LayerBase::CreateEditTextArray(CJelCtrlCharEditText** array, const EditTextDescriptor* table,
                                       const BitmapId* charIds, const BitmapId*, int count, ControlKind kind,
                                       BitmapId backgroundId) {
    const bool focusable = y5kit::KeyFocusSetting(host_);
    return y5kit::MakeArray(array, count, [&](CJelCtrlCharEditText& field, int i) {
        // The second id array is accepted but not used; only the character and background bitmaps
        // are filled in.
        EditTextDescriptor d = table[i];
        d.m_pBmpChar = y5kit::SharedBitmap(charIds[i]);
        d.background = y5kit::SharedBitmap(backgroundId);
        if (!field.CreateValueEdit(&d, kind, i))
            return false;
        Adopt(field, focusable, true);
        field.SetFrameMargin(1);
        return true;
    });
}

void CY5LayerBase::DestroyKnobArray(CQRVCtrlKnob** array, int count) {
    // The template body is local to this source file, so each control type gets a plain function
    // that other files can link against. The count must match the one used at creation.
    DestroyArray(array, count);
}
void CY5LayerBase::DestroySwitchArray(CJelCtrlSwitch** array, int count) {
    DestroyArray(array, count);
}
void CY5LayerBase::DestroyButtonArray(CJelCtrlButton** array, int count) {
    DestroyArray(array, count);
}
void CY5LayerBase::DestroyGhostArray(CY5CtrlGhost** array, int count) {
    DestroyArray(array, count);
}
void CY5LayerBase::DestroyEditTextArray(CJelCtrlCharEditText** array, int count) {
    DestroyArray(array, count);
}

bool CY5LayerBase::CreatePopupMenu(CJelPopupMenu** menu, int menuIndex, int menuId) {
    if (!menu)
        return false;
    *menu = new CJelPopupMenu;
    // On failure the new menu is already in the caller's pointer and remains the caller's to
    // destroy. Entries are filled in only once Create has succeeded.
    if (!(*menu)->Create(menuId))
        return false;
    FillPopupMenu(*menu, menuIndex);
    return true;
}

void CY5LayerBase::DestroyPopupMenu(CJelPopupMenu* menu) {
    if (!menu)
        return;
    menu->Destroy();
    // The pointer comes in by value, so the caller's own copy must be cleared or no longer used.
    delete menu;
}
