// Loading library items into the edit buffers and the engine's copy: a program into a timbre, a
// whole combi, a drum kit, a multisound into one oscillator, a drum sound into one drum key.
//
// Every write of the engine's copy (PerformanceCopy) goes through a LivePerformance writer, and
// every tone-generator call below is made under the host lock: the render holds that lock for a
// whole block, so a block sees a record either before or after it was replaced, never half of it.
// The edit buffers belong to the calling thread. Listeners are told after the lock is released,
// so that no listener's work holds up the render.
#include <algorithm>
#include <cstring>

#include "data/FactoryReader.h"
#include "data/SoundNames.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "records/BankTable.h"
#include "records/BaseValueSources.h"
#include "records/InitTemplates.h"

namespace {

using y5::BankItem;
using C = ModeViewState::Combi;
using M = ModeViewState::Multi;
using P = ModeViewState::Program;
using T = TimbreRecord;

constexpr uint8_t kNoProgramNumber = 255;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kResetAllControllers = 121;
constexpr uint8_t kTimbreOnLimit = 16; // a channel byte of 16 or more: the timbre is off

using y5::IsTimbre;

uint16_t BusFlag(int32_t timbre) {
    return static_cast<uint16_t>(1u << timbre);
}

// A card or disk drum-kit program keeps its kit number in the oscillators' sound bytes; once its
// kit is loaded they no longer name a multisound.
void ClearDrumProgramSoundBytes(ProgramRecord& program) {
    for (const auto& field : {ProgramRecord::kOsc1MultisoundBank, ProgramRecord::kOsc1MultisoundNumber,
                              ProgramRecord::kOsc2MultisoundBank, ProgramRecord::kOsc2MultisoundNumber})
        program.Set(field, 0);
}

DrumKeyRecord& EditKey(ProgramRecord& program, int32_t key) {
    return program.DrumKit().Key(static_cast<size_t>(key & 0x7F));
}

} // namespace

void CY5Host::SilenceTimbre(int32_t timbre) {
    y5::GuardScope lock(guard_);
    toneGenerator_.DampTimbre(timbre);
    toneGenerator_.DampTimbre(PerformanceCopy::kAuditionTimbre);
}

void CY5Host::ClearPendingBankSelect(int32_t channel) {
    GetMidiSelection(channel).pendingBankSelect = 0;
}

void CY5Host::ResetMonitors() {
    for (int32_t note = 0; note < 128; ++note)
        NotifyListeners(&CY5HostListener::OnMonitorNoteOff, note, 0);
    NotifyListeners(&CY5HostListener::OnMonitorPitchBend, 0, 64);
    NotifyListeners(&CY5HostListener::OnMonitorModulation, 1, 0);
}

// The tempo is asked for again before each call: the host may change it meanwhile.
void CY5Host::ApplyTimbreTempoSync(int32_t timbre, bool fromLiveCopy) {
    ApplyPitchMgTempoSync(timbre, fromLiveCopy, OwnerTempo());
    ApplyVdfMgTempoSync(timbre, fromLiveCopy, OwnerTempo());
    ApplyVdaMgTempoSync(timbre, fromLiveCopy, OwnerTempo());
}

// The layer manager is the main listener only while an editor is open. A load made by a program
// change arrives on the audio thread, where no editor object may be touched: the redraw then waits
// for the editor's idle pass.
void CY5Host::Redraw(bool afterLoad) {
    const bool pageOnly = afterLoad && refreshPageOnly_;
    if (afterLoad)
        refreshPageOnly_ = 0;
    if (y5::AudioThreadScope::IsActive()) {
        y5::HostNotification n;
        n.hostCall = [](CQRVHost& host, const y5::HostNotification& deferred) {
            static_cast<CY5Host&>(host).InvalidateLayers(deferred.args[0] != 0);
        };
        n.args[0] = pageOnly;
        if (!deferred_.Push(n))
            deferred_.CountDropped();
        return;
    }
    InvalidateLayers(pageOnly);
}

