// Import of the hardware's SysEx dumps: recognition of the framing, the layouts by kind, model and
// size, the 7-bit unpacking, and the records each kind of dump gives in the user banks and the
// global settings. Dumps are built here from small hardware records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/SysExDump.h"
#include "framework/Files.h"
#include "records/InitTemplates.h"
#include "tests/data/StateFixture.h"
#include "tests/data/SysExFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// n records made by `make(i)`.
template <class Make> Bytes Records(size_t n, Make make) {
    Bytes out;
    for (size_t i = 0; i < n; ++i) {
        const Bytes r = make(i);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

std::string Name(const uint8_t* bytes, size_t n = 12) {
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

class SysExImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.ApplyAllDataImage(RandomImage(31, kModeCombi, kModeMulti).data(), AllDataImage::kSize, true));
    }
    const ProgramRecord& UserProgram(size_t bank, size_t index) {
        return host.GetUserBanks().programs[bank - 22][index];
    }
    const CombiRecord& UserCombi(size_t bank, size_t index) { return host.GetUserBanks().combis[bank - 22][index]; }
    // The dump imported as the kind its header names, which must be `expected`.
    int32_t Import(const Bytes& dump, int32_t expected) {
        const auto size = static_cast<int64_t>(dump.size());
        const int32_t kind = host.DetectSysExKind(dump.data(), size);
        EXPECT_EQ(kind, expected);
        return host.ImportSysEx(dump.data(), size, kind);
    }

    TempFolder dir;
    StateOwner owner;
    CY5Host host{&owner};
};

TEST(SysExDumpTest, FramingIsRecognisedByEveryByteOfTheHeaderAndTheEnd) {
    StateOwner owner;
    CY5Host host(&owner);
    const Bytes valid = Dump(kSmall, 0x40, HardwareProgram("P"));
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        int32_t kind;
    };
    const Case cases[] = {
        {"valid", 0, 0xF0, kSysExOneProgram},
        {"start byte", 0, 0xF1, -1},
        {"manufacturer", 1, 0x42, -1},
        {"channel nibble", 2, 0x40, -1},
        {"any channel", 2, 0x3F, kSysExOneProgram},
        {"model", 3, 0x5C, -1},
        {"large model", 3, kLarge, kSysExOneProgram},
        {"function", 4, 0x41, -1},
        {"all data", 4, 0x50, kSysExAllData},
        {"all combinations", 4, 0x4D, kSysExAllCombinations},
        {"all programs", 4, 0x4C, kSysExAllPrograms},
        {"one combination", 4, 0x49, kSysExOneCombination},
        {"global", 4, 0x51, kSysExGlobalData},
        {"last byte", valid.size() - 1, 0xF0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes d = valid;
        d[c.at] = c.value;
        EXPECT_EQ(host.DetectSysExKind(d.data(), static_cast<int64_t>(d.size())), c.kind);
    }
    const Bytes tiny = {0xF0, 0x7D, 0x30, 0x5A, 0xF7};
    EXPECT_EQ(host.ParseSysExHeader(tiny.data(), 5), -1);
    EXPECT_EQ(host.ParseSysExHeader(nullptr, 100), -1);
    EXPECT_EQ(host.ParseSysExHeader(valid.data(), 0), -1);
}

// Unpacking reverses the packing for every remainder of a group, reads no byte past its input and
// writes none past its output.
TEST(SysExDumpTest, UnpackingReversesThePacking) {
    std::mt19937 random(7);
    for (size_t n = 0; n <= 22; ++n) {
        Bytes data(n);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(random());
        const Bytes packed = Pack7(data);
        ASSERT_EQ(packed.size(), y5::SysExPackedSize(n));
        Bytes out(n + 1, 0xEE);
        EXPECT_EQ(SysExUnpack7(packed.data(), packed.size(), out.data(), n), n);
        EXPECT_TRUE(Bytes(out.begin(), out.begin() + n) == data);
        EXPECT_EQ(out[n], 0xEE);
        if (n > 0) { // a cut input gives fewer bytes
            EXPECT_LT(SysExUnpack7(packed.data(), packed.size() - 1, out.data(), n), n);
        }
    }
}

