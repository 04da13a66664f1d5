// A MIDI page row on its table, and the page's column lights. Beyond the rows, a row makes its
// key and velocity zone bars: their reports set the window's ends, a Command-click resets both
// ends, a double click on a value box arms the host's note learn of that end (on the bar between
// the boxes it opens the window fully), losing the key focus disarms it and shows the stored end
// again; received notes and velocities mark the bars while the track is on, and a learned note
// shows as the selected text of its box until Return stores it. The rows light their column
// header under the pointer; a changed channel clears every mark.
#pragma once

#include <cstdint>

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/MidiTable.h"

class CJelPopupMenu;
class CY5CtrlZoneBar;

class CY5ContainerMidi : public CY5TablePanel {
public:
    enum ZoneBar { kVelocityBar, kKeyBar, kZoneBarCount };

    CY5ContainerMidi() : CY5TablePanel(y5panels::kMidiPanel) {}
    ~CY5ContainerMidi() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;

    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;
    void OnKillKeyFocus(CJelControl* control) override;

    void OnTimbreKeyTopChanged(int32_t timbre, int32_t value) override;
    void OnTimbreKeyBottomChanged(int32_t timbre, int32_t value) override;
    void OnTimbreVelocityTopChanged(int32_t timbre, int32_t value) override;
    void OnTimbreVelocityBottomChanged(int32_t timbre, int32_t value) override;
    void OnTimbreMidiChannelChanged(int32_t timbre, int32_t value) override;
    void OnTimbreNoteMonitor(int32_t timbre, int32_t note) override;
    void OnTimbreNoteOffMonitor(int32_t timbre, int32_t note) override;
    void OnTimbreVelocityMonitor(int32_t timbre, int32_t velocity) override;
    void OnTimbreVelocityOffMonitor(int32_t timbre, int32_t velocity) override;
    void OnTimbreMonitor0(int32_t timbre, int32_t note) override;
    void OnTimbreMonitor1(int32_t timbre, int32_t note) override;
    void OnTimbreMonitor2(int32_t timbre, int32_t velocity) override;
    void OnTimbreMonitor3(int32_t timbre, int32_t velocity) override;
    // The row redraws on the next pass when the host clears its track.
    void OnTimbreCleared(int32_t timbre) override;

    CY5CtrlZoneBar* GetZoneBar(int bar) const;
    CJelCtrlCharEditText* GetChannelField() const { return channelField_; }

    // Shows a menu at a layer point and answers what it answers (menu id << 16 | item index, -1
    // for none, 0 when it could not be shown).
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y);

protected:
private:
    // The bar's index, or -1 for another control.
    int ZoneBarOf(const CJelControl* control) const;
    // A received note or velocity, unstored, as the selected text of a bar's box.
    void ShowLearned(int bar, int32_t timbre, int32_t value);
    void ShowEnd(int bar, bool top, int32_t timbre, int32_t value);
    // The channel menu over the field, the current channel checked (and so under the pointer).
    void ChooseChannel();
    void ShowChannel(int32_t channel, bool redraw);

    CY5CtrlZoneBar* zoneBars_ = nullptr;
    CJelCtrlCharEditText* channelField_ = nullptr;
};

// The column lights over the rows: presses do nothing, the lights follow the host.
class CY5ContainerMidiParamName : public CY5TablePanel {
public:
    CY5ContainerMidiParamName() : CY5TablePanel(y5panels::kMidiParamNamePanel) {}

    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    void OnHeaderLightChanged(int32_t index, int32_t on) override;

protected:
    bool HandleValue(int, CJelControl&, int32_t, int) override { return true; }
};
