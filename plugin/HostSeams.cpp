// Operations of the host object that the host model and start-up call and that belong to other
// concerns: the per-mode timbre parameter tables, the engine refresh after data changes, the
// caches of the parameter access and the library's names and loads. Until those
// concerns are in place each body here does nothing (getters answer 0); each moves
// to its own concern's file when that is built.
#include <cstring>

#include "plugin/Y5Host.h"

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

// The library: until the banks and their names are in place a name reads empty and a load does
// nothing.
void CY5Host::GetBankCombiName(int32_t, int32_t, char* out) {
    if (out)
        std::memset(out, 0, y5::kNameFieldSize);
}

void CY5Host::GetBankProgramName(int32_t, int32_t, char* out) {
    if (out)
        std::memset(out, 0, y5::kNameFieldSize);
}

void CY5Host::LoadProgramToTimbre(int32_t, int32_t, int32_t, int32_t) {}
// Until the library exists the combi edit buffer keeps the Init combi.
void CY5Host::LoadCombi(int32_t, int32_t) {}

// Until the browser exists no browser kind is ever shown, so there is no browsing to end.
int32_t CY5Host::GetBrowserKind() const {
    return -1;
}

void CY5Host::EndBrowsing() {}