// A one-program dump replaces user program 0 of bank 22 and nothing else, field by field.
TEST_F(SysExImportTest, OneProgramDumpConvertsIntoUserProgramZero) {
    Bytes h = HardwareProgram("");
    const uint8_t name[10] = {'A', 0x01, 0x85, 0xE1, ' ', 'z', 0x7F, 0xA0, 0, '9'};
    std::memcpy(h.data(), name, 10);
    h[10] = 1;    // double
    h[11] = 0xFF; // assign and both multisound bank bits
    h[12] = 5;    // below 100: the bank bit counts
    h[13] = 0xFF; // osc 1 octave
    h[14] = 120;  // from 100 on: second bank, no bank bit
    for (size_t i = 15; i <= 18; ++i)
        h[i] = static_cast<uint8_t>(i);
    h[19] = 0xFF;
    h[20] = 21;
    h[23] = 0x1C;
    h[26] = 27;
    h[27] = 28;
    h[37] = 38;
    h[38] = 33; // no effect
    h[39] = 4;
    h[63] = 64;
    h[71] = 72;
    h[72] = 73;
    h[111] = 112;
    h[112] = 113;
    h[142] = 143;
    const Bytes dump = Dump(kSmall, 0x40, h);
    ASSERT_EQ(dump.size(), 170u);
    const Bytes before = Image(host);
    ASSERT_EQ(Import(dump, kSysExOneProgram), 1);

    const ProgramRecord& p = UserProgram(22, 0);
    EXPECT_EQ(Name(p.bytes, 13), std::string("A \x05"
                                             "a z\x7F  9\0\0\0",
                                             13));
    const std::pair<size_t, uint8_t> expected[] = {
        {13, 1},    {14, 0x53},  {15, 1},    {16, 5},    {17, 0xFF}, {18, 0},    {19, 20},  {20, 15},   {23, 18},
        {24, 0xE3}, {25, 21},    {28, 0},    {31, 0x00}, {34, 27},   {35, 0},    {45, 28},  {49, 0},    {56, 38},
        {57, 0},    {59, 0},     {60, 5},    {65, 0x81}, {66, 0xE5}, {84, 64},   {92, 72},  {93, 0x80}, {94, 73},
        {133, 112}, {134, 0x80}, {135, 113}, {165, 143}, {166, 0},   {1867, 22}, {1868, 0},
    };
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(p.bytes[offset], value) << "byte " << offset;
    EXPECT_TRUE(p.DrumKit() == host.GetUserBanks().drumKits[0][0]);

    Bytes after = Image(host);
    const size_t at = AllDataImage::kUserPrograms.At(0).offset;
    std::copy(before.begin() + at, before.begin() + at + ProgramRecord::kSize, after.begin() + at);
    EXPECT_EQ(Differences(after, before), "");
}

// The all-programs dumps fill the user program banks by their model and size; a 0x5A dump of a
// size no layout has is taken and changes nothing.
TEST_F(SysExImportTest, AllProgramDumpsFillTheirBanks) {
    struct Case {
        uint8_t model;
        size_t count;
        size_t total;
    };
    const Case cases[] = {{kSmall, 50, 8179}, {kSmall, 100, 16350}, {kLarge, 200, 36579}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const Bytes before = Image(host);
        const Bytes dump =
            Dump(c.model, 0x4C,
                 Records(c.count, [&](size_t i) { return HardwareProgram("P" + std::to_string(i), c.model); }));
        ASSERT_EQ(dump.size(), c.total);
        ASSERT_EQ(Import(dump, kSysExAllPrograms), 1);
        for (size_t n = 0; n < 200; ++n) {
            const ProgramRecord& p = UserProgram(22 + n / 50, n % 50);
            const size_t at = AllDataImage::kUserPrograms.At(n).offset;
            if (n < c.count)
                EXPECT_EQ(Name(p.bytes, 4), ("P" + std::to_string(n) + "   ").substr(0, 4));
            else
                EXPECT_TRUE(std::equal(p.bytes, p.bytes + ProgramRecord::kSize, before.begin() + at)) << n;
        }
    }
    const Bytes state = Image(host);
    Bytes odd = Dump(kSmall, 0x4C, Records(49, [](size_t) { return HardwareProgram("X"); }));
    EXPECT_EQ(Import(odd, kSysExAllPrograms), 1);
    EXPECT_EQ(Differences(Image(host), state), "");
}

