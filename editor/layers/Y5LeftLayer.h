// The band left of the page area: in Combi and Multi the eight track strips and the tabs of
// pages 1 to 3, in Program the one expanded strip with the tabs shown disabled. The strips are
// rebuilt on the idle pass after a mode change; a press on a strip's empty background makes its
// timbre current.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/Y5ContainerBase.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5PanelMakers.h"
#include "framework/Buttons.h"

class CY5LeftLayer : public CY5LayerBase {
public:
    using PanelStack = std::vector<std::unique_ptr<CY5ContainerBase>>;
    static constexpr int kTabCount = 3;
    // Where track strip t lies (layer pixels): x 84, y 116 + 136 t, 1116 x 136.
    static JelRect TrackSlot(int track);

    CY5LeftLayer() = default;
    ~CY5LeftLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    // The strips of the mode are built on the next idle pass.
    void SetMode(uint32_t mode, uint32_t previousMode);
    void SetPage(uint32_t page);
    void OnPreIdle() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnDraw() override;

    using CY5LayerBase::OnMouseMove;
    void OnValueChanged(CJelControl* control, int value) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    // Outside its controls: the key focus goes, and in Combi and Multi the strip under the point
    // makes its timbre current. Never reported handled.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    using CY5LayerBase::OnLButtonDown;

    int32_t GetRequestedMode() const { return requestedMode_; }
    // The mode whose strips the band holds; -1 before the first.
    int32_t GetStripMode() const { return stripMode_; }
    const PanelStack& GetPanels() const { return panels_; }
    CJelCtrlSwitch* GetTab(int i) const { return tabs_[static_cast<size_t>(i)].get(); }

protected:
    virtual PanelMaker MakerFor(PanelSlot slot) { return DefaultPanelMaker(slot); }

private:
    void BuildStrips(PanelStack& stack, int32_t mode);

    std::array<std::unique_ptr<CJelCtrlSwitch>, kTabCount> tabs_;
    PanelStack panels_;
    int32_t requestedMode_ = -1;
    int32_t stripMode_ = -1;
};
