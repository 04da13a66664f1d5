// The modulation generator panels on their tables. Beyond the recipe: the target switches flip
// their own bit of the targets; only the frequency knob of the sync state shows (the synced one
// writes and reads typed times as 16 - times, the way it shows them); the second target is
// disabled unless the program is in double mode; the division's display and menu work only while
// synced; tempo sync and the oscillator mode redraw the whole panel; and the pictures that mark
// the generator, the sync and what is off. The pitch generator moves right in drum-kit mode.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/program/MgTable.h"

// What tells the three generators apart besides their tables.
struct MgLook {
    int32_t first; // the generator's first id
    bool pitch;
    BitmapId title, target1, target2; // drawn over the pitch generator's own, -1 none
    BitmapId secondTargetOff;         // over the second target while the program is not double
    int32_t target2X = 240;           // the second target's plate; the VDA one stands a pixel further left
};

class CY5ContainerMg : public CY5TablePanel {
public:
    CY5ContainerMg(const PanelTable& table, const MgLook& look) : CY5TablePanel(table), look_(look) {}

    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part = -1);
    int32_t GetX() override { return x_; }

    bool OnCreate() override;
    void OnRefresh() override;
    void FormatValue(const ControlRow& row, int32_t value, char* out, int size) override;
    void OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool HandleText(int row, CJelControl& control, int32_t part, const char* text) override;
    bool IsRowEnabled(int row, int32_t part) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void DrawOverControls(CJelDrawContext& context, int32_t part) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    void OnParameterNotice(ParamFamily family, int32_t id, int32_t value) override;

private:
    int32_t Read(int32_t part, int32_t role);
    bool Synced(int32_t part) { return Read(part, y5panels::kMgRoleTempoSync) != 0; }
    void Draw(CJelDrawContext& context, BitmapId id, int32_t x, int32_t y);

    MgLook look_;
    int32_t x_ = 732;
};

inline constexpr MgLook kMgPitchLook{kProgPitchMgFlagA, true, -1, -1, -1, BitmapIdOf("PartsBackDisableOsc2")};
inline constexpr MgLook kMgVdfLook{kProgVdfMgFlagA,
                                   false,
                                   BitmapIdOf("PartsBackCtnBackTabVdfMg"),
                                   BitmapIdOf("PartsBackCtnBackMgVdf1"),
                                   BitmapIdOf("PartsBackCtnBackMgVdf2"),
                                   BitmapIdOf("PartsBackDisableVdf2")};
inline constexpr MgLook kMgVdaLook{kProgVdaMgFlagA,
                                   false,
                                   BitmapIdOf("PartsBackCtnBackTabVdaMg"),
                                   BitmapIdOf("PartsBackCtnBackMgVda1"),
                                   BitmapIdOf("PartsBackCtnBackMgVda2"),
                                   BitmapIdOf("PartsBackDisableVda2"),
                                   239};

class CY5ContainerMgPitch : public CY5ContainerMg {
public:
    CY5ContainerMgPitch() : CY5ContainerMg(y5panels::kMgPitchPanel, kMgPitchLook) {}
};
class CY5ContainerMgVdf : public CY5ContainerMg {
public:
    CY5ContainerMgVdf() : CY5ContainerMg(y5panels::kMgVdfPanel, kMgVdfLook) {}
};
class CY5ContainerMgVda : public CY5ContainerMg {
public:
    CY5ContainerMgVda() : CY5ContainerMg(y5panels::kMgVdaPanel, kMgVdaLook) {}
};
