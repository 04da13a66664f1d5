// The notifications of the per-id parameter families: each id reaches its own listener operation
// through the dispatch tables generated beside the listener interface.
#include "plugin/Y5Host.h"

// Id 8 addresses no field and is never announced.
void CY5Host::NotifyProgramParameter(int32_t id, int32_t timbre, int32_t value, int32_t extra) {
    if (id < 0 || id >= kProgramParamCount || id == kProgNoField8)
        return;
    NotifyListeners(y5::kProgramParamNotices[id], timbre, value, extra);
}

void CY5Host::NotifyTimbreParameter(int32_t id, int32_t timbre, int32_t value) {
    if (id < 0 || id >= kTimbreParamCount)
        return;
    NotifyListeners(y5::kTimbreParamNotices[id], timbre, value);
}

// Id 5 has no setting; the text-entry ids 21 and 22 have no operation of their own.
void CY5Host::NotifyGlobalParameter(int32_t id, int32_t value, int32_t second) {
    if (id < 0 || id >= kGlobalParamCount || id == kGlobalReserved5 || !y5::kGlobalParamNotices[id])
        return;
    NotifyListeners(y5::kGlobalParamNotices[id], value, second);
}
