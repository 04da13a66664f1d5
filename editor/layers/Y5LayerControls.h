// What the fixed layers share to make their controls: the shared bitmap of an id, and the one
// step every control of a layer goes through once created (into the layer, shown, the layer as
// its listener, the pointing hand over it). Controls are owned by their layer and positioned in
// layer coordinates (layout pixels).
#pragma once

#include <memory>

#include "editor/kit/BitmapIds.h"
#include "framework/Buttons.h"
#include "framework/Control.h"
#include "framework/WindowLayer.h"

class CJelBmp;

namespace y5 {

// Null when the shared set has no bitmap for the id.
CJelBmp* LayerBitmap(BitmapId id);
// Frame height of a bitmap strip of `frames` frames; 0 without the bitmap.
int LayerBitmapFrameHeight(BitmapId id, int frames);

// Into the layer without redraw, shown, listened to by `listener`.
void AdoptLayerControl(CJelWindowLayer* layer, CJelControl& control, CJelControlListener* listener);

// A two-or-more-state switch of a layer: frame strip and background from the shared set, the
// background cut at the switch's own position.
struct LayerSwitchRow {
    int x, y;
    BitmapId frames;
    int states;
    bool disabledFrame = false; // the strip ends with a disabled look
};
std::unique_ptr<CJelCtrlSwitch> MakeLayerSwitch(CJelWindowLayer* layer, CJelControlListener* listener,
                                                const LayerSwitchRow& row, BitmapId background, ControlKind kind,
                                                int index);

// Removes a control from its layer and destroys it; null does nothing.
template <typename Control> void DropLayerControl(CJelWindowLayer* layer, std::unique_ptr<Control>& control) {
    if (!control)
        return;
    layer->RemoveControl(control.get());
    control->Destroy();
    control.reset();
}

} // namespace y5