void CY5Host::InvalidateLayers(bool pageOnly) {
    if (!mainListener_)
        return;
    if (pageOnly)
        mainListener_->InvalidatePageLayers();
    else
        mainListener_->InvalidateAll();
}

// What a load of a program resets of the timbre: its performance offsets and view bytes.
void CY5Host::ClearLoadedTimbreState(int32_t timbre) {
    if (TimbreStateRecord* state = EditTimbreState(timbre))
        *state = TimbreStateRecord{};
    switch (GetEffectiveMode()) {
    case kModeCombi:
        y5::ClearTimbreViewBytes(combiView_, static_cast<size_t>(timbre));
        break;
    case kModeMulti:
        y5::ClearTimbreViewBytes(multiView_, static_cast<size_t>(timbre));
        break;
    case kModeProgram:
        for (const auto& field :
             {P::kDrumEditKey, P::kDrumKeyFollowsNote, P::kOscLink, P::kVdfView, P::kVdfEgView, P::kVdaEgView})
            programView_.Set(field, 0);
        break;
    default:
        break;
    }
}

void CY5Host::UpdateTimbreBaseValues(int32_t timbre) {
    const ProgramRecord* program = EditProgram(timbre);
    TimbreBaseValueRecord* base = EditBaseValues(timbre);
    if (program && base)
        y5::CopyBaseValuesFromProgram(*base, *program);
}

// The kit goes into the played program and the edit buffer's; card and disk kits get their pan
// codes converted.
void CY5Host::PutDrumKit(int32_t timbre, BankItem kit) {
    DrumKitRecord record;
    ReadDrumKit(&record, static_cast<int32_t>(kit.bank), static_cast<int32_t>(kit.index));
    if (y5::IsFactoryPartialBank(kit.bank))
        y5::ConvertDrumKitPanCodes(record);
    ChangeTimbreProgram(timbre, [&](ProgramRecord& program) {
        program.DrumKit() = record;
        program.Set(ProgramRecord::kDrumKitBank, kit.bank);
        program.Set(ProgramRecord::kDrumKitIndex, kit.index);
    });
}

void CY5Host::LoadDrumKitToTimbre(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const uint16_t fade = SetLoadFade(BusFlag(timbre));
    const BankItem kit = y5::ClampToFilledBank(kLibraryDrumKit, bank, index);
    SetTimbreOff(PerformanceCopy::kAuditionTimbre, 1, 1);
    SilenceTimbre(timbre);
    auditionFlags_.drumKit = false;
    PutDrumKit(timbre, kit);
    SetTimbreOff(timbre, 0, 0);
    char name[y5::kNameFieldSize];
    GetBankDrumKitName(static_cast<int32_t>(kit.bank), static_cast<int32_t>(kit.index), name);
    NotifyDrumKit(timbre, DrumKitStartTable[static_cast<size_t>(kit.bank)] + kit.index, name);
    ClearLoadFade(fade);
}

