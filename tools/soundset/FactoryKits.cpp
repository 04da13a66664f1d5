// The drum kits of every card and disk, in styles that suit the bank, and the assembly of the
// whole factory set.
#include <map>
#include <stdexcept>

#include "tools/soundset/DrumKits.h"
#include "tools/soundset/Factory.h"

namespace soundset::factory {

namespace {

using S = KitStyle;

// The position in a list is the kit's slot in the bank, and a style may appear twice, as World
// does in bank 9. The map is built on the first call and lives until the program ends, so the
// returned reference stays valid. A bank without an entry, such as 22, makes at() throw.
const std::vector<KitStyle>& KitStyles(int bank) {
    static const std::map<int, std::vector<KitStyle>> styles = {
        {0, {S::Standard, S::Room, S::Power, S::Electronic}},
        {1, {S::Standard, S::Jazz, S::Dance, S::Percussion}},
        {2, {S::Standard, S::Room, S::Brush, S::Pop}},
        {3, {S::Orchestra, S::Standard, S::Room, S::Percussion}},
        {4, {S::Rock, S::Power, S::Room, S::Standard}},
        {5, {S::Electronic, S::Dance, S::Standard, S::Room}},
        {6, {S::Standard, S::Brush, S::Room, S::Jazz}},
        {7, {S::Rock, S::Standard, S::Room, S::Power}},
        {8, {S::Standard, S::Jazz, S::Rock, S::Room}},
        {9, {S::World, S::Percussion, S::Standard, S::World}},
        {10, {S::Standard, S::Room, S::Percussion, S::Pop}},
        {11, {S::Dance, S::Electronic, S::Dance, S::Standard}},
        {12, {S::Percussion, S::Standard, S::Orchestra, S::Room}},
        {13, {S::Standard, S::Rock, S::Electronic, S::Jazz}},
        {14, {S::Jazz, S::Brush, S::Standard, S::Room}},
        {15, {S::Pop, S::Standard, S::Room, S::Electronic}},
        {16, {S::Latin, S::Percussion, S::Standard, S::Room}},
        {17, {S::Orchestra, S::Cinema, S::Standard, S::World}},
        {18, {S::Electronic, S::Dance, S::Standard, S::Power}},
        {19, {S::Standard, S::Jazz, S::Percussion, S::Orchestra}},
        {20, {S::Standard, S::Dance, S::Rock, S::Pop}},
        {21,
         {S::Standard, S::Room, S::Power, S::Rock, S::Pop, S::Brush, S::Jazz, S::Electronic, S::Dance, S::Percussion,
          S::Latin, S::World, S::Orchestra, S::Cinema, S::Standard}},
        {26, {S::Standard, S::Rock, S::Room, S::Electronic}},
        {27, {S::Rock, S::Power, S::Room, S::Standard}},
        {28, {S::Electronic, S::Dance, S::Electronic, S::Standard}},
        {29, {S::Standard, S::Room, S::Pop, S::Jazz}},
        {30, {S::Electronic, S::Dance, S::Electronic, S::Standard}},
        {31, {S::Percussion, S::Latin, S::World, S::Standard}},
        {32, {S::Standard, S::Room, S::Pop, S::Rock}},
        {33, {S::Standard, S::Orchestra, S::Room, S::Jazz}},
        {34, {S::World, S::Percussion, S::Standard, S::Room}},
        {35, {S::Jazz, S::Brush, S::Standard, S::Room}},
        {36, {S::Pop, S::Standard, S::Electronic, S::Dance}},
    };
    return styles.at(bank);
}

} // namespace

std::vector<DrumKitRecord> BuildBankKits(int bank, const SoundLibrary& library, FactoryBook& book) {
    const std::vector<KitStyle>& styles = KitStyles(bank);
    // The style list must fill the bank exactly. A list edited to the wrong length stops the build
    // here, before any kit of that bank is made.
    if (static_cast<int>(styles.size()) != y5::BankCount(kLibraryDrumKit, bank))
        throw std::runtime_error(std::string("bank ") + y5::BankLabel(bank) + " needs " +
                                 std::to_string(y5::BankCount(kLibraryDrumKit, bank)) + " kit styles");
    std::vector<DrumKitRecord> kits;
    for (size_t i = 0; i < styles.size(); ++i) {
        const std::string name = book.UniqueName(FactoryBook::kKit, KitNames(styles[i]));
        // The third argument is the bank plus the slot, so a style repeated within a bank gets
        // different numbers: World in bank 9 gets 9 and 12. It is not unique across banks:
        // Electronic gets 30 both in slot 2 of bank 28 and in slot 0 of bank 30.
        kits.push_back(BuildKit(styles[i], bank, bank + static_cast<int>(i), name, bank != kBankN01, library));
    }
    return kits;
}

// Works in three passes: kits and programs for every factory bank, then the caller's hook, then
// combis. One book is passed through all the banks, so a name is chosen with the earlier banks'
// names already in it, and changing the bank order can change names.
FactorySet BuildFactory(const SoundLibrary& library, const std::function<void(FactorySet&)>& finishPrograms) {
    FactorySet set;
    FactoryBook book;
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        // Kits come first because the bank's programs are built from them.
        set.banks[bank].kits = BuildBankKits(bank, library, book);
        set.banks[bank].programs = BuildBankPrograms(bank, set.banks[bank].kits, library, book);
    }
    // The hook may be empty, and calling an empty std::function would throw. It receives the set
    // itself, so its changes to programs are seen by the combis.
    if (finishPrograms)
        finishPrograms(set);
    // Combis come last: disk combis use R01's and Y02's programs.
    for (int bank = 0; bank < kLibraryBankCount; ++bank)
        if (y5::IsFactoryBank(bank))
            set.banks[bank].combis = BuildBankCombis(bank, set, book);
    return set;
}

// Resolves a program number as a combi of the given bank sees it. The result points into the set's
// own vectors, so it holds only while the set lives and those vectors are not resized. Null means
// that nothing is there: a negative number, one past the end of a card, a bank that is neither
// card nor disk, or a gap on a disk.
const BuiltProgram* ReferencedProgram(const FactorySet& set, int programBank, int reference) {
    if (reference < 0)
        return nullptr;
    if (y5::IsCardBank(programBank)) {
        const std::vector<BuiltProgram>& p = set.banks[programBank].programs;
        return reference < static_cast<int>(p.size()) ? &p[reference] : nullptr;
    }
    if (!y5::IsDiskBank(programBank) || reference >= 2 * y5::kDiskSlotCount)
        return nullptr;
    // Reference kDiskSlotCount + 5 gives index 5 of that bank, whichever disk asks.
    if (reference >= y5::kDiskSlotCount) // the second hundred plays Y02's programs
        return &set.banks[y5::kSecondHundredBank].programs.at(reference - y5::kDiskSlotCount);
    const std::vector<BuiltProgram>& own = set.banks[programBank].programs;
    if (reference < static_cast<int>(own.size()))
        return &own[reference];
    // R01 has no other disk to fall back on, and on the other disks the numbers between their own
    // last program and kDiskMappedFirstReference are empty.
    if (programBank == kBankR01 || reference < kDiskMappedFirstReference)
        return nullptr;
    // The map is indexed from the first mapped reference, so kDiskMappedFirstReference itself
    // reads entry 0. The entry is an index into R01's programs, and at() throws if R01 has no such
    // program.
    return &set.banks[kBankR01].programs.at(DiskProgramMap[reference - kDiskMappedFirstReference]);
}

} // namespace soundset::factory
