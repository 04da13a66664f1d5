// Auditions: the sound browser lets the player hear a library item before loading it. A combi
// replaces timbres 0..7 of the engine's copy; every other kind plays in the audition slot (timbre
// 8) on the channel of the timbre being edited. Only the engine's copy and the effect sections
// change, never the edit buffers: the reverts rebuild the engine's copy from them.
//
// As with the loads, every write of the engine's copy and the effect sections goes through a
// LivePerformance writer, and every tone-generator call is made under the host lock; the render
// holds it for a whole block.
#include <algorithm>

#include "data/FactoryReader.h"
#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"
#include "records/BankTable.h"
#include "records/InitTemplates.h"

namespace {

using y5::BankItem;
using T = TimbreRecord;
using P = ProgramRecord;
using C = ModeViewState::Combi;
using M = ModeViewState::Multi;

constexpr int32_t kSlot = static_cast<int32_t>(PerformanceCopy::kAuditionTimbre);
constexpr int32_t kSlotUnit = kSlot + 1; // the effect section of the audition slot
constexpr uint16_t kSlotFade = 1u << kSlot;
constexpr uint8_t kTimbreOnLimit = 16; // a channel byte of 16 or more: the timbre is off

// The pans the solo setups give the slot's section: both switches on, at the two ends.
constexpr int32_t kPanLeftEnd = 129;
constexpr int32_t kPanRightEnd = 229;
constexpr int32_t kRoutingSerial2 = 2; // the routing a section gets for a program that is not a drum kit

using y5::IsTimbre;

bool IsDrumProgram(const ProgramRecord& program) {
    return program.Get(P::kOscMode) == P::kOscModeDrumKit;
}

} // namespace

// Helpers.

void CY5Host::SwitchOffLiveTimbres() {
    for (int32_t u = 0; u < kTimbreCount; ++u)
        SetTimbreOff(u, 1, 1);
}

void CY5Host::SwitchOnOtherTimbres(int32_t timbre) {
    if (GetEffectiveMode() == kModeProgram)
        return;
    for (int32_t u = 0; u < kTimbreCount; ++u)
        if (u != timbre && EditTimbre(u) && IsTimbreOff(u) == 0)
            SetTimbreOff(u, 0, 1);
}

// In Program mode only timbre 0 has an edit buffer; the engine's timbres 1..7 stay off.
void CY5Host::SwitchOnEditedTimbres() {
    const int32_t count = GetEffectiveMode() == kModeProgram ? 1 : kTimbreCount;
    for (int32_t u = 0; u < count; ++u)
        if (EditTimbre(u) && IsTimbreOff(u) == 0)
            SetTimbreOff(u, 0, 1);
}

// The Init multi timbre on timbre t's channel and output pairs, sending nothing.
TimbreRecord CY5Host::SoloAuditionTimbre(int32_t timbre) {
    TimbreRecord record = InitMultiTimbreTemplate;
    const int32_t t = std::clamp(timbre, 0, kTimbreCount - 1);
    y5::GuardScope lock(guard_);
    const TimbreRecord& live = live_.Copy().Timbre(static_cast<size_t>(t));
    const TimbreRecord& outputs = GetEffectiveMode() == kModeCombi ? combiEditBuffer_.Timbre(t) : live;
    record.Set(T::kChannelByte, (record.Get(T::kChannelByte) & 0xF0) | live.Get(T::kMidiChannel));
    record.Set(T::kOutputAB, outputs.Get(T::kOutputAB));
    record.Set(T::kOutputCD, outputs.Get(T::kOutputCD));
    record.Set(T::kSend1, 0);
    record.Set(T::kSend2, 0);
    return record;
}

// The slot's section for a solo audition: no effects, the given routing, pans at the ends.
void CY5Host::PushSoloAuditionSection(int32_t routing) {
    live_.Write().PushSectionCommon(kSlotUnit, {{kFxSectionRouting, routing},
                                                {kFxSectionFx1Type, 0},
                                                {kFxSectionFx2Type, 0},
                                                {kFxSectionPan1, kPanLeftEnd},
                                                {kFxSectionPan2, kPanRightEnd}});
}

