// The Global page: the page area of Global mode, showing and editing the instrument-wide settings
// (MIDI channel and filters, pitch bend, tuning and scales, voices, outputs, editor options and
// effect bypasses) and writing them to the preferences as the default on request. Every value is
// read from the host at each redraw and patched by the host's global-setting notices in between;
// a control only proposes, the host's notice shows the value. It takes the right layer's place
// but builds none of its tabs, demo-song controls or panels.
#pragma once

#include <cstdint>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/layers/Y5GlobalPageRows.h"
#include "editor/layers/Y5RightLayer.h"

class CJelPopupMenu;
class CY5CtrlGhost;

class CY5GlobalLayer : public CY5RightLayer {
public:
    // What a Yes/No message box answers for Yes.
    static constexpr int kAnswerYes = 1;

    CY5GlobalLayer();
    ~CY5GlobalLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void SetPage(uint32_t) override {}
    // Requests never turn into a redraw here: notices patch the controls themselves.
    void OnPreIdle() override {}
    void OnIdle(uint32_t elapsedMs) override;
    void OnDraw() override;
    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override;

    using CY5RightLayer::OnLButtonDown;
    using CY5RightLayer::OnMouseMove;
    void OnValueChanged(CJelControl* control, int value) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    // The page has no column lights: the base's arrow and tip only.
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;

    void OnGlobalPitchBendValidChanged(int32_t value) override;
    void OnGlobalPitchBendRangeChanged(int32_t value) override;
    void OnGlobalFilterControlChanged(int32_t value) override;
    void OnGlobalFilterProgramChanged(int32_t value) override;
    void OnGlobalFilterAfterTouchChanged(int32_t value) override;
    void OnGlobalMidiChannelChanged(int32_t value) override;
    void OnGlobalMaxVoicesChanged(int32_t value) override;
    void OnGlobalMasterTuneChanged(int32_t value) override;
    void OnGlobalKeyTransposeChanged(int32_t value) override;
    void OnGlobalScaleTypeChanged(int32_t value) override;
    void OnGlobalUserScaleChanged(int32_t note, int32_t cents) override;
    void OnGlobalRootKeyChanged(int32_t value) override;
    void OnGlobalOutputGainChanged(int32_t value) override;
    void OnGlobalOutputNumChanged(int32_t value) override;
    void OnGlobalAutomationChanged(int32_t value) override;
    void OnGlobalKeyFocusChanged(int32_t value) override;
    void OnGlobalToolTipChanged(int32_t value) override;
    void OnGlobalInsertFxDisableChanged(int32_t value) override;
    void OnGlobalMasterFxDisableChanged(int32_t value) override;

    CQRVCtrlKnob* GetKnob(int i) const { return knobs_ ? &knobs_[i] : nullptr; }
    CJelCtrlSwitch* GetSwitch(int i) const { return switches_ ? &switches_[i] : nullptr; }
    CJelCtrlButton* GetSaveButton() const { return button_; }
    CY5CtrlGhost* GetArea(int i) const;
    CJelCtrlCharEditText* GetField(int i) const { return fields_ ? &fields_[i] : nullptr; }
    CJelPopupMenu* GetMenu(int i) const { return menus_[i]; }

    // The texts the fields and knobs show.
    static void FormatSigned(char (&text)[16], int32_t value);
    static void FormatMasterTune(char (&text)[16], int32_t setting);
    static const char* ScaleTypeText(int32_t type);
    static const char* KeyText(int32_t key);
    static const char* VoicesText(int32_t index);
    static const char* OutputGainText(int32_t index);

protected:
    // The modal steps, kept apart so that a test can answer them: a tracked menu returns the
    // chosen item's index code (or -1), a message box the number of the pressed button.
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);
    virtual int AskYesNo(const char* text, const char* caption);
    virtual void Inform(const char* text, const char* caption);

private:
    bool CreateControls();
    void ShowKnob(int i, int32_t value, bool redraw);
    void ShowSwitch(int i, int32_t value, bool redraw);
    void ShowField(int field, int32_t value, const char* text, bool redraw);
    void ShowSetting(GlobalParamId id, int32_t value, bool redraw);
    void ShowUserScale(int note, int32_t cents, bool redraw);
    void EnableForScaleType(int32_t type, bool redraw);
    void OnSwitchPressed(int i);
    void OnAreaClicked(int i);
    int32_t ScaleType() const;

    CQRVCtrlKnob* knobs_ = nullptr;
    CJelCtrlSwitch* switches_ = nullptr;
    CJelCtrlButton* button_ = nullptr;
    CY5CtrlGhost* areas_ = nullptr;
    CJelCtrlCharEditText* fields_ = nullptr;
    CJelPopupMenu* menus_[y5global::kMenuCount] = {};
};
