/*
 * Supplies the manager's base with the name tables of three bitmap sets and shares one manager
 * through a reference count. The first AcquireSharedBitmaps loads it, later ones add to the count,
 * and the ReleaseSharedBitmaps that brings the count to zero unloads and deletes it. Both work
 * under the UI lock.
 */
#include "editor/kit/Y5ResourceManager.h"

#include <memory>

#include "editor/kit/BitmapIds.h"
#include "framework/Files.h"
#include "framework/Locks.h"
#include "plugin/Y5PluginEditor.h"

CY5ResourceManager::~CY5ResourceManager() {
    CJelUiLock lock;
}

const char* CY5ResourceManager::GetMainBitmapNames(int64_t* count, int64_t* stride) {
    *count = kMainBitmapCount;
    *stride = kNameStride;
    return BitmapNameTable[0];
}

const char* CY5ResourceManager::GetCardBitmapNames(int64_t* count, int64_t* stride) {
    *count = kCardBitmapCount;
    *stride = kNameStride;
    return CardBitmapNameTable[0];
}

const char* CY5ResourceManager::GetAboutBitmapNames(int64_t* count, int64_t* stride) {
    *count = kAboutBitmapCount;
    *stride = kNameStride;
    return AboutBitmapNameTable[0];
}

bool AcquireSharedBitmaps() {
    CJelUiLock lock;
    if (CY5ResourceManager::GetReferenceCount() == 0 && !CY5ResourceManager::GetInstance()) {
        auto manager = std::make_unique<CY5ResourceManager>();
        SetPluginBundle(CreateOwnBundle());
        // The manager becomes the shared instance only after a successful load. On failure the
        // unique_ptr frees it and the count stays 0, so a later call tries again.
        if (!manager->LoadAll()) {
            manager->UnloadAll();
            return false;
        }
        CY5ResourceManager::SetInstance(manager.release());
        CY5ResourceManager::SetReferenceCount(1);
        return true;
    }
    CY5ResourceManager* manager = CY5ResourceManager::GetInstance();
    if (manager)
        CY5ResourceManager::SetReferenceCount(CY5ResourceManager::GetReferenceCount() + 1);
    return manager != nullptr;
}

void ReleaseSharedBitmaps() {
    CJelUiLock lock;
    const int64_t count = CY5ResourceManager::GetReferenceCount();
    // A surplus release finds a count below 1 and changes nothing.
    if (count < 1)
        return;
    CY5ResourceManager::SetReferenceCount(count - 1);
    if (count - 1 == 0) {
        if (CY5ResourceManager* manager = CY5ResourceManager::GetInstance()) {
            manager->UnloadAll();
            delete manager;
        }
        CY5ResourceManager::SetInstance(nullptr);
    }
}