void CY5Host::CopyTimbreToAuditionSlot(int32_t timbre) {
    live_.Write().CopyToAuditionSlot(timbre);
}

void CY5Host::RefreshAuditionRouting(int32_t timbre) {
    if (timbre < 0 || timbre > kSlot)
        return;
    y5::LivePerformance::Writer live = live_.Write();
    const TimbreRecord stored = live.Timbre(timbre);
    live.DeriveCombiRouting(timbre, stored, live.Program(timbre));
}

// Combis.

// An auditioned combi outside Combi mode would stay in the engine's copy after its revert, which
// restores only in Combi mode: it is refused there.
void CY5Host::AuditionCombi(int32_t bank, int32_t index) {
    if (GetEffectiveMode() != kModeCombi)
        return;
    const uint16_t fade = SetLoadFade(y5::kLoadFadeAllBuses);
    const BankItem item = y5::ClampBankItem(kLibraryCombi, bank, index);
    DampAllTimbres();
    auditionFlags_.combi = true;
    SetTimbreEnableMask(0x1FF);
    auditionFlags_.program = false;

    if (item.bank == kBankN01 || y5::IsUserBank(item.bank)) {
        auto combi = std::make_unique<CombiRecord>();
        ReadCombi(combi.get(), static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
        live_.Write().LoadCombi(*combi);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            ApplyTimbreTempoSync(t, true);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            RefreshAuditionRouting(t);
    } else {
        AuditionFactoryCombi(item);
    }

    for (int32_t t = 0; t < kTimbreCount; ++t)
        ApplyTimbreEffects(t);
    ApplyMasterEffects();
    ClearLoadFade(fade);
}

// A card or disk combi: its stored header, and for each timbre that is on the program its
// reference names, as stored (the reference is not rewritten), with a kit of the program's bank.
// Timbres that are off keep what the engine's copy holds.
void CY5Host::AuditionFactoryCombi(y5::BankItem item) {
    const y5::FactoryView factory = GetFactoryView();
    FactoryCombiHeader header;
    y5::ReadFactoryCombiHeader(factory, item.bank, item.index, header);
    {
        y5::LivePerformance::Writer live = live_.Write();
        live.LoadCombiHeader(header.bytes);
        y5::RecodeFactoryEffects(live.Common().Effects());
        // As a load of the combi has them: the stored insert switches mean nothing.
        for (int32_t t = 0; t < kTimbreCount; ++t)
            live.Timbre(t).Set(T::kIfxSwitch, 0);
    }
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        int64_t bank = 0;
        int64_t reference = 0;
        {
            y5::GuardScope lock(guard_);
            const TimbreRecord& timbre = live_.Copy().Timbre(static_cast<size_t>(t));
            if (timbre.Get(T::kChannelByte) >= kTimbreOnLimit)
                continue;
            bank = timbre.Get(T::kBank);
            reference = timbre.Get(T::kProgram);
        }
        FactoryProgramRecord stored;
        const int64_t kitBank = y5::ReadFactoryProgramReference(factory, bank, reference, stored);
        ProgramRecord program;
        y5::DecodeFactoryProgram(stored, program);
        const bool drum = IsDrumProgram(program);
        live_.Write().PutProgram(t, program);
        AuditionDrumKitOnTimbre(t, static_cast<int32_t>(kitBank),
                                static_cast<int32_t>(y5::FactoryProgramKitIndex(program)));
        if (!drum)
            y5::SetDefaultInsertPans(live_.Write().Program(t));
        RefreshAuditionRouting(t);
    }
}

