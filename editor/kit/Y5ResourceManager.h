// The instrument's shared resource manager: the editor's bitmap sets (through its base) and, from
// the plug-in's bundle resources, the lookup of the factory sound data and the demo songs by a
// four-character type and an id (CY5BundleResources). Its one process-wide instance is acquired and
// released through AcquireSharedBitmaps and ReleaseSharedBitmaps (plugin/Y5PluginEditor.h).
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/QRVResourceManager.h"
#include "plugin/BundleResources.h"

class CY5ResourceManager : public CQRVResourceManager<CY5ResourceManager>, public CY5BundleResources {
public:
    static constexpr int64_t kNameStride = static_cast<int64_t>(kBitmapNameStride);

    CY5ResourceManager() = default;
    ~CY5ResourceManager() override;

    const char* GetMainBitmapNames(int64_t* count, int64_t* stride) override;
    const char* GetCardBitmapNames(int64_t* count, int64_t* stride) override;
    const char* GetAboutBitmapNames(int64_t* count, int64_t* stride) override;
};
