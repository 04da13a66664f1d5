// The bank library on the host: counts, reading any item as a whole record, writing the user
// slots, and the edit-buffer accessors the library's operations share.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "data/FactoryReader.h"
#include "plugin/Y5Host.h"
#include "records/BankTable.h"
#include "records/InitTemplates.h"

namespace {

using y5::BankItem;

// The (bank, index) of the last ReadProgram, shared by every host object of the process:
// StoreProgram with bank -1 gives it to the timbre it writes. Bank in the high byte.
std::atomic<uint16_t> gLastReadReference{0};

void SetLastReadReference(int64_t bank, int64_t index) {
    // Bank and index share one 16-bit word, so a reader never pairs the bank of one read with the
    // index of another: bank 2, index 5 is stored as 0x0205. Relaxed order is enough because no
    // other data is published through it. Each part keeps its low byte only.
    gLastReadReference.store(static_cast<uint16_t>((bank & 0xFF) << 8 | (index & 0xFF)), std::memory_order_relaxed);
}

using y5::IsTimbre;

// A timbre's record in the buffers of the effective mode: Combi, Multi or Program (whose one
// timbre serves every t); null in a mode without edit buffer.
template <class Record> Record* EditSlot(uint32_t mode, Record* combi, Record* multi, Record* program) {
    // The caller has formed all three pointers by now, whatever the mode, so the timbre must be
    // range-checked before the call, not here.
    switch (mode) {
    case kModeCombi:
        return combi;
    case kModeMulti:
        return multi;
    case kModeProgram:
        return program;
    default:
        return nullptr;
    }
}

// User slot (bank, index) of an array laid out bank by bank, or null outside the user banks.
template <class Record, size_t B, size_t N> Record* UserSlot(Record (&banks)[B][N], int32_t bank, int32_t index) {
    // Widened first, so that the subtraction cannot overflow for an extreme bank.
    const int64_t b = int64_t{bank} - kBankU01;
    // A bank below the first user bank gives a negative b, and one past the last gives b >= B.
    // Neither is clamped: callers that store get null and write nothing.
    if (b < 0 || b >= static_cast<int64_t>(B) || index < 0 || index >= static_cast<int32_t>(N))
        return nullptr;
    return &banks[b][index];
}

} // namespace

y5::BankItem CY5Host::GetLastReadReference() {
    // A single load, split after it: 0x0205 gives bank 2, index 5. Before the first ReadProgram of
    // the process the result is {0, 0}.
    const uint16_t packed = gLastReadReference.load(std::memory_order_relaxed);
    return {packed >> 8, packed & 0xFF};
}

y5::FactoryView CY5Host::GetFactoryView() const {
    return {{factory_->programs.bytes, FactoryProgramData::kSize},
            {factory_->combis.bytes, FactoryCombiData::kSize},
            {factory_->drumKits.bytes, FactoryDrumKitData::kSize}};
}

ProgramRecord* CY5Host::EditProgram(int32_t timbre) {
    // The range test comes first because the combi and multi addresses are computed even in
    // Program mode. Null means a bad timbre or a mode without edit buffer, so a caller that has
    // ruled out neither must test for it.
    return IsTimbre(timbre) ? EditSlot(GetEffectiveMode(), &combiEditBuffer_.Program(timbre),
                                       &multiEditBuffer_.Program(timbre), &programModeBuffer_.Program())
                            : nullptr;
}

TimbreRecord* CY5Host::EditTimbre(int32_t timbre) {
    return IsTimbre(timbre) ? EditSlot(GetEffectiveMode(), &combiEditBuffer_.Timbre(timbre),
                                       &multiEditBuffer_.Timbre(timbre), &programModeBuffer_.Timbre())
                            : nullptr;
}

TimbreStateRecord* CY5Host::EditTimbreState(int32_t timbre) {
    return IsTimbre(timbre) ? EditSlot(GetEffectiveMode(), &combiTimbreStates_[timbre], &multiTimbreStates_[timbre],
                                       &programTimbreState_)
                            : nullptr;
}

TimbreBaseValueRecord* CY5Host::EditBaseValues(int32_t timbre) {
    return IsTimbre(timbre)
               ? EditSlot(GetEffectiveMode(), &combiBaseValues_[timbre], &multiBaseValues_[timbre], &programBaseValues_)
               : nullptr;
}

int64_t CY5Host::GetProgramCount(int64_t bank) const {
    return y5::BankCount(kLibraryProgram, bank);
}

int64_t CY5Host::GetCombiCount(int64_t bank) const {
    return y5::BankCount(kLibraryCombi, bank);
}

int64_t CY5Host::GetDrumKitCount(int64_t bank) const {
    return y5::BankCount(kLibraryDrumKit, bank);
}

int64_t CY5Host::GetMultisoundCount(int64_t bank) const {
    return bank >= kLibraryBankCount ? 0 : y5::BankCount(kLibraryMultisound, bank);
}

int64_t CY5Host::GetDrumSoundCount(int64_t bank) const {
    return y5::BankCount(kLibraryDrumSound, bank);
}