// The combi edit buffer back into the engine's copy (Combi mode only). It runs whenever browsing
// ends in Combi mode, audition or not.
void CY5Host::RevertCombiAudition() {
    const bool combiMode = GetEffectiveMode() == kModeCombi;
    if (combiMode)
        SetTimbreEnableMask(combiView_.Get(C::kAudibleMask) | y5::kTimbreEnableAudition);
    auditionFlags_.combi = false;
    if (!combiMode)
        return;
    {
        y5::LivePerformance::Writer live = live_.Write();
        DampAllTimbres();
        live.LoadCombi(combiEditBuffer_);
    }
    // The auditioned combi's tempo-synchronised rates are still in the engine.
    for (int32_t t = 0; t < kTimbreCount; ++t)
        ApplyTimbreTempoSync(t);
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        RefreshTimbreRouting(t);
        ApplyTimbreEffects(t);
    }
    ApplyMasterEffects();
}

// Programs.

void CY5Host::AuditionProgram(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const uint16_t fade = SetLoadFade(kSlotFade);
    SetTimbreOff(timbre, 1, 1);
    SilenceTimbre(timbre);
    const BankItem item = y5::ClampBankItem(kLibraryProgram, bank, index);
    auditionFlags_.program = true;
    if (GetEffectiveMode() == kModeCombi)
        SetTimbreEnableMask(combiView_.Get(C::kAudibleMask) | y5::kTimbreEnableAudition);
    auditionFlags_.combi = false;

    const auto b = static_cast<int32_t>(item.bank);
    const auto i = static_cast<int32_t>(item.index);
    {
        y5::LivePerformance::Writer live = live_.Write();
        TimbreRecord& slot = live.Timbre(kSlot);
        slot.Set(T::kBank, item.bank);
        slot.Set(T::kProgram, item.index);
    }
    if (y5::IsFactoryPartialBank(item.bank)) {
        FactoryProgramRecord stored;
        y5::ReadFactoryProgramRecord(GetFactoryView(), item.bank, item.index, stored);
        ProgramRecord program;
        y5::DecodeFactoryProgram(stored, program);
        live_.Write().PutProgram(kSlot, program);
        AuditionDrumKitOnTimbre(kSlot, b, static_cast<int32_t>(y5::FactoryProgramKitIndex(program)));
        if (!IsDrumProgram(program))
            y5::SetDefaultInsertPans(live_.Write().Program(kSlot));
    } else {
        ProgramRecord program;
        ReadLibraryProgram(program, b, i);
        live_.Write().PutProgram(kSlot, program);
        ApplyTimbreTempoSync(kSlot, true);
    }

    const auto outputAB = static_cast<uint8_t>(GetTimbreParameter(timbre, kTimbreOutputAB));
    const auto outputCD = static_cast<uint8_t>(GetTimbreParameter(timbre, kTimbreOutputCD));
    {
        y5::LivePerformance::Writer live = live_.Write();
        TimbreRecord& slot = live.Timbre(kSlot);
        const uint8_t channel = live.Timbre(timbre).Get(T::kMidiChannel);
        slot.Set(T::kChannelByte, (slot.Get(T::kChannelByte) & 0xF0) | channel);
        slot.Set(T::kOutputAB, outputAB);
        slot.Set(T::kOutputCD, outputCD);
        slot.Set(T::kIfxSwitch, 1);
    }
    ApplyTimbreEffects(kSlot);
    SetTimbreOff(kSlot, 0, 1);
    // The combi browser listing programs keeps the other timbres as the solo option says.
    if (browserKind_ == kBrowserCombi &&
        browserStates_[kBrowserCombi].Get(BrowserState::kDataKind) == kBrowserListsPrograms)
        SetProgramAuditionSolo(GetProgramAuditionSolo(), 0);
    ClearLoadFade(fade);
}

// The slot off and silent, and every timbre the edit buffer has on sounding again: the solo
// option of any kind may have switched them off in the engine's copy.
void CY5Host::CloseAuditionSlot() {
    SetTimbreOff(kSlot, 1, 1);
    {
        y5::GuardScope lock(guard_);
        toneGenerator_.DampTimbre(kSlot);
    }
}

void CY5Host::RevertProgramAudition(int32_t) {
    auditionFlags_.program = false;
    CloseAuditionSlot();
    live_.Write().PushSectionCommon(kSlotUnit, {{kFxSectionFx1Type, 0}, {kFxSectionFx2Type, 0}});
    SwitchOnEditedTimbres();
}