// A load comes from the editor or the host on their thread, or from a program change received
// on the audio thread: each holds the host lock throughout (the library is in memory), so that
// the two never write the edit buffers, the view blocks and the program number at once.
void CY5Host::LoadProgramToTimbre(int32_t timbre, int32_t bank, int32_t index, int32_t keepBankSelect) {
    if (!IsTimbre(timbre))
        return;
    y5::GuardScope loading(guard_);
    const uint16_t fade = SetLoadFade(BusFlag(timbre));
    const BankItem item = y5::ClampBankItem(kLibraryProgram, bank, index);
    const uint32_t mode = GetEffectiveMode();
    SetTimbreOff(PerformanceCopy::kAuditionTimbre, 1, 1);
    auditionFlags_.program = false;
    SilenceTimbre(timbre);

    ProgramRecord program;
    ReadLibraryProgram(program, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    {
        y5::LivePerformance::Writer live = live_.Write();
        TimbreRecord& played = live.Timbre(timbre);
        played.Set(T::kBank, item.bank);
        played.Set(T::kProgram, item.index);
        live.PutProgram(timbre, program);
    }
    if (y5::IsFactoryPartialBank(item.bank)) {
        const bool drum = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        LoadDrumKitToTimbre(timbre, static_cast<int32_t>(item.bank),
                            static_cast<int32_t>(y5::FactoryProgramKitIndex(program)));
        if (drum)
            ClearDrumProgramSoundBytes(live_.Write().Program(timbre));
    }

    if (TimbreRecord* edit = EditTimbre(timbre)) {
        const int32_t channel = edit->Get(T::kMidiChannel);
        const bool clearBankSelect =
            !keepBankSelect && (mode != kModeCombi || channel != GetGlobalSetting(kGlobalMidiChannel));
        if (clearBankSelect)
            ClearPendingBankSelect(channel);
        edit->Set(T::kBank, item.bank);
        edit->Set(T::kProgram, item.index);
        {
            y5::GuardScope lock(guard_);
            *EditProgram(timbre) = live_.Copy().Program(static_cast<size_t>(timbre));
        }
        ClearLoadedTimbreState(timbre);
        edit->Set(T::kIfxSwitch, 1);
        SetModeTimbreParameter(timbre, kTimbreIfxSwitch, 0, 1, 0); // the switch value is the second
        {
            y5::LivePerformance::Writer live = live_.Write();
            live.Timbre(timbre).Set(T::kIfxSwitch, 1);
            if (mode == kModeProgram)
                toneGenerator_.ReceiveMidi(kControlChange | GetGlobalSetting(kGlobalMidiChannel), kResetAllControllers,
                                           0, 0);
        }
        if (mode == kModeProgram)
            ResetMonitors();
        if (mode != kModeCombi) {
            hostProgramNumber_ = static_cast<int32_t>(item.index);
            if (owner_)
                owner_->SetCurrentProgram(hostProgramNumber_);
        }
    }

    ApplyTimbreTempoSync(timbre);
    UpdateTimbreBaseValues(timbre);
    CacheLastEditedValue(timbre);
    ApplyTimbreEffects(timbre);
    SetTimbreOff(timbre, 0, 0);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    NotifyLoadedProgram(timbre, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    Redraw(true);
    ClearLoadFade(fade);
}

void CY5Host::NotifyLoadedProgram(int32_t timbre, int32_t bank, int32_t index) {
    char name[y5::kNameFieldSize];
    {
        y5::GuardScope lock(guard_);
        y5::MapNameForDisplay(live_.Copy().Program(static_cast<size_t>(timbre)).bytes, name, y5::kNameLength);
    }
    name[y5::kNameLength] = 0;
    NotifyTimbreProgramName(timbre, y5::ToFlatNumber(kLibraryProgram, bank, index), name);
    char category[y5::kCategoryTextLength + 1];
    GetTimbreProgramCategoryText(timbre, category);
    NotifyTimbreProgramCategory(timbre, category);
    NotifyTimbreProgramNumber(timbre, bank, index);
}

void CY5Host::LoadCombi(int32_t bank, int32_t index) {
    y5::GuardScope loading(guard_); // as a program's load
    if (GetEffectiveMode() != kModeCombi)
        return;
    const uint16_t fade = SetLoadFade(y5::kLoadFadeAllBuses);
    const BankItem item = y5::ClampBankItem(kLibraryCombi, bank, index);
    timbreEnableMask_.store(combiView_.Get(C::kAudibleMask) | y5::kTimbreEnableAudition, std::memory_order_relaxed);
    auditionFlags_.combi = false;
    {
        y5::GuardScope lock(guard_);
        for (int32_t t = 0; t <= static_cast<int32_t>(PerformanceCopy::kAuditionTimbre); ++t)
            toneGenerator_.DampTimbre(t);
        for (int32_t channel = 0; channel < 16; ++channel) {
            toneGenerator_.ReceiveMidi(kControlChange | channel, kResetAllControllers, 0, 0);
            ClearPendingBankSelect(channel);
        }
    }
    ResetMonitors();

    for (const auto& array : {C::kDrumEditKey, C::kDrumKeyFollowsNote, C::kMute, C::kSolo})
        for (size_t t = 0; t < array.count; ++t)
            combiView_.Set(array.At(t), 0);
    combiView_.Fill({C::kOscLink.offset, C::kVdaEgView.End() - C::kOscLink.offset}, 0); // bytes 55..86
    combiView_.Set(C::kAudibleMask, 255);
    timbreEnableMask_.fetch_or(0x1FF, std::memory_order_relaxed);
    combiView_.Set(C::kBank, item.bank);
    combiView_.Set(C::kIndex, item.index);

    if (item.bank == kBankN01 || y5::IsUserBank(item.bank)) {
        ReadCombi(&combiEditBuffer_, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
        if (item.bank == kBankN01) {
            for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t) {
                TimbreRecord& timbre = combiEditBuffer_.Timbre(t);
                if (timbre.Get(T::kChannelByte) < kTimbreOnLimit) {
                    timbre.Set(T::kBank, kBankN01);
                    timbre.Set(T::kProgram, kNoProgramNumber);
                }
            }
        }
        live_.Write().LoadCombi(combiEditBuffer_);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            ApplyTimbreTempoSync(t);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            RefreshTimbreRouting(t);
    } else {
        LoadFactoryCombi(item);
    }

    for (int32_t t = 0; t < kTimbreCount; ++t) {
        *EditTimbreState(t) = TimbreStateRecord{};
        UpdateTimbreBaseValues(t);
        CacheLastEditedValue(t);
    }
    for (int32_t t = 0; t < kTimbreCount; ++t)
        CacheTrackParameterValues(t);
    for (int32_t t = 0; t < kTimbreCount; ++t)
        ApplyTimbreEffects(t);
    ApplyMasterEffects();

    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    char name[y5::kNameFieldSize];
    GetCombiName(name);
    NotifyCombiName(y5::ToFlatNumber(kLibraryCombi, item.bank, item.index), name);
    NotifyCombiNumber(static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    char category[y5::kCategoryTextLength + 1];
    GetCombiCategoryText(category);
    NotifyCombiCategory(category);
    Redraw(true);

    hostProgramNumber_ = static_cast<int32_t>(item.index);
    if (owner_)
        owner_->SetCurrentProgram(hostProgramNumber_);
    ClearLoadFade(fade);
}

// A card or disk combi: its stored header, and for each timbre that is on the program its
// reference names, expanded, with the drum kit of its bank. Disk references to programs that also
// exist elsewhere are shown as those: a reference of 100..199 as Y02's program r - 100, a
// reference of 20..99 on disks R02..R11 as R01's program the disk map gives.
void CY5Host::LoadFactoryCombi(y5::BankItem item) {
    const y5::FactoryView factory = GetFactoryView();
    FactoryCombiHeader header;
    y5::ReadFactoryCombiHeader(factory, item.bank, item.index, header);
    combiEditBuffer_ = CombiRecord{};
    std::memcpy(combiEditBuffer_.bytes, header.bytes, header.kSize);
    y5::RecodeFactoryEffects(combiEditBuffer_.Common().Effects());
    live_.Write().LoadCombiHeader(combiEditBuffer_.bytes);
    const bool disk = y5::IsDiskBank(item.bank);
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        TimbreRecord& edit = combiEditBuffer_.Timbre(static_cast<size_t>(t));
        edit.Set(T::kIfxSwitch, 0);
        live_.Write().Timbre(t).Set(T::kIfxSwitch, 0);
        if (edit.Get(T::kChannelByte) >= kTimbreOnLimit) {
            edit.Set(T::kOutputAB, 1);
            edit.Set(T::kOutputCD, 2);
            {
                y5::LivePerformance::Writer live = live_.Write();
                live.Timbre(t).Set(T::kOutputAB, 1);
                live.Timbre(t).Set(T::kOutputCD, 2);
            }
            ClearTimbre(t, 0);
            RefreshTimbreRouting(t);
            continue;
        }
        int64_t bank = edit.Get(T::kBank);
        int64_t reference = edit.Get(T::kProgram);
        FactoryProgramRecord stored;
        int64_t kitBank = y5::ReadFactoryProgramReference(factory, bank, reference, stored);
        if (disk && y5::IsDiskBank(bank) && reference <= y5::kDiskReferenceLimit) {
            if (reference >= y5::kDiskSlotCount) {
                bank = y5::kSecondHundredBank;
                reference -= y5::kDiskSlotCount;
                kitBank = bank;
            } else if (bank >= kBankR02 && reference >= kDiskMappedFirstReference) {
                bank = kBankR01;
                reference = DiskProgramMap[static_cast<size_t>(reference - kDiskMappedFirstReference)];
                kitBank = bank;
            }
            edit.Set(T::kBank, bank);
            edit.Set(T::kProgram, reference);
        }
        ProgramRecord program;
        y5::DecodeFactoryProgram(stored, program);
        const bool drum = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        if (!drum)
            y5::SetDefaultInsertPans(program);
        {
            y5::LivePerformance::Writer live = live_.Write();
            live.Timbre(t).Set(T::kBank, bank);
            live.Timbre(t).Set(T::kProgram, reference);
            live.PutProgram(t, program);
        }
        combiEditBuffer_.Program(static_cast<size_t>(t)) = program;
        LoadDrumKitToTimbre(t, static_cast<int32_t>(kitBank),
                            static_cast<int32_t>(y5::FactoryProgramKitIndex(program)));
        {
            y5::LivePerformance::Writer live = live_.Write();
            ProgramRecord& played = live.Program(t);
            TimbreRecord& timbre = live.Timbre(t);
            if (drum) {
                ClearDrumProgramSoundBytes(played);
            } else if (timbre.Get(T::kOutputAB) == 2) {
                timbre.Set(T::kOutputCD, 3);
            } else if (timbre.Get(T::kOutputAB) == 1) {
                timbre.Set(T::kOutputCD, 2);
            }
            combiEditBuffer_.Program(static_cast<size_t>(t)) = played;
            edit = timbre;
        }
        RefreshTimbreRouting(t);
    }
}

void CY5Host::LoadMultisoundToOsc(int32_t timbre, int32_t osc, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const uint16_t fade = SetLoadFade(BusFlag(timbre));
    const BankItem item = y5::ClampToFilledBank(kLibraryMultisound, bank, index);
    auditionFlags_.multisound = false;
    SetTimbreOff(PerformanceCopy::kAuditionTimbre, 1, 1);
    SetTimbreOff(timbre, 0, 0);
    SilenceTimbre(timbre);
    if (osc == 0 || osc == 1) {
        const auto bankField = osc == 0 ? ProgramRecord::kOsc1MultisoundBank : ProgramRecord::kOsc2MultisoundBank;
        const auto indexField = osc == 0 ? ProgramRecord::kOsc1MultisoundNumber : ProgramRecord::kOsc2MultisoundNumber;
        ChangeTimbreProgram(timbre, [&](ProgramRecord& program) {
            program.Set(bankField, item.bank);
            program.Set(indexField, item.index);
        });
        char name[y5::kMultisoundNameLength + 1];
        GetMultisoundName(static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index), name);
        const int64_t number = MultisoundStartTable[static_cast<size_t>(item.bank)] + item.index;
        if (osc == 0)
            NotifyOsc1Multisound(timbre, number, name);
        else
            NotifyOsc2Multisound(timbre, number, name);
    }
    ClearLoadFade(fade);
}

void CY5Host::LoadDrumSoundToKey(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const uint16_t fade = SetLoadFade(BusFlag(timbre));
    const BankItem item = y5::ClampToFilledBank(kLibraryDrumSound, bank, index);
    auditionFlags_.drumSound = false;
    SetTimbreOff(PerformanceCopy::kAuditionTimbre, 1, 1);
    SetTimbreOff(timbre, 0, 0);
    SilenceTimbre(timbre);
    const int32_t key = GetDrumEditKey(timbre);
    ChangeTimbreProgram(timbre, [&](ProgramRecord& program) {
        DrumKeyRecord& record = EditKey(program, key);
        record.Set(DrumKeyRecord::kSoundBank, item.bank);
        record.Set(DrumKeyRecord::kSoundNumber, item.index);
    });
    char name[y5::kDrumSoundNameLength + 1];
    GetDrumSoundName(static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index), name);
    NotifyDrumKeySoundNumber(timbre, DrumSoundStartTable[static_cast<size_t>(item.bank)] + item.index, name);
    ClearLoadFade(fade);
}

