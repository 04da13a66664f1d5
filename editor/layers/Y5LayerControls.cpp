/*
 * Looks up layer art in the shared bitmap set, and builds switches that are created first and then
 * handed to their layer.
 */
#include "editor/layers/Y5LayerControls.h"

#include "editor/kit/ControlFactory.h"
#include "framework/Bitmap.h"

namespace y5 {

CJelBmp* LayerBitmap(BitmapId id) {
    return y5kit::SharedBitmap(id);
}

// The division rounds down: a strip 100 pixels high with 3 frames gives 33. A frame count of 0 or
// less gives 0 instead of dividing by zero.
int LayerBitmapFrameHeight(BitmapId id, int frames) {
    CJelBmp* bitmap = LayerBitmap(id);
    return bitmap && frames > 0 ? bitmap->GetHeight() / frames : 0;
}

void AdoptLayerControl(CJelWindowLayer* layer, CJelControl& control, CJelControlListener* listener) {
    layer->AddControl(&control, false);
    control.Show(false);
    control.SetListener(listener);
    control.SetCursorId(kJelCursorPointingHand);
}

std::unique_ptr<CJelCtrlSwitch> MakeLayerSwitch(CJelWindowLayer* layer, CJelControlListener* listener,
                                                const LayerSwitchRow& row, BitmapId background, ControlKind kind,
                                                int index) {
    SwitchDescriptor d;
    d.x = row.x;
    d.y = row.y;
    d.frameBitmap = LayerBitmap(row.frames);
    d.backgroundBitmap = LayerBitmap(background);
    d.backgroundSourceX = row.x;
    d.backgroundSourceY = row.y;
    d.stateCount = row.states;
    d.oneFramePerState = 1; // the bars' switch art has no pressed frames
    d.disabledFrame = row.disabledFrame ? 1 : 0;
    auto control = std::make_unique<CJelCtrlSwitch>();
    // Both failures end here, before the layer has been told of the control, so the unique_ptr
    // alone frees it and the layer keeps no pointer to it.
    if (!d.frameBitmap || !control->Create(&d, kind, index))
        return nullptr;
    AdoptLayerControl(layer, *control, listener);
    control->SetSpaceToggle(false);
    control->SetFocusColor(0);
    if (row.disabledFrame)
        control->SetDisabledOpacity(1.0f); // the strip's own disabled look, not a faded one
    return control;
}

} // namespace y5
