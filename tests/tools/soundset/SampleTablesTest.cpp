// How a program's (bank, number) and a drum key's (bank, number) reach the sample tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/SampleTables.h"

namespace {

// The table bank and entry a lookup landed on, found back from the record's address.
struct Hit {
    int table;
    int entry;
    bool operator==(const Hit&) const = default;
};

// The lookup may answer from another bank's table, so the helper does not assume one: it searches
// the production tables for the range that holds the returned record, then divides the byte
// distance by the record size. A record 99 sizes into table 0 gives {0, 99}.
Hit MultisoundHit(int bank, int number) {
    const y5::SampleTableSet& set = y5::ProductionSampleTables();
    const uint8_t* zones = nullptr;
    int32_t zoneCount = 0;
    const uint8_t* r = y5::FindMultisound(set, bank, number, &zones, &zoneCount);
    for (int t = 0; r != nullptr && t < y5::kBankCount; ++t) {
        const y5::SampleBankTables& b = set.banks[t];
        // The range is half open, so a pointer just past the last record of a table is not counted
        // as an entry of it.
        if (b.multisounds != nullptr && r >= b.multisounds &&
            r < b.multisounds + b.multisoundCount * y5::Multisound::kSize) {
            EXPECT_EQ(zones, b.zones) << "a multisound indexes its own bank's zone table";
            return {t, static_cast<int>((r - b.multisounds) / y5::Multisound::kSize)};
        }
    }
    // Reached for a null result as well as for a record outside every table. No expected row holds
    // {-1, -1}, so both make the comparison fail.
    return {-1, -1};
}

// Works as MultisoundHit does, without the zone table, since a drum sound record carries its
// sample itself.
Hit DrumHit(int bank, int number) {
    const y5::SampleTableSet& set = y5::ProductionSampleTables();
    const uint8_t* r = y5::FindDrumSound(set, bank, number);
    for (int t = 0; r != nullptr && t < y5::kBankCount; ++t) {
        const y5::SampleBankTables& b = set.banks[t];
        if (b.drumSounds != nullptr && r >= b.drumSounds && r < b.drumSounds + b.drumSoundCount * y5::DrumSound::kSize)
            return {t, static_cast<int>((r - b.drumSounds) / y5::DrumSound::kSize)};
    }
    return {-1, -1};
}

TEST(SampleTables, BankAndNumberSelectTheTableEntry) {
    const struct {
        int bank, number;
        Hit expected;
    } multisounds[] = {
        {0, 0, {0, 0}},   {0, 99, {0, 99}},  {0, 150, {0, 99}},  // bank 0: internal 0..99, clamped
        {1, 0, {0, 100}}, {1, 89, {0, 189}}, {1, 90, {0, 100}},  // bank 1: entries 100..189, overflow to 100
        {2, 7, {2, 7}},   {2, 200, {2, 7}},  {6, 5, {6, 0}},     // card tables clamp to their last entry
        {4, 12, {0, 12}}, {28, 3, {0, 3}},   {40, 120, {0, 99}}, // no table of its own: the internal one
        {-3, 4, {0, 4}},  {36, 7, {36, 7}},  {35, 255, {35, 25}},
    };
    // For example bank 1, number 89 must come back as entry 100 + 89 = 189 of table 0, while
    // number 90 falls back to entry 100.
    for (const auto& c : multisounds)
        EXPECT_EQ(MultisoundHit(c.bank, c.number), c.expected)
            << "multisound bank " << c.bank << " number " << c.number;

    const struct {
        int bank, number;
        Hit expected;
    } drums[] = {
        {0, 1, {0, 0}},       {0, 44, {0, 43}},      {0, 60, {0, 43}},  // number n plays entry n - 1
        {1, 1, {0, 44}},      {1, 41, {0, 84}},      {1, 300, {0, 84}}, // bank 1: internal 44 + min(n - 1, 40)
        {21, 411, {21, 410}}, {21, 5000, {21, 410}}, {4, 28, {4, 27}},
        {2, 5, {0, 4}},       {22, 50, {0, 43}},     {36, 48, {36, 47}},
    };
    for (const auto& c : drums)
        EXPECT_EQ(DrumHit(c.bank, c.number), c.expected) << "drum bank " << c.bank << " number " << c.number;
    // Asked of FindDrumSound directly, because DrumHit gives {-1, -1} for a stray record too and
    // could not prove a null result.
    EXPECT_EQ(y5::FindDrumSound(y5::ProductionSampleTables(), 0, 0), nullptr) << "number 0 is no sound";
}

// A fixture set: one multisound with zones up to keys 40 and 90, one drum sound.
struct Fixture {
    // The arrays start zeroed, so a field the constructor does not set reads as 0. The set points
    // into these arrays and must not be used after the fixture is gone; a copied fixture's set
    // would still point at the original's arrays.
    uint8_t multisounds[2][y5::Multisound::kSize] = {};
    uint8_t zones[2][y5::Zone::kSize] = {};
    uint8_t drums[1][y5::DrumSound::kSize] = {};
    y5::SampleTableSet set;

