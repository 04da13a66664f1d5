// Names and category masks of library items by (bank, index) and by timbre, and the category
// texts.
#include <algorithm>
#include <cstring>

#include "data/FactoryReader.h"
#include "data/SoundNames.h"
#include "plugin/Y5Host.h"

namespace {

using y5::BankItem;

// Passes the record's name through MapNameForDisplay, then ends it, so `out` needs room for
// kNameLength + 1 bytes.
void WriteDisplayName(const uint8_t* name, char* out) {
    y5::MapNameForDisplay(name, out, y5::kNameLength);
    out[y5::kNameLength] = 0;
}

// Copies the stored bytes unmapped and adds a terminator, so `out` must hold length + 1 bytes. The
// first `length` bytes of `record` must be the name.
void WriteStoredName(const uint8_t* record, size_t length, char* out) {
    std::memcpy(out, record, length);
    out[length] = 0;
}

// Finds the slot of a user bank, with B banks of N items deduced from the array itself. The two
// arguments are treated differently: a bank outside the user banks gives nullptr, which callers
// use as the test for "not a user item", while an index is pulled into range.
template <class Record, size_t B, size_t N> Record* UserItem(Record (&banks)[B][N], int64_t bank, int64_t index) {
    // The 64-bit difference cannot overflow for any int32_t bank, so the range test below is sound
    // even for extreme arguments.
    const int64_t b = bank - kBankU01;
    if (b < 0 || b >= static_cast<int64_t>(B))
        return nullptr;
    // Index -3 gives slot 0 and index N + 4 gives slot N - 1. A write through this pointer with an
    // index past the end therefore lands in the last slot.
    return &banks[b][std::clamp<int64_t>(index, 0, static_cast<int64_t>(N) - 1)];
}

} // namespace

// The name bytes and masks of programs and combis lie in the first bytes of the records, so a name
// or a mask needs only those (a card or disk item its stored record, not its expansion).

void CY5Host::ReadProgramHead(FactoryProgramRecord& out, int32_t bank, int32_t index) {
    // From here on only the clamped pair in `item` may be used, because the offset and record
    // lookups below take it as a valid position. The source is then chosen in order: a user bank
    // in memory, bank N01 from its full factory records, and every other bank through the factory
    // record reader.
    const BankItem item = y5::ClampBankItem(kLibraryProgram, bank, index);
    if (const ProgramRecord* user = UserItem(GetUserBanks().programs, item.bank, item.index))
        std::memcpy(out.bytes, user->bytes, out.kSize);
    else if (item.bank == kBankN01)
        y5::CopyFactoryBytes(GetFactoryView().programs, y5::FullProgramOffset(item.index), out.bytes, out.kSize);
    else
        y5::ReadFactoryProgramRecord(GetFactoryView(), item.bank, item.index, out);
}

// Chooses among the same three sources as ReadProgramHead. Whichever is used, `out` receives only
// the leading bytes of the combi, so fields further into the record cannot be read from it.
void CY5Host::ReadCombiHead(FactoryCombiHeader& out, int32_t bank, int32_t index) {
    const BankItem item = y5::ClampBankItem(kLibraryCombi, bank, index);
    if (const CombiRecord* user = UserItem(GetUserBanks().combis, item.bank, item.index))
        std::memcpy(out.bytes, user->bytes, out.kSize);
    else if (item.bank == kBankN01)
        y5::CopyFactoryBytes(GetFactoryView().combis, y5::FullCombiOffset(item.index), out.bytes, out.kSize);
    else
        y5::ReadFactoryCombiHeader(GetFactoryView(), item.bank, item.index, out);
}

void CY5Host::GetBankCombiName(int32_t bank, int32_t index, char* out) {
    if (!out)
        return;
    FactoryCombiHeader combi;
    ReadCombiHead(combi, bank, index);
    WriteDisplayName(combi.bytes, out);
}

void CY5Host::GetBankProgramName(int32_t bank, int32_t index, char* out) {
    if (!out)
        return;
    FactoryProgramRecord program;
    ReadProgramHead(program, bank, index);
    WriteDisplayName(program.bytes, out);
}

void CY5Host::GetBankDrumKitName(int32_t bank, int32_t index, char* out) {
    if (!out)
        return;
    // Unlike programs and combis, a drum kit is read as a whole record, even though only its name
    // is used here.
    DrumKitRecord kit;
    ReadDrumKit(&kit, bank, index);
    WriteDisplayName(kit.bytes, out);
}

void CY5Host::GetMultisoundName(int32_t bank, int32_t index, char* out) {
    if (out)
        WriteStoredName(y5::MultisoundNameRecord(bank, index), y5::kMultisoundNameLength, out);
}

void CY5Host::GetDrumSoundName(int32_t bank, int32_t index, char* out) {
    if (out)
        WriteStoredName(y5::DrumSoundNameRecord(bank, index), y5::kDrumSoundNameLength, out);
}

// Leaves `out` untouched when EditProgram gives no program, so a caller that needs a defined text
// must fill the buffer beforehand.
void CY5Host::GetTimbreProgramName(int32_t timbre, char* out) {
    if (const ProgramRecord* program = out ? EditProgram(timbre) : nullptr)
        WriteDisplayName(program->bytes, out);
}

