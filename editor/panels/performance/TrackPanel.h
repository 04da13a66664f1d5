// The track strip on its table. Beyond the rows: the track-number light that flashes when MIDI
// arrives on the track's channel, the focus frame of the current track, the drum program's layout,
// the program field that loads only after ten idle ticks of being pressed (so that a click meant
// to select the track does not change its program), and the program menu.
#pragma once

#include "editor/panels/performance/TrackStripBase.h"

class CQRVCtrlFlash;

class CY5ContainerTrack : public CY5TrackStripBase {
public:
    static constexpr int kArmTicks = 10;
    static constexpr int kLightFrames = 5;

    CY5ContainerTrack();
    ~CY5ContainerTrack() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(uint32_t elapsedMs) override;
    void UpdateEnabled(int64_t part, bool redraw) override;

    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    void OnKillKeyFocus(CJelControl* control) override;

    void OnTimbreMidiActivity(int32_t timbre) override;
    void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) override;
    void OnBrowserStateChanged(int32_t value, int32_t byte) override;

    CQRVCtrlFlash* GetLight() const { return light_; }
    bool IsProgramFieldArmed() const { return armed_; }

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void OutputCaption(int pair, bool drums, char* out, int size) override;
    void SetProgramMenuStates(CJelPopupMenu& menu, bool active) override;
    void ActOnProgramMenu(int item) override;

private:
    CQRVCtrlFlash* light_ = nullptr;
    bool armed_ = false;
    int countdown_ = kArmTicks;
};