void CY5Host::SetProgramAuditionSolo(int32_t on, int32_t store) {
    if (store)
        programAuditionSolo_ = on ? 1 : 0;
    if (on) {
        SwitchOffLiveTimbres();
    } else if (GetEffectiveMode() == kModeProgram) {
        live_.Write().Timbre(0).Set(T::kIfxSwitch, programModeBuffer_.Timbre().Get(T::kIfxSwitch));
        if (IsTimbreOff(0) == 0 && GetCurrentTimbre() != 0)
            SetTimbreOff(0, 0, 1);
    } else if (GetEffectiveMode() == kModeCombi || GetEffectiveMode() == kModeMulti) {
        RestoreLiveTimbreSettings();
        SwitchOnOtherTimbres(GetCurrentTimbre());
    }
    NotifyListeners(&CY5HostListener::OnAuditionSoloChanged, on);
}

void CY5Host::RestoreLiveTimbreSettings() {
    switch (GetEffectiveMode()) {
    case kModeProgram:
        live_.Write().Timbre(0).Set(T::kIfxSwitch, programModeBuffer_.Timbre().Get(T::kIfxSwitch));
        break;
    case kModeMulti: {
        SetTimbreEnableMask(multiView_.Get(M::kAudibleMask) | y5::kTimbreEnableAudition);
        y5::LivePerformance::Writer live = live_.Write();
        for (int32_t t = 0; t < kTimbreCount; ++t)
            for (const y5::U8Field& field : {T::kLevel, T::kPan, T::kIfxSwitch, T::kSend1, T::kSend2})
                live.Timbre(t).Set(field, multiEditBuffer_.Timbre(t).Get(field));
        break;
    }
    case kModeCombi: {
        SetTimbreEnableMask(combiView_.Get(C::kAudibleMask) | y5::kTimbreEnableAudition);
        y5::LivePerformance::Writer live = live_.Write();
        for (int32_t t = 0; t < kTimbreCount; ++t)
            for (const y5::U8Field& field : {T::kLevel, T::kPan, T::kIfxSwitch})
                live.Timbre(t).Set(field, combiEditBuffer_.Timbre(t).Get(field));
        break;
    }
    default:
        break;
    }
}

// Drum kits.

// The kit's reference goes into bytes 1,867/1,868 for every kind of bank, user kits included:
// the solo setter finds the auditioned kit there.
void CY5Host::AuditionDrumKitOnTimbre(int32_t timbre, int32_t bank, int32_t index) {
    if (timbre < 0 || timbre > kSlot)
        return;
    const BankItem kit = y5::ClampToFilledBank(kLibraryDrumKit, bank, index);
    SilenceTimbre(timbre);
    DrumKitRecord record;
    ReadDrumKit(&record, static_cast<int32_t>(kit.bank), static_cast<int32_t>(kit.index));
    if (y5::IsFactoryPartialBank(kit.bank))
        y5::ConvertDrumKitPanCodes(record);
    int32_t routing = kRoutingSerial2;
    {
        y5::LivePerformance::Writer live = live_.Write();
        ProgramRecord& program = live.Program(timbre);
        program.DrumKit() = record;
        program.Set(P::kDrumKitBank, kit.bank);
        program.Set(P::kDrumKitIndex, kit.index);
        routing = y5::InsertRouting(program.InsertEffects(), IsDrumProgram(program));
    }
    live_.Write().PushSectionCommon(timbre + 1, {{kFxSectionRouting, routing},
                                                 {kFxSectionFx1Type, 0},
                                                 {kFxSectionFx2Type, 0},
                                                 {kFxSectionPan1, 0},
                                                 {kFxSectionPan2, 0}});
}

void CY5Host::SetUpDrumKitSolo(int32_t timbre, int32_t bank, int32_t index) {
    const TimbreRecord slot = SoloAuditionTimbre(timbre);
    {
        y5::LivePerformance::Writer live = live_.Write();
        live.PutProgram(kSlot, InitProgramTemplate);
        live.PutTimbre(kSlot, slot);
    }
    AuditionDrumKitOnTimbre(kSlot, bank, index);
    live_.Write().Program(kSlot).Set(P::kOscMode, P::kOscModeDrumKit);
    PushSoloAuditionSection(0);
    SwitchOffLiveTimbres();
    SetTimbreOff(kSlot, 0, 1);
}

