// Operations of the host object that other concerns call and whose own concern is not built yet.
// Until it is, each body here does as little as is honest; each moves to its concern's file when
// that is built.
#include <algorithm>

#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"

// The reverts of the auditions: no audition runs until the auditions exist, so there is nothing
// to put back but the flag.
void CY5Host::RevertCombiAudition() {
    auditionFlags_.combi = false;
}

void CY5Host::RevertProgramAudition(int32_t) {
    auditionFlags_.program = false;
}

// The insert effect section's parameters, until the effect-section parameters are built: only the
// four balances (ids 2..5), which the dry/wet offset re-applies. The value is a base stored in the
// timbre's base record; the section plays it moved by the offset. A first balance also sets the
// second one for the single-algorithm types (0..25) and the compressor (34). The other ids, type
// changes, pans and switches, change nothing yet.
void CY5Host::SetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub, int64_t value) {
    constexpr int32_t kFirstBalance = 2, kLastBalance = 5;
    constexpr int32_t kUnitBalance = 3; // FxUnitParamId of the first balance; the second is 4
    constexpr int32_t kLastSingleType = 25, kCompressor = 34, kFrame = 0;
    EffectBlock* block = GetTimbreInsertEffects(timbre);
    TimbreStateRecord* state = GetTimbreState(timbre);
    if (!block || !state || id < kFirstBalance || id > kLastBalance || timbre < 0 || timbre >= kTimbreCount)
        return;
    const int32_t role = id - kFirstBalance; // 0 FX1, 1 FX1 second, 2 FX2, 3 FX2 second
    const int32_t unit = role / 2;
    const int32_t offset = state->Get(TimbreStateRecord::kDryWetBalance);
    const auto base = static_cast<int32_t>(std::clamp<int64_t>(value, 0, 100));
    const int32_t effective = std::clamp(base + offset, 0, 100);
    const y5::U8Field byte{static_cast<size_t>(id)};
    SetInsertFxBalanceBase(role, base, timbre);
    block->Set(byte, static_cast<uint8_t>(effective));
    const int32_t type = block->Get(EffectBlock::kType.At(static_cast<size_t>(unit)));
    const bool secondFollows = role % 2 == 0 && (type <= kLastSingleType || type == kCompressor);
    if (secondFollows) {
        SetInsertFxBalanceBase(role + 1, base, timbre);
        block->Set(y5::U8Field{byte.offset + 1}, static_cast<uint8_t>(effective));
    }
    {
        y5::GuardScope lock(guard_);
        performanceCopy_.Program(static_cast<size_t>(timbre)).Put(ProgramRecord::kInsertEffects, *block);
        if (CY5fx* section = GetEffectSection(timbre + 1)) {
            section->SetParameterValue(unit, kUnitBalance + role % 2, effective, kFrame);
            if (secondFollows)
                section->SetParameterValue(unit, kUnitBalance + 1, effective, kFrame);
        }
    }
    if (GetPage() == kPageEasy || GetInsertFxSelect(timbre) == unit)
        NotifyListeners(&CY5HostListener::OnInsertFxParameterChanged, timbre, id, sub, base, effective, 0);
}
