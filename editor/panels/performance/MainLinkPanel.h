// The link column on its table. Its switches act on the host's link state (view, all on, all
// off, one link per track) on their press, show what the host reports, and the column draws a
// bracket joining the linked tracks. Switching the view first ends a running controller learn.
#pragma once

#include "editor/kit/Y5TablePanel.h"

class CY5ContainerMainLink : public CY5TablePanel {
public:
    // The bracket, relative to the panel: a 16 x 4 mark per linked track at (92, 124 + 136 t) and
    // a 4-pixel bar at x 104 joining the first and the last.
    static constexpr uint32_t kBracketColor = 0xFFBFFF00;
    static constexpr int kMarkX = 92, kMarkTop = 124, kMarkW = 16, kMarkH = 4, kBarX = 104, kBarW = 4;

    CY5ContainerMainLink();

    void OnRefresh() override;
    void UpdateEnabled(int64_t part, bool redraw) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;

    void OnTimbreLinkChanged(int32_t timbre, int32_t on) override;
    void OnLinkAllOnChanged(int32_t on) override;
    void OnLinkAllOffChanged(int32_t on) override;
    void OnPerfTableViewChanged(int32_t timbre, int32_t view) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;

private:
    void SetSwitch(int row, int value, bool redraw);
};