// Bank and low index byte as given, the high byte kept; the readers of the key clamp.
void CY5Host::SetDrumKeySound(int32_t timbre, int32_t bank, int32_t indexLow) {
    if (!IsTimbre(timbre))
        return;
    const int32_t key = GetDrumEditKey(timbre);
    ChangeTimbreProgram(timbre, [&](ProgramRecord& program) {
        DrumKeyRecord& record = EditKey(program, key);
        record.Set(DrumKeyRecord::kSoundBank, bank & 0xFF);
        record.bytes[DrumKeyRecord::kSoundNumber.offset + 1] = static_cast<uint8_t>(indexLow);
    });
    char name[y5::kDrumSoundNameLength + 1];
    GetDrumKeySoundName(timbre, name);
    name[y5::kDrumSoundNameLength] = 0;
    NotifyDrumKeySound(timbre, name);
}

void CY5Host::LoadProgramToTimbreByNumber(int32_t timbre, int64_t number) {
    const BankItem item = y5::FromFlatNumber(kLibraryProgram, number);
    LoadProgramToTimbre(timbre, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index), 0);
}

void CY5Host::LoadCombiByNumber(int64_t number) {
    const BankItem item = y5::FromFlatNumber(kLibraryCombi, number);
    LoadCombi(static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
}

void CY5Host::LoadDrumKitToTimbreByNumber(int32_t timbre, int64_t number) {
    const BankItem item = y5::FromFlatNumber(kLibraryDrumKit, number);
    LoadDrumKitToTimbre(timbre, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
}

void CY5Host::LoadMultisoundToOscByNumber(int32_t timbre, int32_t osc, int64_t number) {
    const BankItem item = y5::FromFlatNumber(kLibraryMultisound, number);
    LoadMultisoundToOsc(timbre, osc, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
}

void CY5Host::LoadDrumSoundToKeyByNumber(int32_t timbre, int64_t number) {
    const BankItem item = y5::FromFlatNumber(kLibraryDrumSound, number);
    LoadDrumSoundToKey(timbre, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
}

// A program record into timbre t of the current mode, showing the reference of the last
// ReadProgram (the clipboard's paste and the browser's drop into a timbre). No notification and no
// redraw: the caller redraws.
void CY5Host::StoreProgramToTimbre(const ProgramRecord& record, int32_t timbre) {
    if (!IsTimbre(timbre))
        return;
    const uint16_t fade = SetLoadFade(BusFlag(timbre));
    const BankItem reference = GetLastReadReference();
    {
        y5::LivePerformance::Writer live = live_.Write();
        toneGenerator_.DampTimbre(timbre);
        live.PutProgram(timbre, record);
        TimbreRecord& played = live.Timbre(timbre);
        played.Set(T::kBank, reference.bank);
        played.Set(T::kProgram, reference.index);
    }
    if (TimbreRecord* edit = EditTimbre(timbre)) {
        const int32_t channel = edit->Get(T::kMidiChannel);
        if (GetEffectiveMode() != kModeCombi || channel != GetGlobalSetting(kGlobalMidiChannel))
            ClearPendingBankSelect(channel);
        *EditProgram(timbre) = record;
        ClearLoadedTimbreState(timbre);
        edit->Set(T::kBank, reference.bank);
        edit->Set(T::kProgram, reference.index);
    }
    UpdateTimbreBaseValues(timbre);
    CacheLastEditedValue(timbre);
    CacheTrackParameterValues(timbre);
    ApplyTimbreEffects(timbre);
    SetTimbreOff(timbre, 0, 0);
    ClearLoadFade(fade);
}
