// The factory sounds of the library's cards and disks: programs, combis and drum kits bank by
// bank, and the three data files they are stored in.
#pragma once

#include <array>
#include <functional>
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

// Builds every bank; `finishPrograms`, when given, changes the programs of all banks once they are
// built and before the combis, which copy or refer to them, are made.
FactorySet BuildFactory(const SoundLibrary& library, const std::function<void(FactorySet&)>& finishPrograms = {});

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
    static std::string Spelling(const std::string& name);
    bool Take(Item item, const std::string& name);

    std::set<std::string> used_[3]; // spellings taken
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

// One run of y5factory. The factory set is built from the catalog with every program's level
// and separation from the committed table (ProgramLevels.cpp), or, with `levelsPath`, measured
// from scratch by playing every program over the wave data in `waveFolder` and written there as
// the table's new source.
struct FactoryRun {
    std::string dir;          // where the factory files and demo songs go; none when empty
    std::string waveFolder;   // y5ex.dat, for measuring
    std::string levelsPath;   // measure the levels and write the table here
    std::string figuresPath;  // measure the programs as the tests check them and write their figures here
    size_t figuresEvery = 1;  // every n-th program of the set only
    std::string gmFolder;     // the other set's renderings of the comparison phrase, gm-<program>.wav
    std::string comparePath;  // compare the families with those and write the table here
    std::string headroomPath; // measure how loud the programs could be and write the table here
    int threads = 1;
};
void RunFactory(const FactoryRun& run);

} // namespace soundset::factory
