// Modes and the per-mode bindings: what a mode change rebinds, reloads, silences and resets, the
// pages remembered per mode, the engine's copy reloaded from a mode's edit buffer and the effect
// sections refreshed from it, and the tempo-synchronised MG rates.
#include <algorithm>

#include "plugin/MgTempoSync.h"
#include "plugin/Y5Host.h"

using y5::IsTimbre;

const CY5Host::PerModeAccessors CY5Host::kModeAccessors[3] = {
    {&CY5Host::SetCombiTimbreParameter, &CY5Host::GetCombiTimbreParameter, &CY5Host::GetCombiProgramRecord,
     &CY5Host::GetCombiProgramMirror, &CY5Host::CommitCombiProgram, &CY5Host::GetCombiBaseValues,
     &CY5Host::GetOscLinkCombi, &CY5Host::GetCurrentTimbreCombi, &CY5Host::GetCombiInsertEffects,
     &CY5Host::GetInsertFxSelectCombi, &CY5Host::GetPageCombi},
    {&CY5Host::SetMultiTrackParameter, &CY5Host::GetMultiTrackParameter, &CY5Host::GetMultiProgramRecord,
     &CY5Host::GetMultiProgramMirror, &CY5Host::CommitMultiProgram, &CY5Host::GetMultiBaseValues,
     &CY5Host::GetOscLinkMulti, &CY5Host::GetCurrentTrackMulti, &CY5Host::GetMultiInsertEffects,
     &CY5Host::GetInsertFxSelectMulti, &CY5Host::GetPageMulti},
    {&CY5Host::SetProgramModeTimbreParameter, &CY5Host::GetProgramModeTimbreParameter,
     &CY5Host::GetProgramModeProgramRecord, &CY5Host::GetProgramModeProgramMirror, &CY5Host::CommitProgramModeProgram,
     &CY5Host::GetProgramModeBaseValues, &CY5Host::GetOscLinkProgram, &CY5Host::GetCurrentTimbreProgram,
     &CY5Host::GetProgramModeInsertEffects, &CY5Host::GetInsertFxSelectProgram, &CY5Host::GetPageProgram},
};

void CY5Host::BindModeAccessors(uint32_t mode) {
    if (mode > kModeProgram)
        return;
    accessors_ = &kModeAccessors[mode];
    boundMode_ = mode;
}

uint32_t CY5Host::GetPage() {
    return (this->*accessors_->page)();
}

// Pages are remembered for the stored mode; a page chosen on the Global page belongs to no mode.
void CY5Host::OnPageChanged(uint32_t newPage, uint32_t /*previousPage*/) {
    switch (mode_) {
    case kModeCombi:
        combiView_.Set(ModeViewState::Combi::kPage, newPage);
        break;
    case kModeMulti:
        multiView_.Set(ModeViewState::Multi::kPage, newPage);
        break;
    case kModeProgram:
        programView_.Set(ModeViewState::Program::kPage, newPage);
        break;
    default:
        break;
    }
}