// Refused dumps change nothing: another kind than the one expected, a dump that does not end in
// 0xF7, and one cut short of its layout.
TEST_F(SysExImportTest, RefusedDumpsChangeNothing) {
    const Bytes combis = Dump(kSmall, 0x4D, Records(50, [](size_t) { return HardwareCombi("C"); }));
    ASSERT_EQ(combis.size(), 7093u);
    Bytes large = Dump(kLarge, 0x50, Bytes(1701 + 100 * 240 + 200 * 160, 0));
    ASSERT_EQ(large.size(), 65953u);
    const Bytes cut = With(large, [](Bytes& b) { b.erase(b.begin() + 100, b.begin() + 200); });
    const Bytes open = With(combis, [](Bytes& b) { b.back() = 0xF0; });
    const Bytes headerOnly = {0xF0, 0x7D, 0x30, 0x5B, 0x40, 0xF7};
    const Bytes state = Image(host);

    struct Case {
        const char* what;
        const Bytes& dump;
        int32_t expected;
    };
    const Case cases[] = {{"another kind", combis, kSysExAllPrograms},
                          {"no closing byte", open, -1},
                          {"cut short", cut, -1},
                          {"header only", headerOnly, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "dump.syx";
        WriteFile(path, c.dump);
        EXPECT_FALSE(host.ImportSysExFile(path.c_str(), c.expected));
        EXPECT_EQ(Differences(Image(host), state), "");
    }
    EXPECT_FALSE(host.ImportSysExFile((dir / "missing.syx").c_str(), -1));
    // Check-only accepts without importing; the expected kind accepts.
    const std::string path = dir / "combis.syx";
    WriteFile(path, combis);
    CJelFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kJelFileRead));
    EXPECT_TRUE(host.ReadSysExStream(&file, kSysExAllCombinations, true));
    EXPECT_EQ(Differences(Image(host), state), "");
    EXPECT_TRUE(host.ImportSysExFile(path.c_str(), kSysExAllCombinations));
    EXPECT_EQ(Name(UserCombi(22, 49).bytes, 2), "C ");
}

