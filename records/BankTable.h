// The 37 banks of the sound library: their labels, how many items of each kind they hold, where
// each bank starts in the numbering over all banks of a kind (an item's FlatNumber), and the
// conversions between a FlatNumber and (bank, index).
//
// Banks 0..20 are the cards Y01..Y21, bank 21 the card N01, banks 22..25 the writable user banks
// U01..U04 and banks 26..36 the disks R01..R11. Header-only and constant, so that the sound-set
// generator can address the factory files with the same tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The five kinds of library item; they index the count columns of the bank table.
enum LibraryKind : int32_t {
    kLibraryProgram = 0,
    kLibraryCombi = 1,
    kLibraryDrumKit = 2,
    kLibraryMultisound = 3,
    kLibraryDrumSound = 4,
};
inline constexpr int32_t kLibraryKindCount = 5;

// BankIndex values that the code names.
enum BankIndex : int32_t {
    kBankY01 = 0,
    kBankY21 = 20,
    kBankN01 = 21,
    kBankU01 = 22,
    kBankU02 = 23,
    kBankU04 = 25,
    kBankR01 = 26,
    kBankR02 = 27,
    kBankR11 = 36,
};
inline constexpr int32_t kLibraryBankCount = 37;

// One bank: its label (three characters and a zero) and its count of each kind.
struct BankEntry {
    char label[4];
    int64_t counts[kLibraryKindCount]; // programs, combis, drum kits, multisounds, drum sounds
};

inline constexpr std::array<BankEntry, kLibraryBankCount> BankItemCountTable = {{
    {"Y01", {100, 100, 4, 100, 45}}, {"Y02", {100, 100, 4, 90, 42}}, {"Y03", {100, 100, 4, 8, 0}},
    {"Y04", {50, 50, 4, 17, 0}},     {"Y05", {50, 50, 4, 0, 29}},    {"Y06", {50, 50, 4, 20, 0}},
    {"Y07", {50, 50, 4, 1, 0}},      {"Y08", {50, 50, 4, 14, 0}},    {"Y09", {50, 50, 4, 12, 0}},
    {"Y10", {50, 50, 4, 27, 13}},    {"Y11", {50, 50, 4, 9, 0}},     {"Y12", {50, 50, 4, 16, 9}},
    {"Y13", {50, 50, 4, 7, 0}},      {"Y14", {50, 50, 4, 12, 0}},    {"Y15", {50, 50, 4, 15, 15}},
    {"Y16", {50, 50, 4, 24, 21}},    {"Y17", {50, 50, 4, 0, 14}},    {"Y18", {50, 50, 4, 18, 10}},
    {"Y19", {100, 100, 4, 0, 0}},    {"Y20", {100, 100, 4, 0, 0}},   {"Y21", {100, 100, 4, 0, 0}},
    {"N01", {100, 50, 15, 0, 412}},  {"U01", {50, 50, 20, 0, 0}},    {"U02", {50, 50, 20, 0, 0}},
    {"U03", {50, 50, 0, 0, 0}},      {"U04", {50, 50, 0, 0, 0}},     {"R01", {100, 100, 4, 1, 20}},
    {"R02", {20, 23, 4, 12, 58}},    {"R03", {20, 20, 4, 0, 14}},    {"R04", {20, 26, 4, 10, 51}},
    {"R05", {20, 20, 4, 9, 41}},     {"R06", {20, 20, 4, 16, 52}},   {"R07", {20, 24, 4, 14, 100}},
    {"R08", {20, 20, 4, 17, 100}},   {"R09", {20, 20, 4, 24, 37}},   {"R10", {20, 20, 4, 26, 15}},
    {"R11", {20, 20, 4, 8, 49}},
}};

