// The card picker over the upper bar and the band: the 21 cards on one page, the 11 disks on the
// other. A press on a card or a disk (its picture or its name) opens the combi or program browser
// on that bank in Browse mode, or points the open one there, and closes the picker; a press on
// the background closes it without choosing. The page shown is the host's card-layer option,
// which outlives the picker.
#pragma once

#include <array>
#include <cstdint>

#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5CardLayout.h"

class CY5CtrlGhost;

class CY5CardLayer : public CY5LayerBase {
public:
    CY5CardLayer();
    ~CY5CardLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnDraw() override;

    using CY5LayerBase::OnLButtonDown;
    using CY5LayerBase::OnMouseMove;
    // Presses on the pictures, names and page switches.
    void OnValueChanged(CJelControl* control, int value) override;
    // The pointing hand over every click area.
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    // The background: a left press or double click closes the picker; moves, right presses and
    // right double clicks go no further than the picker.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonDblClk(CJelMouse*, int, int, int) override { return true; }
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;

    void OnCardLayerOptionChanged(int32_t) override { SetRedrawRequest(true); }

    // The click area of a group (y5cards::Group) and index; null outside the tables.
    CY5CtrlGhost* GetControl(int group, int index) const;

private:
    void CreateControls();
    void DestroyControls();
    // Only the page shown takes clicks: the other page's pictures and names are hidden, so that a
    // press on a disk can never land on a card's name that lies over it.
    void ShowPage(int32_t page);
    // Opens the browser of the mode on the bank; sub-mode 0 lists cards, 1 disks.
    void OpenCard(int32_t bank, int64_t subMode);
    // The height of the upper bar and the band: presses below it are not the picker's.
    static int CoveredHeight();

    std::array<CY5CtrlGhost*, y5cards::kAreaGroupCount> groups_{};
    bool setLoaded_ = false;
};
