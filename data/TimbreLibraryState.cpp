// Which library items a timbre holds, the timbre switch, the Init program of one timbre, and the
// notifications of the loads.
#include "plugin/Y5Host.h"
#include "records/BankTable.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using P = ProgramRecord;

// The program byte of a timbre that names no program. GetTimbreProgramNumber tests for it before
// computing a flat number, so 255 is not taken for an index within a bank.
constexpr uint8_t kNoProgramNumber = 255;

// A bank byte read from a record indexes the 37-entry start tables only within them.
int64_t StartOf(const y5::BankStartTable& starts, int64_t bank) {
    // The bank is clamped while still signed; a negative one cast to size_t first would become a
    // huge index.
    return starts[static_cast<size_t>(y5::ClampBank(bank))];
}

// A field of a record, 0 without the record.
template <class Record, class Field> int32_t FieldOf(const Record* record, const Field& field) {
    return record ? record->Get(field) : 0;
}

} // namespace

// The drum edit key's record in timbre t's program of the edit buffer.
const DrumKeyRecord* CY5Host::EditDrumKey(int32_t timbre) {
    const ProgramRecord* program = EditProgram(timbre);
    // The mask keeps the key in 0..127, so an edit key of 130 reads key 2. Without a program the
    // result is null, which FieldOf turns into 0.
    return program ? &program->DrumKit().Key(static_cast<size_t>(GetDrumEditKey(timbre) & 0x7F)) : nullptr;
}

int32_t CY5Host::GetOsc1MultisoundBank(int32_t timbre) {
    return FieldOf(EditProgram(timbre), P::kOsc1MultisoundBank);
}

int32_t CY5Host::GetOsc1MultisoundIndex(int32_t timbre) {
    return FieldOf(EditProgram(timbre), P::kOsc1MultisoundNumber);
}

int32_t CY5Host::GetOsc2MultisoundBank(int32_t timbre) {
    return FieldOf(EditProgram(timbre), P::kOsc2MultisoundBank);
}

int32_t CY5Host::GetOsc2MultisoundIndex(int32_t timbre) {
    return FieldOf(EditProgram(timbre), P::kOsc2MultisoundNumber);
}

// The library-wide number is the start of the bank plus the index inside it. Without a program
// both getters give 0, so the result is the start of bank 0, not an error value.
int64_t CY5Host::GetOsc1MultisoundNumber(int32_t timbre) {
    return StartOf(MultisoundStartTable, GetOsc1MultisoundBank(timbre)) + GetOsc1MultisoundIndex(timbre);
}

int64_t CY5Host::GetOsc2MultisoundNumber(int32_t timbre) {
    return StartOf(MultisoundStartTable, GetOsc2MultisoundBank(timbre)) + GetOsc2MultisoundIndex(timbre);
}

int32_t CY5Host::GetDrumKeySoundBank(int32_t timbre) {
    return FieldOf(EditDrumKey(timbre), DrumKeyRecord::kSoundBank);
}

int32_t CY5Host::GetDrumKeySoundIndex(int32_t timbre) {
    return FieldOf(EditDrumKey(timbre), DrumKeyRecord::kSoundNumber);
}

int64_t CY5Host::GetDrumKeySoundNumber(int32_t timbre) {
    return StartOf(DrumSoundStartTable, GetDrumKeySoundBank(timbre)) + GetDrumKeySoundIndex(timbre);
}

int64_t CY5Host::GetTimbreDrumKitNumber(int32_t timbre) {
    const ProgramRecord* p = EditProgram(timbre);
    // The missing program is handled here, because two fields of the same record are read; it
    // gives a plain 0 without consulting the start table.
    return p ? StartOf(DrumKitStartTable, p->Get(P::kDrumKitBank)) + p->Get(P::kDrumKitIndex) : 0;
}

int64_t CY5Host::GetTimbreProgramNumber(int32_t timbre) {
    const TimbreRecord* t = EditTimbre(timbre);
    if (!t)
        return 0;
    // Three results are possible: 0 without a timbre, -1 for a timbre that names no program, and
    // otherwise the flat number of its bank and program.
    if (t->Get(T::kProgram) == kNoProgramNumber)
        return -1;
    return y5::ToFlatNumber(kLibraryProgram, t->Get(T::kBank), t->Get(T::kProgram));
}

int64_t CY5Host::GetCombiNumber() {
    return GetEffectiveMode() == kModeCombi ? CurrentCombiFlatNumber() : 0;
}