namespace y5 {

using BankStartTable = std::array<int64_t, kLibraryBankCount>;

constexpr bool IsCardBank(int64_t bank) {
    return bank >= kBankY01 && bank <= kBankN01;
}
// The cards other than N01.
constexpr bool IsPartialCardBank(int64_t bank) {
    return bank >= kBankY01 && bank <= kBankY21;
}
constexpr bool IsUserBank(int64_t bank) {
    return bank >= kBankU01 && bank <= kBankU04;
}
constexpr bool IsDiskBank(int64_t bank) {
    return bank >= kBankR01 && bank <= kBankR11;
}
// The read-only banks, whose items the factory files hold.
constexpr bool IsFactoryBank(int64_t bank) {
    return IsCardBank(bank) || IsDiskBank(bank);
}
// Cards other than N01 and the disks store only part of each record in the factory files.
constexpr bool IsFactoryPartialBank(int64_t bank) {
    return IsPartialCardBank(bank) || IsDiskBank(bank);
}

constexpr int64_t ClampBank(int64_t bank) {
    return std::clamp<int64_t>(bank, 0, kLibraryBankCount - 1);
}

// "Y01".."R11"; the bank clamped to 0..36.
constexpr const char* BankLabel(int64_t bank) {
    return BankItemCountTable[static_cast<size_t>(ClampBank(bank))].label;
}

constexpr int64_t BankCount(LibraryKind kind, int64_t bank) {
    return BankItemCountTable[static_cast<size_t>(ClampBank(bank))].counts[kind];
}

constexpr int64_t KindTotal(LibraryKind kind) {
    int64_t total = 0;
    for (const BankEntry& b : BankItemCountTable)
        total += b.counts[kind];
    return total;
}

// The sum of the counts of all lower banks, for every bank.
constexpr BankStartTable RunningStarts(LibraryKind kind) {
    BankStartTable starts{};
    int64_t start = 0;
    for (size_t b = 0; b < kLibraryBankCount; ++b) {
        starts[b] = start;
        start += BankItemCountTable[b].counts[kind];
    }
    return starts;
}

// The stored start tables: the running start, except 0 for a bank holding none of the kind.
constexpr BankStartTable StoredStarts(LibraryKind kind) {
    BankStartTable starts = RunningStarts(kind);
    for (size_t b = 0; b < kLibraryBankCount; ++b)
        if (BankItemCountTable[b].counts[kind] == 0)
            starts[b] = 0;
    return starts;
}

// Bit b set = bank b holds none of the kind.
constexpr uint64_t EmptyBankMask(LibraryKind kind) {
    uint64_t mask = 0;
    for (size_t b = 0; b < kLibraryBankCount; ++b)
        if (BankItemCountTable[b].counts[kind] == 0)
            mask |= uint64_t{1} << b;
    return mask;
}

// Where each bank's first record lies in a factory file, in records: the running start up to
// bank 27; from bank 28 on every disk takes 100 slots whatever its count.
constexpr BankStartTable SlotStarts(LibraryKind kind, int64_t bank28Start) {
    BankStartTable starts = RunningStarts(kind);
    for (size_t b = 28; b < kLibraryBankCount; ++b)
        starts[b] = bank28Start + 100 * static_cast<int64_t>(b - 28);
    return starts;
}

} // namespace y5

inline constexpr y5::BankStartTable DrumKitStartTable = y5::StoredStarts(kLibraryDrumKit);
inline constexpr y5::BankStartTable MultisoundStartTable = y5::StoredStarts(kLibraryMultisound);
inline constexpr y5::BankStartTable DrumSoundStartTable = y5::StoredStarts(kLibraryDrumSound);
inline constexpr y5::BankStartTable ProgramSlotStartTable = y5::SlotStarts(kLibraryProgram, 1850);
inline constexpr y5::BankStartTable CombiSlotStartTable = y5::SlotStarts(kLibraryCombi, 1800);
inline constexpr uint64_t EmptyMultisoundBanks = 0x13FD0010;
inline constexpr uint64_t EmptyDrumSoundBanks = 0x3DC35EC;

// For a program reference r = 20..99 inside a combi of disks R02..R11: the index of the same
// program in disk R01, at r - 20.
inline constexpr std::array<uint8_t, 80> DiskProgramMap = {
    0,  1,  2,  13, 4,  45, 6,  7,  8,  29, 20, 21, 12, 23, 14, 55, 16, 27, 18, 49, 40, 31, 32, 33, 44, 75, 26,
    87, 38, 59, 50, 41, 62, 43, 54, 85, 66, 42, 98, 89, 60, 51, 72, 63, 64, 95, 96, 57, 39, 9,  80, 61, 82, 73,
    84, 58, 78, 34, 15, 69, 10, 97, 92, 83, 94, 35, 56, 37, 25, 19, 30, 70, 52, 53, 24, 65, 36, 88, 28, 90,
};
inline constexpr int64_t kDiskMappedFirstReference = 20;

// An item's position over all banks of its kind.
using FlatNumber = int64_t;

