// The instrument's panel base. It adds to the framework base the panel's place as constants of
// its class, the part it edits (a track for the panels made once per track, -1 for the current
// timbre), where the page area lies in the editor window (to place value tips), the refresh
// requested by host notifications, the reset-to-default operations, the veil over a switched-off
// part, and the factories that make each group of like controls from a constant table.
//
// Create takes the rectangle as left, top, right, bottom and the part as the create option: the
// panels made once per track pass their track, every other panel -1.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVControlContainer.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "plugin/Y5HostListener.h"

class CJelPopupMenu;
class CQRVCtrlKnob;
class CQRVCtrlValueBar;
class CY5CtrlGhost;
class CY5CtrlKnob;
class CY5CtrlSwitch;

class CY5ContainerBase : public CQRVControlContainer, public CY5HostListener {
public:
    static constexpr JelColor kDimColor = 0x98000000;
    static constexpr BitmapId kDefaultGlyphs = y5kit::kDefaultGlyphs;
    static constexpr int kModifierCommand = 2;

    CY5ContainerBase() = default;
    ~CY5ContainerBase() override = default;

    // Stores the part and the page origin, then CQRVControlContainer::Create.
    bool Create(CJelWindowLayer* layer, CY5EditorHost* host, const JelRect& rect, CJelBmp* background, int64_t part);

    // The panel's place and size in its layer: constants of each panel class.
    virtual int32_t GetX() = 0;
    virtual int32_t GetY() = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    // A refresh wanted by a notification becomes a refresh request of this idle pass.
    virtual void CheckRefreshRequest();
    virtual void OnIdle(uint32_t /*elapsedMs*/) {}
    virtual void SetUserFlag() { userFlag_ = true; }
    virtual void ClearUserFlag() { userFlag_ = false; }
    virtual bool GetUserFlag() { return userFlag_; }
    virtual void FillPopupMenu(CJelPopupMenu* /*menu*/, int /*menuIndex*/) {}
    // Enables or disables the controls for the mode, the part and the settings.
    virtual void UpdateEnabled(int64_t /*part*/, bool /*redraw*/) {}

    void OnPreIdle(uint32_t elapsedMs) override;
    void OnPostIdle(uint32_t elapsedMs) override;
    // Factory-made controls take the key focus on a click exactly while the setting is on.
    void OnGlobalKeyFocusChanged(int32_t value) override;

    // The factories: each makes count controls of one class in one allocation stored in *array
    // (which must be null), places them at the panel's origin plus their record's position, gives
    // each its kind and index, the bitmaps of its ids, puts it in the layer and the control list
    // and makes the panel its listener. False when *array was not null (it is left alone) or a
    // control could not be made (the array stays for its destroyer).
    bool CreateKnobArray(CQRVCtrlKnob** array, const KnobDescriptor* table, const BitmapId* coverIds,
                         const BitmapId* meterIds, const BitmapId* glyphIds, int count, ControlKind kind);
    bool CreateY5KnobArray(CY5CtrlKnob** array, const Y5KnobDescriptor* table, const BitmapId* coverIds,
                           const BitmapId* meterIds, const BitmapId* glyphIds, int count, ControlKind kind,
                           BitmapId backgroundId);
    bool CreateSwitchArray(CJelCtrlSwitch** array, const SwitchDescriptor* table, const BitmapId* frameIds, int count,
                           ControlKind kind, BitmapId backgroundId);
    bool CreateY5SwitchArray(CY5CtrlSwitch** array, const SwitchDescriptor* table, const BitmapId* frameIds, int count,
                             ControlKind kind, BitmapId backgroundId);
    bool CreateSlideSwitchArray(CJelCtrlSlideSwitch** array, const SwitchDescriptor* table, const BitmapId* frameIds,
                                int count, ControlKind kind, BitmapId backgroundId);
    bool CreateValueBarArray(CQRVCtrlValueBar** array, const ValueBarDescriptor* table, const BitmapId* barIds,
                             const BitmapId* meterIds, int count, ControlKind kind);
    bool CreateGhostArray(CY5CtrlGhost** array, const GhostRect* table, int count, ControlKind kind);
    // The second id list fills a record field the field does not read.
    bool CreateEditTextArray(CJelCtrlCharEditText** array, const EditTextDescriptor* table, const BitmapId* charIds,
                             const BitmapId* secondIds, int count, ControlKind kind, BitmapId backgroundId);
    // Each removes its controls from the layer and the list, destroys and frees them and clears
    // *array; a null array is ignored.
    void DestroyKnobArray(CQRVCtrlKnob** array, int count);
    void DestroyY5KnobArray(CY5CtrlKnob** array, int count);
    void DestroySwitchArray(CJelCtrlSwitch** array, int count);
    void DestroyY5SwitchArray(CY5CtrlSwitch** array, int count);
    void DestroySlideSwitchArray(CJelCtrlSlideSwitch** array, int count);
    void DestroyValueBarArray(CQRVCtrlValueBar** array, int count);
    void DestroyGhostArray(CY5CtrlGhost** array, int count);
    void DestroyEditTextArray(CJelCtrlCharEditText** array, int count);

    // Both return 1. A track id outside the timbre parameters changes nothing.
    int ResetProgramParamToDefault(int64_t part, int32_t id);
    int ResetTrackParamToDefault(int64_t part, int32_t id);
    // Fills (x, y, width, height) of the layer with the veil of a switched-off part.
    void DimRect(int x, int y, int width, int height);
    // Whether the pointer is over the editor, when no control holds the mouse.
    bool IsMouseInEditor();

    int64_t GetPart() const { return part_; }
    // The part a call acts on: the panel's own, or the host's current timbre.
    int32_t GetEditedPart();
    int64_t GetPageOriginX() const { return pageOriginX_; }
    int64_t GetPageOriginY() const { return pageOriginY_; }
    void SetRefreshWanted(bool wanted) { refreshWanted_ = wanted; }
    bool IsRefreshWanted() const { return refreshWanted_; }

protected:
    // What each panel's Attach does: the rectangle from the class constants (moved down by the
    // track times the height for a panel made per track), the background from the shared bitmaps,
    // then Create.
    bool AttachAt(CJelWindowLayer* layer, CY5EditorHost* host, BitmapId background, int64_t part, int32_t track);
    // The shared bitmap of an id; null when there is none.
    static CJelBmp* SharedBitmap(BitmapId id);

private:
    template <typename Control> void DestroyArray(Control** array, int count);
    template <typename Switch>
    bool MakeSwitches(Switch** array, const SwitchDescriptor* table, const BitmapId* frameIds, int count,
                      ControlKind kind, BitmapId backgroundId);
    // What every factory does once a control exists: the layer, the list, the listener.
    void Adopt(CJelControl& control, bool focusable);
    bool KeyFocusSetting();

    int64_t part_ = -1;
    int64_t pageOriginX_ = 0;
    int64_t pageOriginY_ = 0;
    bool refreshWanted_ = false;
    bool userFlag_ = false;
};