void CY5Host::SetUpDrumKitShared(int32_t timbre, int32_t bank, int32_t index) {
    CopyTimbreToAuditionSlot(timbre);
    AuditionDrumKitOnTimbre(kSlot, bank, index);
    live_.Write().Program(kSlot).Set(P::kOscMode, P::kOscModeDrumKit);
    ApplyTimbreEffects(kSlot);
    SwitchOnOtherTimbres(timbre);
    SetTimbreOff(kSlot, 0, 1);
}

void CY5Host::AuditionDrumKit(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    auditionFlags_.drumKit = true;
    SetTimbreOff(timbre, 1, 1);
    if (drumKitAuditionSolo_)
        SetUpDrumKitSolo(timbre, bank, index);
    else
        SetUpDrumKitShared(timbre, bank, index);
}

void CY5Host::SetDrumKitAuditionSolo(int32_t on) {
    drumKitAuditionSolo_ = on ? 1 : 0;
    const int32_t current = GetCurrentTimbre();
    int32_t bank = 0;
    int32_t index = 0;
    {
        y5::GuardScope lock(guard_);
        const ProgramRecord& slot = live_.Copy().Program(kSlot);
        bank = slot.Get(P::kDrumKitBank);
        index = slot.Get(P::kDrumKitIndex);
    }
    if (on) {
        SetUpDrumKitSolo(current, bank, index);
    } else {
        RestoreLiveTimbreSettings();
        SetUpDrumKitShared(current, bank, index);
    }
}

// Multisounds.

void CY5Host::AuditionMultisound(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const BankItem item = y5::ClampToFilledBank(kLibraryMultisound, bank, index);
    auditionFlags_.multisound = true;
    SetTimbreOff(timbre, 1, 1);
    SilenceTimbre(timbre);
    if (multisoundAuditionSolo_) {
        const TimbreRecord slot = SoloAuditionTimbre(timbre);
        {
            y5::LivePerformance::Writer live = live_.Write();
            ProgramRecord& program = live.Program(kSlot);
            program = InitProgramTemplate;
            program.Set(P::kOsc1MultisoundBank, item.bank);
            program.Set(P::kOsc1MultisoundNumber, item.index);
            live.PutTimbre(kSlot, slot);
        }
        PushSoloAuditionSection(kRoutingSerial2);
        SwitchOffLiveTimbres();
    } else {
        CopyTimbreToAuditionSlot(timbre);
        const bool osc1 = browserKind_ == kBrowserOsc1Multisound;
        {
            y5::LivePerformance::Writer live = live_.Write();
            ProgramRecord& program = live.Program(kSlot);
            program.Set(osc1 ? P::kOsc1MultisoundBank : P::kOsc2MultisoundBank, item.bank);
            program.Set(osc1 ? P::kOsc1MultisoundNumber : P::kOsc2MultisoundNumber, item.index);
        }
        ApplyTimbreEffects(kSlot);
        SwitchOnOtherTimbres(timbre);
    }
    SetTimbreOff(kSlot, 0, 1);
}

void CY5Host::SetMultisoundAuditionSolo(int32_t on) {
    multisoundAuditionSolo_ = on ? 1 : 0;
    const int32_t current = GetCurrentTimbre();
    const bool osc1 = on || browserKind_ == kBrowserOsc1Multisound;
    int32_t bank = 0;
    int32_t index = 0;
    {
        y5::GuardScope lock(guard_);
        const ProgramRecord& slot = live_.Copy().Program(kSlot);
        bank = slot.Get(osc1 ? P::kOsc1MultisoundBank : P::kOsc2MultisoundBank);
        index = slot.Get(osc1 ? P::kOsc1MultisoundNumber : P::kOsc2MultisoundNumber);
    }
    if (!on)
        RestoreLiveTimbreSettings();
    AuditionMultisound(current, bank, index);
}