// A 0x5A all-data dump of 50 items: global block first (the four imported kits), then the
// programs (a drum-kit program takes the imported kit its number names), then the combinations
// (their timbres copy the programs just imported).
TEST_F(SysExImportTest, AllDataDumpConvertsGlobalProgramsAndCombinationsInOrder) {
    Bytes global(GlobalSize(kSmall), 0);
    global[1] = static_cast<uint8_t>(-3); // key transpose
    global[5] = 4;                        // scale type
    global[6] = 7;                        // root key
    const int8_t scale[] = {-50, 50, 127, -128, 1, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(global.data() + 7, scale, 12);
    // Kit 0: key 36 plays sound 80 (bank 1, index 6) on the second pair; an entry for key 200 has
    // nowhere to go. Kit 2: key 40 plays sound 50.
    const uint8_t entry0[7] = {80, 36, 0x0C, 5, 6, 7, 9};
    const uint8_t entry1[7] = {3, 200, 0, 1, 1, 1, 0};
    std::memcpy(global.data() + 21, entry0, 7);
    std::memcpy(global.data() + 28, entry1, 7);
    for (size_t e = 2; e < 30; ++e)
        global[21 + 7 * e + 1] = 127; // the other entries all on key 127
    const uint8_t kit2Entry[7] = {50, 40, 3, 0, 0, 0, 0};
    std::memcpy(global.data() + 21 + 2 * 210, kit2Entry, 7);

    Bytes programs = Records(50, [](size_t i) { return HardwareProgram("Prog" + std::to_string(i)); });
    programs[10] = 2; // program 0 plays drum kit 2
    programs[12] = 2;
    programs[143 + 10] = 2; // program 1 names kit 25: the bank's last kit
    programs[143 + 12] = 25;
    Bytes combis = Records(50, [](size_t i) { return HardwareCombi("Combi" + std::to_string(i)); });
    uint8_t* timbre0 = combis.data() + 36;
    timbre0[0] = 0;     // program 0 of bank 22: the drum program just imported
    timbre0[10] = 0x02; // on, channel 2
    uint8_t* timbre1 = combis.data() + 36 + 11;
    timbre1[0] = 3;
    timbre1[4] = 12; // second pair
    timbre1[10] = 0x01;
    combis[11 + 6] = 1; // master effect 1 pan

    const Bytes dump = Dump(kSmall, 0x50, Concat({global, combis, programs}), 0x02);
    ASSERT_EQ(dump.size(), 16251u);
    InvalidateCounter manager;
    host.SetMainListener(&manager);
    ASSERT_EQ(Import(dump, kSysExAllData), 1);
    host.SetMainListener(nullptr);
    EXPECT_EQ(manager.invalidated, 1);

    const GlobalRecord& g = host.GetGlobalRecord();
    EXPECT_EQ(g.Get(GlobalRecord::kKeyTranspose), -3);
    EXPECT_EQ(g.Get(GlobalRecord::kScaleType), 4);
    EXPECT_EQ(g.Get(GlobalRecord::kRootKey), 7);
    const int expectedCents[] = {-98, 98, 99, -99, 1, 0};
    for (size_t n = 0; n < 6; ++n)
        EXPECT_EQ(g.Get(GlobalRecord::ScaleCents(4, n)), expectedCents[n]) << n;

    const DrumKitRecord(&kits)[2][20] = host.GetUserBanks().drumKits;
    EXPECT_EQ(Name(kits[0][0].bytes, 13), std::string("Import Kit1\0\0", 13));
    EXPECT_EQ(Name(kits[0][2].bytes, 12), std::string("Import Kit3\0", 12));
    const DrumKeyRecord& key36 = kits[0][0].Key(36);
    const uint8_t expectedKey36[13] = {1, 0, 6, 36, 2, 1, 50, 5, 6, 7, 0, 0, 0};
    EXPECT_TRUE(std::equal(key36.bytes, key36.bytes + 13, expectedKey36));
    const uint8_t untouched[13] = {0, 0, 0, 37, 2, 0, 50, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(kits[0][0].Key(37).bytes, kits[0][0].Key(37).bytes + 13, untouched));
    EXPECT_EQ(kits[0][2].Key(40).Get(DrumKeyRecord::kSoundNumber), 6); // 50 - 44
    EXPECT_EQ(kits[0][2].Key(40).Get(DrumKeyRecord::kPan), 37);

    const ProgramRecord& drum = UserProgram(22, 0);
    EXPECT_TRUE(drum.DrumKit() == kits[0][2]);
    EXPECT_EQ(drum.Get(ProgramRecord::kDrumKitIndex), 2);
    EXPECT_EQ(drum.Get(ProgramRecord::kOsc1MultisoundNumber), 0);
    EXPECT_TRUE(UserProgram(22, 1).DrumKit() == kits[0][19]);
    EXPECT_EQ(UserProgram(22, 1).Get(ProgramRecord::kDrumKitIndex), 19);

    const CombiRecord& c = UserCombi(22, 0);
    EXPECT_EQ(Name(c.bytes, 6), "Combi0");
    EXPECT_EQ(c.Common().Effects().Get(EffectBlock::kFx1Pan), 229);
    EXPECT_EQ(c.Common().Effects().Get(EffectBlock::kFx2Pan), 51);
    EXPECT_EQ(c.Common().Effects().Get(EffectBlock::kFx1Type), 1);
    const uint8_t common[4] = {1, 2, 99, 99};
    EXPECT_TRUE(std::equal(common, common + 4, c.Common().bytes + 25));
    EXPECT_TRUE(c.Program(0) == drum); // a drum program keeps its outputs
    EXPECT_EQ(c.Timbre(0).Get(TimbreRecord::kOutputCD), 0);
    const uint8_t expectedTimbre1[19] = {22, 3, 0, 0, 0, 2, 3, 50, 0, 0, 0, 0, 0, 1, 0, 0, 99, 0, 1};
    EXPECT_TRUE(std::equal(expectedTimbre1, expectedTimbre1 + 19, c.Timbre(1).bytes));
    EXPECT_TRUE(c.Program(1) == UserProgram(22, 3));
    // A timbre that is off: the default timbre and the cleared Init program.
    const uint8_t offTimbre[19] = {0, 0, 80, 0, 0, 1, 2, 50, 127, 0, 127, 1, 0x0F, 0x10, 0, 99, 99, 0, 1};
    EXPECT_TRUE(std::equal(offTimbre, offTimbre + 19, c.Timbre(7).bytes));
    EXPECT_EQ(Name(c.Program(7).bytes), "------------");
    EXPECT_TRUE(
        std::equal(c.Program(7).bytes + 12, c.Program(7).bytes + ProgramRecord::kSize, InitProgramTemplate.bytes + 12));
    EXPECT_TRUE(std::all_of(c.bytes + 194, c.bytes + 206, [](uint8_t b) { return b == 0; }));
}

// Program numbers of combination timbres by model, the direct output bit, and numbers beyond the
// user banks; the large global block's drum sounds from 131 on.
TEST_F(SysExImportTest, CombinationTimbresAndLargeDrumSounds) {
    ProgramRecord named = InitProgramTemplate;
    for (size_t bank = 22; bank <= 25; ++bank)
        for (size_t index : {10, 49}) {
            std::snprintf(reinterpret_cast<char*>(named.bytes), 13, "U%zu-%zu", bank, index);
            host.StoreProgram(&named, static_cast<int32_t>(bank), static_cast<int32_t>(index));
        }
    struct Case {
        uint8_t model, number;
        const char* program;
    };
    const Case cases[] = {
        {kSmall, 160, "U23-10"}, {kSmall, 250, "U23-49"}, {kLarge, 160, "U25-10"}, {kLarge, 230, "U25-49"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.number));
        Bytes h = HardwareCombi("One", c.model);
        h[36] = c.number;
        h[36 + 4] = 0x83; // direct output, pan code 3
        h[36 + 10] = 0x00;
        ASSERT_EQ(Import(Dump(c.model, 0x49, h), kSysExOneCombination), 1);
        const CombiRecord& combi = UserCombi(22, 0);
        EXPECT_EQ(Name(combi.Program(0).bytes, 6), c.program);
        EXPECT_EQ(combi.Timbre(0).Get(TimbreRecord::kOutputAB), 1);
        EXPECT_EQ(combi.Timbre(0).Get(TimbreRecord::kOutputCD), 2);
        EXPECT_EQ(combi.Timbre(0).Get(TimbreRecord::kPan), 37 | 0x80);
        EXPECT_EQ(combi.Timbre(0).Get(TimbreRecord::kSend1), 99);
    }

    Bytes global(GlobalSize(kLarge), 0);
    const uint8_t entry[7] = {140, 60, 11, 0, 0, 0, 0};
    std::memcpy(global.data() + 21 + 420, entry, 7); // kit 1
    InvalidateCounter manager;
    host.SetMainListener(&manager);
    ASSERT_EQ(Import(Dump(kLarge, 0x51, global), kSysExGlobalData), 1);
    EXPECT_EQ(manager.invalidated, 0); // the global page is not shown
    host.SetMainListener(nullptr);
    const DrumKeyRecord& key = host.GetUserBanks().drumKits[0][1].Key(60);
    EXPECT_EQ(key.Get(DrumKeyRecord::kSoundBank), 0);
    EXPECT_EQ(key.Get(DrumKeyRecord::kSoundNumber), 10);
    EXPECT_EQ(key.Get(DrumKeyRecord::kOutput), 1);
    EXPECT_EQ(key.Get(DrumKeyRecord::kPan), 0);
}

} // namespace
