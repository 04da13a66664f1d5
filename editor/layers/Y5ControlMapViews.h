// The two views of the controller-map overlay that the layer manager makes for the host's view
// kind: every assignment of the visible page with the learn target marked (kind 0), or only the
// field of the control learning a controller, which closes itself once one has been learned
// (kind 1).
#pragma once

#include "editor/layers/Y5ControlMapLayer.h"

class CY5LayerControlMapAllView : public CY5ControlMapLayer {
public:
    void GetLayerRect(JelRect* rect) override { *rect = kViewRect; }
    void OnDraw() override;
    void OnControllerMapChanged(int32_t kind, int32_t target, int32_t cc) override;

private:
    // Every field of the group with its controller, the learn target's highlighted.
    void ShowGroup(Group group);
    // Ends a learn whose controller arrived: the view stays and shows it plain.
    void EndLearn();
};

class CY5LayerControlMapPiece : public CY5ControlMapLayer {
public:
    void GetLayerRect(JelRect* rect) override { *rect = kViewRect; }
    void OnDraw() override;
    void OnControllerMapChanged(int32_t kind, int32_t target, int32_t cc) override;

    // The view keeps the page it was made on; a mode change only stops the host's learn (the
    // switch that changed the mode ends the view).
    void SetMode(uint32_t mode, uint32_t previousMode) override;
    void SetPage(uint32_t) override {}
    void OnPerfTableViewChanged(int32_t, int32_t) override {}

private:
    void ShowLearnField(Group group);
};