void CY5Host::SetTimbreOff(int32_t timbre, int32_t off, int32_t liveOnly) {
    // The audition timbre is itself a valid target, so the upper bound is inclusive.
    if (timbre < 0 || timbre > static_cast<int32_t>(PerformanceCopy::kAuditionTimbre))
        return;
    uint8_t channelByte = 0;
    {
        // The writer lives only in this block, so it is gone before the edit buffer is touched.
        // The channel byte is read back after the switch is set and carries the new state out of
        // the block.
        y5::LivePerformance::Writer live = live_.Write();
        TimbreRecord& played = live.Timbre(timbre);
        played.Set(T::kTimbreOff, off ? 1 : 0);
        channelByte = played.Get(T::kChannelByte);
    }
    // The edit buffer receives the whole channel byte of the live timbre, not just the switch.
    // With liveOnly set it keeps its old byte, and IsTimbreOff, which reads the edit buffer, goes
    // on reporting the old state.
    if (TimbreRecord* edit = liveOnly ? nullptr : EditTimbre(timbre))
        edit->Set(T::kChannelByte, channelByte);
}

int32_t CY5Host::IsTimbreOff(int32_t timbre) {
    const TimbreRecord* t = EditTimbre(timbre);
    return t ? t->Get(T::kTimbreOff) : 0;
}

int32_t CY5Host::IsTimbreActive(int32_t timbre) {
    const TimbreRecord* t = EditTimbre(timbre);
    // A missing timbre counts as inactive, yet IsTimbreOff gives 0 for it too, so the two are not
    // exact opposites.
    return t && t->Get(T::kTimbreOff) == 0 ? 1 : 0;
}

void CY5Host::InitTimbreProgram(int32_t timbre) {
    if (ProgramRecord* edit = EditProgram(timbre)) {
        *edit = InitProgramTemplate;
        // The edit buffer and the live performance each get their own copy of the template. The
        // temporary writer ends with this statement, before the listeners are called.
        live_.Write().PutProgram(timbre, InitProgramTemplate);
    }
    // Sent even when there was no program to reset.
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    Redraw(false);
}

void CY5Host::InitTimbreProgramOff(int32_t timbre) {
    if (ProgramRecord* edit = EditProgram(timbre)) {
        *edit = InitProgramTemplate;
        // Switches the timbre off in both copies before the live program is replaced; the two live
        // writes use separate writers.
        SetTimbreOff(timbre, 1, 0);
        live_.Write().PutProgram(timbre, InitProgramTemplate);
    }
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    Redraw(false);
}

void CY5Host::NotifyCombiName(int64_t number, const char* name) {
    // A null name drops the whole notification, number included.
    if (name)
        NotifyListeners(&CY5HostListener::OnCombiNameChanged, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyCombiNumber(int32_t bank, int32_t index) {
    NotifyListeners(&CY5HostListener::OnCombiNumberChanged, bank, index);
}

void CY5Host::NotifyCombiCategory(const char* text) {
    if (text)
        NotifyListeners(&CY5HostListener::OnCombiCategoryChanged, text);
}

void CY5Host::NotifyTimbreProgramName(int32_t timbre, int64_t number, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnTimbreProgramNameChanged, timbre, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyTimbreProgramNumber(int32_t timbre, int32_t bank, int32_t index) {
    NotifyListeners(&CY5HostListener::OnTimbreProgramNumberChanged, timbre, bank, index);
}

void CY5Host::NotifyTimbreProgramCategory(int32_t timbre, const char* text) {
    if (text)
        NotifyListeners(&CY5HostListener::OnTimbreProgramCategoryChanged, timbre, text);
}

void CY5Host::NotifyOsc1Multisound(int32_t timbre, int64_t number, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnOsc1MultisoundChanged, timbre, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyOsc2Multisound(int32_t timbre, int64_t number, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnOsc2MultisoundChanged, timbre, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyDrumKit(int32_t timbre, int64_t number, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnDrumKitChanged, timbre, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyDrumKeySoundNumber(int32_t timbre, int64_t number, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnDrumKeySoundChanged, timbre, static_cast<int32_t>(number), name);
}

void CY5Host::NotifyDrumKeySound(int32_t timbre, const char* name) {
    if (name)
        NotifyListeners(&CY5HostListener::OnDrumKeySoundNameChanged, timbre, name);
}