    Fixture() {
        y5::StoreU32LE(multisounds[0] + y5::Multisound::kFirstZone, 0);
        multisounds[0][y5::Multisound::kZoneCount] = 2;
        std::memcpy(multisounds[0] + y5::Multisound::kName, "Fixture     ", 12);
        // The second record claims zones past the end of its table.
        y5::StoreU32LE(multisounds[1] + y5::Multisound::kFirstZone, 1);
        multisounds[1][y5::Multisound::kZoneCount] = 2;
        zones[0][y5::Zone::kTopKey] = 40;
        zones[1][y5::Zone::kTopKey] = 90;
        // Each table pointer is followed by its record count, not its byte count. Only bank 0 is
        // filled in, which the lookup in bank 3 relies on.
        set.banks[0] = {&multisounds[0][0], 2, &zones[0][0], 2, &drums[0][0], 1};
        set.waveSampleCount = 64;
    }
};

TEST(SampleTables, ZonesAndFixtureSetsStayInsideTheirTables) {
    Fixture f;
    const uint8_t* zones = nullptr;
    int32_t count = 0;
    const uint8_t* ms = y5::FindMultisound(f.set, 0, 0, &zones, &count);
    ASSERT_EQ(ms, &f.multisounds[0][0]);
    // A zone's top key belongs to that zone: key 40 still plays the first one and key 41 begins
    // the second.
    EXPECT_EQ(y5::FindZone(ms, zones, count, 0), &f.zones[0][0]);
    EXPECT_EQ(y5::FindZone(ms, zones, count, 40), &f.zones[0][0]);
    EXPECT_EQ(y5::FindZone(ms, zones, count, 41), &f.zones[1][0]);
    EXPECT_EQ(y5::FindZone(ms, zones, count, 91), nullptr) << "above every zone plays nothing";

    // Key 10 lies below the top key 90 of zone 1, so the null comes from the record's claim to
    // zones 1 and 2 in a table of two, not from the key.
    EXPECT_EQ(y5::FindZone(&f.multisounds[1][0], zones, count, 10), nullptr) << "zones past the table";
    EXPECT_EQ(y5::FindMultisound(f.set, 0, 5, &zones, &count), nullptr) << "entry past a small table";
    EXPECT_EQ(y5::FindDrumSound(f.set, 0, 2), nullptr);
    EXPECT_EQ(y5::FindMultisound(f.set, 3, 0, &zones, &count), nullptr) << "a bank whose table the set lacks";

    // The active set is shared state outside this test, and it now points at a local object. The
    // checks around it are EXPECTs, so a failure still reaches the call that puts the production
    // tables back before the fixture is destroyed.
    y5::InstallSampleTables(&f.set);
    EXPECT_EQ(&y5::ActiveSampleTables(), &f.set);
    y5::InstallSampleTables(nullptr);
    EXPECT_EQ(&y5::ActiveSampleTables(), &y5::ProductionSampleTables());
}

} // namespace