// Drum sounds.

void CY5Host::AuditionDrumSound(int32_t timbre, int32_t bank, int32_t index) {
    if (!IsTimbre(timbre))
        return;
    const BankItem item = y5::ClampToFilledBank(kLibraryDrumSound, bank, index);
    SilenceTimbre(timbre);
    auditionFlags_.drumSound = true;
    SetTimbreOff(timbre, 1, 1);
    if (drumSoundAuditionSolo_) {
        const TimbreRecord slot = SoloAuditionTimbre(timbre);
        {
            y5::LivePerformance::Writer live = live_.Write();
            ProgramRecord& program = live.Program(kSlot);
            program = InitProgramTemplate;
            program.Set(P::kOscMode, P::kOscModeDrumKit);
            // Every key plays the sound at its own key number.
            for (size_t k = 0; k < DrumKitRecord::kKeyCount; ++k) {
                DrumKeyRecord& key = program.DrumKit().Key(k);
                key.Set(DrumKeyRecord::kSoundBank, item.bank);
                key.Set(DrumKeyRecord::kSoundNumber, item.index);
                key.Set(DrumKeyRecord::kByte3, k);
            }
            live.PutTimbre(kSlot, slot);
        }
        PushSoloAuditionSection(0);
        SwitchOffLiveTimbres();
    } else {
        RestoreLiveTimbreSettings();
        CopyTimbreToAuditionSlot(timbre);
        const int32_t key = GetDrumEditKey(GetCurrentTimbre()) & 0x7F;
        {
            y5::LivePerformance::Writer live = live_.Write();
            DrumKeyRecord& record = live.Program(kSlot).DrumKit().Key(static_cast<size_t>(key));
            record.Set(DrumKeyRecord::kSoundBank, item.bank);
            record.Set(DrumKeyRecord::kSoundNumber, item.index);
        }
        ApplyTimbreEffects(kSlot);
        SwitchOnOtherTimbres(timbre);
    }
    SetTimbreOff(kSlot, 0, 1);
}

void CY5Host::SetDrumSoundAuditionSolo(int32_t on) {
    drumSoundAuditionSolo_ = on ? 1 : 0;
    const int32_t current = GetCurrentTimbre();
    const int32_t key = GetDrumEditKey(current) & 0x7F;
    int32_t bank = 0;
    int32_t index = 0;
    {
        y5::GuardScope lock(guard_);
        const DrumKeyRecord& record = live_.Copy().Program(kSlot).DrumKit().Key(static_cast<size_t>(key));
        bank = record.Get(DrumKeyRecord::kSoundBank);
        index = record.Get(DrumKeyRecord::kSoundNumber);
    }
    AuditionDrumSound(current, bank, index);
}

// The reverts of the slot's kinds.

void CY5Host::RevertDrumKitAudition() {
    auditionFlags_.drumKit = false;
    CloseAuditionSlot();
    SwitchOnEditedTimbres();
}

void CY5Host::RevertMultisoundAudition() {
    auditionFlags_.multisound = false;
    CloseAuditionSlot();
    SwitchOnEditedTimbres();
}

void CY5Host::RevertDrumSoundAudition() {
    auditionFlags_.drumSound = false;
    CloseAuditionSlot();
    SwitchOnEditedTimbres();
}

void CY5Host::RevertAllAuditions() {
    auditionFlags_ = y5::AuditionFlags{};
    const uint32_t mode = GetEffectiveMode();
    if (mode == kModeCombi)
        RevertCombiAudition();
    if (mode == kModeCombi || mode == kModeMulti || mode == kModeProgram) {
        RevertProgramAudition(GetCurrentTimbre());
        RestoreLiveTimbreSettings();
    }
}

void CY5Host::ResetAuditionState() {
    auditionFlags_ = y5::AuditionFlags{};
    programAuditionSolo_ = 0;
    drumKitAuditionSolo_ = 1;
    multisoundAuditionSolo_ = 1;
    drumSoundAuditionSolo_ = 1;
}
