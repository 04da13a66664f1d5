// Operations on the edit buffers as a whole: choosing the timbre being edited, writing the edited
// combi, program or drum kit into a user slot, copying between the modes, the one program backup
// and clearing a timbre's performance offsets.
//
// As with the loads, every write of the engine's copy and every effect-section parameter goes
// through a LivePerformance writer, under the host lock, which the render holds for a whole block;
// the edit buffers belong to the calling (editor) thread, and listeners are told after the lock is
// released.
#include <algorithm>
#include <array>

#include "engine/fx/Y5fx.h"
#include "engine/fx/Y5fxDsp.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "records/BankTable.h"
#include "records/BaseValueSources.h"
#include "records/CommonParamTable.h"
#include "records/EffectParameterTable.h"

namespace {

using T = TimbreRecord;
using E = EffectBlock;
using C = ModeViewState::Combi;
using M = ModeViewState::Multi;

constexpr int32_t kLastUserDrumKitIndex = 19;
constexpr int32_t kMidiChannels = 16;

using y5::IsTimbre;

bool IsDrumProgram(const ProgramRecord& program) {
    return program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
}

// The eight per-timbre arrays of the view state that travel with a timbre between Combi and
// Multi, in the same order for both blocks.
template <class View>
constexpr std::array<y5::FieldArray<y5::U8Field>, 8> kTravellingViewArrays = {
    View::kDrumEditKey, View::kDrumKeyFollowsNote, View::kMute,     View::kSolo, View::kOscLink,
    View::kVdfView,     View::kVdfEgView,          View::kVdaEgView};

// The program reference a timbre record shows: its bytes 0 and 1.
void CopyReference(TimbreRecord& to, const TimbreRecord& from) {
    to.Set(T::kBank, from.Get(T::kBank));
    to.Set(T::kProgram, from.Get(T::kProgram));
}

} // namespace

int32_t CY5Host::LiveTimbreIndex(int32_t timbre) const {
    return GetEffectiveMode() == kModeProgram ? 0 : timbre;
}

CY5Host::TimbreSlot CY5Host::ModeTimbreSlot(uint32_t mode, int32_t timbre) {
    if (!IsTimbre(timbre))
        return {};
    const auto t = static_cast<size_t>(timbre);
    switch (mode) {
    case kModeCombi:
        return {&combiEditBuffer_.Program(t), &combiEditBuffer_.Timbre(t), &combiTimbreStates_[t],
                &combiBaseValues_[t]};
    case kModeMulti:
        return {&multiEditBuffer_.Program(t), &multiEditBuffer_.Timbre(t), &multiTimbreStates_[t],
                &multiBaseValues_[t]};
    case kModeProgram:
        return {&programModeBuffer_.Program(), &programModeBuffer_.Timbre(), &programTimbreState_, &programBaseValues_};
    default:
        return {};
    }
}

void CY5Host::SelectTimbre(int32_t timbre) {
    const uint32_t mode = GetEffectiveMode();
    if (!IsTimbre(timbre) || (mode != kModeCombi && mode != kModeMulti))
        return;
    const y5::U8Field current = mode == kModeCombi ? C::kCurrentTimbre : M::kCurrentTimbre;
    uint8_t* currentByte = mode == kModeCombi ? &combiView_.bytes[current.offset] : &multiView_.bytes[current.offset];
    const int32_t previous = std::min<int32_t>(*currentByte, kTimbreCount - 1);
    if (timbre == previous)
        return;
    // The combi browser auditions programs on the current timbre, the program browser on the
    // current track: the audition moves with the selection.
    const bool auditioning = BrowserListsPrograms(mode == kModeCombi ? 0 : 1);
    if (auditioning)
        RevertProgramAudition(previous);
    if (GetTimbreParameter(timbre, kTimbreMidiChannel) != GetTimbreParameter(previous, kTimbreMidiChannel))
        ResetMonitors();
    const int32_t oldOscMode = GetProgramParameter(previous, kProgOscMode);
    *currentByte = static_cast<uint8_t>(timbre);
    if (auditioning) {
        int32_t bank = 0, index = 0;
        {
            y5::GuardScope lock(guard_);
            const TimbreRecord& slot = live_.Copy().Timbre(PerformanceCopy::kAuditionTimbre);
            bank = slot.Get(T::kBank);
            index = slot.Get(T::kProgram);
        }
        AuditionProgram(timbre, bank, index);
        SetProgramAuditionSolo(GetProgramAuditionSolo(), 0);
    }
    const int32_t newOscMode = GetProgramParameter(timbre, kProgOscMode);
    NotifyListeners(&CY5HostListener::OnCurrentTimbreChanged, timbre, newOscMode, oldOscMode);
    InvalidateLayers(false);
    if (mode == kModeMulti) {
        hostProgramNumber_ = multiEditBuffer_.Timbre(static_cast<size_t>(timbre)).Get(T::kProgram);
        if (owner_)
            owner_->SetCurrentProgram(hostProgramNumber_);
    }
}

