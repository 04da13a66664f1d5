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

// Until the timbre parameters are built, the getters answer only the performance offsets (ids
// 18..25, which the program setters read), from the mode's TimbreStateRecord.
namespace {

int64_t StoredOffset(const TimbreStateRecord* states, int32_t count, int32_t timbre, int32_t id) {
    if (timbre < 0 || timbre >= count || id < kTimbreOscBalance || id > kTimbreDryWetBalance)
        return 0;
    return states[timbre].Get(TimbreStateRecord::kOffsets.At(static_cast<size_t>(id - kTimbreOscBalance)));
}

} // namespace

int64_t CY5Host::GetCombiTimbreParameter(int32_t timbre, int32_t id) {
    return StoredOffset(combiTimbreStates_, kTimbreCount, timbre, id);
}

int64_t CY5Host::GetMultiTrackParameter(int32_t timbre, int32_t id) {
    return StoredOffset(multiTimbreStates_, kTimbreCount, timbre, id);
}

int64_t CY5Host::GetProgramModeTimbreParameter(int32_t timbre, int32_t id) {
    return timbre >= 0 && timbre < kTimbreCount ? StoredOffset(&programTimbreState_, 1, 0, id) : 0;
}

void CY5Host::RefreshTimbreRouting(int32_t) {}
void CY5Host::ApplyTimbreEffects(int32_t) {}
void CY5Host::ApplyMasterEffects() {}
void CY5Host::CacheTrackParameterValues(int32_t) {}
