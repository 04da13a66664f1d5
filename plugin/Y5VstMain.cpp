// The bundle's exported entry points. This file is compiled into the plug-in module itself, so
// that linking the static libraries can never drop them; the version script exports nothing else.
#include "plugin/Y5Host.h"
#include "plugin/Y5Vst.h"

#define Y5_EXPORT extern "C" __attribute__((visibility("default")))

// The host's callback must answer the version query; a host that answers 0 gets no plug-in.
Y5_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    if (!audioMaster)
        return nullptr;
    try {
        if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    return CreateEffectInstance(audioMaster);
}

// The parameter functions read by our AU and AAX wrappers; they need no plug-in instance.
Y5_EXPORT int32_t NIXA_GetNumParameters() {
    return kNumHostParameters;
}

Y5_EXPORT void NIXA_GetParameterName(int32_t index, char* text, int32_t maxLen) {
    CY5Host::CopyAutomationParameterName(index, text, maxLen);
}

Y5_EXPORT void NIXA_GetParameterAutomatable(int32_t /*index*/, bool* automatable) {
    if (automatable)
        *automatable = true;
}