// The base has stored the new mode already; it tells the layer manager and the listeners after
// this returns, so they see the rebound accessors and the reloaded data. The render fades every
// bus out first; then the voices are cut and the engine's copy replaced within one hold of the
// host lock, and the render fades back in once the flags are cleared at the end.
void CY5Host::OnModeChanged(uint32_t newMode, uint32_t previousMode) {
    FadeOutBuses(y5::kLoadFadeAllBuses | y5::kLoadFadeTimbreBuses);
    const y5::GuardScope lock(guard_);
    previousMode_ = previousMode;

    if (newMode == kModeGlobal) {
        ApplyPage(kPageGlobal, true);
    } else if (newMode <= kModeProgram) {
        BindModeAccessors(newMode);
        {
            y5::GuardScope lock(guard_);
            for (int t = 0; t <= int(PerformanceCopy::kAuditionTimbre); ++t)
                toneGenerator_.DampTimbre(t);
        }
        ReloadPerformanceCopy(newMode);
        if (newMode == kModeProgram) {
            CacheTrackParameterValues(0);
        } else {
            for (int32_t t = 0; t < kTimbreCount; ++t)
                CacheTrackParameterValues(t);
        }
        CacheLastEditedValue(GetCurrentTimbre());

        uint8_t audible = 0;
        switch (newMode) {
        case kModeCombi:
            audible = combiView_.Get(ModeViewState::Combi::kAudibleMask);
            break;
        case kModeMulti:
            audible = multiView_.Get(ModeViewState::Multi::kAudibleMask);
            break;
        default:
            audible = programView_.Get(ModeViewState::Program::kAudibleMask);
            break;
        }
        timbreEnableMask_.store(audible | y5::kTimbreEnableAudition, std::memory_order_relaxed);
        hostProgramNumber_ = ModeProgramNumber(newMode);
        ApplyPage(GetPage(), true);
        if (owner_)
            owner_->SetCurrentProgram(hostProgramNumber_);
        {
            y5::GuardScope lock(guard_);
            for (int channel = 0; channel < 16; ++channel)
                toneGenerator_.ResetAllControllers(channel);
        }
        for (int32_t note = 0; note < 128; ++note)
            NotifyListeners(&CY5HostListener::OnMonitorNoteOff, note, 0);
        NotifyListeners(&CY5HostListener::OnMonitorPitchBend, 0, 64);
        NotifyListeners(&CY5HostListener::OnMonitorModulation, 1, 0);
    }

    for (int32_t t = 0; t < kTimbreCount; ++t)
        ApplyTimbreTempoSync(t);

    // Program mode reloads only timbre 0's insert effects; the master section keeps what the last
    // combi or multi set.
    if (newMode != kModeGlobal) {
        ApplyTimbreEffects(0);
        if (newMode != kModeProgram) {
            for (int32_t t = 1; t < kTimbreCount; ++t)
                ApplyTimbreEffects(t);
            ApplyMasterEffects();
        }
    }

    for (int32_t t = 0; t < kTimbreCount; ++t) {
        FlushEffectSection(t + 1);
        loadFadeFlags_.fetch_and(static_cast<uint16_t>(~(1u << t)), std::memory_order_relaxed);
    }
    FlushEffectSection(0);
    loadFadeFlags_.fetch_and(static_cast<uint16_t>(~y5::kLoadFadeAllBuses), std::memory_order_relaxed);
}

// The engine's copy of the mode's sound, replaced within one hold of the host lock. The audition
// slot keeps what it holds, except in Program mode, where every slot starts from the Init timbre
// and program.
void CY5Host::ReloadPerformanceCopy(uint32_t mode) {
    y5::LivePerformance::Writer live = live_.Write();
    switch (mode) {
    case kModeCombi:
        live.LoadCombi(combiEditBuffer_);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            RefreshTimbreRouting(t);
        break;
    case kModeMulti:
        live.LoadMulti(multiEditBuffer_);
        break;
    case kModeProgram: {
        // Program mode plays on the global channel.
        const uint8_t channel = globals_.Get(GlobalRecord::kMidiChannel);
        live.LoadProgramMode(programModeBuffer_, channel);
        programModeBuffer_.Timbre().Set(TimbreRecord::kMidiChannel, channel);
        break;
    }
    default:
        break;
    }
}

// Timbres 0..7 of the combi edit buffer (the combi routing rule).
void CY5Host::RefreshTimbreRouting(int32_t timbre) {
    if (!IsTimbre(timbre))
        return;
    live_.Write().DeriveCombiRouting(timbre, combiEditBuffer_.Timbre(static_cast<size_t>(timbre)),
                                     combiEditBuffer_.Program(static_cast<size_t>(timbre)));
}

// Timbres 0..7 and the audition slot 8 (units 1..9).
void CY5Host::ApplyTimbreEffects(int32_t timbre) {
    if (timbre < 0 || timbre > static_cast<int32_t>(PerformanceCopy::kAuditionTimbre))
        return;
    live_.Write().PushInsertEffects(timbre);
}

void CY5Host::ApplyMasterEffects() {
    live_.Write().PushMasterEffects();
}

// Per-mode variants.

ProgramRecord* CY5Host::GetCombiProgramRecord(int32_t timbre) {
    return IsTimbre(timbre) ? &combiEditBuffer_.Program(timbre) : nullptr;
}

ProgramRecord* CY5Host::GetMultiProgramRecord(int32_t timbre) {
    return IsTimbre(timbre) ? &multiEditBuffer_.Program(timbre) : nullptr;
}

ProgramRecord* CY5Host::GetProgramModeProgramRecord(int32_t timbre) {
    return IsTimbre(timbre) ? &programModeBuffer_.Program() : nullptr;
}

