// The notification interface through which the host object tells the editor what changed. Every
// operation has an empty body, so a listener overrides only what it shows. Each notification walks
// the registered listeners from the last registered to the first.
//
// Arguments: modes are SynthMode values, pages PageId values; names are NUL-terminated strings owned
// by the caller and valid only during the call.
#pragma once

#include <cstdint>

// The framework's part: mode and page changes.
class CQRVHostListener {
public:
    virtual ~CQRVHostListener() = default;

    virtual void OnHostModeChanged(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnHostPageChanged(uint32_t newPage, uint32_t previousPage) {}
};

class CY5HostListener : public CQRVHostListener {
public:
    virtual void OnMasterVolumeChanged(int32_t volume) {} // 0..99
    virtual void OnNameEdited(const char* name) {}        // the combi name was edited
    virtual void OnHeaderLightChanged(int32_t index, int32_t on) {}
};