void CY5Host::GetTimbreDrumKitName(int32_t timbre, char* out) {
    // The kit comes from inside the timbre's program, not from a library bank.
    if (const ProgramRecord* program = out ? EditProgram(timbre) : nullptr)
        WriteDisplayName(program->DrumKit().bytes, out);
}

// The reference is taken from the program bytes as they are; a bank or index beyond the tables
// reads the nearest real multisound rather than outside the table.
void CY5Host::GetTimbreMultisoundName(int32_t timbre, int32_t osc, char* out) {
    const ProgramRecord* program = out ? EditProgram(timbre) : nullptr;
    // Only oscillators 0 and 1 exist here; for another value, or without a program, `out` keeps
    // its old content.
    if (!program || osc < 0 || osc > 1)
        return;
    const auto bank = osc == 0 ? ProgramRecord::kOsc1MultisoundBank : ProgramRecord::kOsc2MultisoundBank;
    const auto index = osc == 0 ? ProgramRecord::kOsc1MultisoundNumber : ProgramRecord::kOsc2MultisoundNumber;
    WriteStoredName(y5::MultisoundNameRecord(program->Get(bank), program->Get(index)), y5::kMultisoundNameLength, out);
}

// Without a drum key the lookup falls back to bank 0, index 0, so `out` still receives a name,
// unlike the timbre getters above, which leave it alone.
void CY5Host::GetDrumKeySoundName(int32_t timbre, char* out) {
    if (!out)
        return;
    const DrumKeyRecord* key = EditDrumKey(timbre);
    const int64_t bank = key ? key->Get(DrumKeyRecord::kSoundBank) : 0;
    const int64_t index = key ? key->Get(DrumKeyRecord::kSoundNumber) : 0; // bytes 1..2, high first
    std::memcpy(out, y5::DrumSoundNameRecord(bank, index), y5::kDrumSoundNameLength);
}

void CY5Host::SetTimbreProgramName(int32_t timbre, const char* text) {
    if (!text)
        return;
    // The zero fill clears what a longer old name left in the field. It also ends the text for the
    // listeners, which holds only while kNameLength is smaller than kNameFieldSize.
    uint8_t name[y5::kNameFieldSize] = {};
    std::memcpy(name, text, strnlen(text, y5::kNameLength));
    if (ProgramRecord* program = EditProgram(timbre))
        std::memcpy(program->Bytes(ProgramRecord::kName), name, sizeof(name));
    // Listeners are told even when the timbre has no program and nothing was stored; they get the
    // shortened name, not the caller's text.
    NotifyListeners(&CY5HostListener::OnTimbreProgramNameEdited, timbre, reinterpret_cast<const char*>(name));
}

// Here the text may fill the whole field: a 20-character name is cut to 13 bytes, and the extra
// byte of `field` stays zero. That byte goes to the listeners only, as the copy into the record
// stops at kNameFieldSize. `number` is merely passed on to NotifyDrumKit.
void CY5Host::SetTimbreDrumKitName(int32_t timbre, const char* name, int32_t number) {
    if (!name)
        return;
    uint8_t field[y5::kNameFieldSize + 1] = {}; // 13 bytes and a terminator for the listeners
    std::memcpy(field, name, strnlen(name, y5::kNameFieldSize));
    if (ProgramRecord* program = EditProgram(timbre))
        std::memcpy(program->DrumKit().Bytes(DrumKitRecord::kName), field, y5::kNameFieldSize);
    NotifyDrumKit(timbre, number, reinterpret_cast<const char*>(field));
}

// Bank -1: the program of timbre `index` of the edit buffer (0 in a mode without one).
uint16_t CY5Host::ReadProgramMask(int32_t bank, int32_t index, y5::U16LeField mask) {
    // Bank -1 has to be caught before ReadProgramHead, which would clamp it as a library bank and
    // read a library item instead of the edit buffer.
    if (bank == -1) {
        const ProgramRecord* program = EditProgram(std::clamp<int32_t>(index, 0, kTimbreCount - 1));
        return program ? program->Get(mask) : 0;
    }
    FactoryProgramRecord program;
    ReadProgramHead(program, bank, index);
    // The mask fields are declared on ProgramRecord but applied here to the shorter head, so a
    // field passed in must lie within FactoryProgramRecord::kSize bytes.
    return program.Get(mask);
}

// With bank -1 the index is ignored, since there is a single combi edit buffer. Otherwise `mask`
// must lie within the combi header that ReadCombiHead fills.
uint16_t CY5Host::ReadCombiMask(int32_t bank, int32_t index, y5::U16LeField mask) {
    if (bank == -1)
        return combiEditBuffer_.Get(mask);
    FactoryCombiHeader combi;
    ReadCombiHead(combi, bank, index);
    return combi.Get(mask);
}

