// The expansion strip on its table. Beyond the rows: solo and mute are disabled in Program mode
// (solo showing its disabled frame), the offsets' knobs mark their value a second time, a right
// click on an offset knob opens its controller menu (assign a control change, or learn one), the
// program field loads on the first drag, and the program menu acts on timbre 0.
#pragma once

#include "editor/panels/performance/TrackStripBase.h"

class CY5ContainerExpansionTrack : public CY5TrackStripBase {
public:
    // Where the controller menu opens, from the knob's top-left corner.
    static constexpr int kAssignMenuDx = -15, kAssignMenuDy = 90;

    CY5ContainerExpansionTrack();
    ~CY5ContainerExpansionTrack() override;

    bool OnRButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;

protected:
    bool HandleValue(int row, CJelControl& control, int32_t part, int value) override;
    bool IsRowEnabled(int row, int32_t part) override;
    void ShowRow(int row, CJelControl& control, int32_t value, bool redraw) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    void OutputCaption(int pair, bool drums, char* out, int size) override;
    void SetProgramMenuStates(CJelPopupMenu& menu, bool active) override;
    void ActOnProgramMenu(int item) override;

private:
    bool InProgramMode();
};