ProgramMirrorRecord* CY5Host::GetCombiProgramMirror(int32_t timbre) {
    return IsTimbre(timbre) ? &combiMirrors_[timbre] : nullptr;
}

ProgramMirrorRecord* CY5Host::GetMultiProgramMirror(int32_t timbre) {
    return IsTimbre(timbre) ? &multiMirrors_[timbre] : nullptr;
}

ProgramMirrorRecord* CY5Host::GetProgramModeProgramMirror(int32_t timbre) {
    return IsTimbre(timbre) ? &programMirror_ : nullptr;
}

void CY5Host::CommitCombiProgram(int32_t timbre) {
    if (IsTimbre(timbre))
        live_.Write().PutProgram(timbre, combiEditBuffer_.Program(timbre));
}

void CY5Host::CommitMultiProgram(int32_t timbre) {
    if (IsTimbre(timbre))
        live_.Write().PutProgram(timbre, multiEditBuffer_.Program(timbre));
}

void CY5Host::CommitProgramModeProgram(int32_t timbre) {
    if (IsTimbre(timbre))
        live_.Write().PutProgram(timbre, programModeBuffer_.Program());
}

TimbreBaseValueRecord* CY5Host::GetCombiBaseValues(int32_t timbre) {
    return IsTimbre(timbre) ? &combiBaseValues_[timbre] : nullptr;
}

TimbreBaseValueRecord* CY5Host::GetMultiBaseValues(int32_t timbre) {
    return IsTimbre(timbre) ? &multiBaseValues_[timbre] : nullptr;
}

TimbreBaseValueRecord* CY5Host::GetProgramModeBaseValues(int32_t /*timbre*/) {
    return &programBaseValues_;
}

// The current-timbre byte is clamped when a view state is applied; the read clamps as well, so
// that a byte written by any other path cannot select a ninth timbre.
int32_t CY5Host::GetCurrentTimbreCombi() {
    return std::min<int32_t>(combiView_.Get(ModeViewState::Combi::kCurrentTimbre), kTimbreCount - 1);
}

int32_t CY5Host::GetCurrentTrackMulti() {
    return std::min<int32_t>(multiView_.Get(ModeViewState::Multi::kCurrentTimbre), kTimbreCount - 1);
}

EffectBlock* CY5Host::GetCombiInsertEffects(int32_t timbre) {
    return IsTimbre(timbre) ? &combiEditBuffer_.Program(timbre).InsertEffects() : nullptr;
}

EffectBlock* CY5Host::GetMultiInsertEffects(int32_t timbre) {
    return IsTimbre(timbre) ? &multiEditBuffer_.Program(timbre).InsertEffects() : nullptr;
}

EffectBlock* CY5Host::GetProgramModeInsertEffects(int32_t timbre) {
    return IsTimbre(timbre) ? &programModeBuffer_.Program().InsertEffects() : nullptr;
}

int32_t CY5Host::GetOscLinkCombi(int32_t timbre) {
    return IsTimbre(timbre) ? combiView_.Get(ModeViewState::Combi::kOscLink.At(timbre)) : 0;
}

int32_t CY5Host::GetOscLinkMulti(int32_t timbre) {
    return IsTimbre(timbre) ? multiView_.Get(ModeViewState::Multi::kOscLink.At(timbre)) : 0;
}

int32_t CY5Host::GetOscLinkProgram(int32_t /*timbre*/) {
    return programView_.Get(ModeViewState::Program::kOscLink);
}

int32_t CY5Host::GetInsertFxSelectCombi(int32_t timbre) {
    return IsTimbre(timbre) ? combiView_.Get(ModeViewState::Combi::kInsertFxSelect.At(timbre)) : 0;
}

int32_t CY5Host::GetInsertFxSelectMulti(int32_t timbre) {
    return IsTimbre(timbre) ? multiView_.Get(ModeViewState::Multi::kInsertFxSelect.At(timbre)) : 0;
}

int32_t CY5Host::GetInsertFxSelectProgram(int32_t /*timbre*/) {
    return programView_.Get(ModeViewState::Program::kInsertFxSelect);
}

// Calls through the bound accessors.

void CY5Host::SetModeTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    (this->*accessors_->setTimbreParameter)(timbre, id, first, second, extra);
}

int64_t CY5Host::GetModeTimbreParameter(int32_t timbre, int32_t id) {
    return (this->*accessors_->getTimbreParameter)(timbre, id);
}

