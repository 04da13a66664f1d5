// A VST host callback for tests. The plug-in calls it before the host knows the AEffect (the
// version query has none), so its answers and its record are process-wide.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "framework/Locks.h"
#include "vst/VstInterface.h"

struct FakeHostCall {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

struct FakeHostConfig {
    VstIntPtr version = 2400;
    std::string product = "TestHost";
    bool hasTimeInfo = false;
    VstTimeInfo timeInfo{};
    bool canSizeWindow = false;
    // Calls made while the calling thread held a lock of the plug-in's: a host that takes its own
    // audio lock in its handler would hang on them.
    int callsUnderLocks = 0;
};

inline FakeHostConfig gFakeHost;
inline std::vector<FakeHostCall> gFakeHostCalls;

inline VstIntPtr FakeHostCallback(AEffect* /*effect*/, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    gFakeHostCalls.push_back({opcode, index, value, opt});
    if (y5::HoldsLocks())
        ++gFakeHost.callsUnderLocks;
    switch (opcode) {
    case audioMasterVersion:
        return gFakeHost.version;
    case audioMasterGetProductString:
        std::strncpy(static_cast<char*>(ptr), gFakeHost.product.c_str(), kVstMaxProductStrLen - 1);
        return 1;
    case audioMasterGetVendorString:
        std::strcpy(static_cast<char*>(ptr), "Test Vendor");
        return 1;
    case audioMasterGetTime:
        return gFakeHost.hasTimeInfo ? reinterpret_cast<VstIntPtr>(&gFakeHost.timeInfo) : 0;
    case audioMasterCanDo:
        return gFakeHost.canSizeWindow && ptr && std::strcmp(static_cast<char*>(ptr), "sizeWindow") == 0 ? 1 : 0;
    case audioMasterSizeWindow:
        return gFakeHost.canSizeWindow ? 1 : 0;
    default:
        return 0;
    }
}

inline int CountFakeHostCalls(VstInt32 opcode) {
    int n = 0;
    for (const FakeHostCall& call : gFakeHostCalls)
        n += call.opcode == opcode;
    return n;
}

inline void ResetFakeHost() {
    gFakeHost = FakeHostConfig{};
    gFakeHostCalls.clear();
}