// Program (bank, index) of the library: a user program or an N01 record as stored, a card or disk
// program expanded (a disk index is its slot). Bank and index are clamped to existing programs.
void CY5Host::ReadLibraryProgram(ProgramRecord& out, int32_t bank, int32_t index) {
    const BankItem item = y5::ClampBankItem(kLibraryProgram, bank, index);
    const y5::FactoryView factory = GetFactoryView();
    if (y5::IsUserBank(item.bank)) {
        // Dereferenced without a null test: this relies on the clamp above having given an
        // existing slot.
        out = *UserSlot(GetUserBanks().programs, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    } else if (item.bank == kBankN01) {
        y5::ReadFullProgram(factory, item.index, out);
    } else {
        // The stored form is shorter than a full program, so it is read into a temporary and
        // expanded with the item's own bank.
        FactoryProgramRecord stored;
        y5::ReadFactoryProgramRecord(factory, item.bank, item.index, stored);
        ExpandFactoryProgram(out, stored, item.bank, factory);
    }
}

void CY5Host::ReadProgram(ProgramRecord* out, int32_t bank, int32_t index) {
    if (!out)
        return;
    *out = ProgramRecord{};
    if (bank == -1) {
        // With bank -1 the index is a timbre of the current mode, clamped: -3 reads timbre 0, and
        // too high a number the last one.
        const int32_t timbre = std::clamp<int32_t>(index, 0, kTimbreCount - 1);
        const ProgramRecord* program = EditProgram(timbre);
        const TimbreRecord* record = EditTimbre(timbre);
        // In a mode without edit buffer the output stays zeroed and the last reference is
        // unchanged.
        if (!program || !record)
            return;
        *out = *program;
        // The reference kept is the timbre's library origin, not -1 and the timbre number, so a
        // paste shows where the program came from.
        SetLastReadReference(record->Get(TimbreRecord::kBank), record->Get(TimbreRecord::kProgram));
        return;
    }
    // ReadLibraryProgram clamps too, but the clamped bank and index are also needed here, for the
    // bank test and the reference.
    const BankItem item = y5::ClampBankItem(kLibraryProgram, bank, index);
    ReadLibraryProgram(*out, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    // Such a program carries its kit number in the sound bytes, which would read as a multisound.
    // ReadLibraryProgram leaves it in place because LoadProgramToTimbre still needs it to find the
    // kit.
    if (y5::IsFactoryPartialBank(item.bank) && out->Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit)
        out->Set(ProgramRecord::kOsc1MultisoundNumber, 0);
    SetLastReadReference(item.bank, item.index);
}

void CY5Host::ReadCombi(CombiRecord* out, int32_t bank, int32_t index) {
    if (!out)
        return;
    const BankItem item = y5::ClampBankItem(kLibraryCombi, bank, index);
    const y5::FactoryView factory = GetFactoryView();
    if (y5::IsUserBank(item.bank)) {
        *out = *UserSlot(GetUserBanks().combis, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
        return;
    }
    if (item.bank == kBankN01) {
        y5::ReadFullCombi(factory, item.index, *out);
        return;
    }
    *out = CombiRecord{};
    FactoryCombiHeader header;
    y5::ReadFactoryCombiHeader(factory, item.bank, item.index, header);
    // The header is the front part of a combi record, timbre records included. It must be in place
    // before the effects are recoded and before the loop reads each timbre's channel, bank and
    // program.
    std::memcpy(out->bytes, header.bytes, header.kSize);
    y5::RecodeFactoryEffects(out->Common().Effects());
    for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t) {
        TimbreRecord& timbre = out->Timbre(t);
        timbre.Set(TimbreRecord::kIfxSwitch, 0);
        // Channel byte 15 is still a timbre that is on; 16 and above is off.
        if (timbre.Get(TimbreRecord::kChannelByte) < 16) {
            FactoryProgramRecord stored;
            // The expansion takes the bank returned here, which need not be the timbre's own bank
            // byte.
            const int64_t kitBank = y5::ReadFactoryProgramReference(factory, timbre.Get(TimbreRecord::kBank),
                                                                    timbre.Get(TimbreRecord::kProgram), stored);
            ExpandFactoryProgram(out->Program(t), stored, kitBank, factory);
        } else {
            // The template goes in first, as it would overwrite the cleared name.
            out->Program(t) = InitProgramTemplate;
            y5::WriteNameField(out->Program(t).bytes + ProgramRecord::kName.offset, y5::kClearedProgramName);
            // This replaces the whole timbre record, the insert switch set above included.
            timbre = InitCombiTimbreTemplate;
        }
    }
}

void CY5Host::ReadDrumKit(DrumKitRecord* out, int32_t bank, int32_t index) {
    if (!out)
        return;
    *out = DrumKitRecord{};
    // Pan codes of card and disk kits are not converted here; PutDrumKit does that after its read.
    const BankItem item = y5::ClampToFilledBank(kLibraryDrumKit, bank, index);
    if (y5::IsUserBank(item.bank))
        *out = *UserSlot(GetUserBanks().drumKits, static_cast<int32_t>(item.bank), static_cast<int32_t>(item.index));
    else
        y5::ReadFactoryDrumKit(GetFactoryView(), item.bank, item.index, *out);
}

void CY5Host::StoreProgram(const ProgramRecord* record, int32_t bank, int32_t index) {
    if (!record)
        return;
    // The index is a timbre here, but unlike in ReadProgram one out of range is ignored, not
    // clamped. The timbre shows the reference of the latest ReadProgram, so another read between
    // copy and paste changes it.
    if (bank == -1) {
        StoreProgramToTimbre(*record, index);
        return;
    }
    // A bank outside the user banks or a bad index is dropped silently; clamping would overwrite
    // some other program.
    if (ProgramRecord* slot = UserSlot(GetUserBanks().programs, bank, index))
        *slot = *record;
}

void CY5Host::StoreCombi(const CombiRecord* record, int32_t bank, int32_t index) {
    // The record is tested before the slot is looked up, so a null record leaves the bank as it
    // was.
    if (CombiRecord* slot = record ? UserSlot(GetUserBanks().combis, bank, index) : nullptr)
        *slot = *record;
}

void CY5Host::StoreDrumKit(const DrumKitRecord* record, int32_t bank, int32_t index) {
    if (DrumKitRecord* slot = record ? UserSlot(GetUserBanks().drumKits, bank, index) : nullptr)
        *slot = *record;
}
