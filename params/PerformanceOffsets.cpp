// Performance offsets (TimbreParamId 18..25, each -50..50): an offset moves a group of the timbre's
// program parameters, or its insert-effect balances, away from the base values the user set, and
// the edit buffer's program holds the moved values the engine plays. Offsets edited on a linked
// timbre move every other linked timbre by the same amount, as host automation.
#include <algorithm>

#include "engine/ValueConversion.h"
#include "plugin/Y5Host.h"
#include "records/ProgramParamTable.h"

namespace {

constexpr int32_t kOffsetSteps = 101;
constexpr int32_t kOffsetLowest = -50;
constexpr int32_t kFirstOffsetKind = 5;    // host automation kind of "OSC BALANCE"
constexpr int32_t kFirstInsertBalance = 2; // CommonParamId of the insert FX1 balance
constexpr uint8_t kResonanceBits = 0x7F;   // bit 7 of a resonance base is the resonance switch

int32_t OffsetIndex(int32_t timbre, int32_t id) {
    return 1 + kHostParamKindCount * timbre + kFirstOffsetKind + (id - kTimbreOscBalance);
}

float OffsetValue(int64_t value) {
    return IndexToNormalized(static_cast<int32_t>(std::clamp<int64_t>(value, -50, 50)), kOffsetSteps, kOffsetLowest);
}

} // namespace

// Stores the offset, then re-applies each target with its stored base: the target's setter moves
// the base by the new offset and writes the effective value into the program.
void CY5Host::TimbreEntryOffset(TimbreRecord&, int32_t timbre, int32_t id, int64_t, int64_t second, int64_t) {
    TimbreStateRecord* state = GetTimbreState(timbre);
    const TimbreBaseValueRecord* bases = GetTimbreBaseValues(timbre);
    if (!state || !bases)
        return;
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(second, -50, 50));
    state->Set(TimbreStateRecord::kOffsets.At(static_cast<size_t>(id - kTimbreOscBalance)), static_cast<int8_t>(v));
    // A copy: the targets store their bases again while they are applied.
    const TimbreBaseValueRecord base = *bases;
    if (id == kTimbreDryWetBalance) {
        for (size_t i = 0; i < 4; ++i)
            SetInsertFxParameter(
                timbre, kFirstInsertBalance + static_cast<int32_t>(i), 0,
                base.Get(TimbreBaseValueRecord::kValues.At(TimbreBaseValueRecord::kFx1Balance.offset + i)));
    } else {
        for (size_t i = 0; i < std::size(kBaseValueTargets); ++i) {
            if (kBaseValueOffsetIds[i] != id)
                continue;
            int32_t value = base.Get(TimbreBaseValueRecord::kValues.At(i));
            if (id == kTimbreResonance)
                value &= kResonanceBits;
            SetProgramParameter(timbre, kBaseValueTargets[i], 0, value, 0, 0);
        }
    }
    NotifyTimbreParameter(id, timbre, v);
}

// The edit of the front setter: linked timbres first (each by the change of the edited timbre's
// offset, from the sums kept through the gesture), then the edited timbre, all as host
// automation. The editor's gesture on a linked offset brackets every linked track; a change
// without one makes each linked track's send a gesture of its own for the plug-in host.
void CY5Host::SetLinkedOffset(int32_t timbre, int32_t id, int64_t value) {
    if (timbre >= 0 && timbre < kTimbreCount) {
        const int64_t current = GetTimbreParameter(timbre, id);
        if (GetTimbreLink(timbre) == 1) {
            if (lastOffsetId_ != id || lastEditedTimbre_ != timbre)
                for (int32_t k = 0; k < kTimbreCount; ++k)
                    linkedOffsetCache_[k] = GetTimbreParameter(k, id);
            for (int32_t k = 0; k < kTimbreCount; ++k) {
                if (k == timbre || GetTimbreLink(k) != 1)
                    continue;
                linkedOffsetCache_[k] += value - current;
                const int32_t index = OffsetIndex(k, id);
                if (globals_.Get(GlobalRecord::kAutomation) == 1) {
                    // Inside the editor's gesture on that track the change is one of its steps;
                    // outside one (typed text, a controller) it is a gesture of its own.
                    const bool ownGesture = !IsEditOpen(index);
                    if (ownGesture)
                        BeginEdit(index);
                    SetParameterAutomated(index, OffsetValue(linkedOffsetCache_[k]));
                    if (ownGesture)
                        EndEdit(index);
                } else {
                    SetParameter(index, OffsetValue(linkedOffsetCache_[k]));
                }
            }
        }
        SendAutomation(OffsetIndex(timbre, id), OffsetValue(value));
    }
    lastOffsetId_ = id;
}

void CY5Host::CacheTrackParameterValues(int32_t timbre) {
    if (IsPerformanceOffset(lastOffsetId_) && timbre >= 0 && timbre < kTimbreCount)
        linkedOffsetCache_[timbre] = GetTimbreParameter(timbre, lastOffsetId_);
}
