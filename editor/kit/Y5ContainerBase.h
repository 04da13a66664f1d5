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
#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/QRVControlContainer.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "plugin/Y5HostListener.h"

class CJelPopupMenu;
class CQRVCtrlKnob;
class CQRVCtrlValueBar;
class CY5CtrlEnvelopeGraph;
class CY5CtrlFilterGraph;
class CY5CtrlGhost;
class CY5CtrlZoneBar;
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
    // The graph factories: the background under each graph from backgroundId; both label
    // bitmaps from the two lists only when both are given.
    bool CreateEnvelopeGraphArray(CY5CtrlEnvelopeGraph** array, const EnvelopeGraphDescriptor* table, int count,
                                  ControlKind kind, BitmapId backgroundId, const BitmapId* mainLabelIds,
                                  const BitmapId* subLabelIds);
    bool CreateFilterGraphArray(CY5CtrlFilterGraph** array, const FilterGraphDescriptor* table, int count,
                                ControlKind kind, BitmapId backgroundId, const BitmapId* mainLabelIds,
                                const BitmapId* subLabelIds);
    // Zone bars with the bar and meter of their ids and the "TextW6H9" glyphs, whose value texts
    // are (glyph height / 128 + 10) pixels high; the panel then sets their value box size.
    bool CreateZoneBarArray(CY5CtrlZoneBar** array, const ZoneBarDescriptor* table, const BitmapId* barIds,
                            const BitmapId* meterIds, int count, ControlKind kind);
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
    void DestroyEnvelopeGraphArray(CY5CtrlEnvelopeGraph** array, int count);
    void DestroyFilterGraphArray(CY5CtrlFilterGraph** array, int count);
    void DestroyZoneBarArray(CY5CtrlZoneBar** array, int count);

    // Popup menus. Each Create takes the owner's menu pointer, which must be null (else false and
    // nothing changes), and stores the new menu there; false also when the menu cannot be made
    // (it stays stored for DestroyPopupMenu). Tracking a menu answers menu id x 65536 + item
    // index, or -1.
    // A menu of the given id that the panel fills through FillPopupMenu(menu, menuIndex).
    bool CreatePopupMenu(CJelPopupMenu** menu, int menuIndex, int menuId);
    // Menu 1: "None" (item id 255), then the 96 controller names (item ids 0x100 + cc).
    bool CreateControllerNumberMenu(CJelPopupMenu** menu);
    // Menu 2: "Control Change" (item id 0) opening the controller-number menu, "Learn" (0x200).
    bool CreateControlChangeMenu(CJelPopupMenu** menu, CJelPopupMenu* controllerNumberMenu);
    // Removes the items and deletes the menu; null is ignored. The caller clears its pointer.
    static void DestroyPopupMenu(CJelPopupMenu* menu);

    // The controller popup of a knob whose parameter (a TimbreParamId controller target) can be
    // assigned a MIDI controller: the menus are made once; the controller assigned to the target
    // carries the check mark ("None" when there is none), and "Learn" reads "Cancel Learn
    // Controller" while the host learns for this very target. False when the menus cannot be made.
    bool PrepareControllerPopup(int32_t target);
    // What a tracked result of the popup does: "None" frees the target, a controller is assigned
    // to it through the host's controller map, "Learn" starts learning for the target, or stops
    // the learn that runs for it. -1 (nothing chosen) and other codes do nothing.
    void ApplyControllerPopupChoice(int32_t target, int32_t result);
    // Prepares, tracks the popup at the layer point (x, y) and applies the choice.
    void TrackControllerPopup(int32_t target, int x, int y);
    // Shows a menu at the layer point (x, y) and answers its choice (menu id x 65536 + item
    // index, -1 for none), or 0 when it could not be shown. Virtual so that a test can answer it.
    virtual int32_t TrackMenuAtLayerPoint(CJelPopupMenu& menu, int x, int y);
    CJelPopupMenu* GetControllerNumberMenu() const { return controllerMenus_.number; }
    CJelPopupMenu* GetControlChangeMenu() const { return controllerMenus_.controlChange; }

    // Typed value texts (editor/kit/TextParsers.h); a negative result means "no change".
    int32_t ParseNoteName(int32_t min, int32_t max, const char* text);
    int32_t ParsePanText(int32_t min, int32_t max, int32_t centre, const char* text);
    int32_t ParseDryWetText(int32_t min, int32_t max, int32_t unused, const char* text);
    int32_t ParseTenths(const char* text);
    int32_t ParseLowEqFrequency(const char* text);
    int32_t ParseHighEqFrequency(const char* text);
    int32_t ParseEffectTimeText(const char* text);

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
    template <typename Graph, typename Descriptor>
    bool MakeGraphs(Graph** array, const Descriptor* table, int count, ControlKind kind, BitmapId backgroundId,
                    const BitmapId* mainLabelIds, const BitmapId* subLabelIds, float disabledOpacity);
    // What every factory does once a control exists: the layer, the list, the listener.
    void Adopt(CJelControl& control, bool focusable);
    bool KeyFocusSetting();

    // The controller popup's two menus, made on first use and deleted with the panel.
    struct ControllerMenus {
        CJelPopupMenu* number = nullptr;
        CJelPopupMenu* controlChange = nullptr;
        ControllerMenus() = default;
        ControllerMenus(const ControllerMenus&) = delete;
        ControllerMenus& operator=(const ControllerMenus&) = delete;
        ~ControllerMenus();
    };

    ControllerMenus controllerMenus_;
    int64_t part_ = -1;
    int64_t pageOriginX_ = 0;
    int64_t pageOriginY_ = 0;
    bool refreshWanted_ = false;
    bool userFlag_ = false;
};