void CY5Host::ApplyPerformance(int32_t timbre) {
    if (TimbreStateRecord* state = EditTimbreState(timbre))
        *state = TimbreStateRecord{};
    UpdateTimbreBaseValues(timbre);
    InvalidateLayers(false);
}

void CY5Host::WriteCombi(int32_t bank, int32_t index) {
    if (!y5::IsUserBank(bank) || index < 0 || index >= GetCombiCount(bank))
        return;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        combiTimbreStates_[t] = TimbreStateRecord{};
        y5::CopyBaseValuesFromProgram(combiBaseValues_[t], combiEditBuffer_.Program(static_cast<size_t>(t)));
    }
    combiView_.Set(C::kBank, static_cast<uint8_t>(bank));
    combiView_.Set(C::kIndex, static_cast<uint8_t>(index));
    StoreCombi(&combiEditBuffer_, bank, index);
    InvalidateLayers(false);
}

void CY5Host::WriteTimbreProgram(int32_t timbre, int32_t bank, int32_t index) {
    TimbreRecord* record = EditTimbre(timbre);
    if (!record || !y5::IsUserBank(bank) || index < 0 || index >= GetProgramCount(bank))
        return;
    *EditTimbreState(timbre) = TimbreStateRecord{};
    record->Set(T::kBank, static_cast<uint8_t>(bank));
    record->Set(T::kProgram, static_cast<uint8_t>(index));
    UpdateTimbreBaseValues(timbre);
    StoreProgram(EditProgram(timbre), bank, index);
    InvalidateLayers(false);
}

void CY5Host::WriteTimbreDrumKit(int32_t timbre, int32_t bank, int32_t index) {
    ProgramRecord* program = EditProgram(timbre);
    index = std::clamp(index, 0, kLastUserDrumKitIndex);
    if (!program || !y5::IsUserBank(bank) || index >= GetDrumKitCount(bank))
        return;
    program->Set(ProgramRecord::kDrumKitBank, static_cast<uint8_t>(bank));
    program->Set(ProgramRecord::kDrumKitIndex, static_cast<uint8_t>(index));
    StoreDrumKit(&program->DrumKit(), bank, index);
    InvalidateLayers(false);
}

void CY5Host::ConvertProgramToTimbre(int32_t timbre) {
    if (!IsTimbre(timbre))
        return;
    const uint32_t mode = GetEffectiveMode();
    const TimbreRecord& source = programModeBuffer_.Timbre();
    if (mode == kModeCombi || mode == kModeMulti) {
        SilenceTimbre(timbre);
        TimbreRecord& record = *EditTimbre(timbre);
        const int32_t channel = record.Get(T::kMidiChannel);
        if (mode == kModeMulti || channel != GetGlobalSetting(kGlobalMidiChannel))
            ClearPendingBankSelect(channel);
        *EditProgram(timbre) = programModeBuffer_.Program();
        live_.Write().PutProgram(timbre, programModeBuffer_.Program());
        CopyReference(record, source);
        ClearLoadedTimbreState(timbre); // the view bytes of the program the timbre had
        *EditTimbreState(timbre) = programTimbreState_;
        *EditBaseValues(timbre) = programBaseValues_;
        SetTimbreOff(timbre, 0, 0);
    }
    CopyReference(live_.Write().Timbre(timbre), source);
    CacheLastEditedValue(timbre);
    CacheTrackParameterValues(timbre);
    ApplyTimbreEffects(timbre);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
}

