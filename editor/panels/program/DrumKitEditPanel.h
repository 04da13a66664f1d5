// The drum-kit key edit panel on its table. Beyond the recipe: the edit key's own controls (the
// key field, the arrows with their key repeat, key learn), the key's drum sound field and the
// drum sound browser switch; every change of the edit key redraws the whole panel, since every
// key parameter then belongs to another key.
#pragma once

#include <cstdint>

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/DrumKitEditTable.h"

class CY5DrumKitEditContainer : public CY5TablePanel {
public:
    CY5DrumKitEditContainer();

    bool OnCreate() override;
    void OnRefresh() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    void FormatValue(const ControlRow& row, int32_t value, char* out, int size) override;

    void OnDrumEditKeyChanged(int32_t timbre, int32_t key) override;
    void OnDrumKeyFollowsNoteChanged(int32_t timbre, int32_t on) override;
    void OnDrumKeySoundChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;

private:
    void StepKey(int32_t step);
    // The output menu, opened by a click on the output field as by one on its click area, with its
    // corner where the layout's click area has its own: (508, 336) of the panel.
    void OpenOutputMenu();
    // A notified value of an own control: drawn at once unless the panel is shaded.
    void ShowOwnValue(CJelControl* control, int32_t value, const char* text);

    ControlRow rows_[y5panels::kDrumKitEditRowCount];
    // Key repeat while an arrow is held: the countdown, the step count and the fast-step count.
    int32_t countdown_ = -1, steps_ = -1, fastSteps_ = -1;
};
