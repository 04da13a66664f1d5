// The eight own parameters of an effect unit (EffectParamIndex 0..7), stored in the unit's
// parameter bytes of an EffectBlock as the unit's type row of EffectParameterTable says and played
// by the effect object as its unit parameters 20..27.
#include "engine/fx/Y5fx.h"
#include "params/EffectUnitParameters.h"
#include "plugin/Y5Host.h"

namespace {

constexpr int32_t kMasterSection = y5::LivePerformance::kMasterSection;

bool IsUnitParameter(int32_t unit, int32_t index) {
    return unit >= 0 && unit < static_cast<int32_t>(EffectBlock::kUnitCount) && index >= 0 &&
           index < kEffectTableParamCount;
}

} // namespace

// Every set also reaches the engine's copy, so that a later push of the whole block from there
// (a routing change, a mode change) plays what the edit buffer holds.

void CY5Host::SetMasterEffectParameter(int32_t unit, int32_t index, int32_t sub, int64_t value, int32_t /*spare*/) {
    CommonRecord* record = IsUnitParameter(unit, index) ? MasterFxRecord() : nullptr;
    int32_t told = 0;
    if (record) {
        const auto u = static_cast<size_t>(unit);
        const auto i = static_cast<size_t>(index);
        y5::LivePerformance::Writer live = live_.Write();
        told = y5::StoreEffectParameter(record->Effects(), u, i, value);
        live.PushValue(kMasterSection, unit, kFxUnitOwnFirst + index,
                       y5::EffectParameterForObject(record->Effects(), u, i));
        live.PutCommon(*record);
    }
    NotifyListeners(&CY5HostListener::OnMasterEffectParameterChanged, unit, index, sub, told);
}

void CY5Host::SetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index, int32_t sub, int64_t value,
                                       int32_t /*spare*/) {
    EffectBlock* fx = GetTimbreInsertEffects(timbre);
    if (!fx)
        return;
    int32_t told = 0;
    if (IsUnitParameter(unit, index)) {
        const auto u = static_cast<size_t>(unit);
        const auto i = static_cast<size_t>(index);
        const int32_t slot = InsertFxSlot(timbre);
        y5::LivePerformance::Writer live = live_.Write();
        told = y5::StoreEffectParameter(*fx, u, i, value);
        live.PushValue(slot + 1, unit, kFxUnitOwnFirst + index, y5::EffectParameterForObject(*fx, u, i));
        live.Program(slot).Put(ProgramRecord::kInsertEffects, *fx);
    }
    NotifyListeners(&CY5HostListener::OnInsertEffectParameterChanged, timbre, unit, index, sub, told);
}

int32_t CY5Host::GetMasterEffectParameter(int32_t unit, int32_t index) {
    const CommonRecord* record = IsUnitParameter(unit, index) ? MasterFxRecord() : nullptr;
    return record ? y5::ReadEffectParameter(record->Effects(), static_cast<size_t>(unit), static_cast<size_t>(index))
                  : 0;
}

int32_t CY5Host::GetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) {
    const EffectBlock* fx = IsUnitParameter(unit, index) ? GetTimbreInsertEffects(timbre) : nullptr;
    return fx ? y5::ReadEffectParameter(*fx, static_cast<size_t>(unit), static_cast<size_t>(index)) : 0;
}