// Both directions copy the same things; the view arrays and the audible mask sit at other
// offsets in the two blocks.
void CY5Host::CopyPerformanceMode(uint32_t from, uint32_t to) {
    const bool toMulti = to == kModeMulti;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        const TimbreSlot source = ModeTimbreSlot(from, t);
        const TimbreSlot target = ModeTimbreSlot(to, t);
        *target.program = *source.program;
        *target.timbre = *source.timbre;
        *target.state = *source.state;
        *target.base = *source.base;
        {
            y5::LivePerformance::Writer live = live_.Write();
            live.PutProgram(t, *source.program);
            live.PutTimbre(t, *source.timbre);
        }
        for (size_t a = 0; a < kTravellingViewArrays<C>.size(); ++a) {
            const auto ct = kTravellingViewArrays<C>[a].At(static_cast<size_t>(t));
            const auto mt = kTravellingViewArrays<M>[a].At(static_cast<size_t>(t));
            if (toMulti)
                multiView_.Set(mt, combiView_.Get(ct));
            else
                combiView_.Set(ct, multiView_.Get(mt));
        }
    }
    uint8_t mask = 0;
    if (toMulti) {
        mask = combiView_.Get(C::kAudibleMask);
        multiView_.Set(M::kAudibleMask, mask);
        multiEditBuffer_.Common() = combiEditBuffer_.Common();
    } else {
        mask = multiView_.Get(M::kAudibleMask);
        combiView_.Set(C::kAudibleMask, mask);
        combiEditBuffer_.Common() = multiEditBuffer_.Common();
    }
    SetTimbreEnableMask(mask | y5::kTimbreEnableAudition);
    live_.Write().PutCommon(toMulti ? multiEditBuffer_.Common() : combiEditBuffer_.Common());
}

// The caches and the effect sections of all eight timbres and the master section, after the
// performance was replaced as a whole.
void CY5Host::RederivePerformance() {
    for (int32_t t = 0; t < kTimbreCount; ++t)
        CacheLastEditedValue(t);
    for (int32_t t = 0; t < kTimbreCount; ++t)
        CacheTrackParameterValues(t);
    for (int32_t t = 0; t < kTimbreCount; ++t)
        ApplyTimbreEffects(t);
    ApplyMasterEffects();
}

void CY5Host::ConvertCombiToMulti() {
    DampAllTimbres();
    CopyPerformanceMode(kModeCombi, kModeMulti);
    // A multi track reaches the master effects only through its own sends: both start at 0. The
    // bytes are stored here; the setter tells the listeners and the engine.
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        for (const y5::U8Field& send : {T::kSend1, T::kSend2}) {
            multiEditBuffer_.Timbre(static_cast<size_t>(t)).Set(send, 0);
            live_.Write().Timbre(t).Set(send, 0);
        }
        SetMultiTrackParameter(t, kTimbreSend1, 0, 0, 0);
        SetMultiTrackParameter(t, kTimbreSend2, 0, 0, 0);
    }
    RederivePerformance();
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
}

