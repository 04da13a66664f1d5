// The plug-in's process-wide preferences store, shared by every plug-in instance and counted: the
// first instance opens it under the plug-in's application id, the last one flushes and closes it.
#pragma once

#include "framework/Preferences.h"
#include "framework/Singleton.h"
#include "plugin/ProductIdentity.h"

class CY5Preferences : public CJelPreferences, public CJelSingleton<CY5Preferences> {
public:
    static constexpr const char* kDomain = y5::kApplicationId;

    ~CY5Preferences() override;

    // One reference for a plug-in instance; the first creates and opens the store. False when a
    // count exists without an instance (the reference is still counted and must be released).
    static bool AddReference();
    // Releases one reference; the last deletes the store, which flushes it.
    static void ReleaseReference();
};
