// The factory data files of this build's bundle, read as the instrument reads them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "data/FactoryReader.h"
#include "engine/SampleTables.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/ProgramRecord.h"

namespace factory_test {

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

inline y5::FactoryView View() {
    const FactoryFiles& f = Files();
    return {{f.programs.data(), f.programs.size()}, {f.combis.data(), f.combis.size()}, {f.kits.data(), f.kits.size()}};
}

inline DrumKitRecord Kit(int bank, int index) {
    DrumKitRecord kit;
    y5::ReadFactoryDrumKit(View(), bank, index, kit);
    return kit;
}

// The stored program a (bank, reference) of a combi reads: card records, or a disk's slots and
// second hundred.
inline FactoryProgramRecord StoredProgram(int bank, int reference) {
    FactoryProgramRecord stored;
    y5::ReadFactoryProgramReference(View(), bank, reference, stored);
    return stored;
}

// A program of the library as ReadProgram gives it: a card or disk record made whole with the
// kit of its own bank.
inline ProgramRecord ReadProgram(int bank, int index) {
    ProgramRecord p;
    if (bank == kBankN01)
        y5::ReadFullProgram(View(), index, p);
    else
        ExpandFactoryProgram(p, StoredProgram(bank, index), bank, View());
    return p;
}

// A combi as stored: N01's whole, a card or disk combi's header with zeros after it.
inline CombiRecord CombiHeader(int bank, int index) {
    CombiRecord c{};
    if (bank == kBankN01) {
        y5::ReadFullCombi(View(), index, c);
    } else {
        FactoryCombiHeader header;
        y5::ReadFactoryCombiHeader(View(), bank, index, header);
        std::copy(header.bytes, header.bytes + header.kSize, c.bytes);
    }
    return c;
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
