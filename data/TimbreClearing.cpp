// Clearing one timbre: the Init program (named "------------" in the edit buffer) on a timbre that
// is switched off, with its effect unit set to match. A combi load clears its timbres that are
// off this way.
#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"
#include "plugin/records/InitTemplates.h"

void CY5Host::ClearTimbre(int32_t timbre, int32_t notify) {
    if (timbre < 0 || timbre >= kTimbreCount)
        return;
    ProgramRecord* program = EditProgram(timbre);
    TimbreRecord* record = EditTimbre(timbre);
    if (program && record) {
        *program = InitProgramTemplate;
        *record = GetEffectiveMode() == kModeCombi ? InitCombiTimbreTemplate : InitMultiTimbreTemplate;
        record->Set(TimbreRecord::kIfxSwitch, 0);
        *EditTimbreState(timbre) = TimbreStateRecord{};
        *EditBaseValues(timbre) = InitTimbreBaseValueTemplate;
        {
            y5::GuardScope lock(guard_);
            performanceCopy_.Program(static_cast<size_t>(timbre)) = *program;
            performanceCopy_.Timbre(static_cast<size_t>(timbre)) = *record;
        }
        y5::WriteNameField(program->Bytes(ProgramRecord::kName), y5::kClearedProgramName);
        if (GetEffectiveMode() == kModeCombi)
            RefreshTimbreRouting(timbre);
        SetTimbreOff(timbre, 1, 0);
    }
    {
        y5::GuardScope lock(guard_);
        const ProgramRecord& played = performanceCopy_.Program(static_cast<size_t>(timbre));
        const EffectBlock& fx = played.InsertEffects();
        if (CY5fx* section = GetEffectSection(timbre + 1)) {
            const bool drum = played.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
            section->SetParameterValue(kFxSectionUnit, kFxSectionRouting, drum ? fx.Get(EffectBlock::kSerial) : 2, 0);
            section->SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, fx.Get(EffectBlock::kFx1Type), 0);
            section->SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, fx.Get(EffectBlock::kFx2Type), 0);
        }
    }
    if (notify) {
        NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
        NotifyTimbreCleared(timbre);
    }
}

void CY5Host::NotifyTimbreCleared(int32_t timbre) {
    NotifyListeners(&CY5HostListener::OnTimbreCleared, timbre);
}