ProgramRecord* CY5Host::GetTimbreProgramRecord(int32_t timbre) {
    return (this->*accessors_->timbreProgramRecord)(timbre);
}

ProgramMirrorRecord* CY5Host::GetProgramMirror(int32_t timbre) {
    return (this->*accessors_->programMirror)(timbre);
}

void CY5Host::CommitTimbreProgram(int32_t timbre) {
    (this->*accessors_->commitTimbreProgram)(timbre);
}

TimbreBaseValueRecord* CY5Host::GetTimbreBaseValues(int32_t timbre) {
    return (this->*accessors_->timbreBaseValues)(timbre);
}

void CY5Host::SetTimbreBaseValue(int32_t index, int64_t value, int32_t timbre) {
    TimbreBaseValueRecord* base = GetTimbreBaseValues(timbre);
    if (base && index >= 0 && index < 20)
        base->StoreBaseValue(static_cast<size_t>(index), value);
}

void CY5Host::SetInsertFxBalanceBase(int32_t index, int64_t value, int32_t timbre) {
    TimbreBaseValueRecord* base = GetTimbreBaseValues(timbre);
    if (base && index >= 0 && index < 4)
        base->StoreBaseValue(TimbreBaseValueRecord::kFx1Balance.offset + static_cast<size_t>(index), value);
}

int32_t CY5Host::GetOscLink(int32_t timbre) {
    return (this->*accessors_->oscLink)(timbre);
}

int32_t CY5Host::GetCurrentTimbre() {
    return (this->*accessors_->currentTimbre)();
}

EffectBlock* CY5Host::GetTimbreInsertEffects(int32_t timbre) {
    return (this->*accessors_->timbreInsertEffects)(timbre);
}

int32_t CY5Host::GetInsertFxSelect(int32_t timbre) {
    return (this->*accessors_->insertFxSelect)(timbre);
}

// Tempo-synchronised MG rates.

float CY5Host::ApplyPitchMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo) {
    return ApplyMgTempoSync(ProgramRecord::kPitchMg, &CY5ToneGenerator::SetPitchMgSyncRate, timbre, fromLiveCopy,
                            tempo);
}

float CY5Host::ApplyVdfMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo) {
    return ApplyMgTempoSync(ProgramRecord::kVdfMg, &CY5ToneGenerator::SetVdfMgSyncRate, timbre, fromLiveCopy, tempo);
}

float CY5Host::ApplyVdaMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo) {
    return ApplyMgTempoSync(ProgramRecord::kVdaMg, &CY5ToneGenerator::SetVdaMgSyncRate, timbre, fromLiveCopy, tempo);
}

// From the engine's copy (the browser's audition slot included) or from the edit buffer: the
// count from the effective mode's buffer, the note value through the bound program record.
float CY5Host::ApplyMgTempoSync(const y5::RecordAt<y5::MgBlock>& mg, MgSyncRateSetter setRate, int32_t timbre,
                                bool fromLiveCopy, float tempo) {
    using M = y5::MgBlock;
    int32_t noteValue = 0;
    int32_t count = 0;
    if (fromLiveCopy) {
        timbre = std::clamp<int32_t>(timbre, 0, PerformanceCopy::kAuditionTimbre);
        const M& block = live_.Copy().Program(static_cast<size_t>(timbre)).At(mg);
        noteValue = block.Get(M::kNoteValue);
        count = block.Get(M::kTimes);
    } else {
        timbre = std::clamp<int32_t>(timbre, 0, kTimbreCount - 1);
        const ProgramRecord* editBuffer = nullptr;
        switch (GetEffectiveMode()) {
        case kModeCombi:
            editBuffer = &combiEditBuffer_.Program(timbre);
            break;
        case kModeMulti:
            editBuffer = &multiEditBuffer_.Program(timbre);
            break;
        case kModeProgram:
            editBuffer = &programModeBuffer_.Program();
            break;
        default:
            break;
        }
        count = editBuffer ? editBuffer->At(mg).Get(M::kTimes) : 0;
        if (const ProgramRecord* program = GetTimbreProgramRecord(timbre))
            noteValue = program->At(mg).Get(M::kNoteValue);
    }
    const float rate = y5::MgTempoSyncRate(tempo, GetSampleRate(), noteValue, count);
    const y5::GuardScope lock(guard_);
    (toneGenerator_.*setRate)(timbre, rate);
    return rate;
}
