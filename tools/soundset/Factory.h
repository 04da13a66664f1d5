// The factory sounds of the library's cards and disks: programs, combis and drum kits bank by
// bank, and the three data files they are stored in.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/FactoryLayout.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "tools/soundset/ProgramDesign.h"
#include "tools/soundset/SoundLibrary.h"

namespace soundset::factory {

struct FactoryBank {
    std::vector<BuiltProgram> programs; // the bank's own programs, as a load gives them
    std::vector<CombiRecord> combis;    // headers; N01's with their eight programs
    std::vector<DrumKitRecord> kits;
};

struct FactorySet {
    std::array<FactoryBank, kLibraryBankCount> banks;
};

FactorySet BuildFactory(const SoundLibrary& library);

// What the banks share while they are built: the names taken so far (unique over the whole
// factory set per kind of item: a name met before gets a number) and how often each program
// template has been used (each use takes the template's next flavour).
class FactoryBook {
public:
    enum Item { kProgram, kCombi, kKit };
    // The first candidate not taken yet; when all are, the first with a number.
    std::string UniqueName(Item item, const std::vector<std::string>& candidates);
    Flavour NextFlavour(const ProgramTemplate& t);

private:
    std::set<std::string> used_[3];
    std::map<const ProgramTemplate*, size_t> uses_;
};

// The programs of one bank (FactoryPrograms.cpp); drum programs refer to `kits`.
std::vector<BuiltProgram> BuildBankPrograms(int bank, const std::vector<DrumKitRecord>& kits,
                                            const SoundLibrary& library, FactoryBook& book);
// The kits of one bank (FactoryKits.cpp).
std::vector<DrumKitRecord> BuildBankKits(int bank, const SoundLibrary& library, FactoryBook& book);
// The combis of one bank (FactoryCombis.cpp), from the programs already built.
std::vector<CombiRecord> BuildBankCombis(int bank, const FactorySet& set, FactoryBook& book);

// The program a combi timbre of `bank` that refers to (programBank, reference) plays, or null
// when there is none: card programs of banks 0..20, N01's own, and for a disk its own slots,
// the R01 programs its slots 20..99 copy, and Y02's through the second hundred.
const BuiltProgram* ReferencedProgram(const FactorySet& set, int programBank, int reference);

// Writes preset_prog.bin, preset_combi.bin and preset_drumkit.bin into `dir`.
// The whole file at path replaced by bytes; throws when it cannot be written.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

void WriteFactoryFiles(const FactorySet& set, const std::string& dir);

// Builds the factory set from the catalog and writes its files and the demo songs into `dir`.
void WriteFactoryResources(const std::string& dir);

} // namespace soundset::factory
