// The send strips and their header. Beyond the rows: a strip over a knob lights the header's
// light of its column; the strips are drawn as one column (a separator between strips, a closing
// line under the last); the header's lights only follow the host's header-light notices and
// ignore the mouse.
#pragma once

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/performance/FxSendTable.h"

class CY5ContainerFxSend : public CY5TablePanel {
public:
    CY5ContainerFxSend() : CY5TablePanel(y5panels::kFxSendPanel) {}

    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;

protected:
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    JelRect BackgroundRect() override;
    // A track's sends stay editable whether or not the track plays.
    bool IsVeiled(int32_t) override { return false; }
    void UpdateEnabled(int64_t, bool) override {}

private:
    int BackgroundHeight() const;
};

class CY5ContainerFxSendParamName : public CY5TablePanel {
public:
    CY5ContainerFxSendParamName() : CY5TablePanel(y5panels::kFxSendParamNamePanel) {}

    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    void OnHeaderLightChanged(int32_t index, int32_t on) override;

protected:
    // The header belongs to no part: it is never veiled.
    bool IsVeiled(int32_t) override { return false; }
    void UpdateEnabled(int64_t, bool) override {}
};
