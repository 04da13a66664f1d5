// The bank table and the conversions between an item's FlatNumber and its (bank, index).
#include <gtest/gtest.h>

#include "records/BankTable.h"

namespace {

struct FlatCase {
    LibraryKind kind;
    FlatNumber number;
    y5::BankItem item;
};

std::ostream& operator<<(std::ostream& out, const FlatCase& c) {
    return out << "kind " << c.kind << " number " << c.number;
}

TEST(BankTableTest, FlatNumbersConvertToTheirBankAndIndex) {
    const FlatCase cases[] = {
        {kLibraryProgram, 1400, {21, 50}},   {kLibraryProgram, 1450, {22, 0}},    {kLibraryProgram, 1949, {36, 19}},
        {kLibraryProgram, 5000, {36, 19}},   {kLibraryProgram, -1, {0, 0}},       {kLibraryCombi, 1400, {22, 0}},
        {kLibraryCombi, 1350, {21, 0}},      {kLibraryCombi, 1912, {36, 19}},     {kLibraryCombi, 1699, {26, 99}},
        {kLibraryDrumKit, 119, {23, 0}},     {kLibraryDrumKit, 138, {23, 19}},    {kLibraryDrumKit, 139, {26, 0}},
        {kLibraryDrumKit, 182, {36, 3}},     {kLibraryDrumKit, 999, {36, 3}},     {kLibraryDrumKit, -7, {0, 0}},
        {kLibraryMultisound, 215, {5, 0}},   {kLibraryMultisound, 372, {17, 0}},  {kLibraryMultisound, 526, {36, 7}},
        {kLibraryMultisound, 200, {3, 2}},   {kLibraryMultisound, -1, {0, 0}},    {kLibraryDrumSound, 610, {26, 0}},
        {kLibraryDrumSound, 1146, {36, 48}}, {kLibraryDrumSound, 400, {21, 202}}, {kLibraryDrumSound, 100, {4, 13}},
    };
    for (const FlatCase& c : cases)
        EXPECT_EQ(y5::FromFlatNumber(c.kind, c.number), c.item) << c;
}

// Every item of every kind converts to a number and back to itself, and the numbers of a kind
// run without gaps from 0.
TEST(BankTableTest, EveryItemRoundTripsThroughItsFlatNumber) {
    for (int32_t k = 0; k < kLibraryKindCount; ++k) {
        const auto kind = static_cast<LibraryKind>(k);
        FlatNumber expected = 0;
        for (int64_t bank = 0; bank < kLibraryBankCount; ++bank) {
            for (int64_t index = 0; index < y5::BankCount(kind, bank); ++index) {
                const FlatNumber number = y5::ToFlatNumber(kind, bank, index);
                ASSERT_EQ(number, expected) << "kind " << k << " bank " << bank << " index " << index;
                ASSERT_EQ(y5::FromFlatNumber(kind, number), (y5::BankItem{bank, index})) << "kind " << k;
                ++expected;
            }
        }
        EXPECT_EQ(expected, y5::KindTotal(kind));
    }
}

TEST(BankTableTest, BankArgumentsFromRecordsAreClampedWhereTheyIndex) {
    EXPECT_EQ(y5::BankCount(kLibraryProgram, 40), 20);  // bank 36
    EXPECT_EQ(y5::BankCount(kLibraryProgram, -3), 100); // bank 0
    EXPECT_EQ(y5::ToFlatNumber(kLibraryProgram, 255, 0), 1930);
    EXPECT_EQ(y5::ClampBankItem(kLibraryProgram, 40, 500), (y5::BankItem{36, 19}));
    // Banks holding none of a kind step down to the nearest bank that holds some.
    EXPECT_EQ(y5::ClampToFilledBank(kLibraryDrumKit, 25, 30), (y5::BankItem{23, 19}));
    EXPECT_EQ(y5::ClampToFilledBank(kLibraryMultisound, 4, 3), (y5::BankItem{3, 3}));
    EXPECT_EQ(y5::ClampToFilledBank(kLibraryDrumSound, 200, 1000), (y5::BankItem{36, 48}));
}

} // namespace
