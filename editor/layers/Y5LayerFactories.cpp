// The layer manager's factories: the one place that names the class of each layer the editor
// window holds.
#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5BrowserKinds.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/layers/Y5LeftLayer.h"
#include "editor/layers/Y5LowerLayer.h"
#include "editor/layers/Y5PlaceholderLayers.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5UpperLayer.h"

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
    if (kind != 0 && kind != 1)
        return nullptr;
    return new CY5ControlMapLayer(static_cast<int32_t>(kind));
}

// Classes 0..8 (BrowserClassId); any other makes no browser.
CY5BrowseLayer* CY5LayerManager::CreateBrowserLayer(int64_t classId) {
    if (classId < 0 || classId > 8)
        return nullptr;
    if (classId == 0)
        return new CY5LayerBrowserCombi;
    if (classId == 1)
        return new CY5LayerBrowserProg;
    if (classId == 6)
        return new CY5LayerBrowserWriteCombi;
    if (classId == 7)
        return new CY5LayerBrowserWriteProg;
    return new CY5PlaceholderBrowseLayer(static_cast<int32_t>(classId));
}
