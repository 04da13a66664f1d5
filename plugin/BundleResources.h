// The host reads the bundle's resource files (factory data, demo songs) through the process's
// shared resource manager. A host object made without a plug-in object around it (tests, tools)
// finds no shared manager and asks one of its own, whose file lookup is the same.
#pragma once

#include "editor/kit/Y5ResourceManager.h"
#include "framework/Locks.h"

namespace y5 {

template <class Use> auto UseResourceManager(Use use) {
    CJelUiLock lock; // the shared manager is created and deleted under this lock
    if (CY5ResourceManager* shared = CY5ResourceManager::GetInstance())
        return use(*shared);
    CY5ResourceManager own;
    return use(own);
}

} // namespace y5
