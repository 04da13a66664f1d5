// The page area: the panels of the current page, six tabs for pages 4 to 9 and the demo-song
// controls. The panels live in a stack (first made first) that a page change rebuilds whole and
// that the Main view, the shown effect type and the oscillator mode rebuild in part; every
// rebuild is asked for by a host notification and done on the next idle pass, new panels made
// before the old ones go.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/Y5ContainerBase.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5PanelMakers.h"
#include "framework/Buttons.h"
#include "framework/PopupMenu.h"

class CY5RightLayer : public CY5LayerBase {
public:
    using PanelStack = std::vector<std::unique_ptr<CY5ContainerBase>>;
    static constexpr int kTabCount = 6;
    static constexpr int kPlaySwitch = 0, kSongSwitch = 1;

    CY5RightLayer();
    ~CY5RightLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    // The page to show from the next idle pass on.
    virtual void SetPage(uint32_t page);
    void OnPreIdle() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnDraw() override;

    using CY5LayerBase::OnLButtonDown;
    using CY5LayerBase::OnMouseMove;
    void OnValueChanged(CJelControl* control, int value) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    // The column-header lights of the pages with columns, then the base's arrow and tip.
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;

    void OnDemoSongPlayingChanged(int32_t playing) override;
    void OnDemoSongSelected(int32_t song) override;
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
    void OnPerfTableViewChanged(int32_t timbre, int32_t view) override;
    void OnCurrentTimbreChanged(int32_t timbre, int32_t newOscMode, int32_t previousOscMode) override;
    void OnMasterFxParameterChanged(int32_t commonId, int32_t subIndex, int32_t value, int32_t zero) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t subIndex, int32_t value,
                                    int32_t storedValue, int32_t zero) override;
    void OnMasterFxSelectChanged(int32_t unit) override;
    void OnInsertFxSelectChanged(int32_t unit) override;
    void OnEditDataReloaded(uint32_t currentPage) override;

    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override;

    uint32_t GetShownPage() const { return page_; }
    const PanelStack& GetPanels() const { return panels_; }
    CJelCtrlSwitch* GetTab(int i) const { return tabs_[static_cast<size_t>(i)].get(); }
    CJelCtrlSwitch* GetDemoSwitch(int i) const { return demo_[static_cast<size_t>(i)].get(); }
    CJelPopupMenu& GetDemoMenu() { return demoMenu_; }
    int64_t GetCurrentEffectType() const { return effectType_; }

protected:
    // The global settings page derives from the page area with its own background.
    explicit CY5RightLayer(int32_t background);
    // How a slot's panel is made; null ends the page there. Tests put their own panels in.
    virtual PanelMaker MakerFor(PanelSlot slot) { return DefaultPanelMaker(slot); }
    // The demo-song menu's tracking (the index code), kept apart so that a test can answer it.
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);

    int32_t background_;
    uint32_t page_ = 0;

private:
    bool Make(PanelStack& stack, PanelSlot slot, int32_t track = -1);
    bool MakePerTrack(PanelStack& stack, PanelSlot slot);
    bool BuildPage(PanelStack& stack, uint32_t page);
    bool BuildMainSubView(PanelStack& stack, int64_t view);
    bool BuildOscillatorPanels(PanelStack& stack, int64_t oscMode);
    bool BuildEffectPage(PanelStack& stack);
    bool BuildEffectPanel(PanelStack& stack, int64_t type);
    // Shows stack in place of the panels there were, destroys those, and frees the decoded
    // backgrounds that they alone of all page areas showed.
    void Replace(PanelStack& stack);
    // Destroys the panels above the first `count`; gives their backgrounds for ReleaseUnshown.
    std::vector<int64_t> TrimTo(size_t count);
    // Frees those of the backgrounds that no page area of the process shows any more (the
    // panels that used them are gone).
    void ReleaseUnshown(std::vector<int64_t> backgrounds);
    void RebuildPage();
    void RebuildEffectPage();
    void RebuildEffectContainer();
    void RebuildOscillatorContainers();
    // The type the effect page shows: the selected insert unit's on page 9, the selected master
    // unit's on page 3, else 0.
    int64_t ShownEffectType();
    int32_t CurrentOscMode();
    void RequestOscModeIfStackDiffers(int64_t mode);
    void SwitchHeaderLights(int x, int y);
    void LightsOff();

    std::array<std::unique_ptr<CJelCtrlSwitch>, kTabCount> tabs_;
    std::array<std::unique_ptr<CJelCtrlSwitch>, 2> demo_;
    CJelPopupMenu demoMenu_;
    PanelStack panels_;
    int32_t requestedPage_ = 0;
    int64_t requestedMainView_ = -1;
    int64_t requestedEffectType_ = -1;
    int64_t requestedOscMode_ = -1;
    int64_t builtOscMode_ = -1; // the oscillator mode the oscillator panels were last built for
    int64_t effectType_ = 0;
    bool effectPanelOnTop_ = false; // the stack ends in the effect panel of effectType_
    bool lightsOn_ = false;         // a header light this layer switched on may still be lit
};
