// The factory data files of this build's bundle, read as the instrument reads them.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SampleTables.h"
#include "plugin/records/CombiRecord.h"
#include "plugin/records/DrumKitRecord.h"
#include "plugin/records/ProgramRecord.h"
#include "tools/soundset/FactoryLayout.h"

namespace factory_test {

namespace layout = soundset::factory;

inline const std::string kResources = std::string(Y5_BUNDLE_DIR) + "/Contents/Resources";

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

struct FactoryFiles {
    std::vector<uint8_t> programs, combis, kits;
};

// Read once for the whole suite.
inline const FactoryFiles& Files() {
    static const FactoryFiles files{ReadFile(kResources + "/preset_prog.bin"),
                                    ReadFile(kResources + "/preset_combi.bin"),
                                    ReadFile(kResources + "/preset_drumkit.bin")};
    return files;
}

template <class Record> Record RecordAt(const std::vector<uint8_t>& file, size_t offset, size_t size) {
    Record r{};
    if (offset + size <= file.size())
        std::copy(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + size), r.bytes);
    return r;
}

inline DrumKitRecord Kit(int bank, int index) {
    return RecordAt<DrumKitRecord>(Files().kits, layout::DrumKitOffset(bank, index), DrumKitRecord::kSize);
}

// A stored card or disk program made whole as every reader does: resonance off, effect types
// and pans decoded, and the kit of its own bank (the one it names, or the bank's first).
inline ProgramRecord ExpandFactoryProgram(const uint8_t* stored, int bank) {
    ProgramRecord p{};
    std::copy(stored, stored + ProgramRecord::kFactorySize, p.bytes);
    p.bytes[93] = 0x80;
    p.bytes[134] = 0x80;
    for (size_t b : {65, 66})
        p.bytes[b] = p.bytes[b] != 0 ? static_cast<uint8_t>((102 - p.bytes[b]) | 0x80) : 51;
    for (size_t b : {59, 60})
        p.bytes[b] = p.bytes[b] == 33 ? 0 : static_cast<uint8_t>(p.bytes[b] + 1);
    const bool drums = p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    const int kit = drums ? p.Get(ProgramRecord::kOsc1MultisoundNumber) : 0;
    if (!drums) {
        p.bytes[65] = 129;
        p.bytes[66] = 229;
    }
    p.Put(ProgramRecord::kDrumKit, Kit(bank, kit));
    p.Set(ProgramRecord::kDrumKitBank, bank);
    p.Set(ProgramRecord::kDrumKitIndex, kit);
    return p;
}

// The stored program a (bank, reference) of a combi reads: card records, or a disk's slots and
// second hundred.
inline const uint8_t* StoredProgram(int bank, int reference) {
    size_t offset = 0;
    if (layout::IsPlainCard(bank))
        offset = layout::CardProgramOffset(bank, reference);
    else if (layout::IsDisk(bank))
        offset = reference < layout::kDiskSlots ? layout::DiskProgramOffset(bank, reference)
                                                : layout::SecondHundredOffset(bank, reference);
    return Files().programs.data() + offset;
}

// A program of the library as ReadProgram gives it.
inline ProgramRecord ReadProgram(int bank, int index) {
    if (bank == layout::kFullCard)
        return RecordAt<ProgramRecord>(Files().programs, layout::FullProgramOffset(index), ProgramRecord::kSize);
    return ExpandFactoryProgram(StoredProgram(bank, index), bank);
}

inline CombiRecord CombiHeader(int bank, int index) {
    if (bank == layout::kFullCard)
        return RecordAt<CombiRecord>(Files().combis, layout::FullCombiOffset(index), CombiRecord::kSize);
    const size_t offset =
        layout::IsDisk(bank) ? layout::DiskCombiOffset(bank, index) : layout::CardCombiOffset(bank, index);
    return RecordAt<CombiRecord>(Files().combis, offset, CombiRecord::kHeaderSize);
}

// How many multisounds and drum sounds (with "No Assign") the library shows in a bank.
inline int MultisoundCount(int bank) {
    const y5::BankTableRange& r = y5::kMultisoundBankRanges[bank];
    return r.table < 0 ? 0 : r.last - r.first + 1;
}
inline int DrumSoundCount(int bank) {
    const y5::BankTableRange& r = y5::kDrumSoundBankRanges[bank];
    return r.table < 0 ? 0 : r.last - r.first + 2;
}

} // namespace factory_test