namespace y5 {

struct BankItem {
    int64_t bank;
    int64_t index;
    bool operator==(const BankItem&) const = default;
};

// Bank clamped to 0..36 and index to 0..count - 1 of that bank (0 for a bank holding none).
constexpr BankItem ClampBankItem(LibraryKind kind, int64_t bank, int64_t index) {
    bank = ClampBank(bank);
    return {bank, std::clamp<int64_t>(index, 0, std::max<int64_t>(BankCount(kind, bank) - 1, 0))};
}

// The nearest bank at or below `bank` that holds items of the kind, with the index clamped into
// it. Bank 0 holds items of every kind, so there always is one. Used where a bank byte from a
// record or an argument names a bank with none of the kind: it then reads a real item.
constexpr BankItem ClampToFilledBank(LibraryKind kind, int64_t bank, int64_t index) {
    bank = ClampBank(bank);
    while (bank > 0 && BankCount(kind, bank) == 0)
        --bank;
    return ClampBankItem(kind, bank, index);
}

// (bank, index) -> FlatNumber: the counts of banks 0..bank - 1 plus the index. The bank is
// clamped to 0..36 (record bytes may hold anything); the index is taken as it is.
constexpr FlatNumber ToFlatNumber(LibraryKind kind, int64_t bank, int64_t index) {
    return RunningStarts(kind)[static_cast<size_t>(ClampBank(bank))] + index;
}

// FlatNumber -> (bank, index). The number is limited to the kind's last item and to 0 (a negative
// number gives bank 0, index 0).
//  - Programs and combis: the bank whose run of numbers holds it.
//  - Drum kits, multisounds and drum sounds are found through their stored start tables, where a
//    bank holding none has the start 0: the first bank b of 0..35 with start[b] <= n < start[b+1],
//    else bank 36; a bank found that holds none steps down to the nearest lower bank that holds
//    some, and the index is counted from that bank's start.
constexpr BankItem FromFlatNumber(LibraryKind kind, FlatNumber number) {
    const int64_t total = KindTotal(kind);
    if (number < 0)
        return {0, 0};
    number = std::min(number, total - 1);
    if (kind == kLibraryProgram || kind == kLibraryCombi) {
        const BankStartTable starts = RunningStarts(kind);
        for (size_t b = 0; b < kLibraryBankCount; ++b)
            if (number >= starts[b] && number < starts[b] + BankItemCountTable[b].counts[kind])
                return {static_cast<int64_t>(b), number - starts[b]};
        return {0, 0};
    }
    const BankStartTable starts = StoredStarts(kind);
    int64_t bank = kLibraryBankCount - 1;
    for (size_t b = 0; b + 1 < kLibraryBankCount; ++b) {
        if (starts[b] <= number && number < starts[b + 1]) {
            bank = static_cast<int64_t>(b);
            break;
        }
    }
    while (bank > 0 && BankItemCountTable[static_cast<size_t>(bank)].counts[kind] == 0)
        --bank;
    return ClampBankItem(kind, bank, number - starts[static_cast<size_t>(bank)]);
}

} // namespace y5

// The tables as the instrument stores them.
static_assert(y5::KindTotal(kLibraryProgram) == 1950 && y5::KindTotal(kLibraryCombi) == 1913);
static_assert(y5::KindTotal(kLibraryDrumKit) == 183 && y5::KindTotal(kLibraryMultisound) == 527);
static_assert(y5::KindTotal(kLibraryDrumSound) == 1147);
static_assert(EmptyMultisoundBanks == y5::EmptyBankMask(kLibraryMultisound));
static_assert(EmptyDrumSoundBanks == y5::EmptyBankMask(kLibraryDrumSound));
static_assert(DrumKitStartTable[23] == 119 && DrumKitStartTable[24] == 0 && DrumKitStartTable[36] == 179);
static_assert(MultisoundStartTable[5] == 215 && MultisoundStartTable[36] == 519);
static_assert(DrumSoundStartTable[26] == 610 && DrumSoundStartTable[36] == 1098);
static_assert(ProgramSlotStartTable[27] == 1750 && ProgramSlotStartTable[28] == 1850 &&
              ProgramSlotStartTable[36] == 2650);
static_assert(CombiSlotStartTable[27] == 1700 && CombiSlotStartTable[28] == 1800 && CombiSlotStartTable[36] == 2600);