// The four program and combi getters differ only in the field they pass on, so bank -1 means the
// edit buffer in each of them.
uint16_t CY5Host::GetProgramInstCategory(int32_t bank, int32_t index) {
    return ReadProgramMask(bank, index, ProgramRecord::kInstrumentCategoryMask);
}

uint16_t CY5Host::GetProgramCharCategory(int32_t bank, int32_t index) {
    return ReadProgramMask(bank, index, ProgramRecord::kCharacterCategoryMask);
}

uint16_t CY5Host::GetCombiInstCategory(int32_t bank, int32_t index) {
    return ReadCombiMask(bank, index, CombiRecord::kInstrumentCategoryMask);
}

uint16_t CY5Host::GetCombiCharCategory(int32_t bank, int32_t index) {
    return ReadCombiMask(bank, index, CombiRecord::kCharacterCategoryMask);
}

uint16_t CY5Host::GetDrumKitCategory(int32_t bank, int32_t index) {
    // For bank -1 `index` is a timbre number, and the mask is that of the kit held in the timbre's
    // program, or 0 if there is no program.
    if (bank == -1) {
        const ProgramRecord* program = EditProgram(std::clamp<int32_t>(index, 0, kTimbreCount - 1));
        return program ? program->DrumKit().Get(DrumKitRecord::kInstrumentCategoryMask) : 0;
    }
    DrumKitRecord kit;
    ReadDrumKit(&kit, bank, index);
    return kit.Get(DrumKitRecord::kInstrumentCategoryMask);
}

// Multisounds and drum sounds have their category derived from the name record, so there is no
// separate mask to read and no edit buffer case for bank -1.
uint16_t CY5Host::GetMultisoundCategory(int32_t bank, int32_t index) {
    return y5::SoundNameCategory(y5::MultisoundNameRecord(bank, index));
}

uint16_t CY5Host::GetDrumSoundCategory(int32_t bank, int32_t index) {
    return y5::SoundNameCategory(y5::DrumSoundNameRecord(bank, index));
}

// The user slot just written (other banks write no slot) and the edit buffer's combi.
void CY5Host::WriteCombiMask(int32_t bank, int32_t index, y5::U16LeField mask, uint16_t value) {
    if (CombiRecord* combi = UserItem(GetUserBanks().combis, bank, index))
        combi->Set(mask, value);
    // Runs for every bank, so a call naming a bank outside the user banks still changes the combi
    // being edited.
    combiEditBuffer_.Set(mask, value);
}

// The user slot and the current timbre's program; on the Global page only the user slot.
void CY5Host::WriteProgramMask(int32_t bank, int32_t index, y5::U16LeField mask, uint16_t value) {
    if (ProgramRecord* program = UserItem(GetUserBanks().programs, bank, index))
        program->Set(mask, value);
    // The target is the current timbre, whatever `bank` and `index` name; they select the user
    // slot only. The mode is tested first, so EditProgram is not called on the Global page.
    if (ProgramRecord* program = mode_ == kModeGlobal ? nullptr : EditProgram(GetCurrentTimbre()))
        program->Set(mask, value);
}

void CY5Host::SetCombiInstCategory(int32_t bank, int32_t index, uint16_t mask) {
    WriteCombiMask(bank, index, CombiRecord::kInstrumentCategoryMask, mask);
}

void CY5Host::SetCombiCharCategory(int32_t bank, int32_t index, uint16_t mask) {
    WriteCombiMask(bank, index, CombiRecord::kCharacterCategoryMask, mask);
}

void CY5Host::SetProgramInstCategory(int32_t bank, int32_t index, uint16_t mask) {
    WriteProgramMask(bank, index, ProgramRecord::kInstrumentCategoryMask, mask);
}

void CY5Host::SetProgramCharCategory(int32_t bank, int32_t index, uint16_t mask) {
    WriteProgramMask(bank, index, ProgramRecord::kCharacterCategoryMask, mask);
}

// Changes the stored kit alone. The kit inside a timbre's program keeps its mask, so
// GetDrumKitCategory with bank -1 does not reflect this call. Banks outside the user banks are
// ignored.
void CY5Host::SetDrumKitCategory(int32_t bank, int32_t index, uint16_t mask) {
    if (DrumKitRecord* kit = UserItem(GetUserBanks().drumKits, bank, index))
        kit->Set(DrumKitRecord::kInstrumentCategoryMask, mask);
}

// The text follows the instrument mask of the edit buffer, so it shows a mask set by
// SetCombiInstCategory at once; the character mask plays no part.
void CY5Host::GetCombiCategoryText(char* out) {
    if (out)
        y5::GetCategoryText(combiEditBuffer_.Get(CombiRecord::kInstrumentCategoryMask), out);
}

void CY5Host::GetTimbreProgramCategoryText(int32_t timbre, char* out) {
    if (!out)
        return;
    const ProgramRecord* program = EditProgram(std::clamp<int32_t>(timbre, 0, kTimbreCount - 1));
    // A missing program counts as mask 0, so GetCategoryText is still called with `out`, whereas
    // GetTimbreProgramName skips the write in that case.
    y5::GetCategoryText(program ? program->Get(ProgramRecord::kInstrumentCategoryMask) : 0, out);
}
