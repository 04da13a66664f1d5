/*
 * Reads the size of a main bitmap from the resource manager, and answers 0 x 0 while there is
 * none.
 */
#include "editor/layers/Y5LayerBackgrounds.h"

#include "editor/kit/Y5ResourceManager.h"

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
