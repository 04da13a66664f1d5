/*
 * Resolves a (bank, index) pair to a record inside constant tables, and renders stored name bytes
 * and category masks as fixed-width text. The category read from a record is the kind of mask that
 * the text function takes.
 */
#include "data/SoundNames.h"

#include <bit>
#include <cstring>

#include "data/SoundNameTables.h"

namespace y5 {

namespace {

constexpr char kNoCategory[] = "--------------";
constexpr char kMultipleCategories[] = "MULTIPLE INST ";

// The lookup adds up these counts, so a table of another length must stop the build.
static_assert(KindTotal(kLibraryMultisound) == kMultisoundNameCount);
static_assert(KindTotal(kLibraryDrumSound) == kDrumSoundNameCount);

// The starts of the tables are the running sums of the counts (the stored start tables agree
// for every bank that holds items, and only such banks are looked up).
template <size_t N>
const uint8_t* FindNameRecord(const uint8_t (&table)[N][kSoundNameRecordSize], LibraryKind kind, int64_t bank,
                              int64_t index) {
    const BankItem item = ClampToFilledBank(kind, bank, index);
    // If banks held 3, 0 and 5 items, their starts would be 0, 3 and 3, and bank 2, index 4 would
    // be record 7.
    const int64_t record = RunningStarts(kind)[static_cast<size_t>(item.bank)] + item.index;
    return table[static_cast<size_t>(record)];
}

} // namespace

void MapNameForDisplay(const uint8_t* name, char* out, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = (name[i] < 33 || name[i] > 127) ? ' ' : static_cast<char>(name[i]);
}

void GetCategoryText(uint16_t mask, char out[kCategoryTextLength + 1]) {
    const int bits = std::popcount(mask);
    if (bits == 0) {
        std::memcpy(out, kNoCategory, kCategoryTextLength);
    } else if (bits == 1) {
        // Mask 0x0008 has three trailing zeros and picks entry 3, BELL/MALLET; a zero mask would
        // give 16, past the table.
        const char* text = InstrumentCategoryTexts[static_cast<size_t>(std::countr_zero(mask))];
        MapNameForDisplay(reinterpret_cast<const uint8_t*>(text), out, kCategoryTextLength);
    } else {
        std::memcpy(out, kMultipleCategories, kCategoryTextLength);
    }
    // The branches fill 14 characters without a terminator.
    out[kCategoryTextLength] = 0;
}

const uint8_t* MultisoundNameRecord(int64_t bank, int64_t index) {
    return FindNameRecord(kMultisoundNameRecords, kLibraryMultisound, bank, index);
}

const uint8_t* DrumSoundNameRecord(int64_t bank, int64_t index) {
    return FindNameRecord(kDrumSoundNameRecords, kLibraryDrumSound, bank, index);
}

uint16_t SoundNameCategory(const uint8_t* record) {
    // Low byte first: 0x08, 0x01 gives 0x0108.
    return static_cast<uint16_t>(record[kSoundNameOffsetCategory] | record[kSoundNameOffsetCategory + 1] << 8);
}

} // namespace y5
