// Operations of the host object that the host model, start-up and the library call and that belong
// to other concerns: the per-mode timbre parameter tables, a cache of the parameter access and the
// reverts of the auditions. Until those concerns are in place each body here does as little as is
// honest (getters answer what is stored, reverts clear their flag); each moves to its own
// concern's file when that is built.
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

// The reverts of the auditions: no audition runs until the auditions exist, so there is nothing
// to put back but the flag.
void CY5Host::RevertCombiAudition() {
    auditionFlags_.combi = false;
}

void CY5Host::RevertProgramAudition(int32_t) {
    auditionFlags_.program = false;
}

void CY5Host::CacheTrackParameterValues(int32_t) {}
