/*
 * Turns a bank and index into an offset in one of the three factory files, copies the record found
 * there and rebuilds it into the form the instrument plays. The readers first clamp what they are
 * given, take the offset from the layout functions and fetch the bytes through CopyFactoryBytes.
 * ExpandFactoryProgram chains the steps for a program: decode, choose the kit, set the pans, read
 * the kit, record its number. No state is kept between calls; results go into the caller's
 * records.
 */
#include "data/FactoryReader.h"

#include <algorithm>
#include <cstring>

namespace y5 {

namespace {

constexpr size_t kResonanceByte1 = ProgramRecord::OscField(0, OscParamBlock::kVdfResonanceByte).offset; // 93
constexpr size_t kResonanceByte2 = ProgramRecord::OscField(1, OscParamBlock::kVdfResonanceByte).offset; // 134
constexpr uint8_t kResonanceOffZero = 0x80;
constexpr uint8_t kPanFirstEnd = 129, kPanSecondEnd = 229; // switch on, positions 1 and 101

// An empty bank (count 0) gives index 0: the inner max keeps the upper bound from falling below
// the lower one, which std::clamp requires.
int64_t ClampIndex(int64_t index, int64_t count) {
    return std::clamp<int64_t>(index, 0, std::max<int64_t>(count - 1, 0));
}

} // namespace

void CopyFactoryBytes(const FactoryFile& file, size_t offset, uint8_t* out, size_t n) {
    size_t available = 0;
    // Testing the offset first keeps the unsigned subtraction from wrapping. With a size of 1000,
    // offset 890 and n 178, 110 bytes are copied and the last 68 are zeroed.
    if (file.data && offset < file.size)
        available = std::min(n, file.size - offset);
    if (available > 0)
        std::memcpy(out, file.data + offset, available);
    std::memset(out + available, 0, n - available);
}

void ReadFactoryProgramRecord(const FactoryView& data, int64_t bank, int64_t index, FactoryProgramRecord& out) {
    bank = ClampBank(bank);
    size_t offset = 0;
    if (IsDiskBank(bank)) {
        offset = DiskProgramOffset(bank, ClampIndex(index, kDiskSlotCount));
    } else {
        // N01 and the user banks have no 178-byte card area, so they read from Y21 here.
        bank = std::min<int64_t>(bank, kBankY21);
        offset = CardProgramOffset(bank, ClampIndex(index, BankCount(kLibraryProgram, bank)));
    }
    CopyFactoryBytes(data.programs, offset, out.bytes, out.kSize);
}

void ReadFullProgram(const FactoryView& data, int64_t index, ProgramRecord& out) {
    CopyFactoryBytes(data.programs, FullProgramOffset(ClampIndex(index, BankCount(kLibraryProgram, kBankN01))),
                     out.bytes, out.kSize);
}

int64_t ReadFactoryProgramReference(const FactoryView& data, int64_t bank, int64_t reference,
                                    FactoryProgramRecord& out) {
    bank = std::max<int64_t>(bank, 0);
    if (bank >= kBankR01) {
        bank = std::min<int64_t>(bank, kBankR11);
        reference = std::clamp<int64_t>(reference, 0, kDiskReferenceLimit);
        // For bank 26, reference 100 gives (2600 + 100 + 800) * 178 = 623,000, the start of the
        // second hundred.
        if (reference < kDiskSlotCount)
            CopyFactoryBytes(data.programs, DiskProgramOffset(bank, reference), out.bytes, out.kSize);
        else
            CopyFactoryBytes(data.programs, SecondHundredOffset(bank, reference), out.bytes, out.kSize);
        return bank;
    }
    if (bank > kBankY21) {
        // A full record starts with the same 178 bytes as a factory record, so copying just
        // out.kSize of it is enough.
        const size_t offset = FullProgramOffset(ClampIndex(reference, BankCount(kLibraryProgram, kBankN01)));
        CopyFactoryBytes(data.programs, offset, out.bytes, out.kSize);
        return kBankN01;
    }
    ReadFactoryProgramRecord(data, bank, reference, out);
    return bank;
}

void ReadFactoryCombiHeader(const FactoryView& data, int64_t bank, int64_t index, FactoryCombiHeader& out) {
    bank = ClampBank(bank);
    size_t offset = 0;
    if (IsDiskBank(bank)) {
        offset = DiskCombiOffset(bank, ClampIndex(index, BankCount(kLibraryCombi, bank)));
    } else {
        bank = std::min<int64_t>(bank, kBankY21);
        offset = CardCombiOffset(bank, ClampIndex(index, BankCount(kLibraryCombi, bank)));
    }
    CopyFactoryBytes(data.combis, offset, out.bytes, out.kSize);
}

void ReadFullCombi(const FactoryView& data, int64_t index, CombiRecord& out) {
    CopyFactoryBytes(data.combis, FullCombiOffset(ClampIndex(index, BankCount(kLibraryCombi, kBankN01))), out.bytes,
                     out.kSize);
}

void ReadFactoryDrumKit(const FactoryView& data, int64_t bank, int64_t index, DrumKitRecord& out) {
    bank = ClampBank(bank);
    // The bank is replaced before the index is clamped, so the limit is the kit count of N01.
    if (IsUserBank(bank))
        bank = kBankN01;
    CopyFactoryBytes(data.drumKits, DrumKitOffset(bank, ClampIndex(index, BankCount(kLibraryDrumKit, bank))), out.bytes,
                     out.kSize);
}

void DecodeFactoryProgram(const FactoryProgramRecord& in, ProgramRecord& out) {
    std::memset(out.bytes, 0, out.kSize);
    std::memcpy(out.bytes, in.bytes, in.kSize);
    // Both bytes lie inside the 178 just copied, so they must be set after the copy.
    out.bytes[kResonanceByte1] = kResonanceOffZero;
    out.bytes[kResonanceByte2] = kResonanceOffZero;
    // Must run just once per record: a stored type 0 becomes 1, and a second pass would make it 2.
    RecodeFactoryEffects(out.InsertEffects());
}

int64_t FactoryProgramKitIndex(const ProgramRecord& program) {
    return program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit
               ? program.Get(ProgramRecord::kOsc1MultisoundNumber)
               : 0;
}

void SetDefaultInsertPans(ProgramRecord& program) {
    EffectBlock& fx = program.InsertEffects();
    fx.Set(EffectBlock::kFx1Pan, kPanFirstEnd);
    fx.Set(EffectBlock::kFx2Pan, kPanSecondEnd);
}

void ConvertDrumKitPanCodes(DrumKitRecord& kit) {
    for (size_t k = 0; k < DrumKitRecord::kKeyCount; ++k) {
        DrumKeyRecord& key = kit.Key(k);
        const uint8_t pan = key.Get(DrumKeyRecord::kPan);
        if (pan >= kPanCodeLeftCD && pan <= kPanCodeRightCD) {
            // Codes 101, 102, 103 give 0, 50, 100. None of these is a code itself, so a second run
            // changes nothing.
            key.Set(DrumKeyRecord::kPan, (pan - kPanCodeLeftCD) * 50);
            key.Set(DrumKeyRecord::kOutput, 1);
        }
    }
}

} // namespace y5

void ExpandFactoryProgram(ProgramRecord& out, const FactoryProgramRecord& in, int64_t bank,
                          const y5::FactoryView& data) {
    y5::DecodeFactoryProgram(in, out);
    if (y5::IsUserBank(bank))
        bank = kBankN01; // user banks have no factory kits
    // The kit index is read from the decoded record. The clamped pair serves both the read and the
    // stored reference, so the two agree.
    const y5::BankItem kit = y5::ClampBankItem(kLibraryDrumKit, bank, y5::FactoryProgramKitIndex(out));
    // Has to follow decoding, which would otherwise take 129 and 229 for stored pans and recode
    // them.
    if (out.Get(ProgramRecord::kOscMode) != ProgramRecord::kOscModeDrumKit)
        y5::SetDefaultInsertPans(out);
    y5::ReadFactoryDrumKit(data, kit.bank, kit.index, out.DrumKit());
    out.Set(ProgramRecord::kDrumKitBank, kit.bank);
    out.Set(ProgramRecord::kDrumKitIndex, kit.index);
}
