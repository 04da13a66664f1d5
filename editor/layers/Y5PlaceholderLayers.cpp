#include "editor/layers/Y5PlaceholderLayers.h"

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"

namespace {

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
}

} // namespace

JelTextSize MainBitmapSize(BitmapId id) {
    JelTextSize size{0, 0};
    if (CY5ResourceManager* resources = Resources())
        resources->GetMainBitmapSize(id, &size.width, &size.height);
    return size;
}
