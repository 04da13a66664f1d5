// Operations of the host object that the host model and start-up call and that belong to other
// concerns: the per-mode timbre parameter tables, the engine refresh after data changes, the
// caches of the parameter access, the default-file readers and the library's loads. Until those
// concerns are in place each body here does nothing (getters answer 0, readers fail); each moves
// to its own concern's file when that is built.
#include "plugin/Y5Host.h"

// The default-file readers of the files concern: until they exist no file is read, so start-up
// keeps its start state whatever default files there are.
bool CY5Host::ReadDefaultFxbStream(CJelFile*, bool, bool) {
    return false;
}

bool CY5Host::ReadControllerMapStream(CJelFile*, bool) {
    return false;
}

// Loading from the library: until it exists the combi edit buffer keeps the Init combi.
void CY5Host::LoadCombi(int32_t, int32_t) {}

void CY5Host::SetCombiTimbreParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}
void CY5Host::SetMultiTrackParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}
void CY5Host::SetProgramModeTimbreParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}

int64_t CY5Host::GetCombiTimbreParameter(int32_t, int32_t) {
    return 0;
}

int64_t CY5Host::GetMultiTrackParameter(int32_t, int32_t) {
    return 0;
}

int64_t CY5Host::GetProgramModeTimbreParameter(int32_t, int32_t) {
    return 0;
}

void CY5Host::RefreshTimbreRouting(int32_t) {}
void CY5Host::ApplyTimbreEffects(int32_t) {}
void CY5Host::ApplyMasterEffects() {}
void CY5Host::CacheTrackParameterValues(int32_t) {}
void CY5Host::CacheLastEditedValue(int32_t) {}
