// The Easy page on its table. Beyond the recipe: the layout follows the oscillator mode (the
// second oscillator's rows are live only in double mode, its level bar is hidden in drums mode,
// and the mode's plate is drawn under the multisound row), so every change of the mode redraws
// the whole page; and any notice of the mode, for any timbre, first ends a running browse. The
// insert effects' rows edit the program's insert section: a balance knob writes both balances of
// its unit, the type names open the shared type menu, and the step buttons step the type with its
// auto-repeat.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/EffectTypeMenu.h"
#include "editor/panels/program/EasyTable.h"

class CY5ContainerEasy : public CY5TablePanel {
public:
    CY5ContainerEasy() : CY5TablePanel(y5panels::kEasyPanel) {}

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void OnIdle(uint32_t elapsedMs) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value, int32_t stored,
                                    int32_t zero) override;

    const y5fx::CY5EffectTypeMenu& TypeMenu() const { return typeMenu_; }

protected:
    // How the type menu is shown and answered (menu id << 16 | item index, -1 none).
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);

    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool IsRowEnabled(int row, int32_t part) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;

    int32_t GetSectionParameter(int32_t id, int32_t sub) override;
    void SetSectionParameter(int32_t id, int32_t sub, int32_t value) override;
    void SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) override;
    void ResetSectionParameter(int32_t id, int32_t sub) override;

private:
    int32_t Mode(int32_t part);
    void OpenTypeMenu(int unit);

    y5fx::CY5EffectTypeMenu typeMenu_;
    y5fx::EffectTypeRepeat repeat_;
};
