// The layer manager's factories: the one place that names the class of each layer the editor
// window holds.
#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5AboutLayer.h"
#include "editor/layers/Y5BrowserKinds.h"
#include "editor/layers/Y5CardLayer.h"
#include "editor/layers/Y5ControlMapViews.h"
#include "editor/layers/Y5GlobalLayer.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/layers/Y5LeftLayer.h"
#include "editor/layers/Y5LowerLayer.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5UpperLayer.h"

// The manager owns what these factories return and deletes it through Detach. The objects come
// back bare: Attach gives them their host, manager, rectangle and window.
CY5UpperLayer* CY5LayerManager::CreateUpperLayer() {
    return new CY5UpperLayer;
}

CY5LowerLayer* CY5LayerManager::CreateLowerLayer() {
    return new CY5LowerLayer;
}

CY5LeftLayer* CY5LayerManager::CreateLeftLayer() {
    return new CY5LeftLayer;
}

CY5RightLayer* CY5LayerManager::CreatePageLayer(int32_t kind) {
    // Every kind but the Global one gets the plain right layer, so this factory has no null result
    // for the caller to handle.
    if (kind == kPageLayerGlobal)
        return new CY5GlobalLayer;
    return new CY5RightLayer;
}

CY5AboutLayer* CY5LayerManager::CreateAboutLayer() {
    return new CY5AboutLayer;
}

CY5CardLayer* CY5LayerManager::CreateCardLayer() {
    return new CY5CardLayer;
}

CY5ToolTipLayer* CY5LayerManager::CreateToolTipLayer() {
    return new CY5ToolTipLayer;
}

// Kind 0 shows every assignment, kind 1 the one control being learned.
CY5ControlMapLayer* CY5LayerManager::CreateControlMapView(int64_t kind) {
    // Null for another kind goes to Attach, which refuses it. The manager still counts that kind
    // as applied, so the factory is not asked again on the next idle.
    if (kind == 0)
        return new CY5LayerControlMapAllView;
    if (kind == 1)
        return new CY5LayerControlMapPiece;
    return nullptr;
}

// Classes 0..8 (BrowserClassId); any other makes no browser.
CY5BrowseLayer* CY5LayerManager::CreateBrowserLayer(int64_t classId) {
    // The manager handles -1, the request for no browser, before it calls this. It also skips the
    // call when the browser it closed last has the wanted class.
    switch (classId) {
    case 0:
        return new CY5LayerBrowserCombi;
    case 1:
        return new CY5LayerBrowserProg;
    case 2:
        return new CY5LayerBrowserMultiSoundOsc1;
    case 3:
        return new CY5LayerBrowserMultiSoundOsc2;
    case 4:
        return new CY5LayerBrowserDrumSound;
    case 5:
        return new CY5LayerBrowserDrumKit;
    case 6:
        return new CY5LayerBrowserWriteCombi;
    case 7:
        return new CY5LayerBrowserWriteProg;
    case 8:
        return new CY5LayerBrowserWriteDrumKit;
    default:
        return nullptr;
    }
}