// The combi's name and categories stay: a multi has neither.
void CY5Host::ConvertMultiToCombi() {
    DampAllTimbres();
    CopyPerformanceMode(kModeMulti, kModeCombi);
    for (int32_t channel = 0; channel < kMidiChannels; ++channel)
        ClearPendingBankSelect(channel);
    for (int32_t t = 0; t < kTimbreCount; ++t)
        RefreshTimbreRouting(t);
    RederivePerformance();
    // The multi's returns may point anywhere; a combi's go to output pairs 1 and 2 at full level.
    SetMasterFxParameter(kCommonReturn1Output, 0, 1);
    SetMasterFxParameter(kCommonReturn2Output, 0, 2);
    SetMasterFxParameter(kCommonReturn1Level, 0, 99);
    SetMasterFxParameter(kCommonReturn2Level, 0, 99);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
}

void CY5Host::BackupTimbreProgram(int32_t timbre) {
    if (!IsTimbre(timbre))
        return;
    timbreProgramBackupValid_ = true;
    {
        y5::GuardScope lock(guard_);
        backupProgram_ = live_.Copy().Program(static_cast<size_t>(LiveTimbreIndex(timbre)));
    }
    if (const TimbreStateRecord* state = EditTimbreState(timbre))
        backupState_ = *state;
    if (const TimbreBaseValueRecord* base = EditBaseValues(timbre))
        backupBaseValues_ = *base;
}

int32_t CY5Host::RestoreTimbreProgram(int32_t timbre) {
    if (!timbreProgramBackupValid_ || !IsTimbre(timbre))
        return 0;
    const int32_t live = LiveTimbreIndex(timbre);
    live_.Write().PutProgram(live, backupProgram_);
    if (ProgramRecord* program = EditProgram(timbre)) {
        *program = backupProgram_;
        *EditTimbreState(timbre) = backupState_;
        *EditBaseValues(timbre) = backupBaseValues_;
    }
    RestoreInsertEffects(live, backupProgram_.InsertEffects(), IsDrumProgram(backupProgram_));
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
    return 1;
}

// The restored program's insert effects, parameter by parameter in the order the section takes
// them. The 16-bit delay times get no second pass as words here.
void CY5Host::RestoreInsertEffects(int32_t timbre, const EffectBlock& fx, bool drum) {
    y5::LivePerformance::Writer live = live_.Write();
    auto set = [&live, section = timbre + 1](int32_t part, int32_t parameter, int32_t value) {
        live.PushValue(section, part, parameter, value);
    };
    set(kFxSectionUnit, kFxSectionFx1Type, fx.Get(E::kFx1Type));
    set(kFxSectionUnit, kFxSectionFx2Type, fx.Get(E::kFx2Type));
    for (int32_t u = 0; u < static_cast<int32_t>(E::kUnitCount); ++u) {
        set(u, kFxUnitLevel, fx.Get(E::kBalance.At(static_cast<size_t>(u))));
        set(u, kFxUnitSecondLevel, fx.Get(E::kBalance2.At(static_cast<size_t>(u))));
    }
    set(kFxSectionUnit, kFxSectionPan1, fx.Get(E::kFx1Pan));
    set(kFxSectionUnit, kFxSectionPan2, fx.Get(E::kFx2Pan));
    set(kFxSectionUnit, kFxSectionRouting, y5::InsertRouting(fx, drum));
    set(0, kFxUnitOn, fx.FxOn(0) ? 1 : 0);
    set(1, kFxUnitOn, fx.FxOn(1) ? 1 : 0);
    // A stored type byte indexes the parameter table only within it.
    const int32_t types[E::kUnitCount] = {std::min<int32_t>(fx.Get(E::kFx1Type), kEffectTableTypeCount - 1),
                                          std::min<int32_t>(fx.Get(E::kFx2Type), kEffectTableTypeCount - 1)};
    for (int32_t k = 0; k < kEffectTableParamCount; ++k) {
        for (int32_t u = 0; u < static_cast<int32_t>(E::kUnitCount); ++u) {
            const uint8_t byte = fx.Get(E::Param(static_cast<size_t>(u), static_cast<size_t>(k)));
            const bool isUnsigned = EffectParameterTable[types[u]][k].kind != kEffectParamSigned;
            set(u, kFxUnitOwnFirst + k, isUnsigned ? byte : static_cast<int8_t>(byte));
        }
    }
}
